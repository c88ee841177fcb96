// Benchmark: what an idle main window costs. Opens the start-up window, presses its button,
// lets the main window settle, then measures the CPU time of the whole process (all its
// threads) and the timer ticks over a quiet stretch: no key, no mouse, nothing moving.
//   idle [seconds]     default 30; uses the display of $DISPLAY, else Qt's offscreen platform
#include <sys/resource.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "game/start.h"
#include "help/nev.h"
#include "platform/fonts.h"

namespace {

double now_s() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double cpu_s() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Counts the timer ticks delivered on the event-loop thread, by the receiver's class.
class TickCounter : public QObject {
  public:
    bool counting = false;
    std::map<std::string, int> ticks;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (counting && event->type() == QEvent::Timer) {
            std::string name = watched->metaObject()->className();
            if (!watched->objectName().isEmpty()) {
                name += ' ';
                name += watched->objectName().toStdString();
            }
            ++ticks[name];
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    kelmora::install_font_substitutes();
    QApplication::setFont(kelmora::ms_sans_serif(8.25, true));
    TickCounter counter;
    app.installEventFilter(&counter);

    QPointer<kelmora::game::jatek> game;
    kelmora::help::nev startup(0);
    // The game keeps its files in the folder the benchmark runs in.
    kelmora::game::open_game_on_start(startup, game, kelmora::game::Surroundings{".", {}});
    startup.show();
    QTimer::singleShot(500, &startup, [&] { startup.Command1_Click(); });

    double wall = 0, cpu = 0;
    // The button's handler waits in the main window's loop: measure from inside it.
    QTimer::singleShot(3000, [&] {
        counter.counting = true;
        wall = now_s();
        cpu = cpu_s();
        QTimer::singleShot(static_cast<int>(seconds * 1000), [&] {
            wall = now_s() - wall;
            cpu = cpu_s() - cpu;
            counter.counting = false;
            std::printf("platform: %s, %.0f s of an idle main window\n",
                        std::getenv("DISPLAY") ? "X display" : "offscreen", wall);
            std::printf("CPU: %.3f %% of a core (%.1f ms)\n", 100.0 * cpu / wall, cpu * 1000);
            int total = 0;
            for (const auto& [name, count] : counter.ticks) total += count;
            std::printf("timer ticks: %.2f per second\n", total / wall);
            for (const auto& [name, count] : counter.ticks) {
                std::printf("  %-40s %6d\n", name.c_str(), count);
            }
            std::fflush(stdout);
            if (game) game->close();
            QApplication::exit(0);
        });
    });
    return app.exec();
}
