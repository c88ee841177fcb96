// The rules of a game and the state of the main window's controls that they read and
// write (tile and cell captions, the start button, what is visible, the timers). No
// widgets: the window paints itself from this state after every call, then opens the
// modal windows the rules asked for.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "audio/sound_effects.h"
#include "game/rules.h"

namespace kelmora::game {

// What the rules ask of the world around them, one seam per concern. The window supplies
// the real ones; tests supply fakes. None of them opens a window: what needs one is a
// request (below) that the window carries out once the rules have returned.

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

// The pictures the rules show: they change a picture only to one that can be loaded.
class Pictures {
  public:
    virtual ~Pictures() = default;
    // Loads the gallows picture of a stage ("\Pic\kep.jpg" for 0, "\Pic\kep<n>.jpg" for
    // n) from the program's folder and keeps it for the window; false if it cannot be loaded.
    virtual bool load_gallows_picture(int stage) = 0;
    // Loads the flag of a country (bitmap id 101..259) and keeps it for the window; false if
    // it cannot be loaded.
    virtual bool load_flag_picture(int country_id) = 0;
    // The program's folder, which the message about missing flags names.
    virtual std::u32string program_folder() = 0;
};

// Everything the rules are given, each seam by itself.
struct GameServices {
    WordSource& words;
    RandomSource& random;
    Pictures& pictures;
    audio::SoundEffects& effects;  // the switch of the effects, too
};

// A modal window the rules ask for. The rules finish their step first; the window opens
// the windows afterwards, in the order asked, and reports the answers that the rules go on
// from (`new_start_confirmed`, `end_of_game_closed`).
struct Request {
    enum class Kind {
        kMessage,          // a message box with `prompt`, `style` and `title`; nothing follows
        kConfirmExit,      // the exit question (a message box): Yes ends the program
        kConfirmNewStart,  // the new-start question (a message box): Yes calls
                           // new_start_confirmed()
        kHelp,             // the help window
        kEndOfGame,        // the score file extended to hold `table`, then the end-of-game
                           // dialog for `table` with `score` and the score table after it;
                           // when they are closed, end_of_game_closed()
    };
    Kind kind = Kind::kMessage;
    std::u32string prompt;
    int style = 0;
    std::u32string title;
    int table = 0;
    int score = 0;
    // The key (F1, F10) whose handling goes on once the window is closed (the exit question:
    // answered No): key_down_resumed(resume_key). 0: nothing goes on.
    int resume_key = 0;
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
    int zaszlo_country = 0;       // country (bitmap id) whose flag zaszlo holds, 0 for none
    bool kaphato_shown = true;    // the points the word is still worth
    bool ossz_pont_shown = true;  // the total of the game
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

    // --- commands: each finishes its step before it returns ---

    // Load of the main window: start time, points, the effects switched on, the empty
    // gallows.
    void load(const std::u32string& time_of_day);
    // The exit question (File › Kilép, F9, F10).
    void confirm_exit();
    // Start button: the next task, or a new game after game over or a new start.
    void start_task();
    // A click on tile i (1..35), and a key by its key code.
    void tile_click(int tile);
    void key_down(int key_code);
    // The rest of a key's handling after the help window or the exit question it opened.
    void key_down_resumed(int key_code);
    // Whether key code `key_code` chooses a letter tile.
    static bool letter_key(int key_code);
    // Whether the rules keep the key to themselves, so that no control gets it as well: a
    // letter key, F10, and F5 while the description can be bought.
    bool keeps_key(int key_code) const;
    // A topic box ticked or unticked by the player.
    void set_topic(int topic, bool ticked);
    // A status-line hint: the new texts of Label2 and of the letter preview Label3, where
    // the hint changes them.
    void show_hint(const std::optional<std::u32string>& status,
                   const std::optional<std::u32string>& preview);
    // Hints: a click on word cell c, and the description (Label6 or F5).
    void buy_letter(int cell);
    void buy_description();
    // Timer ticks: Timer1 swings the hanged figure (not while a score entry is pending,
    // scores_closed 0), Timer2 blinks the caption line.
    void timer1_tick(int scores_closed);
    void blink_step();
    // The score table window, closing, switches Timer1 on again.
    void switch_timer1_on();
    // File › Új Kezdés (F4): asks first; Yes gives new_start_confirmed().
    void new_start();
    void new_start_confirmed();
    // The end-of-game dialog and the score table after it are closed.
    void end_of_game_closed();

    // The next modal window asked for, oldest first, taken off the queue.
    std::optional<Request> take_request();

    // --- queries ---

    // The controls as the window shows them.
    const Controls& controls() const { return c; }
    // The caption of `kaphato` (the points the word is still worth) and of `ossz_pont` (the
    // total of the game), written from the points.
    std::u32string kaphato_caption() const;
    std::u32string ossz_pont_caption() const;
    // Whether a command of the rules is on the call stack: no modal window may open then.
    bool rule_running() const { return depth_ > 0; }
    bool task_running() const { return !c.Command1_enabled; }
    // The hanged figure swings: the game is lost.
    bool figure_swinging() const { return swinging_; }
    const std::u32string& start_time() const { return start_time_; }
    int task_number() const { return task_number_; }
    int wrong_guesses() const { return wrong_guesses_; }
    int hints_taken() const { return hints_taken_; }
    int word_topic() const { return word_topic_; }
    // The number of the word drawn last within its topic (1..).
    int entry_number() const { return entry_number_; }
    const std::u32string& current_word() const { return current_word_; }
    // The letter of the word in each cell, empty past its end.
    const std::array<std::u32string, kCells>& word_letters() const { return word_letters_; }
    // The characters of the word without the spaces at its ends.
    int word_length() const { return word_length_; }
    int points_available() const { return points_available_; }
    int total_points() const { return total_points_; }

    // The score table of the finished game (1..7) by the ticked topics and the last topic.
    static int table_for(int ticked_topics, int last_topic);

  private:
    // Counts the commands on the call stack.
    class Step {
      public:
        explicit Step(GameState& state) : state_(state) { ++state_.depth_; }
        ~Step() { --state_.depth_; }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

      private:
        GameState& state_;
    };

    void restore_letters();
    void reset_board();
    void draw_entry();
    void judge_letter();
    void word_solved(bool guessed);
    void game_over();
    // The word is over: a country or capital shows the whole pair in its caption.
    void show_whole_caption();
    void reveal_word();
    void load_flag();
    void update_revealed_text();
    bool word_complete() const;
    void show_gallows(int stage);
    void swing_step();
    void focus_command1();
    void set_timer3(bool on);
    int ticked_topics() const;
    void ask(Request::Kind kind, std::u32string_view prompt, int style, std::u32string_view title);
    void key_steps_after_windows(int key_code);
    bool end_of_game_asked() const;

    GameServices services_;
    Controls c;
    std::deque<Request> requests_;
    int depth_ = 0;
    // The tile of the letter that ended the game: emptied once the end-of-game windows close.
    int fatal_tile_ = 0;

    std::u32string start_time_;
    int task_number_ = 0;
    int wrong_guesses_ = 0;
    int hints_taken_ = 0;
    int word_topic_ = 0;
    int entry_number_ = 0;
    std::u32string current_word_;
    std::u32string previous_word_;
    std::array<std::u32string, kCells> word_letters_{};
    int word_length_ = 0;
    std::u32string revealed_text_;  // the cells' captions joined, to compare with the word
    int points_available_ = kPointsPerWord;
    int total_points_ = 0;
    bool flag_error_shown_ = false;  // the missing flags are reported once for the program
    int animation_phase_ = 0;
    bool swinging_ = false;
};

// A number written as a caption.
std::u32string number_caption(int value);

// The caption line of country or capital `id`: its capital or its country. While the word
// is being solved (`word_over` false) a name that would give the answer away is replaced
// by the word that the two are named alike.
std::u32string pair_caption(int id, bool word_over);

}  // namespace kelmora::game
