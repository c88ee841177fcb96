// Capturing and analysing the sound of the music tests.
#include "testing/music_test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "audio/audio_output.h"
#include "audio/midi_file.h"
#include "tools/midi/midi_writer.h"

namespace kelmora::audio::test {

// The old variables are kept for end(). The device is closed and any old file of this name is
// removed before the variables point at the new file, so the capture holds only sound played from
// here on.
Capture::Capture(AudioOutput& output, const std::string& name, int delay_ms)
    : output_(output), path_(std::filesystem::absolute(name + ".raw")) {
    if (const char* before = std::getenv("SDL_DISKAUDIOFILE")) before_ = before;
    if (const char* before = std::getenv("SDL_DISKAUDIODELAY")) delay_before_ = before;
    output_.close();
    std::filesystem::remove(path_);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", std::to_string(delay_ms).c_str(), 1);
}

Capture::~Capture() {
    // Skipped when finish() or end() already ran.
    if (!finished_) end();
}

// Closes the device, so the file is complete, and sends later sound where it went before.
void Capture::end() {
    finished_ = true;
    output_.close();
    if (before_.empty())
        unsetenv("SDL_DISKAUDIOFILE");
    else
        setenv("SDL_DISKAUDIOFILE", before_.c_str(), 1);
}

// Reads at most 1 GiB. Byte pairs become little-endian samples, and an odd last byte is dropped.
// An unreadable file gives no samples. The file is removed in either case.
std::vector<std::int16_t> Capture::finish() {
    end();
    std::vector<std::int16_t> samples;
    if (std::optional<std::vector<std::uint8_t>> bytes = read_file(path_, 1u << 30)) {
        samples.resize(bytes->size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>((*bytes)[2 * i] | ((*bytes)[2 * i + 1] << 8));
    }
    std::filesystem::remove(path_);
    return samples;
}

// Samples are read as interleaved stereo frames, and a frame's level is the louder channel. An
// onset is a frame at level 1000 or more, once the level has stayed below 200 for quiet_ms since
// the last onset. For example, quiet_ms 50 asks for 2205 quiet frames.
std::vector<double> onsets_ms(const std::vector<std::int16_t>& samples, double quiet_ms) {
    constexpr int kLoud = 1000;
    constexpr int kQuiet = 200;
    const auto quiet_frames = static_cast<std::size_t>(quiet_ms * 44.1);
    std::vector<double> onsets;
    // Because the run starts full, the first loud frame is an onset.
    std::size_t quiet_run = quiet_frames;  // the start counts as silence
    bool armed = true;
    // A lone last sample without its pair is ignored.
    for (std::size_t f = 0; 2 * f + 1 < samples.size(); ++f) {
        const int level = std::max(std::abs(samples[2 * f]), std::abs(samples[2 * f + 1]));
        quiet_run = level < kQuiet ? quiet_run + 1 : 0;
        if (quiet_run >= quiet_frames) armed = true;
        // Where the sound first gets loud: the same few milliseconds into each of the
        // same notes, so the times between notes are exact.
        if (armed && level >= kLoud) {
            armed = false;
            onsets.push_back(static_cast<double>(f) * 1000.0 / 44100.0);
        }
    }
    return onsets;
}

// Gives each channel a moving average over the last `frames` frames. Before that many frames have
// passed, the partial sum is still divided by `frames`, so the start ramps up. With frames 4, the
// first output is a quarter of the first sample.
std::vector<std::int16_t> smoothed(const std::vector<std::int16_t>& samples, std::size_t frames) {
    std::vector<std::int16_t> out(samples.size());
    for (int channel = 0; channel < 2; ++channel) {
        long sum = 0;
        for (std::size_t f = 0; 2 * f + channel < samples.size(); ++f) {
            sum += samples[2 * f + channel];
            if (f >= frames) sum -= samples[2 * (f - frames) + channel];
            out[2 * f + channel] = static_cast<std::int16_t>(sum / static_cast<long>(frames));
        }
    }
    return out;
}

// Runs a Goertzel filter at `hz` over the mono mix of `count` frames from `first`, stopping at the
// end of the samples. 2·√power/n estimates the peak amplitude of a sine at that frequency. No
// frames gives 0.
double tone_level(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t count,
                  double hz) {
    const double w = 2 * std::numbers::pi * hz / 44100.0;
    const double coeff = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    std::size_t n = 0;
    for (std::size_t f = first; f < first + count && 2 * f + 1 < samples.size(); ++f, ++n) {
        const double x = (samples[2 * f] + samples[2 * f + 1]) / 2.0;
        const double s = x + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    if (n == 0) return 0;
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // The power is clamped at 0 because rounding can push it just below.
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(n);
}

// Builds a mono, 8-bit, 22050 Hz PCM WAV in memory. For example, 100 ms gives 2205 samples and
// 2249 bytes.
std::vector<std::uint8_t> sine_riff(double hz, int ms, double amplitude) {
    const std::uint32_t rate = 22050;
    const std::uint32_t count = rate * static_cast<std::uint32_t>(ms) / 1000;
    std::vector<std::uint8_t> out;
    out.reserve(44 + 2 * std::size_t{count});  // also spares GCC 12 -O3 a false -Wstringop-overflow
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size is the 36 header bytes after it plus the data. At one byte per sample, the
    // byte rate equals the sample rate and the block size is 1.
    put32(36 + count);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate);
    put16(1);
    put16(8);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(count);
    // Raised-cosine edges of 20 ms, so that the tone starts and ends without a click.
    const std::uint32_t edge = rate / 50;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t from_edge = std::min(i, count - 1 - i);
        const double gain =
            from_edge >= edge ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * from_edge / edge);
        const double v = gain * amplitude * std::sin(2 * std::numbers::pi * hz * i / rate);
        // The samples are unsigned and centred on 128, so amplitude 1 spans 1 to 255.
        out.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * v)));
    }
    return out;
}

// Plays four quarter-note clicks at 120 bpm, then `after_change` more at `bpm_after`. Each click
// is an eighth of a beat at velocity 110, with controllers 91 and 93 set to 0.
std::string write_click_midi(const std::string& path, double bpm_after, int after_change, int key) {
    namespace m = kelmora::midi;
    m::Song song;
    m::Track& conductor = song.add_track("tempo");
    m::Track& piano = song.add_track("piano");
    conductor.tempo(0, 120);
    piano.program(0, 0, 0);
    piano.control(0, 0, 91, 0);
    piano.control(0, 0, 93, 0);
    const std::uint32_t q = m::kDivision;
    std::uint32_t at = 0;
    for (int i = 0; i < 4; ++i, at += q) piano.note(at, q / 8, 0, key, 110);
    conductor.tempo(at, bpm_after);
    for (int i = 0; i < after_change; ++i, at += q) piano.note(at, q / 8, 0, key, 110);
    // The conductor track ends right after the last beat.
    conductor.end_at(at);
    song.save(path);
    return path;
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Any existing file is replaced.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kelmora::audio::test
