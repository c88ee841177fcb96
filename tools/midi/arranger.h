// Helpers for writing music as text: melodies in note names, harmony as chord symbols
// played by a few accompaniment patterns.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/midi/midi_writer.h"

namespace kelmora::midi {

// Melodies count in sixteenth notes.
constexpr std::uint32_t kSixteenth = kDivision / 4;
constexpr std::uint32_t kBeat = kDivision;  // a quarter note

// A MIDI key from a note name: "c4" is 60 (middle C), "f#5", "b-3" (the minus is a flat).
// Throws std::invalid_argument on a malformed name.
int key_of(std::string_view name);

struct Meter {
    int beats;  // quarter notes in a bar
    std::uint32_t bar_ticks() const { return static_cast<std::uint32_t>(beats) * kBeat; }
};

// Plays a melody such as "d5:6 c#5:2 d5:4 a4:4 | b-4:6 ..." from tick `start`: each note is a
// name and a length in sixteenths (a missing length repeats the previous one), "r" is a rest,
// "|" separates bars and every bar must fill the meter (else std::invalid_argument).
// Downbeats are a little louder. Returns the tick after the last bar.
std::uint32_t play_melody(Track& track, int channel, std::uint32_t start, Meter meter,
                          std::string_view melody, int velocity, int transpose = 0,
                          double legato = 0.92);

enum class Pattern {
    kPad,        // the chord held for its whole length
    kAfterbeat,  // a short chord on the off-beat eighth of every beat
    kWaltz,      // a short chord on every beat but the first
    kArpeggio,   // broken chord in eighths: root, fifth, octave, tenth and back
    kBassPulse,  // bass: root and fifth alternating on the beats, detached
    kBassLong,   // bass: root held for the chord's length
};

// Plays one chord symbol per bar ("Dm A7 Gm F", "-" for a silent bar; "Gm/A7" splits the bar
// into equal parts) with the pattern. Returns the tick after the last bar.
std::uint32_t play_chords(Track& track, int channel, std::uint32_t start, Meter meter,
                          std::string_view chords, Pattern pattern, int velocity);

// Number of bars in a melody or chord text.
int bar_count(std::string_view text, bool chords);

}  // namespace kelmora::midi
