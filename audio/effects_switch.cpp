// The sound effects' switch and the reminder.
#include "audio/effects_switch.h"

namespace kelmora::audio {

// The control is not owned: the switch keeps only a reference to `effects`, which must outlive it.
EffectsSwitch::EffectsSwitch(SoundEffects& effects, QObject* parent)
    : QObject(parent), effects_(effects) {}

// switched() is emitted even when `on` matches the current state, so whatever shows the switch can
// resync.
void EffectsSwitch::turn(bool on) {
    effects_.set_on(on);
    emit switched(on);
}

void EffectsSwitch::speaker_click() {
    // The click goes through play, not play_if_on, and comes before the turn, so it is heard in
    // either state.
    effects_.play(Sound::kSpeakerClick);
    turn(!effects_.on());
}

void EffectsSwitch::reminder_tick() {
    effects_.play_if_on(Sound::kReminder);
}

}  // namespace kelmora::audio
