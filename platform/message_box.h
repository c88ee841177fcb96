// The program's message boxes: a prompt, a style number and a title, answered 6 (Yes),
// 7 (No) or 1 (OK). A window is given the service that shows its boxes: the real boxes, or
// answers in their place (tests script them so).
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <utility>

#include "platform/message_styles.h"

class QWidget;

namespace kelmora {

using MessageBoxHandler =
    std::function<int(QWidget* parent, const QString& prompt, int style, const QString& title)>;

// Shows a window's message boxes and returns their answers.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Shows the box modally over `parent` and returns the answer.
    virtual int show(QWidget* parent, const QString& prompt, int style, const QString& title) = 0;
};

// The real boxes, modal over their parent: what the program's windows are given.
MessageBoxes& real_message_boxes();

// Answers given by a function in place of the real boxes.
class ScriptedMessageBoxes : public MessageBoxes {
  public:
    explicit ScriptedMessageBoxes(MessageBoxHandler handler) : handler_(std::move(handler)) {}
    int show(QWidget* parent, const QString& prompt, int style, const QString& title) override {
        return handler_(parent, prompt, style, title);
    }

  private:
    MessageBoxHandler handler_;
};

// The boxes of the windows that are made without a service of their own (by tests): the
// answers of the nearest window from the box's parent outwards that carries them stand in
// for the real box.
MessageBoxes& message_boxes_answered_by_window();

// Answers every message box shown over its window, or over a window inside it, in place of
// the real box, where the window shows its boxes through message_boxes_answered_by_window().
// It belongs to the window (a child object) and goes with it; deleting it earlier brings the
// real box back.
class MessageBoxAnswers : public QObject {
    Q_OBJECT
  public:
    MessageBoxAnswers(QWidget* window, MessageBoxHandler handler);

    int answer(QWidget* parent, const QString& prompt, int style, const QString& title) const;

  private:
    MessageBoxHandler handler_;
};

}  // namespace kelmora
