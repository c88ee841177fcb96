// The main window's ties to the other subsystems.
#include "game/subsystems.h"

#include "game/jatek.h"

namespace kelmora::game {

struct Subsystems::Parts {
    int scores_closed = 0;
};

Subsystems::Subsystems(jatek& window, QWidget*, QLabel*, QAction*, QAction*, QAction*, QAction*,
                       QComboBox*, QLabel*, QLabel*)
    : window_(window), parts_(std::make_unique<Parts>()) {}

Subsystems::~Subsystems() = default;

void Subsystems::play(int) {}
void Subsystems::reminder_tick() {}
std::optional<QPixmap> Subsystems::flag(int) {
    return std::nullopt;
}
void Subsystems::extend_score_file(int) {}
void Subsystems::end_of_game_dialog(int, int) {}
void Subsystems::show_score_table(int) {}
int Subsystems::scores_closed() const {
    return parts_->scores_closed;
}
void Subsystems::close_music() {}

}  // namespace kelmora::game
