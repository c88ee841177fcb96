// The key table of the letter tiles.
#include "platform/key_codes.h"

namespace kelmora::keys {

int tile_for_key(int k) {
    for (std::size_t i = 0; i < kTileKeys.size(); ++i) {
        if (kTileKeys[i] == k) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace kelmora::keys
