// Linked with the program's own main.cpp into a test program: once the application object
// exists, it drives the program as a player would and says on stdout how far it got.
// KELMORA_PROBE=sound: presses the start-up button, clicks the speaker once the game window
//   stands, prints "ready" once its sound reaches the output (SDL's disk driver writes it
//   to SDL_DISKAUDIOFILE) and then waits for a signal, or for the line "close" on stdin,
//   which closes the game window as its close box does.
// KELMORA_PROBE=fsize: runs the score file steps that must write (the extension at game
//   over and the clearing of table 7), prints their failure texts and "alive", and ends.
// KELMORA_PROBE=keys: presses the start-up button; once the game window stands, prints
//   "platform <Qt platform>", "ratio <device pixels per pixel>" and "window <native id>", and then
//   for every key pressed on the game window "key <X keycode> <letter it chooses> <letter of the
//   text Qt typed>" ("." for none), until a signal ends it.
#include <unistd.h>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <string>

#include "game/jatek.h"
#include "platform/keys_qt.h"
#include "scores/score_file.h"
#include "testing/key_report.h"

namespace {

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

QWidget* top_level(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name) && window->isVisible()) return window;
    }
    return nullptr;
}

void wait_for_the_sound(int tries_left);

// The line "close" on stdin closes the game window.
void close_the_game_on_request() {
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(input, &QSocketNotifier::activated, input, [input] {
        char buffer[64];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input->setEnabled(false);
            return;
        }
        if (std::string(buffer, static_cast<std::size_t>(got)).find("close") == std::string::npos)
            return;
        if (QWidget* game = top_level("jatek")) game->close();
    });
}

void play_once_the_game_stands() {
    if (!top_level("jatek")) {
        if (QWidget* startup = top_level("nev")) {
            if (auto* button = startup->findChild<QPushButton*>(QStringLiteral("Command1")))
                button->click();
        }
        QTimer::singleShot(20, play_once_the_game_stands);
        return;
    }
    if (auto* speaker = top_level("jatek")->findChild<QLabel*>(QStringLiteral("Picture3"))) {
        const QPointF at(speaker->width() / 2.0, speaker->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, speaker->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(speaker, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, speaker->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(speaker, &release);
    }
    wait_for_the_sound(100);
}

// Looks every 20 ms, for two seconds at most, for the speaker's sound in the output file.
void wait_for_the_sound(int tries_left) {
    const QString file = qEnvironmentVariable("SDL_DISKAUDIOFILE");
    if (file.isEmpty() || QFileInfo(file).size() > 0) {
        close_the_game_on_request();
        say("ready");
    } else if (tries_left == 0) {
        say("no sound device");
    } else {
        QTimer::singleShot(20, [tries_left] { wait_for_the_sound(tries_left - 1); });
    }
}

void write_beyond_the_limit() {
    using namespace kelmora::scores;
    ScoreRecord table;
    say(failure_text(append_empty_tables(table, 7), true));
    say("clear: " + clear_score_table(table, 7).reason);
    say("alive");
    QCoreApplication::exit(0);
}

// Says which letter each key pressed on the game window chooses, as the game's key handler
// reads it, through the keymap the game was given. It watches the application, as the game
// does, and is installed after the game's own filter, so it sees every key before the game
// keeps the ones it acts on.
class KeyReport : public QObject {
  public:
    KeyReport(QWindow* window, kelmora::game::jatek* game)
        : QObject(game), window_(window), keymap_(game->keymap()) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The character Qt typed for the key, as a text box would receive it.
        const QString text = key->text();
        const char32_t typed = text.size() == 1 ? text.at(0).unicode() : 0;
        say(kelmora::testing::key_report(key->nativeScanCode(),
                                         kelmora::keys::virtual_key(*key, keymap_, true), typed));
        return false;
    }

  private:
    QWindow* window_;
    kelmora::keys::Keymap* keymap_;
};

void report_keys_once_the_game_stands() {
    QWidget* game = top_level("jatek");
    if (!game || !game->windowHandle() || !game->windowHandle()->isExposed()) {
        if (QWidget* startup = top_level("nev")) {
            if (auto* button = startup->findChild<QPushButton*>(QStringLiteral("Command1")))
                button->click();
        }
        QTimer::singleShot(20, report_keys_once_the_game_stands);
        return;
    }
    auto* window = qobject_cast<kelmora::game::jatek*>(game);
    if (!window) return;
    qApp->installEventFilter(new KeyReport(game->windowHandle(), window));
    // Without the display's keymap the game would read its keys as on a screen without one.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        say(std::string("keymap ") + (window->keymap() ? "given" : "missing"));
    say("platform " + QGuiApplication::platformName().toStdString());
    say("ratio " + std::to_string(game->devicePixelRatioF()));
    say("window " + std::to_string(game->winId()));
}

void start_probe() {
    const QByteArray probe = qgetenv("KELMORA_PROBE");
    if (probe == "sound") QTimer::singleShot(0, play_once_the_game_stands);
    if (probe == "fsize") QTimer::singleShot(0, write_beyond_the_limit);
    if (probe == "keys") QTimer::singleShot(0, report_keys_once_the_game_stands);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start_probe)
