// Melody text, chord symbols and accompaniment patterns turned into MIDI events.
#include "tools/midi/arranger.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kelmora::midi {

namespace {

// Splits at every separator without merging runs, so "a||b" gives three parts, a trailing
// separator gives an empty last part, and empty text gives one empty part. In a melody, such an
// empty bar then fails the fill check.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find(separator, begin), text.size());
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

// Unlike split, runs of spaces are skipped and no empty word is produced, so extra spaces in chord
// or melody text are harmless.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t begin = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > begin) out.push_back(text.substr(begin, i - begin));
    }
    return out;
}

int pitch_class(char letter) {
    switch (letter) {
        case 'c':
        case 'C':
            return 0;
        case 'd':
        case 'D':
            return 2;
        case 'e':
        case 'E':
            return 4;
        case 'f':
        case 'F':
            return 5;
        case 'g':
        case 'G':
            return 7;
        case 'a':
        case 'A':
            return 9;
        case 'b':
        case 'B':
            return 11;
        default:
            throw std::invalid_argument("bad note letter");
    }
}

struct Chord {
    int root = 0;                // pitch class
    std::vector<int> intervals;  // above the root, root included
};

// A symbol is a letter, an optional '#' or 'b', then a quality from the list below; "Bb7" gives
// root 10 and intervals 0, 4, 7, 10.
Chord chord_of(std::string_view symbol) {
    if (symbol.empty()) throw std::invalid_argument("empty chord");
    Chord chord;
    chord.root = pitch_class(symbol[0]);
    std::size_t i = 1;
    if (i < symbol.size() && symbol[i] == '#')
        ++chord.root, ++i;
    else if (i < symbol.size() && symbol[i] == 'b')
        --chord.root, ++i;
    // Wraps accidentals that step past the octave: "Cb" gives -1, which becomes 11, and "B#" gives
    // 12, which becomes 0.
    chord.root = (chord.root + 12) % 12;
    const std::string_view quality = symbol.substr(i);
    if (quality.empty())
        chord.intervals = {0, 4, 7};
    else if (quality == "m")
        chord.intervals = {0, 3, 7};
    else if (quality == "7")
        chord.intervals = {0, 4, 7, 10};
    else if (quality == "m7")
        chord.intervals = {0, 3, 7, 10};
    else if (quality == "dim")
        chord.intervals = {0, 3, 6};
    else
        throw std::invalid_argument("unknown chord quality");
    return chord;
}

// The lowest key of pitch class `pc` at or above `floor`.
int key_at_or_above(int pc, int floor) {
    // The double modulo keeps the step non-negative, because % on a negative int is negative. For
    // pitch class 2 and floor 40, -38 % 12 is -2, then 10, giving 50; the result always lies in
    // floor to floor + 11.
    return floor + ((pc - floor) % 12 + 12) % 12;
}

// Close voicing between G3 and F#4.
std::vector<int> voicing(const Chord& chord) {
    std::vector<int> keys;
    // Each tone takes its own lowest key from 55, so root + interval may pass 11; D minor's 2, 5,
    // 9 become 62, 65, 57, sorted to 57, 62, 65.
    for (int interval : chord.intervals) keys.push_back(key_at_or_above(chord.root + interval, 55));
    std::sort(keys.begin(), keys.end());
    return keys;
}

int bass_root(const Chord& chord) {
    return key_at_or_above(chord.root, 40);
}

void play_pattern(Track& track, int channel, std::uint32_t at, std::uint32_t length,
                  const Chord& chord, Pattern pattern, int velocity) {
    const std::vector<int> keys = voicing(chord);
    const std::uint32_t eighth = kBeat / 2;
    const int root = bass_root(chord);
    // The bass root lies in 40 to 51, and a fifth that would pass 52 is taken an octave lower, so
    // D (50) gets 45 instead of 57.
    const int fifth = root + 7 > 52 ? root - 5 : root + 7;
    switch (pattern) {
        case Pattern::kPad:
            for (int key : keys) track.note(at, length - 10, channel, key, velocity);
            break;
        case Pattern::kAfterbeat:
            for (std::uint32_t t = 0; t < length; t += kBeat)
                for (int key : keys)
                    track.note(at + t + eighth, eighth * 3 / 4, channel, key, velocity);
            break;
        case Pattern::kWaltz:
            for (std::uint32_t t = kBeat; t < length; t += kBeat)
                for (int key : keys) track.note(at + t, kBeat * 3 / 4, channel, key, velocity);
            break;
        case Pattern::kArpeggio: {
            // low lies in 48 to 59, and intervals[1] is the third, which every quality in chord_of
            // has; for D minor the steps are 50, 57, 62, 65, 62, 57.
            const int low = key_at_or_above(chord.root, 48);
            const int third = low + chord.intervals[1];
            const int steps[] = {low, low + 7, low + 12, third + 12, low + 12, low + 7};
            int n = 0;
            for (std::uint32_t t = 0; t < length; t += eighth, ++n) {
                const int accent = (t % kBeat == 0) ? 6 : 0;
                // Each note lasts two eighths, so it overlaps the next one, and notes that fall on
                // a beat get 6 more velocity.
                track.note(at + t, eighth * 2, channel, steps[n % 6], velocity + accent);
            }
            break;
        }
        case Pattern::kBassPulse: {
            int n = 0;
            for (std::uint32_t t = 0; t < length; t += kBeat, ++n)
                track.note(at + t, kBeat * 3 / 5, channel, n % 2 == 0 ? root : fifth, velocity);
            break;
        }
        case Pattern::kBassLong:
            track.note(at, length - 20, channel, root, velocity);
            break;
    }
}

}  // namespace

int key_of(std::string_view name) {
    if (name.size() < 2) throw std::invalid_argument("bad note name");
    int key = pitch_class(name[0]);
    std::size_t i = 1;
    if (name[i] == '#')
        ++key, ++i;
    else if (name[i] == '-')
        --key, ++i;
    // Exactly one digit from 0 to 8 must follow the optional accidental, so "c#" and "c10" throw.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        throw std::invalid_argument("bad octave");
    // Octave n begins at 12 * (n + 1): "c4" is 60 and "b-3" is 10 + 48 = 58. Flats are written '-'
    // here but 'b' in chord symbols.
    return key + 12 * (name[i] - '0' + 1);
}

std::uint32_t play_melody(Track& track, int channel, std::uint32_t start, Meter meter,
                          std::string_view melody, int velocity, int transpose, double legato) {
    std::uint32_t at = start;
    // A word without ":length" reuses the last length given, starting from 4 sixteenths, and the
    // length carries across bars.
    std::uint32_t units = 4;
    for (std::string_view bar : split(melody, '|')) {
        const std::uint32_t bar_start = at;
        for (std::string_view word : words(bar)) {
            const std::size_t colon = word.find(':');
            const std::string_view name = word.substr(0, colon);
            if (colon != std::string_view::npos)
                units = static_cast<std::uint32_t>(std::stoul(std::string(word.substr(colon + 1))));
            const std::uint32_t length = units * kSixteenth;
            if (name != "r") {
                // Only the note on the bar's first tick is accented, so a bar that opens with a
                // rest has no accented note.
                const int accent = at == bar_start ? 8 : 0;
                // legato shortens only the sound: d5:6 at 0.92 sounds 662 of its 720 ticks, while
                // at moves on by the full 720.
                track.note(at, static_cast<std::uint32_t>(length * legato), channel,
                           key_of(name) + transpose, velocity + accent);
            }
            at += length;
        }
        // In 4/4, every bar must total exactly 1920 ticks, which is 16 sixteenths.
        if (at - bar_start != meter.bar_ticks())
            throw std::invalid_argument("bar does not fill the meter: " + std::string(bar));
    }
    return at;
}

std::uint32_t play_chords(Track& track, int channel, std::uint32_t start, Meter meter,
                          std::string_view chords, Pattern pattern, int velocity) {
    std::uint32_t at = start;
    for (std::string_view bar : words(chords)) {
        if (bar != "-") {
            const std::vector<std::string_view> parts = split(bar, '/');
            // The parts share the bar by integer division: "Dm/Gm" in 4/4 gives two parts of 960
            // ticks.
            const std::uint32_t part = meter.bar_ticks() / static_cast<std::uint32_t>(parts.size());
            for (std::size_t i = 0; i < parts.size(); ++i)
                play_pattern(track, channel, at + static_cast<std::uint32_t>(i) * part, part,
                             chord_of(parts[i]), pattern, velocity);
        }
        // A "-" bar still advances time, which keeps later bars aligned with the melody.
        at += meter.bar_ticks();
    }
    return at;
}

int bar_count(std::string_view text, bool chords) {
    return chords ? static_cast<int>(words(text).size())
                  : static_cast<int>(split(text, '|').size());
}

}  // namespace kelmora::midi
