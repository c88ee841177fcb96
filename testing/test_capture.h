// Test helpers: capture what reaches SDL's disk audio driver and find sounds in it.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "audio/sound_effects.h"
#include "platform/resources.h"
#include "testing/test_wait.h"

namespace kelmora::audio::test {

// Sends `output` to a fresh raw file from its next use on.
// `delay_ms` is the disk driver's pause between buffers (0: as fast as it can write).
inline void capture_to(AudioOutput& output, const std::string& path, const char* delay_ms = "0") {
    output.close();
    std::remove(path.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIODELAY", delay_ms, 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
}

// Waits until the effect has been played to its end; false when it still plays after 20 s.
[[nodiscard]] inline bool wait_for_effect_end(const AudioOutput& output) {
    return wait_until([&] { return !output.effect_playing(); });
}

// Closes the output and returns everything that reached the file (interleaved stereo).
inline std::vector<std::int16_t> finish_capture(AudioOutput& output, const std::string& path) {
    output.close();
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                               (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
    return samples;
}

inline std::vector<std::uint8_t> sound_resource(Sound sound) {
    std::vector<std::uint8_t> image;
    if (auto bytes = resource_custom(static_cast<int>(sound), "HANGOK"))
        image.assign(bytes->begin(), bytes->end());
    return image;
}

// The sound as the output plays it.
inline std::vector<std::int16_t> converted_sound(Sound sound) {
    auto image = sound_resource(sound);
    return AudioOutput::convert_wave(image).value_or(std::vector<std::int16_t>{});
}

inline std::optional<std::size_t> first_nonzero(const std::vector<std::int16_t>& s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] != 0) return i;
    return std::nullopt;
}

// Where `expected` sits in `output` when everything else there is silence: its first
// non-zero sample is lined up with the output's. Nothing when the output is not exactly
// silence, `expected`, silence.
inline std::optional<std::size_t> locate_alone(const std::vector<std::int16_t>& output,
                                               const std::vector<std::int16_t>& expected) {
    auto out_first = first_nonzero(output);
    auto exp_first = first_nonzero(expected);
    if (!out_first || !exp_first || *out_first < *exp_first) return std::nullopt;
    std::size_t at = *out_first - *exp_first;
    if (at % 2 != 0 || at + expected.size() > output.size()) return std::nullopt;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (output[at + i] != expected[i]) return std::nullopt;
    for (std::size_t i = at + expected.size(); i < output.size(); ++i)
        if (output[i] != 0) return std::nullopt;
    return at;
}

inline bool all_silent(const std::vector<std::int16_t>& output) {
    return !first_nonzero(output);
}

}  // namespace kelmora::audio::test
