// MIDI music: a file played by FluidSynth with the TimGM6mb SoundFont, rendered straight
// into the music voice of the audio output.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/midi_file.h"
#include "audio/music_source.h"

namespace kelmora::audio {

// Where the synthesizer looks for its SoundFont.
constexpr const char* kSoundFontPath = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class MidiSource;

// The synthesizer that plays the MIDI music, with its SoundFont, and the memory of the files
// it refused. The background music owns one and hands it to the sources it opens; it must
// outlive them. One source at a time plays on it: the one opened or played last.
class MidiSynth {
  public:
    MidiSynth();
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Makes the synthesizer and loads the SoundFont (about 100 ms) the first time; false
    // when there is no synthesizer.
    bool load();
    // The synthesizer has been made (the SoundFont is loaded when music first starts).
    bool loaded() const { return synth_ != nullptr; }

  private:
    friend class MidiSource;
    struct Refused;

    // `mutex` guards the synthesizer and the players of its sources: the audio thread only
    // tries it, so a render never waits for the event-loop thread.
    std::mutex mutex_;
    bool tried_ = false;
    void* settings_ = nullptr;            // fluid_settings_t, owned
    void* synth_ = nullptr;               // fluid_synth_t, owned
    const MidiSource* active_ = nullptr;  // the one source allowed to render
    std::unique_ptr<Refused> refused_;
};

class MidiSource final : public MusicSource {
  public:
    // Opens a MIDI file for playing on `synth`, loading its SoundFont the first time.
    // Nothing when the file cannot be read, is not a MIDI file that the synthesizer plays
    // (see synthesizer_plays) or there is no synthesizer. `path` is the file name's bytes.
    // A file refused once is refused again by the same synth without being read while its
    // size and time of change stay the same, so that a list of such files can be tried over
    // and over.
    static std::shared_ptr<MidiSource> open(const std::string& path, MidiSynth& synth);
    ~MidiSource() override;
    MidiSource(const MidiSource&) = delete;
    MidiSource& operator=(const MidiSource&) = delete;

    // Plays on from the current position.
    void play();
    // Stops and keeps the position; the sounding notes end.
    void stop();
    // Back to the beginning (stopped).
    void rewind();
    // To a place in milliseconds (stopped); the next play goes on from there.
    void seek_ms(std::uint64_t ms);
    bool playing() const { return playing_.load(); }

    // Milliseconds played: min(rendered frames / rate, length), so it reaches the length
    // exactly at the end.
    std::uint64_t position_ms() const;
    std::uint64_t length_ms() const { return length_ms_; }
    const MidiTiming& timing() const { return timing_; }

    std::size_t render(std::int16_t* out, std::size_t frames) override;

  private:
    struct Private;
    MidiSource(MidiSynth& synth, std::vector<std::uint8_t> image, MidiTiming timing);
    bool start_player();

    MidiSynth& synth_;
    std::vector<std::uint8_t> image_;
    MidiTiming timing_;
    std::uint64_t length_ms_;
    void* player_ = nullptr;  // fluid_player_t, owned
    std::atomic<bool> playing_{false};
    std::atomic<std::uint64_t> frames_{0};
};

// The shortest piece that is played: a file over sooner is no music (an absurd tempo).
constexpr std::uint64_t kShortestPieceMs = 1000;

// Whether the synthesizer plays a well-formed file. FluidSynth takes in any file but, when
// play starts, refuses one with SMPTE time division, with 128 tracks or more, with a header
// chunk of another length than 6 or with a chunk of another kind among the tracks; it then
// stays silent. A file without a note, or shorter than kShortestPieceMs, has nothing to play.
bool synthesizer_plays(const MidiTiming& timing);

}  // namespace kelmora::audio
