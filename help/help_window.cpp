// The help window `help1`.
#include "help/help_window.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "platform/fonts.h"
#include "platform/key_codes.h"
#include "platform/keys_qt.h"
#include "platform/resources.h"
#include "platform/twips.h"

namespace kelmora {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGrey(192, 192, 192);

constexpr int kProgramIcon = 107;  // the whole hanged figure

QRect twips_rect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

void set_background(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("help1"));
    setWindowTitle(QStringLiteral("Kelmora Help"));
    setWindowIcon(resource_icon(kProgramIcon));
    setFont(ms_sans_serif(8.25, true));
    setFixedSize(twips(6540), twips(4440));
    setMouseTracking(true);

    for (int index : help_texts::kTopicsOnScreen) {
        auto* label = new QLabel(help_texts::topic_caption(index), this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(index));
        label->setTextFormat(Qt::PlainText);
        label->setFont(ms_sans_serif(9.75, true));
        label->setGeometry(twips_rect(20, help_texts::topic_top(index), 2825, 240));
        label->setCursor(Qt::UpArrowCursor);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        Label1_[index] = label;
        set_topic_colour(index, kBlue);
    }

    // The separating line: 2 pixels wide, black, from (2970, 60) to (2970, 4095).
    Line1_ = new QWidget(this);
    Line1_->setObjectName(QStringLiteral("Line1"));
    Line1_->setGeometry(twips(2970) - 1, twips(60), 2, twips(4095) - twips(60) + 1);
    set_background(Line1_, Qt::black);
    Line1_->setMouseTracking(true);
    Line1_->installEventFilter(this);

    Picture1_ = new QFrame(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setGeometry(twips_rect(3030, 30, 3435, 4080));
    Picture1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1_->setLineWidth(1);
    set_background(Picture1_, kGrey);
    Picture1_->setMouseTracking(true);
    Picture1_->installEventFilter(this);

    Label3_ = new QLabel(help_texts::initial_panel_text(), Picture1_);
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label3_->setTextFormat(Qt::PlainText);
    Label3_->setFont(ms_sans_serif(8.25, false));
    Label3_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3_->setWordWrap(true);
    const int frame = Picture1_->frameWidth();
    Label3_->setGeometry(QRect(QPoint(frame, frame + twips(30)), QSize(twips(3390), twips(3990))));
    Label3_->setMouseTracking(true);
    Label3_->installEventFilter(this);

    Command2_ = new QPushButton(QStringLiteral("&Bezár"), this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    Command2_->setFont(ms_sans_serif(9.75, true));
    Command2_->setGeometry(twips_rect(45, 4050, 1245, 360));
    Command2_->setMouseTracking(true);
    Command2_->installEventFilter(this);
    // Moves the button does not use stay with it: the window surface behind it would
    // otherwise empty the status text.
    Command2_->setAttribute(Qt::WA_NoMousePropagation);
    connect(Command2_, &QPushButton::clicked, this, &QDialog::reject);

    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setTextFormat(Qt::PlainText);
    Label2_->setFont(ms_sans_serif(8.25, false));
    Label2_->move(twips(1440), twips(4140));
    Label2_->setMouseTracking(true);
    Label2_->installEventFilter(this);
    set_status(help_texts::status_over_topic());

    // Centred on the screen.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void HelpWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Key preview: the window's own QWindow sees every key before the focused control.
    if (!key_preview_installed_ && windowHandle()) {
        windowHandle()->installEventFilter(this);
        key_preview_installed_ = true;
    }
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle()) {
        if (event->type() == QEvent::KeyPress &&
            keys::virtual_key(*static_cast<QKeyEvent*>(event)) == keys::kEscape) {
            reject();
            return true;
        }
        return false;
    }

    if (event->type() == QEvent::MouseMove) {
        if (watched == Label3_) {
            set_status(help_texts::status_over_panel());
            return true;
        }
        if (watched == Command2_) {
            set_status(help_texts::status_over_close_button());
            return false;  // the button keeps its own hover look
        }
        if (watched == Line1_) {
            set_status(QString());  // part of the window surface
            return true;
        }
        if (watched == Picture1_ || watched == Label2_) return true;  // they change nothing
        for (int index = 0; index < help_texts::kTopicCount; ++index) {
            if (watched == Label1_[index]) {
                topic_mouse_move(index);
                return true;
            }
        }
        return false;
    }

    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (int index = 0; index < help_texts::kTopicCount; ++index) {
            if (watched == Label1_[index] && mouse->button() == Qt::LeftButton &&
                Label1_[index]->rect().contains(mouse->position().toPoint())) {
                topic_click(index);
                return true;
            }
        }
    }
    return false;
}

void HelpWindow::mouseMoveEvent(QMouseEvent* event) {
    set_status(QString());
    QDialog::mouseMoveEvent(event);
}

void HelpWindow::topic_mouse_move(int index) {
    for (int i = 0; i < help_texts::kTopicCount; ++i) set_topic_colour(i, kBlue);
    set_topic_colour(index, kGreen);
    set_status(help_texts::status_over_topic());
}

void HelpWindow::topic_click(int index) {
    Label3_->clear();
    set_topic_colour(index, kRed);
    Label3_->setText(help_texts::topic_text(index));
}

void HelpWindow::set_status(const QString& text) {
    Label2_->setText(text);
    Label2_->adjustSize();  // the status text sizes itself to its text
}

void HelpWindow::set_topic_colour(int index, const QColor& colour) {
    QLabel* label = Label1_[index];
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    QFont font = label->font();
    font.setItalic(false);  // topic names are always upright
    label->setFont(font);
}

void show_help(QWidget* parent) {
    HelpWindow window(parent);
    window.exec();
}

}  // namespace kelmora
