// The end-of-game dialog: a teal strip under the top of the game window that rolls up when
// its button takes the focus; any key from Tab (9) to F11 (122) presses the button.
#include "scores/form1.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/accessibility.h"
#include "platform/fonts.h"
#include "platform/keys_qt.h"
#include "platform/twips.h"
#include "platform/window_place.h"
#include "scores/score_file.h"
#include "scores/score_windows.h"

namespace kelmora::scores {

namespace {

const QColor kTeal(0, 128, 128);
const QString kEnterCaption = QStringLiteral("&Beiratkozhatsz a legjobbak közé");

// The dialog's frame. Once it is being shown and the window manager has not framed it yet,
// the game window's frame is the best guess (the same window manager draws both).
QMargins frame_of(const QWidget& dialog, const QWidget* game) {
    return frame_margins(dialog, dialog.windowHandle() ? game : nullptr);
}

constexpr int kFirstButtonKey = 9;   // Tab
constexpr int kLastButtonKey = 122;  // F11

}  // namespace

Form1::Form1(ScoreHost& host, ScoreHandOver& hand_over)
    : QDialog(host.game_window()), hand_over_(hand_over), keymap_(host.keymap()) {
    setObjectName(QStringLiteral("Form1"));
    // A fixed single frame with a title only: no control box, so no close box either.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Játék Vége"));
    setFont(ms_sans_serif(8.25, true));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kTeal);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(twips(4500), twips(1200));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(ms_sans_serif(9.75, true));
    Label1->setTextFormat(Qt::PlainText);

    Command1 = new QPushButton(QStringLiteral("Beiratkozhatsz a legjobbak közé"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(135), twips(630), twips(4245), twips(510));
    Command1->setFont(ms_sans_serif(9.75, true));
    Command1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    // Loading: centred across the screen, the top edge at the game window's top edge.
    game_ = host.game_window();
    set_outer_height(kLoadedHeight);
    place();
    ScoreRecord table;  // the game's table as the file holds it now
    if (const ScoreResult result =
            read_score_table(table, hand_over_.table_number(), host.score_file());
        !result) {
        report_failure(host, hand_over_, result, false);
        table = ScoreRecord{};  // taken as a table never written
    }
    const bool beats_place_9 = hand_over_.final_score() > table.scores[kPlaces - 1];
    Label1->setText(beats_place_9 ? QStringLiteral("G R A T U L Á L O K")
                                  : QStringLiteral("Ezt sajnos nem találtad ki."));
    Label1->setAccessibleName(spoken_text(Label1->text()));
    Command1->setText(beats_place_9 ? kEnterCaption : QStringLiteral("&Nem lehet beiratkozni"));
    hand_over_.decide_entry(beats_place_9);
    // Sized to its text and centred on a point 2160 twips from the left edge.
    Label1->adjustSize();
    Label1->move(twips(2160) - Label1->width() / 2, twips(180));
}

void Form1::set_outer_height(int twips_height) {
    outer_height_ = twips_height;
    const QMargins frame = frame_of(*this, game_);
    setFixedHeight(std::max(1, twips(twips_height) - frame.top() - frame.bottom()));
    sized_for_frame_ = frame;
}

void Form1::place() {
    QScreen* screen = game_ ? game_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame's top edge at the game window's, centred across the screen, inside it.
    const QRect across = screen->geometry();
    setGeometry(client_area_at(across, game_ ? frame_top(*game_) : across.top(), size(),
                               frame_of(*this, game_), screen->availableGeometry()));
}

void Form1::roll_up() {
    // Seventeen steps of 310 twips, one straight after the other, never below 1525.
    for (int step = 0; step < 17; ++step) {
        set_outer_height(std::max(outer_height_ - kRollStep, kRolledHeight));
    }
}

void Form1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The frame is known now: the outer height and the place count it.
    set_outer_height(outer_height_);
    place();
    keys::keep_key_preview(*this, *this, key_preview_);
    Command1->setFocus();
    activateWindow();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == key_preview_ && event->type() == QEvent::Expose &&
        frame_of(*this, game_) != sized_for_frame_) {
        // The window manager has framed the dialog, with another frame than the one guessed
        // when it was shown: the outer height and the place again, with the real frame.
        set_outer_height(outer_height_);
        place();
    }
    if (watched == key_preview_ && event->type() == QEvent::KeyPress) {
        const int code = keys::virtual_key(*static_cast<QKeyEvent*>(event), keymap_);
        if (code >= kFirstButtonKey && code <= kLastButtonKey) {
            Command1_Click();
            return true;
        }
        return false;
    }
    if (watched == Command1 && event->type() == QEvent::FocusIn) roll_up();
    return QDialog::eventFilter(watched, event);
}

void Form1::Command1_Click() {
    if (pressed_) return;
    pressed_ = true;
    // The decision again, as the button's caption tells it.
    hand_over_.decide_entry(Command1->text() == kEnterCaption);
    done(QDialog::Accepted);
}

}  // namespace kelmora::scores
