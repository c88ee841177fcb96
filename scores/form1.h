// The end-of-game dialog "Form1": tells whether the game's total reaches its table and
// leads into the score table window.
#pragma once

#include <QDialog>
#include <QMargins>
#include <QPointer>

class QLabel;
class QPushButton;
class QWindow;

namespace kelmora::keys {
class Keymap;
}

namespace kelmora::scores {

struct ScoreHost;
class ScoreHandOver;

class Form1 : public QDialog {
    Q_OBJECT
  public:
    // Loads the dialog: places it, reads the table of `hand_over` (a failure is reported
    // once for the game over) and decides whether its final score may be entered.
    Form1(ScoreHost& host, ScoreHandOver& hand_over);

    // There is no control box: only the button, or a key acting as it, closes the dialog.
    void reject() override {}

    int outer_height_twips() const { return outer_height_; }
    bool pressed() const { return pressed_; }

    QLabel* Label1 = nullptr;         // the line that says whether the total made the table
    QPushButton* Command1 = nullptr;  // the one button, on to the score table

    static constexpr int kLoadedHeight = 6795;  // outer height at load, in twips
    static constexpr int kRolledHeight = 1525;  // after rolling up
    static constexpr int kRollStep = 310;       // 17 steps from one to the other

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void set_outer_height(int twips_height);
    void place();
    void roll_up();
    void Command1_Click();

    ScoreHandOver& hand_over_;
    QWidget* game_ = nullptr;
    QPointer<QWindow> key_preview_;
    keys::Keymap* keymap_ = nullptr;
    int outer_height_ = kLoadedHeight;
    QMargins sized_for_frame_;  // the frame that the outer height was last counted with
    bool pressed_ = false;
};

}  // namespace kelmora::scores
