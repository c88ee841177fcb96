// The numbers and letters of the game, written once: 35 tiles, 32 cells, 15 stages,
// the tile alphabet, the prices of hints and the score table of each topic.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "help/game_terms.h"

namespace kelmora::game {

constexpr int kTiles = 35;  // letter tiles Label1(1..35)
constexpr int kRowCells = 16;
constexpr int kTopics = 6;

// The score table of a game played on one topic (1..6); a game of two or more topics has
// the mixed table "Vegyes". The tables count 1..7, the mixed one fifth.
constexpr std::array<int, kTopics + 1> kTableOfTopic = {0, 1, 2, 3, 4, 6, 7};
constexpr int kMixedTopicsTable = 5;

// The letter of each tile, tile 1 first. Upper row: the consonants; lower row: the vowels.
constexpr std::array<char32_t, kTiles> kTileLetters = {
    U'A', U'Á', U'B', U'C', U'D', U'E', U'É', U'F', U'G', U'H', U'I', U'Í',
    U'J', U'K', U'L', U'M', U'N', U'O', U'Ó', U'Ö', U'Ő', U'P', U'Q', U'R',
    U'S', U'T', U'U', U'Ú', U'Ü', U'Ű', U'V', U'W', U'X', U'Y', U'Z'};

// The tile (1..35) that carries a letter, or 0 for a character on no tile.
constexpr int tile_of_letter(char32_t letter) {
    for (int tile = 1; tile <= kTiles; ++tile) {
        if (kTileLetters[tile - 1] == letter) return tile;
    }
    return 0;
}

// The start button's pictures, built-in icons of the gallows on a light blue ground.
enum class Command1Icon : int {
    kEmptyGallows = 101,
    kHead = 102,
    kBody = 103,      // head and body
    kOneLeg = 104,    // one leg more
    kBothLegs = 105,  // both legs
    kOneArm = 106,    // one arm more
    kWholeFigure = 107,
};

// The icon the start button takes at a number of wrong letters, or nothing at the stages
// that leave it as it is.
constexpr std::optional<Command1Icon> icon_for_stage(int wrong_guesses) {
    switch (wrong_guesses) {
        case 1:
            return Command1Icon::kHead;
        case 3:
            return Command1Icon::kBody;
        case 4:
            return Command1Icon::kOneLeg;
        case 5:
            return Command1Icon::kBothLegs;
        case 8:
            return Command1Icon::kOneArm;
        case 10:
            return Command1Icon::kWholeFigure;
        default:
            return std::nullopt;
    }
}

// The Hungarian texts of the main window that the rules write.
namespace text {
constexpr std::u32string_view kStart = U"&Kezdés";
constexpr std::u32string_view kNewGame = U"Új &kezdés";
constexpr std::u32string_view kTaskSuffix = U". feladat";
constexpr std::u32string_view kCapitalPrefix = U"Fővárosa :  ";
constexpr std::u32string_view kCapitalSuffix = U"  fővárosa";
// While the word is being solved, a country and a capital named alike do not show each
// other's name: "Fővárosa :  azonos nevű", "Azonos nevű ország  fővárosa".
constexpr std::u32string_view kSameNameCapital = U"azonos nevű";
constexpr std::u32string_view kAlikeNameCapital = U"hasonló nevű";
constexpr std::u32string_view kSameNameCountry = U"Azonos nevű ország";
constexpr std::u32string_view kAlikeNameCountry = U"Hasonló nevű ország";
constexpr std::u32string_view kFatalGuess =
    U"S A J N O S   E Z   V É G Z E T E S   T I P P   V O L T ...     Tovább, bármilyen "
    U"billentyűre! ";
constexpr std::u32string_view kErrorTitle = U" Hiba !";
constexpr std::u32string_view kWarningTitle = U"! Figyelem !";
constexpr std::u32string_view kNoTopicTitle = U"! Hiba !";
constexpr std::u32string_view kNoTopic =
    U"A témák előtti négyzetekből legalább egyet\r\n                 választani kell !";
constexpr std::u32string_view kNoEntry =
    U"Valamelyik téma adatfájlja '' *.dat ''\r\n üres, vagy hiányzik a könyvtárból.\r\n\r\n "
    U"Lépj ki a programból, és ellenőrizd.";
constexpr std::u32string_view kNoFlagStart = U"A zászlók képeit tartalmazó fájl nincs meg a\r\n";
constexpr std::u32string_view kNoFlagEnd = U"\\ könyvtárban.\r\nA fájl neve: Kepek.res";
constexpr std::u32string_view kConfirmExit = U"       Biztos kilépsz ?";
constexpr std::u32string_view kConfirmNewStart = U" Biztos újrakezded ?";
}  // namespace text

}  // namespace kelmora::game
