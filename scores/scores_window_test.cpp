// Tests of the score windows on the offscreen platform: the score table window (lines,
// titles, entry, blank name, close warning, clearing, Esc, status hints), the end-of-game
// dialog (outcomes, roll-up, keys), the whole game-over and menu openings with their modal
// windows, and the messages of a score file that cannot be used.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <functional>

#include "platform/fonts.h"
#include "platform/message_box.h"
#include "platform/twips.h"
#include "scores/form1.h"
#include "scores/legjobbak.h"
#include "scores/names_qt.h"
#include "scores/ranking.h"
#include "scores/score_windows.h"
#include "testing/modal_driver.h"
#include "testing/test_lock_holder.h"

using namespace kelmora;
using namespace kelmora::scores;

namespace {

// Every test reads and writes this name relative to the working directory, and init removes both a
// file and an empty directory of that name before each test, so no test sees another's score file.
const QString kFile = QStringLiteral("legek.dat");
// This title is shared by the blank-name refusal, the close question and the clear question, which
// differ only in prompt and style.
const QString kWarning = QStringLiteral("! Figyelem !");
// This status text shows while the name box still takes an entry; tests compare against it to tell
// that an entry was not made or must be tried again.
const QString kTypeYourName = QStringLiteral("Írd be a neved, majd nyomj ENTERT");

// Stands in for the game: it counts how often the table or dialog restarts the game timer, and
// gives a real shown widget as the game window, so that dialogs can be placed against it and
// message boxes have a parent to go through.
class FakeHost : public ScoreHost {
  public:
    void switch_timer1_on() override { ++timer1_switched_on; }
    QWidget* game_window() override { return &window; }

    // Tests expect exactly one restart per closed window, and none while the window stays open
    // after a refused close.
    int timer1_switched_on = 0;
    // Held by value so it lives exactly as long as the host; init rebuilds the host for every test
    // and test row.
    QWidget window;
};

// One message box as the handler from init saw it; style is kept as the plain number passed, and
// tests compare it as that number.
struct Box {
    QString prompt;
    int style;
    QString title;
};

// Returns an empty array when the file cannot be opened, so a missing file and an empty file
// compare the same here; tests that must tell them apart also call QFile::exists.
QByteArray file_bytes() {
    QFile file(kFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QFile::copy does not overwrite an existing file, hence the remove first; the owner read/write
// permissions let the window write the copy whatever permissions the fixture carries in the test
// data directory.
void put_fixture(const char* name) {
    QFile::remove(kFile);
    // A failed QVERIFY here returns from this helper only, and the test goes on, though it is
    // still marked as failed.
    QVERIFY(QFile::copy(QStringLiteral(KELMORA_SCORES_TESTDATA "/") + name, kFile));
    QFile::setPermissions(kFile, QFile::ReadOwner | QFile::WriteOwner);
}

// Reads the fixture itself rather than the working copy, so tests can prove that the score file
// ended byte for byte as it began.
QByteArray fixture_bytes(const char* name) {
    QFile file(QStringLiteral(KELMORA_SCORES_TESTDATA "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records are 243 bytes: 18 bytes of nine 16-bit scores, then nine names of 25 bytes. The count
// starts at 1, so n = 2 takes bytes 243 to 485; past the end of the file mid gives a shorter or
// empty array.
QByteArray record(const QByteArray& file, int n) {
    return file.mid((n - 1) * 243, 243);
}

// Converts through the program's own name_to_cp1250, so the expected bytes follow the same
// Windows-1250 mapping that the stored names use.
QByteArray cp(const char* utf8) {
    return QByteArray::fromStdString(name_to_cp1250(QString::fromUtf8(utf8)));
}

// The bytes of a name as stored: padded with spaces to 25.
QByteArray stored(const char* utf8) {
    // Each letter becomes one byte before padding, so "Ödön" is 4 bytes plus 21 spaces. The
    // truncate flag cuts a longer name to exactly 25 bytes.
    return cp(utf8).leftJustified(25, ' ', true);
}

// Types `text` into the focused control of `w`, one key per character.
void type_text(QWidget* w, const QString& text) {
    // The key code comes from the upper-cased character, but the event text carries the character
    // itself, and a line edit inserts that text, so lower case, accented letters and combining
    // marks arrive unchanged.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
    }
}

using kelmora::testing::ModalDriver;

// Another program that holds an exclusive lock on the score file until release(); as it
// lets go, it writes `record` as record 1 when one is given (its own entry).
class OtherProgram : public kelmora::scores::test::LockHolder {
  public:
    // Locks the score file with LOCK_EX. An empty record, the default, means nothing is written on
    // release; otherwise the given bytes become record 1 as the lock is let go.
    explicit OtherProgram(const QByteArray& record = {})
        : LockHolder(kFile.toLocal8Bit().toStdString(), LOCK_EX, record.toStdString()) {}
};

// Looks only at the topmost override cursor; the waiting entry is expected to set a busy one and
// remove it once it ends.
bool busy_cursor_shown() {
    return QGuiApplication::overrideCursor() &&
           QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

// The two lines are joined with CR LF, as in the other file messages; tests compare the whole
// text.
const QString kFileInUse = QStringLiteral(
    "A pontokat tartalmazó legek.dat fájl nem írható, ennek a játéknak az eredménye nem "
    "menthető.\r\nA legek.dat fájlt most egy másik program használja.");

// Finds a descendant by object name and returns null when there is none, so the names used in
// ModalDriver callbacks must match the object names the windows give their controls.
template <typename T>
T* child(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

namespace {

// Holds the handler that was in place before init installed the filter, so the filter can pass
// messages on and cleanup can put it back.
QtMessageHandler qt_test_messages = nullptr;

// The offscreen platform cannot pass a fixed size on to a window manager and says so at
// each change of the dialog's height; every other message goes to the test as usual.
void drop_size_hint_warnings(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
    // Matched by substring, since the rest of the warning names the window and may vary.
    if (text.contains(QStringLiteral("does not support propagateSizeHints"))) return;
    // Everything else reaches the previous handler, so the test log still shows it.
    qt_test_messages(type, context, text);
}

}  // namespace

// Each private slot is a test; a slot ending in _data fills the rows for the slot of the same
// name. initTestCase runs once, while init and cleanup run around every test and every row.
class ScoresWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titles_data();
    void titles();
    void linesShowTheRecordAndCodeZeroAsNothing();
    void controlBytesInNamesShowAsSpacesAndStayInTheFile();
    void missingFileFromTheMenuIsCreatedEmpty();
    void nameBoxAtLoad_data();
    void nameBoxAtLoad();
    void blankNameIsRefusedThenANameIsEntered();
    void longNameStaysWholeInTheBoxButNotInItsLine();
    void scoreEqualToNoPlaceWritesNothing();
    void closeWarningNoThenYes();
    void escClosesFromAnyControl_data();
    void escClosesFromAnyControl();
    void clearThenEnter();
    void clearAnsweredNoChangesNothing();
    void clearTable7InAnEmptyFile();
    void statusHints_data();
    void statusHints();

    void dialogOutcomes_data();
    void dialogOutcomes();
    void dialogRollsUpOnceToItsSmallSize();
    void dialogKeys_data();
    void dialogKeys();

    void gameOverEntryThroughBothModalWindows();
    void gameOverWithoutEntryOpensTheTableForLooking();
    void menuShowsTheTableWithoutNameBoxDuringAGame();
    void unusableFileIsReportedOnceFromTheMenu();
    void unusableFileIsReportedOnceAtGameOver();
    void independentReaderSeesTheEntry();

    void entryWaitsForTheLockThenSaysItIsNotSavedAndTriesAgain();
    void entryWaitingForTheLockTakesItsPlaceWhenTheOtherLetsGo();
    void twoGamesEnteringAtOnceBothTakeTheirPlaces();
    void entryOnAFullDiskIsNotPlacedAndTriesAgain();
    void playerActsWhileTheEntryWaits_data();
    void playerActsWhileTheEntryWaits();
    void typedNameIsComposedBeforeItIsStored_data();
    void typedNameIsComposedBeforeItIsStored();

  private:
    // Message boxes answer from `answers` (OK when it is empty) and are kept in `boxes`.
    std::vector<Box> boxes;
    // Answers are taken from the front, one per box, after while_box_open has run.
    std::deque<int> answers;
    // Runs while a box is open, before it is answered (a real box runs the event loop).
    std::function<void()> while_box_open;
    // Rebuilt in init and destroyed in cleanup; the answer handler from init is attached to its
    // window, so each test starts with a fresh handler and an empty record of boxes.
    std::unique_ptr<FakeHost> host;
    // Carries table number, final score and the entry_allowed, scores_closed and table_view_only
    // flags between the game, the end-of-game dialog and the table window; init replaces it with a
    // fresh value.
    ScoreHandOver hand_over;

    // A game over whose total beats place 9 of `table`, as the dialog leaves it.
    void pending_entry(int table, int final_score) {
        // The calls follow the dialog's order: the game ends on a table, hands over its total,
        // then the entry is decided; afterwards scores_closed is 0 and entry_allowed is 1, as the
        // nameBoxAtLoad row for a pending entry checks.
        hand_over.game_over(table);
        hand_over.end_of_game(table, final_score);
        hand_over.decide_entry(true);
    }
    // The menu's way in: scores_closed becomes 1, and the name box stays hidden unless
    // entry_allowed is still set from an earlier pending entry.
    void view_only(int table) { hand_over.open_for_viewing(table); }
};

void ScoresWindowTest::initTestCase() {
    // Done once for the whole run; the windows built in every test use the fonts it sets up.
    install_font_substitutes();
}

void ScoresWindowTest::init() {
    // The filter is installed per test and the earlier handler kept, so cleanup can undo it even
    // if a test fails midway.
    qt_test_messages = qInstallMessageHandler(drop_size_hint_warnings);
    QFile::remove(kFile);
    // Two tests make a directory of this name; rmdir removes it only while it is empty, which is
    // how those tests leave it.
    QDir().rmdir(kFile);
    // A fresh value, so flags such as scores_closed do not carry over from the previous test.
    hand_over = ScoreHandOver{};
    boxes.clear();
    answers.clear();
    while_box_open = nullptr;
    host = std::make_unique<FakeHost>();
    // The game window's frame sets the reference point: dialogRollsUpOnceToItsSmallSize expects
    // the dialog's top edge to match this window's top edge.
    host->window.setGeometry(100, 40, twips(9030), twips(6990));
    // Shown so that its frame geometry is real before any dialog is placed against it.
    host->window.show();
    // Every message box under the host window goes to this callback instead of a real box: it
    // records the box, runs the hook while the box counts as open, then answers.
    new MessageBoxAnswers(&host->window,
                          [this](QWidget*, const QString& prompt, int style, const QString& title) {
                              boxes.push_back({prompt, style, title});
                              if (while_box_open) while_box_open();
                              // An empty queue answers OK, so tests that expect only information
                              // boxes need not set answers.
                              if (answers.empty()) return kAnswerOk;
                              const int answer = answers.front();
                              answers.pop_front();
                              return answer;
                          });
}

void ScoresWindowTest::cleanup() {
    qInstallMessageHandler(qt_test_messages);
    host.reset();
}

// ---------------------------------------------------------------------------------------
// The score table window

void ScoresWindowTest::titles_data() {
    // Table numbers 1 to 7 each have their own title; 0, no table, gives the general title.
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("title");
    QTest::newRow("1") << 1 << "ORSZÁGOK LEGJOBB ISMERŐI";
    QTest::newRow("2") << 2 << "NÖVÉNYEK LEGJOBB ISMERŐI";
    QTest::newRow("3") << 3 << "ÁLLATOK LEGJOBB ISMERŐI";
    QTest::newRow("4") << 4 << "FŐVÁROSOK LEGJOBB ISMERŐI";
    QTest::newRow("5") << 5 << "VEGYESBEN A LEGJOBBAK";
    QTest::newRow("6") << 6 << "HÍRES EMBEREK LEGJOBB ISMERŐI";
    QTest::newRow("7") << 7 << "FÖLDRAJZ LEGJOBB ISMERŐI";
    QTest::newRow("none") << 0 << "A legjobbak";
}

void ScoresWindowTest::titles() {
    QFETCH(int, table);
    QFETCH(QString, title);
    view_only(table);
    legjobbak w(*host, hand_over);
    // Title, object name and fixed size together; the size is given in twips and converted with
    // the program's own twips().
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(w.objectName(), QStringLiteral("legjobbak"));
    QCOMPARE(w.size(), QSize(twips(6060), twips(3885)));
}

void ScoresWindowTest::linesShowTheRecordAndCodeZeroAsNothing() {
    // The lines follow the order of the record as stored; the window does not sort it.
    put_fixture("unsorted.dat");
    view_only(1);
    legjobbak w(*host, hand_over);
    // Each line is " score - name" with the name padded to 25 characters. The lines for 40 and for
    // "Fel" are shorter, which is how this test expects code zero in a stored name to show.
    const QStringList expected = {" 5 - őűŐŰ                     ",
                                  " -3 - Mínusz                   ",
                                  " 40 - ",
                                  " 0 - Nulla                    ",
                                  " 32767 - Legtöbb                  ",
                                  " -32768 - Legkevesebb              ",
                                  " 1 - Egy                      ",
                                  " 0 - Fel",
                                  " 2 - Kettő                    "};
    // Label1 to Label9 hold the lines of places 1 to 9, and Label11(0) to Label11(8) hold the rank
    // numbers 1 to 9.
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(child<QLabel>(&w, QStringLiteral("Label%1").arg(i + 1).toLatin1())->text(),
                 expected[i]);
        QCOMPARE(child<QLabel>(&w, QStringLiteral("Label11(%1)").arg(i).toLatin1())->text(),
                 QString::number(i + 1));
    }
    // Scores out of order, negative scores and extreme 16-bit values raise no message.
    QVERIFY(boxes.empty());
}

void ScoresWindowTest::controlBytesInNamesShowAsSpacesAndStayInTheFile() {
    put_fixture("controls.dat");
    // Kept before anything runs, to prove later that viewing left the file untouched and that an
    // entry wrote the control bytes back unchanged.
    const QByteArray bytes = fixture_bytes("controls.dat");
    // Each place keeps its 25 characters, every control character shown as a space.
    auto line = [](const char* score, const char* name) {
        return QStringLiteral(" %1 - ").arg(QLatin1String(score)) +
               QString::fromUtf8(name).leftJustified(25);
    };
    const QStringList expected = {line("9", "Sor Törés"), line("8", "Esc [2J"),
                                  line("7", "      C1"), line("6", "Tab CR DEL "),
                                  line("5", "   Egy")};
    // Only the first five places are checked, since they hold the names with control bytes.
    auto check_lines = [&](QWidget* w) {
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(child<QLabel>(w, QStringLiteral("Label%1").arg(i + 1).toLatin1())->text(),
                     expected[i]);
        }
    };
    // Shown from the menu: the lines, and the file not touched.
    ModalDriver driver({{"legjobbak", [&](QWidget* w) {
                             check_lines(w);
                             // Esc closes the table, which lets show_score_table_from_menu return.
                             QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
                         }}});
    show_score_table_from_menu(*host, hand_over, 1);
    QVERIFY(driver.finished());
    // Opening from the menu only reads, so the file keeps every byte.
    QCOMPARE(file_bytes(), bytes);

    // An entry below them writes their bytes back as they were.
    pending_entry(1, 1);
    legjobbak w(*host, hand_over);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    type_text(w.beir_neve, QStringLiteral("Ede"));
    QTest::keyClick(w.beir_neve, Qt::Key_Return);
    check_lines(&w);
    // lines[5] is place 6, the first place after the five filled ones.
    QCOMPARE(w.lines[5]->text(), QStringLiteral(" 1 - Ede                      "));
    const QByteArray after = file_bytes();
    // Size unchanged: the entry rewrites record 1 in place.
    QCOMPARE(after.size(), bytes.size());
    // The first 10 bytes are the five 16-bit scores of places 1 to 5; bytes 10 to 17 are skipped,
    // since place 6's score changed.
    QCOMPARE(after.left(10), bytes.left(10));
    // The names of places 1 to 5 start at byte 18 and are written back with their control bytes as
    // they were.
    QCOMPARE(after.mid(18, 5 * 25), bytes.mid(18, 5 * 25));
    // Place 6's name starts at 18 + 5 × 25 = 143.
    QCOMPARE(after.mid(18 + 5 * 25, 25), stored("Ede"));
}

void ScoresWindowTest::missingFileFromTheMenuIsCreatedEmpty() {
    pending_entry(4, 500);        // an earlier game's total that beats every place:
    hand_over.window_unloaded();  // the menu only shows the table
    ModalDriver driver({{"legjobbak", [](QWidget* w) {
                             QVERIFY(!child<QLineEdit>(w, "beir_neve")->isVisible());
                             // A missing file shows as a zero score and an empty name.
                             QCOMPARE(child<QLabel>(w, "Label9")->text(), QStringLiteral(" 0 - "));
                             QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
                         }}});
    show_score_table_from_menu(*host, hand_over, 4);
    QVERIFY(driver.finished());
    QVERIFY(QFile::exists(kFile));
    // The file is created with no bytes at all, not with a zeroed record.
    QCOMPARE(file_bytes().size(), 0);
    QVERIFY(boxes.empty());  // no warning when only looking
    // Closing from the menu restarts the game timer once and keeps the table number.
    QCOMPARE(host->timer1_switched_on, 1);
    QCOMPARE(hand_over.table_number(), 4);
    QCOMPARE(hand_over.scores_closed(), 1);
}

void ScoresWindowTest::nameBoxAtLoad_data() {
    QTest::addColumn<QString>("opening");
    QTest::addColumn<int>("scoresClosed");
    QTest::addColumn<int>("entryAllowed");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("focus");
    // Columns: how the window is opened, the expected scores_closed and entry_allowed before it is
    // built, whether the name box shows, the status text and the focused control.
    QTest::newRow("entry pending") << "pending" << 0 << 1 << true << kTypeYourName << "beir_neve";
    QTest::newRow("from the menu") << "menu" << 1 << 0 << false << ""
                                   << "Command1";
    QTest::newRow("no place reached") << "no place" << 1 << 0 << false << ""
                                      << "Command1";
    QTest::newRow("entry allowed shows a hidden box")
        << "pending, then menu" << 1 << 1 << true << kTypeYourName << "beir_neve";
}

void ScoresWindowTest::nameBoxAtLoad() {
    QFETCH(QString, opening);
    QFETCH(int, scoresClosed);
    QFETCH(int, entryAllowed);
    QFETCH(bool, visible);
    QFETCH(QString, status);
    QFETCH(QString, focus);
    put_fixture("ranked.dat");
    // "pending" as prefix makes a pending entry and "menu" as suffix then opens for viewing; the
    // last row does both, so scores_closed becomes 1 while entry_allowed stays 1.
    if (opening.startsWith(QStringLiteral("pending"))) pending_entry(1, 15);
    if (opening.endsWith(QStringLiteral("menu"))) view_only(1);
    // A total of 5 with no entry decided, as the dialog leaves it when the score takes no place.
    if (opening == QStringLiteral("no place")) {
        hand_over.game_over(1);
        hand_over.end_of_game(1, 5);
        hand_over.decide_entry(false);
    }
    QCOMPARE(hand_over.scores_closed(), scoresClosed);
    QCOMPARE(hand_over.entry_allowed(), entryAllowed);
    legjobbak w(*host, hand_over);
    // At construction the box is visible only when scores_closed is 0; the last row shows it
    // hidden at load and visible after show, because entry_allowed is still 1.
    QCOMPARE(w.beir_neve->isVisibleTo(&w), scoresClosed == 0);  // at load
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.beir_neve->isVisible(), visible);
    QCOMPARE(w.Label10->text(), status);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // done(0) closes directly, bypassing the close button and its warning.
    w.done(0);
}

void ScoresWindowTest::blankNameIsRefusedThenANameIsEntered() {
    put_fixture("ranked.dat");
    pending_entry(1, 15);
    legjobbak w(*host, hand_over);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A name of only spaces counts as blank and is refused.
    type_text(w.beir_neve, QStringLiteral("  "));
    QTest::keyClick(w.beir_neve, Qt::Key_Return);
    QCOMPARE(boxes.size(), 1u);
    // The prompt ends its first line with LF then CR, in that order, and is compared as such.
    QCOMPARE(boxes[0].prompt, QStringLiteral("           Nincs név beírva.\n\r"
                                             "Anonymusként nem menthető az eredmény."));
    QCOMPARE(boxes[0].style, 16);
    QCOMPARE(boxes[0].title, kWarning);
    // A refused name writes nothing.
    QCOMPARE(file_bytes(), fixture_bytes("ranked.dat"));
    QCOMPARE(w.Label10->text(), kTypeYourName);
    // table_view_only stays 0 until an entry is in the file; that flag is what lets a later close
    // skip the warning.
    QCOMPARE(hand_over.table_view_only(), 0);
    QVERIFY(w.beir_neve->isEnabled());

    // Typing goes on after the two spaces; the name keeps them.
    type_text(w.beir_neve, QStringLiteral("Péter"));
    QTest::keyClick(w.beir_neve, Qt::Key_Return);
    QCOMPARE(boxes.size(), 1u);
    // In ranked.dat, 15 falls between 20 and 10, so it takes place 2: its name is at 18 + 25 and
    // Béla moves down to 18 + 2 × 25.
    const QByteArray rec = record(file_bytes(), 1);
    QCOMPARE(rec.left(10), QByteArray::fromHex("14000f000a000a000500"));  // 20 10 15 10 5
    QCOMPARE(rec.mid(18 + 25, 25), stored("  Péter"));
    QCOMPARE(rec.mid(18 + 2 * 25, 25), stored("Béla"));
    QCOMPARE(w.Label10->text(), QStringLiteral("Azért sikerült MÁSODIK helyre beiratkozni."));
    QCOMPARE(w.lines[1]->text(), QStringLiteral(" 15 -   Péter                  "));
    QCOMPARE(w.lines[2]->text(), QStringLiteral(" 10 - Béla                     "));
    QVERIFY(w.beir_neve->isVisible());
    // After an entry the box stays visible with the name but is disabled, and the focus moves to
    // the close button.
    QVERIFY(!w.beir_neve->isEnabled());
    QCOMPARE(w.beir_neve->text(), QStringLiteral("  Péter"));
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    QCOMPARE(hand_over.table_view_only(), 1);

    // A second Enter in the disabled box does nothing; closing needs no warning now.
    const QByteArray after = file_bytes();
    // Enter in the disabled box must not enter the name a second time; the file is compared byte
    // for byte.
    QTest::keyClick(w.beir_neve, Qt::Key_Return);
    QCOMPARE(file_bytes(), after);
    // No new box: closing after a saved entry asks nothing, and then clears table_view_only and
    // entry_allowed.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(boxes.size(), 1u);
    QVERIFY(!w.isVisible());
    QCOMPARE(hand_over.table_view_only(), 0);
    QCOMPARE(hand_over.scores_closed(), 1);
    QCOMPARE(hand_over.entry_allowed(), 0);
}

void ScoresWindowTest::longNameStaysWholeInTheBoxButNotInItsLine() {
    // No score file exists here, since init removed it.
    pending_entry(2, 7);
    legjobbak w(*host, hand_over);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QString name = QStringLiteral("Árvíztűrő tükörfúrógép és még tizenöt fa");
    // 40 characters, to prove a name longer than the 25 that are stored.
    QCOMPARE(name.size(), 40);
    type_text(w.beir_neve, name);
    QTest::keyClick(w.beir_neve, Qt::Key_Return);
    QCOMPARE(w.beir_neve->text(), name);
    // The line shows the first 25 characters, while the box keeps all 40.
    QCOMPARE(w.lines[0]->text(), QStringLiteral(" 7 - ") + name.left(25));
    QCOMPARE(record(file_bytes(), 2).mid(18, 25), cp("Árvíztűrő tükörfúrógép és"));
    // Table 2 is record 2: writing it into a missing file makes 2 × 243 = 486 bytes, and record 1
    // before it is all zeros.
    QCOMPARE(file_bytes().size(), 486);  // record 1 of the new file reads as zeros
    QCOMPARE(record(file_bytes(), 1), QByteArray(243, '\0'));
    w.done(0);
}

void ScoresWindowTest::scoreEqualToNoPlaceWritesNothing() {
    // Opened with an entry though the score takes no place: the status keeps "GRATULÁLOK...".
    QFile(kFile).open(QIODevice::WriteOnly);
    // A score of 0 against an empty table takes no place, yet the entry is forced to be pending.
    pending_entry(3, 0);
    legjobbak w(*host, hand_over);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    type_text(w.beir_neve, QStringLiteral("Senki"));
    QTest::keyClick(w.beir_neve, Qt::Key_Return);
    // The status keeps the dialog's congratulation and the file stays empty: no place means
    // nothing written.
    QCOMPARE(w.Label10->text(), QStringLiteral("GRATULÁLOK..."));
    QCOMPARE(file_bytes().size(), 0);
    w.done(0);
}

void ScoresWindowTest::closeWarningNoThenYes() {
    put_fixture("ranked.dat");
    // 50 beats every place in ranked.dat, so the close question is about a real unsaved score.
    pending_entry(1, 50);
    legjobbak w(*host, hand_over);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The first close is answered No, the second Yes.
    answers = {kAnswerNo, kAnswerYes};
    // The focus is put on the clear button first, to show that answering No moves it to the name
    // box instead of leaving it where it was.
    w.Command2->setFocus();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].prompt, QStringLiteral("Nem mentetted el a pontjaidat mégis kilépsz ?"));
    QCOMPARE(boxes[0].style, 36);
    QCOMPARE(boxes[0].title, kWarning);
    QVERIFY(w.isVisible());
    QVERIFY(w.beir_neve->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.beir_neve);
    // The timer stays off while the window stays open.
    QCOMPARE(host->timer1_switched_on, 0);

    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(boxes.size(), 2u);
    QVERIFY(!w.isVisible());
    // Leaving without saving still ends the window as accepted.
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // A score that was never entered leaves the file as it was.
    QCOMPARE(file_bytes(), fixture_bytes("ranked.dat"));  // the score is lost
    QCOMPARE(hand_over.table_view_only(), 0);
    QCOMPARE(hand_over.scores_closed(), 1);
    QCOMPARE(hand_over.entry_allowed(), 0);
    QCOMPARE(host->timer1_switched_on, 1);
}

void ScoresWindowTest::escClosesFromAnyControl_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("pending");
    // Esc must close from each focused control; only the rows with a pending entry ask the close
    // question.
    QTest::newRow("name box, entry pending") << "beir_neve" << true;
    QTest::newRow("close button, entry pending") << "Command1" << true;
    QTest::newRow("clear button, entry pending") << "Command2" << true;
    QTest::newRow("close button, looking") << "Command1" << false;
    QTest::newRow("clear button, looking") << "Command2" << false;
}

void ScoresWindowTest::escClosesFromAnyControl() {
    QFETCH(QString, focus);
    QFETCH(bool, pending);
    if (pending) {
        pending_entry(6, 3);
    } else {
        view_only(6);
    }
    legjobbak w(*host, hand_over);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The object names in the rows are those of the window's controls.
    w.findChild<QWidget*>(focus)->setFocus();
    // Yes is queued for the close question; in the looking rows it is simply never used.
    answers = {kAnswerYes};
    QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(boxes.size(), pending ? 1u : 0u);
    QCOMPARE(host->timer1_switched_on, 1);
}

void ScoresWindowTest::clearThenEnter() {
    put_fixture("ranked.dat");
    // A score of 3 would take place 6 in ranked.dat, but the table is cleared first.
    pending_entry(1, 3);
    legjobbak w(*host, hand_over);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Yes to the clear question.
    answers = {kAnswerYes};
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].prompt, QStringLiteral("Biztos törölni akarod a pontokat ?"));
    QCOMPARE(boxes[0].style, 20);
    QCOMPARE(boxes[0].title, kWarning);
    // A cleared record is 18 zero bytes of scores and 225 spaces of names; table 1 is record 1, so
    // the file is exactly this record.
    QByteArray empty = QByteArray(18, '\0') + QByteArray(225, ' ');
    QCOMPARE(file_bytes(), empty);
    // The lines still show the old table; the focus is on the close button.
    QCOMPARE(w.lines[0]->text(), QStringLiteral(" 20 - Anna                     "));
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    QCOMPARE(w.Label10->text(), kTypeYourName);

    w.beir_neve->setFocus();
    type_text(w.beir_neve, QStringLiteral("Ödön"));
    // The keypad Enter enters just like Return.
    QTest::keyClick(w.beir_neve, Qt::Key_Enter);
    QCOMPARE(w.Label10->text(), QStringLiteral("Sikerült ELSŐ helyre beiratkozni."));
    QByteArray expected = empty;
    // In the cleared table 3 takes place 1: its little-endian low byte goes to byte 0, and the
    // high byte stays 0.
    expected[0] = 3;
    expected.replace(18, 25, stored("Ödön"));
    QCOMPARE(file_bytes(), expected);
    QCOMPARE(w.lines[0]->text(), QStringLiteral(" 3 - Ödön                     "));
    for (int i = 1; i < 9; ++i)
        QCOMPARE(w.lines[i]->text(), QStringLiteral(" 0 - ") + QString(25, ' '));
    w.done(0);
}

void ScoresWindowTest::clearAnsweredNoChangesNothing() {
    put_fixture("ranked.dat");
    view_only(1);
    legjobbak w(*host, hand_over);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Compared after the No, which must leave every byte.
    const QByteArray before = file_bytes();
    answers = {kAnswerNo};
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(file_bytes(), before);
    w.done(0);
}

void ScoresWindowTest::clearTable7InAnEmptyFile() {
    // An empty score file, as in an earlier test.
    QFile(kFile).open(QIODevice::WriteOnly);
    view_only(7);
    legjobbak w(*host, hand_over);
    answers = {kAnswerYes};
    // click() works on the hidden window; the question still goes through the answer handler.
    w.Command2->click();
    const QByteArray bytes = file_bytes();
    // Clearing table 7 in an empty file writes 7 × 243 = 1701 bytes: records 1 to 6 as zeros and
    // record 7 as a cleared record.
    QCOMPARE(bytes.size(), 1701);
    QCOMPARE(bytes.left(6 * 243), QByteArray(6 * 243, '\0'));
    QCOMPARE(record(bytes, 7), QByteArray(18, '\0') + QByteArray(225, ' '));
    w.done(0);
}

void ScoresWindowTest::statusHints_data() {
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("status");
    QTest::newRow("clear button")
        << "Command2"
        << "A ponttábla törlése, ha már unod hogy nem tudod megelőzni az elsőt.";
    QTest::newRow("close button") << "Command1"
                                  << "Az ablak bezárása.";
    QTest::newRow("name box") << "beir_neve" << kTypeYourName;
    QTest::newRow("surface") << "legjobbak"
                             << "";
    QTest::newRow("line of place 3") << "Label3"
                                     << "before";
    QTest::newRow("rank number") << "Label11(4)"
                                 << "before";
    QTest::newRow("status line") << "Label10"
                                 << "before";
}

void ScoresWindowTest::statusHints() {
    QFETCH(QString, over);
    QFETCH(QString, status);
    pending_entry(5, 1);
    legjobbak w(*host, hand_over);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A marker, so controls that leave the status alone can be told apart from the surface, which
    // sets it empty.
    w.Label10->setText(QStringLiteral("before"));
    // The window's own object name stands for its surface, reached without findChild.
    QWidget* target = over == w.objectName() ? &w : w.findChild<QWidget*>(over);
    QVERIFY(target);
    // The surface is tested at a point where no control stands.
    const QPoint at = target == &w ? QPoint(twips(400), twips(3000)) : target->rect().center();
    // The point is mapped into window coordinates because the move goes to the window handle.
    QTest::mouseMove(w.windowHandle(), target->mapTo(&w, at));
    QCOMPARE(w.Label10->text(), status);
    w.done(0);
}

// ---------------------------------------------------------------------------------------
// The end-of-game dialog

void ScoresWindowTest::dialogOutcomes_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("total");  // empty: the game handed none over
    QTest::addColumn<bool>("entry");
    // With no file every place is 0; a total must be above place 9 to enter, so 0 and a missing
    // total do not enter, while 1 does.
    QTest::newRow("0 against zeros") << "" << 5 << "0" << false;
    QTest::newRow("no total handed over") << "" << 5 << "" << false;
    QTest::newRow("1 against zeros") << "" << 5 << "1" << true;
    // The ninth stored score in unsorted.dat is 2, as linesShowTheRecordAndCodeZeroAsNothing
    // shows, even though lower scores stand above it: the comparison goes by place 9, and an equal
    // total does not enter.
    QTest::newRow("equal to place 9") << "unsorted.dat" << 1 << "2" << false;
    QTest::newRow("one above place 9") << "unsorted.dat" << 1 << "3" << true;
    QTest::newRow("only 8 places above 0") << "partial400.dat" << 2 << "1" << true;
    QTest::newRow("negative total") << "" << 3 << "-4" << false;
}

void ScoresWindowTest::dialogOutcomes() {
    QFETCH(QString, fixture);
    QFETCH(int, table);
    QFETCH(QString, total);
    QFETCH(bool, entry);
    // Rows with no fixture run with no score file at all.
    if (!fixture.isEmpty()) put_fixture(fixture.toLatin1().constData());
    hand_over.game_over(table);
    // With no total handed over, final_score is compared with the int of an empty string, which is
    // 0.
    if (!total.isEmpty()) hand_over.end_of_game(table, total.toInt());
    Form1 dialog(*host, hand_over);
    QCOMPARE(dialog.objectName(), QStringLiteral("Form1"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Játék Vége"));
    QCOMPARE(dialog.Label1->text(), entry ? QStringLiteral("G R A T U L Á L O K")
                                          : QStringLiteral("Ezt sajnos nem találtad ki."));
    QCOMPARE(dialog.Command1->text(), entry ? QStringLiteral("&Beiratkozhatsz a legjobbak közé")
                                            : QStringLiteral("&Nem lehet beiratkozni"));
    // The dialog decides the entry: an entry leaves scores_closed at 0, and no entry closes the
    // scores.
    QCOMPARE(hand_over.entry_allowed(), entry ? 1 : 0);
    QCOMPARE(hand_over.scores_closed(), entry ? 0 : 1);
    QCOMPARE(hand_over.final_score(), total.toInt());  // the dialog only weighs it
    // The message line is centred on 2160 twips.
    QVERIFY(qAbs(dialog.Label1->geometry().center().x() - twips(2160)) <= 1);
    QVERIFY(boxes.empty());
}

void ScoresWindowTest::dialogRollsUpOnceToItsSmallSize() {
    hand_over.game_over(1);
    Form1 dialog(*host, hand_over);
    // Before show the dialog has its full height of 6795 twips; showing it rolls it up to 1525.
    QCOMPARE(dialog.outer_height_twips(), 6795);
    QCOMPARE(dialog.frameGeometry().height(), twips(6795));
    // Centred across the screen, its top edge at the game window's top edge.
    const QRect screen = dialog.screen()->geometry();
    QCOMPARE(dialog.frameGeometry().top(), host->window.frameGeometry().top());
    // Within two pixels of the screen centre, allowing for rounding of the frame.
    QVERIFY(qAbs(dialog.frameGeometry().center().x() - screen.center().x()) <= 2);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.Command1);
    QCOMPARE(dialog.outer_height_twips(), 1525);
    QCOMPARE(dialog.frameGeometry().height(), twips(1525));
    QCOMPARE(dialog.frameGeometry().top(), host->window.frameGeometry().top());
    QVERIFY(qAbs(dialog.frameGeometry().center().x() - screen.center().x()) <= 2);
    // Gaining the focus again never takes it below 1525.
    dialog.Command1->clearFocus();
    dialog.Command1->setFocus();
    QCOMPARE(dialog.outer_height_twips(), 1525);
    QCOMPARE(dialog.frameGeometry().height(), twips(1525));
    QVERIFY(dialog.isVisible());
    // The button closes the dialog at the end of the test.
    dialog.Command1->click();
}

void ScoresWindowTest::dialogKeys_data() {
    QTest::addColumn<int>("key");
    // presses tells whether the key counts as pressing the dialog's button and closing it.
    QTest::addColumn<bool>("presses");
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << true;
    QTest::newRow("Ctrl") << int(Qt::Key_Control) << true;
    QTest::newRow("Alt") << int(Qt::Key_Alt) << true;
    QTest::newRow("Tab 9") << int(Qt::Key_Tab) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("left arrow") << int(Qt::Key_Left) << true;
    QTest::newRow("digit") << int(Qt::Key_7) << true;
    QTest::newRow("letter") << int(Qt::Key_Q) << true;
    QTest::newRow("F1") << int(Qt::Key_F1) << true;
    QTest::newRow("F11 122") << int(Qt::Key_F11) << true;
    QTest::newRow("F12 123") << int(Qt::Key_F12) << false;
    QTest::newRow("comma") << int(Qt::Key_Comma) << false;
    QTest::newRow("period") << int(Qt::Key_Period) << false;
    QTest::newRow("Backspace 8") << int(Qt::Key_Backspace) << false;
}

void ScoresWindowTest::dialogKeys() {
    QFETCH(int, key);
    QFETCH(bool, presses);
    put_fixture("ranked.dat");
    hand_over.game_over(1);
    hand_over.end_of_game(1, 6);
    Form1 dialog(*host, hand_over);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // A press alone, with no release, must be enough.
    QTest::keyPress(dialog.windowHandle(), Qt::Key(key));
    QCOMPARE(dialog.pressed(), presses);
    // A pressing key closes the dialog; any other key leaves it open.
    QCOMPARE(dialog.isVisible(), !presses);
    if (presses) {
        // ranked.dat's ninth place holds 0, as independentReaderSeesTheEntry shows, so a total of
        // 6 earns an entry.
        QCOMPARE(hand_over.entry_allowed(), 1);
        QCOMPARE(hand_over.scores_closed(), 0);
    } else {
        // Keys that do not press leave the dialog open, so the test presses the button itself.
        dialog.Command1->click();
    }
}

// ---------------------------------------------------------------------------------------
// Whole openings with modal windows

void ScoresWindowTest::gameOverEntryThroughBothModalWindows() {
    put_fixture("partial400.dat");
    // partial400.dat is 400 bytes and already reaches into record 2, so making room for table 2
    // leaves the size as it is.
    make_room_at_game_over(*host, hand_over, 2);  // two records already: nothing written
    QCOMPARE(file_bytes().size(), 400);
    ModalDriver driver({
        {"Form1", [](QWidget* w) { QTest::keyClick(w->windowHandle(), Qt::Key_Shift); }},
        {"legjobbak",
         [](QWidget* w) {
             QVERIFY(QTest::qWaitForWindowActive(w));
             auto* box = child<QLineEdit>(w, "beir_neve");
             QVERIFY(box->isVisible());
             QCOMPARE(QApplication::focusWidget(), box);
             type_text(box, QStringLiteral("Győző"));
             QTest::keyClick(box, Qt::Key_Return);
             // After the saved entry, Esc closes without a question.
             QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
         }},
    });
    // Runs the dialog and then the table as modal windows, table 2 with a total of 8; the driver
    // answers both.
    show_end_of_game_dialog(*host, hand_over, 2, 8);
    QVERIFY(driver.finished());
    QVERIFY(boxes.empty());
    const QByteArray file = file_bytes();
    // The entry completes record 2, giving 2 × 243 bytes, while record 1 keeps its bytes.
    QCOMPARE(file.size(), 486);
    QCOMPARE(file.left(243), fixture_bytes("partial400.dat").left(243));
    const QByteArray rec = record(file, 2);
    // The scores of record 2 after the entry; the names show Győző at place 1 and Ödön, the
    // fixture's first, moved to place 2.
    QCOMPARE(rec.left(18), QByteArray::fromHex("080007000600050004000300020001000000"));
    QCOMPARE(rec.mid(18, 25), stored("Győző"));
    QCOMPARE(rec.mid(43, 25), stored("Ödön"));
    QCOMPARE(host->timer1_switched_on, 1);
    QCOMPARE(hand_over.scores_closed(), 1);
    QCOMPARE(hand_over.entry_allowed(), 0);
}

void ScoresWindowTest::gameOverWithoutEntryOpensTheTableForLooking() {
    // With no file, making room for table 5 creates five records: 5 × 243 = 1215 bytes.
    make_room_at_game_over(*host, hand_over, 5);
    QCOMPARE(file_bytes().size(), 1215);
    ModalDriver driver({
        {"Form1",
         [](QWidget* w) {
             QCOMPARE(child<QPushButton>(w, "Command1")->text(),
                      QStringLiteral("&Nem lehet beiratkozni"));
             // Return presses the button even when it offers no entry; the table then opens for
             // looking.
             QTest::keyClick(w->windowHandle(), Qt::Key_Return);
         }},
        {"legjobbak",
         [](QWidget* w) {
             QCOMPARE(w->windowTitle(), QStringLiteral("VEGYESBEN A LEGJOBBAK"));
             QVERIFY(!child<QLineEdit>(w, "beir_neve")->isVisible());
             child<QPushButton>(w, "Command1")->click();
         }},
    });
    // A total of 0 against a zeroed table earns no entry.
    show_end_of_game_dialog(*host, hand_over, 5, 0);
    QVERIFY(driver.finished());
    QVERIFY(boxes.empty());
    QCOMPARE(host->timer1_switched_on, 1);
}

void ScoresWindowTest::menuShowsTheTableWithoutNameBoxDuringAGame() {
    put_fixture("ranked.dat");
    pending_entry(1, 99);  // an earlier game's total, with the window of its game over closed
    hand_over.window_unloaded();
    ModalDriver driver({{"legjobbak", [](QWidget* w) {
                             QVERIFY(QTest::qWaitForWindowActive(w));
                             QCOMPARE(w->windowTitle(), QStringLiteral("ORSZÁGOK LEGJOBB ISMERŐI"));
                             QVERIFY(!child<QLineEdit>(w, "beir_neve")->isVisible());
                             // Opened from the menu, the status line starts empty and the focus is
                             // on the close button.
                             QCOMPARE(child<QLabel>(w, "Label10")->text(), QString());
                             QCOMPARE(QApplication::focusWidget()->objectName(),
                                      QStringLiteral("Command1"));
                             child<QPushButton>(w, "Command1")->click();
                         }}});
    show_score_table_from_menu(*host, hand_over, 1);
    QVERIFY(driver.finished());
    QVERIFY(boxes.empty());
    // Viewing keeps the earlier total and leaves table_view_only at 0.
    QCOMPARE(hand_over.final_score(), 99);
    QCOMPARE(hand_over.table_view_only(), 0);
}

void ScoresWindowTest::unusableFileIsReportedOnceFromTheMenu() {
    // A directory in place of the file makes it unusable.
    QVERIFY(QDir().mkdir(kFile));
    ModalDriver driver({{"legjobbak", [](QWidget* w) {
                             // The table shows as empty.
                             QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral(" 0 - "));
                             QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
                         }}});
    show_score_table_from_menu(*host, hand_over, 3);
    QVERIFY(driver.finished());
    // Only the read error: closing the table raises no second box.
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].title, QStringLiteral("! HIBA !"));
    QCOMPARE(boxes[0].style, 16);
    QCOMPARE(boxes[0].prompt,
             QStringLiteral("A pontokat tartalmazó legek.dat fájl nem olvasható.\r\n"
                            "A legek.dat nem fájl, hanem egy mappa neve."));
    QCOMPARE(host->timer1_switched_on, 1);
}

void ScoresWindowTest::unusableFileIsReportedOnceAtGameOver() {
    QVERIFY(QDir().mkdir(kFile));
    // Making room at game over tells the write error once.
    make_room_at_game_over(*host, hand_over, 7);
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].title, QStringLiteral("! HIBA !"));
    QVERIFY(boxes[0].prompt.startsWith(
        QStringLiteral("A pontokat tartalmazó legek.dat fájl nem írható")));
    // The game goes on: the dialog and the window open without another message. The entry
    // that cannot be written is told, never shown as placed, and closing warns.
    ModalDriver driver({
        {"Form1", [](QWidget* w) { QTest::keyClick(w->windowHandle(), Qt::Key_A); }},
        {"legjobbak",
         [](QWidget* w) {
             QVERIFY(QTest::qWaitForWindowActive(w));
             auto* box = child<QLineEdit>(w, "beir_neve");
             type_text(box, QStringLiteral("Ede"));
             QTest::keyClick(box, Qt::Key_Return);
             // The failed entry restores the typing status and keeps the box enabled for another
             // try.
             QCOMPARE(child<QLabel>(w, "Label10")->text(), kTypeYourName);
             QVERIFY(box->isEnabled());
             QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
         }},
    });
    // OK for the message that the entry cannot be saved, then Yes to leave without saving.
    answers = {kAnswerOk, kAnswerYes};
    show_end_of_game_dialog(*host, hand_over, 7, 12);
    QVERIFY(driver.finished());
    // Three boxes in all: one from making room, one from the entry, one from closing.
    QCOMPARE(boxes.size(), 3u);
    QCOMPARE(
        boxes[1].prompt,
        QStringLiteral("A pontokat tartalmazó legek.dat fájl nem írható, ennek a játéknak az "
                       "eredménye nem menthető.\r\nA legek.dat nem fájl, hanem egy mappa neve."));
    QCOMPARE(boxes[2].prompt, QStringLiteral("Nem mentetted el a pontjaidat mégis kilépsz ?"));
    // The directory is left as it was.
    QVERIFY(QFileInfo(kFile).isDir());

    // The next opening from the menu tells it again.
    ModalDriver menu(
        {{"legjobbak", [](QWidget* w) { QTest::keyClick(w->windowHandle(), Qt::Key_Escape); }}});
    show_score_table_from_menu(*host, hand_over, 7);
    // The menu reports the error again, bringing the count to four.
    QCOMPARE(boxes.size(), 4u);
}

void ScoresWindowTest::independentReaderSeesTheEntry() {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // The check needs an outside reader; without python3 the test is skipped, not failed.
    if (python.isEmpty()) QSKIP("python3 is not installed");
    put_fixture("ranked.dat");
    pending_entry(1, 12);
    {
        legjobbak w(*host, hand_over);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The name uses ő, ű, Ő and Ű, letters that Windows-1250 holds, to check their bytes
        // through an outside decoder.
        type_text(w.beir_neve, QStringLiteral("Őrző Űrhajós"));
        QTest::keyClick(w.beir_neve, Qt::Key_Return);
        w.done(0);
    }
    // Read as laid out: nine little-endian int16 scores, then nine names of 25 bytes.
    const char* script =
        "import struct\n"
        "data = open('legek.dat', 'rb').read()\n"
        "rec = data[0:243]\n"
        "scores = struct.unpack('<9h', rec[:18])\n"
        "names = [rec[18 + 25 * i:43 + 25 * i].decode('cp1250') for i in range(9)]\n"
        "for s, n in zip(scores, names): print('%d|%s|' % (s, n))\n";
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromLatin1(script)});
    // Up to a minute, to allow for a slow start of the interpreter.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    // value() returns an empty string past the end, so output that is too short fails the
    // comparisons instead of crashing.
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    QCOMPARE(lines.value(0), QStringLiteral("20|Anna                     |"));
    // 12 falls between 20 and 10, so it takes place 2 and the others move down one place.
    QCOMPARE(lines.value(1), QStringLiteral("12|Őrző Űrhajós             |"));
    QCOMPARE(lines.value(2), QStringLiteral("10|Béla                     |"));
    QCOMPARE(lines.value(4), QStringLiteral("5|Dénes                    |"));
    QCOMPARE(lines.value(8), QStringLiteral("0|                         |"));
}

// ---------------------------------------------------------------------------------------
// An entry is never shown as placed unless it is in the file

void ScoresWindowTest::entryWaitsForTheLockThenSaysItIsNotSavedAndTriesAgain() {
    put_fixture("ranked.dat");
    pending_entry(1, 15);
    legjobbak w(*host, hand_over);
    // A short patience, so the wait gives up quickly.
    w.entry_patience = std::chrono::milliseconds(300);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The other program's exclusive lock keeps the entry from writing.
    OtherProgram other;
    QVERIFY2(other.held(), "the other program did not get the lock");
    type_text(w.beir_neve, QStringLiteral("Ede"));
    QTest::keyClick(w.beir_neve, Qt::Key_Return);
    // Enter has returned while the entry waits: the window answers, and shows that it waits.
    QVERIFY2(w.entry_waiting(), "the entry did not wait for the other program");
    QCOMPARE(w.Label10->text(), QStringLiteral("GRATULÁLOK..."));
    // While the entry waits, varakozas shows, the cursor is busy and the name box is disabled.
    QVERIFY(w.varakozas->isVisible());
    QVERIFY(busy_cursor_shown());
    QVERIFY(!w.beir_neve->isEnabled());
    // A move sent straight to the close button, to show that hover hints still change the status
    // while the entry waits.
    QMouseEvent over(QEvent::MouseMove, QPointF(5, 5),
                     QPointF(w.Command1->mapToGlobal(QPoint(5, 5))), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.Command1, &over);
    QCOMPARE(w.Label10->text(), QStringLiteral("Az ablak bezárása."));
    // Waits up to 20 seconds for the 300 ms patience to run out.
    QTRY_VERIFY2_WITH_TIMEOUT(!w.entry_waiting(), "the entry went on waiting past its patience",
                              20000);
    // Told, not shown as placed; the name box takes Enter again.
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].prompt, kFileInUse);
    QCOMPARE(boxes[0].style, 16);
    QCOMPARE(boxes[0].title, QStringLiteral("! HIBA !"));
    // The name box takes Enter again, still holding the typed name and the focus.
    QCOMPARE(w.Label10->text(), kTypeYourName);
    QVERIFY(w.beir_neve->isVisible());
    QVERIFY(w.beir_neve->isEnabled());
    QCOMPARE(w.beir_neve->text(), QStringLiteral("Ede"));
    QCOMPARE(QApplication::focusWidget(), w.beir_neve);
    QVERIFY(!w.varakozas->isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
    // Place 2 still shows Béla: a failed entry never shows as placed.
    QCOMPARE(w.lines[1]->text(), QStringLiteral(" 10 - Béla                     "));
    QCOMPARE(file_bytes(), fixture_bytes("ranked.dat"));
    QCOMPARE(hand_over.table_view_only(), 0);  // closing would warn

    other.release();
    // With the lock released, the same Enter writes at once.
    QTest::keyClick(w.beir_neve, Qt::Key_Return);
    QVERIFY(!w.entry_waiting());
    QCOMPARE(w.Label10->text(), QStringLiteral("Azért sikerült MÁSODIK helyre beiratkozni."));
    QCOMPARE(record(file_bytes(), 1).mid(18 + 25, 25), stored("Ede"));
    QCOMPARE(w.lines[1]->text(), QStringLiteral(" 15 - Ede                      "));
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(hand_over.table_view_only(), 1);
    w.done(0);
}

void ScoresWindowTest::entryWaitingForTheLockTakesItsPlaceWhenTheOtherLetsGo() {
    put_fixture("ranked.dat");
    pending_entry(1, 15);
    // The other program enters 30 for Zsófi while it holds the file.
    ScoreRecord theirs = decode_record([] {
        RecordBytes bytes{};
        const QByteArray file = fixture_bytes("ranked.dat");
        std::copy(file.begin(), file.begin() + 243, bytes.begin());
        return bytes;
    }());
    insert_score(theirs, 30, cp("Zsófi").toStdString());
    const RecordBytes theirs_bytes = encode_record(theirs);
    legjobbak w(*host, hand_over);
    w.entry_patience = std::chrono::seconds(30);  // far beyond any delay of a loaded machine
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The other program writes this record as record 1 as it lets go.
    OtherProgram other(QByteArray(reinterpret_cast<const char*>(theirs_bytes.data()), 243));
    QVERIFY2(other.held(), "the other program did not get the lock");
    type_text(w.beir_neve, QStringLiteral("Ede"));
    QTest::keyClick(w.beir_neve, Qt::Key_Return);
    QVERIFY2(w.entry_waiting(), "the entry did not wait for the other program");
    other.release();
    QTRY_VERIFY2_WITH_TIMEOUT(!w.entry_waiting(),
                              "the entry did not go on once the other program let go", 20000);
    QVERIFY(boxes.empty());
    // Ede's 15 lands third, below 30 and 20: the entry places itself against the file as it is
    // once the lock is free, not against the table it loaded.
    QCOMPARE(w.Label10->text(), QStringLiteral("Azért sikerült HARMADIK helyre beiratkozni."));
    QCOMPARE(w.lines[0]->text(), QStringLiteral(" 30 - Zsófi                    "));
    QCOMPARE(w.lines[2]->text(), QStringLiteral(" 15 - Ede                      "));
    const QByteArray rec = record(file_bytes(), 1);
    QCOMPARE(rec.left(10), QByteArray::fromHex("1e0014000f000a000a00"));  // 30 20 15 10 10
    QCOMPARE(rec.mid(18, 25), stored("Zsófi"));
    QCOMPARE(rec.mid(18 + 2 * 25, 25), stored("Ede"));
    QVERIFY(!w.varakozas->isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    w.done(0);
}

void ScoresWindowTest::twoGamesEnteringAtOnceBothTakeTheirPlaces() {
    put_fixture("ranked.dat");
    pending_entry(1, 15);
    // A second game on the same table with 12, using its own hand over.
    ScoreHandOver second_hand_over;
    second_hand_over.game_over(1);
    second_hand_over.end_of_game(1, 12);
    second_hand_over.decide_entry(true);
    legjobbak first(*host, hand_over);
    legjobbak second(*host, second_hand_over);
    // A long patience on both, so that neither gives up before the lock is released.
    for (legjobbak* w : {&first, &second}) w->entry_patience = std::chrono::seconds(30);
    QVERIFY(boxes.empty());
    // A third program holds the file while both games take their names.
    OtherProgram other;
    QVERIFY2(other.held(), "the other program did not get the lock");
    // The windows take their names one after the other; each Enter returns while the entry waits,
    // so the second can be typed into.
    first.show();
    QVERIFY(QTest::qWaitForWindowActive(&first));
    type_text(first.beir_neve, QStringLiteral("Ede"));
    QTest::keyClick(first.beir_neve, Qt::Key_Return);
    second.show();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    type_text(second.beir_neve, QStringLiteral("Feri"));
    QTest::keyClick(second.beir_neve, Qt::Key_Return);
    QVERIFY2(first.entry_waiting() && second.entry_waiting(), "the entries did not wait");
    other.release();
    QTRY_VERIFY2_WITH_TIMEOUT(!first.entry_waiting() && !second.entry_waiting(),
                              "the entries did not go on once the other program let go", 20000);
    QVERIFY(boxes.empty());
    // Each reports the place it took when it wrote; the file holds both.
    QCOMPARE(first.Label10->text(), QStringLiteral("Azért sikerült MÁSODIK helyre beiratkozni."));
    // Which entry writes first is not fixed: if Ede's 15 goes first, Feri's 12 takes place 3; if
    // Feri goes first, he takes place 2 before Ede moves him down. Either way the file ends the
    // same.
    QVERIFY2(
        second.Label10->text() == QStringLiteral("Azért sikerült MÁSODIK helyre beiratkozni.") ||
            second.Label10->text() == QStringLiteral("Azért sikerült HARMADIK helyre beiratkozni."),
        qPrintable(second.Label10->text()));
    const QByteArray rec = record(file_bytes(), 1);
    QCOMPARE(rec.left(12), QByteArray::fromHex("14000f000c000a000a000500"));  // 20 15 12 10 10 5
    QCOMPARE(rec.mid(18 + 25, 25), stored("Ede"));
    QCOMPARE(rec.mid(18 + 2 * 25, 25), stored("Feri"));
    first.done(0);
    second.done(0);
}

void ScoresWindowTest::entryOnAFullDiskIsNotPlacedAndTriesAgain() {
    QVERIFY(QFile(kFile).open(QIODevice::WriteOnly));  // an empty score file
    pending_entry(1, 15);
    legjobbak w(*host, hand_over);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    type_text(w.beir_neve, QStringLiteral("Ede"));
    // A file-size limit of 0 stands for a disk with no room left: writes fail with EFBIG.
    rlimit old{};
    // Keeps the old limits and ignores SIGXFSZ, so a write past the limit fails with EFBIG instead
    // of ending the process.
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is set to 0; the hard limit is kept so the old soft limit can be put
    // back.
    const rlimit full{0, old.rlim_max};
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &full), 0);
    // The limits and the handler are put back right after this Enter, so the rest of the test can
    // write.
    QTest::keyClick(w.beir_neve, Qt::Key_Return);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, old_handler);
    // A write error is not waited on: the entry ends at once with a message.
    QVERIFY(!w.entry_waiting());
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].prompt,
             QStringLiteral("A pontokat tartalmazó legek.dat fájl nem írható, ennek a játéknak az "
                            "eredménye nem menthető.\r\nBetelt a lemez."));
    QCOMPARE(w.Label10->text(), kTypeYourName);
    // Place 1 still shows nothing, since the entry is not shown as placed.
    QCOMPARE(w.lines[0]->text(), QStringLiteral(" 0 - "));
    // No partial record was left behind.
    QCOMPARE(file_bytes().size(), 0);
    QVERIFY(w.beir_neve->isEnabled());
    QCOMPARE(hand_over.table_view_only(), 0);

    // With room again, Enter enters.
    QTest::keyClick(w.beir_neve, Qt::Key_Return);
    QCOMPARE(w.Label10->text(), QStringLiteral("Sikerült ELSŐ helyre beiratkozni."));
    // One record, for table 1.
    QCOMPARE(file_bytes().size(), 243);
    QCOMPARE(record(file_bytes(), 1).mid(18, 25), stored("Ede"));
    w.done(0);
}

// What the player does while the entry waits for the file. Another Enter is not a second
// answer (it would reach the close button, which holds the focus meanwhile); a question
// asked meanwhile is not overtaken by the entry: nothing is written while it is open, and
// the entry goes on after it unless the window closes.
void ScoresWindowTest::playerActsWhileTheEntryWaits_data() {
    QTest::addColumn<QString>("act");  // a key, or the button clicked
    QTest::addColumn<int>("answer");   // the answer to the question, 0 when none is asked
    QTest::addColumn<bool>("placed");  // whether the entry ends in the file
    // Rows with answer 0 ask no question, so the entry must go on waiting; a row with answer Yes
    // to Esc is the only one that closes and writes nothing.
    QTest::newRow("Enter again") << "Return" << 0 << true;
    QTest::newRow("Enter on the close button") << "Enter" << 0 << true;
    QTest::newRow("Esc, stay") << "Escape" << kAnswerNo << true;
    QTest::newRow("Esc, leave") << "Escape" << kAnswerYes << false;
    QTest::newRow("close button, stay") << "Command1" << kAnswerNo << true;
    QTest::newRow("clear button, keep the table") << "Command2" << kAnswerNo << true;
}

void ScoresWindowTest::playerActsWhileTheEntryWaits() {
    QFETCH(QString, act);
    QFETCH(int, answer);
    QFETCH(bool, placed);
    put_fixture("ranked.dat");
    pending_entry(1, 15);
    legjobbak w(*host, hand_over);
    w.entry_patience = std::chrono::seconds(30);  // far beyond any delay of a loaded machine
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Held by pointer so that either the hook or the test can release the lock by resetting it; a
    // second reset does nothing.
    auto other = std::make_unique<OtherProgram>();
    QVERIFY2(other->held(), "the other program did not get the lock");
    type_text(w.beir_neve, QStringLiteral("Ede"));
    QTest::keyClick(w.beir_neve, Qt::Key_Return);
    QVERIFY2(w.entry_waiting(), "the entry did not wait for the other program");
    // An answer is queued only for the acts that ask a question.
    if (answer != 0) answers = {answer};
    // The other program lets go while the question is open, and the question stays open
    // for several attempts of the entry.
    QByteArray while_asked;
    bool cursor_while_asked = false;
    // Runs while the question is open: it releases the lock, waits six retry periods, then keeps
    // the file and cursor state, to prove that nothing is written and no busy cursor shows during
    // the question.
    while_box_open = [&] {
        other.reset();
        // kEntryRetry is the entry's retry period, so six of them give it several chances to write
        // if it did not hold back.
        QTest::qWait(int(6 * kEntryRetry.count()));
        while_asked = file_bytes();
        cursor_while_asked = busy_cursor_shown();
    };
    if (act == QLatin1String("Return")) {
        // After the first Enter the focus is on the close button, which must neither close the
        // window nor enter a second time.
        QTest::keyClick(w.windowHandle(), Qt::Key_Return);
        QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    } else if (act == QLatin1String("Enter")) {
        // The keypad Enter sent with the focus on the close button.
        w.Command1->setFocus();
        QTest::keyClick(w.windowHandle(), Qt::Key_Enter);
    } else if (act == QLatin1String("Escape")) {
        QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
    } else {
        // The act names the button, Command1 or Command2.
        QTest::mouseClick(child<QPushButton>(&w, qPrintable(act)), Qt::LeftButton);
    }
    if (answer == 0) {
        QVERIFY2(boxes.empty(), boxes.empty() ? "" : qPrintable(boxes[0].prompt));
        QVERIFY2(w.isVisible(), "the window closed under the waiting entry");
        QVERIFY(w.entry_waiting());
        // With no question asked, the lock is released here instead of in the hook.
        other.reset();
    } else {
        QCOMPARE(boxes.size(), 1u);
        // The file was still untouched while the question was open, though the lock was free.
        QCOMPARE(while_asked, fixture_bytes("ranked.dat"));
        QVERIFY2(!cursor_while_asked, "the busy cursor stayed over the question");
    }
    QTRY_VERIFY2_WITH_TIMEOUT(!w.entry_waiting(),
                              "the entry did not go on once the other program let go", 20000);
    // At most the one question; the entry itself raises no box.
    QCOMPARE(boxes.size(), answer == 0 ? 0u : 1u);
    if (placed) {
        QVERIFY(w.isVisible());
        QCOMPARE(w.Label10->text(), QStringLiteral("Azért sikerült MÁSODIK helyre beiratkozni."));
        QCOMPARE(record(file_bytes(), 1).mid(18 + 25, 25), stored("Ede"));
        // A placed entry sets table_view_only, so closing needs no question.
        QCOMPARE(hand_over.table_view_only(), 1);
        w.done(0);
    } else {
        QVERIFY(!w.isVisible());
        // Leaving on Esc drops the entry, and the file keeps the fixture's bytes.
        QCOMPARE(file_bytes(), fixture_bytes("ranked.dat"));
    }
    // The busy cursor is gone in every row.
    QVERIFY(!QGuiApplication::overrideCursor());
}

// A name typed as a letter and a combining accent (as an input method may send it) is
// stored as the one Windows-1250 byte of the composed letter.
void ScoresWindowTest::typedNameIsComposedBeforeItIsStored_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("o + double acute") << QStringLiteral("Zso\u030Bke") << QByteArray("Zs\xF5ke");
    QTest::newRow("O + double acute") << QStringLiteral("O\u030Brs") << QByteArray("\xD5rs");
    QTest::newRow("u + double acute") << QStringLiteral("Hu\u030Bs") << QByteArray("H\xFBs");
    QTest::newRow("e + acute") << QStringLiteral("Pe\u0301ter") << QByteArray("P\xE9ter");
}

void ScoresWindowTest::typedNameIsComposedBeforeItIsStored() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    // Table 3 in a missing file; a total of 9 takes place 1.
    pending_entry(3, 9);
    legjobbak w(*host, hand_over);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    type_text(w.beir_neve, typed);
    // The box keeps the letter and its accent as separate characters; they are joined only when
    // the name is stored.
    QCOMPARE(w.beir_neve->text(), typed);
    QTest::keyClick(w.beir_neve, Qt::Key_Return);
    QCOMPARE(w.Label10->text(), QStringLiteral("Sikerült ELSŐ helyre beiratkozni."));
    // Table 3 is record 3; the composed letter is one byte, so the name is padded to 25 from its
    // shorter byte count.
    QCOMPARE(record(file_bytes(), 3).mid(18, 25), bytes.leftJustified(25, ' '));
    w.done(0);
}

// QTEST_MAIN creates the QApplication the windows need and runs every slot; the moc include builds
// the Q_OBJECT class defined in this file.
QTEST_MAIN(ScoresWindowTest)
#include "scores_window_test.moc"
