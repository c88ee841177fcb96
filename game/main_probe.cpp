// Linked with the program's own main.cpp into a test program: once the application object
// exists, it drives the program as a player would and says on stdout how far it got.
// KELMORA_PROBE=sound: presses the start-up button, clicks the speaker once the game window
//   stands, prints "ready" once its sound reaches the output (SDL's disk driver writes it
//   to SDL_DISKAUDIOFILE) and then waits for a signal.
// KELMORA_PROBE=fsize: runs the score file steps that must write (the extension at game
//   over and the clearing of table 7), prints their failure texts and "alive", and ends.
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <string>

#include "scores/score_file.h"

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
        say("ready");
    } else if (tries_left == 0) {
        say("no sound device");
    } else {
        QTimer::singleShot(20, [tries_left] { wait_for_the_sound(tries_left - 1); });
    }
}

void write_beyond_the_limit() {
    using namespace kelmora::scores;
    score_record table;
    say(failure_text(extend_score_file(table, 7), true));
    say("clear: " + clear_score_table(table, 7).reason);
    say("alive");
    QCoreApplication::exit(0);
}

void start_probe() {
    const QByteArray probe = qgetenv("KELMORA_PROBE");
    if (probe == "sound") QTimer::singleShot(0, play_once_the_game_stands);
    if (probe == "fsize") QTimer::singleShot(0, write_beyond_the_limit);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start_probe)
