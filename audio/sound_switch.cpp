// The sound effects switch and the reminder.
#include "audio/sound_switch.h"

#include <QAction>
#include <QLabel>

#include "audio/sound_effects.h"
#include "platform/pictures.h"
#include "platform/resources.h"

namespace kelmora::audio {

// Every widget pointer may be null, and each step that touches one checks it first; the switch is
// held by reference, so it must outlive this object.
SoundSwitch::SoundSwitch(EffectsSwitch& effects_switch, QAction* mnu_hangki, QAction* mnu_hangbe,
                         QLabel* Picture3, QObject* parent)
    : QObject(parent),
      switch_(effects_switch),
      mnu_hangki_(mnu_hangki),
      mnu_hangbe_(mnu_hangbe),
      picture3_(Picture3) {
    // The first marks show the effects as on (hangbe checked, hangki not) before any switched
    // signal arrives.
    if (mnu_hangki_) {
        mnu_hangki_->setCheckable(true);
        mnu_hangki_->setChecked(false);
    }
    if (mnu_hangbe_) {
        mnu_hangbe_->setCheckable(true);
        mnu_hangbe_->setChecked(true);
    }
    if (picture3_) {
        // Until the first switched signal, the label shows the built-in speaker picture at its own
        // pixel ratio; a picture that cannot be had leaves the label as it was.
        if (auto picture = builtin_picture(picture3_->devicePixelRatioF()))
            picture3_->setPixmap(*picture);
    }
    // Connected only after the first state is set, so later changes come to the marks and picture
    // through this signal alone.
    connect(&switch_, &EffectsSwitch::switched, this, &SoundSwitch::show_state);
}

std::optional<QPixmap> SoundSwitch::builtin_picture(qreal device_pixel_ratio) {
    return resource_picture("speaker.bmp", device_pixel_ratio);
}

void SoundSwitch::sound_off() {
    switch_.turn(false);
}

void SoundSwitch::sound_on() {
    switch_.turn(true);
}

void SoundSwitch::speaker_click() {
    switch_.speaker_click();
}

void SoundSwitch::reminder_tick() {
    switch_.reminder_tick();
}

// The check mark on the item of the switch's state, and its speaker picture.
void SoundSwitch::show_state(bool on) {
    // The two items carry opposite marks: on=true checks hangbe, unchecks hangki and shows
    // hbe.BMP.
    if (mnu_hangbe_) mnu_hangbe_->setChecked(on);
    if (mnu_hangki_) mnu_hangki_->setChecked(!on);
    show_picture(on ? "\\Pic\\hbe.BMP" : "\\Pic\\hki.BMP");
}

void SoundSwitch::show_picture(const char* backslash_path) {
    if (!picture3_) return;
    // A picture that does not load leaves the label with the pixmap it had.
    if (auto picture = load_program_picture(QString::fromLatin1(backslash_path),
                                            picture3_->devicePixelRatioF()))
        picture3_->setPixmap(*picture);
}

}  // namespace kelmora::audio
