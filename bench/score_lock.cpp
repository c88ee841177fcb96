// Benchmark: how long the window stands still when another program holds the lock of the
// score file. Another process takes the lock (exclusive, then shared) while this program,
// on Qt's offscreen platform, runs each score step on its event-loop thread; a 1 ms timer
// records the longest gap between its ticks, which is the longest stall of the window.
// Prints the stall of each step, the worst of several rounds.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "scores/score_file.h"
#include "scores/score_windows.h"

using namespace kelmora;
using namespace kelmora::scores;

namespace {

// Another program: holds a lock of `operation` on legek.dat until the pipe closes.
struct Holder {
    pid_t pid = -1;
    int release = -1;
};

Holder hold(int operation) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open("legek.dat", O_RDWR | O_CREAT, 0666);
        ::flock(fd, operation);
        char byte = 1;
        [[maybe_unused]] auto w = ::write(ready[1], &byte, 1);
        ::close(release[1]);
        while (::read(release[0], &byte, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char byte;
    [[maybe_unused]] auto r = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    return {pid, release[1]};
}

void let_go(const Holder& holder) {
    ::close(holder.release);
    ::waitpid(holder.pid, nullptr, 0);
}

struct Host : ScoreHost {
    void switch_timer1_on() override {}
    QWidget* game_window() override { return &window; }
    QWidget window;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kelmora_lock_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    QApplication app(argc, argv);
    Host host;
    host.window.show();
    new MessageBoxAnswers(&host.window,
                          [](QWidget*, const QString&, int, const QString&) { return 1; });

    // The longest gap between ticks of a 1 ms timer while `step` runs on the loop.
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    auto stall_of = [&](const std::function<void()>& step) {
        QEventLoop loop;
        QTimer::singleShot(20, [&] {
            longest = 0;
            last = clock.nsecsElapsed();
            step();
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
        });
        loop.exec();
        return static_cast<double>(longest) / 1e6;
    };
    clock.start();
    ticker.start(1);

    ScoreHandOver hand_over;
    ScoreRecord table;
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"menu: score window opens (read)",
         [&] {
             QTimer closer;
             QObject::connect(&closer, &QTimer::timeout, [] {
                 if (QWidget* w = QApplication::activeModalWidget()) w->close();
             });
             closer.start(5);
             show_score_table_from_menu(host, hand_over, 3);
         }},
        {"game over: extension", [&] { make_room_at_game_over(host, hand_over, 7); }},
        {"entry: read, rank, write", [&] { enter_score(table, 3, 12, "Ede"); }},
        {"clearing", [&] { clear_score_table(table, 3); }},
    };
    std::printf("lock patience %lld ms\n", static_cast<long long>(kLockPatience.count()));
    std::printf("%-34s %14s %14s %14s\n", "step", "no lock (ms)", "exclusive (ms)", "shared (ms)");
    for (const auto& [name, step] : steps) {
        double worst[3] = {0, 0, 0};
        for (int round = 0; round < 5; ++round) {
            worst[0] = std::max(worst[0], stall_of(step));
            for (int kind = 1; kind <= 2; ++kind) {
                const Holder other = hold(kind == 1 ? LOCK_EX : LOCK_SH);
                worst[kind] = std::max(worst[kind], stall_of(step));
                let_go(other);
            }
        }
        std::printf("%-34s %14.1f %14.1f %14.1f\n", name, worst[0], worst[1], worst[2]);
    }
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(dir);
    return 0;
}
