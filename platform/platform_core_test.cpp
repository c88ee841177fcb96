// Tests of the pure platform services: random numbers, record files, twips, UTF-8.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/record_file.h"
#include "platform/twips.h"
#include "platform/utf8.h"

using namespace kelmora;

// Two generators with the same seed give the same 10000 values, each in [0, 1).
TEST(Random, StaysInUnitIntervalAndRepeatsWithSeed) {
    Random a(42), b(42);
    for (int i = 0; i < 10000; ++i) {
        const double x = a.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        ASSERT_EQ(x, b.next());
    }
}

// Two generators made one after the other without a seed are expected to start differently.
TEST(Random, ClockSeedsDiffer) {
    Random a, b;
    EXPECT_NE(a.next(), b.next());
}

// Fifteen twips to the pixel, rounded to the nearest: 9030 / 15 = 602, 495 / 15 = 33, while 7
// (0.47) gives 0 and 8 (0.53) gives 1.
TEST(Twips, FifteenToThePixel) {
    EXPECT_EQ(twips(9030), 602);
    EXPECT_EQ(twips(300), 20);
    EXPECT_EQ(twips(495), 33);
    EXPECT_EQ(twips(7), 0);
    EXPECT_EQ(twips(8), 1);
}

class RecordFileTest : public ::testing::Test {
  protected:
    // The process id in the name keeps concurrent test runs apart, and TearDown removes the file
    // after each test.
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
    // Records are numbered from 1, so with 4-byte records record 2 covers bytes 4 to 7. Only "ef"
    // exist there, and the missing bytes come back as zeros over the 0xff filling.
    ASSERT_TRUE(f->get(2, rec));
    EXPECT_EQ(rec, (std::vector<std::uint8_t>{'e', 'f', 0, 0}));
    ASSERT_TRUE(f->get(5, rec));
    EXPECT_EQ(rec, (std::vector<std::uint8_t>{0, 0, 0, 0}));

    const std::vector<std::uint8_t> w{'w', 'x', 'y', 'z'};
    // Record 4 covers bytes 12 to 15, so the length, counted in bytes, becomes 16.
    ASSERT_TRUE(f->put(4, w));
    EXPECT_EQ(f->length(), 16);
    ASSERT_TRUE(f->get(3, rec));  // the gap between the old end and record 4 reads as zeros
    EXPECT_EQ(rec, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    ASSERT_TRUE(f->get(1, rec));
    EXPECT_EQ(rec, (std::vector<std::uint8_t>{'a', 'b', 'c', 'd'}));
}

// A folder at the path cannot be opened as a record file, and the error text is filled in.
TEST_F(RecordFileTest, FolderInPlaceOfFileFails) {
    std::filesystem::create_directory(path);
    std::string error;
    EXPECT_FALSE(RecordFile::open(path.string(), 4, &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(path);
}

// ---------------------------------------------------------------------------------------
// UTF-8: one character at the start of the bytes

// Reads of a six-byte file: the bytes from the offset as far as the file goes.
TEST_F(RecordFileTest, ReadsFullyAtAnOffsetAsFarAsTheFileGoes) {
    { std::ofstream(path, std::ios::binary) << "abcdef"; }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct Case {
        std::int64_t offset;
        std::size_t size;
        std::string read;
    };
    // A read past the end still succeeds. At offset 4 a request for 8 bytes gives the 2 that
    // remain, and at offset 6 or 100 it gives none. A size of 0 reads nothing.
    for (const Case& c : {Case{0, 6, "abcdef"}, Case{2, 3, "cde"}, Case{4, 8, "ef"}, Case{6, 4, ""},
                          Case{100, 4, ""}, Case{3, 0, ""}}) {
        std::vector<std::uint8_t> out(c.size, 0xff);
        // The 99 shows that the call always sets done, even to 0.
        std::size_t done = 99;
        EXPECT_TRUE(read_fully_at(fd, out, c.offset, done)) << c.offset;
        EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(done)), c.read)
            << c.offset;
    }
    ::close(fd);

    // A descriptor that cannot be read at an offset is a failure, never an empty file.
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    std::vector<std::uint8_t> out(4);
    std::size_t done = 99;
    // errno is cleared so that ESPIPE can only come from the read on the pipe, which has no
    // offsets.
    errno = 0;
    EXPECT_FALSE(read_fully_at(pipe_ends[0], out, 0, done));
    EXPECT_EQ(errno, ESPIPE);
    EXPECT_EQ(done, 0U);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    char32_t character;  // 0 where the bytes are not UTF-8
    std::size_t length;  // the bytes read as one character, malformed or not
};

std::ostream& operator<<(std::ostream& out, const Utf8Case& c) {
    return out << c.name;
}

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, ReadsOneCharacterOrOneMalformedSequence) {
    const Utf8Case& c = GetParam();
    // The trailing "x" is not a continuation byte, so a sequence cut short ends before it instead
    // of swallowing it.
    const utf8::Decoded d = utf8::decode(c.bytes + "x", 0);
    EXPECT_EQ(d.valid, c.character != 0);
    EXPECT_EQ(static_cast<std::uint32_t>(d.character), static_cast<std::uint32_t>(c.character));
    EXPECT_EQ(d.length, c.length);
    // At the very end of the text a sequence cut short reads as far as the text goes.
    EXPECT_EQ(utf8::decode(c.bytes, 0).length, c.length);
    // A valid character must encode back to exactly the bytes it came from.
    if (d.valid) {
        std::string again;
        utf8::append(again, d.character);
        EXPECT_EQ(again, c.bytes);
    }
}

// Overlong forms, surrogates and values past 0x10FFFF are rejected, though the whole sequence
// still counts as read; for example, "\xc0\xaf" reads as 2 malformed bytes.
INSTANTIATE_TEST_SUITE_P(Utf8, Utf8Decode,
                         ::testing::Values(Utf8Case{"ascii", "A", U'A', 1},
                                           Utf8Case{"two_bytes", "\xc5\x91", 0x151, 2},
                                           Utf8Case{"three_bytes", "\xe2\x82\xac", 0x20AC, 3},
                                           Utf8Case{"four_bytes", "\xf0\x9f\x98\x80", 0x1F600, 4},
                                           Utf8Case{"lone_continuation", "\x80", 0, 1},
                                           Utf8Case{"byte_that_never_leads", "\xff", 0, 1},
                                           Utf8Case{"cut_short", "\xe2\x82", 0, 2},
                                           Utf8Case{"overlong_slash", "\xc0\xaf", 0, 2},
                                           Utf8Case{"surrogate", "\xed\xa0\x80", 0, 3},
                                           Utf8Case{"past_unicode", "\xf4\x90\x80\x80", 0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, WrongContinuationEndsTheMalformedSequenceBeforeIt) {
    // "\x41" is not a continuation byte, so only the lead byte "\xe2" is malformed and "A" starts
    // the next character. decode_all fails on text ending in a cut-short sequence.
    const utf8::Decoded d = utf8::decode("\xe2\x41\x42", 0);
    EXPECT_FALSE(d.valid);
    EXPECT_EQ(d.length, 1u);
    std::u32string text;
    EXPECT_TRUE(utf8::decode_all("K\xc3\xa1r", text));
    EXPECT_EQ(text, U"K\u00e1r");
    EXPECT_FALSE(utf8::decode_all("K\xc3", text));
}
