// The seven sound effects of the game, by resource number, and the format of each.
#pragma once

#include <array>
#include <vector>

#include "wav_file.h"

namespace kelmora::sounds {

struct SoundRecipe {
    int id;
    WaveFormat format;
    std::vector<double> (*render)(const WaveFormat& format);
};

// 101 solved word, 102 speaker click, 103 letter found, 104 hanged, 105 wrong letter,
// 106 bought letter, 107 reminder.
const std::array<SoundRecipe, 7>& sound_recipes();

}  // namespace kelmora::sounds
