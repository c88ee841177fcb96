// RIFF WAVE files of PCM mono samples: the header, the sample data and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelmora::sounds {

struct WaveFormat {
    int rate;        // samples a second
    int bits;        // 8 (unsigned) or 16 (signed, little-endian)
    int data_bytes;  // length of the sample data
    int frames() const { return data_bytes / (bits / 8); }
};

// The file image: "RIFF" size "WAVE", a 16-byte "fmt " chunk and the "data" chunk.
// `samples` hold values in [-1, 1]; there must be exactly format.frames() of them.
std::vector<std::uint8_t> wave_image(const WaveFormat& format, const std::vector<double>& samples);

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace kelmora::sounds
