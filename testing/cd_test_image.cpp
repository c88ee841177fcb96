// A BIN/CUE test disc. libcdio opens <cue base name>.bin whatever the FILE line says, so
// both files share one base name.
#include "testing/cd_test_image.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace kelmora::audio::test {

// Writes both files at once, with each track following the last in the bin. Each track lasts whole
// seconds, and a second is 44100 frames of 4 bytes, or 176400 bytes, which is 75 sectors of 2352
// bytes. So every track starts on a sector.
std::string write_tone_disc(const std::string& base, const std::vector<ToneTrack>& tracks) {
    const std::string bin = base + ".bin";
    const std::string cue = base + ".cue";
    std::ofstream data(bin, std::ios::binary | std::ios::trunc);
    std::ofstream sheet(cue, std::ios::trunc);
    sheet << "FILE \"" << std::filesystem::path(bin).filename().string() << "\" BINARY\r\n";
    int seconds = 0;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        char line[96];
        // Tracks are numbered from 01. INDEX gives minutes:seconds:frames from the running sum of
        // the earlier tracks, so tracks of 90 s and 30 s start at 00:00:00 and 01:30:00.
        std::snprintf(line, sizeof line, "  TRACK %02zu %s\r\n    INDEX 01 %02d:%02d:00\r\n", t + 1,
                      tracks[t].data ? "MODE1/2352" : "AUDIO", seconds / 60, seconds % 60);
        sheet << line;
        const long frames = 44100L * tracks[t].seconds;
        for (long f = 0; f < frames; ++f) {
            const double v =
                tracks[t].data ? 0
                               : 0.4 * std::sin(2 * std::numbers::pi * tracks[t].hz * f / 44100.0);
            const auto s = static_cast<std::int16_t>(std::lround(32767 * v));
            // The same sample goes to the left and right channel, low byte first. A data track's
            // value is 0, so it writes zero bytes.
            const char bytes[4] = {static_cast<char>(s & 0xFF), static_cast<char>((s >> 8) & 0xFF),
                                   static_cast<char>(s & 0xFF), static_cast<char>((s >> 8) & 0xFF)};
            data.write(bytes, 4);
        }
        seconds += tracks[t].seconds;
    }
    return cue;
}

}  // namespace kelmora::audio::test
