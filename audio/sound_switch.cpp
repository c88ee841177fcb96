// The sound effects switch and the reminder.
#include "audio/sound_switch.h"

#include <QAction>
#include <QLabel>

#include "audio/sound_effects.h"
#include "platform/pictures.h"
#include "platform/resources.h"

namespace kelmora::audio {

SoundSwitch::SoundSwitch(QAction* mnu_hangki, QAction* mnu_hangbe, QLabel* Picture3,
                         SoundEffects& effects, QObject* parent)
    : QObject(parent),
      mnu_hangki_(mnu_hangki),
      mnu_hangbe_(mnu_hangbe),
      picture3_(Picture3),
      effects_(effects) {
    if (mnu_hangki_) {
        mnu_hangki_->setCheckable(true);
        mnu_hangki_->setChecked(false);
    }
    if (mnu_hangbe_) {
        mnu_hangbe_->setCheckable(true);
        mnu_hangbe_->setChecked(true);
    }
    if (picture3_) {
        if (auto picture = builtin_picture(picture3_->devicePixelRatioF()))
            picture3_->setPixmap(*picture);
    }
}

std::optional<QPixmap> SoundSwitch::builtin_picture(qreal device_pixel_ratio) {
    return resource_picture("speaker.bmp", device_pixel_ratio);
}

void SoundSwitch::sound_off() {
    effects_.set_on(false);
    if (mnu_hangbe_) mnu_hangbe_->setChecked(false);
    if (mnu_hangki_) mnu_hangki_->setChecked(true);
    show_picture("\\Pic\\hki.BMP");
}

void SoundSwitch::sound_on() {
    effects_.set_on(true);
    if (mnu_hangbe_) mnu_hangbe_->setChecked(true);
    if (mnu_hangki_) mnu_hangki_->setChecked(false);
    show_picture("\\Pic\\hbe.BMP");
}

void SoundSwitch::speaker_click() {
    effects_.play(Sound::kSpeakerClick);
    if (effects_.on()) {
        sound_off();
    } else {
        sound_on();
    }
}

void SoundSwitch::reminder_tick() {
    effects_.play_if_on(Sound::kReminder);
}

void SoundSwitch::show_picture(const char* backslash_path) {
    if (!picture3_) return;
    if (auto picture = load_program_picture(QString::fromLatin1(backslash_path),
                                            picture3_->devicePixelRatioF()))
        picture3_->setPixmap(*picture);
}

}  // namespace kelmora::audio
