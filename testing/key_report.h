// The process probe's line about a key pressed on the game window.
#pragma once

#include <string>

namespace kelmora::testing {

// "key <X keycode> <letter> <typed>": the letter that key code `key_code` chooses (as the
// game's key handler reads the key), and the letter of the tile that `typed`, the character
// Qt typed for the key, chooses as a text box would receive it (0: none, or more than one);
// "." for no letter.
std::string key_report(unsigned x_keycode, int key_code, char32_t typed);

}  // namespace kelmora::testing
