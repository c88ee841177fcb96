// UTF-8 decoding and encoding.
#include "platform/utf8.h"

namespace kelmora::utf8 {

Decoded decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // An ASCII byte is its own character, one byte long.
    if (lead < 0x80) return {lead, 1, true};
    std::size_t follow = 0;
    char32_t c = 0;
    char32_t least = 0;
    // The lead byte's high bits give the number of continuation bytes and its low bits the top of
    // the code point; least is the smallest value that needs this length. For example, 0xC3 gives
    // follow 1 and c 3.
    if ((lead & 0xE0) == 0xC0) {
        follow = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        follow = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        follow = 3, c = lead & 0x07, least = 0x10000;
    } else {
        // A continuation byte or a byte from 0xF8 up cannot lead, so only that one byte is
        // consumed.
        return {0, 1, false};
    }
    std::size_t length = 1;
    for (; length <= follow; ++length) {
        // length counts the lead and the good continuation bytes so far, so the offending byte is
        // left for the next call.
        if (at + length >= text.size() || (byte(at + length) & 0xC0) != 0x80)
            return {0, length, false};
        // For C3 A9: (3 << 6) | 0x29 = 0xE9.
        c = (c << 6) | (byte(at + length) & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode are not UTF-8.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, length, false};
    return {c, length, true};
}

bool decode_all(std::string_view text, std::u32string& out) {
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = decode(text, at);
        // out keeps everything decoded before the bad sequence.
        if (!d.valid) return false;
        out.push_back(d.character);
        at += d.length;
    }
    return true;
}

// The range of c is the caller's precondition and is not checked here.
void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace kelmora::utf8
