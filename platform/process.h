// The program's process: how it meets a file-size limit and the signals that end it.
#pragma once

#include <memory>

class QSocketNotifier;

namespace kelmora {

// First thing in main, before any thread starts and before anything writes a file or starts
// SDL. A write beyond the file-size limit then fails with EFBIG, as on a full disk, instead
// of SIGXFSZ ending the program; SDL installs no signal handlers of its own (they would turn
// SIGTERM and SIGINT into quit events that nobody reads); and SIGTERM, SIGINT and SIGHUP are
// blocked in every thread, to be read by EndOnSignals. A signal that the program was
// started with ignored (nohup) stays ignored and is not blocked. A child made with fork()
// starts with these signals unblocked again; posix_spawn and system() run no fork handlers,
// so a program started that way would have to be given its mask (the game starts none).
void prepare_process();

// Once the application object exists, for as long as it lives: SIGTERM, SIGINT and SIGHUP
// end the program on the event-loop thread the way the main window's close box does. Every
// open main window is closed (its unload closes the music device), then every event loop
// ends with exit code 0. The handler of the moment, a score file step included, always
// finishes first. Reads the signals that prepare_process blocked.
class EndOnSignals {
  public:
    EndOnSignals();
    ~EndOnSignals();
    EndOnSignals(const EndOnSignals&) = delete;
    EndOnSignals& operator=(const EndOnSignals&) = delete;

  private:
    int fd_ = -1;  // the signalfd of the blocked ending signals
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace kelmora
