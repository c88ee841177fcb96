// A sound output: an SDL device opened on first use, whose callback mixes one effect voice
// (a new effect cuts the one still playing) and one music voice. While nothing plays the
// device is paused, and soon after the last sound it is released (SDL's audio thread keeps
// waking even when paused); the next sound opens it again. Effects alone play through short
// periods, music through long ones. The game window owns the one the
// game plays into and hands it to the effects and the music; tests and tools make their own.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "audio/music_source.h"

namespace kelmora::audio {

class AudioOutput {
  public:
    // The device opens on the first call that needs it, and closes with the object.
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // There is a device to play on (opening it if it is closed). A device that cannot be
    // opened (no sound server yet, or none any more) is tried again by the next request
    // (this one included), at most once a second, with the driver SDL finds at that time.
    // The device is opened on a thread of the output; this waits 3 s at most for its
    // answer, and a server that has taken the connection but not answered yet counts as there.
    bool available() const;
    // Plays a RIFF WAVE file image from its start, cutting the effect that still plays,
    // and returns at once. An image that cannot be read stops the current effect and
    // plays nothing. Without a device nothing happens.
    void play_effect(std::shared_ptr<const std::vector<std::uint8_t>> riff_image);
    // The music voice; nullptr = no music. Music and effect are mixed. While the device
    // cannot be opened, the music waits for it: it is tried again once a second.
    void set_music(std::shared_ptr<MusicSource> source);
    // Ends the music voice if it plays `source`, and leaves another source playing. When
    // this returns, the audio thread no longer uses `source`.
    void end_music(const MusicSource* source);
    // Closes the device and forgets effect and music; the next use opens it again
    // (with the SDL driver settings of that moment). A sound server that does not answer
    // holds the device for 0.7 s at most: it is then closed later, by the output's thread.
    void close();

    // How many closed outputs' threads are still inside SDL, held by a sound server that did
    // not answer: while one is, the program must not end by returning from main (its static
    // objects and libraries would go from under the thread): it ends with _exit.
    static int threads_left_running();

    // An effect is still being played. The game never asks this; tests and tools do.
    bool effect_playing() const;
    // The device is open now, not released after a silence.
    bool device_open() const;
    // How long the output stays silent before it releases the device (150 ms by default).
    void set_release_after(std::chrono::milliseconds quiet_time);

    // Called on the audio thread with each buffer as it goes to the device (nullptr: none).
    // For measurements; it must not block.
    using Observer = void (*)(const std::int16_t* samples, std::size_t frames, void* context);
    void set_observer(Observer observer, void* context);

    // A RIFF WAVE image converted to the output format (interleaved stereo, signed 16-bit,
    // kOutputRate), or nothing when it cannot be read.
    static std::optional<std::vector<std::int16_t>> convert_wave(
        std::span<const std::uint8_t> riff);

  private:
    struct Device;
    std::shared_ptr<Device> device_;  // shared with the device's thread
};

}  // namespace kelmora::audio
