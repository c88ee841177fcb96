// The ending signals read from a signalfd on the event loop; the file-size signal ignored.
#include "platform/process.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QSocketNotifier>
#include <QWidget>

namespace kelmora {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The ending signals that this thread has blocked.
sigset_t blocked_ending_signals() {
    sigset_t current;
    sigemptyset(&current);
    ::pthread_sigmask(SIG_BLOCK, nullptr, &current);
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int number : kEndingSignals)
        if (sigismember(&current, number) == 1) sigaddset(&blocked, number);
    return blocked;
}

// In a forked child: the ending signals as a program expects them at its start.
void unblock_ending_signals() {
    const sigset_t blocked = blocked_ending_signals();
    ::pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
}

void end_program() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) && window->isVisible()) window->close();
    }
    QCoreApplication::exit(0);
}

}  // namespace

void prepare_process() {
    ::signal(SIGXFSZ, SIG_IGN);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A blocked signal stays pending even when ignored (and a signalfd would read it), so an
    // ignored one is left as it is.
    sigset_t ending;
    sigemptyset(&ending);
    for (const int number : kEndingSignals) {
        struct sigaction inherited {};
        if (::sigaction(number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            continue;
        sigaddset(&ending, number);
    }
    ::pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    ::pthread_atfork(nullptr, nullptr, unblock_ending_signals);
}

EndOnSignals::EndOnSignals() {
    const sigset_t blocked = blocked_ending_signals();
    if (!QCoreApplication::instance() || sigisemptyset(&blocked)) return;
    fd_ = ::signalfd(-1, &blocked, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd_ < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [fd = fd_] {
        signalfd_siginfo info;
        while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
        end_program();
    });
}

EndOnSignals::~EndOnSignals() {
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace kelmora
