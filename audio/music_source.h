// A source of background music that the audio output pulls from its callback.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelmora::audio {

// The audio output's device format: 44100 frames a second, two channels, signed 16-bit.
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;

class MusicSource {
  public:
    virtual ~MusicSource() = default;
    // Called on the audio thread: writes up to `frames` frames of interleaved stereo samples
    // at kOutputRate into `out` and returns how many it wrote; the output fills the rest
    // with silence. Must not block, allocate or take locks held for long by other threads.
    virtual std::size_t render(std::int16_t* out, std::size_t frames) = 0;
};

}  // namespace kelmora::audio
