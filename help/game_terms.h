// The numbers of the game that the help window and the status-line hints speak of: the
// points of a word, the prices of hints, the stages of the gallows, and the caption of the
// start button while a word is being solved. The rules count with the same constants.
#pragma once

#include <string_view>

namespace kelmora::game {

constexpr int kCells = 32;            // word cells mi_ez(0..31), two rows of 16
constexpr int kGallowsStages = 15;    // the fifteenth wrong letter ends the game
constexpr int kPointsPerWord = 10;    // what a word is worth before hints
constexpr int kFirstLetterPrice = 5;  // a bought letter in cell 0
constexpr int kLetterPrice = 2;       // a bought letter in any other cell
constexpr int kDescriptionPrice = 6;

// A letter bought in a word cell: the first letter of the word costs more.
constexpr int letter_price(int cell) {
    return cell == 0 ? kFirstLetterPrice : kLetterPrice;
}
// Letters may be bought while the letters bought in the task stay within half the word, a
// half counting: `hints_taken` is the number bought before this one.
constexpr bool letter_on_sale(int hints_taken, int word_length) {
    return 2 * (hints_taken + 1) <= word_length;
}

namespace text {
// The start button while a word is being solved.
constexpr std::u32string_view kNextWord = U"Új &szó";
}  // namespace text

}  // namespace kelmora::game
