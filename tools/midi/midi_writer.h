// A small Standard MIDI File writer: tracks of timed events, saved as a format-1 file.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace kelmora::midi {

// Ticks per quarter note of every file we write.
constexpr int kDivision = 480;

class Track {
  public:
    explicit Track(std::string name = {}) : name_(std::move(name)) {}

    void program(std::uint32_t tick, int channel, int program);
    void control(std::uint32_t tick, int channel, int controller, int value);
    // A note of `duration` ticks; the note-off lands at tick + duration.
    void note(std::uint32_t tick, std::uint32_t duration, int channel, int key, int velocity);
    // A tempo change in quarter notes per minute.
    void tempo(std::uint32_t tick, double bpm);
    // numerator / 2^denominator_power, e.g. (3, 2) is 3/4.
    void time_signature(std::uint32_t tick, int numerator, int denominator_power);
    // Places the end of the track no earlier than `tick`.
    void end_at(std::uint32_t tick);

    // The tick of the last event (end marker included).
    std::uint32_t last_tick() const;
    // The MTrk chunk of this track.
    std::vector<std::uint8_t> chunk() const;

  private:
    struct Event {
        std::uint32_t tick;
        int order;  // at equal ticks: meta, note-offs, controls, note-ons
        std::vector<std::uint8_t> bytes;
    };
    void add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes);

    std::string name_;
    std::vector<Event> events_;
    std::uint32_t end_tick_ = 0;
};

class Song {
  public:
    // The track stays at its address while more are added.
    Track& add_track(std::string name = {});
    std::deque<Track>& tracks() { return tracks_; }
    // The whole file image (format 1, kDivision ticks per quarter note).
    std::vector<std::uint8_t> bytes() const;
    bool save(const std::string& path) const;

  private:
    std::deque<Track> tracks_;  // a deque keeps references to tracks valid
};

}  // namespace kelmora::midi
