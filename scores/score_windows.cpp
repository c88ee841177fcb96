// The ways into the score tables: game over and the "&Legjobbak" menu.
#include "scores/score_windows.h"

#include "platform/message_box.h"
#include "scores/form1.h"
#include "scores/legjobbak.h"

namespace kelmora::scores {

namespace {

// What the extension at game over has already told the player.
FailureReport& game_over_report() {
    static FailureReport report;
    return report;
}

}  // namespace

bool FailureReport::show(QWidget* parent, const ScoreResult& result, bool writing) {
    if (shown_ || result.ok()) return false;
    shown_ = true;
    message_box(parent, QString::fromStdString(failure_text(result, writing)), kCriticalOk,
                QStringLiteral("! HIBA !"));
    return true;
}

void extend_score_file_at_game_over(ScoreHost& host) {
    ScoreState& state = score_state();
    game_over_report() = FailureReport{};
    game_over_report().show(host.game_window(),
                            extend_score_file(state.score_table, state.table_number), true);
}

void show_end_of_game_dialog(ScoreHost& host) {
    FailureReport report = game_over_report();
    game_over_report() = FailureReport{};
    bool pressed = false;
    {
        Form1 dialog(host, report);
        dialog.exec();
        pressed = dialog.pressed();
    }
    if (!pressed) return;
    Legjobbak window(host, report);
    window.exec();
}

void show_score_table_from_menu(ScoreHost& host, int table) {
    ScoreState& state = score_state();
    state.table_number = static_cast<std::int16_t>(table);
    state.scores_closed = 1;
    state.table_view_only = 1;
    FailureReport report;
    Legjobbak window(host, report);
    window.exec();
}

}  // namespace kelmora::scores
