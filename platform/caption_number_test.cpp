// The number read back from a caption, from either form of its text.
#include <gtest/gtest.h>

#include <string>

#include "platform/caption_number.h"

using namespace kelmora;

namespace {

struct CaptionCase {
    const char* caption;
    int value;
};

class CaptionNumber : public ::testing::TestWithParam<CaptionCase> {};

// Widens each ASCII byte to one char32_t, so one table row checks both overloads with the same
// text.
std::u32string widened(const char* ascii) {
    const std::string narrow(ascii);
    return std::u32string(narrow.begin(), narrow.end());
}

}  // namespace

TEST_P(CaptionNumber, IsItsIntegerValue) {
    EXPECT_EQ(caption_number(std::string_view(GetParam().caption)), GetParam().value)
        << GetParam().caption;
    EXPECT_EQ(caption_number(std::u32string_view(widened(GetParam().caption))), GetParam().value)
        << GetParam().caption;
}

// The rows cover empty and sign-only text (0), trailing words (" 7 pont" gives 7), halves rounded
// to even, and values clamped at both ends of the 16-bit range.
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionNumber,
    ::testing::Values(CaptionCase{"", 0}, CaptionCase{"0", 0}, CaptionCase{"57", 57},
                      CaptionCase{"-12", -12}, CaptionCase{"+7", 7}, CaptionCase{"  8", 8},
                      CaptionCase{" 7 pont", 7}, CaptionCase{"12abc", 12}, CaptionCase{"abc", 0},
                      CaptionCase{"-", 0}, CaptionCase{"2.5", 2}, CaptionCase{"3.5", 4},
                      CaptionCase{"-2.5", -2}, CaptionCase{"2.51", 3}, CaptionCase{"99999", 32767},
                      CaptionCase{"-99999999999", -32768}));

// A character beyond Latin ends the number like any other non-digit, so a leading one gives 0 even
// with a digit after it.
TEST(CaptionNumber, ALetterBeyondLatinEndsTheNumber) {
    EXPECT_EQ(caption_number(std::u32string_view(U"12ő")), 12);
    EXPECT_EQ(caption_number(std::u32string_view(U"\U0001F600 5")), 0);
}
