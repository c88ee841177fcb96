// The key that closes the score table window.
#include "scores/score_table_keys.h"

#include "platform/key_codes.h"

namespace kelmora::scores {

bool closes_score_table(int key_code) {
    return key_code == keys::kEscape;
}

}  // namespace kelmora::scores
