// The sound effects' switch without its controls: the menu turns it off and on, the speaker
// button turns it over with a click of its own, and the reminder sounds while it is on.
// Whatever shows the switch (menu check marks, the speaker picture) follows switched().
#pragma once

#include <QObject>

#include "audio/sound_effects.h"

namespace kelmora::audio {

class EffectsSwitch : public QObject {
    Q_OBJECT
  public:
    // Turns `effects`, which outlive the switch.
    explicit EffectsSwitch(SoundEffects& effects, QObject* parent = nullptr);

    bool on() const { return effects_.on(); }

  public slots:
    // The effects on or off.
    void turn(bool on);
    // The speaker's click: sound 102 whatever the switch, then the switch turns over.
    void speaker_click();
    // A tick of the reminder timer: sound 107 when the effects are on.
    void reminder_tick();

  signals:
    // The switch has been turned (also to where it stood).
    void switched(bool on);

  private:
    SoundEffects& effects_;
};

}  // namespace kelmora::audio
