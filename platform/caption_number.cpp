// The number a caption holds.
#include "platform/caption_number.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelmora {

namespace {

// Works on char and char32_t alike: every test compares code units with ASCII ' ', '+', '-', '.'
// and '0'..'9', so any other character, even one beyond Latin, ends the number.
template <typename Char>
std::int16_t read_number(std::basic_string_view<Char> caption) {
    auto digit = [&](std::size_t at) { return caption[at] >= '0' && caption[at] <= '9'; };
    std::size_t pos = 0;
    while (pos < caption.size() && caption[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < caption.size() && (caption[pos] == '-' || caption[pos] == '+')) {
        negative = caption[pos] == '-';
        ++pos;
    }
    double value = 0;
    for (; pos < caption.size() && digit(pos); ++pos) {
        // Capping the whole part at 1e6, far beyond the 16-bit range, keeps a long run of digits
        // from growing the double without bound; the clamp below still maps it to 32767 or -32768.
        value = std::min(value * 10 + static_cast<double>(caption[pos] - '0'), 1e6);
    }
    if (pos < caption.size() && caption[pos] == '.') {
        double scale = 0.1;
        // The fraction adds less than 1 and matters only through rounding: "2.51" reads as 2.51
        // and rounds to 3.
        for (++pos; pos < caption.size() && digit(pos); ++pos) {
            value += static_cast<double>(caption[pos] - '0') * scale;
            scale /= 10;
        }
    }
    if (negative) value = -value;
    // nearbyint follows the current rounding mode: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
    const double rounded = std::nearbyint(value);  // the default rounding: half to even
    return static_cast<std::int16_t>(std::clamp(rounded,
                                                double(std::numeric_limits<std::int16_t>::min()),
                                                double(std::numeric_limits<std::int16_t>::max())));
}

}  // namespace

std::int16_t caption_number(std::string_view caption) {
    return read_number(caption);
}

std::int16_t caption_number(std::u32string_view caption) {
    return read_number(caption);
}

}  // namespace kelmora
