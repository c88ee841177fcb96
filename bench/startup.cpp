// Benchmark: time from process start to the first paint of the start-up window and of the
// main window, and the peak memory, compared with a bare Qt window of about as many
// widgets. Runs itself as child processes, several times each, and prints medians.
// Uses the display of $DISPLAY when there is one, else Qt's offscreen platform.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "game/start.h"
#include "help/nev.h"
#include "platform/fonts.h"

// Passed to posix_spawn so that each child inherits the variables main sets just before the runs,
// QT_QPA_PLATFORM and SDL_AUDIODRIVER among them.
extern char** environ;

namespace {

// Milliseconds on CLOCK_MONOTONIC, a clock shared by the parent and its children, so the parent's
// reading passed on the command line can be subtracted from the child's. For example, a parent
// start of 1000.0 and a paint at 1350.5 give 350.5 ms, which includes the spawn and Qt's start-up.
double now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Calls `done` at the first paint of a widget.
class FirstPaint : public QObject {
  public:
    FirstPaint(QWidget* widget, std::function<void()> done) : done_(std::move(done)) {
        widget->installEventFilter(this);
    }
    // Only the first Paint event counts. The callback is moved out and cleared, so later paints do
    // nothing, and it is queued with a zero timer so that it runs from the event loop after this
    // paint. Returning false lets the paint go on.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && done_) {
            auto done = std::move(done_);
            done_ = nullptr;
            QTimer::singleShot(0, done);
        }
        return false;
    }

  private:
    std::function<void()> done_;
};

// ru_maxrss is the peak resident size so far, which Linux reports in kilobytes, not the current
// size.
long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Child mode. The argument count and array are allocated on the heap because QApplication keeps a
// reference to argc for its whole life. The child prints one line, "start-up ms, main window ms,
// peak KiB", which run_child parses, and then leaves the event loop.
int child_game(double started) {
    QApplication app(
        *new int(1), new char* [2] { const_cast<char*>("startup"), nullptr });
    kelmora::install_font_substitutes();
    QApplication::setFont(kelmora::ms_sans_serif(8.25, true));
    double nev_ms = 0;
    QPointer<kelmora::game::jatek> game;
    kelmora::help::nev startup(0);
    std::unique_ptr<FirstPaint> game_paint;
    // The game keeps its files in the folder the benchmark runs in.
    const kelmora::game::Surroundings here{".", {}};
    // The callback receives the opened main window. game_paint keeps the watcher alive until that
    // window's central widget first paints.
    kelmora::game::open_game_on_start(startup, game, here, [&](kelmora::game::jatek& opened) {
        game_paint = std::make_unique<FirstPaint>(opened.centralWidget(), [&] {
            std::printf("%.1f %.1f %ld\n", nev_ms, now_ms() - started, peak_kib());
            std::fflush(stdout);
            QApplication::exit(0);
        });
    });
    // The first paint of the start-up window records its time and presses its button, so the main
    // window's time includes opening the game.
    FirstPaint nev_paint(&startup, [&] {
        nev_ms = now_ms() - started;
        startup.Command1_Click();
    });
    startup.show();
    return app.exec();
}

// A comparison window with 4 menus of 4 items, 90 labels, 6 check boxes and a button on a 602×466
// surface. It prints 0 as the start-up time so that the parent parses the same three-field line.
int child_bare(double started) {
    QApplication app(
        *new int(1), new char* [2] { const_cast<char*>("startup"), nullptr });
    QMainWindow window;
    for (const char* menu : {"&File", "&Legjobbak", "&Help", "Han&gok"}) {
        QMenu* m = window.menuBar()->addMenu(QString::fromUtf8(menu));
        for (int i = 0; i < 4; ++i) m->addAction(QStringLiteral("Item %1").arg(i));
    }
    auto* surface = new QWidget;
    window.setCentralWidget(surface);
    surface->setFixedSize(602, 466);
    for (int i = 0; i < 90; ++i) {
        auto* label = new QLabel(QStringLiteral("A"), surface);
        // Labels are placed in rows of 25. For example, i = 30 gives x = 690 % 580 = 110 and y =
        // 10 + 1·40 = 50.
        label->setGeometry((i * 23) % 580, 10 + (i / 25) * 40, 20, 24);
    }
    for (int i = 0; i < 6; ++i) new QCheckBox(QStringLiteral("Topic"), surface);
    new QPushButton(QStringLiteral("Start"), surface);
    FirstPaint paint(surface, [&] {
        std::printf("0 %.1f %ld\n", now_ms() - started, peak_kib());
        std::fflush(stdout);
        QApplication::exit(0);
    });
    window.show();
    return app.exec();
}

// All zeros when a child prints nothing.
struct Run {
    double nev_ms = 0, window_ms = 0;
    long peak_kib = 0;
};

// The child's stdout goes into the pipe. The parent closes its own write end so that the read
// returns at end-of-file if the child exits without printing. A single read of at most 255 bytes
// into a zeroed buffer keeps the text terminated for sscanf.
Run run_child(const char* self, const char* mode) {
    int pipe_fd[2];
    if (pipe(pipe_fd) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fd[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_fd[0]);
    // The time is taken before the spawn, so the cost of process creation counts in both measured
    // times.
    const std::string start = std::to_string(now_ms());
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(mode),
                    const_cast<char*>(start.c_str()), nullptr};
    pid_t pid = 0;
    posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    close(pipe_fd[1]);
    char buffer[256] = {};
    const ssize_t got = read(pipe_fd[0], buffer, sizeof buffer - 1);
    close(pipe_fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Run run;
    if (got > 0) std::sscanf(buffer, "%lf %lf %ld", &run.nev_ms, &run.window_ms, &run.peak_kib);
    return run;
}

// Takes the upper middle value for an even count and returns 0 when empty. With 9 runs this is
// index 4.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

// The child modes are dispatched first, before the environment is changed, because each run of
// this program re-enters here.
int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--game") == 0) return child_game(std::atof(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--bare") == 0) return child_bare(std::atof(argv[2]));
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Overwrite is 0, so an SDL_AUDIODRIVER already set by the user is kept.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int runs = 9;
    std::vector<double> nev, game, bare;
    long game_kib = 0, bare_kib = 0;
    // Game and bare children alternate, so drift over the session affects both series alike.
    // Memory is the maximum over all runs, while times are medians.
    for (int i = 0; i < runs; ++i) {
        const Run g = run_child(argv[0], "--game");
        const Run b = run_child(argv[0], "--bare");
        nev.push_back(g.nev_ms);
        game.push_back(g.window_ms);
        bare.push_back(b.window_ms);
        game_kib = std::max(game_kib, g.peak_kib);
        bare_kib = std::max(bare_kib, b.peak_kib);
    }
    std::printf("platform: %s, %d runs, medians\n",
                std::getenv("DISPLAY") ? "X display" : "offscreen", runs);
    std::printf("start-up window first paint : %7.1f ms\n", median(nev));
    std::printf("main window first paint     : %7.1f ms  (bare window %.1f ms, ratio %.2f)\n",
                median(game), median(bare), median(game) / std::max(1.0, median(bare)));
    std::printf("peak RSS                    : %7.1f MiB  (bare window %.1f MiB, ratio %.2f)\n",
                game_kib / 1024.0, bare_kib / 1024.0,
                static_cast<double>(game_kib) / std::max(1L, bare_kib));
    return 0;
}
