// The process probe's line about a key pressed on the game window.
#pragma once

#include <string>

class QKeyEvent;

namespace kelmora::keys {
class Keymap;
}

namespace kelmora::testing {

// "key <X keycode> <letter> <typed>": the letter the key chooses, as the game's key handler
// reads it through `keymap`, and the letter of the tile that the character Qt typed for the
// key chooses, as a text box would receive it ("." for none).
std::string key_report(const QKeyEvent& key, keys::Keymap* keymap);

}  // namespace kelmora::testing
