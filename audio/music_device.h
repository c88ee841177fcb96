// The devices that play the background music into the music voice of an audio output: a
// MIDI file through the synthesizer, or an audio CD. The player control's buttons and the
// music menu drive them through the one interface below.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace kelmora::audio {

class AudioOutput;
class CdPlayer;
class MidiSource;
class MidiSynth;

using Milliseconds = std::chrono::milliseconds;

// A device is open or closed; only an open device plays. Positions count from the start of
// the first track.
class MusicDevice {
  public:
    virtual ~MusicDevice() = default;

    virtual bool is_open() const = 0;
    // Stops and lets go of what was opened; closing a closed device does nothing.
    virtual void close() = 0;
    // There is something to play: an open file, a disc in the drive.
    virtual bool has_medium() const = 0;

    // Plays on from the position; false when there is nothing to play.
    virtual bool play() = 0;
    // Stops; the position stays.
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    // Moves to `into` past the start of `track`; a device that was playing plays on from
    // there.
    virtual void seek(int track, Milliseconds into) = 0;

    virtual Milliseconds position() const = 0;
    virtual Milliseconds length() const = 0;
    virtual int tracks() const = 0;
    // The track that holds the position; 0 when there is none.
    virtual int track() const = 0;
    virtual Milliseconds track_length(int track) const = 0;

    // Moving between tracks and opening the tray, for the devices that can.
    virtual bool can_change_track() const { return false; }
    virtual void previous_track() {}
    virtual void next_track() {}
    virtual bool can_eject() const { return false; }
    virtual void eject() {}
};

// A MIDI file played by the synthesizer.
class MidiDevice final : public MusicDevice {
  public:
    // `output` and `synth` outlive the device.
    MidiDevice(AudioOutput& output, MidiSynth& synth);
    ~MidiDevice() override;
    MidiDevice(const MidiDevice&) = delete;
    MidiDevice& operator=(const MidiDevice&) = delete;

    // Closes the file that is open and opens `path` (the name's bytes), stopped at its start.
    // False when there is no sound device or the file cannot be played.
    bool open(const std::string& path);
    // The file of the last open, played or not.
    const std::string& path() const { return path_; }

    bool is_open() const override { return source_ != nullptr; }
    void close() override;
    bool has_medium() const override { return is_open(); }
    bool play() override;
    void stop() override;
    // Until the position reaches the length.
    bool playing() const override;
    void seek(int track, Milliseconds into) override;
    Milliseconds position() const override;
    Milliseconds length() const override;
    // A file is one track.
    int tracks() const override { return is_open() ? 1 : 0; }
    int track() const override { return tracks(); }
    Milliseconds track_length(int track) const override;

  private:
    AudioOutput& output_;
    MidiSynth& synth_;
    std::string path_;
    std::shared_ptr<MidiSource> source_;
};

// An audio CD in the default drive, or in the drive or BIN/CUE image it is given.
class CdDevice final : public MusicDevice {
  public:
    // `output` outlives the device. `drive`: a device or a BIN/CUE image's ".cue" file to
    // open instead of the default drive; empty for the default drive.
    explicit CdDevice(AudioOutput& output, std::string drive = {});
    ~CdDevice() override;
    CdDevice(const CdDevice&) = delete;
    CdDevice& operator=(const CdDevice&) = delete;

    // Closes the drive if it is open and opens it anew; false when there is no drive. A
    // drive without a disc opens, with no tracks. Nothing plays until play().
    bool open();

    bool is_open() const override { return player_ != nullptr; }
    void close() override;
    bool has_medium() const override;
    bool play() override;
    void stop() override;
    bool playing() const override;
    void seek(int track, Milliseconds into) override;
    Milliseconds position() const override;
    Milliseconds length() const override;
    int tracks() const override;
    int track() const override;
    Milliseconds track_length(int track) const override;

    // Prev goes back to the start of the track, or to the track before when the current one
    // has played for less than three seconds; Next goes to the start of the next track (or
    // of the last one).
    bool can_change_track() const override { return has_medium(); }
    void previous_track() override;
    void next_track() override;
    // Stops, lets go of the disc and opens the tray; the drive stays open without a disc.
    bool can_eject() const override { return is_open(); }
    void eject() override;

  private:
    AudioOutput& output_;
    std::string drive_;
    std::unique_ptr<CdPlayer> player_;
};

}  // namespace kelmora::audio
