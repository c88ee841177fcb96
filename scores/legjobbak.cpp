// The score table window: nine lines of a table, the name box of a pending entry, the
// clear and close buttons and a status line, all placed in twips.
#include "scores/legjobbak.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/fonts.h"
#include "platform/keys_qt.h"
#include "platform/message_box.h"
#include "platform/twips_qt.h"
#include "platform/window_place.h"
#include "scores/names_qt.h"
#include "scores/score_file.h"
#include "scores/score_table_keys.h"
#include "scores/score_windows.h"

namespace kelmora::scores {

namespace {

const QColor kGreen(0, 255, 0);
const QColor kActiveBorder(212, 208, 200);  // the system's active-border colour

const char* const kTitles[kTables] = {
    "ORSZÁGOK LEGJOBB ISMERŐI",  "NÖVÉNYEK LEGJOBB ISMERŐI", "ÁLLATOK LEGJOBB ISMERŐI",
    "FŐVÁROSOK LEGJOBB ISMERŐI", "VEGYESBEN A LEGJOBBAK",    "HÍRES EMBEREK LEGJOBB ISMERŐI",
    "FÖLDRAJZ LEGJOBB ISMERŐI",
};

const char* const kPlaceTexts[kPlaces] = {
    "Sikerült ELSŐ helyre beiratkozni.",           "Azért sikerült MÁSODIK helyre beiratkozni.",
    "Azért sikerült HARMADIK helyre beiratkozni.", "Azért sikerült NEGYEDIK helyre beiratkozni.",
    "Azért sikerült ÖTÖDIK helyre beiratkozni.",   "Azért sikerült HATODIK helyre beiratkozni.",
    "Azért sikerült HETEDIK helyre beiratkozni.",  "Azért sikerült NYOLCADIK helyre beiratkozni.",
    "Azért sikerült UTOLSÓ helyre beiratkozni.",
};

const QString kWarning = QStringLiteral("! Figyelem !");
const QString kTypeYourName = QStringLiteral("Írd be a neved, majd nyomj ENTERT");
// Eleven spaces centre the first line over the second; the break is LF then CR.
const QString kBlankName =
    QStringLiteral("           Nincs név beírva.\n\rAnonymusként nem menthető az eredmény.");

void paint_green(QWidget* w) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, kGreen);
    w->setPalette(palette);
}

bool blank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

}  // namespace

legjobbak::legjobbak(ScoreHost& host, ScoreHandOver& hand_over)
    : QDialog(host.game_window()), host_(host), hand_over_(hand_over) {
    setObjectName(QStringLiteral("legjobbak"));
    // A sizable frame with a title only: no system menu, no close, minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("A legjobbak"));
    setFont(ms_sans_serif(8.25, true));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kActiveBorder);
    setPalette(palette);
    setAutoFillBackground(true);
    resize(twips(6060), twips(3885));
    setMouseTracking(true);

    for (int i = 0; i < kPlaces; ++i) {
        QLabel* number = new QLabel(QString::number(i + 1), this);
        number->setObjectName(QStringLiteral("Label11(%1)").arg(i));
        number->setGeometry(twips_rect(150, 240 + 300 * i, 495, 255));
        number->setAlignment(Qt::AlignCenter);
        number->setFont(ms_sans_serif(9.75, true));
        number->setAccessibleName(QStringLiteral("%1. hely").arg(i + 1));
        paint_green(number);
        Label11[i] = number;

        QLabel* line = new QLabel(this);
        line->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        line->setGeometry(twips_rect(900, 240 + 300 * i, 4995, 255));
        line->setTextFormat(Qt::PlainText);
        paint_green(line);
        lines[i] = line;
    }

    beir_neve = new QLineEdit(this);
    beir_neve->setObjectName(QStringLiteral("beir_neve"));
    beir_neve->setGeometry(twips_rect(210, 3060, 2625, 315));
    beir_neve->setAccessibleName(QStringLiteral("Neved"));

    Command2 = new QPushButton(QStringLiteral("&Pontok Törlése"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips_rect(2970, 3000, 1704, 372));
    Command2->setFont(ms_sans_serif(8.25, false));

    Command1 = new QPushButton(QStringLiteral("&Bezár"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips_rect(4740, 3000, 984, 372));
    Command1->setFont(ms_sans_serif(9.75, true));

    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setGeometry(twips_rect(120, 3540, 5820, 240));
    Label10->setFont(ms_sans_serif(8.25, false));
    Label10->setTextFormat(Qt::PlainText);

    varakozas = new QProgressBar(this);
    varakozas->setObjectName(QStringLiteral("varakozas"));
    varakozas->setGeometry(twips_rect(4560, 3570, 1320, 180));
    varakozas->setRange(0, 0);  // no end known: the bar runs
    varakozas->setTextVisible(false);
    varakozas->hide();

    entry_timer_.setSingleShot(true);
    connect(&entry_timer_, &QTimer::timeout, this, &legjobbak::try_entry);

    setTabOrder(beir_neve, Command1);
    setTabOrder(Command1, Command2);

    // Mouse movement over a control sets the status line; over a label it changes nothing,
    // so a label keeps its movements from reaching the window's surface.
    for (QWidget* control : std::initializer_list<QWidget*>{beir_neve, Command1, Command2}) {
        control->setMouseTracking(true);
        control->setAttribute(Qt::WA_NoMousePropagation);
        control->installEventFilter(this);
    }
    for (QLabel* label : findChildren<QLabel*>()) label->setAttribute(Qt::WA_NoMousePropagation);

    connect(Command1, &QPushButton::clicked, this, &legjobbak::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &legjobbak::Command2_Click);

    // Loading.
    centre();
    const int table = hand_over_.table_number();
    if (table >= 1 && table <= kTables) setWindowTitle(QString::fromUtf8(kTitles[table - 1]));
    if (const ScoreResult result = read_score_table(score_table_, table, host.score_file());
        !result) {
        report_failure(host, hand_over_, result, false);
        score_table_ = ScoreRecord{};  // shown as a table never written
    }
    fill_lines();
    beir_neve->setVisible(hand_over_.name_box_at_load());
}

legjobbak::~legjobbak() {
    unload();
}

void legjobbak::centre() {
    QScreen* screen = host_.game_window() ? host_.game_window()->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    centre_window(*this, area, frame_margins(*this, host_.game_window()), area);
}

void legjobbak::fill_lines() {
    for (int place = 1; place <= kPlaces; ++place)
        lines[place - 1]->setText(line_text(score_table_, place));
}

void legjobbak::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centre();  // again, now that the frame is known
    // Key preview: the window's own QWindow sees each key before any control.
    keys::keep_key_preview(*this, *this, key_preview_);
    activateWindow();
}

bool legjobbak::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        activated();
    }
    return handled;
}

void legjobbak::activated() {
    if (hand_over_.name_box_at_activation()) beir_neve->setVisible(true);
    if (beir_neve->isVisible() && beir_neve->isEnabled()) {
        Label10->setText(kTypeYourName);
        beir_neve->setFocus();
    }
}

bool legjobbak::eventFilter(QObject* watched, QEvent* event) {
    if (watched == key_preview_ && event->type() == QEvent::KeyPress) {
        const QKeyEvent& key = *static_cast<QKeyEvent*>(event);
        if (closes_score_table(keys::virtual_key(key, host_.keymap()))) {
            Command1_Click();
            return true;
        }
        // The entry that waits has its Enter. Another one, which would reach the close
        // button that holds the focus meanwhile, is no answer of the player's.
        if (entry_waiting() && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter))
            return true;
        return false;
    }
    if (watched == beir_neve && event->type() == QEvent::KeyPress && beir_neve->isEnabled()) {
        // Only Enter acts; every other key edits the text as usual.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            beir_neve_KeyPress();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        if (watched == Command2) {
            Label10->setText(QStringLiteral(
                "A ponttábla törlése, ha már unod hogy nem tudod megelőzni az elsőt."));
        } else if (watched == Command1) {
            Label10->setText(QStringLiteral("Az ablak bezárása."));
        } else if (watched == beir_neve) {
            Label10->setText(kTypeYourName);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void legjobbak::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(twips(795), twips(180), twips(795), twips(2940));  // Line1
    painter.setPen(QPen(kGreen, 6));
    painter.drawRect(twips_rect(60, 60, 5940, 3375));  // Shape2
    painter.setPen(QPen(kGreen, 2));
    painter.drawRect(twips_rect(15, 3480, 6050, 345));  // Shape1
}

void legjobbak::mouseMoveEvent(QMouseEvent* event) {
    // The window's own surface, its line and rectangles included.
    QDialog::mouseMoveEvent(event);
    Label10->clear();
}

void legjobbak::focusOutEvent(QFocusEvent* event) {
    // Only when the window itself, not one of its controls, had the focus.
    QDialog::focusOutEvent(event);
    beir_neve->setEnabled(true);
}

void legjobbak::beir_neve_KeyPress() {
    if (entry_waiting()) return;  // the name box was enabled again while the entry waits
    if (blank(beir_neve->text())) {
        host_.message_boxes().show(this, kBlankName, kCriticalOk, kWarning);
        return;
    }
    Label10->setText(QStringLiteral("GRATULÁLOK..."));
    entry_name_ = name_to_cp1250(beir_neve->text());
    beir_neve->setEnabled(false);
    entry_deadline_ = QDeadlineTimer(entry_patience);
    try_entry();
}

// Reads again, ranks and writes under one lock. While another program holds the file the
// window tries again until the entry's patience runs out, answering meanwhile.
void legjobbak::try_entry() {
    const EntryResult entry =
        enter_score(score_table_, hand_over_.table_number(), hand_over_.final_score(), entry_name_,
                    host_.score_file(), std::chrono::milliseconds(0));
    if (held_elsewhere(entry.read) && !entry_deadline_.hasExpired()) {
        if (!busy_cursor_) {
            busy_cursor_ = true;
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
            varakozas->show();
        }
        entry_timer_.start(std::min<std::chrono::milliseconds>(
            kEntryRetry, std::chrono::milliseconds(entry_deadline_.remainingTime())));
        return;
    }
    stop_waiting();
    fill_lines();  // what the file holds now, as far as it could be read
    if (!entry.ok()) {
        entry_failed(entry);
        return;
    }
    hand_over_.name_entered();
    if (entry.place >= 1) Label10->setText(QString::fromUtf8(kPlaceTexts[entry.place - 1]));
    Command1->setFocus();
}

// An entry that is not in the file is not reported as placed: the player is told why, and
// the name box stays for another Enter; closing still warns that the score is not saved.
void legjobbak::entry_failed(const EntryResult& entry) {
    Label10->setText(kTypeYourName);
    beir_neve->setEnabled(true);
    beir_neve->setVisible(true);
    host_.message_boxes().show(this, QString::fromStdString(failure_text(entry.failure(), true)),
                               kCriticalOk, QStringLiteral("! HIBA !"));
    beir_neve->setFocus();
}

bool legjobbak::hold_entry() {
    const bool waiting = entry_waiting();
    stop_waiting();
    return waiting;
}

void legjobbak::wait_again() {
    entry_deadline_ = QDeadlineTimer(entry_patience);
    try_entry();
}

void legjobbak::stop_waiting() {
    entry_timer_.stop();
    if (busy_cursor_) {
        busy_cursor_ = false;
        QGuiApplication::restoreOverrideCursor();
    }
    varakozas->hide();
}

void legjobbak::Command1_Click() {
    if (hand_over_.close_needs_warning()) {
        const bool waited = hold_entry();
        const int answer = host_.message_boxes().show(
            this, QStringLiteral("Nem mentetted el a pontjaidat mégis kilépsz ?"), kQuestionYesNo,
            kWarning);
        if (answer == kAnswerNo) {
            if (waited) {
                wait_again();
                return;
            }
            beir_neve->setVisible(true);
            beir_neve->setFocus();
            return;
        }
    }
    hand_over_.closing();
    done(QDialog::Accepted);
}

void legjobbak::reject() {
    Command1_Click();
}

void legjobbak::Command2_Click() {
    const bool waited = hold_entry();
    if (host_.message_boxes().show(this, QStringLiteral("Biztos törölni akarod a pontokat ?"),
                                   kCriticalYesNo, kWarning) == kAnswerNo) {
        if (waited) wait_again();
        return;
    }
    clear_score_table(score_table_, hand_over_.table_number(),
                      host_.score_file());  // a failure is skipped
    Command1->setFocus();
    if (waited) wait_again();
}

void legjobbak::done(int result) {
    unload();
    QDialog::done(result);
}

void legjobbak::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    stop_waiting();  // an entry that still waits is given up with the window
    hand_over_.window_unloaded();
    host_.switch_timer1_on();
}

}  // namespace kelmora::scores
