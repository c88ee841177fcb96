// The main window and the start-up window, driven through QtTest on the offscreen platform.
#include <sys/resource.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <deque>
#include <memory>
#include <optional>
#include <random>

#include "game/jatek.h"
#include "game/start.h"
#include "help/nev.h"
#include "platform/fonts.h"
#include "platform/keys_qt.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/version.h"
#include "testing/frame_checks.h"
#include "testing/modal_driver.h"
#include "testing/recorded_effects.h"
#include "testing/test_guards.h"
#include "testing/tool_keymap.h"

using namespace kelmora;
using kelmora::game::jatek;
using kelmora::game::RecordedEffects;
using kelmora::game::tile_of_letter;

namespace {

// Answers every message box with a fixed answer and remembers the prompts.
struct Boxes {
    QStringList prompts;
    int answer = kAnswerNo;
    QPointer<MessageBoxAnswers> answers;
    explicit Boxes(QWidget& window)
        : answers(new MessageBoxAnswers(
              &window, [this](QWidget*, const QString& prompt, int, const QString&) {
                  prompts << prompt;
                  return answer;
              })) {}
    ~Boxes() { delete answers; }
};

// The game's random values from a seeded generator. The draw waits for chance; a test
// that could never end its draw (a ticked topic that is never drawn) ends at once with
// this message instead of hanging until the watchdog.
void seed(jatek& w, unsigned value) {
    auto engine = std::make_shared<std::mt19937_64>(value);
    auto drawn = std::make_shared<long>(0);
    w.set_random(
        [engine, drawn] {
            if (++*drawn > 2000000) {
                qFatal(
                    "two million random values in one test: a draw waits for a topic or a "
                    "word that never comes");
            }
            return std::uniform_real_distribution<double>(0, 1)(*engine);
        },
        [] {});
}

template <typename T>
T* child(QWidget& w, const QString& name) {
    T* found = w.findChild<T*>(name);
    if (!found) qFatal("no control %s", qPrintable(name));
    return found;
}

// What the window is given to keep its scores in `folder` (and, where given, to read its keys
// and those of the windows it opens through `keymap`).
game::Surroundings in_folder(const QTemporaryDir& folder, keys::Keymap* keymap = nullptr) {
    return {QFile::encodeName(folder.path()).toStdString(),
            {},
            &kelmora::message_boxes_answered_by_window(),
            keymap};
}

QString file_in(const QTemporaryDir& folder, const char* name) {
    return QDir(folder.path()).filePath(QLatin1String(name));
}

// Shows the window and waits until it has the keyboard.
[[nodiscard]] bool shown_active(jatek& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// The start button, pressed.
void start(jatek& w) {
    child<QToolButton>(w, "Command1")->click();
}

// The score file after a game of table 7 (geography) in an empty folder: seven empty
// records, then the entry in place 1 of record 7.
QByteArray expected_score_file(qint16 score, const QByteArray& cp1250_name) {
    QByteArray empty(18, '\0');
    empty += QByteArray(9 * 25, ' ');
    QByteArray file;
    for (int record = 1; record <= 6; ++record) file += empty;
    QByteArray seventh(18, '\0');
    seventh[0] = static_cast<char>(score & 0xff);
    seventh[1] = static_cast<char>((score >> 8) & 0xff);
    seventh += cp1250_name.leftJustified(25, ' ');
    seventh += QByteArray(8 * 25, ' ');
    return file + seventh;
}

// The letters of the word still hidden on the board.
QString hidden_letters(const jatek& w) {
    QString letters;
    for (int c = 0; c < 32; ++c) {
        if (w.state().controls().mi_ez[c] == U"_") {
            const char32_t ch = w.state().word_letters()[c][0];
            const QString letter = QString::fromUcs4(&ch, 1);
            if (!letters.contains(letter)) letters += letter;
        }
    }
    return letters;
}

// A letter of the tiles that does not stand in the word.
QString wrong_letter(const jatek& w) {
    const QString tiles = QStringLiteral("QWXYZJKVBFGHCDPMLNRSTAÁEÉIÍOÓÖŐUÚÜŰ");
    for (QChar letter : tiles) {
        bool in_word = false;
        for (const auto& cell : w.state().word_letters()) {
            if (!cell.empty() && cell[0] == letter.unicode()) in_word = true;
        }
        const int tile = tile_of_letter(letter.unicode());
        if (!in_word && !w.state().controls().Label1[tile].empty()) return letter;
    }
    return {};
}

void press_letter(jatek& w, const QString& letter) {
    QTest::sendKeyEvent(QTest::Click, w.windowHandle(), Qt::Key(letter.at(0).unicode()),
                        letter.toLower(), Qt::NoModifier);
}

// After the game: the end-of-game dialog's button by a key, a name in the score window,
// Enter, then Esc.
std::deque<kelmora::testing::ModalDriver::Step> enter_name_by_keys(const QString& name) {
    return {
        {QStringLiteral("Form1"),
         [](QWidget* form) { QTest::keyClick(form->windowHandle(), Qt::Key_Space); }},
        {QStringLiteral("legjobbak"),
         [name](QWidget* window) {
             auto* box = window->findChild<QLineEdit*>(QStringLiteral("beir_neve"));
             box->setText(name);
             QTest::keyClick(box, Qt::Key_Return);
             QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
         }},
    };
}

QAction* action(QWidget& w, const char* name) {
    return child<QAction>(w, QString::fromUtf8(name));
}

// A press of X keycode 200, which Qt knows nothing of: only a keymap gives it a letter.
void press_spare_key(QWidget* window) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 200, 0, 0, QString());
    QCoreApplication::sendEvent(window->windowHandle(), &press);
}

}  // namespace

class JatekTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { install_font_substitutes(); }
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void initialState();
    void menus();
    void exitQuestion_data();
    void exitQuestion();
    void topicBoxMovesFocusAndEnterStarts();
    void keyboardPlaysAWord();
    void tileHints();
    void missingGallowsPicture_data();
    void missingGallowsPicture();
    void solvedCountryShowsItsFlag();
    void startupWindow();
    void gameWindowOpensOnTheStartupWindowsScreen();
    void gameWindowCentredWithItsFrame();
    void aboutBox();
    void wholeGameWithKeyboard();
    void wholeGameWithMouse();
    void f1OpensHelpOnce();
    void aboutFromTheMenuLeavesTheGame();
    void soundSwitchByKeysAndMenu_data();
    void soundSwitchByKeysAndMenu();
    void descriptionAfterABoughtLastLetter();
    void altWithAMenuLetterChoosesTheLetter();
    void tickedTopicBoxShowsADarkTick();
    void letterTilesShowWholeAccents_data();
    void letterTilesShowWholeAccents();
    void gameOverErrorShowsTheEndedBoard();
    void modalWindowsOpenOnceTheRulesHaveReturned_data();
    void modalWindowsOpenOnceTheRulesHaveReturned();
    void idleWindowDoesNotTick_data();
    void idleWindowDoesNotTick();
    void startupContactLine();
    void windowsReadKeysThroughTheGivenKeymap_data();
    void windowsReadKeysThroughTheGivenKeymap();
};

namespace {

// Counts the windows of one name that are shown.
class ShowCounter : public QObject {
  public:
    explicit ShowCounter(QString name) : name_(std::move(name)) { qApp->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == name_) ++count;
        return false;
    }

  private:
    QString name_;
};

}  // namespace

void JatekTest::controlsAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");  // pixels: twips / 15
    QTest::newRow("Command1") << "Command1" << QRect(4, 360, 113, 77);
    QTest::newRow("tile A") << "Label1(1)" << QRect(177, 30, 20, 24);
    QTest::newRow("tile B") << "Label1(3)" << QRect(114, 3, 20, 24);
    QTest::newRow("tile Z") << "Label1(35)" << QRect(474, 3, 20, 24);
    QTest::newRow("tile Ű") << "Label1(30)" << QRect(411, 30, 20, 24);
    QTest::newRow("cell 0") << "mi_ez(0)" << QRect(56, 88, 33, 33);
    QTest::newRow("cell 15") << "mi_ez(15)" << QRect(536, 88, 33, 33);
    QTest::newRow("cell 16") << "mi_ez(16)" << QRect(56, 120, 33, 33);
    QTest::newRow("orsz_neve") << "orsz_neve" << QRect(6, 58, 590, 25);
    QTest::newRow("kaphato") << "kaphato" << QRect(512, 280, 57, 29);
    QTest::newRow("ossz_pont") << "ossz_pont" << QRect(512, 331, 81, 29);
    QTest::newRow("Image1") << "Image1" << QRect(224, 176, 105, 262);
    QTest::newRow("zaszlo") << "zaszlo" << QRect(364, 180, 185, 97);
    QTest::newRow("SSPanel2") << "SSPanel2" << QRect(4, 256, 184, 96);
    QTest::newRow("jelol2") << "jelol2" << QRect(104, 304, 81, 21);
    QTest::newRow("Picture3") << "Picture3" << QRect(556, 8, 41, 41);
    QTest::newRow("Label6") << "Label6" << QRect(272, 63, 76, 13);
}

void JatekTest::controlsAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    RecordedEffects effects;
    jatek w(effects);
    QCOMPARE(child<QWidget>(w, name)->geometry(), place);
}

void JatekTest::initialState() {
    RecordedEffects effects;
    jatek w(effects);
    QCOMPARE(w.windowTitle(), QStringLiteral("Kelmora ") + QLatin1String(kelmora::kVersion));
    QCOMPARE(w.centralWidget()->size(), QSize(602, 466));
    QCOMPARE(child<QToolButton>(w, "Command1")->text(), QStringLiteral("&Kezdés"));
    QCOMPARE(child<QLabel>(w, "kaphato")->text(), QStringLiteral("10"));
    QCOMPARE(child<QLabel>(w, "ossz_pont")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>(w, "Label1(2)")->text(), QStringLiteral("Á"));
    QCOMPARE(child<QLabel>(w, "Label1(21)")->text(), QStringLiteral("Ő"));
    QCOMPARE(child<QLabel>(w, "mi_ez(0)")->text(), QString());
    QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("Kelmora Játék"));
    QVERIFY(child<QLabel>(w, "Label6")->isHidden());
    QVERIFY(child<QLabel>(w, "Label7")->isHidden());
    for (int t = 1; t <= 6; ++t)
        QVERIFY(!child<QCheckBox>(w, QStringLiteral("jelol%1").arg(t))->isChecked());
    QVERIFY(effects.on());
    QVERIFY(effects.sounds.empty());
    QCOMPARE(w.state().start_time().size(), 8u);
}

void JatekTest::menus() {
    RecordedEffects effects;
    jatek w(effects);
    struct Item {
        const char* name;
        const char* text;
        QKeySequence key;
    };
    const Item items[] = {
        {"mnu_kezd", "Új Kezdé&s", QKeySequence(Qt::Key_F4)},
        {"menü_kilép", "&Kilép", QKeySequence(Qt::Key_F9)},
        {"mnu_leir", "&Leírás", QKeySequence(Qt::Key_F1)},
        {"mnu_nev", "&Névjegy", QKeySequence()},
        {"mnu_hangki", "&Kikapcsol", QKeySequence(Qt::Key_F2)},
        {"mnu_hangbe", "&Bekapcsol", QKeySequence(Qt::Key_F3)},
        {"mnu_midizene", "&MIDI", QKeySequence()},
        {"mnu_cdzene", "&Audio CD", QKeySequence()},
        {"mnu_orsz1", "&Országok", QKeySequence()},
        {"mnu_vegy5", "&Vegyes", QKeySequence()},
    };
    for (const Item& item : items) {
        QAction* a = action(w, item.name);
        QCOMPARE(a->text(), QString::fromUtf8(item.text));
        QCOMPARE(a->shortcut(), item.key);
    }
    QVERIFY(action(w, "mnu_hangbe")->isChecked());
    QVERIFY(!action(w, "mnu_hangki")->isChecked());
    QStringList bar;
    for (QAction* a : w.menuBar()->actions()) bar << a->text();
    QCOMPARE(bar, (QStringList{"&File", "&Legjobbak", "&Help", "Han&gok"}));
}

void JatekTest::exitQuestion_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    for (const char* how : {"menu", "F9", "F10"}) {
        QTest::addRow("%s yes", how) << QString::fromLatin1(how) << int(kAnswerYes);
        QTest::addRow("%s no", how) << QString::fromLatin1(how) << int(kAnswerNo);
    }
}

void JatekTest::exitQuestion() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    RecordedEffects effects;
    jatek w(effects);
    Boxes boxes(w);
    boxes.answer = answer;
    seed(w, 7);
    int exits = 0;
    w.set_exit_action([&] { ++exits; });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // In the middle of a task.
    child<QCheckBox>(w, "jelol3")->setChecked(true);
    start(w);
    const std::u32string word = w.state().current_word();
    if (how == "menu") action(w, "menü_kilép")->trigger();
    if (how == "F9") QTest::keyClick(w.windowHandle(), Qt::Key_F9);
    if (how == "F10") QTest::keyClick(w.windowHandle(), Qt::Key_F10);
    QCOMPARE(boxes.prompts, QStringList{QStringLiteral("       Biztos kilépsz ?")});
    QCOMPARE(exits, answer == kAnswerYes ? 1 : 0);
    QCOMPARE(w.state().current_word(), word);
    QVERIFY(!child<QToolButton>(w, "Command1")->isEnabled());
}

void JatekTest::topicBoxMovesFocusAndEnterStarts() {
    RecordedEffects effects;
    jatek w(effects);
    Boxes boxes(w);
    seed(w, 3);
    QVERIFY(shown_active(w));
    QCheckBox* box = child<QCheckBox>(w, "jelol6");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QVERIFY(box->isChecked());
    QTRY_VERIFY(child<QToolButton>(w, "Command1")->hasFocus());
    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    QCOMPARE(w.state().task_number(), 1);
    QCOMPARE(child<QLabel>(w, "Label8")->text(), QStringLiteral("1. feladat"));
    QVERIFY(box->isHidden());
    QCOMPARE(w.state().word_topic(), 6);
    QVERIFY(boxes.prompts.isEmpty());
}

void JatekTest::keyboardPlaysAWord() {
    RecordedEffects effects;
    jatek w(effects);
    Boxes boxes(w);
    seed(w, 11);
    QVERIFY(shown_active(w));
    child<QCheckBox>(w, "jelol2")->setChecked(true);
    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    const std::u32string word = w.state().current_word();
    QVERIFY(!word.empty());
    // Type every letter of the word on the keyboard, Shift held for the first.
    bool first = true;
    for (char32_t ch : word) {
        if (ch == U' ' || ch == U'-') continue;
        const QString text = QString::fromUcs4(&ch, 1);
        const int key = text.toUpper().at(0).unicode();
        QTest::sendKeyEvent(QTest::Click, w.windowHandle(), Qt::Key(key), text.toLower(),
                            first ? Qt::ShiftModifier : Qt::NoModifier);
        first = false;
        if (child<QToolButton>(w, "Command1")->isEnabled()) break;
    }
    QVERIFY(child<QToolButton>(w, "Command1")->isEnabled());
    QCOMPARE(w.state().total_points(), 10);
    QCOMPARE(child<QLabel>(w, "ossz_pont")->text(), QStringLiteral("10"));
    QVERIFY(child<QLabel>(w, "Label7")->isVisible());
    QVERIFY(child<QLabel>(w, "orsz_neve")->isVisible());
    QCOMPARE(w.state().wrong_guesses(), 0);
    // Each found letter sounds 103; the last one, completing the word, then 101.
    QVERIFY(effects.sounds.size() >= 2);
    QCOMPARE(effects.sounds.back(), 101);
    effects.sounds.pop_back();
    QVERIFY(std::all_of(effects.sounds.begin(), effects.sounds.end(),
                        [](int sound) { return sound == 103; }));
}

void JatekTest::tileHints() {
    RecordedEffects effects;
    jatek w(effects);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLabel* tile = child<QLabel>(w, "Label1(1)");
    QTest::mouseMove(tile);
    QTRY_COMPARE(child<QLabel>(w, "Label2")->text(),
                 QStringLiteral("Kezdés után kiválasztható betűk egérrel, vagy billentyűzetről."));
    QTest::mouseMove(w.centralWidget(), QPoint(590, 200));
    QTRY_VERIFY(
        child<QLabel>(w, "Label2")->text().startsWith(QStringLiteral("A játék kezdete:   ")));
    // The status line itself and the labels without a hint change nothing.
    QTest::mouseMove(tile);
    QTRY_VERIFY(child<QLabel>(w, "Label2")->text().startsWith(QStringLiteral("Kezdés után")));
    QTest::mouseMove(child<QLabel>(w, "Label2"));
    QTest::mouseMove(child<QLabel>(w, "Label36(0)"));
    QTest::qWait(50);
    QVERIFY(child<QLabel>(w, "Label2")->text().startsWith(QStringLiteral("Kezdés után")));
}

void JatekTest::missingGallowsPicture_data() {
    QTest::addColumn<bool>("pictures");
    QTest::newRow("pictures present") << true;
    QTest::newRow("pictures missing") << false;
}

void JatekTest::missingGallowsPicture() {
    QFETCH(bool, pictures);
    // This test runs twice: here, beside the pictures, and as a copy in a folder of its own
    // without them (jatek_without_pictures); each checks the row its folder gives.
    if (QFileInfo::exists(program_folder() + QStringLiteral("/Pic")) != pictures)
        QSKIP("the other copy of this test checks this row");
    RecordedEffects effects;
    jatek w(effects);
    Boxes boxes(w);
    seed(w, 5);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLabel* image1 = child<QLabel>(w, "Image1");
    const QImage at_load = image1->pixmap().toImage();
    QVERIFY(!at_load.isNull());
    child<QCheckBox>(w, "jelol3")->setChecked(true);
    start(w);
    QVERIFY(!w.state().current_word().empty());
    press_letter(w, wrong_letter(w));
    QCOMPARE(w.state().wrong_guesses(), 1);
    QCOMPARE(effects.sounds, std::vector<int>{105});
    // The first stage shows its own picture; without it the picture shown stays.
    QCOMPARE(image1->pixmap().toImage() == at_load, !pictures);
    // The start button shows the head, whatever the pictures of the folder.
    const QImage icon = child<QToolButton>(w, "Command1")->icon().pixmap(32, 32).toImage();
    QCOMPARE(icon, resource_icon(102).pixmap(32, 32).toImage());
    QVERIFY(icon != resource_icon(101).pixmap(32, 32).toImage());
    // Either way the task goes on.
    QVERIFY(!child<QToolButton>(w, "Command1")->isEnabled());
    press_letter(w, wrong_letter(w));
    QCOMPARE(w.state().wrong_guesses(), 2);
    QVERIFY(boxes.prompts.isEmpty());
}

void JatekTest::solvedCountryShowsItsFlag() {
    RecordedEffects effects;
    jatek w(effects);
    Boxes boxes(w);
    seed(w, 9);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    child<QCheckBox>(w, "jelol1")->setChecked(true);
    start(w);
    QLabel* zaszlo = child<QLabel>(w, "zaszlo");
    QVERIFY(zaszlo->isHidden());
    for (QString letters = hidden_letters(w); !letters.isEmpty(); letters = hidden_letters(w))
        press_letter(w, letters.left(1));
    QVERIFY(zaszlo->isVisible());
    const int country = w.state().entry_number();
    QCOMPARE(w.state().controls().zaszlo_country, 100 + country);
    QVERIFY(!zaszlo->pixmap().isNull());
    const QImage first = zaszlo->pixmap().toImage();
    // The next country brings its own flag.
    start(w);
    QVERIFY(zaszlo->isHidden());
    for (QString letters = hidden_letters(w); !letters.isEmpty(); letters = hidden_letters(w))
        press_letter(w, letters.left(1));
    QVERIFY(zaszlo->isVisible());
    QVERIFY(w.state().entry_number() != country);
    QVERIFY(zaszlo->pixmap().toImage() != first);
    QVERIFY(boxes.prompts.isEmpty());
}

void JatekTest::startupWindow() {
    help::nev startup(0);
    QSignalSpy start(&startup, &help::nev::start_game);
    startup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&startup));
    QCOMPARE(child<QPushButton>(startup, "Command1")->text(), QStringLiteral("&Kezdés"));
    QCOMPARE(startup.counter(), 0);
    startup.Timer1_Timer();
    QCOMPARE(startup.counter(), 1);  // the first cell shown is 1
    QVERIFY(child<QLabel>(startup, "Label2(0)")->isHidden());
    startup.Timer1_Timer();
    QVERIFY(child<QLabel>(startup, "Label2(0)")->isVisible());
    QTest::keyClick(startup.windowHandle(), Qt::Key_Space);
    QCOMPARE(start.count(), 1);
    QVERIFY(!startup.isVisible());
}

// The start-up window of a game in a folder of its own, which opens the game window when its
// button is pressed.
struct StartupWindow {
    QTemporaryDir folder;
    help::nev window{0};
    QPointer<jatek> game;
    StartupWindow() { game::open_game_on_start(window, game, in_folder(folder)); }
    // Presses the button with Space; the game window that opens is the caller's.
    std::unique_ptr<jatek> press_start() {
        QTest::keyClick(window.windowHandle(), Qt::Key_Space);
        if (!QTest::qWaitFor([this] { return game && game->isVisible(); })) return nullptr;
        std::unique_ptr<jatek> owned(game.data());
        return QTest::qWaitForWindowExposed(owned.get()) ? std::move(owned) : nullptr;
    }
};

// With two monitors, the game window opens centred on the monitor where the player pressed
// the start-up window's button, not on another one. Run with two screens by
// jatek_test_two_screens.
void JatekTest::gameWindowOpensOnTheStartupWindowsScreen() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) QSKIP("one screen: jatek_test_two_screens runs this with two");
    StartupWindow startup;
    startup.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&startup.window));
    // The start-up window stands on the screen that is not the first.
    QScreen* chosen = startup.window.screen() == screens[0] ? screens[1] : screens[0];
    startup.window.move(chosen->geometry().center() - startup.window.rect().center());
    QTRY_COMPARE(startup.window.screen(), chosen);
    const std::unique_ptr<jatek> game = startup.press_start();
    QVERIFY2(game, "the game window did not open");
    QCOMPARE(game->screen(), chosen);
    kelmora::testing::verify_frame_centred(game->windowHandle(), chosen->availableGeometry());
}

// The game window opened by the start-up window's button stands with its frame (title bar
// and all) in the middle of the screen once the window manager has framed it, not with its
// client area there. Run under a window manager by jatek_test_window_manager.
void JatekTest::gameWindowCentredWithItsFrame() {
    StartupWindow startup;
    startup.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&startup.window));
    const std::unique_ptr<jatek> game = startup.press_start();
    QVERIFY2(game, "the game window did not open");
    QWindow* handle = game->windowHandle();
    kelmora::testing::verify_frame_centred(handle, handle->screen()->availableGeometry());
}

void JatekTest::aboutBox() {
    help::nev about(1);
    QSignalSpy start(&about, &help::nev::start_game);
    QCOMPARE(child<QPushButton>(about, "Command1")->text(), QStringLiteral("&Vissza"));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(about.windowHandle(), Qt::Key_Escape);
    QCOMPARE(start.count(), 0);
    QVERIFY(!about.isVisible());
}

void JatekTest::wholeGameWithKeyboard() {
    // The scores go to the player's folder the window is given, not to the folder it runs in.
    QTemporaryDir folder;
    const auto bytes_here = [] {
        QFile here(QStringLiteral("legek.dat"));
        return here.open(QIODevice::ReadOnly) ? here.readAll() : QByteArray("none");
    };
    const QByteArray here_before = bytes_here();
    RecordedEffects effects;
    jatek w(effects, in_folder(folder));
    Boxes boxes(w);
    seed(w, 21);
    QVERIFY(shown_active(w));

    // Alt+D ticks geography; the focus goes to the start button, and Enter starts.
    QTest::keyClick(w.windowHandle(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(child<QCheckBox>(w, "jelol6")->isChecked());  // a mnemonic clicks after 100 ms
    QTRY_VERIFY(child<QToolButton>(w, "Command1")->hasFocus());
    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    QCOMPARE(w.state().task_number(), 1);
    // The first word, solved by its letters.
    for (QString letters = hidden_letters(w); !letters.isEmpty(); letters = hidden_letters(w)) {
        press_letter(w, letters.left(1));
    }
    QCOMPARE(w.state().total_points(), 10);
    QCOMPARE(child<QLabel>(w, "ossz_pont")->text(), QStringLiteral("10"));
    // Enter on the start button: the next word; then wrong letters until the fifteenth.
    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    QCOMPARE(w.state().task_number(), 2);
    kelmora::testing::ModalDriver driver(enter_name_by_keys(QStringLiteral("Ödön Teszt")));
    for (int wrong = 0; wrong < 15; ++wrong) {
        const QString letter = wrong_letter(w);
        QVERIFY(!letter.isEmpty());
        press_letter(w, letter);
    }
    QVERIFY(driver.finished());
    QCOMPARE(child<QToolButton>(w, "Command1")->text(), QStringLiteral("Új &kezdés"));
    QCOMPARE(child<QLabel>(w, "ossz_pont")->text(), QString());
    QVERIFY(child<QLabel>(w, "Picture1")->isVisible());

    QFile file(file_in(folder, "legek.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected_score_file(10, QByteArray("\xd6"
                                                                "d\xf6"
                                                                "n Teszt")));
    QCOMPARE(bytes_here(), here_before);
    QVERIFY(boxes.prompts.isEmpty());
}

void JatekTest::wholeGameWithMouse() {
    QTemporaryDir folder;
    RecordedEffects effects;
    jatek w(effects, in_folder(folder));
    Boxes boxes(w);
    seed(w, 8);
    QVERIFY(shown_active(w));
    auto click = [](QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(widget->width() / 2, widget->height() / 2));
    };
    auto tile_of = [&](const QString& letter) {
        const int tile = tile_of_letter(letter.at(0).unicode());
        return child<QLabel>(w, QStringLiteral("Label1(%1)").arg(tile));
    };

    QCheckBox* box = child<QCheckBox>(w, "jelol6");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    click(child<QToolButton>(w, "Command1"));
    QCOMPARE(w.state().task_number(), 1);
    // The description (6 points), then the first letter (5), then another cell (2).
    click(child<QLabel>(w, "Label6"));
    QVERIFY(child<QLabel>(w, "orsz_neve")->isVisible());
    QCOMPARE(child<QLabel>(w, "kaphato")->text(), QStringLiteral("4"));
    click(child<QLabel>(w, "mi_ez(0)"));
    QCOMPARE(child<QLabel>(w, "kaphato")->text(), QStringLiteral("-1"));
    QCOMPARE(child<QLabel>(w, "mi_ez(0)")->palette().color(QPalette::WindowText),
             QColor(0, 0, 255));
    for (QString letters = hidden_letters(w); !letters.isEmpty(); letters = hidden_letters(w)) {
        click(tile_of(letters.left(1)));
    }
    QCOMPARE(w.state().total_points(), -1);
    QCOMPARE(child<QLabel>(w, "ossz_pont")->text(), QStringLiteral("-1"));
    // A second word solved whole: the total is 9.
    click(child<QToolButton>(w, "Command1"));
    for (QString letters = hidden_letters(w); !letters.isEmpty(); letters = hidden_letters(w)) {
        click(tile_of(letters.left(1)));
    }
    QCOMPARE(w.state().total_points(), 9);
    click(child<QToolButton>(w, "Command1"));
    kelmora::testing::ModalDriver driver({
        {QStringLiteral("Form1"),
         [](QWidget* form) {
             QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command1")),
                               Qt::LeftButton);
         }},
        {QStringLiteral("legjobbak"),
         [](QWidget* window) {
             auto* name = window->findChild<QLineEdit*>(QStringLiteral("beir_neve"));
             name->setText(QStringLiteral("Egér Elemér"));
             QTest::keyClick(name, Qt::Key_Return);
             QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")),
                               Qt::LeftButton);
         }},
    });
    for (int wrong = 0; wrong < 15; ++wrong) click(tile_of(wrong_letter(w)));
    QVERIFY(driver.finished());
    QFile file(file_in(folder, "legek.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected_score_file(9, QByteArray("Eg\xe9r Elem\xe9r")));
}

void JatekTest::f1OpensHelpOnce() {
    RecordedEffects effects;
    jatek w(effects);
    QVERIFY(shown_active(w));
    ShowCounter shown(QStringLiteral("help1"));
    // F1 is both the menu's shortcut and a key of the window's own key handler.
    kelmora::testing::ModalDriver driver({
        {QStringLiteral("help1"),
         [](QWidget* help) { QTest::keyClick(help->windowHandle(), Qt::Key_Escape); }},
        {QStringLiteral("help1"),
         [](QWidget* help) { QTest::keyClick(help->windowHandle(), Qt::Key_Escape); }},
    });
    QTest::keyClick(w.windowHandle(), Qt::Key_F1);
    QTest::qWait(100);
    QCOMPARE(shown.count, 1);
    action(w, "mnu_leir")->trigger();  // the menu item opens it too
    QCOMPARE(shown.count, 2);
    QVERIFY(driver.finished());
}

void JatekTest::aboutFromTheMenuLeavesTheGame() {
    RecordedEffects effects;
    jatek w(effects);
    Boxes boxes(w);
    seed(w, 4);
    QVERIFY(shown_active(w));
    child<QCheckBox>(w, "jelol5")->setChecked(true);
    start(w);
    press_letter(w, wrong_letter(w));
    const std::u32string word = w.state().current_word();
    const auto cells = w.state().controls().mi_ez;
    QString caption;
    kelmora::testing::ModalDriver driver({
        {QStringLiteral("nev"),
         [&caption](QWidget* about) {
             caption = about->findChild<QPushButton*>(QStringLiteral("Command1"))->text();
             QTest::keyClick(about->windowHandle(), Qt::Key_Space);
         }},
    });
    action(w, "mnu_nev")->trigger();
    QVERIFY(driver.finished());
    QCOMPARE(caption, QStringLiteral("&Vissza"));
    QCOMPARE(w.state().current_word(), word);
    QVERIFY(w.state().controls().mi_ez == cells);
    QCOMPARE(w.state().wrong_guesses(), 1);
    QVERIFY(w.isVisible());
}

void JatekTest::soundSwitchByKeysAndMenu_data() {
    QTest::addColumn<QList<int>>("keys");  // F2, F3, or 0 for a click on the speaker
    QTest::addColumn<int>("sound_on");
    QTest::newRow("F2") << QList<int>{Qt::Key_F2} << 0;
    QTest::newRow("F2 twice") << QList<int>{Qt::Key_F2, Qt::Key_F2} << 0;
    QTest::newRow("F2 then F3") << QList<int>{Qt::Key_F2, Qt::Key_F3} << 1;
    QTest::newRow("F3 while on") << QList<int>{Qt::Key_F3} << 1;
    QTest::newRow("speaker") << QList<int>{0} << 0;
    QTest::newRow("F2 then speaker") << QList<int>{Qt::Key_F2, 0} << 1;
}

void JatekTest::soundSwitchByKeysAndMenu() {
    QFETCH(QList<int>, keys);
    QFETCH(int, sound_on);
    RecordedEffects effects;
    jatek w(effects);
    QVERIFY(shown_active(w));
    for (int key : keys) {
        if (key == 0) {
            QTest::mouseClick(child<QLabel>(w, "Picture3"), Qt::LeftButton);
        } else {
            QTest::keyClick(w.windowHandle(), Qt::Key(key));
        }
    }
    QCOMPARE(effects.on() ? 1 : 0, sound_on);
    QCOMPARE(action(w, "mnu_hangbe")->isChecked(), sound_on == 1);
    QCOMPARE(action(w, "mnu_hangki")->isChecked(), sound_on == 0);
    // The speaker's own click sounds whatever the switch; the keys play nothing.
    QCOMPARE(effects.sounds, std::vector<int>(keys.count(0), 102));
    // The menu items themselves do the same as their keys.
    action(w, sound_on == 1 ? "mnu_hangki" : "mnu_hangbe")->trigger();
    QCOMPARE(effects.on() ? 1 : 0, 1 - sound_on);
    QCOMPARE(action(w, "mnu_hangbe")->isChecked(), sound_on == 0);
    QCOMPARE(action(w, "mnu_hangki")->isChecked(), sound_on == 1);
}

void JatekTest::descriptionAfterABoughtLastLetter() {
    RecordedEffects effects;
    jatek w(effects);
    seed(w, 12);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    child<QCheckBox>(w, "jelol3")->setChecked(true);
    start(w);
    // Find every letter but the last hidden one, then buy that last one.
    for (QString letters = hidden_letters(w); letters.size() > 1; letters = hidden_letters(w)) {
        press_letter(w, letters.left(1));
    }
    int last = 0;
    while (w.state().controls().mi_ez[last] != U"_") ++last;
    QTest::mouseClick(child<QLabel>(w, QStringLiteral("mi_ez(%1)").arg(last)), Qt::LeftButton);
    QVERIFY(child<QToolButton>(w, "Command1")->isEnabled());
    QVERIFY(child<QLabel>(w, "orsz_neve")->isVisible());
    QLabel* label6 = child<QLabel>(w, "Label6");
    QVERIFY(label6->isVisible());
    // The caption line spans the window: "Segítség - F5" stands clear of it.
    QVERIFY(!label6->geometry().intersects(child<QLabel>(w, "orsz_neve")->geometry()));
    for (QLabel* other : w.centralWidget()->findChildren<QLabel*>()) {
        if (other != label6 && other->isVisible() && !other->text().isEmpty() &&
            other->parentWidget() == label6->parentWidget()) {
            QVERIFY2(!label6->geometry().intersects(other->geometry()),
                     qPrintable(other->objectName()));
        }
    }
    // The click still buys the description.
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                      label6->mapTo(&w, label6->rect().center()));
    QCOMPARE(child<QLabel>(w, "kaphato")->text(), QStringLiteral("-6"));
    QVERIFY(label6->isHidden());
}

void JatekTest::altWithAMenuLetterChoosesTheLetter() {
    RecordedEffects effects;
    jatek w(effects);
    seed(w, 6);
    QVERIFY(shown_active(w));
    child<QCheckBox>(w, "jelol1")->setChecked(true);
    start(w);
    // Alt+L is the access key of "&Legjobbak", Alt+A of no menu: both choose their letter.
    QTest::keyClick(w.windowHandle(), Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(child<QLabel>(w, "Label1(15)")->text().isEmpty());
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QTest::keyClick(w.windowHandle(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(child<QLabel>(w, "Label1(1)")->text().isEmpty());
    QTest::qWait(50);
    QCOMPARE(child<QLabel>(w, "Label1(2)")->text(), QStringLiteral("Á"));  // nothing else chosen
}

namespace {

// Pixels of a picture region that are dark (a tick, a letter, a frame line).
int dark_pixels(const QImage& image, const QRect& region) {
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) ++count;
        }
    }
    return count;
}

// Counts the ticks of every QTimer while it lives (the main window's timers are named).
class TimerTicks : public QObject {
  public:
    TimerTicks() { qApp->installEventFilter(this); }
    QStringList ticks;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && qobject_cast<QTimer*>(watched)) {
            ticks << watched->objectName();
        }
        return false;
    }
};

}  // namespace

void JatekTest::tickedTopicBoxShowsADarkTick() {
    RecordedEffects effects;
    jatek w(effects);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCheckBox* box = child<QCheckBox>(w, "jelol1");
    // The box as the player sees it, on the window's picture.
    auto shot = [&] {
        return w.centralWidget()
            ->grab(QRect(box->mapTo(w.centralWidget(), QPoint(0, 0)), box->size()))
            .toImage();
    };
    const QRect indicator(0, 0, box->height(), box->height());
    const int unticked = dark_pixels(shot(), indicator);
    box->setChecked(true);
    const QImage ticked = shot();
    // A tick of a dozen dark pixels at least, where the unticked box is light.
    QVERIFY2(dark_pixels(ticked, indicator) - unticked >= 12,
             qPrintable(QStringLiteral("%1 dark pixels before, %2 after")
                            .arg(unticked)
                            .arg(dark_pixels(ticked, indicator))));
    // The caption is still white.
    int white = 0;
    for (int y = 0; y < ticked.height(); ++y) {
        for (int x = box->height(); x < ticked.width(); ++x) {
            if (qGray(ticked.pixel(x, y)) > 235) ++white;
        }
    }
    QVERIFY(white >= 20);
}

void JatekTest::letterTilesShowWholeAccents_data() {
    QTest::addColumn<int>("tile");
    QTest::newRow("A") << 1;
    QTest::newRow("Á") << 2;
    QTest::newRow("É") << 7;
    QTest::newRow("Í") << 12;
    QTest::newRow("Ó") << 19;
    QTest::newRow("Ö") << 20;
    QTest::newRow("Ő") << 21;
    QTest::newRow("Q") << 23;
    QTest::newRow("Ú") << 28;
    QTest::newRow("Ü") << 29;
    QTest::newRow("Ű") << 30;
}

void JatekTest::letterTilesShowWholeAccents() {
    QFETCH(int, tile);
    RecordedEffects effects;
    jatek w(effects);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLabel* label = child<QLabel>(w, QStringLiteral("Label1(%1)").arg(tile));
    const QImage image = label->grab().toImage();
    const int scale = qRound(image.devicePixelRatio());
    // Inside the frame: the rows and columns between the frame lines.
    const QRect inside = image.rect().adjusted(scale, scale, -scale, -scale);
    // Ink: the black letter and its soft edges on the yellow ground.
    auto ink_in_row = [&](int y) {
        int count = 0;
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += qRed(image.pixel(x, y)) < 224;
        return count;
    };
    int top = -1, bottom = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        if (ink_in_row(y) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    QVERIFY(top >= 0);
    // No accent touches the frame at the top (the tail of Q may reach its bottom edge) ...
    QCOMPARE(ink_in_row(inside.top()), 0);
    // ... and all of the letter is there: its ink is as tall as the glyph.
    const QRectF glyph = QFontMetricsF(label->font()).tightBoundingRect(label->text());
    QVERIFY2(bottom - top + 1 >= qFloor((glyph.height() - 1) * scale),
             qPrintable(QStringLiteral("ink rows %1 to %2, glyph %3 high")
                            .arg(top)
                            .arg(bottom)
                            .arg(glyph.height())));
}

void JatekTest::gameOverErrorShowsTheEndedBoard() {
    QTemporaryDir folder;
    RecordedEffects effects;
    jatek w(effects, in_folder(folder));
    seed(w, 21);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    child<QCheckBox>(w, "jelol6")->setChecked(true);
    start(w);
    // What the window shows when the first message box comes up.
    struct Seen {
        QString prompt;
        QString cells;
        QString kaphato;
        bool command1_enabled = false;
        bool topics_shown = false;
    };
    std::optional<Seen> seen;
    auto* answers =
        new MessageBoxAnswers(&w, [&](QWidget*, const QString& prompt, int, const QString&) {
            if (!seen) {
                Seen s;
                s.prompt = prompt;
                for (int c = 0; c < 32; ++c)
                    s.cells += child<QLabel>(w, QStringLiteral("mi_ez(%1)").arg(c))->text();
                s.kaphato = child<QLabel>(w, "kaphato")->text();
                s.command1_enabled = child<QToolButton>(w, "Command1")->isEnabled();
                s.topics_shown = child<QCheckBox>(w, "jelol6")->isVisible();
                seen = s;
            }
            return kAnswerOk;
        });
    kelmora::testing::ModalDriver driver({
        {QStringLiteral("Form1"),
         [](QWidget* form) { form->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); }},
        {QStringLiteral("legjobbak"),
         [](QWidget* window) {
             window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
         }},
    });
    // A full disk: the score file may not grow beyond 100 bytes.
    {
        const kelmora::testing::FileSizeLimitGuard full_disk(100);
        for (int wrong = 0; wrong < 15; ++wrong) press_letter(w, wrong_letter(w));
    }
    delete answers;

    QVERIFY(seen.has_value());
    QVERIFY2(seen->prompt.endsWith(QStringLiteral("Betelt a lemez.")), qPrintable(seen->prompt));
    QVERIFY2(!seen->cells.contains(QLatin1Char('_')), qPrintable(seen->cells));
    QString word;
    for (const auto& letter : w.state().word_letters()) word += QString::fromStdU32String(letter);
    QCOMPARE(seen->cells, word);
    QCOMPARE(seen->kaphato, QString());
    QVERIFY(seen->command1_enabled);
    QVERIFY(seen->topics_shown);
}

// A modal window runs its own event loop, in which the timers tick and the rules are called
// again: none opens while a rule of the game is under way. A lost game's windows open in
// their order once the rules have returned, and after them the game window is the active
// window again, with the keyboard on the start button (also under a window manager:
// jatek_test_window_manager).
void JatekTest::modalWindowsOpenOnceTheRulesHaveReturned_data() {
    QTest::addColumn<bool>("full_disk");
    QTest::addColumn<QStringList>("windows");  // the modal windows in the order they open
    QTest::newRow("score entry") << false << QStringList{"Form1", "legjobbak"};
    QTest::newRow("score file full") << true << QStringList{"message box", "Form1", "legjobbak"};
}

void JatekTest::modalWindowsOpenOnceTheRulesHaveReturned() {
    QFETCH(bool, full_disk);
    QFETCH(QStringList, windows);
    QTemporaryDir folder;
    RecordedEffects effects;
    jatek w(effects, in_folder(folder));
    seed(w, 21);
    QVERIFY(shown_active(w));
    child<QCheckBox>(w, "jelol6")->setChecked(true);
    start(w);

    QStringList opened;       // the modal windows as they came up
    QStringList under_rules;  // those that came up while a rule was under way
    auto seen = [&](const QString& name) {
        opened << name;
        if (w.state().rule_running()) under_rules << name;
    };
    auto* answers = new MessageBoxAnswers(&w, [&](QWidget*, const QString&, int, const QString&) {
        seen(QStringLiteral("message box"));
        return kAnswerOk;
    });
    auto close_with_button = [&](QWidget* window) {
        seen(window->objectName());
        window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    };
    kelmora::testing::ModalDriver driver({{QStringLiteral("Form1"), close_with_button},
                                          {QStringLiteral("legjobbak"), close_with_button}});
    {
        std::optional<kelmora::testing::FileSizeLimitGuard> disk;
        if (full_disk) disk.emplace(100);  // the score file may not grow beyond 100 bytes
        for (int wrong = 0; wrong < 15; ++wrong) press_letter(w, wrong_letter(w));
    }
    delete answers;

    QVERIFY2(driver.finished(), qPrintable(driver.failure()));
    QCOMPARE(opened, windows);
    QVERIFY2(under_rules.isEmpty(), qPrintable(under_rules.join(QStringLiteral(", ")) +
                                               QStringLiteral(" opened inside a rule")));
    QCOMPARE(child<QToolButton>(w, "Command1")->text(), QStringLiteral("Új &kezdés"));
    QCOMPARE(child<QLabel>(w, "ossz_pont")->text(), QString());
    QTRY_COMPARE(w.focusWidget(), static_cast<QWidget*>(child<QToolButton>(w, "Command1")));
    // Which window is active again is the window manager's to say: the offscreen platform
    // activates none after a modal window closes.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    const auto active_name = [] {
        QWidget* active = QApplication::activeWindow();
        return QStringLiteral("the active window is %1")
            .arg(active ? active->objectName() : QStringLiteral("none"));
    };
    QTRY_VERIFY2(QApplication::activeWindow() == &w, qPrintable(active_name()));
    QTRY_VERIFY2(QApplication::focusWidget() == child<QToolButton>(w, "Command1"),
                 qPrintable(active_name()));
}

void JatekTest::idleWindowDoesNotTick_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("ticks");
    QTest::newRow("after load") << "load" << false;
    QTest::newRow("after a score table from the menu") << "table" << false;
    QTest::newRow("a guessed word blinks") << "solved" << true;
    QTest::newRow("a guessed word, minimised") << "minimised" << false;
}

void JatekTest::idleWindowDoesNotTick() {
    QFETCH(QString, state);
    QFETCH(bool, ticks);
    QTemporaryDir folder;
    RecordedEffects effects;
    jatek w(effects, in_folder(folder));
    Boxes boxes(w);
    seed(w, 5);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(300);  // the load's first tick of the swinging figure's timer has passed
    if (state == "table") {
        kelmora::testing::ModalDriver driver(
            {{QStringLiteral("legjobbak"), [](QWidget* window) {
                  window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
              }}});
        action(w, "mnu_orsz1")->trigger();
        QVERIFY(driver.finished());
    }
    if (state == "solved" || state == "minimised") {
        child<QCheckBox>(w, "jelol2")->setChecked(true);
        start(w);
        for (QString letters = hidden_letters(w); !letters.isEmpty(); letters = hidden_letters(w))
            press_letter(w, letters.left(1));
        QVERIFY(child<QLabel>(w, "Label7")->isVisible());
    }
    if (state == "minimised") w.showMinimized();
    TimerTicks counter;
    QTest::qWait(1100);
    QCOMPARE(!counter.ticks.isEmpty(), ticks);
    for (const QString& name : counter.ticks) QCOMPARE(name, QStringLiteral("Timer2"));
    if (state == "minimised") {
        w.showNormal();
        QTRY_VERIFY(!counter.ticks.isEmpty());  // the blink goes on where it was
    }
}

void JatekTest::startupContactLine() {
    help::nev startup(0);
    QLabel* line = child<QLabel>(startup, "Label2(2)");
    // A true line: the licence, never an address that leads nowhere.
    QVERIFY2(line->text().contains(QStringLiteral("GPL")), qPrintable(line->text()));
    QVERIFY(!line->text().contains(QLatin1Char('@')));
    QVERIFY(QFontMetrics(line->font()).horizontalAdvance(line->text()) <= line->width());
}

// The windows that the game window opens read their keys through the keymap the game was
// given: each asks it about a spare key, and the end-of-game window, which any letter
// closes, closes on the letter that only the keymap reads.
void JatekTest::windowsReadKeysThroughTheGivenKeymap_data() {
    QTest::addColumn<QString>("opened_by");
    QTest::addColumn<QStringList>("windows");  // that open, in order, each pressed a spare key
    QTest::newRow("about box") << "mnu_nev" << QStringList{"nev"};
    QTest::newRow("help") << "mnu_leir" << QStringList{"help1"};
    QTest::newRow("score table") << "mnu_orsz1" << QStringList{"legjobbak"};
    QTest::newRow("lost game") << "lost game" << QStringList{"Form1", "legjobbak"};
}

void JatekTest::windowsReadKeysThroughTheGivenKeymap() {
    QFETCH(QString, opened_by);
    QFETCH(QStringList, windows);
    kelmora::testing::ToolKeymap keymap;
    QVERIFY(keymap.caps());
    QTemporaryDir folder;
    RecordedEffects effects;
    jatek w(effects, in_folder(folder, &keymap));
    Boxes boxes(w);
    seed(w, 21);
    QVERIFY(shown_active(w));
    QCOMPARE(w.keymap(), static_cast<keys::Keymap*>(&keymap));
    press_spare_key(&w);
    QCOMPARE(keymap.asked_by, QStringList{"jatek"});
    keymap.asked_by.clear();

    std::deque<kelmora::testing::ModalDriver::Step> steps;
    for (const QString& name : windows) {
        steps.push_back({name, [](QWidget* window) {
                             press_spare_key(window);
                             // Q closes the end-of-game window; Escape (no keycode) the others.
                             if (window->objectName() == QLatin1String("Form1")) return;
                             if (auto* done =
                                     window->findChild<QPushButton*>(QStringLiteral("Command1"));
                                 done && window->objectName() == QLatin1String("legjobbak")) {
                                 done->click();
                                 return;
                             }
                             QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
                         }});
    }
    kelmora::testing::ModalDriver driver(std::move(steps));
    if (opened_by == "lost game") {
        child<QCheckBox>(w, "jelol6")->setChecked(true);
        start(w);
        for (int wrong = 0; wrong < 15 && w.state().task_running(); ++wrong)
            press_letter(w, wrong_letter(w));
    } else {
        action(w, qPrintable(opened_by))->trigger();
    }
    QTRY_VERIFY2(driver.finished(), qPrintable(driver.failure()));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(keymap.asked_by, windows);
}

QTEST_MAIN(JatekTest)
#include "jatek_test.moc"
