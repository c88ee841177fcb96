// music: the cost of the background music. Times "&MIDI" to the first sound at the output
// (the first start loads the SoundFont; later starts find it loaded), and the CPU that the
// whole music path takes (synthesizer, audio thread, Timer4 and the player's status
// notifications) while a piece plays, while the player is off, and while Timer4 goes
// through a list of files that cannot be played.
// Plays the build folder's csardas.mid on the real device when there is one, else on SDL's
// disk driver into /dev/null in real time.
//
// `music hour [minutes]`: the memory of an hour (or the given minutes) of music, the build
// folder's pieces one after another as the game plays them, rendered by SDL's disk driver as
// fast as it can into /dev/null, with Timer4 and the player's notifications ticking as
// often for the music as in real time (36000 Timer4 ticks in an hour). Prints the resident
// memory and the heap in use as the music goes on.
#include <malloc.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "audio/background_music.h"
#include "audio/media_control.h"
#include "audio/music_engine.h"
#include "bench/bench_audio.h"
#include "platform/message_box.h"
#include "tools/midi/midi_writer.h"

using namespace kelmora::audio;
using Clock = std::chrono::steady_clock;

namespace {

// A sample louder than the synthesizer's dither counts as sound.
constexpr int kSoundLevel = 64;

using kelmora::bench::cpu_seconds;

// Runs the event loop for `seconds` and returns the percent of one core the process used.
double cpu_percent_while_running(QApplication& app, double seconds) {
    const double cpu = cpu_seconds();
    const auto start = Clock::now();
    QTimer::singleShot(static_cast<int>(seconds * 1000), &app, &QApplication::quit);
    app.exec();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return 100.0 * (cpu_seconds() - cpu) / wall;
}

// Milliseconds from the menu item to the first sound at the output.
double midi_start_to_sound(QApplication& app, QAction* midi, kelmora::bench::FirstSound& first) {
    first.arm();
    const auto start = Clock::now();
    midi->trigger();
    while (first.waiting() && Clock::now() - start < std::chrono::seconds(5)) {
        app.processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (first.armed.exchange(false)) return -1;
    return std::chrono::duration<double, std::milli>(first.heard() - start).count();
}

// An observer of the output; its context is the count.
void count_frames(const std::int16_t*, std::size_t frames, void* frames_heard) {
    static_cast<std::atomic<std::uint64_t>*>(frames_heard)
        ->fetch_add(frames, std::memory_order_relaxed);
}

double resident_mib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double heap_in_use_mib() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// The pieces of the program's folder, one after another, for `minutes` of music.
int memory_over_music(QApplication& app, const std::string& folder, int minutes) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    std::atomic<std::uint64_t> frames_heard{0};  // outlives the output that counts
    AudioOutput output;
    if (!output.available()) {
        std::puts("SDL's disk driver could not be opened");
        return 1;
    }
    output.set_observer(count_frames, &frames_heard);
    QWidget surface;
    QMenu menu;
    QAction* midi = menu.addAction("&MIDI");
    QAction* cd = menu.addAction("&Audio CD");
    midi->setCheckable(true);
    cd->setCheckable(true);
    auto* combo = new QComboBox(&surface);
    auto* label4 = new QLabel(&surface);
    auto* label5 = new QLabel(&surface);
    MusicEngine engine(output, folder, {});
    BackgroundMusic music(engine, kelmora::message_boxes_answered_by_window(), &surface, midi, cd,
                          combo, label4, label5);
    int pieces = 0;
    QObject::connect(combo, &QComboBox::currentIndexChanged, [&](int index) {
        if (index >= 0) ++pieces;
    });
    midi->trigger();
    // The music goes some 25 times faster than in real time; Timer4 and the player's status
    // notifications keep pace, so that the hour brings about as many ticks as a real one.
    constexpr int kTickMs = 4;
    music.timer()->setInterval(kTickMs);
    music.player()->set_update_interval(kTickMs);
    long ticks = 0;
    QObject::connect(music.timer(), &QTimer::timeout, [&] { ++ticks; });
    std::printf("pieces: %d files of the program's folder, played in turn\n", combo->count());
    std::printf("%8s %8s %8s %8s %10s %12s\n", "music", "real", "pieces", "Timer4", "RSS MiB",
                "heap MiB");
    const auto start = Clock::now();
    const auto report = [&](double music_minutes) {
        std::printf("%6.1f m %6.1f s %8d %8ld %10.1f %12.1f\n", music_minutes,
                    std::chrono::duration<double>(Clock::now() - start).count(), pieces, ticks,
                    resident_mib(), heap_in_use_mib());
        std::fflush(stdout);
    };
    report(0);
    int next_report = 1;
    while (true) {
        app.processEvents(QEventLoop::AllEvents, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const double music_minutes = static_cast<double>(frames_heard.load()) / kOutputRate / 60.0;
        if (music_minutes >= next_report) {
            if (next_report == 1 || next_report % 5 == 0 || next_report == minutes)
                report(music_minutes);
            if (next_report == minutes) break;
            ++next_report;
        }
    }
    music.close_device();
    output.close();
    return 0;
}

// A file of `tracks` tracks (one note in the first), as a player may find one.
void write_file_of_tracks(const QString& path, int tracks, bool smpte) {
    kelmora::midi::Song song;
    song.add_track().note(0, kelmora::midi::kDivision * 4, 0, 60, 100);
    for (int t = 1; t < tracks; ++t) song.add_track();
    std::vector<std::uint8_t> image = song.bytes();
    if (smpte) {
        image[12] = 0xE7;
        image[13] = 0x28;
    }
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    if (!QFile::exists(here + "/csardas.mid")) {
        std::puts("csardas.mid is missing beside the program: build the midi_files target");
        return 1;
    }
    const std::string folder = QFile::encodeName(here).toStdString();
    if (argc > 1 && std::string(argv[1]) == "hour")
        return memory_over_music(app, folder, argc > 2 ? std::max(1, std::atoi(argv[2])) : 60);
    bool fell_back = false;
    // A sample louder than the synthesizer's dither counts as sound.
    kelmora::bench::FirstSound first(kSoundLevel);  // outlives the output that observes
    AudioOutput output;
    if (!kelmora::bench::open_output(output, &fell_back)) {
        std::puts("no audio output could be opened");
        return 1;
    }
    const char* where = fell_back ? "SDL's disk driver into /dev/null, real time (no sound device)"
                                  : "the sound device";
    output.set_observer(kelmora::bench::FirstSound::observe, &first);
    std::printf("output: %s\n", where);
    QWidget surface;
    kelmora::ScriptedMessageBoxes boxes([](QWidget*, const QString& prompt, int, const QString&) {
        std::printf("message box: %s\n", qPrintable(prompt));
        return kelmora::kAnswerOk;
    });
    surface.resize(602, 466);
    QMenu menu;
    QAction* midi = menu.addAction("&MIDI");
    QAction* cd = menu.addAction("&Audio CD");
    midi->setCheckable(true);
    cd->setCheckable(true);
    auto* combo = new QComboBox(&surface);
    combo->setEditable(true);
    auto* label4 = new QLabel(&surface);
    auto* label5 = new QLabel(&surface);
    // The pieces lie in a folder of the benchmark's own, which it later fills with files
    // that cannot be played.
    QTemporaryDir work(QDir::temp().filePath("kelmora-bench-XXXXXX"));
    if (!work.isValid() || !QFile::copy(here + "/csardas.mid", work.filePath("csardas.mid"))) {
        std::puts("no folder for the pieces could be made");
        return 1;
    }
    MusicEngine engine(output, QFile::encodeName(work.path()).toStdString(), {});
    BackgroundMusic music(engine, boxes, &surface, midi, cd, combo, label4, label5);
    surface.show();
    auto stop = [&] { music.player()->button(MediaControl::kStop)->click(); };

    std::printf("idle, before any music:   %6.2f %% of a core\n",
                cpu_percent_while_running(app, 3.0));
    const double cold = midi_start_to_sound(app, midi, first);
    std::printf("\"&MIDI\" -> first sound, first start (loads the SoundFont): %7.1f ms\n", cold);
    std::printf("playing %s:        %6.2f %% of a core\n", qPrintable(combo->currentText()),
                cpu_percent_while_running(app, 10.0));
    stop();
    std::vector<double> warm;
    for (int i = 0; i < 20; ++i) {
        warm.push_back(midi_start_to_sound(app, midi, first));
        stop();
        app.processEvents();
    }
    std::sort(warm.begin(), warm.end());
    std::printf("\"&MIDI\" -> first sound, later starts: n=%zu median %.1f ms, max %.1f ms\n",
                warm.size(), warm[warm.size() / 2], warm.back());
    std::printf("idle, after Stop:          %6.2f %% of a core\n",
                cpu_percent_while_running(app, 3.0));

    // Timer4 keeps ticking after a failed MIDI start; when the folder's pieces have been
    // replaced by files that cannot be played it tries one after another.
    midi->trigger();
    const QDir bad(work.path());
    QFile::remove(bad.filePath("csardas.mid"));
    write_file_of_tracks(bad.filePath("a-128-tracks.mid"), 128, false);
    write_file_of_tracks(bad.filePath("b-smpte.mid"), 1, true);
    std::ofstream(bad.filePath("c-no-events.mid").toStdString(), std::ios::binary)
        .write("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26);
    midi->trigger();
    std::printf("Timer4 going through 3 files that cannot play: %6.2f %% of a core\n",
                cpu_percent_while_running(app, 5.0));
    stop();
    music.close_device();
    output.close();
    return 0;
}
