// The rules of a game and the state of the main window's controls that they read and
// write (tile and cell captions, the start button, the points, what is visible, the
// timers). No widgets: the window paints itself from this state after every call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "audio/sound_effects.h"
#include "game/rules.h"

namespace kelmora::game {

// What the rules ask of the world around them, one seam per concern. The window supplies
// the real ones; tests supply fakes.

// The word bank as the draw reads it.
class WordSource {
  public:
    virtual ~WordSource() = default;
    // The entry with this id as stored, or nothing for an id that holds no text.
    virtual std::optional<std::u32string> read_entry(int id) = 0;
};

// The random numbers of the draw.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A value uniform in [0, 1).
    virtual double random() = 0;
    // A new seed from the clock.
    virtual void seed_random() = 0;
};

// The windows the rules open and wait for, and the end of the program.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A message box; returns 6 for Yes, 7 for No, 1 for OK.
    virtual int message_box(const std::u32string& prompt, int style,
                            const std::u32string& title) = 0;
    // Game over: shows the end-of-game dialog modally and returns when it and the score
    // table window are closed.
    virtual void end_of_game_dialog(int table, int final_score) = 0;
    // Opens the help window modally.
    virtual void open_help() = 0;
    // The exit question answered Yes: close the music, end the program.
    virtual void exit_program() = 0;
};

// The score file "legek.dat".
class ScoreFile {
  public:
    virtual ~ScoreFile() = default;
    // Game over: extends the file to hold `table` records.
    virtual void extend_score_file(int table) = 0;
};

// The pictures the rules show: they change a picture only to one that can be loaded.
class Pictures {
  public:
    virtual ~Pictures() = default;
    // Whether the gallows picture of a stage ("\Pic\kep.jpg" for 0, "\Pic\kep<n>.jpg"
    // for n) can be loaded from the program's folder.
    virtual bool gallows_available(int stage) = 0;
    // Whether the flag of a country (bitmap id 101..259) can be loaded.
    virtual bool flag_available(int country_id) = 0;
    // The program's folder, which the message about missing flags names.
    virtual std::u32string program_folder() = 0;
};

// Everything the rules are given, each seam by itself.
struct GameServices {
    WordSource& words;
    RandomSource& random;
    Dialogs& dialogs;
    ScoreFile& score_file;
    Pictures& pictures;
    audio::SoundEffects& effects;  // the switch of the effects, too
};

// The controls of the main window that the rules use, under their own names. The window
// paints itself from these and from nothing else.
struct Controls {
    static constexpr int kDesignedGallows = -1;       // Image1 still shows its designed picture
    std::array<std::u32string, kTiles + 1> Label1{};  // tile captions, tiles 1..35 (0 unused)
    std::array<std::u32string, kCells> mi_ez{};       // word cells 0..31
    std::array<bool, kCells> mi_ez_blue{};            // a bought letter is blue, else black
    std::array<bool, kTopics + 1> jelol{};            // topic boxes 1..6 ticked (0 unused)
    bool topics_visible = true;                       // SSPanel2 and the six boxes
    std::u32string Command1_caption{text::kStart};
    bool Command1_enabled = true;
    Command1Icon Command1_icon = Command1Icon::kEmptyGallows;
    int Command1_focus_moves = 0;   // times the focus was moved to the start button
    std::u32string Label8_caption;  // task counter
    bool Label7_visible = false;    // "GRATULÁLOK !"
    bool Label6_visible = false;    // "Segítség - F5"
    std::u32string orsz_neve_caption;
    bool orsz_neve_visible = false;
    bool zaszlo_visible = false;
    int zaszlo_country = 0;  // country (bitmap id) whose flag zaszlo holds, 0 for none
    std::u32string kaphato_caption = U"10";
    std::u32string ossz_pont_caption = U"0";
    bool Picture1_visible = false;
    int Picture1_cell = 0;
    int Image1_stage = kDesignedGallows;  // the gallows stage whose picture Image1 shows
    std::u32string Text1;                 // the letter carrier
    std::u32string Label2_caption = U"Kelmora Játék";
    std::u32string Label3_caption;  // the large letter preview
    bool Timer1_on = true;          // swinging figure, 200 ms
    bool Timer2_on = true;          // caption blink, 250 ms
    bool Timer3_on = false;         // idle reminder, 20 s
    int Timer3_restarts = 0;        // times the reminder was switched off (it restarts from 0 s)
};

class GameState {
  public:
    explicit GameState(const GameServices& services) : services_(services) { restore_letters(); }

    // --- the shared state of the game (16-bit integers in the original layout) ---
    int game_window_open = 0;
    std::u32string start_time;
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

    // Load of the main window: start time, points, flags, the effects switched on, the
    // empty gallows.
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
    // A topic box ticked or unticked by the player.
    void set_topic(int topic, bool ticked);
    // A status-line hint: the new texts of Label2 and of the letter preview Label3, where
    // the hint changes them.
    void show_hint(const std::optional<std::u32string>& status,
                   const std::optional<std::u32string>& preview);
    void judge_letter();
    // Hints: a click on word cell c, and the description (Label6 or F5).
    void buy_letter(int cell);
    void buy_description();
    // Timer ticks: Timer1 swings the hanged figure (not while a score entry is pending,
    // scores_closed 0), Timer2 blinks the caption line.
    void timer1_tick(int scores_closed);
    // The score table window, closing, switches Timer1 on again.
    void switch_timer1_on() { c.Timer1_on = true; }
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
    // The word is over: a country or capital shows the whole pair in its caption.
    void show_whole_caption();
    void reveal_word();
    void set_mixed_topics();
    void reveal_cell(int cell);
    void load_flag();
    void update_revealed_text();
    bool word_complete() const;
    void show_gallows(int stage);
    void set_command1_icon(Command1Icon icon);
    void focus_command1();
    void set_timer3(bool on);
    int ticked_topics() const;

    GameServices services_;
};

// A number written as a caption.
std::u32string number_caption(int value);

// The caption line of country or capital `id`: its capital or its country. While the word
// is being solved (`word_over` false) a name that would give the answer away is replaced
// by the word that the two are named alike.
std::u32string pair_caption(int id, bool word_over);

}  // namespace kelmora::game
