// The key table of the letter tiles, and the letter a key chooses by its cap.
#include "platform/key_codes.h"

namespace kelmora::keys {

// Searches the 35 entries in order; the index plus one is the tile, so 65 (A) gives 1 and 90 (Z)
// gives 35.
int tile_for_key(int k) {
    for (std::size_t i = 0; i < kTileKeys.size(); ++i) {
        if (kTileKeys[i] == k) return static_cast<int>(i) + 1;
    }
    return 0;
}

int code_of_letter(char32_t c) {
    // Turns lower case into upper case by the ASCII offset ('q', 113, becomes 81), so a Latin
    // letter's code is its capital's code point.
    if (c >= U'a' && c <= U'z') c -= 32;
    if (c >= U'A' && c <= U'Z') return static_cast<int>(c);
    switch (c) {
        case U'Á':
        case U'á':
            return 222;
        case U'É':
        case U'é':
            return 186;
        case U'Í':
        case U'í':
            return 226;
        case U'Ó':
        case U'ó':
            return 187;
        case U'Ö':
        case U'ö':
            return 192;
        case U'Ő':
        case U'ő':
            return 219;
        case U'Ú':
        case U'ú':
            return 221;
        case U'Ü':
        case U'ü':
            return 189;
        case U'Ű':
        case U'ű':
            return 220;
        default:
            return 0;
    }
}

int code_of_position(unsigned keycode) {
    switch (keycode) {
        case 48:
            return 222;  // Á
        case 47:
            return 186;  // É
        case 94:
            return 226;  // Í
        case 21:
            return 187;  // Ó
        case 19:
            return 192;  // Ö
        case 34:
            return 219;  // Ő
        case 35:
            return 221;  // Ú
        case 20:
            return 189;  // Ü
        case 51:
            return 220;  // Ű
        default:
            return 0;
    }
}

// Keycode 49 belongs to the block, so its cap counts in KeyCaps' letters, though code_of_position
// gives it no place.
bool is_main_block_key(unsigned keycode) {
    return (keycode >= 10 && keycode <= 21) || (keycode >= 24 && keycode <= 35) ||
           (keycode >= 38 && keycode <= 49) || (keycode >= 51 && keycode <= 61) || keycode == 94;
}

// A tile letter on the cap wins over the place; otherwise the place letter is given only when no
// key of the layout has it. For example, de keycode 35 types '+', and its place is Ú (221), which
// is missing from de's caps, so the result is 221.
int code_of_cap(char32_t cap, unsigned keycode, const LettersOnCaps& on_caps) {
    if (const int code = code_of_letter(cap)) return code;
    const int place = code_of_position(keycode);
    return place != 0 && !on_caps.test(static_cast<std::size_t>(place)) ? place : 0;
}

}  // namespace kelmora::keys
