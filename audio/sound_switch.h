// The sound effects switch as the player sees and drives it: the menu items "&Kikapcsol"
// (F2) and "&Bekapcsol" (F3) and the speaker button Picture3, over the switch itself.
#pragma once

#include <QObject>
#include <QPixmap>
#include <optional>

#include "audio/effects_switch.h"

class QAction;
class QLabel;

namespace kelmora::audio {

class SoundSwitch : public QObject {
    Q_OBJECT
  public:
    // Shows `effects_switch`, which outlives the object, on the controls of the main window.
    // Makes both menu items checkable and sets the state of a window that has just opened:
    // the check mark on "&Bekapcsol" and the built-in speaker picture.
    SoundSwitch(EffectsSwitch& effects_switch, QAction* mnu_hangki, QAction* mnu_hangbe,
                QLabel* Picture3, QObject* parent = nullptr);

    // The speaker picture built into the program (effects on), when there is one.
    static std::optional<QPixmap> builtin_picture(qreal device_pixel_ratio = 1);

  public slots:
    // "&Kikapcsol" / F2: the effects off, the check mark moves to "&Kikapcsol", Picture3 shows
    // "\Pic\hki.BMP" of the program folder (a missing picture leaves the one shown).
    void sound_off();
    // "&Bekapcsol" / F3: the effects on, the check mark moves to "&Bekapcsol", Picture3 shows
    // "\Pic\hbe.BMP".
    void sound_on();
    // A click on Picture3: sound 102 whatever the switch, then the switch turns over.
    void speaker_click();
    // A tick of Timer3: sound 107 when the effects are on.
    void reminder_tick();

  private:
    void show_state(bool on);
    void show_picture(const char* backslash_path);

    EffectsSwitch& switch_;
    QAction* mnu_hangki_;
    QAction* mnu_hangbe_;
    QLabel* picture3_;
};

}  // namespace kelmora::audio
