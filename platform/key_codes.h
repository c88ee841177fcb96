// Key codes of the keyboard as the game knows them (the Windows virtual-key numbering):
// 65..90 the letters A..Z, 112.. the function keys, and the codes of the keys that carry
// the Hungarian accented letters on the Hungarian layout.
#pragma once

#include <array>
#include <bitset>

namespace kelmora::keys {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kF1 = 112;
constexpr int kF2 = 113;
constexpr int kF3 = 114;
constexpr int kF4 = 115;
constexpr int kF5 = 116;
constexpr int kF9 = 120;
constexpr int kF10 = 121;
constexpr int kF11 = 122;
constexpr int kF12 = 123;

// The key that chooses each of the 35 letter tiles, in tile order (tile 1 is index 0).
// The Hungarian accented letters sit on the keys 186 É, 187 Ó, 189 Ü, 192 Ö, 219 Ő,
// 220 Ű, 221 Ú, 222 Á and 226 Í.
constexpr std::array<int, 35> kTileKeys = {65, 222, 66, 67,  68,  69,  186, 70,  71,  72, 73, 226,
                                           74, 75,  76, 77,  78,  79,  187, 192, 219, 80, 81, 82,
                                           83, 84,  85, 221, 189, 220, 86,  87,  88,  89, 90};

// The tile (1..35) chosen by key code k, or 0 when k chooses no tile.
int tile_for_key(int k);

// The key code of a tile letter, upper or lower case (65..90 for A..Z, the codes above for
// the accented letters), or 0 for a character that is on no tile.
int code_of_letter(char32_t c);

// X keycodes of the keys that carry the accented letters on the Hungarian layout
// (48 Á, 47 É, 94 Í, 21 Ó, 19 Ö, 34 Ő, 35 Ú, 20 Ü, 51 Ű), taken to the code of that letter;
// 0 for any other keycode. Keycode 49 is left out: on the Hungarian layout it types "0".
int code_of_position(unsigned keycode);

// Whether X keycode `keycode` is a key of the main block of a PC keyboard, where every
// layout puts its letters: the digit row with the key left of 1, the three letter rows with
// the key left of Z and the keys right of the letters. Other keys (function keys, keypad,
// and the spare keycodes that tools bind to a character for one press) carry no letter of
// their own.
bool is_main_block_key(unsigned keycode);

// The key codes of the tile letters that some key of a layout carries on its cap: a set
// indexed by key code.
using LettersOnCaps = std::bitset<256>;

// The letter a key chooses, by its cap in the active layout: `cap` is the character the key
// types with no modifier (0 for a dead key or a key that types no character), whatever
// modifiers are held. A letter of the tiles chooses itself. A key whose cap is no tile letter
// chooses, by its place, the accented letter that the Hungarian layout puts there, when no
// key of the active layout carries that letter (`on_caps`), so that a player on a foreign
// keyboard can reach every letter. Any other key (a digit, a sign, punctuation, a letter of
// no tile) chooses nothing: the result is 0.
int code_of_cap(char32_t cap, unsigned keycode, const LettersOnCaps& on_caps);

}  // namespace kelmora::keys
