// The sound effects played from the program's resources.
#include "audio/effect_player.h"

#include <utility>

#include "audio/audio_output.h"
#include "platform/resources.h"

namespace kelmora::audio {

void EffectPlayer::play(Sound sound) {
    auto image = std::make_shared<std::vector<std::uint8_t>>();
    if (auto bytes = resource_custom(static_cast<int>(sound), "HANGOK"))
        image->assign(bytes->begin(), bytes->end());
    std::shared_ptr<const std::vector<std::uint8_t>> next = std::move(image);
    output_.play_effect(next);
    // Only now, with the new sound handed over, does the previous image go.
    sound_buffer_ = std::move(next);
}

}  // namespace kelmora::audio
