// MIDI files: timing read from the file, refusal of broken files, and what the synthesizer
// really sends to the output (captured with SDL's disk driver).
#include <fcntl.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

#include "audio/audio_output.h"
#include "audio/midi_file.h"
#include "audio/midi_source.h"
#include "testing/music_test_support.h"
#include "testing/test_wait.h"
#include "tools/midi/midi_writer.h"

namespace kelmora::audio {
namespace {

using test::Capture;

std::vector<std::uint8_t> bytes_of(std::initializer_list<int> list) {
    std::vector<std::uint8_t> out;
    for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

// A header for one track at 96 ticks a quarter, followed by the body of that track.
std::vector<std::uint8_t> one_track(std::vector<std::uint8_t> body, int division = 96) {
    std::vector<std::uint8_t> out = bytes_of({'M',
                                              'T',
                                              'h',
                                              'd',
                                              0,
                                              0,
                                              0,
                                              6,
                                              0,
                                              0,
                                              0,
                                              1,
                                              (division >> 8) & 0xFF,
                                              division & 0xFF,
                                              'M',
                                              'T',
                                              'r',
                                              'k',
                                              0,
                                              0,
                                              0,
                                              static_cast<int>(body.size())});
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Waits, for 40 s at most, until the source has played to its end.
void play_to_end(MidiSource& source) {
    ASSERT_TRUE(test::wait_until([&] { return source.position_ms() == source.length_ms(); },
                                 std::chrono::seconds(40)))
        << "played " << source.position_ms() << " of " << source.length_ms() << " ms in 40 s";
}

struct TimingCase {
    const char* name;
    std::vector<std::uint8_t> image;
    std::uint64_t length_ms;
    std::size_t notes;
};

class MidiTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(MidiTimingTest, LengthFollowsTheTempoMap) {
    const std::optional<MidiTiming> timing = parse_midi(GetParam().image);
    ASSERT_TRUE(timing);
    EXPECT_EQ(timing->length_ms(), GetParam().length_ms);
    EXPECT_EQ(timing->note_count, GetParam().notes);
}

midi::Song tempo_change_song() {
    midi::Song song;
    midi::Track& a = song.add_track();
    midi::Track& b = song.add_track();
    a.tempo(0, 120);
    a.tempo(960, 60);  // after two quarters (1 s): a quarter lasts 1 s
    b.note(0, 100, 0, 60, 90);
    b.note(1920, 480, 0, 62, 90);  // ends at tick 2400 = 1000 + 1440 ticks at 1 s a quarter
    return song;
}

INSTANTIATE_TEST_SUITE_P(
    Files, MidiTimingTest,
    ::testing::Values(
        TimingCase{"TempoChangeInAnotherTrack", tempo_change_song().bytes(), 4000, 2},
        // Default tempo (500000 µs a quarter): 192 ticks at 96 a quarter is 1 s.
        TimingCase{"DefaultTempo",
                   one_track(bytes_of({0x00, 0x90, 60, 100, 0x81, 0x40, 0x80, 60, 0, 0x00, 0xFF,
                                       0x2F, 0x00})),
                   1000, 1},
        // Running status, a note-on of velocity 0 as note-off, end marker 96 ticks later.
        TimingCase{"RunningStatus",
                   one_track(bytes_of({0x00, 0x90, 60, 100, 0x30, 60, 0, 0x00, 64, 100, 0x30, 64, 0,
                                       0x60, 0xFF, 0x2F, 0x00})),
                   1000, 2},
        // SMPTE: 25 frames a second, 40 ticks a frame; 1000 ticks is 1 s.
        TimingCase{"SmpteDivision",
                   one_track(bytes_of({0x00, 0x90, 60, 100, 0x87, 0x68, 0x80, 60, 0, 0x00, 0xFF,
                                       0x2F, 0x00}),
                             0xE728),
                   1000, 1},
        // The slowest tempo (16.8 s a quarter) over the longest delta: some 142 years, far
        // past what 32 bits of milliseconds hold.
        TimingCase{
            "CenturiesLong",
            one_track(bytes_of({0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF, 0x00, 0x90, 60,   100,
                                0xFF, 0xFF, 0xFF, 0x7F, 0x80, 60,   0,    0x00, 0xFF, 0x2F, 0x00}),
                      1),
            4503599342158ull, 1},
        // A track chunk of another kind is skipped.
        TimingCase{"SysexAndMeta",
                   one_track(bytes_of({0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x00, 0xFF,
                                       0x03, 0x02, 'h',  'i',  0x00, 0xFF, 0x51, 0x03,
                                       0x0F, 0x42, 0x40, 0x60, 0xFF, 0x2F, 0x00})),
                   1000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenCase {
    const char* name;
    std::vector<std::uint8_t> image;
};

class BrokenMidiTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenMidiTest, IsRefusedAndDoesNotOpen) {
    EXPECT_FALSE(parse_midi(GetParam().image));
    const std::string path = std::string(GetParam().name) + ".mid";
    test::write_bytes(path, GetParam().image);
    MidiSynth synth;
    EXPECT_EQ(MidiSource::open(path, synth), nullptr);
}

std::vector<std::uint8_t> truncated(std::vector<std::uint8_t> image, std::size_t drop) {
    image.erase(image.end() - static_cast<std::ptrdiff_t>(drop), image.end());
    return image;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenMidiTest,
    ::testing::Values(
        BrokenCase{"Empty", {}},
        BrokenCase{"Text", bytes_of({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'})},
        BrokenCase{"RiffWave", test::sine_riff(440, 50)},
        BrokenCase{"HeaderOnly", bytes_of({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96})},
        BrokenCase{"NoTracks", bytes_of({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 0, 0, 96})},
        BrokenCase{"ZeroDivision", one_track(bytes_of({0x00, 0xFF, 0x2F, 0x00}), 0)},
        BrokenCase{
            "TrackLongerThanFile",
            truncated(one_track(bytes_of({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00})), 3)},
        BrokenCase{"RunningStatusWithoutStatus",
                   one_track(bytes_of({0x00, 60, 100, 0x00, 0xFF, 0x2F, 0x00}))},
        BrokenCase{"DataByteWithHighBit",
                   one_track(bytes_of({0x00, 0x90, 0xBC, 100, 0x00, 0xFF, 0x2F, 0x00}))},
        BrokenCase{"DeltaOfFiveBytes",
                   one_track(bytes_of({0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0x00}))},
        BrokenCase{"ZeroTempo",
                   one_track(bytes_of({0x00, 0xFF, 0x51, 0x03, 0, 0, 0, 0x00, 0xFF, 0x2F, 0x00}))},
        BrokenCase{"SystemRealTimeInTrack",
                   one_track(bytes_of({0x00, 0xF8, 0x00, 0xFF, 0x2F, 0x00}))}),
    [](const auto& info) { return std::string(info.param.name); });

// Files that FluidSynth takes in but will not play, and files with nothing to play, do not
// open: they are refused before anything shows them as playing. Each case also asks the
// synthesizer itself whether it sounds, so that the rules follow the synthesizer we have.
struct PlayableCase {
    const char* name;
    std::vector<std::uint8_t> image;
    bool synthesizer_sounds;  // a player of the synthesizer makes sound from it
    bool opens;
};

void PrintTo(const PlayableCase& c, std::ostream* os) {
    *os << c.name;
}

// A format-1 file of `tracks` tracks, the first with a note of a second at 120 bpm.
std::vector<std::uint8_t> tracks_file(int tracks, int header_length = 6, bool chunk_among = false,
                                      int division = 96, std::uint32_t tempo = 500000) {
    std::vector<std::uint8_t> out =
        bytes_of({'M', 'T', 'h', 'd', 0, 0, 0, header_length, 0, 1, (tracks >> 8) & 0xFF,
                  tracks & 0xFF, (division >> 8) & 0xFF, division & 0xFF});
    out.resize(out.size() + static_cast<std::size_t>(header_length - 6), 0);
    const auto chunk = [&](const char* kind, const std::vector<std::uint8_t>& body) {
        out.insert(out.end(), kind, kind + 4);
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(body.size() >> shift));
        out.insert(out.end(), body.begin(), body.end());
    };
    for (int t = 0; t < tracks; ++t) {
        if (t == 1 && chunk_among) chunk("Junk", bytes_of({1, 2}));
        std::vector<std::uint8_t> body;
        if (t == 0) {
            body = bytes_of({0x00, 0xFF, 0x51, 0x03, static_cast<int>(tempo >> 16),
                             static_cast<int>((tempo >> 8) & 0xFF), static_cast<int>(tempo & 0xFF),
                             0x00, 0x90, 60, 100, 0x81, 0x40, 0x80, 60, 0});
        }
        for (int b : {0x00, 0xFF, 0x2F, 0x00}) body.push_back(static_cast<std::uint8_t>(b));
        chunk("MTrk", body);
    }
    return out;
}

// The synthesizer alone (a fresh one), as a player of it plays the file: whether its first
// second sounds.
bool synthesizer_sounds(const std::vector<std::uint8_t>& image) {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", 44100);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, kSoundFontPath, 1);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add_mem(player, image.data(), image.size());
    fluid_player_play(player);
    std::vector<float> left(44100), right(44100);
    fluid_synth_write_float(synth, 44100, left.data(), 0, 1, right.data(), 0, 1);
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return std::any_of(left.begin(), left.end(), [](float v) { return std::abs(v) > 1e-3f; });
}

class PlayableTest : public ::testing::TestWithParam<PlayableCase> {};

TEST_P(PlayableTest, OpensOnlyWhatTheSynthesizerPlays) {
    const PlayableCase& c = GetParam();
    EXPECT_EQ(synthesizer_sounds(c.image), c.synthesizer_sounds);
    const std::string path = std::string("playable-") + c.name + ".mid";
    test::write_bytes(path, c.image);
    MidiSynth synth;
    EXPECT_EQ(MidiSource::open(path, synth) != nullptr, c.opens);
    // Asked again, the answer stays.
    EXPECT_EQ(MidiSource::open(path, synth) != nullptr, c.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlayableTest,
    ::testing::Values(
        PlayableCase{"OneTrack", tracks_file(1), true, true},
        PlayableCase{"Tracks127", tracks_file(127), true, true},
        PlayableCase{"Tracks128", tracks_file(128), false, false},
        PlayableCase{"Tracks300", tracks_file(300), false, false},
        PlayableCase{"SmpteDivision", tracks_file(1, 6, false, 0xE728), false, false},
        PlayableCase{"LongerHeader", tracks_file(1, 8), false, false},
        PlayableCase{"ChunkAmongTracks", tracks_file(2, 6, true), false, false},
        PlayableCase{"NoEvents", one_track(bytes_of({0x00, 0xFF, 0x2F, 0x00})), false, false},
        PlayableCase{"NoNotes", one_track(bytes_of({0x00, 0xC0, 5, 0x83, 0x00, 0xFF, 0x2F, 0x00})),
                     false, false},
        // A microsecond a quarter: the note sounds, but the piece lasts no time.
        PlayableCase{"AbsurdTempo", tracks_file(1, 6, false, 96, 1), true, false},
        // Larger than any MIDI piece: not even read.
        PlayableCase{"TooLarge",
                     [] {
                         auto image = tracks_file(1);
                         image.resize(kLargestMidiFile + 1, 0);
                         return image;
                     }(),
                     true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A track with a note of two seconds at 120 bpm: `before` ahead of it, `between` after its
// start, `end` as its last event.
std::vector<std::uint8_t> note_track(std::initializer_list<int> before,
                                     std::initializer_list<int> between = {},
                                     std::initializer_list<int> end = {0x00, 0xFF, 0x2F, 0x00}) {
    std::vector<std::uint8_t> body = bytes_of(before);
    for (const auto& part : {bytes_of({0x00, 0x90, 60, 100}), bytes_of(between),
                             bytes_of({0x83, 0x10, 0x80, 60, 0}), bytes_of(end)})
        body.insert(body.end(), part.begin(), part.end());
    return one_track(body);
}

// The events read as the synthesizer reads them.
INSTANTIATE_TEST_SUITE_P(
    Events, PlayableTest,
    ::testing::Values(
        // A data byte after a meta event is the type of another meta event (here one whose
        // length runs past the end of the file) ...
        PlayableCase{"DataAfterMeta", note_track({}, {0x00, 0xFF, 0x01, 0x00, 0x00, 60, 0x7F}),
                     false, false},
        // ... and after a system exclusive message it is the length of another.
        PlayableCase{"DataAfterSysex", note_track({}, {0x00, 0xF0, 0x01, 0xF7, 0x00, 0x00}), true,
                     true},
        PlayableCase{"EscapedEvent", note_track({0x00, 0xF7, 0x01, 0x7F}), false, false},
        PlayableCase{"LongEndOfTrack", note_track({}, {}, {0x00, 0xFF, 0x2F, 0x01, 0x00}), false,
                     false},
        PlayableCase{"ShortSmpteOffset", note_track({0x00, 0xFF, 0x54, 0x04, 0, 0, 0, 0}), false,
                     false},
        PlayableCase{"ShortTimeSignature", note_track({0x00, 0xFF, 0x58, 0x03, 4, 2, 24}), false,
                     false},
        PlayableCase{"ShortKeySignature", note_track({0x00, 0xFF, 0x59, 0x01, 0}), false, false},
        PlayableCase{"MetaEventsOfTheirLengths", note_track({0x00, 0xFF, 0x54, 0x05, 0,    0, 0, 0,
                                                             0,    0x00, 0xFF, 0x58, 0x04, 4, 2, 24,
                                                             8,    0x00, 0xFF, 0x59, 0x02, 0, 0}),
                     true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of the list may be swapped for a FIFO (or a device) before it is played: reading it
// returns at once with nothing, and never waits for a writer.
TEST(MidiFileTest, AFifoIsNotReadAndDoesNotBlock) {
    const std::string fifo = "swapped.mid";
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << "no FIFO could be made";
    auto read = std::async(std::launch::async, [&] { return read_file(fifo); });
    const bool returned = read.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    if (!returned) {
        // A writer that comes and goes lets the reader finish.
        const int writer = ::open(fifo.c_str(), O_WRONLY);
        if (writer >= 0) ::close(writer);
    }
    EXPECT_TRUE(returned) << "reading a FIFO waited 2 s for a writer";
    EXPECT_FALSE(read.get().has_value());
    EXPECT_FALSE(read_file("/dev/zero").has_value());
    std::remove(fifo.c_str());
}

TEST(MidiSourceTest, MissingFileDoesNotOpen) {
    MidiSynth synth;
    EXPECT_EQ(MidiSource::open("no-such-file.mid", synth), nullptr);
    EXPECT_EQ(MidiSource::open(".", synth), nullptr);
}

TEST(MidiSourceTest, SoundFontLoadsOnlyWhenMusicStarts) {
    MidiSynth synth;
    test::write_bytes("refused.mid", tracks_file(128));
    EXPECT_EQ(MidiSource::open("refused.mid", synth), nullptr);
    EXPECT_FALSE(synth.loaded());
    EXPECT_NE(MidiSource::open(test::write_click_midi("click.mid"), synth), nullptr);
    EXPECT_TRUE(synth.loaded());
}

// A refused file that has changed since is read again, by the synth that refused it or by
// another.
TEST(MidiSourceTest, AChangedFileIsReadAgain) {
    MidiSynth first;
    test::write_bytes("changing.mid", tracks_file(128));
    EXPECT_EQ(MidiSource::open("changing.mid", first), nullptr);
    test::write_bytes("changing.mid", tracks_file(1));
    EXPECT_NE(MidiSource::open("changing.mid", first), nullptr);
    test::write_bytes("changing.mid", tracks_file(300));
    MidiSynth second;
    EXPECT_EQ(MidiSource::open("changing.mid", second), nullptr);
    EXPECT_EQ(MidiSource::open("changing.mid", first), nullptr);
}

// The notes sound at the times of the tempo map (relative to the first one), and the
// position ends exactly at the length.
TEST(MidiSourceTest, NotesSoundAtTheirTimesAcrossATempoChange) {
    MidiSynth synth;
    AudioOutput output;
    Capture capture(output, "tempo_change");
    ASSERT_TRUE(output.available());
    const std::shared_ptr<MidiSource> source =
        MidiSource::open(test::write_click_midi("tempo.mid"), synth);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->length_ms(), 5000u);
    source->play();
    output.set_music(source);
    play_to_end(*source);
    EXPECT_EQ(source->position_ms(), 5000u);
    const std::vector<std::int16_t> sound = capture.finish();

    const std::vector<double> onsets = test::onsets_ms(sound);
    const std::vector<double> expected = {0, 500, 1000, 1500, 2000, 3000, 4000};
    ASSERT_EQ(onsets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(onsets[i] - onsets[0], expected[i], 8.0) << "note " << i;
}

// A seek lands on the tempo map: from 2 s on, the notes of the slower part follow.
TEST(MidiSourceTest, SeekFollowsTheTempoMap) {
    MidiSynth synth;
    AudioOutput output;
    Capture capture(output, "seek");
    const std::shared_ptr<MidiSource> source =
        MidiSource::open(test::write_click_midi("seek.mid"), synth);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->timing().tick_at_ms(2000), 1920u);
    EXPECT_EQ(source->timing().tick_at_ms(2500), 2160u);
    source->seek_ms(1900);
    EXPECT_EQ(source->position_ms(), 1900u);
    source->play();
    output.set_music(source);
    play_to_end(*source);
    const std::vector<double> onsets = test::onsets_ms(capture.finish());
    ASSERT_EQ(onsets.size(), 3u);
    EXPECT_NEAR(onsets[1] - onsets[0], 1000, 8.0);
    EXPECT_NEAR(onsets[2] - onsets[0], 2000, 8.0);
}

// An effect sounds over the music and the music goes on under it without a break.
TEST(MidiSourceTest, EffectSoundsOverTheMusic) {
    // A tone that a 16-frame moving average removes, leaving the low notes to be heard.
    constexpr double kTone = 44100.0 / 16;
    // About six times real time (music goes out in buffers of 4096 frames, 93 ms): slow
    // enough to start the effect in the second second.
    MidiSynth synth;
    AudioOutput output;
    Capture capture(output, "effect_over_music", 15);
    const std::shared_ptr<MidiSource> source =
        MidiSource::open(test::write_click_midi("under_effect.mid", 120, 8), synth);
    ASSERT_TRUE(source);
    source->play();
    output.set_music(source);
    ASSERT_TRUE(test::wait_until([&] { return source->position_ms() >= 1200; }))
        << "the music did not reach 1.2 s within 20 s";
    output.play_effect(
        std::make_shared<const std::vector<std::uint8_t>>(test::sine_riff(kTone, 1500)));
    play_to_end(*source);
    ASSERT_TRUE(test::wait_until([&] { return !output.effect_playing(); }))
        << "the effect still plays after 20 s";
    const std::vector<std::int16_t> sound = capture.finish();

    // The notes keep their half-second steps all through the effect.
    const std::vector<double> onsets = test::onsets_ms(test::smoothed(sound, 16));
    ASSERT_EQ(onsets.size(), 12u);
    for (std::size_t i = 1; i < onsets.size(); ++i)
        EXPECT_NEAR(onsets[i] - onsets[i - 1], 500, 8.0) << "note " << i;
    // The tone is there, mixed into the music, for about 1.5 s ...
    std::vector<double> tone_windows;
    const std::size_t window = 441;
    for (std::size_t f = 0; f + window < sound.size() / 2; f += window)
        if (test::tone_level(sound, f, window, kTone) > 3000) tone_windows.push_back(f / 44.1);
    ASSERT_FALSE(tone_windows.empty());
    EXPECT_NEAR(static_cast<double>(tone_windows.size()), 148, 4);
    // ... and at least two notes start under it.
    const auto under = std::count_if(onsets.begin(), onsets.end(), [&](double t) {
        return t > tone_windows.front() && t < tone_windows.back();
    });
    EXPECT_GE(under, 2);
}

}  // namespace
}  // namespace kelmora::audio
