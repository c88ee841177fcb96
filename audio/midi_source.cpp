// FluidSynth as a library: one synthesizer, made when music first starts, and one player per
// open file. No FluidSynth audio or MIDI driver is used: the player is
// driven by the samples we render. FluidSynth's log goes nowhere.
#include "audio/midi_source.h"

#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <mutex>

namespace kelmora::audio {

namespace {

// Installed by load() for every log level, so FluidSynth prints nothing.
void discard_log(int, const char*, void*) {}

fluid_player_t* as_player(void* p) {
    return static_cast<fluid_player_t*>(p);
}

// The tracks FluidSynth takes into one player.
constexpr int kSynthTracks = 127;

// Files that could not be opened, known by their identity, size and time of change (of contents or
// permissions).
struct FileStamp {
    dev_t device;
    ino_t inode;
    off_t size;
    // st_ctim changes when the contents or the permissions change; it is compared to the
    // nanosecond, so a rewrite within the same second still counts as a change.
    timespec changed;
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

fluid_settings_t* as_settings(void* p) {
    return static_cast<fluid_settings_t*>(p);
}

fluid_synth_t* as_synth(void* p) {
    return static_cast<fluid_synth_t*>(p);
}

}  // namespace

// All conditions must hold. The length test rejects, for example, a tempo of one microsecond a
// quarter, whose note sounds but whose piece lasts no time.
bool synthesizer_plays(const MidiTiming& timing) {
    return !timing.smpte && timing.track_count <= kSynthTracks && timing.header_length == 6 &&
           !timing.other_chunk_among_tracks && timing.note_count > 0 &&
           timing.length_ms() >= kShortestPieceMs;
}

// The files refused last, at most kKept of them (all opens run on one thread).
struct MidiSynth::Refused {
    // The oldest stamp is dropped first, so a file refused more than 256 refusals ago is read and
    // parsed again.
    static constexpr std::size_t kKept = 256;
    std::deque<FileStamp> files;

    bool contains(const FileStamp& stamp) const {
        return std::find(files.begin(), files.end(), stamp) != files.end();
    }
    void add(const FileStamp& stamp) {
        if (files.size() == kKept) files.pop_front();
        files.push_back(stamp);
    }
};

// Refused is made at once, so open() can check and record refusals before load() has ever run.
MidiSynth::MidiSynth() : refused_(std::make_unique<Refused>()) {}

// The synth is deleted before the settings it was made from.
MidiSynth::~MidiSynth() {
    if (synth_) delete_fluid_synth(as_synth(synth_));
    if (settings_) delete_fluid_settings(as_settings(settings_));
}

bool MidiSynth::load() {
    // Only the first call tries; after a failure every later call returns false without trying
    // again.
    if (tried_) return synth_ != nullptr;
    tried_ = true;
    // The log is silenced before any FluidSynth object is made, so messages from making the synth
    // and loading the SoundFont are discarded too.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, discard_log, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return false;
    settings_ = settings;
    fluid_settings_setnum(settings, "synth.sample-rate", kOutputRate);
    fluid_settings_setnum(settings, "synth.gain", 0.6);
    fluid_settings_setint(settings, "synth.audio-channels", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    // If the SoundFont fails to load, the synth is dropped, but the settings stay owned and are
    // freed by the destructor.
    if (synth && fluid_synth_sfload(synth, kSoundFontPath, 1) == FLUID_FAILED) {
        delete_fluid_synth(synth);
        synth = nullptr;
    }
    synth_ = synth;
    return synth_ != nullptr;
}

std::shared_ptr<MidiSource> MidiSource::open(const std::string& path, MidiSynth& synth) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    const FileStamp stamp{info.st_dev, info.st_ino, info.st_size, info.st_ctim};
    // A stamp already refused returns before any byte is read.
    if (synth.refused_->contains(stamp)) return nullptr;
    std::optional<std::vector<std::uint8_t>> image = read_file(path);
    std::optional<MidiTiming> timing;
    if (image) timing = parse_midi(*image);
    if (!timing || !synthesizer_plays(*timing)) {
        // Only a file that cannot be read, cannot be parsed or would not play is remembered. A
        // missing synthesizer or a failed player is not, so those are tried again on the next
        // open.
        synth.refused_->add(stamp);
        return nullptr;
    }
    // The synthesizer is loaded only after the file passes, so a refused file never loads the
    // SoundFont.
    if (!synth.load()) return nullptr;
    std::shared_ptr<MidiSource> source(
        new MidiSource(synth, std::move(*image), std::move(*timing)));
    if (!source->start_player()) return nullptr;
    return source;
}

// length_ms_ is computed from timing_, which is declared, and so initialised, before it.
MidiSource::MidiSource(MidiSynth& synth, std::vector<std::uint8_t> image, MidiTiming timing)
    : synth_(synth),
      image_(std::move(image)),
      timing_(std::move(timing)),
      length_ms_(timing_.length_ms()) {}

bool MidiSource::start_player() {
    std::lock_guard lock(synth_.mutex_);
    fluid_synth_t* synth = as_synth(synth_.synth_);
    fluid_player_t* player = new_fluid_player(synth);
    if (!player) return false;
    if (fluid_player_add_mem(player, image_.data(), image_.size()) != FLUID_OK) {
        delete_fluid_player(player);
        return false;
    }
    // A new file takes the synthesizer over from any other.
    fluid_synth_all_sounds_off(synth, -1);
    synth_.active_ = this;
    player_ = player;
    return true;
}

MidiSource::~MidiSource() {
    std::lock_guard lock(synth_.mutex_);
    fluid_synth_t* synth = as_synth(synth_.synth_);
    // Only the active source silences the synth, so dropping an inactive source leaves the playing
    // one alone.
    if (synth_.active_ == this) {
        synth_.active_ = nullptr;
        fluid_synth_all_sounds_off(synth, -1);
    }
    if (player_) {
        fluid_player_stop(as_player(player_));
        delete_fluid_player(as_player(player_));
    }
}

void MidiSource::play() {
    std::lock_guard lock(synth_.mutex_);
    fluid_synth_t* synth = as_synth(synth_.synth_);
    if (synth_.active_ != this) {
        fluid_synth_all_sounds_off(synth, -1);
        synth_.active_ = this;
    }
    // The status check avoids calling play again on a player that is already playing.
    if (fluid_player_get_status(as_player(player_)) != FLUID_PLAYER_PLAYING)
        fluid_player_play(as_player(player_));
    playing_.store(true);
}

void MidiSource::stop() {
    std::lock_guard lock(synth_.mutex_);
    fluid_synth_t* synth = as_synth(synth_.synth_);
    fluid_player_stop(as_player(player_));
    // all_notes_off releases notes, so they fade out. An inactive source must not cut the active
    // one's notes.
    if (synth_.active_ == this) fluid_synth_all_notes_off(synth, -1);
    playing_.store(false);
}

void MidiSource::rewind() {
    seek_ms(0);
}

void MidiSource::seek_ms(std::uint64_t ms) {
    // stop() takes the mutex itself, so it runs before the lock_guard; std::mutex is not
    // recursive.
    stop();
    ms = std::min(ms, length_ms_);
    std::lock_guard lock(synth_.mutex_);
    fluid_synth_t* synth = as_synth(synth_.synth_);
    // A finished player cannot be sought back: a fresh one starts at the beginning.
    fluid_player_t* fresh = new_fluid_player(synth);
    if (fresh && fluid_player_add_mem(fresh, image_.data(), image_.size()) == FLUID_OK) {
        delete_fluid_player(as_player(player_));
        player_ = fresh;
    } else if (fresh) {
        delete_fluid_player(fresh);
    }
    if (synth_.active_ == this) fluid_synth_system_reset(synth);
    const std::uint64_t tick = timing_.tick_at_ms(ms);
    // fluid_player_seek takes an int tick, hence the clamp to INT32_MAX.
    if (tick > 0)
        fluid_player_seek(as_player(player_),
                          static_cast<int>(std::min<std::uint64_t>(tick, INT32_MAX)));
    // Rounded up, so that the position reads back as `ms`.
    frames_.store(ms / 1000 * kOutputRate + (ms % 1000 * kOutputRate + 999) / 1000);
}

std::uint64_t MidiSource::position_ms() const {
    const std::uint64_t frames = frames_.load();
    // This rounds down, which undoes the rounding up in seek_ms. At a rate of 44100, seeking to 1
    // ms stores 45 frames, and 45*1000/44100 reads back as 1; storing 44 would read back as 0.
    const std::uint64_t ms =
        frames / kOutputRate * 1000 + frames % kOutputRate * 1000 / kOutputRate;
    return std::min(ms, length_ms_);
}

std::size_t MidiSource::render(std::int16_t* out, std::size_t frames) {
    // Only tried, never waited for: when the event-loop thread holds the mutex, or another source
    // is active, nothing is rendered and 0 is returned.
    std::unique_lock lock(synth_.mutex_, std::try_to_lock);
    if (!lock.owns_lock() || synth_.active_ != this) return 0;
    // Notes still sounding after a stop fade out in the rendered sound.
    fluid_synth_write_s16(as_synth(synth_.synth_), static_cast<int>(frames), out, 0, 2, out, 1, 2);
    // Frames count only while playing, so the tails that fade after a stop do not move the
    // position.
    if (playing_.load()) frames_.fetch_add(frames);
    return frames;
}

}  // namespace kelmora::audio
