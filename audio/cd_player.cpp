// Digital CD playing: sectors are read on a thread of their own (a drive may take a while
// to answer) into a buffer that the audio thread drains.
#include "audio/cd_player.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>

namespace kelmora::audio {

namespace {

void discard_cd_log(cdio_log_level_t, const char*) {}

CdIo_t* as_cdio(void* p) {
    return static_cast<CdIo_t*>(p);
}

bool ends_with(const std::string& s, const char* suffix) {
    const std::string tail(suffix);
    if (s.size() < tail.size()) return false;
    return std::equal(tail.rbegin(), tail.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

bool is_image(const std::string& drive) {
    return ends_with(drive, ".cue") || ends_with(drive, ".bin") || ends_with(drive, ".toc") ||
           ends_with(drive, ".nrg");
}

// Sectors read at a time, and how far the reader reads ahead (two seconds).
constexpr int kChunkSectors = 8;
constexpr std::size_t kBufferFrames = 2 * CdPlayer::kFramesPerSecond * CdPlayer::kSamplesPerSector;

}  // namespace

void install_cd_log_handler() {
    cdio_log_set_handler(discard_cd_log);
}

// The buffer between the reader thread and the audio thread, and the position heard.
// Its lock is only ever held for a copy.
class CdPlayer::Stream final : public MusicSource {
  public:
    Stream() : ring_(kBufferFrames * 2) {}

    std::size_t render(std::int16_t* out, std::size_t frames) override {
        std::lock_guard lock(mutex_);
        if (!playing_) return 0;
        const std::size_t n = std::min(frames, count_);
        for (std::size_t i = 0; i < n; ++i) {
            out[2 * i] = ring_[2 * head_];
            out[2 * i + 1] = ring_[2 * head_ + 1];
            head_ = (head_ + 1) % kBufferFrames;
        }
        count_ -= n;
        heard_ += n;
        if (count_ == 0 && ended_) playing_ = false;
        return n;
    }

    // Reader side: free room in frames; appending samples of the session that is playing.
    std::size_t room() {
        std::lock_guard lock(mutex_);
        return kBufferFrames - count_;
    }
    void append(const std::int16_t* samples, std::size_t frames, std::uint64_t session) {
        std::lock_guard lock(mutex_);
        if (session != session_ || !playing_) return;
        frames = std::min(frames, kBufferFrames - count_);
        std::size_t tail = (head_ + count_) % kBufferFrames;
        for (std::size_t i = 0; i < frames; ++i) {
            ring_[2 * tail] = samples[2 * i];
            ring_[2 * tail + 1] = samples[2 * i + 1];
            tail = (tail + 1) % kBufferFrames;
        }
        count_ += frames;
    }
    void mark_end(std::uint64_t session) {
        std::lock_guard lock(mutex_);
        if (session != session_) return;
        ended_ = true;
        if (count_ == 0) playing_ = false;
    }

    // Control side.
    void start(int sector, std::uint64_t session) {
        std::lock_guard lock(mutex_);
        head_ = count_ = 0;
        heard_ = static_cast<std::uint64_t>(sector) * kSamplesPerSector;
        session_ = session;
        ended_ = false;
        playing_ = true;
    }
    void halt() {
        std::lock_guard lock(mutex_);
        playing_ = false;
        head_ = count_ = 0;
    }
    void move_to(int sector) {
        std::lock_guard lock(mutex_);
        heard_ = static_cast<std::uint64_t>(sector) * kSamplesPerSector;
    }
    bool playing() {
        std::lock_guard lock(mutex_);
        return playing_;
    }
    int sector() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(heard_ / kSamplesPerSector);
    }

  private:
    std::mutex mutex_;
    std::vector<std::int16_t> ring_;
    std::size_t head_ = 0;     // first frame to play
    std::size_t count_ = 0;    // frames buffered
    std::uint64_t heard_ = 0;  // frames from the first track's start to the next one played
    std::uint64_t session_ = 0;
    bool ended_ = false;
    bool playing_ = false;
};

std::unique_ptr<CdPlayer> CdPlayer::open(const std::string& named) {
    install_cd_log_handler();
    std::string drive;
    CdIo_t* p = nullptr;
    if (!named.empty()) {
        drive = named;
        p = ends_with(drive, ".cue") ? cdio_open_cue(named.c_str())
                                     : cdio_open(named.c_str(), DRIVER_UNKNOWN);
    } else {
        p = cdio_open(nullptr, DRIVER_DEVICE);
        if (p) {
            if (char* name = cdio_get_default_device(p)) {
                drive = name;
                std::free(name);
            }
        }
    }
    if (!p) return nullptr;
    return std::unique_ptr<CdPlayer>(new CdPlayer(p, std::move(drive)));
}

CdPlayer::CdPlayer(void* cdio, std::string drive)
    : cdio_(cdio), drive_(std::move(drive)), stream_(std::make_shared<Stream>()) {
    CdIo_t* p = as_cdio(cdio_);
    const track_t first = cdio_get_first_track_num(p);
    const track_t count = cdio_get_num_tracks(p);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) return;
    first_track_ = first;
    for (int t = first; t < first + count; ++t) {
        const lsn_t start = cdio_get_track_lsn(p, static_cast<track_t>(t));
        const lsn_t last = cdio_get_track_last_lsn(p, static_cast<track_t>(t));
        if (start == CDIO_INVALID_LSN || last == CDIO_INVALID_LSN || last < start) {
            tracks_.clear();
            return;
        }
        tracks_.push_back(
            {start, last, cdio_get_track_format(p, static_cast<track_t>(t)) == TRACK_FORMAT_AUDIO});
    }
}

CdPlayer::~CdPlayer() {
    stop_reader();
    if (cdio_) cdio_destroy(as_cdio(cdio_));
}

int CdPlayer::track_start(int track) const {
    const int i = track - first_track_;
    if (i < 0 || i >= track_count()) return 0;
    return tracks_[i].start - tracks_[0].start;
}

int CdPlayer::track_length(int track) const {
    const int i = track - first_track_;
    if (i < 0 || i >= track_count()) return 0;
    return tracks_[i].last - tracks_[i].start + 1;
}

int CdPlayer::disc_length() const {
    return has_disc() ? tracks_.back().last - tracks_.front().start + 1 : 0;
}

int CdPlayer::track_at(int sector) const {
    if (!has_disc()) return 0;
    int track = first_track_;
    for (int t = first_track_; t < first_track_ + track_count(); ++t)
        if (track_start(t) <= sector) track = t;
    return track;
}

// The last sector (relative) of the run of audio tracks that holds `from`.
int CdPlayer::end_of_play(int from) const {
    int i = track_at(from) - first_track_;
    while (i + 1 < track_count() && tracks_[i + 1].audio) ++i;
    return tracks_[i].last - tracks_[0].start;
}

void CdPlayer::play() {
    if (!has_disc() || !cdio_) return;
    stop_reader();
    int from = stream_->sector();
    if (from >= disc_length()) from = 0;
    // In a data track (a disc may begin with one) play starts at the next audio track, or
    // at the disc's first one after the last.
    if (!tracks_[track_at(from) - first_track_].audio) {
        const int here = track_at(from) - first_track_;
        int audio = -1;
        for (int k = 1; k <= track_count() && audio < 0; ++k)
            if (tracks_[(here + k) % track_count()].audio) audio = (here + k) % track_count();
        if (audio < 0) return;
        from = track_start(first_track_ + audio);
        stream_->move_to(from);
    }
    const int to = end_of_play(from);
    const std::uint64_t session = ++sessions_;
    stream_->start(from, session);
    stop_reading_ = false;
    reader_ = std::thread(&CdPlayer::reader, this, from, to, session);
}

void CdPlayer::stop() {
    stop_reader();
    stream_->halt();
}

void CdPlayer::stop_reader() {
    stop_reading_ = true;
    if (reader_.joinable()) reader_.join();
}

bool CdPlayer::playing() const {
    return stream_->playing();
}

void CdPlayer::seek(int sector) {
    const bool was_playing = playing();
    stop();
    stream_->move_to(std::clamp(sector, 0, std::max(disc_length() - 1, 0)));
    if (was_playing) play();
}

int CdPlayer::position() const {
    return std::min(stream_->sector(), disc_length());
}

void CdPlayer::eject() {
    stop();
    if (cdio_) cdio_destroy(as_cdio(cdio_));
    cdio_ = nullptr;
    tracks_.clear();
    stream_->move_to(0);
    // An image has no tray; a drive is opened by name once our handle is gone.
    if (!drive_.empty() && !is_image(drive_)) cdio_eject_media_drive(drive_.c_str());
}

std::shared_ptr<MusicSource> CdPlayer::source() const {
    return stream_;
}

void CdPlayer::reader(int from, int to, std::uint64_t session) {
    CdIo_t* p = as_cdio(cdio_);
    const int base = tracks_[0].start;
    std::vector<std::uint8_t> raw(kChunkSectors * CDIO_CD_FRAMESIZE_RAW);
    std::vector<std::int16_t> samples(kChunkSectors * kSamplesPerSector * 2);
    int sector = from;
    while (!stop_reading_ && sector <= to) {
        if (stream_->room() < static_cast<std::size_t>(kChunkSectors * kSamplesPerSector)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        // Reads stop at the end of a track: past it a read may report success with fewer
        // sectors filled.
        const int track_end = tracks_[track_at(sector) - first_track_].last - base;
        const int n = std::min({kChunkSectors, to - sector + 1, track_end - sector + 1});
        if (cdio_read_audio_sectors(p, raw.data(), base + sector, static_cast<unsigned>(n)) !=
            DRIVER_OP_SUCCESS)
            break;
        const std::size_t count = static_cast<std::size_t>(n) * kSamplesPerSector * 2;
        for (std::size_t i = 0; i < count; ++i)  // CD audio is little-endian
            samples[i] = static_cast<std::int16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
        stream_->append(samples.data(), count / 2, session);
        sector += n;
    }
    if (!stop_reading_) stream_->mark_end(session);
}

}  // namespace kelmora::audio
