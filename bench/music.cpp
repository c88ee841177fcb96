// music: the cost of the background music. Times "&MIDI" to the first sound at the output
// (the first start loads the SoundFont; later starts find it loaded), and the CPU that the
// whole music path takes (synthesizer, audio thread, Timer4 and the player's status
// notifications) while a piece plays and while the player is off.
// Plays the build folder's csardas.mid on the real device when there is one, else on SDL's
// disk driver into /dev/null in real time.
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "audio/background_music.h"
#include "audio/media_control.h"
#include "bench/bench_audio.h"
#include "platform/message_box.h"

using namespace kelmora::audio;
using Clock = std::chrono::steady_clock;

namespace {

// A sample louder than the synthesizer's dither counts as sound.
constexpr int kSoundLevel = 64;

std::atomic<bool> armed{false};
std::atomic<Clock::rep> heard_at{0};

void observe(const std::int16_t* samples, std::size_t frames, void*) {
    if (!armed.load(std::memory_order_acquire)) return;
    for (std::size_t i = 0; i < frames * kOutputChannels; ++i) {
        if (std::abs(samples[i]) > kSoundLevel) {
            heard_at.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
            armed.store(false, std::memory_order_release);
            return;
        }
    }
}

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
double midi_start_to_sound(QApplication& app, QAction* midi) {
    heard_at.store(0);
    armed.store(true, std::memory_order_release);
    const auto start = Clock::now();
    midi->trigger();
    while (armed.load(std::memory_order_acquire) &&
           Clock::now() - start < std::chrono::seconds(5)) {
        app.processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (armed.exchange(false)) return -1;
    const auto heard = Clock::time_point(Clock::duration(heard_at.load()));
    return std::chrono::duration<double, std::milli>(heard - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    if (!QFile::exists("csardas.mid")) {
        std::puts("csardas.mid is missing beside the program: build the midi_files target");
        return 1;
    }
    bool fell_back = false;
    if (!kelmora::bench::open_output(&fell_back)) {
        std::puts("no audio output could be opened");
        return 1;
    }
    auto& output = AudioOutput::instance();
    const char* where = fell_back ? "SDL's disk driver into /dev/null, real time (no sound device)"
                                  : "the sound device";
    output.set_observer(observe, nullptr);
    std::printf("output: %s\n", where);
    kelmora::set_message_box_handler([](QWidget*, const QString& prompt, int, const QString&) {
        std::printf("message box: %s\n", qPrintable(prompt));
        return kelmora::kAnswerOk;
    });

    QWidget surface;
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
    BackgroundMusic music(&surface, midi, cd, combo, label4, label5);
    surface.show();
    auto stop = [&] { music.player()->button(MediaControl::kStop)->click(); };

    std::printf("idle, before any music:   %6.2f %% of a core\n",
                cpu_percent_while_running(app, 3.0));
    const double cold = midi_start_to_sound(app, midi);
    std::printf("\"&MIDI\" -> first sound, first start (loads the SoundFont): %7.1f ms\n", cold);
    std::printf("playing %s:        %6.2f %% of a core\n", qPrintable(combo->currentText()),
                cpu_percent_while_running(app, 10.0));
    stop();
    std::vector<double> warm;
    for (int i = 0; i < 20; ++i) {
        warm.push_back(midi_start_to_sound(app, midi));
        stop();
        app.processEvents();
    }
    std::sort(warm.begin(), warm.end());
    std::printf("\"&MIDI\" -> first sound, later starts: n=%zu median %.1f ms, max %.1f ms\n",
                warm.size(), warm[warm.size() / 2], warm.back());
    std::printf("idle, after Stop:          %6.2f %% of a core\n",
                cpu_percent_while_running(app, 3.0));
    music.close_device();
    output.close();
    return 0;
}
