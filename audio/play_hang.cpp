// PlayHang: plays one of the built-in sound effects.
#include "audio/play_hang.h"

#include <utility>

#include "audio/audio_output.h"
#include "platform/resources.h"

namespace kelmora::audio {

std::shared_ptr<const std::vector<std::uint8_t>> sound_buffer;

namespace {

PlayHangHandler& handler() {
    static PlayHangHandler installed;
    return installed;
}

}  // namespace

void PlayHang(int id) {
    if (handler()) {
        handler()(id);
        return;
    }
    auto image = std::make_shared<std::vector<std::uint8_t>>();
    if (auto bytes = resource_custom(id, "HANGOK")) image->assign(bytes->begin(), bytes->end());
    std::shared_ptr<const std::vector<std::uint8_t>> next = std::move(image);
    AudioOutput::instance().play_effect(next);
    // Only now, with the new sound handed over, does the previous image go.
    sound_buffer = std::move(next);
}

PlayHangHandler set_play_hang_handler(PlayHangHandler replacement) {
    return std::exchange(handler(), std::move(replacement));
}

}  // namespace kelmora::audio
