// Windows-1250 (Central European), the code page of the names in the score file.
#pragma once

#include <string>
#include <string_view>

namespace kelmora::scores {

// The Unicode character of byte b. The five bytes that Windows-1250 leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) stand for the control characters of the same value,
// so that every byte read from a file comes back unchanged when written again.
char32_t cp1250_to_unicode(unsigned char b);

// The byte of character c, or '?' when Windows-1250 cannot hold it.
char unicode_to_cp1250(char32_t c);

// Whole texts. Decoding UTF-8 takes each malformed sequence as one character that
// Windows-1250 cannot hold, so it becomes '?' too.
std::string cp1250_to_utf8(std::string_view bytes);
std::string utf8_to_cp1250(std::string_view utf8);

}  // namespace kelmora::scores
