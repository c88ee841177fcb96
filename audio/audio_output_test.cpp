// Tests of the sound output and the effect player, listening to what reaches SDL's disk driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_output.h"
#include "audio/effect_player.h"
#include "testing/test_capture.h"
#include "testing/test_guards.h"

using namespace kelmora::audio;
using namespace kelmora::audio::test;

namespace {

struct WaveCase {
    Sound id;
    int rate;
    int bits;
    int data_bytes;
    int milliseconds;
};

const std::array<WaveCase, 7> kWaves = {{
    {Sound::kWordGuessed, 22050, 16, 41678, 945},
    {Sound::kSpeakerClick, 11025, 8, 960, 87},
    {Sound::kLetterFound, 11025, 8, 7420, 673},
    {Sound::kHanged, 22050, 16, 36094, 818},
    {Sound::kLetterMissed, 22050, 16, 24726, 561},
    {Sound::kHintLetter, 11025, 8, 16210, 1470},
    {Sound::kReminder, 22050, 16, 29824, 676},
}};

void PrintTo(const WaveCase& w, std::ostream* os) {
    *os << static_cast<int>(w.id);
}

std::string wave_name(const testing::TestParamInfo<WaveCase>& info) {
    return std::to_string(static_cast<int>(info.param.id));
}

void put_le(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void put_text(std::vector<std::uint8_t>& out, const char* text) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
}

std::string capture_file(const std::string& name) {
    return "capture-" + name + ".raw";
}

std::string test_name() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '-';
    return name;
}

}  // namespace

// ---- The built-in sounds ----

class BuiltInWave : public testing::TestWithParam<WaveCase> {};

TEST_P(BuiltInWave, HeaderFormatAndLengthAreExact) {
    const WaveCase& w = GetParam();
    auto image = sound_resource(w.id);
    ASSERT_EQ(image.size(), 44u + w.data_bytes);

    std::vector<std::uint8_t> header;
    put_text(header, "RIFF");
    put_le(header, 36 + w.data_bytes, 4);
    put_text(header, "WAVE");
    put_text(header, "fmt ");
    put_le(header, 16, 4);
    put_le(header, 1, 2);  // PCM
    put_le(header, 1, 2);  // mono
    put_le(header, w.rate, 4);
    put_le(header, w.rate * w.bits / 8, 4);
    put_le(header, w.bits / 8, 2);
    put_le(header, w.bits, 2);
    put_text(header, "data");
    put_le(header, w.data_bytes, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + 44), header);

    double ms = 1000.0 * w.data_bytes / (w.rate * w.bits / 8);
    EXPECT_NEAR(ms, w.milliseconds, 1.0);
}

TEST_P(BuiltInWave, NeitherClipsNorClicks) {
    const WaveCase& w = GetParam();
    auto image = sound_resource(w.id);
    ASSERT_EQ(image.size(), 44u + w.data_bytes);
    std::vector<double> s;
    for (std::size_t i = 44; i < image.size(); i += w.bits / 8) {
        if (w.bits == 8)
            s.push_back((image[i] - 128) / 128.0);
        else
            s.push_back(static_cast<std::int16_t>(image[i] | image[i + 1] << 8) / 32768.0);
    }
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.3) << "too quiet";
    EXPECT_LT(peak, 0.95) << "too close to clipping";
    // Starts and ends on silence, reached smoothly.
    const double step = 1.0 / 64;
    EXPECT_LE(std::abs(s.front()), step);
    EXPECT_LE(std::abs(s.back()), step);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_LE(std::abs(s[i]), 2 * step) << "sample " << i;
        EXPECT_LE(std::abs(s[s.size() - 1 - i]), 2 * step) << "sample from end " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, BuiltInWave, testing::ValuesIn(kWaves), wave_name);

// ---- The effect player ----

class EffectOutput : public testing::TestWithParam<WaveCase> {};

TEST_P(EffectOutput, PlaysItsOwnSoundWholeAndAlone) {
    const WaveCase& w = GetParam();
    AudioOutput device;
    EffectPlayer effects(device);
    std::string file = capture_file(test_name());
    capture_to(device, file);
    effects.play(w.id);
    const auto sound_buffer = effects.sound_buffer();
    ASSERT_TRUE(sound_buffer);
    EXPECT_EQ(*sound_buffer, sound_resource(w.id));
    ASSERT_TRUE(device.available());
    ASSERT_TRUE(wait_for_effect_end(device)) << "the effect still plays after 20 s";
    auto output = finish_capture(device, file);

    auto expected = converted_sound(w.id);
    for (std::int16_t v : expected) ASSERT_LT(std::abs(int(v)), 32000) << "clipped in conversion";
    const std::size_t frames = static_cast<std::size_t>(w.data_bytes / (w.bits / 8));
    ASSERT_EQ(expected.size(), 2 * frames * (kOutputRate / w.rate));
    auto at = locate_alone(output, expected);
    ASSERT_TRUE(at.has_value()) << "the output is not this sound alone";

    // Independently of the converter: both channels carry the sound, and the left one
    // follows the file's own samples (at the file's rate) closely.
    const std::size_t ratio = kOutputRate / w.rate;
    std::vector<double> original;
    for (std::size_t i = 44; i < sound_buffer->size(); i += w.bits / 8) {
        const auto& b = *sound_buffer;
        original.push_back(w.bits == 8 ? b[i] - 128.0 : double(std::int16_t(b[i] | b[i + 1] << 8)));
    }
    double best = 0;
    for (int lag = -4; lag <= 4; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t k = 8; k + 8 < original.size(); ++k) {
            std::size_t j = *at + 2 * (k * ratio + lag);
            double x = original[k], y = output[j];
            EXPECT_EQ(output[j], output[j + 1]);
            xy += x * y;
            xx += x * x;
            yy += y * y;
        }
        best = std::max(best, xy / std::sqrt(xx * yy));
    }
    EXPECT_GT(best, 0.97);
}

INSTANTIATE_TEST_SUITE_P(Sounds, EffectOutput, testing::ValuesIn(kWaves), wave_name);

TEST(EffectPlayer, KeepsTheImageOfTheLastSoundUntilTheNext) {
    AudioOutput device;
    EffectPlayer effects(device);
    capture_to(device, capture_file(test_name()));
    effects.play(Sound::kLetterMissed);
    auto first = effects.sound_buffer();
    std::weak_ptr<const std::vector<std::uint8_t>> watch = first;
    first.reset();
    EXPECT_FALSE(watch.expired());
    effects.play(Sound::kWordGuessed);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(*effects.sound_buffer(), sound_resource(Sound::kWordGuessed));
    device.close();
}

// Each player plays into the output it was given, and its switch silences play_if_on only.
TEST(EffectPlayer, PlaysIntoItsOwnOutputAsItsSwitchSays) {
    AudioOutput heard;
    AudioOutput other;
    EffectPlayer effects(heard);
    const std::string file = capture_file(test_name());
    capture_to(heard, file);
    effects.set_on(false);
    effects.play_if_on(Sound::kLetterFound);
    EXPECT_FALSE(effects.sound_buffer());
    EXPECT_FALSE(heard.device_open());
    effects.set_on(true);
    effects.play_if_on(Sound::kHintLetter);
    EXPECT_TRUE(heard.device_open());
    EXPECT_FALSE(other.device_open());
    ASSERT_TRUE(wait_for_effect_end(heard)) << "the effect still plays after 20 s";
    EXPECT_TRUE(
        locate_alone(finish_capture(heard, file), converted_sound(Sound::kHintLetter)).has_value());
}

// ---- The mixer: effects cut each other; music and effect add up ----

namespace {

// A music voice that also plays effects at chosen callbacks, so that where a sound starts
// and is cut is exact. Its own samples are a tone, and everything it writes is kept.
class ScriptedMusic : public MusicSource {
  public:
    ScriptedMusic(AudioOutput& output, int amplitude,
                  std::map<int, std::shared_ptr<const std::vector<std::uint8_t>>> plays)
        : output_(output), amplitude_(amplitude), plays_(std::move(plays)) {
        written_.reserve(kCapacity);
        frames_per_call_.reserve(kCalls);
    }

    std::size_t render(std::int16_t* out, std::size_t frames) override {
        int call = calls_.load();
        if (auto it = plays_.find(call); it != plays_.end()) output_.play_effect(it->second);
        if (written_.size() + 2 * frames > kCapacity || frames_per_call_.size() == kCalls) {
            overflow_ = true;
            return 0;
        }
        for (std::size_t i = 0; i < frames; ++i, ++frame_) {
            double phase = 2 * 3.14159265358979 * 330.0 * frame_ / kOutputRate;
            out[2 * i] = static_cast<std::int16_t>(std::lround(amplitude_ * std::cos(phase)));
            out[2 * i + 1] = static_cast<std::int16_t>(std::lround(amplitude_ * std::sin(phase)));
            written_.push_back(out[2 * i]);
            written_.push_back(out[2 * i + 1]);
        }
        frames_per_call_.push_back(frames);
        calls_.store(call + 1);
        return frames;
    }

    int calls() const { return calls_.load(); }
    bool overflow() const { return overflow_; }

    // What the output should have made of the calls so far: this voice plus the effects,
    // each started at the beginning of its call and cut by the next.
    std::vector<std::int16_t> expected_mix() const {
        std::vector<std::int16_t> mix = written_;
        std::vector<std::int16_t> effect;
        std::size_t position = 0, at = 0;
        for (std::size_t call = 0; call < frames_per_call_.size(); ++call) {
            if (auto it = plays_.find(static_cast<int>(call)); it != plays_.end()) {
                effect =
                    AudioOutput::convert_wave(*it->second).value_or(std::vector<std::int16_t>{});
                position = 0;
            }
            for (std::size_t i = 0; i < 2 * frames_per_call_[call]; ++i, ++at) {
                if (position < effect.size()) {
                    int sum = mix[at] + effect[position++];
                    mix[at] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
                }
            }
        }
        return mix;
    }

  private:
    static constexpr std::size_t kCapacity = 2 * 44100 * 60;
    static constexpr std::size_t kCalls = 20000;
    AudioOutput& output_;
    int amplitude_;
    std::map<int, std::shared_ptr<const std::vector<std::uint8_t>>> plays_;
    std::atomic<int> calls_{0};
    long frame_ = 0;
    std::vector<std::int16_t> written_;
    std::vector<std::size_t> frames_per_call_;
    bool overflow_ = false;
};

// Nothing: an image that is not a WAVE.
std::shared_ptr<const std::vector<std::uint8_t>> image_of(std::optional<Sound> sound) {
    if (!sound) return std::make_shared<const std::vector<std::uint8_t>>(64, 0x55);  // not a WAVE
    return std::make_shared<const std::vector<std::uint8_t>>(sound_resource(*sound));
}

struct MixCase {
    const char* name;
    int music_amplitude;
    std::vector<std::pair<int, std::optional<Sound>>> plays;  // callback number, sound
};

void PrintTo(const MixCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

class Mixer : public testing::TestWithParam<MixCase> {};

TEST_P(Mixer, OutputIsMusicPlusTheLatestEffect) {
    const MixCase& c = GetParam();
    AudioOutput device;
    std::string file = capture_file(test_name());
    capture_to(device, file);
    std::map<int, std::shared_ptr<const std::vector<std::uint8_t>>> plays;
    int last = 0;
    for (auto [call, sound] : c.plays) {
        plays[call] = image_of(sound);
        last = std::max(last, call);
    }
    auto music = std::make_shared<ScriptedMusic>(device, c.music_amplitude, plays);
    device.set_music(music);
    ASSERT_TRUE(device.available());
    const bool played =
        wait_until([&] { return music->calls() > last && !device.effect_playing(); });
    device.set_music(nullptr);
    auto output = finish_capture(device, file);
    ASSERT_TRUE(played) << "the scripted effects were not all played within 20 s";
    ASSERT_FALSE(music->overflow());

    auto expected = music->expected_mix();
    ASSERT_FALSE(all_silent(expected));
    auto at = locate_alone(output, expected);
    EXPECT_TRUE(at.has_value()) << "the output differs from music plus effects";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Mixer,
    testing::Values(
        MixCase{
            "new_effect_cuts_the_old", 0, {{2, Sound::kLetterFound}, {6, Sound::kLetterMissed}}},
        MixCase{
            "same_effect_again_starts_over", 0, {{1, Sound::kHintLetter}, {4, Sound::kHintLetter}}},
        MixCase{
            "unreadable_image_stops_the_effect", 0, {{2, Sound::kWordGuessed}, {5, std::nullopt}}},
        MixCase{"effect_over_music", 6000, {{3, Sound::kReminder}}},
        MixCase{"loud_music_and_effect_saturate",
                30000,
                {{1, Sound::kLetterMissed}, {3, Sound::kWordGuessed}}},
        MixCase{"music_alone", 6000, {}}),
    [](const testing::TestParamInfo<MixCase>& info) { return std::string(info.param.name); });

TEST(Mixer, CutSoundIsReleasedAndTheLastOneKept) {
    AudioOutput device;
    capture_to(device, capture_file(test_name()));
    auto first = image_of(Sound::kLetterFound);
    device.play_effect(first);
    device.play_effect(image_of(Sound::kLetterMissed));
    // The output converted the image; the caller's copy is its own to drop.
    std::weak_ptr<const std::vector<std::uint8_t>> watch = first;
    first.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(wait_for_effect_end(device)) << "the effect still plays after 20 s";
    device.close();
}

// ---- Releasing the device after a silence ----

namespace {

class CountingMusic : public MusicSource {
  public:
    std::size_t render(std::int16_t*, std::size_t) override {
        ++calls;
        return 0;
    }
    std::atomic<int> calls{0};
};

// The device is released within 20 s.
[[nodiscard]] bool wait_for_release(const AudioOutput& output) {
    return wait_until([&] { return !output.device_open(); });
}

}  // namespace

TEST(Release, TheNextSoundOpensTheDeviceAgainAndPlaysWhole) {
    std::string file = capture_file(test_name());
    AudioOutput output;
    EffectPlayer effects(output);
    capture_to(output, file);
    output.set_release_after(std::chrono::milliseconds(0));
    effects.play(Sound::kLetterFound);
    ASSERT_TRUE(wait_for_effect_end(output)) << "the effect still plays after 20 s";
    ASSERT_TRUE(wait_for_release(output)) << "the device is still open 20 s after the sound";
    // Released now; the next one stays open, so that it can be seen open after the sound.
    output.set_release_after(std::chrono::seconds(10));
    EXPECT_TRUE(output.available());
    EXPECT_FALSE(output.device_open());
    effects.play(Sound::kLetterMissed);
    EXPECT_TRUE(output.device_open());
    ASSERT_TRUE(wait_for_effect_end(output)) << "the effect still plays after 20 s";
    auto captured = finish_capture(output, file);
    // The disk driver starts its file anew when the device opens again.
    EXPECT_TRUE(locate_alone(captured, converted_sound(Sound::kLetterMissed)).has_value());
}

TEST(Release, MusicKeepsTheDeviceOpenUntilItStops) {
    std::string file = capture_file(test_name());
    AudioOutput output;
    capture_to(output, file, "1");
    output.set_release_after(std::chrono::milliseconds(0));
    auto music = std::make_shared<CountingMusic>();
    output.set_music(music);
    // Some hundred buffers, during which the releaser looks several times.
    ASSERT_TRUE(wait_until([&] { return music->calls.load() >= 200; }))
        << "the music was asked for " << music->calls.load() << " buffers in 20 s";
    EXPECT_TRUE(output.device_open());
    output.set_music(nullptr);
    ASSERT_TRUE(wait_for_release(output)) << "the device is still open 20 s after the music";
    int calls = music->calls.load();
    EXPECT_EQ(music.use_count(), 1);
    output.set_release_after(std::chrono::seconds(10));
    finish_capture(output, file);
    EXPECT_EQ(music->calls.load(), calls);
}

// A device that comes back: the disk driver's file cannot be made while its folder is missing.
namespace {

struct ComebackCase {
    const char* name;
    // The requests after the failure: music (as "&MIDI" asks for it: is there a device,
    // then the music), or an effect. Music asked for while the device is away waits for
    // the effect that opens it again.
    bool music;
    bool music_waits = false;
};

void PrintTo(const ComebackCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

class DeviceComesBack : public testing::TestWithParam<ComebackCase> {};

TEST_P(DeviceComesBack, AFailedReopenIsTriedAgainAtMostOnceASecond) {
    AudioOutput output;
    EffectPlayer effects(output);
    const std::string folder = "comeback-" + test_name();
    std::filesystem::remove_all(folder);
    capture_to(output, capture_file(test_name()));
    output.set_release_after(std::chrono::milliseconds(0));
    effects.play(Sound::kLetterFound);
    ASSERT_TRUE(wait_for_effect_end(output)) << "the effect still plays after 20 s";
    ASSERT_TRUE(wait_for_release(output)) << "the device is still open 20 s after the sound";
    // Released now; once it is back it stays open, so that it can be seen open.
    output.set_release_after(std::chrono::seconds(10));

    // The device is away: reopening fails.
    const std::string file = folder + "/out.raw";
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    effects.play(Sound::kLetterMissed);
    EXPECT_FALSE(output.device_open());
    EXPECT_FALSE(output.available());

    // Back again: within the second after the failure nothing is tried...
    std::filesystem::create_directory(folder);
    const auto back = std::chrono::steady_clock::now();
    auto music = std::make_shared<CountingMusic>();
    auto request = [&] {
        if (GetParam().music) {
            if (output.available()) output.set_music(music);
        } else {
            effects.play(Sound::kLetterMissed);
        }
    };
    if (GetParam().music_waits) output.set_music(music);
    request();
    if (std::chrono::steady_clock::now() - back < std::chrono::milliseconds(900)) {
        EXPECT_FALSE(output.device_open());
    }
    // ... and after it the next request opens the device and is heard.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    request();
    EXPECT_TRUE(output.device_open());
    if (GetParam().music || GetParam().music_waits) {
        EXPECT_TRUE(wait_until([&] { return music->calls.load() > 0; }))
            << "the music was not asked for sound within 20 s of the device's return";
        output.set_music(nullptr);
    }
    EXPECT_TRUE(wait_for_effect_end(output)) << "the effect still plays after 20 s";
    auto captured = finish_capture(output, file);
    if (!GetParam().music) {
        EXPECT_TRUE(locate_alone(captured, converted_sound(Sound::kLetterMissed)).has_value());
    }
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Requests, DeviceComesBack,
                         testing::Values(ComebackCase{"effect", false}, ComebackCase{"music", true},
                                         ComebackCase{"waiting_music_and_effect", false, true}),
                         [](const testing::TestParamInfo<ComebackCase>& info) {
                             return std::string(info.param.name);
                         });

// A device lost while music plays (the disk driver's writes fail as a pulled headset's do):
// the music goes on on the device once it can be opened again, without a new request.
namespace {

class SteadyMusic : public MusicSource {
  public:
    std::size_t render(std::int16_t* out, std::size_t frames) override {
        std::fill(out, out + frames * kOutputChannels, std::int16_t{1000});
        ++calls;
        return frames;
    }
    std::atomic<int> calls{0};
};

}  // namespace

TEST(DeviceLost, MusicPlaysOnWhenTheDeviceComesBack) {
    AudioOutput output;
    const std::string file = capture_file(test_name());
    std::remove(file.c_str());
    const kelmora::testing::EnvironmentGuard driver("SDL_AUDIODRIVER", "disk");
    const kelmora::testing::EnvironmentGuard delay("SDL_DISKAUDIODELAY", "0");
    // The device writes through a link, first to /dev/full, where every write fails, then
    // to a file that takes them: the link changes under the running output, the
    // environment it reads on its own thread does not.
    const std::string link = file + ".link";
    std::filesystem::remove(link);
    std::filesystem::create_symlink("/dev/full", link);
    const kelmora::testing::EnvironmentGuard disk_file("SDL_DISKAUDIOFILE", link);
    auto music = std::make_shared<SteadyMusic>();
    ASSERT_TRUE(output.available());
    output.set_music(music);
    // The first buffers fill the write buffer; the writes after them fail.
    ASSERT_TRUE(wait_until([&] { return music->calls.load() >= 10; }))
        << "the music was asked for " << music->calls.load() << " buffers in 20 s";

    std::filesystem::create_symlink(file, link + ".new");
    std::filesystem::rename(link + ".new", link);
    const auto written = [&] {
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        return error ? 0 : size;
    };
    // Noticing the lost device and opening it again takes some seconds; what the file holds
    // is checked below. The device starts paused and writes silence until the music is let
    // in: the music is asked for some buffers after the file was opened.
    (void)wait_until([&] { return written() > 0; });
    const int at_file = music->calls.load();
    (void)wait_until([&] { return written() >= 16384 && music->calls.load() >= at_file + 3; });
    output.set_music(nullptr);
    const auto captured = finish_capture(output, file);
    std::filesystem::remove(link);
    EXPECT_GE(std::count(captured.begin(), captured.end(), std::int16_t{1000}), 2048);
}

// ---- No device ----

namespace {

struct NoDeviceCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
};

void PrintTo(const NoDeviceCase& c, std::ostream* os) {
    *os << c.name;
}

class SilentMusic : public MusicSource {
  public:
    std::size_t render(std::int16_t*, std::size_t) override {
        ++calls;
        return 0;
    }
    std::atomic<int> calls{0};
};

}  // namespace

class NoDevice : public testing::TestWithParam<NoDeviceCase> {};

TEST_P(NoDevice, EverythingGoesOnSilently) {
    AudioOutput output;
    EffectPlayer effects(output);
    std::vector<std::unique_ptr<kelmora::testing::EnvironmentGuard>> environment;
    for (auto [name, value] : GetParam().environment)
        environment.push_back(std::make_unique<kelmora::testing::EnvironmentGuard>(name, value));

    std::string errors = "stderr-" + test_name() + ".txt";
    std::fflush(stderr);
    int saved = dup(2);
    std::FILE* sink = std::fopen(errors.c_str(), "w");
    ASSERT_TRUE(sink);
    dup2(fileno(sink), 2);

    bool available = output.available();
    auto music = std::make_shared<CountingMusic>();
    output.set_music(music);
    for (const auto& w : kWaves) effects.play(w.id);
    output.play_effect(nullptr);
    bool playing = output.effect_playing();
    output.set_music(nullptr);
    output.close();

    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(sink);

    EXPECT_FALSE(available);
    EXPECT_FALSE(playing);
    EXPECT_EQ(music->calls.load(), 0);
    ASSERT_TRUE(effects.sound_buffer());
    EXPECT_EQ(*effects.sound_buffer(), sound_resource(Sound::kReminder));
    std::ifstream in(errors);
    std::string printed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(printed, "");
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, NoDevice,
    testing::Values(NoDeviceCase{"unknown_driver", {{"SDL_AUDIODRIVER", "nosuchdriver"}}},
                    NoDeviceCase{"disk_file_cannot_be_made",
                                 {{"SDL_AUDIODRIVER", "disk"},
                                  {"SDL_DISKAUDIOFILE", "/nonexistent-folder/out.raw"}}},
                    NoDeviceCase{"alsa_without_that_card",
                                 {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:77,0"}}},
                    NoDeviceCase{"pulseaudio_without_a_server",
                                 {{"SDL_AUDIODRIVER", "pulseaudio"},
                                  {"PULSE_SERVER", "unix:/nonexistent-folder/pulse"}}}),
    [](const testing::TestParamInfo<NoDeviceCase>& info) { return std::string(info.param.name); });
