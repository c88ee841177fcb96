// PlayHang: plays one of the built-in sound effects 101..107 and returns at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kelmora::audio {

// The file image of the sound started last. Each play replaces it, after the new sound has
// been handed to the output; the output keeps what it plays for as long as it plays.
extern std::shared_ptr<const std::vector<std::uint8_t>> sound_buffer;

// Loads the resource `id` of type "HANGOK" into sound_buffer and has the output play it,
// cutting any effect still playing. Gives no result; without a device, or for an id that
// is not built in, nothing is heard. Callers test sound_on themselves.
void PlayHang(int id);

// Tests of the game put a handler of their own in place of the real PlayHang (an empty
// handler brings the real one back); returns the handler that was in place.
using PlayHangHandler = std::function<void(int id)>;
PlayHangHandler set_play_hang_handler(PlayHangHandler handler);

}  // namespace kelmora::audio
