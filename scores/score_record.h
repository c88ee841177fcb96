// One score table: nine places of a score and a name, and its 243 bytes in the score file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kelmora::scores {

constexpr int kTables = 7;       // one per topic, table 5 for mixed topics
constexpr int kPlaces = 9;       // place 1 is the best
constexpr int kNameLength = 25;  // single bytes in Windows-1250, padded with spaces
constexpr std::size_t kRecordLength = 2 * kPlaces + kPlaces * kNameLength;  // 243
static_assert(kRecordLength == 243);

// A name as stored: exactly 25 bytes, no terminator. Bytes of value 0 belong to a place
// that was never written.
using ScoreName = std::array<char, kNameLength>;

struct ScoreRecord {
    std::array<std::int16_t, kPlaces> scores{};
    std::array<ScoreName, kPlaces> names{};  // all zero bytes: a record never written

    bool operator==(const ScoreRecord&) const = default;
};

using RecordBytes = std::array<std::uint8_t, kRecordLength>;

// The record written when a table is cleared or added: scores 0, names of 25 spaces.
ScoreRecord empty_record();

// The byte layout of a record: nine scores as signed 16-bit little-endian numbers, then
// the nine names of 25 bytes each.
RecordBytes encode_record(const ScoreRecord& table);
ScoreRecord decode_record(std::span<const std::uint8_t, kRecordLength> bytes);

// A name as stored: its first 25 bytes, filled with spaces when shorter (no trimming).
ScoreName stored_name(std::string_view cp1250_name);

// The line of a place as the score window shows it, in Windows-1250: a space, the score in
// decimal, " - ", and all 25 bytes of the name (bytes of value 0 included).
std::string score_line(const ScoreRecord& table, int place);

}  // namespace kelmora::scores
