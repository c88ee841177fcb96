// Shared by the sound benchmarks: the process's CPU time, and an audio output that works on
// a machine without a sound card (SDL's disk driver into /dev/null, in real time).
#pragma once

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "audio/audio_output.h"

namespace kelmora::bench {

// Notes when the first sound after arm() reaches the output: an observer of the output,
// with the object itself as its context. Samples louder than `level` count as sound.
struct FirstSound {
    using Clock = std::chrono::steady_clock;

    explicit FirstSound(int level) : level(level) {}

    void arm() {
        heard_at.store(0);
        armed.store(true, std::memory_order_release);
    }
    // Still waiting for the sound.
    bool waiting() const { return armed.load(std::memory_order_acquire); }
    Clock::time_point heard() const { return Clock::time_point(Clock::duration(heard_at.load())); }

    static void observe(const std::int16_t* samples, std::size_t frames, void* context) {
        auto* self = static_cast<FirstSound*>(context);
        if (!self->waiting()) return;
        for (std::size_t i = 0; i < frames * audio::kOutputChannels; ++i) {
            if (samples[i] > self->level || samples[i] < -self->level) {
                self->heard_at.store(Clock::now().time_since_epoch().count(),
                                     std::memory_order_relaxed);
                self->armed.store(false, std::memory_order_release);
                return;
            }
        }
    }

    const int level;
    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> heard_at{0};
};

// User and system CPU seconds of the process so far.
inline double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Opens the audio output; without a sound device, SDL's disk driver stands in for it at real
// speed. Returns false when neither opens; `fell_back` tells which one is in use.
inline bool open_output(audio::AudioOutput& output, bool* fell_back = nullptr) {
    if (fell_back) *fell_back = false;
    if (output.available()) return true;
    output.close();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    unsetenv("SDL_DISKAUDIODELAY");  // real time
    if (fell_back) *fell_back = true;
    return output.available();
}

}  // namespace kelmora::bench
