// The help window `help1`: fifteen topic names on the left, the text of the chosen topic
// on the right, a status text at the bottom explaining what lies under the mouse.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>

#include "help/help_texts.h"

class QLabel;
class QPushButton;
class QFrame;
class QWidget;
class QWindow;

namespace kelmora::keys {
class Keymap;
}

namespace kelmora::help {

// The help window: the topic names, the text panel of the chosen topic and the status text.
class help1 : public QDialog {
    Q_OBJECT
  public:
    // `keymap`: the display's, which reads the keys; null where there is none.
    explicit help1(QWidget* parent = nullptr, keys::Keymap* keymap = nullptr);

    // The window's handlers. `index` is the topic's index (0 to 14), not its place on screen.
    void Label1_MouseMove(int index);
    void Label1_Click(int index);
    void Label3_MouseMove();
    void Command2_MouseMove();
    void Command2_Click();
    void Form_MouseMove();  // the bare surface, the separating line included
    void Form_KeyDown(int key_code);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    class Topic;
    keys::Keymap* keymap_;
    void set_status(const QString& text);
    void set_topic_colour(int index, const QColor& colour);

    std::array<QLabel*, kTopicCount> Label1{};  // the topic names, by index
    QWidget* Line1 = nullptr;                   // the line left of the panel
    QFrame* Picture1 = nullptr;                 // the grey frame of the panel
    QLabel* Label3 = nullptr;                   // the text panel
    QPushButton* Command2 = nullptr;            // the "&Bezár" button
    QLabel* Label2 = nullptr;                   // the status text
    QPointer<QWindow> key_preview_;
};

// Opens the help window modally over `parent` and returns when it has been closed.
void show_help(QWidget* parent, keys::Keymap* keymap = nullptr);

}  // namespace kelmora::help
