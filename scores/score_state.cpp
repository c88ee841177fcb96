// The program's score hand-over state and the reading of a score from a caption.
#include "scores/score_state.h"

#include "platform/caption_number.h"

namespace kelmora::scores {

ScoreState& score_state() {
    static ScoreState state;
    return state;
}

std::int16_t score_from_caption(std::string_view caption) {
    return caption_number(caption);
}

}  // namespace kelmora::scores
