// The main window's ties to the other subsystems: sound effects and their switch, the
// background music, the score tables and the flags.
#pragma once

#include <QPixmap>
#include <memory>
#include <optional>

#include "audio/sound_effects.h"
#include "game/surroundings.h"

class QAction;
class QComboBox;
class QLabel;
class QWidget;

namespace kelmora::game {

class jatek;

// The window's controls that show the sound: the speaker button with the "Hangok" menu's
// switch, and the background music's menu items, list, labels and the client area that
// its player control stands on.
struct SoundControls {
    QLabel* Picture3;
    QAction* mnu_hangki;
    QAction* mnu_hangbe;
    QWidget* surface;
    QAction* mnu_midizene;
    QAction* mnu_cdzene;
    QComboBox* Combo1;
    QLabel* Label4;
    QLabel* Label5;
};

class Subsystems {
  public:
    // `effects`: the sound effects given by the window's creator, or null for the program's
    // own player. `surroundings`: where the scores and the music pieces lie, and the CD
    // drive.
    Subsystems(jatek& window, audio::SoundEffects* effects, const Surroundings& surroundings);
    ~Subsystems();

    // Shows the sound on the window's controls: once, after the window has built them.
    void show_sound_on(const SoundControls& controls);

    // Sound effects and their switch: the one object the rules and the speaker share.
    audio::SoundEffects& effects();
    void reminder_tick();
    void speaker_click();
    // Flags of the countries.
    std::optional<QPixmap> flag(int country_id);
    // Score tables. At game over, before the dialog: the score file made to hold `table`.
    void make_room_for_scores(int table);
    void end_of_game_dialog(int table, int final_score);
    void show_score_table(int table);
    int scores_closed() const;
    // Background music: "close" at exit and unload.
    void close_music();
    // What shows the window's message boxes.
    MessageBoxes& message_boxes() const { return message_boxes_; }
    // The display's keymap; null where there is none.
    keys::Keymap* keymap() const { return keymap_; }

  private:
    struct Parts;
    jatek& window_;
    std::unique_ptr<Parts> parts_;
    audio::SoundEffects* given_effects_;
    MessageBoxes& message_boxes_;
    keys::Keymap* keymap_;
};

}  // namespace kelmora::game
