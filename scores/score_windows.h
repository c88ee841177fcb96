// The ways into the score tables that the main game window uses: the end-of-game dialog
// with the score table window after it, and the "&Legjobbak" menu items.
#pragma once

#include <QString>

#include "scores/score_file.h"
#include "scores/score_state.h"

class QWidget;

namespace kelmora::scores {

// What the score windows read from and do to the main game window.
struct ScoreHost {
    virtual ~ScoreHost() = default;
    virtual QString total_points_caption() const = 0;  // caption of ossz_pont
    virtual void switch_timer1_on() = 0;  // the score window's unload switches Timer1 on
    virtual QWidget* game_window() = 0;   // parent; the dialog's top edge = its top
};

// Game over, before the dialog: makes the score file hold table table_number of
// score_state(). A file that cannot be extended is reported in a message box; the windows
// that follow at this game over do not report the same trouble again.
void extend_score_file_at_game_over(ScoreHost& host);

// Game over: the modal end-of-game dialog Form1, then the score table window; returns when
// both are closed.
void show_end_of_game_dialog(ScoreHost& host);

// An item of the "&Legjobbak" menu: the score table window for looking at `table`.
void show_score_table_from_menu(ScoreHost& host, int table);

// Tells the player, once, that the score file could not be used. Each opening of the
// score windows (from the menu, or the whole of one game over) has its own.
class FailureReport {
  public:
    // `writing`: the operation had to change the file. Returns whether a box was shown.
    bool show(QWidget* parent, const ScoreResult& result, bool writing);
    bool shown() const { return shown_; }

  private:
    bool shown_ = false;
};

}  // namespace kelmora::scores
