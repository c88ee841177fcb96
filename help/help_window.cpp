// The help window `help1`.
#include "help/help_window.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "help/help_keys.h"
#include "platform/accessibility.h"
#include "platform/fonts.h"
#include "platform/keys_qt.h"
#include "platform/resources.h"
#include "platform/twips_qt.h"
#include "platform/window_place.h"

namespace kelmora::help {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGrey(192, 192, 192);

constexpr int kProgramIcon = 107;  // the whole hanged figure

void set_background(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

// A topic name: a label the mouse clicks, Tab and the arrow keys reach, Space and Enter open;
// with the keyboard focus it has a dotted frame. A screen reader reads it as a button.
class help1::Topic : public QLabel, public Pressable {
  public:
    Topic(const QString& caption, std::function<void()> open, QWidget* parent)
        : QLabel(parent), open_(std::move(open)) {
        setFocusPolicy(Qt::TabFocus);
        setText(caption);
    }
    void press() override { open_(); }
    bool available() const override { return true; }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Space:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                open_();
                return;
            case Qt::Key_Up:
            case Qt::Key_Left:
                step(-1);
                return;
            case Qt::Key_Down:
            case Qt::Key_Right:
                step(1);
                return;
            default:
                QLabel::keyPressEvent(event);
        }
    }
    void focusInEvent(QFocusEvent* event) override {
        QLabel::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLabel::focusOutEvent(event);
        update();
    }
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        const int width = fontMetrics().horizontalAdvance(text()) + 4;
        painter.drawRect(QRect(0, 0, std::min(width, this->width()) - 1, height() - 1));
    }

  private:
    // The arrows walk the topics as a list: they stop at its ends and never leave for "Bezár",
    // which Tab reaches.
    void step(int by) {
        const auto& order = kTopicsOnScreen;
        const auto* window = static_cast<const help1*>(this->window());
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (window->Label1[order[i]] != this) continue;
            const auto next = static_cast<std::ptrdiff_t>(i) + by;
            if (next >= 0 && next < static_cast<std::ptrdiff_t>(order.size()))
                window->Label1[order[next]]->setFocus(by < 0 ? Qt::BacktabFocusReason
                                                             : Qt::TabFocusReason);
            return;
        }
    }

    std::function<void()> open_;
};

help1::help1(QWidget* parent, keys::Keymap* keymap)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), keymap_(keymap) {
    setObjectName(QStringLiteral("help1"));
    setWindowTitle(QStringLiteral("Kelmora Help"));
    setWindowIcon(resource_icon(kProgramIcon));
    setFont(ms_sans_serif(8.25, true));
    setFixedSize(twips(6540), twips(4440));
    setMouseTracking(true);
    install_accessibility();

    for (int index : kTopicsOnScreen) {
        auto* label = new Topic(
            topic_caption(index), [this, index] { Label1_Click(index); }, this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(index));
        label->setTextFormat(Qt::PlainText);
        label->setFont(ms_sans_serif(9.75, true));
        label->setGeometry(twips_rect(20, topic_top(index), 2825, 240));
        label->setCursor(Qt::UpArrowCursor);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        Label1[index] = label;
        set_topic_colour(index, kBlue);
    }

    // The separating line: 2 pixels wide, black, from (2970, 60) to (2970, 4095).
    Line1 = new QWidget(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setGeometry(twips(2970) - 1, twips(60), 2, twips(4095) - twips(60) + 1);
    set_background(Line1, Qt::black);
    Line1->setMouseTracking(true);
    Line1->installEventFilter(this);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips_rect(3030, 30, 3435, 4080));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(1);
    set_background(Picture1, kGrey);
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);

    Label3 = new QLabel(initial_panel_text(), Picture1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setTextFormat(Qt::PlainText);
    Label3->setFont(ms_sans_serif(8.25, false));
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3->setWordWrap(true);
    const int frame = Picture1->frameWidth();
    Label3->setGeometry(QRect(QPoint(frame, frame + twips(30)), QSize(twips(3390), twips(3990))));
    Label3->setMouseTracking(true);
    Label3->installEventFilter(this);

    Command2 = new QPushButton(QStringLiteral("&Bezár"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setFont(ms_sans_serif(9.75, true));
    Command2->setGeometry(twips_rect(45, 4050, 1245, 360));
    Command2->setMouseTracking(true);
    Command2->installEventFilter(this);
    // Moves the button does not use stay with it: the window surface behind it would
    // otherwise empty the status text.
    Command2->setAttribute(Qt::WA_NoMousePropagation);
    connect(Command2, &QPushButton::clicked, this, &help1::Command2_Click);
    // Tab: the topics from the top, then the close button; the arrows step through the topics.
    for (std::size_t i = 0; i + 1 < kTopicsOnScreen.size(); ++i)
        setTabOrder(Label1[kTopicsOnScreen[i]], Label1[kTopicsOnScreen[i + 1]]);
    setTabOrder(Label1[kTopicsOnScreen.back()], Command2);
    Command2->setFocus();  // the window opens with the keyboard on "Bezár", as it always has

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setFont(ms_sans_serif(8.25, false));
    Label2->move(twips(1440), twips(4140));
    Label2->setMouseTracking(true);
    Label2->installEventFilter(this);
    set_status(status_over_topic());

    // Centred on the screen with its frame, which is not drawn yet: the frame of the window
    // it opens over is the best guess.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        centre_window(*this, area, frame_margins(*this, parent ? parent->window() : nullptr), area);
    }
}

void help1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Key preview: the window's own QWindow sees every key before the focused control.
    keys::keep_key_preview(*this, *this, key_preview_);
}

bool help1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle()) {
        if (event->type() != QEvent::KeyPress) return false;
        const int key_code = keys::virtual_key(*static_cast<QKeyEvent*>(event), keymap_);
        Form_KeyDown(key_code);
        return closes_help(key_code);
    }

    if (event->type() == QEvent::MouseMove) {
        if (watched == Label3) {
            Label3_MouseMove();
            return true;
        }
        if (watched == Command2) {
            Command2_MouseMove();
            return false;  // the button keeps its own hover look
        }
        if (watched == Line1) {
            Form_MouseMove();  // part of the window surface
            return true;
        }
        if (watched == Picture1 || watched == Label2) return true;  // they change nothing
        for (int index = 0; index < kTopicCount; ++index) {
            if (watched == Label1[index]) {
                Label1_MouseMove(index);
                return true;
            }
        }
        return false;
    }

    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (int index = 0; index < kTopicCount; ++index) {
            if (watched == Label1[index] && mouse->button() == Qt::LeftButton &&
                Label1[index]->rect().contains(mouse->position().toPoint())) {
                Label1_Click(index);
                return true;
            }
        }
    }
    return false;
}

void help1::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove();
    QDialog::mouseMoveEvent(event);
}

void help1::Label1_MouseMove(int index) {
    for (int i = 0; i < kTopicCount; ++i) set_topic_colour(i, kBlue);
    set_topic_colour(index, kGreen);
    set_status(status_over_topic());
}

void help1::Label1_Click(int index) {
    Label3->clear();
    set_topic_colour(index, kRed);
    Label3->setText(topic_text(index));
}

void help1::Label3_MouseMove() {
    set_status(status_over_panel());
}

void help1::Command2_MouseMove() {
    set_status(status_over_close_button());
}

void help1::Command2_Click() {
    reject();
}

void help1::Form_MouseMove() {
    set_status(QString());
}

void help1::Form_KeyDown(int key_code) {
    if (closes_help(key_code)) reject();
}

void help1::set_status(const QString& text) {
    Label2->setText(text);
    Label2->adjustSize();  // the status text sizes itself to its text
}

void help1::set_topic_colour(int index, const QColor& colour) {
    QLabel* label = Label1[index];
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    QFont font = label->font();
    font.setItalic(false);  // topic names are always upright
    label->setFont(font);
}

void show_help(QWidget* parent, keys::Keymap* keymap) {
    help1 window(parent, keymap);
    window.exec();
}

}  // namespace kelmora::help
