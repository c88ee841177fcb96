// Helpers of the music tests: capturing the real output with SDL's disk driver, finding
// note onsets and tones in it, and making test MIDI files and sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelmora::audio {
class AudioOutput;
}

namespace kelmora::audio::test {

// The output is captured into a fresh file from the next opening of the device until
// finish(), which closes the device and returns the interleaved stereo samples. The
// tests' own setting of SDL_DISKAUDIOFILE (/dev/null) is restored afterwards.
class Capture {
  public:
    // `delay_ms`: the driver's pause after each buffer (0: none, as fast as
    // the sound can be made).
    Capture(AudioOutput& output, const std::string& name, int delay_ms = 0);
    ~Capture();
    std::vector<std::int16_t> finish();

  private:
    void end();

    AudioOutput& output_;
    std::string path_;
    std::string before_;
    std::string delay_before_;
    bool finished_ = false;
};

// Times (ms from the start of `samples`) where sound gets loud after at least `quiet_ms` of
// near silence. Each is a little after the true start of its note, by the same amount for
// the same notes.
std::vector<double> onsets_ms(const std::vector<std::int16_t>& samples, double quiet_ms = 60);

// The samples smoothed over `frames` frames (a moving average), which removes a tone of
// 44100 / frames Hz and its multiples.
std::vector<std::int16_t> smoothed(const std::vector<std::int16_t>& samples, std::size_t frames);

// Strength of a tone of `hz` in the frames [first, first + count) (Goertzel, mono mix),
// as an amplitude in sample units.
double tone_level(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t count,
                  double hz);

// A RIFF WAVE image of a sine tone (22050 Hz mono, 8-bit, as the game's effects are),
// faded in and out over 20 ms.
std::vector<std::uint8_t> sine_riff(double hz, int ms, double amplitude = 0.5);

// A MIDI file of short low piano notes (one channel, no reverb or chorus): one every
// quarter note, 4 at 120 bpm, then `after_change` more at `bpm_after`; the file ends one
// quarter note after the last note starts. Returns the file path.
std::string write_click_midi(const std::string& path, double bpm_after = 60, int after_change = 3,
                             int key = 48);

// Writes bytes to a file.
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace kelmora::audio::test
