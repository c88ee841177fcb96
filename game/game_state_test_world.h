// A game of the rules played without a window, against a world that records what the rules
// ask for: what the tests of the rules share.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "platform/message_styles.h"
#include "testing/recorded_effects.h"
#include "wordbank/word_bank.h"

namespace kelmora::game {

// The world of the rules, recording what they ask for. The word bank can be replaced by a
// fixed word; random values follow a script and then come from a seeded generator
// (reseeding does nothing). The modal windows asked for are counted here by the game below,
// which answers them as the window does.
class FakeWorld : public WordSource, public RandomSource, public Pictures {
  public:
    std::vector<std::u32string> messages;
    int answer = kAnswerYes;
    int exits = 0;
    int helps = 0;
    std::vector<int> cell_behind_window;  // the swing's picture as each help or exit question opens
    int dialogs = 0;
    int extended_table = 0;
    int dialog_table = 0;
    int dialog_score = 0;
    std::set<int> missing_stages;  // gallows pictures that cannot be loaded
    bool flag_ok = true;
    std::optional<std::u32string> forced_entry;  // every read gives this entry
    std::deque<double> script;                   // the next random values
    std::mt19937_64 engine{12345};
    // The draw waits for chance: it draws until a ticked topic and a new word come up. A
    // draw that could never end (a ticked topic that is never drawn, or the last word as
    // the only one left) ends the test with this message instead of hanging it.
    static constexpr int kDrawBound = 100000;
    int draws_since_a_new_entry = 0;
    std::optional<std::u32string> last_entry;

    // The draw of entry n of a topic: the two values that pick the topic and the entry.
    void script_draw(int topic, int n) {
        script.push_back((topic - 0.5) / kTopics);
        script.push_back((n - 0.5) / wordbank::topic_info(topic).count);
    }

    // The game whose commands are watched, and whether a command was under way at each
    // gallows picture it loaded.
    const GameState* watched = nullptr;
    std::vector<bool> rule_running_at_load;
    bool load_gallows_picture(int stage) override {
        if (watched) rule_running_at_load.push_back(watched->rule_running());
        return !missing_stages.contains(stage);
    }
    bool load_flag_picture(int) override { return flag_ok; }
    std::u32string program_folder() override { return U"/opt/kelmora"; }
    std::optional<std::u32string> read_entry(int id) override {
        std::optional<std::u32string> read = forced_entry ? forced_entry : wordbank::entry(id);
        if (read != last_entry) draws_since_a_new_entry = 0;
        last_entry = read;
        return read;
    }
    double random() override {
        if (++draws_since_a_new_entry > kDrawBound) {
            draws_since_a_new_entry = 0;
            throw std::runtime_error(
                "the draw took " + std::to_string(kDrawBound) +
                " random values without reading a new entry: a ticked topic is never drawn, "
                "or the word of the last task is the only one it can draw");
        }
        if (script.empty()) return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
        const double next = script.front();
        script.pop_front();
        return next;
    }
    void seed_random() override {}
};

// Opens the modal windows that the rules have asked for, as the window does once they have
// returned: records them in the world and gives the rules its answers.
inline void carry_out(GameState& state, FakeWorld& world) {
    ASSERT_FALSE(state.rule_running());
    while (const std::optional<Request> request = state.take_request()) {
        switch (request->kind) {
            case Request::Kind::kMessage:
                world.messages.push_back(request->prompt);
                break;
            case Request::Kind::kConfirmExit:
                world.messages.push_back(request->prompt);
                world.cell_behind_window.push_back(state.controls().Picture1_cell);
                if (world.answer == kAnswerYes) {
                    ++world.exits;
                } else if (request->resume_key) {
                    state.key_down_resumed(request->resume_key);
                }
                break;
            case Request::Kind::kConfirmNewStart:
                world.messages.push_back(request->prompt);
                if (world.answer == kAnswerYes) state.new_start_confirmed();
                break;
            case Request::Kind::kHelp:
                ++world.helps;
                world.cell_behind_window.push_back(state.controls().Picture1_cell);
                if (request->resume_key) state.key_down_resumed(request->resume_key);
                break;
            case Request::Kind::kEndOfGame:
                world.extended_table = request->table;
                ++world.dialogs;
                world.dialog_table = request->table;
                world.dialog_score = request->score;
                state.end_of_game_closed();
                break;
        }
    }
}

struct Game {
    FakeWorld world;
    RecordedEffects effects;
    GameState state{GameServices{world, world, world, effects}};
    Game() { state.load(U"12:00:00"); }

    // The commands that can ask for a modal window, each followed by the windows asked for.
    void start_task() {
        state.start_task();
        carry_out(state, world);
    }
    void key_down(int key_code) {
        state.key_down(key_code);
        carry_out(state, world);
    }
    void tile_click(int tile) {
        state.tile_click(tile);
        carry_out(state, world);
    }
    void new_start() {
        state.new_start();
        carry_out(state, world);
    }

    void tick_only(std::initializer_list<int> topics) {
        for (int t = 1; t <= kTopics; ++t) state.set_topic(t, false);
        for (int t : topics) state.set_topic(t, true);
    }
    // Starts a task whose word is `entry` (stored form of a "*" topic entry, e.g. "LÓ*ló").
    void start_with(const std::u32string& entry, int topic = wordbank::kAnimals) {
        tick_only({topic});
        world.forced_entry = entry;
        start_task();
    }
    // Starts a task on entry n of a topic, drawn from the word bank.
    void start_drawn(int topic, int n) {
        world.forced_entry.reset();
        world.script_draw(topic, n);
        start_task();
    }
    void choose(char32_t letter) { tile_click(tile_of_letter(letter)); }
    void choose_all(std::u32string_view letters) {
        for (char32_t l : letters) choose(l);
    }
    // The letters of the word still hidden, each once, in the order of the cells.
    std::u32string hidden_letters() const {
        std::u32string letters;
        for (int cell = 0; cell < kCells; ++cell) {
            if (state.controls().mi_ez[cell] != U"_") continue;
            const char32_t letter = state.word_letters()[cell][0];
            if (letters.find(letter) == std::u32string::npos) letters += letter;
        }
        return letters;
    }
    // Wrong letters until the game is over.
    void lose() {
        for (char32_t letter : kTileLetters) {
            if (state.controls().Command1_enabled) return;
            if (state.current_word().find(letter) == std::u32string::npos) choose(letter);
        }
    }
    std::u32string cells() const {
        std::u32string out;
        for (const auto& cell : state.controls().mi_ez) out += cell.empty() ? U"." : cell;
        return out;
    }
};

// A game whose first task is lost: the hanged figure swings.
struct Lost : Game {
    Lost() {
        start_with(U"LÓ*x");
        lose();
    }
};

// A command that asks for one modal window, and the window it asks for.
struct RequestCase {
    const char* name;
    std::function<void(GameState&)> command;
    Request::Kind kind;
    std::u32string_view prompt;
    int style;
    std::u32string_view title;
};

// Gives each command to a new game: once it has returned, the rules ask for its window, with
// its texts, and for no other.
inline void expect_one_request_after_each(const std::vector<RequestCase>& cases) {
    for (const RequestCase& c : cases) {
        Game g;
        c.command(g.state);
        EXPECT_FALSE(g.state.rule_running()) << c.name;
        const std::optional<Request> asked = g.state.take_request();
        ASSERT_TRUE(asked.has_value()) << c.name;
        EXPECT_EQ(asked->kind, c.kind) << c.name;
        EXPECT_EQ(asked->prompt, c.prompt) << c.name;
        EXPECT_EQ(asked->style, c.style) << c.name;
        EXPECT_EQ(asked->title, c.title) << c.name;
        EXPECT_FALSE(g.state.take_request().has_value()) << c.name;
    }
}

}  // namespace kelmora::game
