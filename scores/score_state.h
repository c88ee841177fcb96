// The score hand-over between the game, the end-of-game dialog and the score window:
// one instance for the program.
#pragma once

#include <cstdint>
#include <string_view>

#include "scores/score_record.h"

namespace kelmora::scores {

struct ScoreState {
    std::int16_t table_number = 0;   // 1 to 7 once set: the table the windows work on
    std::int16_t final_score = 0;    // the finished game's total, the score to enter
    std::int16_t entry_allowed = 0;  // 1 from the dialog's "beats place 9" until the window closes
    std::int16_t scores_closed = 0;  // 0 while an entry is pending, 1 otherwise
    std::int16_t table_view_only = 0;  // 1 when closing the score window needs no warning
    score_record score_table{};        // the buffer of every file operation
};

// The program's one instance; all fields 0 at start.
ScoreState& score_state();

// The total read from a caption: kelmora::caption_number under its older name.
std::int16_t score_from_caption(std::string_view caption);

}  // namespace kelmora::scores
