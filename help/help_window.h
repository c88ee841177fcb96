// The help window `help1`: fifteen topic names on the left, the text of the chosen topic
// on the right, a status text at the bottom explaining what lies under the mouse.
#pragma once

#include <QDialog>
#include <array>

#include "help/help_texts.h"

class QLabel;
class QPushButton;
class QFrame;
class QWidget;

namespace kelmora {

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void topic_mouse_move(int index);
    void topic_click(int index);
    void set_status(const QString& text);
    void set_topic_colour(int index, const QColor& colour);

    std::array<QLabel*, help_texts::kTopicCount> Label1_{};
    QWidget* Line1_ = nullptr;
    QFrame* Picture1_ = nullptr;
    QLabel* Label3_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QLabel* Label2_ = nullptr;
    bool key_preview_installed_ = false;
};

// Opens the help window modally over `parent` and returns when it has been closed.
void show_help(QWidget* parent);

}  // namespace kelmora
