// The seven sound effects of the game.
#include "recipes.h"

#include <cmath>

#include "synth.h"

namespace kelmora::sounds {

namespace {

double semitones(double base, double steps) {
    return base * std::pow(2.0, steps / 12.0);
}

// A bright brass-like timbre: a full row of harmonics whose upper half swells in during the
// first few milliseconds, which gives a note its blare.
std::vector<Partial> brass() {
    std::vector<Partial> p;
    for (int n = 1; n <= 10; ++n) p.push_back({double(n), 1.0 / std::pow(n, 1.15), 0.8 * n});
    return p;
}

// 101: a rising fanfare, C5 E5 G5, landing on a C major chord under C6.
std::vector<double> solved_word(const WaveFormat& format) {
    Track track(format.rate, format.frames());
    const double c5 = 523.25;
    const double step = 0.105;
    const double short_note = 0.115;
    auto scoop = [](double f) {
        return [f](double t) { return f * (1.0 - 0.02 * std::exp(-t / 0.012)); };
    };
    const double steps[] = {0, 4, 7};
    for (int i = 0; i < 3; ++i) {
        double f = semitones(c5, steps[i]);
        track.add_tone(
            i * step, short_note, scoop(f),
            [=](double t) { return 0.8 * note_shape(t, 0.010, short_note, 0.030); }, brass());
    }
    const double start = 3 * step;
    const double end = 0.93;
    const double held = end - start;
    auto held_amp = [=](double gain) {
        return [=](double t) {
            double swell = 0.8 + 0.2 * std::exp(-t / 0.08);
            double release = raised_cosine((held - t) / 0.35);
            return gain * raised_cosine(t / 0.015) * swell * release;
        };
    };
    auto vibrato = [](double f) {
        return [f](double t) {
            double depth = 0.004 * raised_cosine((t - 0.12) / 0.2);
            return f * (1.0 - 0.02 * std::exp(-t / 0.012)) *
                   (1.0 + depth * std::sin(2 * kPi * 5.5 * t));
        };
    };
    track.add_tone(start, held, vibrato(2 * c5), held_amp(1.0), brass());
    for (double s : {0.0, 4.0, 7.0})
        track.add_tone(start, held, vibrato(semitones(c5, s)), held_amp(0.35), brass());
    track.remove_dc();
    track.normalize(0.85);
    track.fade(0.002, 0.02);
    return track.samples();
}

// 102: the click of the speaker switch: a short tick on press and a softer one on release.
std::vector<double> speaker_click(const WaveFormat& format) {
    Track track(format.rate, format.frames());
    auto tick = [&](double at, double gain, double pitch) {
        track.add_tone(at, 0.03, constant(pitch),
                       [=](double t) { return gain * strike(t, 0.0006, 0.0035); },
                       {{1, 1.0}, {2.4, 0.4, 300}});
        track.add_noise(
            at, 0.02, [=](double t) { return 0.5 * gain * strike(t, 0.0004, 0.0015); }, 1500, 0,
            7 + static_cast<std::uint32_t>(at * 1000));
    };
    tick(0.002, 1.0, 1900);
    tick(0.042, 0.45, 1500);
    track.remove_dc();
    track.normalize(0.7);
    track.fade(0.001, 0.01);
    return track.samples();
}

// Partials of a small bell or celesta bar: the octave and the twelfth die away faster.
std::vector<Partial> bell() {
    return {{1, 1.0}, {2, 0.28, 6}, {3, 0.1, 12}, {4.2, 0.05, 20}};
}

// 103: a bright two-note chime, E6 then A6, with a soft sparkle an octave up.
std::vector<double> letter_found(const WaveFormat& format) {
    Track track(format.rate, format.frames());
    const double e6 = 1318.5;
    const double a6 = 1760.0;
    track.add_tone(
        0.0, 0.673, constant(e6), [](double t) { return 0.8 * strike(t, 0.002, 0.11); }, bell());
    track.add_tone(
        0.075, 0.598, constant(a6), [](double t) { return strike(t, 0.002, 0.17); }, bell());
    track.add_tone(0.075, 0.598, constant(2 * a6),
                   [](double t) { return 0.12 * strike(t, 0.002, 0.06); }, {{1, 1.0}});
    track.remove_dc();
    track.normalize(0.8);
    track.fade(0.002, 0.12);
    return track.samples();
}

// 104: the hanging: a wobbling tone that slides down two octaves and ends in a low thud.
std::vector<double> hanged(const WaveFormat& format) {
    Track track(format.rate, format.frames());
    const double slide = 0.6;
    auto falling = [=](double detune) {
        return [=](double t) {
            double x = std::min(t / slide, 1.0);
            double depth = 0.012 * x;
            return 330.0 * detune * std::pow(2.0, -2.1 * std::pow(x, 1.4)) *
                   (1.0 + depth * std::sin(2 * kPi * 6.0 * t));
        };
    };
    std::vector<Partial> reed;
    for (int n = 1; n <= 12; ++n) reed.push_back({double(n), 1.0 / n, 1.5 * n});
    auto voice_amp = [=](double gain) {
        return [=](double t) { return gain * note_shape(t, 0.012, slide + 0.05, 0.12); };
    };
    track.add_tone(0.0, slide + 0.05, falling(1.0), voice_amp(0.7), reed);
    track.add_tone(0.0, slide + 0.05, falling(0.994), voice_amp(0.5), reed);
    const double hit = slide - 0.01;
    track.add_tone(
        hit, 0.818 - hit, [](double t) { return 45.0 + 50.0 * std::exp(-t / 0.035); },
        [](double t) { return 1.0 * strike(t, 0.003, 0.09); },
        {{1, 1.0}, {2, 0.5, 15}, {3, 0.3, 30}, {4.1, 0.15, 40}});
    track.add_noise(
        hit, 0.1, [](double t) { return 0.6 * strike(t, 0.001, 0.015); }, 0, 500, 104);
    track.remove_dc();
    track.normalize(0.85);
    track.fade(0.002, 0.05);
    return track.samples();
}

// 105: a dull thud: a soft body whose pitch sinks as it dies, a woody second mode and a
// muffled impact.
std::vector<double> wrong_letter(const WaveFormat& format) {
    Track track(format.rate, format.frames());
    const double at = 0.003;
    track.add_tone(
        at, 0.55, [](double t) { return 78.0 + 100.0 * std::exp(-t / 0.04); },
        [](double t) { return strike(t, 0.004, 0.11); },
        {{1, 1.0}, {2.3, 0.45, 20}, {3.6, 0.15, 45}});
    track.add_noise(
        at, 0.12, [](double t) { return 0.8 * strike(t, 0.002, 0.012); }, 0, 600, 105);
    track.remove_dc();
    track.normalize(0.9);
    track.fade(0.002, 0.05);
    return track.samples();
}

// 106: a coin: a metallic clink, a short A5, then a ringing E6 with a metallic overtone.
std::vector<double> bought_letter(const WaveFormat& format) {
    Track track(format.rate, format.frames());
    std::vector<Partial> square_ish = {{1, 1.0}, {3, 0.3, 4}};
    track.add_noise(
        0.0, 0.03, [](double t) { return 0.35 * strike(t, 0.0005, 0.003); }, 3000, 0, 106);
    track.add_tone(
        0.0, 0.08, constant(880.0),
        [](double t) { return 0.7 * note_shape(t, 0.002, 0.08, 0.008); }, square_ish);
    const double ring = 0.075;
    std::vector<Partial> coin = square_ish;
    coin.push_back({2.76, 0.18, 5});
    coin.push_back({3.52, 0.06, 9});
    track.add_tone(
        ring, 1.47 - ring, constant(1318.5),
        [](double t) { return (1.0 + 0.04 * std::sin(2 * kPi * 7 * t)) * strike(t, 0.002, 0.33); },
        coin);
    track.remove_dc();
    track.normalize(0.8);
    track.fade(0.002, 0.15);
    return track.samples();
}

// 107: the reminder: two gentle knocks on wood.
std::vector<double> reminder(const WaveFormat& format) {
    Track track(format.rate, format.frames());
    auto knock = [&](double at, double gain, std::uint32_t seed) {
        track.add_tone(at, 0.25, constant(190.0),
                       [=](double t) { return gain * strike(t, 0.0015, 0.035); },
                       {{1, 1.0}, {2.16, 0.6, 18}, {4.1, 0.35, 45}, {7.9, 0.12, 120}});
        track.add_noise(
            at, 0.03, [=](double t) { return 0.3 * gain * strike(t, 0.001, 0.003); }, 200, 2000,
            seed);
    };
    knock(0.01, 1.0, 1071);
    knock(0.19, 0.8, 1072);
    track.remove_dc();
    track.normalize(0.55);
    track.fade(0.002, 0.05);
    return track.samples();
}

}  // namespace

const std::array<SoundRecipe, 7>& sound_recipes() {
    static const std::array<SoundRecipe, 7> recipes = {{
        {101, {22050, 16, 41678}, solved_word},
        {102, {11025, 8, 960}, speaker_click},
        {103, {11025, 8, 7420}, letter_found},
        {104, {22050, 16, 36094}, hanged},
        {105, {22050, 16, 24726}, wrong_letter},
        {106, {11025, 8, 16210}, bought_letter},
        {107, {22050, 16, 29824}, reminder},
    }};
    return recipes;
}

}  // namespace kelmora::sounds
