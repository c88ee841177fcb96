// A small additive synthesizer.
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace kelmora::sounds {

// Time t runs from the tone's own start; separate phases per partial let a gliding frequency curve
// bend pitch smoothly.
void Track::add_tone(double start, double length, const Curve& frequency, const Curve& amplitude,
                     const std::vector<Partial>& partials) {
    const double dt = 1.0 / rate_;
    // Partials fade linearly from full at 0.40 of the rate to silence at 0.45; with a rate of
    // 11025 a 4500 Hz partial gets (4961.25 - 4500) / 551.25, about 0.84.
    const double top = 0.45 * rate_;
    const double band = 0.05 * rate_;
    // A negative start clamps to sample 0, and the loop stops at the buffer's end, so tones are
    // cut off there.
    std::size_t first = static_cast<std::size_t>(std::max(0.0, std::round(start * rate_)));
    std::size_t count = static_cast<std::size_t>(std::round(length * rate_));
    std::vector<double> phase(partials.size(), 0.0);
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        double t = static_cast<double>(i) * dt;
        double f = frequency(t);
        double a = amplitude(t);
        double sum = 0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            const Partial& p = partials[k];
            double fk = f * p.ratio;
            double edge = std::clamp((top - fk) / band, 0.0, 1.0);
            if (edge > 0) sum += p.gain * edge * std::exp(-p.decay * t) * std::sin(phase[k]);
            // The phase advances even while a partial is muted, and fmod keeps it small so long
            // notes keep their precision.
            phase[k] = std::fmod(phase[k] + 2 * kPi * fk * dt, 2 * kPi);
        }
        samples_[first + i] += a * sum;
    }
}

void Track::add_noise(double start, double length, const Curve& amplitude, double highpass_hz,
                      double lowpass_hz, std::uint32_t seed) {
    const double dt = 1.0 / rate_;
    double hp = highpass_hz > 0 ? std::exp(-2 * kPi * highpass_hz * dt) : 0;
    double lp = lowpass_hz > 0 ? 1 - std::exp(-2 * kPi * lowpass_hz * dt) : 1;
    double hp_in = 0, hp_out = 0, lp1 = 0, lp2 = 0;
    // A zero state would stay zero under the xorshift steps, so seed 0 is replaced by 1.
    std::uint32_t state = seed ? seed : 1;
    std::size_t first = static_cast<std::size_t>(std::max(0.0, std::round(start * rate_)));
    std::size_t count = static_cast<std::size_t>(std::round(length * rate_));
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        double x = static_cast<double>(state) / 2147483648.0 - 1.0;
        if (highpass_hz > 0) {
            hp_out = hp * (hp_out + x - hp_in);
            hp_in = x;
            x = hp_out;
        }
        // Two one-pole low-passes in series; with lp at 1 they pass x through unchanged.
        lp1 += lp * (x - lp1);
        lp2 += lp * (lp1 - lp2);
        samples_[first + i] += amplitude(static_cast<double>(i) * dt) * lp2;
    }
}

void Track::remove_dc() {
    // A one-pole high-pass at 15 Hz, run forwards and backwards so that it shifts nothing.
    const double a = std::exp(-2 * kPi * 15.0 / rate_);
    auto pass = [&](auto begin, auto end) {
        double in = 0, out = 0;
        for (auto it = begin; it != end; ++it) {
            double x = *it;
            out = a * (out + x - in);
            in = x;
            *it = out;
        }
    };
    pass(samples_.begin(), samples_.end());
    pass(samples_.rbegin(), samples_.rend());
}

void Track::normalize(double peak) {
    double top = 0;
    for (double s : samples_) top = std::max(top, std::abs(s));
    // A silent track is left as it is instead of dividing by zero.
    if (top > 0)
        for (double& s : samples_) s *= peak / top;
}

void Track::fade(double in_seconds, double out_seconds) {
    const double n = static_cast<double>(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        double from_start = static_cast<double>(i) / rate_;
        // Both ramps are 0 at the ends, so the first and last samples become exactly zero.
        double to_end = (n - 1 - static_cast<double>(i)) / rate_;
        samples_[i] *= raised_cosine(from_start / in_seconds) * raised_cosine(to_end / out_seconds);
    }
}

double raised_cosine(double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return 0.5 - 0.5 * std::cos(kPi * x);
}

// The two pieces meet at 1 when t equals attack, so there is no step between rise and decay.
double strike(double t, double attack, double tau) {
    if (t < attack) return raised_cosine(t / attack);
    return std::exp(-(t - attack) / tau);
}

double note_shape(double t, double attack, double length, double release) {
    // Past length the fall gives 0; if attack plus release exceeds length, the ramps overlap and
    // the peak stays below 1.
    return raised_cosine(t / attack) * raised_cosine((length - t) / release);
}

Curve constant(double value) {
    return [value](double) { return value; };
}

}  // namespace kelmora::sounds
