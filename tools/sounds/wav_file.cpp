// RIFF WAVE files of PCM mono samples.
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace kelmora::sounds {

namespace {

void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Dither for 8-bit samples: triangular noise of one step where the sound is loud enough to
// hide it, fading out with the sound so that quiet tails and silence come out exactly silent.
class Dither {
  public:
    double next(double level) {
        double gate = std::clamp((level * 127.0 - 2.0) / 6.0, 0.0, 1.0);
        return gate * (uniform() - uniform());
    }

  private:
    double uniform() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

}  // namespace

std::vector<std::uint8_t> wave_image(const WaveFormat& format, const std::vector<double>& samples) {
    if (static_cast<int>(samples.size()) != format.frames() ||
        (format.bits != 8 && format.bits != 16))
        throw std::invalid_argument("sample count or sample size does not fit the format");
    const int block = format.bits / 8;
    std::vector<std::uint8_t> out;
    out.reserve(44 + static_cast<std::size_t>(format.data_bytes));
    put_tag(out, "RIFF");
    put_u32(out, static_cast<std::uint32_t>(36 + format.data_bytes));
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, 1);  // mono
    put_u32(out, static_cast<std::uint32_t>(format.rate));
    put_u32(out, static_cast<std::uint32_t>(format.rate * block));
    put_u16(out, static_cast<std::uint16_t>(block));
    put_u16(out, static_cast<std::uint16_t>(format.bits));
    put_tag(out, "data");
    put_u32(out, static_cast<std::uint32_t>(format.data_bytes));

    if (format.bits == 16) {
        for (double s : samples) {
            long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
            put_u16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
        }
    } else {
        // The level that gates the dither follows the sound's peaks and falls off in 30 ms.
        Dither dither;
        const double fall = std::exp(-1.0 / (0.030 * format.rate));
        // No dither in the first and last 10 ms either, so the file starts and ends silent.
        const double edge = 0.010 * format.rate;
        const double last = static_cast<double>(samples.size()) - 1;
        double level = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            double s = samples[i];
            double from_edge = std::min(static_cast<double>(i), last - static_cast<double>(i));
            level = std::max(std::abs(s), level * fall);
            double noise = dither.next(level) * std::clamp(from_edge / edge - 1.0, 0.0, 1.0);
            long v = std::lround(std::clamp(s, -1.0, 1.0) * 127.0 + noise);
            out.push_back(static_cast<std::uint8_t>(std::clamp(128 + v, 0L, 255L)));
        }
    }
    return out;
}

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace kelmora::sounds
