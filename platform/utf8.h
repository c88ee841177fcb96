// UTF-8, the one codec of the program's own texts, file names and build tools (no Qt).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelmora::utf8 {

struct Decoded {
    char32_t character = 0;
    std::size_t length = 0;  // bytes read, at least 1
    bool valid = false;
};

// The character whose UTF-8 starts at `at` (< text.size()). A valid sequence gives its
// character and length (1 to 4). An invalid one (a byte that cannot lead, a missing or
// wrong continuation byte, an overlong form, a surrogate, a code point past U+10FFFF) is
// not valid; its length is that of the malformed sequence: the lead byte and the
// continuation bytes that follow it, at most as many as the lead byte announces.
Decoded decode(std::string_view text, std::size_t at);

// The whole text as characters; false (and `out` as far as it got) when it is not UTF-8.
bool decode_all(std::string_view text, std::u32string& out);

// Appends the UTF-8 of `c`, a Unicode scalar value (not a surrogate, at most U+10FFFF).
void append(std::string& out, char32_t c);

}  // namespace kelmora::utf8
