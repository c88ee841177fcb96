// Standard MIDI File writer: events sorted by time, written with variable-length deltas.
#include "tools/midi/midi_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace kelmora::midi {

namespace {

// Writes a MIDI variable-length number, 7 bits per byte with the most significant group first and
// the high bit set on every byte but the last: 480 (0x1E0) becomes 0x83 0x60.
void put_varlen(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 1) out.push_back(static_cast<std::uint8_t>(groups[--n] | 0x80));
    out.push_back(groups[0]);
}

void put_be(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint8_t data7(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 127));
}
std::uint8_t status(int kind, int channel) {
    return static_cast<std::uint8_t>(kind | (channel & 0x0F));
}

}  // namespace

void Track::add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes) {
    events_.push_back({tick, order, std::move(bytes)});
}

void Track::program(std::uint32_t tick, int channel, int program) {
    add(tick, 2, {status(0xC0, channel), data7(program)});
}

void Track::control(std::uint32_t tick, int channel, int controller, int value) {
    add(tick, 2, {status(0xB0, channel), data7(controller), data7(value)});
}

void Track::note(std::uint32_t tick, std::uint32_t duration, int channel, int key, int velocity) {
    // A note of zero length would start and stop on the same tick, so nothing is added.
    if (duration == 0) return;
    // Velocity stays at least 1, because a note-on with velocity 0 counts as a note-off.
    add(tick, 3, {status(0x90, channel), data7(key), data7(std::max(velocity, 1))});
    // Order 1 sorts this note-off ahead of any note-on (order 3) at the same tick, so a key struck
    // again right where it ends is not silenced.
    add(tick + duration, 1, {status(0x80, channel), data7(key), 64});
}

void Track::tempo(std::uint32_t tick, double bpm) {
    // Tempo is stored as microseconds per quarter note in three bytes: 66 bpm gives 909091.
    const auto us = static_cast<std::uint32_t>(std::lround(60'000'000.0 / bpm));
    std::vector<std::uint8_t> bytes{0xFF, 0x51, 0x03};
    put_be(bytes, us, 3);
    add(tick, 0, std::move(bytes));
}

void Track::time_signature(std::uint32_t tick, int numerator, int denominator_power) {
    // The last two bytes are 24 MIDI clocks per metronome click and 8 thirty-second notes per
    // quarter note.
    add(tick, 0, {0xFF, 0x58, 0x04, data7(numerator), data7(denominator_power), 24, 8});
}

void Track::end_at(std::uint32_t tick) {
    end_tick_ = std::max(end_tick_, tick);
}

std::uint32_t Track::last_tick() const {
    std::uint32_t last = end_tick_;
    for (const Event& e : events_) last = std::max(last, e.tick);
    return last;
}

std::vector<std::uint8_t> Track::chunk() const {
    std::vector<Event> sorted = events_;
    // Events may be added in any time order; the stable sort keeps insertion order among events
    // with equal tick and order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    if (!name_.empty()) {
        body.insert(body.end(), {0x00, 0xFF, 0x03});
        put_varlen(body, static_cast<std::uint32_t>(name_.size()));
        body.insert(body.end(), name_.begin(), name_.end());
    }
    std::uint32_t now = 0;
    for (const Event& e : sorted) {
        put_varlen(body, e.tick - now);
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // The end marker sits at last_tick(), so end_at can stretch a track past its last event.
    put_varlen(body, last_tick() - now);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});

    std::vector<std::uint8_t> out{'M', 'T', 'r', 'k'};
    put_be(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Track& Song::add_track(std::string name) {
    return tracks_.emplace_back(std::move(name));
}

std::vector<std::uint8_t> Song::bytes() const {
    // The header gives length 6 and format 1, then the track count and the division as 16-bit
    // big-endian values.
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    put_be(out, static_cast<std::uint32_t>(tracks_.size()), 2);
    put_be(out, kDivision, 2);
    for (const Track& t : tracks_) {
        const std::vector<std::uint8_t> c = t.chunk();
        out.insert(out.end(), c.begin(), c.end());
    }
    return out;
}

bool Song::save(const std::string& path) const {
    const std::vector<std::uint8_t> image = bytes();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    // A file that fails to open leaves the stream failed, so both a failed open and a failed write
    // return false.
    return static_cast<bool>(file);
}

}  // namespace kelmora::midi
