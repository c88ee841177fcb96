// Test discs: a BIN/CUE image of sine-tone audio tracks, written by the tests themselves.
#pragma once

#include <string>
#include <vector>

namespace kelmora::audio::test {

struct ToneTrack {
    double hz;
    int seconds;
    bool data = false;  // a data track (MODE1/2352) of zero bytes in place of the tone
};

// Writes <base>.bin (raw little-endian 16-bit stereo at 44100 Hz, all tracks one after
// another) and <base>.cue, and returns the path of the cue sheet.
std::string write_tone_disc(const std::string& base, const std::vector<ToneTrack>& tracks);

}  // namespace kelmora::audio::test
