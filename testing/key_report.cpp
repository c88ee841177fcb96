// The process probe's line about a key pressed on the game window.
#include "testing/key_report.h"

#include "game/rules.h"
#include "platform/key_codes.h"
#include "platform/utf8.h"

namespace kelmora::testing {

namespace {

std::string tile_letter(int tile) {
    std::string letter;
    utf8::append(letter, tile ? game::kTileLetters[tile - 1] : U'.');
    return letter;
}

}  // namespace

std::string key_report(unsigned x_keycode, int key_code, char32_t typed) {
    const int tile = keys::tile_for_key(key_code);
    const int typed_tile = typed ? keys::tile_for_key(keys::code_of_letter(typed)) : 0;
    return "key " + std::to_string(x_keycode) + " " + tile_letter(tile) + " " +
           tile_letter(typed_tile);
}

}  // namespace kelmora::testing
