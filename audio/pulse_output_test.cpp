// Tests of the sound output through a real sound server: a private PulseAudio server with a
// null sink, played through SDL's default driver, heard at the sink's monitor. The server
// also starts after the game and goes away and comes back while the game plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "audio/effect_player.h"
#include "audio/midi_source.h"
#include "audio/music_device.h"
#include "testing/music_test_support.h"
#include "testing/pulse_server.h"
#include "testing/test_capture.h"

using namespace kelmora::audio;
using namespace kelmora::audio::test;
using namespace std::chrono_literals;

namespace {

// Louder than nothing: the sink's monitor carries exact zeros while nothing plays.
constexpr int kHeard = 64;

// Music of one steady level, easy to tell from silence and from the effects.
class SteadyMusic : public MusicSource {
  public:
    std::size_t render(std::int16_t* out, std::size_t frames) override {
        std::fill(out, out + frames * kOutputChannels, std::int16_t{3000});
        return frames;
    }
};

// Milliseconds from the first to the last sample louder than kHeard in [from, end).
double heard_ms(const std::vector<std::int16_t>& heard, std::size_t from, std::size_t end) {
    std::size_t first = end, last = from;
    for (std::size_t i = from; i < end && i < heard.size(); ++i) {
        if (std::abs(static_cast<int>(heard[i])) <= kHeard) continue;
        first = std::min(first, i);
        last = i;
    }
    return first < last ? static_cast<double>(last - first) / (2 * 44.1) : 0.0;
}

}  // namespace

class PulseOutput : public testing::Test {
  protected:
    void SetUp() override { server.use_in_this_process(); }

    // Starts the server and a recorder of its sink, and waits until the recording runs.
    void start_server() {
        recorder.reset();
        ASSERT_TRUE(server.start()) << server.error();
        recorder = std::make_unique<SinkRecorder>(server);
        ASSERT_TRUE(recorder->ok()) << "parec could not be started";
        ASSERT_TRUE(recorder->wait_for_size(4410, 5s))
            << "parec recorded nothing of the sink's monitor in 5 s";
    }

    void kill_server() {
        server.kill();
        recorder.reset();
    }

    // Plays `sound` and waits until the sink has carried it.
    ::testing::AssertionResult heard_at_sink(EffectPlayer& effects, Sound sound) {
        const std::size_t from = recorder->size();
        effects.play(sound);
        if (!recorder->wait_for_sound(from, kHeard, 5s))
            return ::testing::AssertionFailure() << "the sound did not reach the sink in 5 s";
        return ::testing::AssertionSuccess();
    }

    PulseServer server;
    std::unique_ptr<SinkRecorder> recorder;
};

namespace {

// A case of a test run for each of several situations: its name and the situation.
template <typename Situation>
struct Case {
    const char* name;
    Situation situation;
};

template <typename Situation>
void PrintTo(const Case<Situation>& c, std::ostream* os) {
    *os << c.name;
}

// Names each instance of a test after its case.
struct CaseName {
    template <typename Situation>
    std::string operator()(const testing::TestParamInfo<Case<Situation>>& info) const {
        return info.param.name;
    }
};

}  // namespace

// The game's sound as it plays through the server in each situation: an output, its
// effects, and steady music to start.
template <typename Situation>
class PulseCases : public PulseOutput, public testing::WithParamInterface<Case<Situation>> {
  protected:
    Situation situation() const { return this->GetParam().situation; }

    std::unique_ptr<AudioOutput> output = std::make_unique<AudioOutput>();
    std::unique_ptr<EffectPlayer> effects = std::make_unique<EffectPlayer>(*output);
    std::shared_ptr<SteadyMusic> music = std::make_shared<SteadyMusic>();
};

// Each sound is heard to its end. (The samples themselves are compared on the disk driver:
// a sink's monitor may carry a stretch twice when the server rewinds for a new stream.)
TEST_F(PulseOutput, EffectsReachTheSinkWhole) {
    start_server();
    AudioOutput output;
    EffectPlayer effects(output);
    for (Sound sound : {Sound::kLetterFound, Sound::kLetterMissed, Sound::kWordGuessed}) {
        const std::size_t from = recorder->size();
        effects.play(sound);
        ASSERT_TRUE(wait_for_effect_end(output)) << "the effect still plays after 20 s";
        // The sink's monitor comes a little behind the output; by then the device is released,
        // and the next sound opens it again.
        ASSERT_TRUE(recorder->wait_for_size(recorder->size() + 2 * 44100, 5s))
            << "the sink's recording stalled";
        const double expected_ms = static_cast<double>(converted_sound(sound).size()) / (2 * 44.1);
        const double ms = heard_ms(recorder->samples(), from, recorder->size());
        EXPECT_GT(ms, 0.8 * expected_ms) << "sound " << static_cast<int>(sound);
        EXPECT_LT(ms, expected_ms + 300) << "sound " << static_cast<int>(sound);
    }
}

// The click file: five notes half a second apart, then two a second apart. The music is
// rendered in long blocks; the notes still come at their times, none is lost.
TEST_F(PulseOutput, MidiMusicReachesTheSinkInTime) {
    start_server();
    AudioOutput output;
    MidiSynth synth;
    MidiDevice midi(output, synth);
    const std::string file = write_click_midi("clicks.mid");
    const std::size_t from = recorder->size();
    ASSERT_TRUE(midi.open(file));
    ASSERT_TRUE(midi.play());
    ASSERT_TRUE(recorder->wait_for_sound(from, kHeard, 5s)) << "no music at the sink in 5 s";
    ASSERT_TRUE(recorder->wait_for_size(recorder->size() + 2 * 44100 * 5, 10s))
        << "the sink's recording stalled";
    midi.close();
    const auto all = recorder->samples();
    const std::vector<std::int16_t> heard(all.begin() + static_cast<std::ptrdiff_t>(from),
                                          all.end());
    // A server that runs short of sound on a loaded machine puts silence into a note (which
    // then seems to start twice) and makes the next note late, never early.
    std::vector<double> notes;
    for (double at : onsets_ms(heard))
        if (notes.empty() || at - notes.back() > 300) notes.push_back(at);
    ASSERT_GE(notes.size(), 7u) << "notes heard: " << notes.size();
    for (std::size_t i = 1; i < 7; ++i) {
        const double expected = i < 5 ? 500 : 1000;
        const double between = notes[i] - notes[i - 1];
        EXPECT_TRUE(between > expected - 15 && between < expected + 250)
            << "between notes " << i << " and " << i + 1 << ": " << between << " ms, not "
            << expected;
    }
}

enum class Request { effect, music, midi_start };
using ServerAfterTheGame = PulseCases<Request>;

// The game starts before the sound server: the first requests find no device. Once the
// server is there, the next request (an effect, "&MIDI") is heard, and music asked for while
// there was none starts by itself.
TEST_P(ServerAfterTheGame, SoundComesWithTheServer) {
    MidiSynth synth;
    MidiDevice midi(*output, synth);
    const std::string file = write_click_midi("late.mid");
    EXPECT_FALSE(output->available());
    effects->play(Sound::kLetterFound);
    EXPECT_FALSE(midi.open(file));
    if (situation() == Request::music) output->set_music(music);

    start_server();
    const std::size_t from = recorder->size();
    std::this_thread::sleep_for(1100ms);  // tries are at most once a second
    switch (situation()) {
        case Request::effect:
            effects->play(Sound::kLetterFound);
            break;
        case Request::music:
            break;  // no new request
        case Request::midi_start:
            ASSERT_TRUE(midi.open(file)) << "the MIDI file does not open once the server is up";
            midi.play();
            break;
    }
    EXPECT_TRUE(recorder->wait_for_sound(from, kHeard, 5s))
        << "no sound at the sink 5 s after the server came";
    output->set_music(nullptr);
    midi.close();
}

INSTANTIATE_TEST_SUITE_P(Requests, ServerAfterTheGame,
                         testing::Values(Case<Request>{"effect", Request::effect},
                                         Case<Request>{"waiting_music", Request::music},
                                         Case<Request>{"midi_start", Request::midi_start}),
                         CaseName());

enum class Moment { music, silence_released, silence_open };
using ServerRestarts = PulseCases<Moment>;

// The server is killed and started again: music comes back by itself, and the first sound
// after a silence is heard.
TEST_P(ServerRestarts, SoundComesBack) {
    start_server();
    const Moment moment = situation();
    if (moment == Moment::silence_open) output->set_release_after(20s);
    if (moment == Moment::music) {
        const std::size_t from = recorder->size();
        output->set_music(music);
        ASSERT_TRUE(recorder->wait_for_sound(from, kHeard, 5s)) << "no music at the sink in 5 s";
    } else {
        ASSERT_TRUE(heard_at_sink(*effects, Sound::kSpeakerClick));
        ASSERT_TRUE(wait_for_effect_end(*output)) << "the effect still plays after 20 s";
        if (moment == Moment::silence_released) {
            ASSERT_TRUE(wait_until([&] { return !output->device_open(); }))
                << "the device is still open 20 s after the sound";
        } else {
            EXPECT_TRUE(output->device_open());
        }
    }

    kill_server();
    std::this_thread::sleep_for(300ms);
    start_server();
    if (moment == Moment::music) {
        EXPECT_TRUE(recorder->wait_for_sound(recorder->size(), kHeard, 10s))
            << "the music did not come back within 10 s of the server's return";
        output->set_music(nullptr);
    } else {
        EXPECT_TRUE(heard_at_sink(*effects, Sound::kLetterFound));
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, ServerRestarts,
                         testing::Values(Case<Moment>{"during_music", Moment::music},
                                         Case<Moment>{"silence_device_released",
                                                      Moment::silence_released},
                                         Case<Moment>{"silence_device_open", Moment::silence_open}),
                         CaseName());

// The server goes away in the middle of an effect and another one is there at once (the
// session's service manager starts it anew): the output notices that its device went away,
// and the very next sound goes to the new server, with no second's wait as after a failed
// try.
TEST_F(PulseOutput, NextSoundGoesToTheServerThatTookOver) {
    start_server();
    PulseServer next;
    ASSERT_TRUE(next.start()) << next.error();
    SinkRecorder next_sink(next);
    ASSERT_TRUE(next_sink.ok() && next_sink.wait_for_size(4410, 5s))
        << "parec recorded nothing of the second server's sink in 5 s";

    AudioOutput output;
    EffectPlayer effects(output);
    // The device stays open a while after the effect: the output notices the loss at its
    // next look, while the effect plays or, on a slow machine, when the quiet time is up.
    output.set_release_after(3s);
    ASSERT_TRUE(heard_at_sink(effects, Sound::kWordGuessed));
    kill_server();
    ASSERT_TRUE(wait_until([&] { return !output.device_open(); }, 10s))
        << "the output did not notice within 10 s that its server went away";
    std::this_thread::sleep_for(300ms);  // the output closes the device that went away

    next.use_in_this_process();
    const std::size_t from = next_sink.size();
    effects.play(Sound::kLetterFound);
    EXPECT_TRUE(next_sink.wait_for_sound(from, kHeard, 5s))
        << "the sound after the server's return did not reach the new server's sink";
}

enum class Stuck { device_released, device_lost, during_music };

class StuckServer : public PulseCases<Stuck> {
  protected:
    // Runs `step` and tells whether it returned within `limit` (a second: a key the player
    // presses is answered). A step that did not return is let finish once the server goes on,
    // so that the test ends either way.
    ::testing::AssertionResult returns_at_once(const char* what, const std::function<void()>& step,
                                               std::chrono::milliseconds limit = 1s) {
        auto done = std::async(std::launch::async, step);
        if (done.wait_for(limit) == std::future_status::ready) return ::testing::AssertionSuccess();
        server.thaw();
        const bool later = done.wait_for(60s) == std::future_status::ready;
        return ::testing::AssertionFailure() << what << " did not return within " << limit.count()
                                             << " ms while the server was stopped"
                                             << (later ? "" : " (nor 60 s after it went on)");
    }
};

// A server that takes connections but does not answer (stopped, swapped out, busy) holds no
// request of the game: effects, music and the closing of the output return at once, and
// once the server goes on the sound comes again.
TEST_P(StuckServer, RequestsReturnAtOnce) {
    start_server();
    switch (situation()) {
        case Stuck::device_released:
            ASSERT_TRUE(heard_at_sink(*effects, Sound::kSpeakerClick));
            ASSERT_TRUE(wait_for_effect_end(*output)) << "the effect still plays after 20 s";
            ASSERT_TRUE(wait_until([&] { return !output->device_open(); }))
                << "the device is still open 20 s after the sound";
            break;
        case Stuck::device_lost:
            kill_server();
            effects->play(Sound::kSpeakerClick);
            ASSERT_FALSE(output->available());
            start_server();
            std::this_thread::sleep_for(1100ms);  // tries are at most once a second
            break;
        case Stuck::during_music: {
            const std::size_t from = recorder->size();
            output->set_music(music);
            ASSERT_TRUE(recorder->wait_for_sound(from, kHeard, 5s))
                << "no music at the sink in 5 s";
            break;
        }
    }

    server.freeze();
    EXPECT_TRUE(returns_at_once("an effect", [&] { effects->play(Sound::kLetterFound); }));
    EXPECT_TRUE(returns_at_once("the music's start", [&] { output->set_music(music); }));
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(returns_at_once("the music's end", [&] { output->end_music(music.get()); }));
    EXPECT_TRUE(returns_at_once("another effect", [&] { effects->play(Sound::kLetterMissed); }));
    std::this_thread::sleep_for(300ms);  // the quiet device is released meanwhile
    // "&MIDI" asks whether there is a device: it waits 3 s at most for a server that took
    // the connection, and then takes it as there.
    EXPECT_TRUE(returns_at_once(
        "the question for a device", [&] { (void)output->available(); }, 3500ms));
    server.thaw();

    // The server goes on: the next sound is heard (a request that came while it was stopped
    // may have to wait out its second).
    EXPECT_TRUE(wait_until([&] {
        const std::size_t from = recorder->size();
        effects->play(Sound::kLetterFound);
        return recorder->wait_for_sound(from, kHeard, 1500ms).has_value();
    })) << "no sound at the sink after the server went on";

    // The output is closed while the server is stopped again: the game's exit does not wait
    // for it (it ends well within 2 s).
    output->set_music(music);
    server.freeze();
    EXPECT_TRUE(returns_at_once(
        "closing the output",
        [&] {
            effects.reset();
            output.reset();
        },
        1500ms));
    // A thread left inside SDL (when the stopped server held it) is known to the program,
    // which then ends without running its static destructors under it; once the server goes
    // on, the thread ends and is no longer counted.
    EXPECT_LE(AudioOutput::threads_left_running(), 1);
    server.thaw();
    EXPECT_TRUE(wait_until([] { return AudioOutput::threads_left_running() == 0; }))
        << "the output's thread did not end 20 s after the server went on";
}

INSTANTIATE_TEST_SUITE_P(Moments, StuckServer,
                         testing::Values(Case<Stuck>{"device_released", Stuck::device_released},
                                         Case<Stuck>{"device_lost", Stuck::device_lost},
                                         Case<Stuck>{"during_music", Stuck::during_music}),
                         CaseName());
