// The main window for a player without a mouse and for a screen reader: the keys the game
// takes never reach the music list, the keyboard never wanders to it by itself, every control
// has a Hungarian name and role, and a whole word is played through accessible actions.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <memory>
#include <random>
#include <string>

#include "game/jatek.h"
#include "game/rules.h"
#include "help/help_texts.h"
#include "platform/accessibility.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "scores/score_file.h"
#include "testing/music_test_support.h"
#include "testing/recorded_effects.h"

using namespace kelmora;
using kelmora::game::jatek;

namespace {

enum class Pieces { none, three };

// The player's folder of a game: the score file and the music pieces lie there. The three
// pieces are named like those a player keeps: P, C and K would choose one of them were
// letters typed into the list.
struct PlayerFolder {
    QTemporaryDir dir;
    explicit PlayerFolder(Pieces pieces) {
        if (pieces != Pieces::three) return;
        for (const char* name : {"csardas.mid", "karikazo.mid", "pasztordal.mid"})
            audio::test::write_click_midi(QDir(dir.path()).filePath(name).toStdString(), 60, 60);
    }
    std::string path() const { return QFile::encodeName(dir.path()).toStdString(); }
};

// Presses Escape in the next modal window that opens, within five seconds.
void close_next_modal(bool* closed) {
    auto* poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, closed] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->deleteLater();
            QMetaObject::invokeMethod(
                modal,
                [modal, closed] {
                    QTest::keyClick(modal, Qt::Key_Escape);
                    *closed = true;
                },
                Qt::QueuedConnection);
            return;
        }
        if (++*waited > 250) poll->deleteLater();
    });
    poll->start(20);
}

// The accessible interface under `root` with this role and name, depth first.
QAccessibleInterface* find(QAccessibleInterface* root, QAccessible::Role role,
                           const QString& name) {
    if (!root) return nullptr;
    if (root->role() == role && root->text(QAccessible::Name) == name) return root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* found = find(root->child(i), role, name)) return found;
    }
    return nullptr;
}

QAccessibleInterface* of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

void press(QAccessibleInterface* control) {
    QVERIFY(control);
    QVERIFY(control->actionInterface());
    QVERIFY2(control->actionInterface()->actionNames().contains(
                 QAccessibleActionInterface::pressAction()),
             qPrintable(control->text(QAccessible::Name)));
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();  // a control of ours presses itself when the reader has its
                                        // answer
}

// Runs `step` on each modal window as it opens (a new one each time), in turn, within five
// seconds each; `done` counts the steps run.
void on_modal_windows(QList<std::function<void(QWidget*)>> steps, int* done) {
    auto* poll = new QTimer(qApp);  // gone with the application at the latest
    // The window last handled, forgotten once it is gone (the next may take its address).
    auto last = std::make_shared<QPointer<QWidget>>();
    auto polls = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, last, polls, steps, done] {
        QWidget* modal = QApplication::activeModalWidget();
        if (*done == steps.size() || ++*polls > 250 * steps.size()) {
            poll->deleteLater();
            return;
        }
        if (!modal || modal == *last) return;
        *last = modal;
        QMetaObject::invokeMethod(
            modal, [modal, step = steps[*done], done] { step(modal), ++*done; },
            Qt::QueuedConnection);
    });
    poll->start(20);
}

void type(QWindow* target, const QString& letters) {
    for (QChar letter : letters) {
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter.toUpper().unicode()),
                            QString(letter.toLower()), Qt::NoModifier);
    }
}

struct Game {
    PlayerFolder folder;
    game::RecordedEffects effects;
    jatek w{effects, {folder.path(), {}, &message_boxes_answered_by_window()}};
    explicit Game(Pieces pieces = Pieces::none, unsigned seed = 8) : folder(pieces) {
        auto engine = std::make_shared<std::mt19937_64>(seed);
        w.set_random([engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); },
                     [] {});
    }
    // Shows the window and waits until it has the keyboard.
    [[nodiscard]] bool shown_active() {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
    // Ticks the topic box `topic` (jelol1..jelol6) and puts the keyboard on the start button.
    void choose_topic(const char* topic = "jelol1") {
        child<QCheckBox>(topic)->setChecked(true);
        start()->setFocus();
    }
    template <class T>
    T* child(const char* name) {
        return w.findChild<T*>(QLatin1String(name));
    }
    QToolButton* start() { return child<QToolButton>("Command1"); }
    QComboBox* list() { return child<QComboBox>("Combo1"); }
};

}  // namespace

class JatekA11yTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { install_font_substitutes(); }
    void spokenCaptions_data();
    void spokenCaptions();
    void keysNeverReachTheMusicList_data();
    void keysNeverReachTheMusicList();
    void theListTakesArrowsOnlyOnPurpose();
    void tabFollowsTheReadingOrder();
    void focusMarkSeenAtAGlance_data();
    void focusMarkSeenAtAGlance();
    void buyALetterFromTheAnswerLine();
    void aWholeGameByKeysOnly();
    void namesAndRoles();
    void aWordPlayedByActionsAlone();
};

void JatekA11yTest::spokenCaptions_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("panel title") << "T é m á k"
                                 << "Témák";
    QTest::newRow("capitals apart") << "G R A T U L Á L O K"
                                    << "Gratulálok";
    QTest::newRow("fatal guess")
        << QString::fromStdU32String(std::u32string(game::text::kFatalGuess))
        << "Sajnos ez végzetes tipp volt ... Tovább, bármilyen billentyűre!";
    QTest::newRow("plain sentence") << "Ezt sajnos nem találtad ki."
                                    << "Ezt sajnos nem találtad ki.";
    QTest::newRow("capital city") << "Fővárosa :  BUDAPEST"
                                  << "Fővárosa : BUDAPEST";
    QTest::newRow("one letter") << "A"
                                << "A";
    QTest::newRow("empty") << ""
                           << "";
}

void JatekA11yTest::spokenCaptions() {
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    QCOMPARE(spoken_text(caption), spoken);
}

void JatekA11yTest::keysNeverReachTheMusicList_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("music");
    QTest::addColumn<QString>("after");
    for (const char* start : {"Enter", "Alt+K", "click"}) {
        for (bool music : {true, false}) {
            for (const char* after : {"letters", "arrows", "score window", "message box", "help"}) {
                QTest::addRow("%s, music %s, %s", start, music ? "on" : "off", after)
                    << start << music << after;
            }
        }
    }
}

// Whichever way a word starts, with music or without, the keys typed afterwards (also after
// a score window, a message box or the help window has closed) leave the music list's entry
// and the piece playing alone.
void JatekA11yTest::keysNeverReachTheMusicList() {
    QFETCH(QString, start);
    QFETCH(bool, music);
    QFETCH(QString, after);
    Game g(Pieces::three);
    QVERIFY(g.shown_active());
    int switches = 0;
    connect(g.list(), &QComboBox::activated, this, [&] { ++switches; });
    if (music) {
        g.child<QAction>("mnu_midizene")->trigger();
        QVERIFY2(g.list()->isVisible(), "the MIDI list did not show");
        QCOMPARE(g.list()->count(), 3);
    }
    const int piece = g.list()->currentIndex();

    g.choose_topic();
    if (start == "Enter") {
        QTest::keyClick(g.w.windowHandle(), Qt::Key_Return);
    } else if (start == "Alt+K") {
        QTest::keyClick(g.w.windowHandle(), Qt::Key_K, Qt::AltModifier);
    } else {
        QTest::mouseClick(g.start(), Qt::LeftButton);
    }
    // Alt+K presses the button as a click shown for 100 ms: the word starts once it is up.
    QVERIFY2(QTest::qWaitFor([&] { return !g.start()->isEnabled(); }), "the word did not start");
    QVERIFY2(!g.list()->hasFocus(), "the keyboard went to the music list");
    QVERIFY2(g.w.focusWidget() == g.child<QWidget>("answer_line"),
             qPrintable(QStringLiteral("the keyboard is on %1")
                            .arg(g.w.focusWidget() ? g.w.focusWidget()->objectName() : "nothing")));

    if (after == "score window" || after == "message box" || after == "help") {
        bool closed = false;
        close_next_modal(&closed);
        if (after == "score window") {
            g.child<QAction>("mnu_orsz1")->trigger();
        } else if (after == "message box") {
            QTest::keyClick(g.w.windowHandle(), Qt::Key_F10);  // "Biztos kilépsz ?", No
        } else {
            QTest::keyClick(g.w.windowHandle(), Qt::Key_F1);
        }
        QTRY_VERIFY2(closed, "no window opened");
        QTRY_VERIFY2(!QApplication::activeModalWidget(), "the window did not close");
        QVERIFY(g.shown_active());
        QVERIFY2(!g.list()->hasFocus(), "the keyboard went to the music list");
    }
    const int wrong_before = g.w.state().wrong_guesses();
    if (after == "arrows") {
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_End})
            QTest::keyClick(g.w.windowHandle(), key);
    } else {
        // P, C and K would choose pasztordal.mid, csardas.mid and karikazo.mid in the list.
        for (QChar letter : QStringLiteral("PCK")) {
            QTest::sendKeyEvent(QTest::Click, g.w.windowHandle(), Qt::Key(letter.unicode()),
                                QString(letter.toLower()), Qt::NoModifier);
        }
        const auto& tiles = g.w.state().controls().Label1;
        for (char32_t letter : {U'P', U'C', U'K'})
            QVERIFY2(tiles[game::tile_of_letter(letter)].empty(), "a letter was not chosen");
        QVERIFY(g.w.state().wrong_guesses() >= wrong_before);
    }
    QTest::qWait(20);
    QCOMPARE(g.list()->currentIndex(), piece);
    QCOMPARE(switches, 0);
}

// The list is the player's once the player has put the keyboard there: the arrows then step
// through the pieces, and letters still choose tiles.
void JatekA11yTest::theListTakesArrowsOnlyOnPurpose() {
    Game g(Pieces::three);
    QVERIFY(g.shown_active());
    g.child<QAction>("mnu_midizene")->trigger();
    QVERIFY(g.list()->isVisible());
    g.choose_topic();
    g.start()->click();
    QVERIFY(!g.start()->isEnabled());
    QTest::mouseClick(g.list(), Qt::LeftButton);
    if (QApplication::activePopupWidget())
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(g.list()->hasFocus());
    const int piece = g.list()->currentIndex();
    QTest::sendKeyEvent(QTest::Click, g.w.windowHandle(), Qt::Key_P, QStringLiteral("p"),
                        Qt::NoModifier);
    QCOMPARE(g.list()->currentIndex(), piece);
    QVERIFY(g.w.state().controls().Label1[game::tile_of_letter(U'P')].empty());
    QTest::keyClick(g.w.windowHandle(), Qt::Key_Down);
    QCOMPARE(g.list()->currentIndex(), piece + 1);
}

// Tab visits the controls as they are read: the word, the topic boxes row by row, the start
// button, the player's buttons that can act (Play is disabled while a piece plays), the list.
void JatekA11yTest::tabFollowsTheReadingOrder() {
    Game g(Pieces::three);
    QVERIFY(g.shown_active());
    g.child<QAction>("mnu_midizene")->trigger();
    g.child<QWidget>("answer_line")->setFocus();
    QStringList visited;
    for (int i = 0; i < 12; ++i) {  // the last Tabs come round to the word again
        visited << (g.w.focusWidget() ? g.w.focusWidget()->objectName() : QString());
        QTest::keyClick(g.w.windowHandle(), Qt::Key_Tab);
    }
    QCOMPARE(visited.join(' '),
             QStringLiteral("answer_line jelol1 jelol3 jelol4 jelol2 jelol5 jelol6 Command1 Stop "
                            "Combo1 answer_line jelol1"));
    // Space on the focused Stop button stops the music and puts the player away.
    g.child<QWidget>("Stop")->setFocus();
    QTest::keyClick(g.w.windowHandle(), Qt::Key_Space);
    QTRY_VERIFY2(!g.list()->isVisible(), "Space on Stop did not stop the music");
}

// The topic boxes, the music player's buttons and its list show the keyboard focus with a mark that
// stands out on the dark window: yellow on black round the control, and nothing of it without the
// focus.
void JatekA11yTest::focusMarkSeenAtAGlance_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("Stop") << "Stop";
    QTest::newRow("Combo1") << "Combo1";
    QTest::newRow("topic box") << "jelol4";
}

void JatekA11yTest::focusMarkSeenAtAGlance() {
    QFETCH(QString, control);
    Game g(Pieces::three);
    QVERIFY(g.shown_active());
    g.child<QAction>("mnu_midizene")->trigger();
    QVERIFY(g.list()->isVisible());
    auto* target = g.w.findChild<QWidget*>(control);
    QVERIFY(target && target->isVisible());
    QWidget* surface = g.list()->parentWidget();
    const QRect place(target->mapTo(surface, QPoint(0, 0)), target->size());
    const auto marked = [&] {
        const QImage shot = surface->grab(place).toImage();
        int yellow = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == QColor(Qt::yellow)) ++yellow;
        return yellow;
    };
    g.start()->setFocus();
    QCOMPARE(marked(), 0);
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    // A dotted line along the four sides: a dot in every three pixels, less the corners.
    const int frame = 2 * (place.width() + place.height());
    QVERIFY2(marked() > frame / 4, qPrintable(QStringLiteral("%1 focused: %2 yellow pixels of %3")
                                                  .arg(control)
                                                  .arg(marked())
                                                  .arg(frame)));
    g.start()->setFocus();
    QCOMPARE(marked(), 0);
}

// With the keyboard on the answer line, the arrows choose a hidden letter and Enter buys it.
void JatekA11yTest::buyALetterFromTheAnswerLine() {
    Game g;
    QVERIFY(g.shown_active());
    g.choose_topic();
    QTest::keyClick(g.w.windowHandle(), Qt::Key_Return);
    QVERIFY(!g.start()->isEnabled());
    auto* line = g.child<QWidget>("answer_line");
    QVERIFY(line->hasFocus());
    const auto& cells = g.w.state().controls().mi_ez;
    QCOMPARE(cells[0], std::u32string(U"_"));
    QTest::keyClick(g.w.windowHandle(), Qt::Key_Right);
    QTest::keyClick(g.w.windowHandle(), Qt::Key_Right);
    QTest::keyClick(g.w.windowHandle(), Qt::Key_Left);
    int chosen = -1;  // the second hidden cell
    for (int cell = 1, seen = 0; cell < game::kCells; ++cell) {
        if (cells[cell] == U"_" && ++seen == 1) chosen = cell;
    }
    const int points = g.w.state().points_available();
    QTest::keyClick(g.w.windowHandle(), Qt::Key_Return);
    QVERIFY2(cells[chosen] != U"_", "Enter did not buy the chosen letter");
    QVERIFY(g.w.state().controls().mi_ez_blue[chosen]);
    QVERIFY(g.w.state().points_available() < points);
    QCOMPARE(cells[0], std::u32string(U"_"));
}

// A whole game without the mouse: a topic by its access key, words started with Enter and
// Alt+S, letters typed, a letter bought on the answer line, the description by F5, one word
// won and the game lost, a name entered in the score table, two help topics read, the music
// stopped by its player's button and started again from the menu.
void JatekA11yTest::aWholeGameByKeysOnly() {
    Game g(Pieces::three, 5);  // a fresh score file: the name takes place 1
    QVERIFY(g.shown_active());
    QWindow* keys = g.w.windowHandle();
    const auto& c = g.w.state().controls();

    // Music: Hangok › Háttérzene › MIDI from the keyboard.
    const auto music_from_menu = [&] {
        QTest::keyClick(keys, Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_H);
        QTRY_VERIFY(QApplication::activePopupWidget() &&
                    QApplication::activePopupWidget()->objectName() == "mnu_midi");
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_M);
        QTRY_VERIFY2(g.list()->isVisible(), "the music did not start");
        QTRY_VERIFY(!QApplication::activePopupWidget());
    };
    music_from_menu();
    if (QTest::currentTestFailed()) return;

    QTest::keyClick(keys, Qt::Key_O, Qt::AltModifier);  // Országok
    QTRY_VERIFY(c.jelol[1]);
    g.start()->setFocus();  // where Alt+K and Enter go below: the start button
    QTest::keyClick(keys, Qt::Key_K, Qt::AltModifier);
    QTRY_VERIFY2(g.w.state().task_running(), "Alt+K started no word");

    // Buy the first hidden letter on the answer line, then type the word.
    QCOMPARE(g.w.focusWidget(), g.child<QWidget>("answer_line"));
    QTest::keyClick(keys, Qt::Key_Home);
    QTest::keyClick(keys, Qt::Key_Space);
    QVERIFY2(c.mi_ez_blue[0], "Space did not buy the first letter");
    const std::u32string word = g.w.state().current_word();
    for (char32_t letter : word) {
        if (!g.w.state().task_running()) break;
        if (game::tile_of_letter(letter) != 0) type(keys, QString(QChar(letter)));
    }
    QVERIFY2(c.Label7_visible, "the word was not won");
    QVERIFY2(g.w.state().ossz_pont_caption() != U"0", "the won word brought no points");

    // The next word with Enter on the start button, which has the keyboard again; then lose.
    QTRY_COMPARE(g.w.focusWidget(), static_cast<QWidget*>(g.start()));
    QTest::keyClick(keys, Qt::Key_Return);
    QTRY_VERIFY2(g.w.state().task_running(), "Enter started no second word");
    if (c.Label6_visible) {  // the description, by F5
        QTest::keyClick(keys, Qt::Key_F5);
        QVERIFY(!c.Label6_visible);
    }
    int steps = 0;
    on_modal_windows({[](QWidget* form1) { QTest::keyClick(form1->windowHandle(), Qt::Key_Space); },
                      [](QWidget* table) {
                          auto* name = table->findChild<QLineEdit*>("beir_neve");
                          table->activateWindow();
                          (void)QTest::qWaitForWindowActive(table);
                          if (name && QTest::qWaitFor([name] { return name->hasFocus(); }, 5000)) {
                              QTest::keyClicks(name, "Bence");
                              QTest::keyClick(name, Qt::Key_Return);
                          }
                          QTest::keyClick(table->windowHandle(), Qt::Key_Escape);
                      }},
                     &steps);
    const std::u32string second = g.w.state().current_word();
    for (char32_t letter : game::kTileLetters) {
        if (!g.w.state().task_running()) break;
        if (second.find(letter) == std::u32string::npos) type(keys, QString(QChar(letter)));
    }
    QTRY_COMPARE(steps, 2);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY2(g.w.state().figure_swinging(), "the game was not lost");
    scores::ScoreRecord table;
    QVERIFY(scores::read_score_table(table, 1, g.folder.path() + '/' + scores::kScoreFileName));
    QCOMPARE(QString::fromLatin1(table.names[0].data(), scores::kNameLength).trimmed(),
             QStringLiteral("Bence"));

    // Two help topics, by Tab, the arrows and Enter.
    QStringList texts;
    int help_steps = 0;
    on_modal_windows({[&texts](QWidget* help) {
                         auto* panel = help->findChild<QLabel*>("Label3");
                         QTest::keyClick(help, Qt::Key_Tab);  // from "Bezár" to the first topic
                         QTest::keyClick(help->focusWidget(), Qt::Key_Down);
                         QTest::keyClick(help->focusWidget(), Qt::Key_Return);
                         texts << panel->text();
                         QTest::keyClick(help->focusWidget(), Qt::Key_Down);
                         QTest::keyClick(help->focusWidget(), Qt::Key_Space);
                         texts << panel->text();
                         QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
                     }},
                     &help_steps);
    QVERIFY(g.shown_active());
    QTest::keyClick(keys, Qt::Key_F1);
    QTRY_COMPARE(help_steps, 1);
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0], help::topic_text(help::kTopicsOnScreen[1]));
    QCOMPARE(texts[1], help::topic_text(help::kTopicsOnScreen[2]));

    // The music: Tab to the player's Stop button, Space; then the menu starts it again.
    QVERIFY(g.shown_active());
    g.start()->setFocus();
    QTest::keyClick(keys, Qt::Key_Tab);  // Stop: Play is disabled while the piece plays
    QCOMPARE(g.w.focusWidget(), g.child<QWidget>("Stop"));
    QTest::keyClick(keys, Qt::Key_Space);
    QTRY_VERIFY2(!g.list()->isVisible(), "Space on Stop did not stop the music");
    music_from_menu();
}

void JatekA11yTest::namesAndRoles() {
    Game g(Pieces::three);
    g.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.w));
    g.child<QAction>("mnu_midizene")->trigger();
    QAccessibleInterface* window = of(&g.w);
    QVERIFY(window);

    for (int tile = 1; tile <= game::kTiles; ++tile) {
        const QString letter(QChar(game::kTileLetters[tile - 1]));
        QAccessibleInterface* button = find(window, QAccessible::Button, letter);
        QVERIFY2(button, qPrintable(letter));
        QCOMPARE(button->object()->objectName(), QStringLiteral("Label1(%1)").arg(tile));
    }
    struct Expected {
        const char* object;
        QAccessible::Role role;
        const char* name;
    };
    const Expected expected[] = {
        {"Label9", QAccessible::StaticText, "Témák"},
        {"Command1", QAccessible::Button, "&Kezdés"},
        {"Image1", QAccessible::StaticText, "Akasztófa"},
        {"Picture3", QAccessible::Button, "Hangszóró"},
        {"Label6", QAccessible::Button, "Segítség"},
        {"answer_line", QAccessible::StaticText, "Megfejtés"},
        {"kaphato", QAccessible::StaticText, "Kapható pont"},
        {"ossz_pont", QAccessible::StaticText, "Összes pont"},
        {"zaszlo", QAccessible::StaticText, "Zászló"},
        {"Combo1", QAccessible::ComboBox, "MIDI-zenék"},
        {"Play", QAccessible::Button, "Lejátszás"},
        {"Stop", QAccessible::Button, "Leállítás"},
        {"Prev", QAccessible::Button, "Előző"},
        {"Next", QAccessible::Button, "Következő"},
        {"Eject", QAccessible::Button, "Kiadás"},
    };
    for (const Expected& e : expected) {
        QObject* object = g.w.findChild<QObject*>(QLatin1String(e.object));
        QVERIFY2(object, e.object);
        QAccessibleInterface* control = of(object);
        QVERIFY2(control, e.object);
        // A label that holds a picture reads as a graphic.
        QVERIFY2(control->role() == e.role ||
                     (e.role == QAccessible::StaticText && control->role() == QAccessible::Graphic),
                 e.object);
        QString name = control->text(QAccessible::Name);
        // On Linux Qt names a list by its entry; the list's own name is its description.
        if (control->role() == QAccessible::ComboBox)
            name = control->text(QAccessible::Description);
        QVERIFY2(name == QString::fromUtf8(e.name) ||
                     name.remove('&') == QString::fromUtf8(e.name).remove('&'),
                 qPrintable(QStringLiteral("%1: %2").arg(e.object, name)));
    }
    // The captions label their values.
    QAccessibleInterface* points = of(g.child<QObject>("kaphato"));
    bool labelled = false;
    for (const auto& [other, relation] : points->relations(QAccessible::Label))
        labelled |= other->object() == g.child<QObject>("Label36(1)");
    QVERIFY2(labelled, "Kapható Pont : does not label its value");
    QCOMPARE(points->text(QAccessible::Description), QStringLiteral("10"));
    // The gallows tells its stage out of fifteen.
    QVERIFY(of(g.child<QObject>("Image1"))->text(QAccessible::Description).contains("15"));
}

// A whole word by accessible actions alone: tick a topic, press the start button, press the
// tiles of the word's letters; the end of the word is announced with the answer.
void JatekA11yTest::aWordPlayedByActionsAlone() {
    Game g(Pieces::none, 3);
    g.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.w));
    QAccessibleInterface* window = of(&g.w);
    QAccessibleInterface* topic = find(window, QAccessible::CheckBox, "Országok");
    QVERIFY(topic && topic->actionInterface());
    topic->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(g.w.state().controls().jelol[1]);
    press(of(g.start()));
    QVERIFY2(g.w.state().task_running(), "the start button's action started no word");
    QAccessibleInterface* line = of(g.child<QObject>("answer_line"));
    QVERIFY(line->textInterface());
    QVERIFY(line->textInterface()->text(0, -1).contains("üres"));

    const std::u32string word = g.w.state().current_word();
    for (char32_t letter : word) {
        if (!g.w.state().task_running()) break;
        const int tile = game::tile_of_letter(letter);
        if (tile == 0 || g.w.state().controls().Label1[tile].empty()) continue;
        QAccessibleInterface* button = find(window, QAccessible::Button, QString(QChar(letter)));
        press(button);
        if (QTest::currentTestFailed()) return;
        // A chosen tile stays in the tree under its letter, unavailable.
        QVERIFY(button->state().disabled);
        QVERIFY(button->actionInterface()->actionNames().isEmpty());
    }
    QVERIFY2(!g.w.state().task_running(), "the word did not end");
    QVERIFY(g.w.state().controls().Label7_visible);
    QVERIFY(!line->textInterface()->text(0, -1).contains("üres"));
    // The announcement: a notification, shown, that says the outcome and the answer.
    QAccessibleInterface* said = of(g.child<QObject>("announcer"));
    QVERIFY(said);
    QCOMPARE(said->role(), QAccessible::Notification);
    QVERIFY(!said->state().invisible);
    const QString text = said->text(QAccessible::Name);
    const bool announced = text.startsWith("Gratulálok") && text.contains("A megfejtés:");
    QVERIFY2(announced, qPrintable("the end of the word was not announced: " + text));
}

QTEST_MAIN(JatekA11yTest)
#include "jatek_a11y_test.moc"
