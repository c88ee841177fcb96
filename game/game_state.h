// The rules of a game and the state of the main window's controls that they read and
// write (tile and cell captions, the start button, the points, what is visible, the
// timers). No widgets: the window paints itself from this state after every call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/rules.h"

namespace kelmora::game {

// What the rules ask of the world around them. The window supplies the real services;
// tests supply quiet ones.
class GameServices {
  public:
    virtual ~GameServices() = default;
    // A message box; returns 6 for Yes, 7 for No, 1 for OK.
    virtual int message_box(const std::u32string& prompt, int style,
                            const std::u32string& title) = 0;
    // Plays a built-in sound (the rules test sound_on themselves).
    virtual void play(int sound_id) = 0;
    // Loads the gallows picture of a stage ("\Pic\kep.jpg" for 0, "\Pic\kep<n>.jpg" for n)
    // into Image1; false when it cannot be loaded (the picture shown stays).
    virtual bool load_gallows(int stage) = 0;
    // Sets the start button's picture to a built-in icon.
    virtual void set_command1_icon(int icon_id) = 0;
    // Loads the flag of a country into zaszlo; false when it cannot be loaded.
    virtual bool load_flag(int country_id) = 0;
    // The word bank entry with this id as stored, or nothing.
    virtual std::optional<std::u32string> read_entry(int id) = 0;
    // A random value, uniform in [0, 1), and a new seed from the clock.
    virtual double random() = 0;
    virtual void seed_random() = 0;
    // The program's folder (for the flag message).
    virtual std::u32string program_folder() = 0;
    // Moves the focus to the start button.
    virtual void focus_command1() = 0;
    // Game over: extends the score file to hold `table` records.
    virtual void extend_score_file(int table) = 0;
    // Game over: shows the end-of-game dialog modally and returns when it and the score
    // table window are closed. The window repaints before it opens.
    virtual void end_of_game_dialog(int table, int final_score) = 0;
    // Opens the help window modally.
    virtual void open_help() = 0;
    // The exit question answered Yes: close the music, end the program.
    virtual void exit_program() = 0;
};

// The controls of the main window that the rules use, under their own names.
struct Controls {
    std::array<std::u32string, kTiles + 1> Label1{};  // tile captions, tiles 1..35 (0 unused)
    std::array<std::u32string, kCells> mi_ez{};       // word cells 0..31
    std::array<bool, kCells> mi_ez_blue{};            // a bought letter is blue, else black
    std::array<bool, kTopics + 1> jelol{};            // topic boxes 1..6 ticked (0 unused)
    bool topics_visible = true;                       // SSPanel2 and the six boxes
    std::u32string Command1_caption{text::kStart};
    bool Command1_enabled = true;
    int Command1_icon = kEmptyGallowsIcon;
    std::u32string Label8_caption;  // task counter
    bool Label7_visible = false;    // "GRATULÁLOK !"
    bool Label6_visible = false;    // "Segítség - F5"
    std::u32string orsz_neve_caption;
    bool orsz_neve_visible = false;
    bool zaszlo_visible = false;
    int zaszlo_country = 0;  // country whose flag zaszlo holds, 0 for none
    std::u32string kaphato_caption = U"10";
    std::u32string ossz_pont_caption = U"0";
    bool Picture1_visible = false;
    int Picture1_cell = 0;
    int Image1_stage = 0;  // the gallows stage whose picture Image1 shows
    std::u32string Text1;  // the letter carrier
    std::u32string Label2_caption = U"Kelmora Játék";
    bool Timer1_on = true;    // swinging figure, 200 ms
    bool Timer2_on = true;    // caption blink, 250 ms
    bool Timer3_on = false;   // idle reminder, 20 s
    int Timer3_restarts = 0;  // times the reminder was switched off (it restarts from 0 s)
};

class GameState {
  public:
    explicit GameState(GameServices& services) : services_(services) { restore_letters(); }

    // --- the shared state of the game (16-bit integers in the original layout) ---
    int game_window_open = 0;
    std::u32string start_time;
    int sound_on = 0;
    int task_number = 0;
    int wrong_guesses = 0;
    int hints_taken = 0;
    int word_topic = 0;
    int word_index = 0;
    std::u32string current_word;
    std::u32string previous_word;
    std::array<std::u32string, kCells> word_letters{};
    int word_length = 0;
    std::u32string revealed_text;
    int letter_found = 0;
    int key_tile_index = 0;
    int points_available = 0;
    int total_points = 0;
    int mixed_topics = 0;
    int flag_error_shown = 0;
    // --- state of the main window ---
    int animation_phase = 0;
    int swinging = 0;
    // The number of the entry drawn last within its topic (for tests and the benchmark).
    int drawn_n = 0;

    Controls c;

    // Load of the main window: start time, points, flags, the empty gallows.
    void load(const std::u32string& time_of_day);
    void restore_letters();
    void reset_board();
    // The exit question (File › Kilép, F9, F10).
    void confirm_exit();
    // Start button: the next task, or a new game after game over or a new start.
    void start_task();
    void draw_entry();
    // A click on tile i (1..35), and a letter key by its key code.
    void tile_click(int tile);
    void key_down(int key_code);
    void judge_letter();
    // Hints: a click on word cell c, and the description (Label6 or F5).
    void buy_letter(int cell);
    void buy_description();
    // Timer ticks: Timer1 swings the hanged figure, Timer2 blinks the caption line.
    void timer1_tick(int scores_closed);
    void blink_step();
    void swing_step();
    // File › Új Kezdés (F4).
    void new_start();

    bool task_running() const { return !c.Command1_enabled; }
    // The score table of the finished game (1..7) by the ticked topics and the last topic.
    static int table_for(int ticked_topics, int last_topic);

  private:
    void word_solved(bool full_form);
    void game_over();
    void reveal_word();
    void set_mixed_topics();
    void reveal_cell(int cell);
    void load_flag();
    void update_revealed_text();
    bool word_complete() const;
    void play_if_on(int sound_id);
    void set_timer3(bool on);
    int ticked_topics() const;

    GameServices& services_;
};

// Integer value of a caption, read the way the score windows read ossz_pont: an empty or
// non-numeric text is 0, a leading sign and digits are read, the rest ignored.
int caption_value(const std::u32string& caption);
// A number written as a caption.
std::u32string number_caption(int value);

}  // namespace kelmora::game
