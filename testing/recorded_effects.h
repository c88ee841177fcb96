// Sound effects for the tests of the game: they remember what was played, in order, and
// play nothing.
#pragma once

#include <vector>

#include "audio/sound_effects.h"

namespace kelmora::game {

class RecordedEffects : public audio::SoundEffects {
  public:
    std::vector<int> sounds;  // the resource numbers, 101..107
    void play(audio::Sound sound) override { sounds.push_back(static_cast<int>(sound)); }
};

}  // namespace kelmora::game
