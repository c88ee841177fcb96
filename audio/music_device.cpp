// The MIDI and CD devices of the background music.
#include "audio/music_device.h"

#include <algorithm>

#include "audio/audio_output.h"
#include "audio/cd_player.h"
#include "audio/midi_source.h"

namespace kelmora::audio {

namespace {

constexpr int kFrames = CdPlayer::kFramesPerSecond;

Milliseconds sectors_to_ms(int sectors) {
    return Milliseconds(static_cast<long long>(sectors) * 1000 / kFrames);
}

}  // namespace

// ---- MIDI ------------------------------------------------------------------------------

MidiDevice::MidiDevice(AudioOutput& output, MidiSynth& synth) : output_(output), synth_(synth) {}

MidiDevice::~MidiDevice() {
    close();
}

bool MidiDevice::open(const std::string& path) {
    close();
    path_ = path;
    // The file opens only for a non-empty path while the output reports it is available. `path_`
    // is set before that check, so `path()` names the last file tried even when opening failed.
    if (!path.empty() && output_.available()) source_ = MidiSource::open(path, synth_);
    return is_open();
}

void MidiDevice::close() {
    if (!source_) return;
    // The output lets go of this source as music before the device drops its own pointer.
    output_.end_music(source_.get());
    source_.reset();
}

bool MidiDevice::play() {
    if (!source_) return false;
    source_->play();
    // The source is handed to the output again on every play, so both hold it.
    output_.set_music(source_);
    return true;
}

void MidiDevice::stop() {
    if (!source_) return;
    source_->stop();
    output_.end_music(source_.get());
}

bool MidiDevice::playing() const {
    // This is also false once the position has reached the length, even while the source still
    // reports playing.
    return source_ && source_->playing() && source_->position_ms() < source_->length_ms();
}

// A file has one track, so the track number is ignored; a negative offset is clamped to the start.
void MidiDevice::seek(int, Milliseconds into) {
    if (!source_) return;
    const bool was_playing = source_->playing();
    source_->seek_ms(static_cast<std::uint64_t>(std::max<Milliseconds::rep>(into.count(), 0)));
    // Calling play() again hands the source back to the output after the seek.
    if (was_playing) play();
}

Milliseconds MidiDevice::position() const {
    return Milliseconds(source_ ? static_cast<Milliseconds::rep>(source_->position_ms()) : 0);
}

Milliseconds MidiDevice::length() const {
    return Milliseconds(source_ ? static_cast<Milliseconds::rep>(source_->length_ms()) : 0);
}

Milliseconds MidiDevice::track_length(int track) const {
    return track == 1 ? length() : Milliseconds(0);
}

// ---- CD --------------------------------------------------------------------------------

CdDevice::CdDevice(AudioOutput& output, std::string drive)
    : output_(output), drive_(std::move(drive)) {
    install_cd_log_handler();
}

CdDevice::~CdDevice() {
    close();
}

bool CdDevice::open() {
    close();
    player_ = CdPlayer::open(drive_);
    return is_open();
}

void CdDevice::close() {
    if (!player_) return;
    player_->stop();
    output_.end_music(player_->source().get());
    player_.reset();
}

bool CdDevice::has_medium() const {
    return player_ && player_->has_disc();
}

bool CdDevice::play() {
    if (!has_medium()) return false;
    player_->play();
    output_.set_music(player_->source());
    return true;
}

void CdDevice::stop() {
    if (!player_) return;
    player_->stop();
    output_.end_music(player_->source().get());
}

bool CdDevice::playing() const {
    return player_ && player_->playing();
}

void CdDevice::seek(int track, Milliseconds into) {
    if (!has_medium()) return;
    // Tracks below the first are moved to the first. The offset is turned into sectors and
    // truncated: 2500 ms becomes 2500 * kFrames / 1000 sectors past the track start.
    const int start = player_->track_start(std::max(track, player_->first_track()));
    const auto offset =
        static_cast<int>(std::max<Milliseconds::rep>(into.count(), 0) * kFrames / 1000);
    player_->seek(start + offset);
}

Milliseconds CdDevice::position() const {
    return has_medium() ? sectors_to_ms(player_->position()) : Milliseconds(0);
}

Milliseconds CdDevice::length() const {
    return has_medium() ? sectors_to_ms(player_->disc_length()) : Milliseconds(0);
}

int CdDevice::tracks() const {
    return player_ ? player_->track_count() : 0;
}

int CdDevice::track() const {
    return has_medium() ? player_->track_at(player_->position()) : 0;
}

Milliseconds CdDevice::track_length(int track) const {
    return has_medium() ? sectors_to_ms(player_->track_length(track)) : Milliseconds(0);
}

void CdDevice::previous_track() {
    if (!has_medium()) return;
    const int here = player_->position();
    int track = player_->track_at(here);
    // 3 * kFrames sectors are three seconds. Less than that into a track steps back one track, but
    // never before the first track; otherwise it returns to the current track's start.
    if (here - player_->track_start(track) < 3 * kFrames && track > player_->first_track()) --track;
    player_->seek(player_->track_start(track));
}

void CdDevice::next_track() {
    if (!has_medium()) return;
    const int last = player_->first_track() + player_->track_count() - 1;
    // On the last track, Next goes back to that track's start.
    const int track = std::min(player_->track_at(player_->position()) + 1, last);
    player_->seek(player_->track_start(track));
}

void CdDevice::eject() {
    if (!player_) return;
    player_->eject();
    // The player is kept after ejecting, so the device stays open with no medium.
    output_.end_music(player_->source().get());
}

}  // namespace kelmora::audio
