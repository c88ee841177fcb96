// Message boxes in the program's Hungarian style.
#include "platform/message_box.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace kelmora {

namespace {

int real_message_box(QWidget* parent, const QString& prompt, int style, const QString& title) {
    QMessageBox box(parent);
    // A fixed box: a title and a close box, no minimise or maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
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
    // The title bar that the window manager draws has a larger font than the box, and its
    // buttons: the box is wide enough to show the whole title there.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont title_font = box.font();
        title_font.setBold(true);
        title_font.setPointSizeF(title_font.pointSizeF() * 1.4);
        const int title_room = QFontMetrics(title_font).horizontalAdvance(title) + 4 * 32;
        grid->addItem(new QSpacerItem(title_room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
    if (!yes_no) return kAnswerOk;
    return box.clickedButton() == yes ? kAnswerYes : kAnswerNo;
}

}  // namespace

MessageBoxAnswers::MessageBoxAnswers(QWidget* window, MessageBoxHandler handler)
    : QObject(window), handler_(std::move(handler)) {}

int MessageBoxAnswers::answer(QWidget* parent, const QString& prompt, int style,
                              const QString& title) const {
    return handler_(parent, prompt, style, title);
}

namespace {

class RealMessageBoxes : public MessageBoxes {
  public:
    int show(QWidget* parent, const QString& prompt, int style, const QString& title) override {
        return real_message_box(parent, prompt, style, title);
    }
};

class AnsweredByWindow : public MessageBoxes {
  public:
    int show(QWidget* parent, const QString& prompt, int style, const QString& title) override {
        for (QWidget* window = parent; window; window = window->parentWidget()) {
            if (const auto* answers =
                    window->findChild<MessageBoxAnswers*>(QString(), Qt::FindDirectChildrenOnly))
                return answers->answer(parent, prompt, style, title);
        }
        return real_message_box(parent, prompt, style, title);
    }
};

}  // namespace

MessageBoxes& real_message_boxes() {
    static RealMessageBoxes boxes;
    return boxes;
}

MessageBoxes& message_boxes_answered_by_window() {
    static AnsweredByWindow boxes;
    return boxes;
}

}  // namespace kelmora
