// The reading of a score from a caption.
#include "scores/score_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelmora::scores {

std::int16_t score_from_caption(std::string_view caption) {
    std::size_t pos = 0;
    while (pos < caption.size() && caption[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < caption.size() && (caption[pos] == '-' || caption[pos] == '+')) {
        negative = caption[pos] == '-';
        ++pos;
    }
    double value = 0;
    for (; pos < caption.size() && caption[pos] >= '0' && caption[pos] <= '9'; ++pos) {
        value = std::min(value * 10 + (caption[pos] - '0'), 1e6);
    }
    if (pos < caption.size() && caption[pos] == '.') {
        double scale = 0.1;
        for (++pos; pos < caption.size() && caption[pos] >= '0' && caption[pos] <= '9'; ++pos) {
            value += (caption[pos] - '0') * scale;
            scale /= 10;
        }
    }
    if (negative) value = -value;
    const double rounded = std::nearbyint(value);  // the default rounding: half to even
    return static_cast<std::int16_t>(std::clamp(rounded,
                                                double(std::numeric_limits<std::int16_t>::min()),
                                                double(std::numeric_limits<std::int16_t>::max())));
}

}  // namespace kelmora::scores
