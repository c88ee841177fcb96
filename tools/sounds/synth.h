// A small additive synthesizer: tones made of partials, filtered noise, envelopes and the
// finishing steps (DC removal, level, fades) that every sound goes through.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace kelmora::sounds {

constexpr double kPi = 3.14159265358979323846;

using Curve = std::function<double(double t)>;  // a value over seconds from a note's start

// One sine of a tone: its frequency as a multiple of the tone's, its gain, and an extra
// decay (per second) that lets upper partials die away sooner than the fundamental.
struct Partial {
    double ratio;
    double gain;
    double decay = 0;
};

class Track {
  public:
    Track(int rate, int frames) : rate_(rate), samples_(static_cast<std::size_t>(frames), 0.0) {}
    int rate() const { return rate_; }
    std::vector<double>& samples() { return samples_; }

    // A tone from `start` for `length` seconds; partials that would come near half the
    // sample rate are faded out, so nothing folds back.
    void add_tone(double start, double length, const Curve& frequency, const Curve& amplitude,
                  const std::vector<Partial>& partials);
    // White noise through a one-pole high-pass and a two-pole low-pass (0 = no filter).
    void add_noise(double start, double length, const Curve& amplitude, double highpass_hz,
                   double lowpass_hz, std::uint32_t seed);

    // Finishing: remove DC, scale to a peak, fade in and out (raised cosine).
    void remove_dc();
    void normalize(double peak);
    void fade(double in_seconds, double out_seconds);

  private:
    int rate_;
    std::vector<double> samples_;
};

// Envelopes.
double raised_cosine(double x);  // 0 at x <= 0, 1 at x >= 1, smooth between
// A quick rise over `attack` seconds, then an exponential decay with time constant `tau`.
double strike(double t, double attack, double tau);
// A rise over `attack`, flat until `length - release`, a fall to 0 at `length`.
double note_shape(double t, double attack, double length, double release);

Curve constant(double value);

}  // namespace kelmora::sounds
