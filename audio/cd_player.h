// Audio CD through libcdio, played digitally: a reader thread reads the disc's sectors
// ahead into a buffer and the music voice of the audio output plays them. Works on a
// drive and on a BIN/CUE image named in place of the default drive.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/music_source.h"

namespace kelmora::audio {

// Routes libcdio's log to nowhere. Its own handler prints and exits the program on an
// error, so this runs before any other use of libcdio (and again does no harm).
void install_cd_log_handler();

// The environment variable that names a BIN/CUE image or a drive to use instead of the
// default drive; read once, where the program starts.
constexpr const char* kCdDriveVariable = "KELMORA_CDROM";

// A position on the disc in CD frames (sectors of 1/75 s) from the start of the first track.
class CdPlayer {
  public:
    static constexpr int kFramesPerSecond = 75;
    static constexpr int kSamplesPerSector = 588;  // stereo frames in one sector

    // Opens `drive` (a device, or a BIN/CUE image by its ".cue" file), or the default drive
    // when `drive` is empty; nothing when there is no such drive. A drive without a disc
    // opens, with no tracks.
    static std::unique_ptr<CdPlayer> open(const std::string& drive = {});
    ~CdPlayer();
    CdPlayer(const CdPlayer&) = delete;
    CdPlayer& operator=(const CdPlayer&) = delete;

    bool has_disc() const { return !tracks_.empty(); }
    int first_track() const { return first_track_; }
    int track_count() const { return static_cast<int>(tracks_.size()); }
    // Start and length of a track in sectors, relative to the first track's start.
    int track_start(int track) const;
    int track_length(int track) const;
    // Sectors from the first track's start to the end of the last.
    int disc_length() const;

    // Plays from the current position on to the end of the run of audio tracks that holds it;
    // from within a data track, from the start of the next audio track.
    void play();
    // Stops; the position stays where the sound stopped.
    void stop();
    bool playing() const;
    // Moves to a sector (relative, clamped to the disc); playing goes on from there.
    void seek(int sector);
    // The sector now being heard.
    int position() const;
    // The track that holds the position (the first track when there is no disc: 0).
    int track_at(int sector) const;

    // Stops, lets go of the disc and opens the drive's tray. The player has no disc after it.
    void eject();

    // The source for the music voice: silent while stopped.
    std::shared_ptr<MusicSource> source() const;

  private:
    struct Track {
        int start;  // absolute LSN
        int last;   // absolute LSN of its last sector
        bool audio;
    };
    class Stream;

    CdPlayer(void* cdio, std::string drive);
    void stop_reader();
    void reader(int from, int to, std::uint64_t session);
    int end_of_play(int from) const;

    void* cdio_;  // CdIo_t
    std::string drive_;
    int first_track_ = 1;
    std::vector<Track> tracks_;
    std::shared_ptr<Stream> stream_;
    std::thread reader_;
    std::atomic<bool> stop_reading_{false};
    // Each play counts one up; the reader of an earlier play can no longer add sound.
    std::uint64_t sessions_ = 0;
};

}  // namespace kelmora::audio
