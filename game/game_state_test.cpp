// The rules of a game, played without a window against quiet services.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "game/game_state.h"
#include "platform/key_codes.h"
#include "platform/message_styles.h"
#include "wordbank/word_bank.h"

using namespace kelmora;
using namespace kelmora::game;

namespace {

// Services that record what the rules ask for. The word bank can be replaced by a fixed
// word, and random values come from a seeded generator (reseeding does nothing).
class FakeServices : public GameServices {
  public:
    std::vector<int> sounds;
    std::vector<std::u32string> messages;
    int answer = kAnswerYes;
    int exits = 0;
    int helps = 0;
    int dialogs = 0;
    int extended_table = 0;
    int dialog_table = 0;
    int dialog_score = 0;
    bool gallows_ok = true;
    bool flag_ok = true;
    std::optional<std::u32string> forced_entry;  // every read gives this entry
    std::mt19937_64 engine{12345};

    int message_box(const std::u32string& prompt, int, const std::u32string&) override {
        messages.push_back(prompt);
        return answer;
    }
    void play(int id) override { sounds.push_back(id); }
    bool load_gallows(int) override { return gallows_ok; }
    void set_command1_icon(int) override {}
    bool load_flag(int) override { return flag_ok; }
    std::optional<std::u32string> read_entry(int id) override {
        if (forced_entry) return forced_entry;
        return wordbank::entry(id);
    }
    double random() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine); }
    void seed_random() override {}
    std::u32string program_folder() override { return U"/opt/kelmora"; }
    void focus_command1() override {}
    void extend_score_file(int table) override { extended_table = table; }
    void end_of_game_dialog(int table, int score) override {
        ++dialogs;
        dialog_table = table;
        dialog_score = score;
    }
    void open_help() override { ++helps; }
    void exit_program() override { ++exits; }
};

struct Game {
    FakeServices services;
    GameState state{services};
    Game() { state.load(U"12:00:00"); }

    // Starts a task whose word is `entry` (stored form of a "*" topic entry, e.g. "LÓ*ló").
    void start_with(const std::u32string& entry, int topic = wordbank::kAnimals) {
        state.c.jelol = {};
        state.c.jelol[topic] = true;
        services.forced_entry = entry;
        state.start_task();
    }
    void choose(char32_t letter) {
        for (int tile = 1; tile <= kTiles; ++tile) {
            if (kTileLetters[tile - 1] == letter) state.tile_click(tile);
        }
    }
    void choose_all(std::u32string_view letters) {
        for (char32_t l : letters) choose(l);
    }
    std::u32string cells() const {
        std::u32string out;
        for (const auto& cell : state.c.mi_ez) out += cell.empty() ? U"." : cell;
        return out;
    }
};

}  // namespace

TEST(GameState, LoadSetsTheStartingState) {
    Game g;
    EXPECT_EQ(g.state.start_time, U"12:00:00");
    EXPECT_EQ(g.state.game_window_open, 1);
    EXPECT_EQ(g.state.sound_on, 1);
    EXPECT_EQ(g.state.c.Command1_caption, U"&Kezdés");
    EXPECT_EQ(g.state.c.Label1[1], U"A");
    EXPECT_EQ(g.state.c.Label1[21], U"Ő");
    EXPECT_EQ(g.state.c.Label1[35], U"Z");
    EXPECT_TRUE(g.state.c.Timer1_on);
    EXPECT_TRUE(g.state.c.Timer2_on);
    EXPECT_FALSE(g.state.c.Timer3_on);
    Game h;
    h.state.load(U"9:05:07 AM");  // cut to 8 characters
    EXPECT_EQ(h.state.start_time, U"9:05:07 ");
}

TEST(GameState, StartWithoutTopicOnlyWarns) {
    Game g;
    g.state.start_task();
    ASSERT_EQ(g.services.messages.size(), 1u);
    EXPECT_EQ(g.services.messages[0],
              U"A témák előtti négyzetekből legalább egyet\r\n                 választani kell !");
    EXPECT_TRUE(g.state.c.Command1_enabled);
    EXPECT_EQ(g.state.task_number, 0);
    EXPECT_TRUE(g.state.c.Timer3_on);
    EXPECT_FALSE(g.state.c.Timer1_on);
    EXPECT_FALSE(g.state.c.Timer2_on);
}

struct LayoutCase {
    std::u32string entry;
    std::u32string cells;  // "." marks an empty cell
    int word_length;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, WordFallsIntoTheCells) {
    Game g;
    const bool starred = GetParam().entry.find(U'*') != std::u32string::npos;
    g.start_with(GetParam().entry, starred ? wordbank::kAnimals : wordbank::kCountries);
    EXPECT_EQ(g.cells(), GetParam().cells);
    EXPECT_EQ(g.state.word_length, GetParam().word_length);
    EXPECT_FALSE(g.state.c.Command1_enabled);
    EXPECT_EQ(g.state.c.Command1_caption, U"Új &szó");
}

INSTANTIATE_TEST_SUITE_P(
    Words, Layout,
    ::testing::Values(
        // A trailing space of a country is a blank cell, not counted in the length.
        LayoutCase{U"NÉMETORSZÁG ", U"___________                     ", 11},
        LayoutCase{U"LÓ*Emlős háziállat.", U"__                              ", 2},
        // A two-row word: the first row filled with spaces, the second from cell 16.
        LayoutCase{U"SÖRÉNYES        HANGYÁSZ*Emlősállat", U"________        ________        ", 24},
        // 31 characters: cell 31 is blank; the added hyphen and spaces show at once.
        LayoutCase{U"AUSZTRÁLIAI KÍ- GYÓNYAKÚ TEKNŐS*Hüllő", U"___________ __- ________ ______ ",
                   31}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(GameState, TwoRowCellsAreExact) {
    Game g;
    g.start_with(U"AUSZTRÁLIAI KÍ- GYÓNYAKÚ TEKNŐS*Hüllő");
    EXPECT_EQ(g.state.c.mi_ez[14], U"-");
    EXPECT_EQ(g.state.c.mi_ez[15], U" ");
    EXPECT_EQ(g.state.c.mi_ez[16], U"_");
    EXPECT_EQ(g.state.c.mi_ez[31], U" ");
    EXPECT_EQ(g.state.word_letters[16], U"G");
}

TEST(GameState, FoundLetterRevealsEveryCellAndSolvingScoresTen) {
    Game g;
    g.start_with(U"KAKADU*Papagájféle madár.");
    g.choose(U'K');
    EXPECT_EQ(g.cells().substr(0, 6), U"K_K___");
    EXPECT_EQ(g.services.sounds, (std::vector<int>{103}));
    EXPECT_TRUE(g.state.c.Label1[14].empty());  // the used tile is emptied
    g.choose_all(U"ADU");
    EXPECT_TRUE(g.state.c.Command1_enabled);
    EXPECT_TRUE(g.state.c.Label7_visible);
    EXPECT_FALSE(g.state.c.Label6_visible);
    EXPECT_TRUE(g.state.c.orsz_neve_visible);
    EXPECT_EQ(g.state.c.orsz_neve_caption, U"Papagájféle madár.");
    EXPECT_EQ(g.state.total_points, 10);
    EXPECT_EQ(g.state.c.ossz_pont_caption, U"10");
    EXPECT_EQ(g.state.c.kaphato_caption, U"");
    EXPECT_EQ(g.services.sounds.back(), 101);
    EXPECT_TRUE(g.state.c.Timer2_on);
}

struct ScoringCase {
    std::vector<int> purchases;           // cells to buy; -1 buys the description
    std::vector<std::u32string> kaphato;  // the caption after each purchase
    int total;                            // total after the word is solved
};

class Scoring : public ::testing::TestWithParam<ScoringCase> {};

TEST_P(Scoring, HintsCostTheirPrice) {
    Game g;
    g.start_with(U"KENGURU*Erszényes.");  // length 7: three letters may be bought
    for (std::size_t i = 0; i < GetParam().purchases.size(); ++i) {
        const int what = GetParam().purchases[i];
        if (what < 0) {
            g.state.buy_description();
        } else {
            g.state.buy_letter(what);
        }
        EXPECT_EQ(g.state.c.kaphato_caption, GetParam().kaphato[i]) << "after purchase " << i;
    }
    g.choose_all(U"KENGUR");
    EXPECT_EQ(g.state.total_points, GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Prices, Scoring,
                         ::testing::Values(ScoringCase{{}, {}, 10},
                                           ScoringCase{{-1, 3}, {U"4", U"2"}, 2},
                                           ScoringCase{{0, -1}, {U"5", U"-1"}, -1},
                                           ScoringCase{{-1, 0, 2}, {U"4", U"-1", U"-3"}, -3}));

TEST(GameState, BoughtLetterIsBlueAndOnlyThatCell) {
    Game g;
    g.start_with(U"KAKADU*Madár.");
    g.state.buy_letter(2);
    EXPECT_TRUE(g.state.c.mi_ez_blue[2]);
    EXPECT_EQ(g.cells().substr(0, 6), U"__K___");
    EXPECT_EQ(g.services.sounds, (std::vector<int>{106}));
    g.choose(U'K');  // the letter is still on offer and counts as found
    EXPECT_EQ(g.cells().substr(0, 6), U"K_K___");
    EXPECT_TRUE(g.state.c.mi_ez_blue[2]);
    EXPECT_FALSE(g.state.c.mi_ez_blue[0]);
    EXPECT_EQ(g.state.wrong_guesses, 0);
}

struct BoundCase {
    std::u32string entry;
    int allowed;
};

class HintBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(HintBound, AtMostHalfTheWord) {
    Game g;
    g.start_with(GetParam().entry);
    int bought = 0;
    for (int cell = 1; cell < kCells; ++cell) {
        const bool hidden = g.state.c.mi_ez[cell] == U"_";
        g.state.buy_letter(cell);
        if (hidden && g.state.c.mi_ez[cell] != U"_") ++bought;
        if (g.state.c.Command1_enabled) break;  // solved by bought letters
    }
    EXPECT_EQ(bought, GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Lengths, HintBound,
                         ::testing::Values(BoundCase{U"LÓ*x", 1}, BoundCase{U"ZEBRA*x", 2},
                                           BoundCase{U"FARKAS*x", 3}, BoundCase{U"KENGURU*x", 3},
                                           BoundCase{U"SZÚNYOGOKK*x", 5},
                                           BoundCase{U"SÖRÉNYES        HANGYÁSZ*x", 12}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(GameState, BuyingTheLastLetterSolvesQuietly) {
    Game g;
    g.start_with(U"LÓ*Emlős.");
    g.choose(U'L');
    g.services.sounds.clear();
    g.state.buy_letter(1);
    EXPECT_TRUE(g.state.c.Command1_enabled);
    EXPECT_FALSE(g.state.c.Label7_visible);
    EXPECT_TRUE(g.state.c.Label6_visible);
    EXPECT_FALSE(g.state.c.Timer2_on);
    EXPECT_EQ(g.services.sounds, (std::vector<int>{106}));
    EXPECT_EQ(g.state.total_points, 8);
    // The description can still be bought: kaphato reads its empty caption as 0.
    g.state.buy_description();
    EXPECT_EQ(g.state.c.kaphato_caption, U"-6");
    EXPECT_EQ(g.state.total_points, 8);
}

TEST(GameState, CountryShowsCapitalAndFlag) {
    Game g;
    g.state.c.jelol[1] = true;
    // The draw picks the topic and then the entry: find a seed that gives NÉMETORSZÁG (n = 33).
    for (int attempt = 0; attempt < 100000 && g.state.drawn_n != 33; ++attempt) {
        g.state.c.Command1_enabled = true;
        g.state.start_task();
    }
    ASSERT_EQ(g.state.drawn_n, 33);
    EXPECT_EQ(g.state.current_word, U"NÉMETORSZÁG ");
    EXPECT_EQ(g.state.c.orsz_neve_caption, U"Fővárosa :  BERLIN");
    g.choose_all(U"NÉMETORSZÁG");
    EXPECT_TRUE(g.state.c.zaszlo_visible);
    EXPECT_TRUE(g.state.c.Label7_visible);
}

TEST(GameState, FixedCaptions) {
    struct Case {
        int topic, n;
        std::u32string word, caption;
    };
    const std::vector<Case> cases = {
        {1, 126, U"BRUNEI", U"Fővárosa :  BANDAR SERI BEGAWAN"},
        {4, 94, U"SZÖUL", U"KOREAI KÖZTÁRSASÁG  fővárosa"},
        {4, 13, U"WASHINGTON", U"AMERIKAI EGYESÜLT ÁLLAMOK  fővárosa"},
        {4, 1, U"BAKU", U"AZERBAJDZSÁN  fővárosa"},
    };
    for (const Case& c : cases) {
        Game g;
        g.state.c.jelol[c.topic] = true;
        for (int attempt = 0; attempt < 200000 && g.state.drawn_n != c.n; ++attempt) {
            g.state.c.Command1_enabled = true;
            g.state.start_task();
        }
        ASSERT_EQ(g.state.drawn_n, c.n);
        EXPECT_EQ(g.state.current_word, c.word);
        EXPECT_EQ(g.state.c.orsz_neve_caption, c.caption);
    }
}

TEST(GameState, FifteenWrongLettersAcrossTasksEndTheGame) {
    Game g;
    g.start_with(U"LÓ*x");
    g.choose_all(U"ABCDEFGHIJ");  // ten wrong
    g.choose_all(U"LÓ");
    EXPECT_EQ(g.state.wrong_guesses, 10);
    g.state.previous_word.clear();
    g.start_with(U"PÓ*y");
    EXPECT_EQ(g.state.c.Image1_stage, 10);  // the gallows keeps its stage
    g.choose_all(U"ABCD");
    EXPECT_EQ(g.state.wrong_guesses, 14);
    EXPECT_EQ(g.services.dialogs, 0);
    g.choose(U'E');
    EXPECT_EQ(g.services.dialogs, 1);
    EXPECT_EQ(g.state.wrong_guesses, 0);
    EXPECT_EQ(g.services.dialog_score, 10);
    EXPECT_EQ(g.services.extended_table, 3);
    EXPECT_EQ(g.state.c.Command1_caption, U"Új &kezdés");
    EXPECT_EQ(g.state.c.ossz_pont_caption, U"");
    EXPECT_EQ(g.cells().substr(0, 2), U"PÓ");
    EXPECT_TRUE(g.state.c.Picture1_visible);
    EXPECT_EQ(g.state.swinging, 1);
    EXPECT_EQ(g.services.sounds.back(), 104);
    // The next start begins a new game from the first task.
    g.state.previous_word.clear();
    g.start_with(U"OB*z");
    EXPECT_EQ(g.state.task_number, 1);
    EXPECT_EQ(g.state.c.ossz_pont_caption, U"0");
    EXPECT_FALSE(g.state.c.Picture1_visible);
}

TEST(GameState, TableNumberByTopics) {
    EXPECT_EQ(GameState::table_for(1, 1), 1);
    EXPECT_EQ(GameState::table_for(1, 2), 2);
    EXPECT_EQ(GameState::table_for(1, 3), 3);
    EXPECT_EQ(GameState::table_for(1, 4), 4);
    EXPECT_EQ(GameState::table_for(1, 5), 6);
    EXPECT_EQ(GameState::table_for(1, 6), 7);
    for (int topic = 1; topic <= 6; ++topic) EXPECT_EQ(GameState::table_for(2, topic), 5);
}

TEST(GameState, DrawIsUniformAndNeverRepeats) {
    Game g;
    g.state.c.jelol[wordbank::kGeography] = true;
    std::map<int, int> counts;
    std::u32string last;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        g.state.c.Command1_enabled = true;
        g.state.start_task();
        ASSERT_NE(g.state.current_word, last);
        last = g.state.current_word;
        ++counts[g.state.drawn_n];
    }
    ASSERT_EQ(counts.size(), 60u);
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[60], 0);
    // Chi-square against the uniform distribution, 59 degrees of freedom: 99.9 % bound 99.6.
    // A rejected draw (the same word twice) is redrawn, so the expected count stays uniform.
    double chi = 0;
    const double expected = static_cast<double>(draws) / 60;
    for (const auto& [n, count] : counts) chi += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi, 99.6);
}

TEST(GameState, EachTickedTopicIsEquallyLikely) {
    Game g;
    g.state.c.jelol[wordbank::kGeography] = true;  // 60 entries
    g.state.c.jelol[wordbank::kCountries] = true;  // 159 entries
    int geography = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        g.state.c.Command1_enabled = true;
        g.state.start_task();
        geography += g.state.word_topic == wordbank::kGeography ? 1 : 0;
    }
    EXPECT_NEAR(geography, draws / 2, 4 * std::sqrt(draws / 4.0));
}

TEST(GameState, LettersDoNothingOutsideATaskButStopTheReminder) {
    Game g;
    g.state.c.Timer3_on = true;
    g.choose(U'A');
    EXPECT_FALSE(g.state.c.Timer3_on);
    EXPECT_EQ(g.state.c.Label1[1], U"A");
    EXPECT_TRUE(g.services.sounds.empty());
}

TEST(GameState, KeysChooseLettersAndSkipFunctionKeys) {
    Game g;
    g.start_with(U"ŐZÖN*x");
    g.state.key_down(keys::kTileKeys[20]);  // Ő
    EXPECT_EQ(g.cells().substr(0, 4), U"Ő___");
    g.state.key_down(keys::kF5);
    EXPECT_FALSE(g.state.c.Label6_visible);
    EXPECT_TRUE(g.state.c.orsz_neve_visible);
    EXPECT_EQ(g.state.points_available, 4);
    g.state.key_down(keys::kF5);  // a second F5 does nothing
    EXPECT_EQ(g.state.points_available, 4);
    g.state.key_down(keys::kF1);
    EXPECT_EQ(g.services.helps, 1);
    g.services.answer = kAnswerNo;
    g.state.key_down(keys::kF10);
    EXPECT_EQ(g.services.exits, 0);
    EXPECT_EQ(g.services.messages.back(), U"       Biztos kilépsz ?");
    g.services.answer = kAnswerYes;
    g.state.key_down(keys::kF10);
    EXPECT_EQ(g.services.exits, 1);
}

TEST(GameState, SoundsOnlyWhenSwitchedOn) {
    Game g;
    g.state.sound_on = 0;
    g.start_with(U"LÓ*x");
    g.choose_all(U"ALÓ");
    EXPECT_TRUE(g.services.sounds.empty());
}

TEST(GameState, NewStartAskedAndAnswered) {
    Game g;
    g.start_with(U"LÓ*x");
    g.choose(U'A');
    g.services.answer = kAnswerNo;
    g.state.new_start();
    EXPECT_EQ(g.state.wrong_guesses, 1);
    EXPECT_FALSE(g.state.c.Command1_enabled);
    g.services.answer = kAnswerYes;
    g.state.new_start();
    EXPECT_EQ(g.state.wrong_guesses, 0);
    EXPECT_EQ(g.state.c.Command1_caption, U"Új &kezdés");
    EXPECT_EQ(g.state.c.Command1_icon, 101);
    EXPECT_TRUE(g.state.c.Command1_enabled);
    EXPECT_FALSE(g.state.c.Label6_visible);
    EXPECT_EQ(g.cells(), std::u32string(32, U'.'));
    g.state.buy_letter(0);  // nothing to buy any more
    EXPECT_EQ(g.state.hints_taken, 0);
}

TEST(GameState, SwingingFramesAndBlink) {
    Game g;
    g.state.animation_phase = 1;
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        g.state.swing_step();
        frames.push_back(g.state.c.Picture1_cell);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 0, 1, 2, 3}));
    g.state.animation_phase = 0;
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) {
        g.state.blink_step();
        shown.push_back(g.state.c.orsz_neve_visible);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, false}));
}

TEST(GameState, FinishedWordOfAnEarlierTaskNeverBlocksANewOne) {
    Game g;
    g.start_with(U"LÓ*x");
    g.choose_all(U"LÓ");  // solved: the board reads LÓ
    g.state.previous_word.clear();
    g.start_with(U"PÓ*y");
    g.choose_all(U"ABCDEFGHIJKMNRS");  // fifteen wrong letters: game over, no letter found
    g.state.previous_word = U"PÓ";
    g.start_with(U"LÓ*x");  // the word solved two tasks ago comes back
    g.choose(U'L');
    EXPECT_EQ(g.cells().substr(0, 2), U"L_");
}

TEST(GameState, MissingEntryIsReported) {
    Game g;
    g.state.c.jelol[2] = true;
    g.services.forced_entry.reset();
    class NoBank : public FakeServices {};
    struct Empty : FakeServices {
        std::optional<std::u32string> read_entry(int) override { return std::nullopt; }
    } empty;
    GameState state(empty);
    state.load(U"x");
    state.c.jelol[2] = true;
    state.start_task();
    ASSERT_EQ(empty.messages.size(), 1u);
    EXPECT_EQ(empty.messages[0].substr(0, 25), U"A valamelyik téma adatfil");
    EXPECT_TRUE(state.c.Command1_enabled);
    EXPECT_EQ(state.c.Command1_caption, U"Új &szó");
    EXPECT_EQ(state.task_number, 1);
}

TEST(GameState, CaptionValues) {
    EXPECT_EQ(caption_value(U""), 0);
    EXPECT_EQ(caption_value(U"12"), 12);
    EXPECT_EQ(caption_value(U"-3"), -3);
    EXPECT_EQ(caption_value(U" 7 pont"), 7);
    EXPECT_EQ(number_caption(-6), U"-6");
}
