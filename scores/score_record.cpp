// The byte layout of a score table record and the line shown for a place.
#include "scores/score_record.h"

#include <algorithm>
#include <cassert>

namespace kelmora::scores {

namespace {

// Names start after the nine 2-byte scores, at byte 18. The name of 0-based place p lies at 18 +
// 25p, so the name of place 9 ends at byte 243.
constexpr std::size_t kNamesOffset = 2 * kPlaces;

}  // namespace

// The scores stay 0 from the value-initialised arrays. Only the names turn from zero bytes into
// spaces, which tells a cleared or added record from one never written.
ScoreRecord empty_record() {
    ScoreRecord table;
    for (ScoreName& name : table.names) name.fill(' ');
    return table;
}

RecordBytes encode_record(const ScoreRecord& table) {
    RecordBytes bytes{};
    for (int place = 0; place < kPlaces; ++place) {
        // The cast to unsigned keeps the shifts well defined for negative scores: -32768 becomes
        // 0x8000, written as 00 then 80.
        const auto value = static_cast<std::uint16_t>(table.scores[place]);
        bytes[2 * place] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[2 * place + 1] = static_cast<std::uint8_t>(value >> 8);
        const ScoreName& name = table.names[place];
        std::transform(name.begin(), name.end(), bytes.begin() + kNamesOffset + place * kNameLength,
                       [](char c) { return static_cast<std::uint8_t>(c); });
    }
    return bytes;
}

ScoreRecord decode_record(std::span<const std::uint8_t, kRecordLength> bytes) {
    ScoreRecord table;
    for (int place = 0; place < kPlaces; ++place) {
        // The low byte comes first. Casting back to signed turns 0x8000 into -32768 again.
        const auto value =
            static_cast<std::uint16_t>(bytes[2 * place] | (bytes[2 * place + 1] << 8));
        table.scores[place] = static_cast<std::int16_t>(value);
        const auto first = bytes.begin() + kNamesOffset + place * kNameLength;
        std::transform(first, first + kNameLength, table.names[place].begin(),
                       [](std::uint8_t b) { return static_cast<char>(b); });
    }
    return table;
}

// Input longer than 25 bytes is cut and shorter input is padded with spaces. Spaces inside the
// input are kept at either end.
ScoreName stored_name(std::string_view cp1250_name) {
    ScoreName name;
    name.fill(' ');
    std::copy_n(cp1250_name.begin(), std::min<std::size_t>(cp1250_name.size(), kNameLength),
                name.begin());
    return name;
}

std::string score_line(const ScoreRecord& table, int place) {
    assert(place >= 1 && place <= kPlaces);
    const ScoreName& name = table.names[place - 1];
    // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) about `" " + std::string`.
    std::string line = " ";
    // The int16 is promoted, so a negative score shows its sign: " -32768 - " is the start of a
    // line.
    line += std::to_string(table.scores[place - 1]);
    line += " - ";
    // All 25 bytes are appended, spaces and zero bytes included; nothing is trimmed.
    line.append(name.begin(), name.end());
    return line;
}

}  // namespace kelmora::scores
