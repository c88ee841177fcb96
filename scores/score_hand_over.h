// The hand-over of a finished game's score between the game, the end-of-game dialog and the
// score table window. The game window owns one and lends it to the score windows; each of
// them changes it only through the named steps below, which keep the values together.
#pragma once

#include <cstdint>

#include "scores/score_file.h"

namespace kelmora::scores {

class ScoreHandOver {
  public:
    // All 0 at program start. The flags hold 0 or 1.
    std::int16_t table_number() const { return table_number_; }  // 1 to 7 once set
    std::int16_t final_score() const { return final_score_; }    // the score to enter
    // 1 from the dialog's finding that the total beats place 9 until the score window closes.
    std::int16_t entry_allowed() const { return entry_allowed_; }
    // 0 while an entry is pending, 1 otherwise; the swinging figure waits while it is 0.
    std::int16_t scores_closed() const { return scores_closed_; }
    // 1 when closing the score window needs no warning.
    std::int16_t table_view_only() const { return table_view_only_; }

    // Game over, once the table of the finished game is chosen and before the file is
    // extended for it. The game over is a new opening of the score windows.
    void game_over(int table);
    // Game over, as the end-of-game dialog opens: the finished game's total, the one score
    // that the dialog weighs and the score window enters, held within a 16-bit score.
    void end_of_game(int table, int final_score);
    // The end-of-game dialog's finding, at its load and again at its button: whether the
    // total beats place 9, that is whether an entry is pending.
    void decide_entry(bool beats_place_9);
    // An item of the "&Legjobbak" menu: `table` opened for looking at, a new opening.
    void open_for_viewing(int table);
    // The score window took a name: closing it needs no warning any more.
    void name_entered();
    // Closing the score window goes ahead.
    void closing();
    // The score window has unloaded, however it was closed: no entry is pending.
    void window_unloaded();

    // Whether the score window shows its name box at load.
    bool name_box_at_load() const { return scores_closed_ == 0; }
    // Whether the score window shows its name box as it first becomes active.
    bool name_box_at_activation() const { return entry_allowed_ == 1; }
    // Whether closing the score window asks first: an entry is pending and no name is in.
    bool close_needs_warning() const { return table_view_only_ == 0 && entry_allowed_ == 1; }

    // Whether the player is to be told of `result`: a failure, and the first of this
    // opening (the menu's, or the whole of one game over), which is then taken as told.
    bool tell_failure(const ScoreResult& result);
    bool failure_told() const { return failure_told_; }

  private:
    std::int16_t table_number_ = 0;
    std::int16_t final_score_ = 0;
    std::int16_t entry_allowed_ = 0;
    std::int16_t scores_closed_ = 0;
    std::int16_t table_view_only_ = 0;
    bool failure_told_ = false;
};

}  // namespace kelmora::scores
