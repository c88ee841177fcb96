// Reading a Standard MIDI File far enough to know its timing: the tracks, the tempo map
// and the time of the last event. The synthesizer does the playing; this says how long
// it lasts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelmora::audio {

struct TempoChange {
    std::uint64_t tick;
    std::uint32_t us_per_quarter;
};

class MidiTiming {
  public:
    int format = 0;
    int track_count = 0;
    // Ticks per quarter note; for SMPTE timing, frames a second times ticks per frame.
    int division = 480;
    bool smpte = false;
    std::vector<TempoChange> tempo_map;     // by tick; 500000 µs a quarter before the first
    std::size_t note_count = 0;             // note-ons with a velocity
    std::uint64_t last_tick = 0;            // the last event of any track, end markers included
    std::uint32_t header_length = 6;        // of the MThd chunk
    bool other_chunk_among_tracks = false;  // a chunk of another kind before the last track

    // Milliseconds from the start to `tick` under the tempo map.
    double ms_at(std::uint64_t tick) const;
    // The tick that lies `ms` milliseconds from the start (the first one at or after it).
    std::uint64_t tick_at_ms(double ms) const;
    // The length of the file: the time of its last event, in whole milliseconds.
    std::uint64_t length_ms() const;
};

// The largest MIDI file the program reads. Real pieces are a few hundred kilobytes at most;
// the synthesizer keeps some 16 bytes of memory for each byte of a file it plays.
constexpr std::size_t kLargestMidiFile = 2u << 20;

// Parses a file image; nothing when it is not a well-formed MIDI file.
std::optional<MidiTiming> parse_midi(std::span<const std::uint8_t> image);

// Reads a whole file (at most `limit` bytes); nothing when it cannot be read or is larger.
std::optional<std::vector<std::uint8_t>> read_file(const std::string& path,
                                                   std::size_t limit = kLargestMidiFile);

}  // namespace kelmora::audio
