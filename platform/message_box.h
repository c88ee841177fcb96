// The program's message boxes: a prompt, a style number and a title, answered 6 (Yes),
// 7 (No) or 1 (OK). Tests replace the box with a function of their own.
#pragma once

#include <QString>
#include <functional>
#include <utility>

#include "platform/message_styles.h"

class QWidget;

namespace kelmora {

using MessageBoxHandler =
    std::function<int(QWidget* parent, const QString& prompt, int style, const QString& title)>;

// Shows the box modally and returns the answer.
int message_box(QWidget* parent, const QString& prompt, int style, const QString& title);

// Puts `handler` in place of the real box (an empty handler brings the real one back);
// returns the handler that was in place.
MessageBoxHandler set_message_box_handler(MessageBoxHandler handler);

}  // namespace kelmora
