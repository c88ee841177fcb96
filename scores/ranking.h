// Ranking a new score into a table of nine places.
#pragma once

#include <cstdint>
#include <string_view>

#include "scores/score_record.h"

namespace kelmora::scores {

// Puts `score` with `cp1250_name` into the first place whose score is strictly lower,
// moving that place and the ones below it down by one (the ninth drops out), and returns
// the place taken, 1 to 9. Equal scores stay above the new one. Returns 0 and leaves the
// table unchanged when no place has a lower score. The name is stored untrimmed: its
// first 25 bytes, filled with spaces. Nothing is written to the file.
int insert_score(ScoreRecord& table, std::int16_t score, std::string_view cp1250_name);

}  // namespace kelmora::scores
