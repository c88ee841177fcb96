// The main window's keyboard: once a menu has closed, letter keys choose their letters and
// nothing else, with the start button disabled (a word running) or enabled; a key held down
// on the answer line buys one letter, not one for each of its repeats.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <random>

#include "game/jatek.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "testing/recorded_effects.h"

using namespace kelmora;
using kelmora::game::jatek;

namespace {

QLabel* tile(jatek& w, QChar letter) {
    return w.findChild<QLabel*>(
        QStringLiteral("Label1(%1)").arg(game::tile_of_letter(letter.unicode())));
}

// How a menu is opened and closed again before the letters are typed.
void open_and_close_a_menu(jatek& w, const QString& how) {
    QWindow* window = w.windowHandle();
    if (how == "lone Alt") {
        QTest::keyClick(window, Qt::Key_Alt);
        return;
    }
    if (how.startsWith("Alt+")) {
        QTest::keyClick(window, Qt::Key(how.at(4).unicode()), Qt::AltModifier);
    } else {  // a click on the menu's title
        QMenuBar* bar = w.menuBar();
        QAction* menu = nullptr;
        for (QAction* a : bar->actions()) {
            if (a->text().remove('&') == how.mid(6)) menu = a;
        }
        QVERIFY(menu);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu).center());
    }
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

}  // namespace

class JatekKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { install_font_substitutes(); }
    void lettersAfterAMenu_data();
    void lettersAfterAMenu();
    void heldKeyBuysOneLetter_data();
    void heldKeyBuysOneLetter();
};

void JatekKeysTest::lettersAfterAMenu_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("word_running");
    QTest::addColumn<QString>("letters");

    // F K would ask "Biztos kilépsz ?" through File › Kilép; G R would lose the R to the
    // sound menu; L and H open the score and help menus.
    for (const QString& menu :
         {QStringLiteral("Alt+F"), QStringLiteral("Alt+L"), QStringLiteral("Alt+H"),
          QStringLiteral("Alt+G"), QStringLiteral("click File"), QStringLiteral("click Hangok"),
          QStringLiteral("lone Alt")}) {
        QTest::addRow("%s, word running", qPrintable(menu)) << menu << true << "FKGRLH";
        QTest::addRow("%s, before a word", qPrintable(menu)) << menu << false << "FKGRLH";
    }
}

void JatekKeysTest::lettersAfterAMenu() {
    QFETCH(QString, menu);
    QFETCH(bool, word_running);
    QFETCH(QString, letters);
    QStringList prompts;
    int exits = 0;
    game::RecordedEffects effects;
    jatek w(effects);
    new MessageBoxAnswers(&w, [&](QWidget*, const QString& prompt, int, const QString&) {
        prompts << prompt;
        return kAnswerYes;  // were the exit question asked, the game would end
    });
    w.set_exit_action([&] { ++exits; });
    auto engine = std::make_shared<std::mt19937_64>(8);
    w.set_random([engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); }, [] {});
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (word_running) {
        w.findChild<QCheckBox*>(QStringLiteral("jelol1"))->setChecked(true);
        w.findChild<QToolButton*>(QStringLiteral("Command1"))->click();
        QVERIFY(!w.findChild<QToolButton*>(QStringLiteral("Command1"))->isEnabled());
    }
    open_and_close_a_menu(w, menu);
    if (QTest::currentTestFailed()) return;
    // Whatever the Alt+letter itself chose: the letters below are judged from here.
    QTest::qWait(20);
    int wrong_expected = w.state().wrong_guesses();
    auto* start = w.findChild<QToolButton*>(QStringLiteral("Command1"));
    for (QChar letter : letters) {
        const bool running = !start->isEnabled();
        const bool fresh = !tile(w, letter)->text().isEmpty();
        const bool in_word =
            w.state().current_word().find(letter.unicode()) != std::u32string::npos;
        QTest::sendKeyEvent(QTest::Click, w.windowHandle(), Qt::Key(letter.unicode()),
                            QString(letter.toLower()), Qt::NoModifier);
        QTest::qWait(10);
        QVERIFY2(!QApplication::activePopupWidget(),
                 qPrintable(QStringLiteral("%1 opened a menu").arg(letter)));
        if (running) {
            QVERIFY2(tile(w, letter)->text().isEmpty(),
                     qPrintable(QStringLiteral("%1 was not chosen").arg(letter)));
            if (fresh && !in_word) ++wrong_expected;
        } else {
            QCOMPARE(tile(w, letter)->text().isEmpty(), !fresh);
        }
    }
    QCOMPARE(w.state().wrong_guesses(), wrong_expected);
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts.join('|')));
    QCOMPARE(exits, 0);
    // The menus still open with their access keys. (After a menu opened by the mouse the
    // offscreen platform leaves the window inactive, where a window manager activates it.)
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.windowHandle(), Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void JatekKeysTest::heldKeyBuysOneLetter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    // Whether the platform marks the repeats as such. Qt on X11 marks a repeat only when the
    // press that follows the release has reached the program before the release is handled;
    // otherwise it comes as a release and a press at the same X time, unmarked.
    QTest::addColumn<bool>("marked");
    QTest::newRow("Enter") << int(Qt::Key_Return) << QStringLiteral("\r") << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << QStringLiteral("\r") << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << QStringLiteral(" ") << true;
    QTest::newRow("Enter, repeats unmarked")
        << int(Qt::Key_Return) << QStringLiteral("\r") << false;
    QTest::newRow("Space, repeats unmarked") << int(Qt::Key_Space) << QStringLiteral(" ") << false;
}

// The Enter that starts a word leaves the focus on the answer line, where Enter and Space buy
// the chosen letter. The repeats of a key still held down (the player's finger on Enter after
// the start, or on Space) are no new purchases.
void JatekKeysTest::heldKeyBuysOneLetter() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, marked);
    game::RecordedEffects effects;
    jatek w(effects);
    new MessageBoxAnswers(&w,
                          [](QWidget*, const QString&, int, const QString&) { return kAnswerNo; });
    auto engine = std::make_shared<std::mt19937_64>(8);
    w.set_random([engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); }, [] {});
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* start = w.findChild<QToolButton*>(QStringLiteral("Command1"));
    w.findChild<QCheckBox*>(QStringLiteral("jelol1"))->setChecked(true);
    start->setFocus();
    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    QVERIFY2(!start->isEnabled(), "Enter on the start button started no word");
    QCOMPARE(w.focusWidget(), w.findChild<QWidget*>(QStringLiteral("answer_line")));
    QCOMPARE(w.state().points_available(), 10);

    quint64 now = 1000;  // the X time, in milliseconds
    auto send = [&](QEvent::Type type, bool repeated) {
        QKeyEvent event(type, key, Qt::NoModifier, text, repeated && marked);
        event.setTimestamp(now);
        QApplication::sendEvent(w.windowHandle(), &event);
    };
    // X sends a held key's repeats as a release and a press at the same moment.
    for (int repeat = 0; repeat < 5; ++repeat) {
        now += 33;
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    now += 20;
    send(QEvent::KeyRelease, false);
    QCOMPARE(w.state().points_available(), 10);
    QCOMPARE(w.state().hints_taken(), 0);
    QCOMPARE(std::count(effects.sounds.begin(), effects.sounds.end(), 106), 0);

    // A new press buys the first letter, for 5 points.
    now += 150;
    send(QEvent::KeyPress, false);
    now += 80;
    send(QEvent::KeyRelease, false);
    QCOMPARE(w.state().hints_taken(), 1);
    QCOMPARE(w.state().points_available(), 5);
    QVERIFY(w.state().controls().mi_ez_blue[0]);
}

QTEST_MAIN(JatekKeysTest)
#include "jatek_keys_test.moc"
