// The main window's ties to the other subsystems: sound effects and their switch, the
// background music, the score tables and the flags.
#pragma once

#include <QPixmap>
#include <memory>
#include <optional>

#include "audio/sound_effects.h"

class QAction;
class QComboBox;
class QLabel;
class QWidget;

namespace kelmora::game {

class jatek;

class Subsystems {
  public:
    // `effects`: the sound effects given by the window's creator, or null for the program's
    // own player.
    Subsystems(jatek& window, audio::SoundEffects* effects, QWidget* surface, QLabel* Picture3,
               QAction* mnu_hangki, QAction* mnu_hangbe, QAction* mnu_midizene, QAction* mnu_cdzene,
               QComboBox* Combo1, QLabel* Label4, QLabel* Label5);
    ~Subsystems();

    // Sound effects and their switch: the one object the rules and the speaker share.
    audio::SoundEffects& effects();
    void reminder_tick();
    void speaker_click();
    // Flags of the countries.
    std::optional<QPixmap> flag(int country_id);
    // Score tables.
    void extend_score_file(int table);
    void end_of_game_dialog(int table, int final_score);
    void show_score_table(int table);
    int scores_closed() const;
    // Background music: "close" at exit and unload.
    void close_music();

  private:
    struct Parts;
    jatek& window_;
    std::unique_ptr<Parts> parts_;
    audio::SoundEffects* given_effects_;
};

}  // namespace kelmora::game
