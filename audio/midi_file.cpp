// A strict reader of Standard MIDI Files: every chunk and event must lie inside the file.
#include "audio/midi_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace kelmora::audio {

namespace {

class Reader {
  public:
    Reader(const std::uint8_t* begin, const std::uint8_t* end) : p_(begin), end_(end) {}
    bool done() const { return p_ >= end_; }
    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
    bool byte(std::uint8_t& out) {
        if (p_ >= end_) return false;
        out = *p_++;
        return true;
    }
    bool be(std::uint32_t& out, int bytes) {
        if (left() < static_cast<std::size_t>(bytes)) return false;
        out = 0;
        for (int i = 0; i < bytes; ++i) out = (out << 8) | *p_++;
        return true;
    }
    // A variable-length quantity of at most four bytes.
    bool varlen(std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b;
            if (!byte(b)) return false;
            out = (out << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) return true;
        }
        return false;
    }
    bool skip(std::size_t n) {
        if (left() < n) return false;
        p_ += n;
        return true;
    }
    const std::uint8_t* here() const { return p_; }

  private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// Data bytes that follow a channel status byte.
int data_length(std::uint8_t status) {
    switch (status & 0xF0) {
        case 0xC0:
        case 0xD0:
            return 1;
        default:
            return 2;
    }
}

// The length a meta event of these kinds must have; the synthesizer refuses a file with any
// other (-1: any length).
int meta_length(std::uint8_t type) {
    switch (type) {
        case 0x2F:  // end of track
            return 0;
        case 0x51:  // tempo
            return 3;
        case 0x54:  // SMPTE offset
            return 5;
        case 0x58:  // time signature
            return 4;
        case 0x59:  // key signature
            return 2;
        default:
            return -1;
    }
}

// Reads a track as the synthesizer does. Every status byte, a meta event's 0xFF and a system
// exclusive 0xF0 included, becomes the running status, and a data byte in place of a status
// byte repeats it: after a meta event the byte is the type of another meta event.
bool parse_track(Reader track, MidiTiming& timing) {
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (!track.done()) {
        std::uint32_t delta;
        if (!track.varlen(delta)) return false;
        tick += delta;
        std::uint8_t status;
        if (!track.byte(status)) return false;
        std::uint8_t data[2] = {0, 0};
        int n = 0;
        if (status & 0x80) {
            running = status;
        } else {
            if (running == 0) return false;
            data[n++] = status;
            status = running;
        }
        if (status == 0xFF) {
            std::uint8_t type = data[0];
            std::uint32_t length;
            if ((n == 0 && !track.byte(type)) || !track.varlen(length) || track.left() < length)
                return false;
            const int wanted = meta_length(type);
            if (wanted >= 0 && length != static_cast<std::uint32_t>(wanted)) return false;
            if (type == 0x51) {
                const std::uint8_t* d = track.here();
                const std::uint32_t us = (d[0] << 16) | (d[1] << 8) | d[2];
                if (us == 0) return false;
                timing.tempo_map.push_back({tick, us});
            }
            track.skip(length);
            timing.last_tick = std::max(timing.last_tick, tick);
            if (type == 0x2F) return true;  // end of track: anything after it is ignored
            continue;
        }
        if (status == 0xF0) {
            // The length's first byte may be the data byte that repeated the status.
            std::uint32_t length = 0;
            if (n == 1) {
                length = data[0];
                if (!track.skip(length)) return false;
            } else if (!track.varlen(length) || !track.skip(length)) {
                return false;
            }
        } else if (status >= 0xF1) {
            // Escaped events and system messages: the synthesizer refuses them in a file.
            return false;
        } else {
            for (; n < data_length(status); ++n)
                if (!track.byte(data[n]) || (data[n] & 0x80)) return false;
            if ((status & 0xF0) == 0x90 && data[1] != 0) ++timing.note_count;
        }
        timing.last_tick = std::max(timing.last_tick, tick);
    }
    return true;  // a track without an end marker ends with its chunk
}

}  // namespace

double MidiTiming::ms_at(std::uint64_t tick) const {
    if (smpte) return static_cast<double>(tick) * 1000.0 / division;
    double ms = 0;
    std::uint64_t from = 0;
    std::uint32_t tempo = 500000;
    for (const TempoChange& change : tempo_map) {
        if (change.tick >= tick) break;
        ms += static_cast<double>(change.tick - from) * tempo / (1000.0 * division);
        from = change.tick;
        tempo = change.us_per_quarter;
    }
    return ms + static_cast<double>(tick - from) * tempo / (1000.0 * division);
}

std::uint64_t MidiTiming::tick_at_ms(double ms) const {
    if (ms <= 0) return 0;
    if (smpte) return static_cast<std::uint64_t>(std::ceil(ms * division / 1000.0));
    double at = 0;  // ms at tick `from`
    std::uint64_t from = 0;
    std::uint32_t tempo = 500000;
    for (const TempoChange& change : tempo_map) {
        const double next =
            at + static_cast<double>(change.tick - from) * tempo / (1000.0 * division);
        if (next >= ms) break;
        at = next;
        from = change.tick;
        tempo = change.us_per_quarter;
    }
    return from +
           static_cast<std::uint64_t>(std::ceil((ms - at) * 1000.0 * division / tempo - 1e-9));
}

std::uint64_t MidiTiming::length_ms() const {
    // Lengths of millions of years are kept apart from the wrap of 64 bits.
    constexpr double kLongest = 0x1p62;
    const double ms = ms_at(last_tick);
    return ms >= kLongest ? static_cast<std::uint64_t>(kLongest)
                          : static_cast<std::uint64_t>(std::llround(ms));
}

std::optional<MidiTiming> parse_midi(std::span<const std::uint8_t> image) {
    Reader file(image.data(), image.data() + image.size());
    std::uint32_t magic, header_length, format, tracks, division;
    if (!file.be(magic, 4) || magic != 0x4D546864 /* MThd */) return std::nullopt;
    if (!file.be(header_length, 4) || header_length < 6) return std::nullopt;
    if (!file.be(format, 2) || !file.be(tracks, 2) || !file.be(division, 2)) return std::nullopt;
    if (format > 2 || tracks == 0 || division == 0 || !file.skip(header_length - 6))
        return std::nullopt;

    MidiTiming timing;
    timing.format = static_cast<int>(format);
    timing.header_length = header_length;
    if (division & 0x8000) {
        const int fps = -static_cast<std::int8_t>(division >> 8);
        const int ticks_per_frame = static_cast<int>(division & 0xFF);
        if (fps <= 0 || ticks_per_frame == 0) return std::nullopt;
        timing.smpte = true;
        timing.division = fps * ticks_per_frame;
    } else {
        timing.division = static_cast<int>(division);
    }
    // Chunks of unknown kinds are skipped, as the format asks.
    while (timing.track_count < static_cast<int>(tracks)) {
        std::uint32_t kind, length;
        if (!file.be(kind, 4) || !file.be(length, 4) || file.left() < length) return std::nullopt;
        if (kind == 0x4D54726B /* MTrk */) {
            if (!parse_track(Reader(file.here(), file.here() + length), timing))
                return std::nullopt;
            ++timing.track_count;
        } else {
            timing.other_chunk_among_tracks = true;
        }
        file.skip(length);
    }
    std::stable_sort(timing.tempo_map.begin(), timing.tempo_map.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    return timing;
}

// Only a regular file is read: a FIFO or a device put in a file's place (after the folder was
// listed) would have the reader wait for a writer, or read without end. Opened without waiting,
// it is looked at before a byte is read.
std::optional<std::vector<std::uint8_t>> read_file(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> result;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
        static_cast<std::uint64_t>(info.st_size) <= limit) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got == bytes.size()) result = std::move(bytes);
    }
    ::close(fd);
    return result;
}

}  // namespace kelmora::audio
