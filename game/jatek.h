// The main game window `jatek`: builds its controls at their places, turns clicks, keys,
// menu commands and timer ticks into calls of the rules, and paints itself from the
// game state after each of them.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "game/game_state.h"
#include "platform/picture_strip.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;

namespace kelmora::game {

class HotLabel;
class HotPanel;
class StartButton;
class Surface;
class GallowsFrame;
class Subsystems;

class jatek : public QMainWindow, private GameServices {
    Q_OBJECT
  public:
    explicit jatek(QWidget* parent = nullptr);
    ~jatek() override;

    // Called by the start-up window before the game window shows: closes it at load.
    void set_startup_window(QWidget* nev) { startup_window_ = nev; }
    // The ending of the program after the exit question (tests replace it).
    void set_exit_action(std::function<void()> action) { exit_action_ = std::move(action); }
    // Random numbers for the draw (tests give a seeded generator that ignores reseeding).
    void set_random(std::function<double()> next, std::function<void()> reseed);

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    // Paints every control from the game state.
    void refresh();

    // Handlers under the names of the window's events.
    void Command1_Click();
    void Label1_Click(int tile);
    void mi_ez_Click(int cell);
    void Label6_Click();
    void key_down(int key_code);
    void mnu_kezd_Click();
    void menu_kilep_Click();
    void mnu_leir_Click();
    void mnu_nev_Click();
    void mnu_legek_Click(int table);

    // Timer tick handlers.
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();

    QLabel* status_line() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // GameServices
    int message_box(const std::u32string& prompt, int style, const std::u32string& title) override;
    void play(int sound_id) override;
    bool load_gallows(int stage) override;
    void set_command1_icon(int icon_id) override;
    bool load_flag(int country_id) override;
    std::optional<std::u32string> read_entry(int id) override;
    double random() override;
    void seed_random() override;
    std::u32string program_folder() override;
    void focus_command1() override;
    void extend_score_file(int table) override;
    void end_of_game_dialog(int table, int final_score) override;
    void open_help() override;
    void exit_program() override;

    void build_controls();
    void build_menus();
    void hint_for(QObject* control);
    void sync_timer(QTimer& timer, bool on);
    void sync_timers();
    // Takes the keyboard from the menu bar, back to the start button where it can have it.
    void release_menu_bar();
    void unload();

    GameState state_;
    std::unique_ptr<Subsystems> subsystems_;
    QWidget* startup_window_ = nullptr;
    std::function<void()> exit_action_;
    std::function<double()> random_next_;
    std::function<void()> random_reseed_;
    bool loaded_ = false;
    bool unloaded_ = false;
    int timer3_restarts_seen_ = 0;

    PictureStrip PicClip1;
    Surface* surface_ = nullptr;
    HotPanel* SSPanel2 = nullptr;
    HotLabel* Label9 = nullptr;
    std::array<QCheckBox*, kTopics + 1> jelol{};
    StartButton* Command1 = nullptr;
    std::array<HotLabel*, kTiles + 1> Label1{};
    std::array<HotLabel*, kCells> mi_ez{};
    HotLabel* Label8 = nullptr;
    HotLabel* Label7 = nullptr;
    HotLabel* Label6 = nullptr;
    HotLabel* orsz_neve = nullptr;
    HotLabel* zaszlo = nullptr;
    HotLabel* Image1 = nullptr;
    GallowsFrame* gallows_frame_ = nullptr;
    HotLabel* kaphato = nullptr;
    HotLabel* ossz_pont = nullptr;
    std::array<HotLabel*, 2> Label36{};
    HotLabel* Picture1 = nullptr;
    HotLabel* Picture3 = nullptr;
    QWidget* Picture2 = nullptr;
    HotLabel* Label2 = nullptr;
    HotLabel* Label3 = nullptr;
    QComboBox* Combo1 = nullptr;
    HotLabel* Label4 = nullptr;
    HotLabel* Label5 = nullptr;
    QTimer Timer1;
    QTimer Timer2;
    QTimer Timer3;

    QAction* mnu_kezd = nullptr;
    QAction* menu_kilep = nullptr;
    QAction* mnu_leir = nullptr;
    QAction* mnu_nev = nullptr;
    QAction* mnu_hangki = nullptr;
    QAction* mnu_hangbe = nullptr;
    QAction* mnu_midizene = nullptr;
    QAction* mnu_cdzene = nullptr;
};

}  // namespace kelmora::game
