// The main window's ties to the other subsystems.
#include "game/subsystems.h"

#include "audio/play_hang.h"
#include "audio/sound_switch.h"
#include "game/jatek.h"
#include "wordbank/flags.h"

namespace kelmora::game {

struct Subsystems::Parts {
    std::unique_ptr<audio::SoundSwitch> sound_switch;
    int scores_closed = 0;
};

Subsystems::Subsystems(jatek& window, QWidget*, QLabel* Picture3, QAction* mnu_hangki,
                       QAction* mnu_hangbe, QAction*, QAction*, QComboBox*, QLabel*, QLabel*)
    : window_(window), parts_(std::make_unique<Parts>()) {
    parts_->sound_switch = std::make_unique<audio::SoundSwitch>(mnu_hangki, mnu_hangbe, Picture3,
                                                                &window_.state().sound_on);
}

Subsystems::~Subsystems() = default;

void Subsystems::play(int sound_id) {
    audio::PlayHang(sound_id);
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

void Subsystems::extend_score_file(int) {}
void Subsystems::end_of_game_dialog(int, int) {}
void Subsystems::show_score_table(int) {}
int Subsystems::scores_closed() const {
    return parts_->scores_closed;
}
void Subsystems::close_music() {}

}  // namespace kelmora::game
