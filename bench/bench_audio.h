// Shared by the sound benchmarks: the process's CPU time, and an audio output that works on
// a machine without a sound card (SDL's disk driver into /dev/null, in real time).
#pragma once

#include <sys/resource.h>

#include <cstdlib>

#include "audio/audio_output.h"

namespace kelmora::bench {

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
