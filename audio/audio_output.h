// The program's one sound output: an SDL device opened on first use, whose callback mixes
// one effect voice (a new effect cuts the one still playing) and one music voice.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "audio/music_source.h"

namespace kelmora::audio {

class AudioOutput {
  public:
    // The output of the program; the device opens on the first call that needs it.
    static AudioOutput& instance();

    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // A device is open. Opening is tried once; after a failure the output stays silent
    // until close().
    bool available() const;
    // Plays a RIFF WAVE file image from its start, cutting the effect that still plays,
    // and returns at once. An image that cannot be read stops the current effect and
    // plays nothing. Without a device nothing happens.
    void play_effect(std::shared_ptr<const std::vector<std::uint8_t>> riff_image);
    // The music voice; nullptr = no music. Music and effect are mixed.
    void set_music(std::shared_ptr<MusicSource> source);
    // Closes the device and forgets effect and music; the next use opens it again
    // (with the SDL driver settings of that moment).
    void close();

    // An effect is still being played. The game never asks this; tests and tools do.
    bool effect_playing() const;

    // A RIFF WAVE image converted to the output format (interleaved stereo, signed 16-bit,
    // kOutputRate), or nothing when it cannot be read.
    static std::optional<std::vector<std::int16_t>> convert_wave(
        std::span<const std::uint8_t> riff);

  private:
    AudioOutput();
    ~AudioOutput();
    struct Device;
    std::unique_ptr<Device> device_;
};

}  // namespace kelmora::audio
