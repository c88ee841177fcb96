// The reading of a score from a caption.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelmora::scores {

// The integer value of a caption such as that of the total-points label: leading spaces,
// an optional sign, digits and an optional fraction (rounded half to even); anything else
// ends the number, an empty text is 0, and the value is held within a 16-bit score.
std::int16_t score_from_caption(std::string_view caption);

}  // namespace kelmora::scores
