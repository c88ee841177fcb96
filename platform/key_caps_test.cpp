// The key table of the letter tiles, and which letter each key chooses on real keyboard
// layouts, compiled by xkbcommon from the system's XKB data (no display needed).
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "game/rules.h"
#include "platform/key_caps.h"
#include "platform/key_codes.h"

using namespace kelmora;

namespace {

// The letters of the tiles in tile order, so that a tile can be named by its letter.

// The main block of a PC keyboard by X keycode, row by row: the digit row (with the key left
// of 1 first), the three letter rows (with the key left of Z before the bottom row, the key
// right of the home row's last at the end of that row).
const std::vector<std::vector<unsigned>> kRows = {
    {49, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
    {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35},
    {38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 51},
    {94, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61},
};

struct Layout {
    const char* name;
    // The accented letters of the tiles that the layout has on its own caps.
    std::u32string accented_on_caps;
    // The letter each key of kRows chooses, "." for none.
    std::vector<std::u32string> rows;
};

// A key chooses the tile letter on its cap; a key whose cap is no tile letter chooses, by
// its place, the accented letter of the Hungarian layout there when the layout has that
// letter on no key of its own.
// hu: each key its cap; "0" (49) and the signs and digits nothing.
// us: none of the accented letters, so the keys where hu has Ö Ü Ó, Ő Ú, É Á Ű and Í choose
// them, whatever they type here.
// de: Ö and Ü are its own (0 and ß choose nothing), the dead acute is Ó, + Ú, ä Á, # Ű, < Í.
// fr: É is its own (on the 2 key; M is where hu has É); à Ö, ) Ü, = Ó, the dead circumflex
// Ő, $ Ú, ù Á, * Ű, < Í.
const std::vector<Layout> kLayouts = {
    {"hu", U"ÁÉÍÓÖŐÚÜŰ", {U"..........ÖÜÓ", U"QWERTZUIOPŐÚ", U"ASDFGHJKLÉÁŰ", U"ÍYXCVBNM..."}},
    {"us", U"", {U"..........ÖÜÓ", U"QWERTYUIOPŐÚ", U"ASDFGHJKLÉÁŰ", U"ÍZXCVBNM..."}},
    {"de", U"ÖÜ", {U"............Ó", U"QWERTZUIOPÜÚ", U"ASDFGHJKLÖÁŰ", U"ÍYXCVBNM..."}},
    {"fr", U"É", {U"..É.......ÖÜÓ", U"AZERTYUIOPŐÚ", U"QSDFGHJKLMÁŰ", U"ÍWXCVBN...."}},
};

int expected_code(char32_t letter) {
    return letter == U'.' ? 0 : keys::kTileKeys[game::tile_of_letter(letter) - 1];
}

class KeyCapsOnLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(KeyCapsOnLayout, EachKeyChoosesTheLetterOnItsCap) {
    const Layout& layout = GetParam();
    const auto caps = keys::KeyCaps::from_names(layout.name);
    ASSERT_TRUE(caps) << "layout " << layout.name << " does not compile";
    for (char32_t letter : std::u32string(U"ÁÉÍÓÖŐÚÜŰ")) {
        EXPECT_EQ(caps->letters(0).test(static_cast<std::size_t>(expected_code(letter))),
                  layout.accented_on_caps.find(letter) != std::u32string::npos)
            << layout.name << " letter " << static_cast<unsigned>(letter);
    }
    std::u32string chosen_letters;
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        ASSERT_EQ(layout.rows[row].size(), kRows[row].size());
        for (std::size_t i = 0; i < kRows[row].size(); ++i) {
            const unsigned keycode = kRows[row][i];
            const char32_t letter = layout.rows[row][i];
            EXPECT_EQ(caps->code(keycode, 0), expected_code(letter))
                << layout.name << " keycode " << keycode;
            if (letter != U'.') chosen_letters += letter;
        }
    }
    // Every other key of the keyboard (function keys, keypad, space...) chooses no letter.
    for (unsigned keycode = 8; keycode < 256; ++keycode) {
        bool in_block = false;
        for (const auto& row : kRows) {
            for (unsigned k : row) in_block = in_block || k == keycode;
        }
        if (!in_block) {
            EXPECT_EQ(caps->code(keycode, 0), 0) << "keycode " << keycode;
        }
    }
    // On hu, us and fr each of the 35 tiles has exactly one key; de has no É and no Ő.
    if (std::string(layout.name) == "de") {
        EXPECT_EQ(chosen_letters.size(), game::kTileLetters.size() - 2);
    } else {
        EXPECT_EQ(chosen_letters.size(), game::kTileLetters.size());
        for (char32_t letter : game::kTileLetters) {
            EXPECT_NE(chosen_letters.find(letter), std::u32string::npos);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyCapsOnLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// The keys that type the signs of the Hungarian layout (with Shift or AltGr) have a digit,
// a sign or a letter on their caps.
TEST(KeyCaps, SignsOfTheHungarianLayoutChooseTheirKeysCap) {
    const auto hu = keys::KeyCaps::from_names("hu");
    ASSERT_TRUE(hu);
    struct Sign {
        const char* typed;
        unsigned keycode;
        char32_t cap;
        int code;
    };
    const std::vector<Sign> signs = {
        {"' (Shift+1)", 10, U'1', 0},
        {"+ (Shift+3)", 12, U'3', 0},
        {"= (Shift+7)", 16, U'7', 0},
        {"` (AltGr+7)", 16, U'7', 0},
        {"-", 61, U'-', 0},
        {"; (AltGr+,)", 59, U',', 0},
        {"\\ (AltGr+Q)", 24, U'q', 81},
        {"[ (AltGr+F)", 41, U'f', 70},
        {"] (AltGr+G)", 42, U'g', 71},
        {"@ (AltGr+V)", 55, U'v', 86},
    };
    for (const Sign& sign : signs) {
        EXPECT_EQ(hu->cap(sign.keycode, 0), sign.cap) << sign.typed;
        EXPECT_EQ(hu->code(sign.keycode, 0), sign.code) << sign.typed;
    }
}

// With two layouts the active one decides: "us,hu" has Y on keycode 29 in its first layout
// and Z in its second; the place keys choose by position only in the first.
TEST(KeyCaps, TheActiveLayoutDecides) {
    const auto caps = keys::KeyCaps::from_names("us,hu");
    ASSERT_TRUE(caps);
    EXPECT_FALSE(caps->letters(0).test(186));
    EXPECT_TRUE(caps->letters(1).test(186));
    EXPECT_EQ(caps->code(29, 0), 'Y');
    EXPECT_EQ(caps->code(29, 1), 'Z');
    EXPECT_EQ(caps->code(47, 0), 186);  // ";" where hu has É
    EXPECT_EQ(caps->code(47, 1), 186);  // É
    EXPECT_EQ(caps->code(61, 0), 0);    // "/"
    EXPECT_EQ(caps->code(61, 1), 0);    // "-"
}

TEST(KeyCaps, TheRuleForOneKey) {
    keys::LettersOnCaps none;
    keys::LettersOnCaps o_and_u;  // as de
    o_and_u.set(192).set(189);
    EXPECT_EQ(keys::code_of_cap(U'ő', 34, none), 219);
    EXPECT_EQ(keys::code_of_cap(U'Ű', 51, o_and_u), 220);
    EXPECT_EQ(keys::code_of_cap(U'q', 24, o_and_u), 81);
    EXPECT_EQ(keys::code_of_cap(U'[', 34, none), 219);     // us: where hu has Ő
    EXPECT_EQ(keys::code_of_cap(U'+', 35, o_and_u), 221);  // de: where hu has Ú
    EXPECT_EQ(keys::code_of_cap(U'0', 19, o_and_u), 0);    // de has Ö on a key of its own
    EXPECT_EQ(keys::code_of_cap(U'ß', 20, o_and_u), 0);    // and Ü
    EXPECT_EQ(keys::code_of_cap(U'0', 19, none), 192);     // us: where hu has Ö
    EXPECT_EQ(keys::code_of_cap(U'0', 49, none), 0);       // hu's "0" key is no place of a letter
    EXPECT_EQ(keys::code_of_cap(0, 21, o_and_u), 187);     // de's dead acute: where hu has Ó
    EXPECT_EQ(keys::code_of_cap(0, 22, none), 0);          // no letter, no place
    EXPECT_EQ(keys::code_of_cap(U'ä', 48, o_and_u), 222);  // a letter of no tile: where hu has Á
    EXPECT_EQ(keys::code_of_cap(U'ä', 38, none), 0);
}

}  // namespace

// A letter bound to a keycode outside the main block (a spare keycode that an on-screen
// keyboard or an auto-type tool binds for a while, or xmodmap) is on no key the player
// presses: the keys at the Hungarian places still choose that letter.
TEST(KeyCaps, ALetterOnASpareKeycodeLeavesThePlaces) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    ASSERT_NE(context, nullptr);
    const xkb_rule_names names = {"evdev", "pc105", "us", "", nullptr};
    xkb_keymap* us = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    ASSERT_NE(us, nullptr);
    char* text = xkb_keymap_get_as_string(us, XKB_KEYMAP_FORMAT_TEXT_V1);
    xkb_keymap_unref(us);
    std::string source(text);
    std::free(text);
    // Keycode 250, free on us, types á, as xdotool binds one to type á there.
    for (const auto& [section, line] :
         {std::pair<std::string, std::string>{"xkb_keycodes \"", "<SPAR> = 250;"},
          {"xkb_symbols \"", "key <SPAR> { [ aacute, Aacute ] };"}}) {
        const std::size_t at = source.find(section);
        ASSERT_NE(at, std::string::npos) << section;
        // At the end of the section, so that it overrides what the layout says.
        const std::size_t end = source.find("\n};", at);
        ASSERT_NE(end, std::string::npos) << section;
        source.insert(end, "\n    " + line);
    }
    xkb_keymap* bound = xkb_keymap_new_from_string(
        context, source.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_context_unref(context);
    ASSERT_NE(bound, nullptr);
    const keys::KeyCaps caps(bound);
    xkb_keymap_unref(bound);
    ASSERT_EQ(caps.cap(250, 0), U'á');
    EXPECT_EQ(caps.code(48, 0), 222);  // ' where hu has Á
    EXPECT_FALSE(caps.letters(0).test(222));
}

TEST(KeyTable, EveryTileHasItsOwnKey) {
    for (int tile = 1; tile <= 35; ++tile) {
        EXPECT_EQ(keys::tile_for_key(keys::kTileKeys[tile - 1]), tile);
    }
    EXPECT_EQ(keys::tile_for_key(65), 1);    // A
    EXPECT_EQ(keys::tile_for_key(222), 2);   // Á
    EXPECT_EQ(keys::tile_for_key(226), 12);  // Í
    EXPECT_EQ(keys::tile_for_key(219), 21);  // Ő
    EXPECT_EQ(keys::tile_for_key(90), 35);   // Z
    EXPECT_EQ(keys::tile_for_key(188), 0);   // comma
    EXPECT_EQ(keys::tile_for_key(keys::kF5), 0);
}
