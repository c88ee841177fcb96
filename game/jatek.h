// The main game window `jatek`: builds its controls at their places, turns clicks, keys,
// menu commands and timer ticks into calls of the rules, paints itself from the game state
// after each of them and then opens the modal windows the rules asked for.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "audio/sound_effects.h"
#include "game/game_state.h"
#include "game/surroundings.h"
#include "platform/centred_frame.h"
#include "platform/picture_strip.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;

namespace kelmora::keys {
class Keymap;
}

namespace kelmora::game {

class AnswerLine;
class HotLabel;
class HotPanel;
class StartButton;
class Surface;
class GallowsFrame;
class Subsystems;

// The main game window `jatek`.
class jatek : public QMainWindow, private WordSource, private RandomSource, private Pictures {
    Q_OBJECT
  public:
    // A window that plays its sound effects through the program's own player, keeps its
    // scores and finds its music where `surroundings` say.
    explicit jatek(const Surroundings& surroundings, QWidget* parent = nullptr);
    // A window that plays them through effects given by its creator, which outlive it.
    jatek(audio::SoundEffects& effects, const Surroundings& surroundings,
          QWidget* parent = nullptr);
    // The same with the scores and the music pieces in the folder it runs in.
    explicit jatek(audio::SoundEffects& effects, QWidget* parent = nullptr);
    ~jatek() override;

    // Called by the start-up window before the game window shows: closes it at load.
    void set_startup_window(QWidget* nev) { startup_window_ = nev; }
    // The ending of the program after the exit question (tests replace it).
    void set_exit_action(std::function<void()> action) { exit_action_ = std::move(action); }
    // Random numbers for the draw (tests give a seeded generator that ignores reseeding).
    void set_random(std::function<double()> next, std::function<void()> reseed);

    // The game as the window shows it.
    const GameState& state() const { return *state_; }
    // The score table window, closing, lets the hanged figure swing on.
    void switch_timer1_on();
    // The keymap that reads the window's keys; null where there is none.
    keys::Keymap* keymap() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    jatek(audio::SoundEffects* effects, const Surroundings& surroundings, QWidget* parent);

    // Handlers under the names of the window's events.
    void Command1_Click();
    void jelol_Click(int topic, bool ticked);
    void Picture3_Click();
    void Label1_Click(int tile);
    void mi_ez_Click(int cell);
    void Label6_Click();
    void Form_KeyDown(int key_code);  // key preview: every key of the window
    void mnu_kezd_Click();
    void menu_kilep_Click();
    void mnu_leir_Click();
    void mnu_nev_Click();
    void mnu_legek_Click(int table);
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();

    // Paints every control from the game state: the one place that does.
    void paint();
    // Paints, then opens the modal windows the rules asked for, one by one, each over the
    // board as the rules have left it, and paints again after them.
    void carry_out_requests();
    void speak_state();

    // WordSource, RandomSource
    std::optional<std::u32string> read_entry(int id) override;
    double random() override;
    void seed_random() override;
    // Pictures
    bool load_gallows_picture(int stage) override;
    bool load_flag_picture(int country_id) override;
    std::u32string program_folder() override;
    // The modal windows of the game.
    int message_box(const Request& request);
    void open_help();
    void exit_program();

    void build_controls();
    void build_menus();
    void set_tab_order();
    void hint_for(QObject* control);
    void sync_timer(QTimer& timer, bool on);
    void sync_timers();
    // Centred on the screen's available area, counted with the frame.
    void centre_on_screen();
    // Takes the keyboard from the menu bar, back to the start button where it can have it.
    void release_menu_bar();
    void Form_Unload();

    std::unique_ptr<Subsystems> subsystems_;
    std::unique_ptr<GameState> state_;
    QWidget* startup_window_ = nullptr;
    std::function<void()> exit_action_;
    std::function<double()> random_next_;
    std::function<void()> random_reseed_;
    bool loaded_ = false;
    CentredFrame centred_frame_;
    bool unloaded_ = false;
    int timer3_restarts_seen_ = 0;
    // What the controls show already, so that a paint changes only what has changed.
    int focus_moves_seen_ = 0;
    int painted_stage_ = Controls::kDesignedGallows;
    int painted_flag_ = 0;
    std::optional<Command1Icon> painted_icon_;
    int painted_swing_cell_ = -1;
    // The picture last found loadable, kept for the paint that shows it.
    struct Loaded {
        int id = 0;
        QPixmap picture;
    };
    std::optional<Loaded> gallows_picture_;
    std::optional<Loaded> flag_picture_;

    PictureStrip PicClip1;                        // the four frames of the swinging figure
    Surface* surface_ = nullptr;                  // the background photograph the controls stand on
    HotPanel* SSPanel2 = nullptr;                 // the topic panel
    HotLabel* Label9 = nullptr;                   // its title "T é m á k"
    std::array<QCheckBox*, kTopics + 1> jelol{};  // the six topic boxes, 1..6
    StartButton* Command1 = nullptr;              // the start button
    std::array<HotLabel*, kTiles + 1> Label1{};   // the letter tiles, 1..35
    std::array<HotLabel*, kCells> mi_ez{};        // the word cells, 0..31
    AnswerLine* answer_line_ = nullptr;           // the cells as one control, over them
    QWidget* announcer_ = nullptr;                // what a screen reader speaks at once
    bool task_was_running_ = false;
    HotLabel* Label8 = nullptr;              // the task counter
    HotLabel* Label7 = nullptr;              // "GRATULÁLOK !"
    HotLabel* Label6 = nullptr;              // "Segítség - F5": buys the description
    HotLabel* orsz_neve = nullptr;           // the caption line: capital, country or description
    HotLabel* zaszlo = nullptr;              // the flag of a country
    HotLabel* Image1 = nullptr;              // the gallows picture of the stage reached
    GallowsFrame* gallows_frame_ = nullptr;  // beam, post and brace beside it
    HotLabel* kaphato = nullptr;             // the points the word is still worth
    HotLabel* ossz_pont = nullptr;           // the total of the game
    std::array<HotLabel*, 2> Label36{};      // the captions of those two
    HotLabel* Picture1 = nullptr;            // the swinging hanged figure
    HotLabel* Picture3 = nullptr;            // the speaker button
    QWidget* Picture2 = nullptr;             // the black strip of the status line
    HotLabel* Label2 = nullptr;              // the status line
    HotLabel* Label3 = nullptr;              // the large letter preview
    QComboBox* Combo1 = nullptr;             // the MIDI files of the player's folder
    HotLabel* Label4 = nullptr;              // the CD track playing
    HotLabel* Label5 = nullptr;              // the seconds of the MIDI piece played
    QTimer Timer1;                           // 200 ms: the swinging figure
    QTimer Timer2;                           // 250 ms: the blinking caption line
    QTimer Timer3;                           // 20 s: the idle reminder

    QAction* mnu_kezd = nullptr;      // File › "Új Kezdé&s", F4
    QAction* menu_kilep = nullptr;    // File › "&Kilép", F9
    QAction* mnu_leir = nullptr;      // Help › "&Leírás", F1
    QAction* mnu_nev = nullptr;       // Help › "&Névjegy"
    QAction* mnu_hangki = nullptr;    // Hangok › "&Kikapcsol", F2
    QAction* mnu_hangbe = nullptr;    // Hangok › "&Bekapcsol", F3
    QAction* mnu_midizene = nullptr;  // Hangok › Háttérzene › "&MIDI"
    QAction* mnu_cdzene = nullptr;    // Hangok › Háttérzene › "&Audio CD"
};

}  // namespace kelmora::game
