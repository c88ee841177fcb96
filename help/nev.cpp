// The start-up and about window.
#include "help/nev.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "help/nev_keys.h"
#include "platform/fonts.h"
#include "platform/keys_qt.h"
#include "platform/resources.h"
#include "platform/twips_qt.h"
#include "platform/window_layout.h"
#include "platform/window_place.h"

namespace kelmora::help {

namespace {

QLabel* make_label(QWidget* parent, const char* name, int left, int top, int width, int height,
                   double points, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(twips_rect(left, top, width, height));
    label->setFont(ms_sans_serif(points, false));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

nev::nev(int game_window_open, QWidget* parent, keys::Keymap* keymap)
    : QDialog(parent), game_window_open_(game_window_open), keymap_(keymap) {
    setObjectName(QStringLiteral("nev"));
    setWindowTitle(QStringLiteral("Névjegy"));
    setWindowIcon(kelmora::resource_icon(107));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twips(6690), twips(2430));
    setAttribute(Qt::WA_DeleteOnClose, false);

    Label1 =
        make_label(this, "Label1", 315, 0, 6015, 435, 17.25, QStringLiteral("Kelmora for Linux"));
    Label2[0] = make_label(this, "Label2(0)", 1620, 540, 3240, 255, 9.75,
                           QStringLiteral("a Kelmora fejlesztőcsapata"));
    Label2[2] = make_label(this, "Label2(2)", 1755, 945, 2940, 255, 9.75,
                           QStringLiteral("Licenc: GNU GPL 3 vagy újabb"));
    Picture1[0] = make_label(this, "Picture1(0)", 60, 1035, 1155, 1155, 8.25, QString());
    Picture1[1] = make_label(this, "Picture1(1)", 5460, 1020, 1140, 1140, 8.25, QString());
    for (QLabel* picture : Picture1) picture->setAccessibleName(QStringLiteral("Akasztott figura"));
    Command1 = new QPushButton(
        game_window_open_ == 1 ? QStringLiteral("&Vissza") : QStringLiteral("&Kezdés"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(2580), twips(1860), twips(1395), twips(495));
    Command1->setFont(ms_sans_serif(8.25, true));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &nev::Command1_Click);

    // Load: the strip of four cells, the button's caption, the animation clock.
    PictureClip1.set_columns(layout::kStripCells);
    PictureClip1.set_rows(1);
    if (auto strip = kelmora::resource_picture("nev_strip.bmp", devicePixelRatioF()))
        PictureClip1.set_picture(*strip);
    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &nev::Timer1_Timer);
    Timer1.start();
}

void nev::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Key preview: the window's own QWindow sees every key before the button.
    keys::keep_key_preview(*this, *this, key_preview_);
    if (centred_) return;
    centred_ = true;
    centre();
}

void nev::centre() {
    QScreen* screen = this->screen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // Until the window manager frames the window, the about box borrows the frame of the game
    // window it opens over; the start-up window has none to borrow.
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QMargins frame = frame_margins(*this, over);
    centred_frame_.centred_with(frame);
    centre_window(*this, area, frame, area);
}

void nev::Timer1_Timer() {
    ++counter_;
    if (counter_ == layout::kStripCells) counter_ = 0;
    const QPixmap cell = PictureClip1.cell(counter_);
    for (QLabel* box : Picture1) box->setPixmap(cell);
    Label2[0]->setVisible(counter_ != 1);
}

void nev::Command1_Click() {
    Timer1.stop();
    // The game window opens once: a second press while it opens (a key queued behind the
    // click, the button's delayed click after its access key) finds it open.
    if (game_window_open_ != 1) {
        game_window_open_ = 1;
        emit start_game();
    }
    if (isVisible()) close();
}

bool nev::eventFilter(QObject* watched, QEvent* event) {
    // The first sight of the window once shown: the window manager has framed it, and the
    // centre counts the real frame.
    if (watched == windowHandle() && centred_frame_.framed_otherwise(*this, *event)) centre();
    if (watched == windowHandle() && event->type() == QEvent::KeyPress) {
        const int key = keys::virtual_key(*static_cast<QKeyEvent*>(event), keymap_);
        if (presses_nev_button(key)) {
            Command1_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelmora::help
