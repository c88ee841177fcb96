// The program's message boxes: a prompt, a style number and a title, answered 6 (Yes),
// 7 (No) or 1 (OK). A window may carry answers of its own in place of the real box (tests
// script them so).
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "platform/message_styles.h"

class QWidget;

namespace kelmora {

using MessageBoxHandler =
    std::function<int(QWidget* parent, const QString& prompt, int style, const QString& title)>;

// Answers every message box shown over its window, or over a window inside it, in place of
// the real box. It belongs to the window (a child object) and goes with it; deleting it
// earlier brings the real box back.
class MessageBoxAnswers : public QObject {
    Q_OBJECT
  public:
    MessageBoxAnswers(QWidget* window, MessageBoxHandler handler);

    int answer(QWidget* parent, const QString& prompt, int style, const QString& title) const;

  private:
    MessageBoxHandler handler_;
};

// Shows the box modally over `parent` and returns the answer. The answers of the nearest
// window from `parent` outwards that carries them stand in for the real box.
int message_box(QWidget* parent, const QString& prompt, int style, const QString& title);

}  // namespace kelmora
