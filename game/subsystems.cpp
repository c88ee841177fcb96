// The main window's ties to the other subsystems.
#include "game/subsystems.h"

#include <QAction>

#include "audio/audio_output.h"
#include "audio/background_music.h"
#include "audio/effect_player.h"
#include "audio/effects_switch.h"
#include "audio/music_engine.h"
#include "audio/sound_switch.h"
#include "game/jatek.h"
#include "scores/score_windows.h"
#include "wordbank/flags.h"

namespace kelmora::game {

namespace {

// What the score windows do to the game window.
class GameScoreHost : public scores::ScoreHost {
  public:
    // Builds the score file path once, at construction, and keeps the keymap pointer as given,
    // null included; `surroundings.message_boxes` is dereferenced here, so it must not be null.
    GameScoreHost(jatek& window, const Surroundings& surroundings)
        : window_(window),
          score_file_(score_file_in(surroundings.folder)),
          boxes_(*surroundings.message_boxes),
          keymap_(surroundings.keymap) {}
    // Each override forwards to the window or returns what the constructor stored; nothing is
    // worked out anew per call.
    void switch_timer1_on() override { window_.switch_timer1_on(); }
    QWidget* game_window() override { return &window_; }
    // Returns a copy of the stored path, which is empty when the player has no folder.
    std::string score_file() const override { return score_file_; }
    MessageBoxes& message_boxes() override { return boxes_; }
    keys::Keymap* keymap() override { return keymap_; }

  private:
    // The score file of the player's folder; without a folder, a name that opens nowhere.
    static std::string score_file_in(const std::string& folder) {
        // For a folder "/home/p" this yields "/home/p/" followed by `scores::kScoreFileName`; for
        // an empty folder it yields an empty string instead of a bare "/" plus the name, which
        // would point at the root directory.
        return folder.empty() ? std::string() : folder + '/' + scores::kScoreFileName;
    }

    // Held by reference: the host must not outlive the window it was built for.
    jatek& window_;
    std::string score_file_;
    MessageBoxes& boxes_;
    keys::Keymap* keymap_;
};

}  // namespace

// Holds every audio and score object behind one pointer, so `subsystems.h` can declare `Parts`
// without including the audio or score headers.
struct Subsystems::Parts {
    // Members are built in declaration order, not in the order of this list, so `output` already
    // exists when `effects` and `music` are given it.
    Parts(jatek& window, const Surroundings& surroundings)
        : effects(output),
          music(output, surroundings.folder, surroundings.cd_drive),
          score_host(window, surroundings) {}
    // The sound output comes first and goes last: the effects and the music play into it.
    audio::AudioOutput output;
    audio::EffectPlayer effects;
    audio::MusicEngine music;
    // Built in the `Subsystems` constructor body, so it is set before any other method runs.
    std::unique_ptr<audio::EffectsSwitch> effects_switch;
    // Null until `show_sound_on` runs, like `music_controls` below.
    std::unique_ptr<audio::SoundSwitch> sound_switch;
    std::unique_ptr<audio::BackgroundMusic> music_controls;
    GameScoreHost score_host;
    scores::ScoreHandOver score_hand_over;  // the finished game's score on its way to a table
};

// `given_effects_` is declared after `parts_` but is still initialised before the body runs, so
// the `effects()` call in the body already sees the creator's player.
Subsystems::Subsystems(jatek& window, audio::SoundEffects* effects,
                       const Surroundings& surroundings)
    : window_(window),
      parts_(std::make_unique<Parts>(window, surroundings)),
      given_effects_(effects),
      message_boxes_(*surroundings.message_boxes),
      keymap_(surroundings.keymap) {
    // The switch wraps whichever player `effects()` picks, so switching the sound off silences a
    // player handed in by the creator as well.
    parts_->effects_switch = std::make_unique<audio::EffectsSwitch>(this->effects());
}

void Subsystems::show_sound_on(const SoundControls& c) {
    // A second call would replace the switch; Qt drops the connections to the destroyed receiver,
    // so the old menu handlers go with it.
    parts_->sound_switch = std::make_unique<audio::SoundSwitch>(
        *parts_->effects_switch, c.mnu_hangki, c.mnu_hangbe, c.Picture3);
    audio::SoundSwitch* sound_switch = parts_->sound_switch.get();
    QObject::connect(c.mnu_hangki, &QAction::triggered, sound_switch,
                     &audio::SoundSwitch::sound_off);
    QObject::connect(c.mnu_hangbe, &QAction::triggered, sound_switch,
                     &audio::SoundSwitch::sound_on);
    parts_->music_controls = std::make_unique<audio::BackgroundMusic>(
        parts_->music, message_boxes_, c.surface, c.mnu_midizene, c.mnu_cdzene, c.Combo1, c.Label4,
        c.Label5);
}

// Defaulted here, where `Parts` is complete, because `std::unique_ptr<Parts>` needs the full type
// to delete it.
Subsystems::~Subsystems() = default;

// With a non-null `effects` passed to the constructor this returns that object; with null it
// returns the program's own `EffectPlayer` in `Parts`.
audio::SoundEffects& Subsystems::effects() {
    return given_effects_ ? *given_effects_ : parts_->effects;
}

// `effects_switch` is always set by the constructor, so this and `reminder_tick` need no null
// check.
void Subsystems::speaker_click() {
    parts_->effects_switch->speaker_click();
}

void Subsystems::reminder_tick() {
    parts_->effects_switch->reminder_tick();
}

std::optional<QPixmap> Subsystems::flag(int country_id) {
    return wordbank::flag_picture(country_id);
}

// All three score calls share the same host and hand-over object, so a score made room for here is
// the one the later dialog sees.
void Subsystems::make_room_for_scores(int table) {
    scores::make_room_at_game_over(parts_->score_host, parts_->score_hand_over, table);
}

void Subsystems::end_of_game_dialog(int table, int final_score) {
    scores::show_end_of_game_dialog(parts_->score_host, parts_->score_hand_over, table,
                                    final_score);
}

void Subsystems::show_score_table(int table) {
    scores::show_score_table_from_menu(parts_->score_host, parts_->score_hand_over, table);
}

// Reports the hand-over's own count and changes nothing.
int Subsystems::scores_closed() const {
    return parts_->score_hand_over.scores_closed();
}
void Subsystems::close_music() {
    // The music engine is never destroyed here; only its device is closed, and the object lives on
    // until `Parts` goes.
    parts_->music.close_device();
}

}  // namespace kelmora::game
