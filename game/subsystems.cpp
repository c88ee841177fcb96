// The main window's ties to the other subsystems.
#include "game/subsystems.h"

#include <QAction>

#include "audio/audio_output.h"
#include "audio/background_music.h"
#include "audio/effect_player.h"
#include "audio/sound_switch.h"
#include "game/jatek.h"
#include "scores/score_windows.h"
#include "wordbank/flags.h"

namespace kelmora::game {

namespace {

// What the score windows do to the game window.
class GameScoreHost : public scores::ScoreHost {
  public:
    explicit GameScoreHost(jatek& window) : window_(window) {}
    void switch_timer1_on() override { window_.switch_timer1_on(); }
    QWidget* game_window() override { return &window_; }

  private:
    jatek& window_;
};

}  // namespace

struct Subsystems::Parts {
    explicit Parts(jatek& window) : effects(output), score_host(window) {}
    // The sound output comes first and goes last: the effects and the music play into it.
    audio::AudioOutput output;
    audio::EffectPlayer effects;
    std::unique_ptr<audio::SoundSwitch> sound_switch;
    std::unique_ptr<audio::BackgroundMusic> music;
    GameScoreHost score_host;
    scores::ScoreHandOver score_hand_over;  // the finished game's score on its way to a table
};

Subsystems::Subsystems(jatek& window, audio::SoundEffects* effects, QWidget* surface,
                       QLabel* Picture3, QAction* mnu_hangki, QAction* mnu_hangbe,
                       QAction* mnu_midizene, QAction* mnu_cdzene, QComboBox* Combo1,
                       QLabel* Label4, QLabel* Label5)
    : window_(window), parts_(std::make_unique<Parts>(window)), given_effects_(effects) {
    parts_->sound_switch =
        std::make_unique<audio::SoundSwitch>(mnu_hangki, mnu_hangbe, Picture3, this->effects());
    audio::SoundSwitch* sound_switch = parts_->sound_switch.get();
    QObject::connect(mnu_hangki, &QAction::triggered, sound_switch, &audio::SoundSwitch::sound_off);
    QObject::connect(mnu_hangbe, &QAction::triggered, sound_switch, &audio::SoundSwitch::sound_on);
    parts_->music = std::make_unique<audio::BackgroundMusic>(parts_->output, surface, mnu_midizene,
                                                             mnu_cdzene, Combo1, Label4, Label5);
}

Subsystems::~Subsystems() = default;

audio::SoundEffects& Subsystems::effects() {
    return given_effects_ ? *given_effects_ : parts_->effects;
}

void Subsystems::speaker_click() {
    parts_->sound_switch->speaker_click();
}

void Subsystems::reminder_tick() {
    parts_->sound_switch->reminder_tick();
}

std::optional<QPixmap> Subsystems::flag(int country_id) {
    return wordbank::flag_picture(country_id);
}

void Subsystems::extend_score_file(int table) {
    scores::extend_score_file_at_game_over(parts_->score_host, parts_->score_hand_over, table);
}

void Subsystems::end_of_game_dialog(int table, int final_score) {
    scores::show_end_of_game_dialog(parts_->score_host, parts_->score_hand_over, table,
                                    final_score);
}

void Subsystems::show_score_table(int table) {
    scores::show_score_table_from_menu(parts_->score_host, parts_->score_hand_over, table);
}

int Subsystems::scores_closed() const {
    return parts_->score_hand_over.scores_closed();
}
void Subsystems::close_music() {
    parts_->music->close_device();
}

}  // namespace kelmora::game
