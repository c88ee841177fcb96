// Linked with the program's own main.cpp into a test program: once the application object
// exists, it drives the program as a player would and says on stdout how far it got.
// KELMORA_PROBE=sound: presses the start-up button, clicks the speaker button once the game
//   window stands (its click sounds whatever the switch), prints "ready" and then waits for
//   a signal.
// KELMORA_PROBE=fsize: runs the score file steps that must write (the extension at game
//   over and the clearing of table 7), prints their failure texts and "alive", and ends.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <string>

#include "audio/audio_output.h"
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
    say(kelmora::audio::AudioOutput::instance().device_open() ? "ready" : "no sound device");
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
