// Message boxes in the program's Hungarian style.
#include "platform/message_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace kelmora {

namespace {

MessageBoxHandler& current_handler() {
    static MessageBoxHandler handler;
    return handler;
}

int real_message_box(QWidget* parent, const QString& prompt, int style, const QString& title) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    // Prompts break their lines with CR LF (or, in one message, LF CR): one line break each.
    QString text = prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    const bool yes_no = style == kCriticalYesNo || style == kQuestionYesNo;
    switch (style) {
        case kCriticalOk:
        case kCriticalYesNo:
            box.setIcon(QMessageBox::Critical);
            break;
        case kQuestionYesNo:
            box.setIcon(QMessageBox::Question);
            break;
        default:
            box.setIcon(QMessageBox::Warning);
            break;
    }
    QPushButton* yes = nullptr;
    if (yes_no) {
        yes = box.addButton(QStringLiteral("&Igen"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&Nem"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
    } else {
        box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    }
    box.exec();
    if (!yes_no) return kAnswerOk;
    return box.clickedButton() == yes ? kAnswerYes : kAnswerNo;
}

}  // namespace

int message_box(QWidget* parent, const QString& prompt, int style, const QString& title) {
    if (const MessageBoxHandler& handler = current_handler())
        return handler(parent, prompt, style, title);
    return real_message_box(parent, prompt, style, title);
}

MessageBoxHandler set_message_box_handler(MessageBoxHandler handler) {
    return std::exchange(current_handler(), std::move(handler));
}

}  // namespace kelmora
