// The ways into the score tables: game over and the "&Legjobbak" menu.
#include "scores/score_windows.h"

#include "platform/message_box.h"
#include "scores/form1.h"
#include "scores/legjobbak.h"

namespace kelmora::scores {

// Asks hand_over first, so only the first failure of an opening shows a box. A success, or any
// later failure, returns false and shows nothing.
bool report_failure(ScoreHost& host, ScoreHandOver& hand_over, const ScoreResult& result,
                    bool writing) {
    if (!hand_over.tell_failure(result)) return false;
    host.message_boxes().show(host.game_window(),
                              QString::fromStdString(failure_text(result, writing)), kCriticalOk,
                              QStringLiteral("! HIBA !"));
    return true;
}

// game_over runs before the extension, so the extension's failure is the one told for this
// opening. `written` only receives what append_empty_tables writes into it.
void make_room_at_game_over(ScoreHost& host, ScoreHandOver& hand_over, int table) {
    hand_over.game_over(table);
    ScoreRecord written;  // the empty records appended
    report_failure(host, hand_over,
                   append_empty_tables(written, hand_over.table_number(), host.score_file()), true);
}

// The dialog lives in its own scope, so it is destroyed before the score window opens; only
// pressed() is kept. A dialog closed without a press opens no score window.
void show_end_of_game_dialog(ScoreHost& host, ScoreHandOver& hand_over, int table,
                             int final_score) {
    hand_over.end_of_game(table, final_score);
    bool pressed = false;
    {
        Form1 dialog(host, hand_over);
        dialog.exec();
        pressed = dialog.pressed();
    }
    if (!pressed) return;
    legjobbak window(host, hand_over);
    window.exec();
}

// open_for_viewing marks no entry as pending and resets the failure flag before the window loads.
void show_score_table_from_menu(ScoreHost& host, ScoreHandOver& hand_over, int table) {
    hand_over.open_for_viewing(table);
    legjobbak window(host, hand_over);
    window.exec();
}

}  // namespace kelmora::scores
