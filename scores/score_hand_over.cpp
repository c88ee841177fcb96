// The steps of the score hand-over.
#include "scores/score_hand_over.h"

#include <algorithm>
#include <limits>

namespace kelmora::scores {

namespace {

// Clamps to the int16 range before narrowing, so a total of 99999 becomes 32767 and -99999 becomes
// -32768 rather than wrapping round.
std::int16_t to_16_bits(int value) {
    return static_cast<std::int16_t>(std::clamp(value,
                                                int(std::numeric_limits<std::int16_t>::min()),
                                                int(std::numeric_limits<std::int16_t>::max())));
}

}  // namespace

// Starts a new opening by clearing failure_told_, so the extension's failure at this game over is
// the one told. The flags stay as they were until end_of_game and decide_entry.
void ScoreHandOver::game_over(int table) {
    table_number_ = to_16_bits(table);
    failure_told_ = false;
}

void ScoreHandOver::end_of_game(int table, int final_score) {
    table_number_ = to_16_bits(table);
    final_score_ = to_16_bits(final_score);
}

// Keeps the two flags opposite: a pending entry shows the name box and holds the swinging figure.
void ScoreHandOver::decide_entry(bool beats_place_9) {
    entry_allowed_ = beats_place_9 ? 1 : 0;
    scores_closed_ = beats_place_9 ? 0 : 1;
}

// Keeps final_score_ and entry_allowed_ from before, so a menu opening after a game still carries
// that game's score.
void ScoreHandOver::open_for_viewing(int table) {
    table_number_ = to_16_bits(table);
    scores_closed_ = 1;
    table_view_only_ = 1;
    failure_told_ = false;
}

void ScoreHandOver::name_entered() {
    table_view_only_ = 1;
}

void ScoreHandOver::closing() {
    table_view_only_ = 0;
}

// Leaves table_view_only_ alone; closing() clears it before the unload.
void ScoreHandOver::window_unloaded() {
    scores_closed_ = 1;
    entry_allowed_ = 0;
}

// Returns true at most once between resets by game_over or open_for_viewing. A success is never
// counted as told.
bool ScoreHandOver::tell_failure(const ScoreResult& result) {
    if (failure_told_ || result.ok()) return false;
    failure_told_ = true;
    return true;
}

}  // namespace kelmora::scores
