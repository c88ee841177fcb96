// The score table window "legjobbak": one table of nine places, the entry of a name and
// the clearing of the table.
#pragma once

#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <array>
#include <chrono>
#include <string>

#include "scores/score_file.h"
#include "scores/score_record.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWindow;

namespace kelmora::scores {

struct ScoreHost;
class ScoreHandOver;

class legjobbak : public QDialog {
    Q_OBJECT
  public:
    // Loads the window for the table of `hand_over`: title, table read from the file (a
    // failure is reported once for the opening), lines, name box.
    legjobbak(ScoreHost& host, ScoreHandOver& hand_over);
    ~legjobbak() override;

    void done(int result) override;
    // Esc, the close button and every other way of closing go through the close handler.
    void reject() override;

    std::array<QLabel*, 9> Label11{};  // the rank numbers 1 to 9, index 0 to 8
    std::array<QLabel*, 9> lines{};    // Label1 to Label9: the lines of places 1 to 9
    QLineEdit* beir_neve = nullptr;    // the box where the player types a name
    QPushButton* Command1 = nullptr;   // "&Bezár": closes the window
    QPushButton* Command2 = nullptr;   // "&Pontok Törlése": clears the table
    QLabel* Label10 = nullptr;         // the status line at the bottom
    // A running bar at the end of the status line while an entry waits for the file.
    QProgressBar* varakozas = nullptr;

    // How long an entry waits for another program that holds the score file.
    std::chrono::milliseconds entry_patience = kEntryPatience;
    // Whether an entry waits for the score file; the window answers meanwhile.
    bool entry_waiting() const { return entry_timer_.isActive(); }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void beir_neve_KeyPress();  // Enter in the name box
    void try_entry();           // one attempt of the entry, without waiting for the lock
    void entry_failed(const EntryResult& entry);
    void stop_waiting();
    // While the player answers a question, an entry that waits stands still, so that what
    // the question says stays true while it is open: hold_entry() stops it and tells
    // whether one waited; wait_again() takes it up again with its whole patience.
    bool hold_entry();
    void wait_again();
    void Command1_Click();
    void Command2_Click();

    void centre();  // on the game window's screen, counted with the frame
    void fill_lines();
    void activated();
    void unload();

    ScoreHost& host_;
    ScoreHandOver& hand_over_;
    ScoreRecord score_table_;  // the table shown, read again for an entry, cleared in place
    QPointer<QWindow> key_preview_;
    bool activated_ = false;
    bool unloaded_ = false;
    QTimer entry_timer_;             // the next attempt of an entry that waits
    QDeadlineTimer entry_deadline_;  // when that entry gives up
    std::string entry_name_;         // the name of that entry, in Windows-1250
    bool busy_cursor_ = false;
};

}  // namespace kelmora::scores
