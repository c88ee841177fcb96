// Kelmora: opens on the start-up window, whose button opens the game window.
#include <unistd.h>
#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "audio/audio_output.h"
#include "audio/cd_player.h"
#include "game/start.h"
#include "help/nev.h"
#include "platform/display_server.h"
#include "platform/fonts.h"
#include "platform/keys_qt.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace {

// The window systems that Qt tried at start-up and could not start, and those that it does
// not have at all, in the order it named them.
QStringList g_failed_platforms;
QStringList g_missing_platforms;
QString g_chosen_by;  // "QT_QPA_PLATFORM=wayland" or "-platform wayland", when one is named

QString environment_or(const char* name, const QString& unset) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? unset : value;
}

// One line about a window system that did not start, in the words of that system.
QString why_not_started(const QString& platform) {
    if (platform == QLatin1String("xcb")) {
        return QStringLiteral("no usable display (%1)")
            .arg(environment_or("DISPLAY", QStringLiteral("DISPLAY is not set")));
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        return QStringLiteral("no Wayland compositor answers (%1)")
            .arg(qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                     ? QStringLiteral("WAYLAND_DISPLAY is not set")
                     : QStringLiteral("WAYLAND_DISPLAY=") +
                           qEnvironmentVariable("WAYLAND_DISPLAY"));
    }
    return QStringLiteral("the window system \"%1\" did not start").arg(platform);
}

// The quoted name in Qt's "Could not load the Qt platform plugin "wayland" in ..." lines.
QString quoted_name(const QString& message) {
    const qsizetype from = message.indexOf(QLatin1Char('"'));
    const qsizetype to = from < 0 ? -1 : message.indexOf(QLatin1Char('"'), from + 1);
    return to < 0 ? QString() : message.mid(from + 1, to - from - 1);
}

// While the application starts, a failure to reach the display ends the program with one
// clear line, naming the window system that failed and why, instead of Qt's abort.
void startup_message_handler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.startsWith(QLatin1String("Could not load the Qt platform plugin"))) {
        g_failed_platforms << quoted_name(message);
    } else if (message.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
        g_missing_platforms << quoted_name(message);
    }
    if (type != QtFatalMsg) return;  // start-up warnings are not the player's business
    QStringList reasons;
    for (const QString& platform : g_failed_platforms) reasons << why_not_started(platform);
    const QString marker = QStringLiteral("Available platform plugins are: ");
    const qsizetype listed = message.indexOf(marker);
    QString available = listed < 0 ? QString() : message.mid(listed + marker.size());
    available = available.left(available.indexOf(QLatin1Char('.'))).trimmed();
    for (const QString& platform : g_missing_platforms) {
        reasons << QStringLiteral("there is no window system \"%1\"%2")
                       .arg(platform, available.isEmpty()
                                          ? QString()
                                          : QStringLiteral(" (there are: %1)").arg(available));
    }
    if (reasons.isEmpty()) reasons << why_not_started(QStringLiteral("xcb"));
    QString line =
        QStringLiteral("kelmora: cannot open a window: ") + reasons.join(QLatin1String("; "));
    if (!g_chosen_by.isEmpty())
        line += QStringLiteral("; the window system was chosen by ") + g_chosen_by;
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    _exit(1);
}

// What chose the window system: the "-platform" argument, else QT_QPA_PLATFORM.
QString chosen_by(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QStringLiteral("-platform ") + QString::fromLocal8Bit(argv[i + 1]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return {};
    return QStringLiteral("QT_QPA_PLATFORM=") + qEnvironmentVariable("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    kelmora::prepare_process();  // before any thread, file or SDL
    g_chosen_by = chosen_by(argc, argv);
    QtMessageHandler previous = qInstallMessageHandler(startup_message_handler);
    const bool x11_chosen = kelmora::prefer_x11_in_wayland_session(argc, argv);
    QApplication app(argc, argv);
    if (x11_chosen) kelmora::forget_display_choice();
    qInstallMessageHandler(previous);
    const kelmora::EndOnSignals end_on_signals;  // SIGTERM, SIGINT, SIGHUP: as the close box
    const QByteArray folder = kelmora::settle_player_folder();
    // The display's keymap reads the keys of every window.
    const std::unique_ptr<kelmora::keys::Keymap> keymap = kelmora::keys::Keymap::of_display();
    QApplication::setApplicationName(QStringLiteral("Kelmora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kelmora.game.kelmora"));
    kelmora::install_font_substitutes();
    QApplication::setFont(kelmora::ms_sans_serif(8.25, true));

    QPointer<kelmora::game::jatek> game;
    kelmora::help::nev startup(0, nullptr, keymap.get());
    // A drive or a BIN/CUE image may be named in place of the default CD drive.
    const kelmora::game::Surroundings surroundings{
        folder.toStdString(), qgetenv(kelmora::audio::kCdDriveVariable).toStdString(),
        &kelmora::real_message_boxes(), keymap.get()};
    kelmora::game::open_game_on_start(startup, game, surroundings);
    startup.show();
    const int result = app.exec();
    delete game;  // after the exit command the window still stands: free it before the statics go
    // A sound server that stopped answering may hold the sound output's thread inside SDL:
    // what had to be saved is saved, and the program ends without pulling its libraries and
    // statics from under that thread.
    if (kelmora::audio::AudioOutput::threads_left_running() > 0) {
        std::fflush(nullptr);
        _exit(result);
    }
    return result;
}
