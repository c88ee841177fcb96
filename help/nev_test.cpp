// The start-up window opens the game window once, however fast its button, its access key,
// Space, Esc and Enter follow each other; it stands centred on the screen with its frame, as
// the start-up window and as the about box over the game window.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>
#include <vector>

#include "help/nev.h"
#include "platform/fonts.h"
#include "platform/version.h"
#include "testing/frame_checks.h"

using kelmora::help::nev;

class NevTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { kelmora::install_font_substitutes(); }
    void oneGameWindow_data();
    void oneGameWindow();
    void centredWithItsFrame_data();
    void centredWithItsFrame();
};

void NevTest::oneGameWindow_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("second");
    for (const QString& first : {QStringLiteral("Alt+K"), QStringLiteral("click")}) {
        QTest::addRow("%s then Space", qPrintable(first)) << first << int(Qt::Key_Space);
        QTest::addRow("%s then Esc", qPrintable(first)) << first << int(Qt::Key_Escape);
        QTest::addRow("%s then Enter", qPrintable(first)) << first << int(Qt::Key_Return);
    }
    QTest::addRow("Space then Esc") << QStringLiteral("Space") << int(Qt::Key_Escape);
}

void NevTest::oneGameWindow() {
    QFETCH(QString, first);
    QFETCH(int, second);
    nev startup(0);
    // As the program does: each start opens a game window, whose load closes the start-up window.
    std::vector<std::unique_ptr<QWidget>> games;
    connect(&startup, &nev::start_game, &startup, [&] {
        games.push_back(std::make_unique<QWidget>());
        games.back()->setWindowTitle(QString::fromLatin1(kelmora::kProgramTitle));
        games.back()->show();
        startup.close();
    });
    startup.show();
    startup.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&startup));
    QWindow* window = startup.windowHandle();
    auto* button = startup.findChild<QPushButton*>(QStringLiteral("Command1"));

    // Both presses are queued before the event loop runs either of them.
    if (first == "Alt+K") {
        QTest::keyClick(window, Qt::Key_K, Qt::AltModifier);  // the button clicks ~100 ms later
    } else if (first == "click") {
        const QPoint centre = button->rect().center();
        QCoreApplication::postEvent(
            button, new QMouseEvent(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre),
                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            button, new QMouseEvent(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre),
                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    } else {
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space,
                                                          Qt::NoModifier, QStringLiteral(" ")));
    }
    const QString text = second == Qt::Key_Space    ? QStringLiteral(" ")
                         : second == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                    : QStringLiteral("\r");
    QCoreApplication::postEvent(window,
                                new QKeyEvent(QEvent::KeyPress, second, Qt::NoModifier, text));
    QCoreApplication::postEvent(window,
                                new QKeyEvent(QEvent::KeyRelease, second, Qt::NoModifier, text));

    QTRY_COMPARE(games.size(), std::size_t(1));
    QTest::qWait(300);  // past the access key's delayed click
    QCOMPARE(games.size(), std::size_t(1));
    QVERIFY(!startup.isVisible());
}

void NevTest::centredWithItsFrame_data() {
    QTest::addColumn<bool>("about");
    QTest::addRow("start-up window") << false;
    QTest::addRow("about box over the game window") << true;
}

void NevTest::centredWithItsFrame() {
    QFETCH(bool, about);
    QWidget game;
    game.setFixedSize(602, 484);
    if (about) {
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
    }
    nev window(about ? 1 : 0, about ? &game : nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow* handle = window.windowHandle();
    // A window manager frames the window a moment after it is shown; the window then stands
    // with its frame (title bar and all) in the middle of the screen, not its client area.
    kelmora::testing::verify_frame_centred(handle, handle->screen()->geometry());
}

QTEST_MAIN(NevTest)
#include "nev_test.moc"
