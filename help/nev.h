// The start-up window `nev`, which later serves as the about box: the title, the credit
// and contact lines, two boxes where a hanged figure kicks in a loop of four pictures,
// and one button: "&Kezdés" at program start, "&Vissza" as the about box.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <array>

#include "platform/centred_frame.h"
#include "platform/picture_strip.h"

class QLabel;
class QPushButton;
class QWindow;

namespace kelmora::keys {
class Keymap;
}

namespace kelmora::help {

class nev : public QDialog {
    Q_OBJECT
  public:
    // `game_window_open` is 1 once the main window has loaded: the window is then the about box.
    // `keymap`: the display's, which reads the keys; null where there is none.
    explicit nev(int game_window_open, QWidget* parent = nullptr, keys::Keymap* keymap = nullptr);

    int counter() const { return counter_; }
    // Tick of Timer1: the next cell of the strip in both boxes; the credit line hides at cell 1.
    void Timer1_Timer();
    void Command1_Click();

  signals:
    // The start button at program start: the main window is to be shown.
    void start_game();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    int game_window_open_;
    keys::Keymap* keymap_;
    int counter_ = 0;
    // Centres the window on its screen with its frame, or the best guess of it.
    void centre();

    bool centred_ = false;
    CentredFrame centred_frame_;
    QPointer<QWindow> key_preview_;
    PictureStrip PictureClip1;
    QTimer Timer1;
    QLabel* Label1 = nullptr;
    std::array<QLabel*, 3> Label2{};  // elements 0 and 2
    std::array<QLabel*, 2> Picture1{};
    QPushButton* Command1 = nullptr;
};

}  // namespace kelmora::help
