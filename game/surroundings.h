// What the program gives the game window from outside, worked out once where it starts.
#pragma once

#include <string>

#include "platform/message_box.h"

namespace kelmora::keys {
class Keymap;
}

namespace kelmora::game {

struct Surroundings {
    // The player's folder, in this system's bytes: the score file and the music pieces lie
    // there. Empty when there is none: no score file can be made and no piece plays.
    std::string folder;
    // A CD drive or a BIN/CUE image's ".cue" file to play in place of the default drive;
    // empty for the default drive.
    std::string cd_drive;
    // What shows the window's message boxes.
    MessageBoxes* message_boxes = &real_message_boxes();
    // The display's keymap, which reads the keys of the window and of the windows it opens;
    // null where there is none.
    keys::Keymap* keymap = nullptr;
};

}  // namespace kelmora::game
