// The number a caption holds, read the way the program reads its point captions back.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelmora {

// The integer value of a caption such as that of the total-points label: leading spaces,
// an optional sign, digits and an optional fraction (rounded half to even); anything else
// ends the number, an empty text is 0, and the value is held within a 16-bit integer.
// The UTF-8 and the UTF-32 form of a caption read alike (a number is plain ASCII).
std::int16_t caption_number(std::string_view caption);
std::int16_t caption_number(std::u32string_view caption);

}  // namespace kelmora
