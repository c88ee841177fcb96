// The ways into the score tables that the main game window uses: the end-of-game dialog
// with the score table window after it, and the "&Legjobbak" menu items.
#pragma once

#include "platform/message_box.h"
#include "scores/score_file.h"
#include "scores/score_hand_over.h"

class QWidget;

namespace kelmora::keys {
class Keymap;
}

namespace kelmora::scores {

// What the score windows do to the main game window.
struct ScoreHost {
    virtual ~ScoreHost() = default;
    virtual void switch_timer1_on() = 0;  // the score window's unload switches Timer1 on
    virtual QWidget* game_window() = 0;   // parent; the dialog's top edge = its top
    // The score file: the game's host names it in the player's folder. A host that keeps
    // the file in the folder it runs in needs no more than the bare name.
    virtual std::string score_file() const { return kScoreFileName; }
    // What shows the score windows' message boxes: the game's host gives the game window's.
    // A host without boxes of its own has them answered by its window.
    virtual MessageBoxes& message_boxes() { return message_boxes_answered_by_window(); }
    // The display's keymap, which reads the keys of the score windows; null where there is
    // none.
    virtual keys::Keymap* keymap() { return nullptr; }
};

// Game over, before the dialog: the game's `table` goes into `hand_over`, and the score
// file is made to hold it. A file that cannot be extended is reported in a message box; the
// windows that follow at this game over do not report the same trouble again.
void make_room_at_game_over(ScoreHost& host, ScoreHandOver& hand_over, int table);

// Game over: the finished game's total goes into `hand_over`, then the modal end-of-game
// dialog Form1 opens, then the score table window; returns when both are closed.
void show_end_of_game_dialog(ScoreHost& host, ScoreHandOver& hand_over, int table, int final_score);

// An item of the "&Legjobbak" menu: the score table window for looking at `table`.
void show_score_table_from_menu(ScoreHost& host, ScoreHandOver& hand_over, int table);

// Tells the player over the game window, once for each opening of the score windows that
// `hand_over` follows, that the score file could not be used. `writing`: the operation had
// to change the file. Returns whether a box was shown.
bool report_failure(ScoreHost& host, ScoreHandOver& hand_over, const ScoreResult& result,
                    bool writing);

}  // namespace kelmora::scores
