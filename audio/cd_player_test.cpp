// Audio CD: tracks of a BIN/CUE image, digital play heard through the disk driver,
// moving between tracks, stop, eject and reopen, and no drive at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/audio_output.h"
#include "audio/cd_player.h"
#include "testing/cd_test_image.h"
#include "testing/music_test_support.h"
#include "testing/test_wait.h"

namespace kelmora::audio {
namespace {

const std::vector<test::ToneTrack> kDisc = {{440, 4}, {660, 3}, {880, 2}};

class CdPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override { disc_ = test::write_tone_disc("tones", kDisc); }

    AudioOutput output_;
    std::string disc_;  // the ".cue" file of the test's disc

    static void wait_until_stopped(const CdPlayer& player) {
        ASSERT_TRUE(test::wait_until([&] { return !player.playing(); }))
            << "the disc still plays after 20 s";
    }

    // The tone of each tenth of a second of sound (0 for silence), from the first sound on.
    static std::vector<int> tones(const std::vector<std::int16_t>& sound) {
        std::vector<int> out;
        const std::size_t window = 4410;
        bool started = false;
        for (std::size_t f = 0; f + window <= sound.size() / 2; f += window) {
            int best = 0;
            double level = 2000;
            for (const test::ToneTrack& t : kDisc) {
                const double l = test::tone_level(sound, f, window, t.hz);
                if (l > level) best = static_cast<int>(t.hz), level = l;
            }
            started = started || best != 0;
            if (started) out.push_back(best);
        }
        return out;
    }
    static int count(const std::vector<int>& v, int tone) {
        return static_cast<int>(std::count(v.begin(), v.end(), tone));
    }
};

TEST_F(CdPlayerTest, ReadsTheTracksOfTheImage) {
    const std::unique_ptr<CdPlayer> player = CdPlayer::open(disc_);
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->has_disc());
    EXPECT_EQ(player->first_track(), 1);
    EXPECT_EQ(player->track_count(), 3);
    const int starts[] = {0, 300, 525};
    const int lengths[] = {300, 225, 150};
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(player->track_start(t), starts[t - 1]) << "track " << t;
        EXPECT_EQ(player->track_length(t), lengths[t - 1]) << "track " << t;
        EXPECT_EQ(player->track_at(starts[t - 1]), t);
        EXPECT_EQ(player->track_at(starts[t - 1] + lengths[t - 1] - 1), t);
    }
    EXPECT_EQ(player->disc_length(), 675);
    EXPECT_EQ(player->position(), 0);
    EXPECT_FALSE(player->playing());
}

TEST_F(CdPlayerTest, PlaysTheWholeDiscInOrder) {
    // About six times real time (music goes out in buffers of 4096 frames, 93 ms), so that
    // the reader stays ahead as it would at real time.
    test::Capture capture(output_, "whole_disc", 15);
    const std::unique_ptr<CdPlayer> player = CdPlayer::open(disc_);
    ASSERT_TRUE(player);
    output_.set_music(player->source());
    player->play();
    EXPECT_TRUE(player->playing());
    wait_until_stopped(*player);
    EXPECT_EQ(player->position(), player->disc_length());
    const std::vector<int> heard = tones(capture.finish());
    // 4 s of 440 Hz, 3 s of 660 Hz, 2 s of 880 Hz, in this order, and nothing after.
    EXPECT_NEAR(count(heard, 440), 40, 1);
    EXPECT_NEAR(count(heard, 660), 30, 1);
    EXPECT_NEAR(count(heard, 880), 20, 1);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), 440);
    EXPECT_TRUE(std::is_sorted(
        heard.begin(), heard.begin() + count(heard, 440) + count(heard, 660) + count(heard, 880)));
}

TEST_F(CdPlayerTest, SeekToATrackPlaysFromItsStart) {
    test::Capture capture(output_, "from_track_2", 15);
    const std::unique_ptr<CdPlayer> player = CdPlayer::open(disc_);
    ASSERT_TRUE(player);
    output_.set_music(player->source());
    player->seek(player->track_start(2));
    EXPECT_EQ(player->position(), 300);
    EXPECT_FALSE(player->playing());
    player->play();
    wait_until_stopped(*player);
    const std::vector<int> heard = tones(capture.finish());
    EXPECT_EQ(count(heard, 440), 0);
    EXPECT_NEAR(count(heard, 660), 30, 1);
    EXPECT_NEAR(count(heard, 880), 20, 1);
}

// Played by hand here, a sector at a time, so that the stop lands on a known sector.
TEST_F(CdPlayerTest, StopKeepsThePositionAndSilences) {
    const std::unique_ptr<CdPlayer> player = CdPlayer::open(disc_);
    ASSERT_TRUE(player);
    player->seek(player->track_start(3));
    player->play();
    std::vector<std::int16_t> out(2 * CdPlayer::kSamplesPerSector);
    std::size_t rendered = 0;
    const std::size_t wanted = 35 * CdPlayer::kSamplesPerSector;
    ASSERT_TRUE(test::wait_until([&] {
        rendered +=
            player->source()->render(out.data(), std::min<std::size_t>(588, wanted - rendered));
        return rendered == wanted;
    })) << "only "
        << rendered << " of " << wanted << " frames were read in 20 s";
    EXPECT_EQ(player->position(), 560);
    EXPECT_TRUE(player->playing());
    player->stop();
    EXPECT_FALSE(player->playing());
    EXPECT_EQ(player->position(), 560);
    EXPECT_EQ(player->source()->render(out.data(), 32), 0u);
    EXPECT_EQ(player->position(), 560);
    // Play goes on from there.
    player->play();
    ASSERT_TRUE(test::wait_until([&] { return player->source()->render(out.data(), 588) > 0; }))
        << "no sound within 20 s of play";
    EXPECT_EQ(player->position(), 561);
    EXPECT_NEAR(test::tone_level(out, 0, 588, 880), 0.4 * 32767, 300);
    player->stop();
}

TEST_F(CdPlayerTest, EjectLetsGoOfTheDiscAndReopeningFindsItAgain) {
    std::unique_ptr<CdPlayer> player = CdPlayer::open(disc_);
    ASSERT_TRUE(player);
    player->play();
    player->eject();
    EXPECT_FALSE(player->has_disc());
    EXPECT_FALSE(player->playing());
    EXPECT_EQ(player->track_count(), 0);
    player->play();  // nothing to play: stays silent
    EXPECT_FALSE(player->playing());
    player = CdPlayer::open(disc_);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->track_count(), 3);
}

// A disc whose first track holds data (an enhanced CD): Play starts at the first audio track.
TEST_F(CdPlayerTest, PlayStartsAtTheFirstAudioTrackAfterData) {
    disc_ = test::write_tone_disc("data_first", {{0, 2, true}, {660, 3}, {880, 2}});
    test::Capture capture(output_, "data_first", 15);
    const std::unique_ptr<CdPlayer> player = CdPlayer::open(disc_);
    ASSERT_TRUE(player);
    ASSERT_EQ(player->track_count(), 3);
    output_.set_music(player->source());
    player->play();
    EXPECT_TRUE(player->playing());
    EXPECT_EQ(player->track_at(player->position()), 2);
    wait_until_stopped(*player);
    const std::vector<int> heard = tones(capture.finish());
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), 660);
    EXPECT_NEAR(count(heard, 660), 30, 1);
    EXPECT_NEAR(count(heard, 880), 20, 1);
}

TEST(CdNoDriveTest, MissingDriveDoesNotOpen) {
    EXPECT_EQ(CdPlayer::open("no-such-disc.cue"), nullptr);
    EXPECT_EQ(CdPlayer::open("/dev/no-such-drive"), nullptr);
}

}  // namespace
}  // namespace kelmora::audio
