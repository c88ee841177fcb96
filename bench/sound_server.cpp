// sound_server: the sound output through a real sound server. Starts a private PulseAudio
// server (a null sink, its own scratch folder), plays through SDL's default driver as the game
// does, and listens at the sink's monitor with parec.
//
//   sound_server            key to sink (effects after quiet spells of 0.1 to 3 s), the CPU
//                           of a word with sound on (five letters, then the 20 s reminders,
//                           one minute) and of a minute with nothing to play
//   sound_server run PROG…  runs PROG with the private server as its sound server (for the
//                           music benchmark: `sound_server run ./music`)
//
// CPU is the process's own (user + system time of all its threads) less the thread that
// reads parec's recording; the server and parec run in processes of their own.
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "audio/effect_player.h"
#include "bench/bench_audio.h"
#include "testing/pulse_server.h"

using namespace kelmora::audio;
using kelmora::audio::test::PulseServer;
using kelmora::audio::test::SinkRecorder;
using Clock = std::chrono::steady_clock;
using kelmora::bench::cpu_seconds;

namespace {

void report(const char* what, std::vector<double> ms) {
    if (ms.empty()) {
        std::printf("%-40s none\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-40s n=%3zu  median %6.1f ms  p90 %6.1f ms  max %6.1f ms\n", what, ms.size(),
                ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
}

// CPU seconds of the calling thread.
double thread_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void sleep_until(Clock::time_point until) {
    std::this_thread::sleep_until(until);
}

int run_program(PulseServer& server, char** argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& e : server.environment()) putenv(strdup(e.c_str()));
        unsetenv("SDL_AUDIODRIVER");
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    PulseServer server;
    if (!server.start()) {
        std::printf("no private sound server: %s\n", server.error().c_str());
        return 1;
    }
    if (argc > 2 && std::string(argv[1]) == "run") return run_program(server, argv + 2);
    server.use_in_this_process();
    SinkRecorder sink(server);
    if (!sink.ok() || !sink.wait_for_size(4410, std::chrono::seconds(5))) {
        std::puts("parec does not record the sink's monitor");
        return 1;
    }

    AudioOutput output;
    EffectPlayer effects(output);
    if (!output.available()) {
        std::puts("the sound server cannot be opened");
        return 1;
    }
    std::printf("audio driver: %s\n", SDL_GetCurrentAudioDriver());

    // Key to sink: a sound after a quiet spell; the device may still be open (a short
    // spell) or released (a long one).
    const Sound sounds[] = {Sound::kLetterFound, Sound::kLetterMissed, Sound::kReminder,
                            Sound::kSpeakerClick};
    std::mt19937 random(7);
    std::vector<double> open_ms, released_ms, all_ms;
    int missed = 0;
    for (int i = 0; i < 40; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 2900));
        const bool was_open = output.device_open();
        const std::size_t from = sink.size();
        const auto start = Clock::now();
        effects.play(sounds[i % 4]);
        auto heard = sink.wait_for_sound(from, 64, std::chrono::seconds(3));
        if (!heard) {
            ++missed;
            continue;
        }
        const double ms = std::chrono::duration<double, std::milli>(heard->arrived - start).count();
        (was_open ? open_ms : released_ms).push_back(ms);
        all_ms.push_back(ms);
        while (output.effect_playing()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    report("key -> sink, device still open", open_ms);
    report("key -> sink, after the release", released_ms);
    report("key -> sink, all", all_ms);
    if (missed) std::printf("sounds that never reached the sink: %d\n", missed);

    // A word with sound on: five letters 1.5 s apart, then the reminder 20 s after the last
    // letter and every 20 s after it, for a minute.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    {
        const auto start = Clock::now();
        const double cpu = cpu_seconds() - sink.reader_cpu_seconds();
        int played = 0;
        double in_play = 0;  // the play calls themselves, on this thread
        const std::size_t from = sink.size();
        for (int letter = 0; letter < 5; ++letter) {
            sleep_until(start + std::chrono::milliseconds(1500 * letter));
            const double before = thread_cpu_seconds();
            effects.play(letter % 2 ? Sound::kLetterMissed : Sound::kLetterFound);
            in_play += thread_cpu_seconds() - before;
            ++played;
        }
        const auto last = start + std::chrono::milliseconds(1500 * 4);
        for (auto at = last + std::chrono::seconds(20); at < start + std::chrono::seconds(60);
             at += std::chrono::seconds(20)) {
            sleep_until(at);
            const double before = thread_cpu_seconds();
            effects.play(Sound::kReminder);
            in_play += thread_cpu_seconds() - before;
            ++played;
        }
        sleep_until(start + std::chrono::seconds(60));
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("a word with sound on (%d sounds, %.0f s):   %.3f %% of a core\n", played, wall,
                    100.0 * (cpu_seconds() - sink.reader_cpu_seconds() - cpu) / wall);
        std::printf("  of which the play calls (reading, converting, opening):  %.1f ms\n",
                    in_play * 1000);
        // Each sound was heard at the sink.
        int heard = 0;
        std::size_t at = from;
        const auto all = sink.samples();
        while (auto found = sink.first_sound(at, 64)) {
            ++heard;
            // Past this sound: a quarter second of quiet ends it.
            std::size_t i = found->index, quiet = 0;
            while (i < all.size() && quiet < 22050) {
                quiet = std::abs(all[i]) <= 64 ? quiet + 1 : 0;
                ++i;
            }
            at = i;
            if (i >= all.size()) break;
        }
        std::printf("  sounds heard at the sink: %d\n", heard);
    }

    // Nothing to play: the output as the main window leaves it between tasks.
    {
        const auto start = Clock::now();
        const double cpu = cpu_seconds() - sink.reader_cpu_seconds();
        sleep_until(start + std::chrono::seconds(30));
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf(
            "nothing to play (%.0f s):                     %.3f %% of a core\n", wall,
            std::max(0.0, 100.0 * (cpu_seconds() - sink.reader_cpu_seconds() - cpu) / wall));
    }
    output.close();
    return 0;
}
