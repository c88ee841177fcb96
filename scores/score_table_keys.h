// The key that closes the score table window, by key code (as platform/key_codes.h).
#pragma once

namespace kelmora::scores {

// Whether the key closes the score table as its close button does: Escape.
bool closes_score_table(int key_code);

}  // namespace kelmora::scores
