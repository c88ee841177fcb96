// The program's background music: three short pieces in the Hungarian folk manner.
#pragma once

#include <string>
#include <vector>

#include "tools/midi/midi_writer.h"

namespace kelmora::midi {

struct Piece {
    std::string file_name;  // written into the game's working folder
    Song song;
};

std::vector<Piece> all_pieces();

}  // namespace kelmora::midi
