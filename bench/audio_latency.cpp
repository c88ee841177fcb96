// audio_latency: how soon a sound effect reaches the output device after it is played (from a
// paused device, into a playing effect, and from a released device), and how much CPU the
// output takes while nothing plays. Uses the real device when there is one,
// else SDL's disk driver writing to /dev/null in real time.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "audio/effect_player.h"
#include "bench/bench_audio.h"

using namespace kelmora::audio;
using Clock = std::chrono::steady_clock;

namespace {

using kelmora::bench::FirstSound;

double play_and_wait(EffectPlayer& effects, FirstSound& first, Sound sound) {
    first.arm();
    auto start = Clock::now();
    effects.play(sound);
    while (first.waiting()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    return std::chrono::duration<double, std::milli>(first.heard() - start).count();
}

void wait_until_quiet(const AudioOutput& output) {
    while (output.effect_playing()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the device pauses
}

using kelmora::bench::cpu_seconds;

// Percent of one core used by the process over `seconds` while this thread sleeps.
double cpu_percent(double seconds) {
    double cpu = cpu_seconds();
    auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return 100.0 * (cpu_seconds() - cpu) / wall;
}

void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s n=%3zu  median %6.2f ms  p90 %6.2f ms  max %6.2f ms\n", what, ms.size(),
                ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
}

class SilentMusic : public MusicSource {
  public:
    std::size_t render(std::int16_t*, std::size_t) override { return 0; }
};

}  // namespace

int main() {
    FirstSound first(0);  // outlives the output that observes
    AudioOutput output;
    EffectPlayer effects(output);
    if (!kelmora::bench::open_output(output)) {
        std::puts("no audio output could be opened");
        return 1;
    }
    std::printf("audio driver: %s\n", SDL_GetCurrentAudioDriver());
    output.set_observer(FirstSound::observe, &first);

    const Sound sounds[] = {Sound::kWordGuessed, Sound::kSpeakerClick, Sound::kLetterFound,
                            Sound::kHanged,      Sound::kLetterMissed, Sound::kHintLetter,
                            Sound::kReminder};
    std::mt19937 random(42);

    // From a paused, idle device: the usual case, sounds are seconds apart.
    std::vector<double> from_idle;
    for (int i = 0; i < 40; ++i) {
        from_idle.push_back(play_and_wait(effects, first, Sound::kSpeakerClick));
        wait_until_quiet(output);
    }
    // Into a running effect, which the new one cuts.
    std::vector<double> cutting;
    for (int i = 0; i < 120; ++i) {
        cutting.push_back(play_and_wait(effects, first, sounds[i % 7]));
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 20));
    }
    wait_until_quiet(output);

    // After a silence long enough for the output to release the device: it opens again.
    output.set_release_after(std::chrono::milliseconds(50));
    std::vector<double> reopening;
    for (int i = 0; i < 30; ++i) {
        while (output.device_open()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        reopening.push_back(
            play_and_wait(effects, first, i % 2 ? Sound::kSpeakerClick : Sound::kLetterFound));
        wait_until_quiet(output);
    }
    output.set_release_after(std::chrono::seconds(10));

    std::vector<double> all = from_idle;
    all.insert(all.end(), cutting.begin(), cutting.end());
    all.insert(all.end(), reopening.begin(), reopening.end());
    report("effect -> first sound, paused", from_idle);
    report("effect -> first sound, cutting", cutting);
    report("effect -> first sound, reopening", reopening);
    report("effect -> first sound, all", all);

    play_and_wait(effects, first, Sound::kSpeakerClick);
    wait_until_quiet(output);
    std::printf("CPU, paused (before the release):  %.3f %% of a core\n", cpu_percent(4.0));
    while (output.device_open()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::printf("CPU, device released:              %.3f %% of a core\n", cpu_percent(4.0));
    output.set_music(std::make_shared<SilentMusic>());
    std::printf("CPU, streaming silent music:       %.3f %% of a core\n", cpu_percent(3.0));
    output.set_music(nullptr);
    output.close();
    return 0;
}
