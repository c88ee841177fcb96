// Tests of the pure platform services: random numbers, record files, the key table.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/key_codes.h"
#include "platform/random.h"
#include "platform/record_file.h"
#include "platform/twips.h"

using namespace kelmora;

TEST(Random, StaysInUnitIntervalAndRepeatsWithSeed) {
    Random a(42), b(42);
    for (int i = 0; i < 10000; ++i) {
        const double x = a.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        ASSERT_EQ(x, b.next());
    }
}

TEST(Random, ClockSeedsDiffer) {
    Random a, b;
    EXPECT_NE(a.next(), b.next());
}

TEST(Twips, FifteenToThePixel) {
    EXPECT_EQ(twips(9030), 602);
    EXPECT_EQ(twips(300), 20);
    EXPECT_EQ(twips(495), 33);
    EXPECT_EQ(twips(7), 0);
    EXPECT_EQ(twips(8), 1);
}

class RecordFileTest : public ::testing::Test {
  protected:
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("kelmora_record_" + std::to_string(::getpid()) + ".dat");
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(RecordFileTest, CreatesMissingFileEmpty) {
    auto f = RecordFile::open(path.string(), 4);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->length(), 0);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(RecordFileTest, ReadPastEndGivesZerosAndWritePastEndExtends) {
    {
        std::ofstream(path, std::ios::binary) << "abcdef";  // a record and a half
    }
    auto f = RecordFile::open(path.string(), 4);
    ASSERT_TRUE(f);
    std::vector<std::uint8_t> rec(4, 0xff);
    ASSERT_TRUE(f->get(2, rec));
    EXPECT_EQ(rec, (std::vector<std::uint8_t>{'e', 'f', 0, 0}));
    ASSERT_TRUE(f->get(5, rec));
    EXPECT_EQ(rec, (std::vector<std::uint8_t>{0, 0, 0, 0}));

    const std::vector<std::uint8_t> w{'w', 'x', 'y', 'z'};
    ASSERT_TRUE(f->put(4, w));
    EXPECT_EQ(f->length(), 16);
    ASSERT_TRUE(f->get(3, rec));  // the gap between the old end and record 4 reads as zeros
    EXPECT_EQ(rec, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    ASSERT_TRUE(f->get(1, rec));
    EXPECT_EQ(rec, (std::vector<std::uint8_t>{'a', 'b', 'c', 'd'}));
}

TEST_F(RecordFileTest, FolderInPlaceOfFileFails) {
    std::filesystem::create_directory(path);
    std::string error;
    EXPECT_FALSE(RecordFile::open(path.string(), 4, &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(path);
}

TEST(KeyTable, EveryTileHasItsOwnKey) {
    for (int tile = 1; tile <= 35; ++tile) {
        EXPECT_EQ(keys::tile_for_key(keys::kTileKeys[tile - 1]), tile);
    }
    EXPECT_EQ(keys::tile_for_key(65), 1);    // A
    EXPECT_EQ(keys::tile_for_key(222), 2);   // Á
    EXPECT_EQ(keys::tile_for_key(226), 12);  // Í
    EXPECT_EQ(keys::tile_for_key(219), 21);  // Ő
    EXPECT_EQ(keys::tile_for_key(90), 35);   // Z
    EXPECT_EQ(keys::tile_for_key(188), 0);   // comma
    EXPECT_EQ(keys::tile_for_key(keys::kF5), 0);
}
