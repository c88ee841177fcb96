// The sound effects played for real: each effect is the built-in resource of type "HANGOK"
// with its number, played through the output the player is given.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/sound_effects.h"

namespace kelmora::audio {

class AudioOutput;

class EffectPlayer : public SoundEffects {
  public:
    // `output` outlives the player.
    explicit EffectPlayer(AudioOutput& output) : output_(output) {}

    // Loads the sound's resource and has the output play it, cutting any effect still
    // playing; returns at once. Without a device, or for a sound that is not built in,
    // nothing is heard.
    void play(Sound sound) override;

    // The file image of the sound started last (nothing before the first). Each play
    // replaces it, after the new sound has been handed to the output.
    const std::shared_ptr<const std::vector<std::uint8_t>>& sound_buffer() const {
        return sound_buffer_;
    }

  private:
    AudioOutput& output_;
    std::shared_ptr<const std::vector<std::uint8_t>> sound_buffer_;
};

}  // namespace kelmora::audio
