// Kelmora: opens on the start-up window, whose button opens the game window.
#include <unistd.h>
#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <cstdlib>

#include "game/start.h"
#include "help/nev.h"
#include "platform/display_server.h"
#include "platform/fonts.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace {

// While the application starts, a failure to reach the display ends the program with one
// clear line instead of Qt's abort.
void startup_message_handler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "kelmora: cannot open a window: no usable display (%s)\n",
                     qEnvironmentVariable("DISPLAY", QStringLiteral("DISPLAY is not set"))
                         .toLocal8Bit()
                         .constData());
        std::fflush(stderr);
        _exit(1);
    }
    (void)message;  // start-up warnings (the display probe) are not the player's business
}

}  // namespace

int main(int argc, char** argv) {
    kelmora::prepare_process();  // before any thread, file or SDL
    QtMessageHandler previous = qInstallMessageHandler(startup_message_handler);
    const bool x11_chosen = kelmora::prefer_x11_in_wayland_session(argc, argv);
    QApplication app(argc, argv);
    if (x11_chosen) kelmora::forget_display_choice();
    qInstallMessageHandler(previous);
    const kelmora::EndOnSignals end_on_signals;  // SIGTERM, SIGINT, SIGHUP: as the close box
    kelmora::settle_in_player_folder();
    QApplication::setApplicationName(QStringLiteral("Kelmora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kelmora.game.kelmora"));
    kelmora::install_font_substitutes();
    QApplication::setFont(kelmora::ms_sans_serif(8.25, true));

    QPointer<kelmora::game::jatek> game;
    kelmora::help::nev startup(0);
    kelmora::game::open_game_on_start(startup, game);
    startup.show();
    const int result = app.exec();
    delete game;  // after the exit command the window still stands: free it before the statics go
    return result;
}
