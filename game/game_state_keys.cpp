// The keys of the rules: F1 and F10 open their windows, F5 buys the description, a letter key
// chooses its tile, and after a lost game every key swings the figure.
#include "game/game_state.h"
#include "platform/key_codes.h"

namespace kelmora::game {

void GameState::key_down(int key_code) {
    const Step step(*this);
    // F1 and F10 open their window first; the key's other steps follow once it is closed.
    if (key_code == keys::kF1) {
        ask(Request::Kind::kHelp, U"", 0, U"");
        requests_.back().resume_key = key_code;
        return;
    }
    if (key_code == keys::kF10) {
        confirm_exit();
        requests_.back().resume_key = key_code;
        return;
    }
    key_steps_after_windows(key_code);
}

void GameState::key_down_resumed(int key_code) {
    const Step step(*this);
    key_steps_after_windows(key_code);
}

void GameState::key_steps_after_windows(int key_code) {
    if (swinging_) swing_step();
    if (key_code == keys::kF5 && c.Label6_visible) {
        buy_description();
        return;
    }
    if (const int tile = keys::tile_for_key(key_code)) tile_click(tile);
}

bool GameState::letter_key(int key_code) {
    return keys::tile_for_key(key_code) != 0;
}

bool GameState::keeps_key(int key_code) const {
    return letter_key(key_code) || key_code == keys::kF10 ||
           (key_code == keys::kF5 && c.Label6_visible);
}

}  // namespace kelmora::game
