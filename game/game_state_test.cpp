// The rules of a game, played without a window against quiet services.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>

#include "game/game_state.h"
#include "game/game_state_test_world.h"
#include "platform/message_styles.h"
#include "wordbank/word_bank.h"

using namespace kelmora;
using namespace kelmora::game;

// Checks what load leaves in the default game: the start time, the effects switched on, the tile
// captions in tile order (Ő on tile 21, Z on tile 35), and the swinging and blinking timers on
// while the idle reminder stays off.
TEST(GameState, LoadSetsTheStartingState) {
    Game g;
    EXPECT_EQ(g.state.start_time(), U"12:00:00");
    EXPECT_TRUE(g.effects.on());
    EXPECT_EQ(g.state.controls().Command1_caption, U"&Kezdés");
    EXPECT_EQ(g.state.controls().Label1[1], U"A");
    EXPECT_EQ(g.state.controls().Label1[21], U"Ő");
    EXPECT_EQ(g.state.controls().Label1[35], U"Z");
    EXPECT_TRUE(g.state.controls().Timer1_on);
    EXPECT_TRUE(g.state.controls().Timer2_on);
    EXPECT_FALSE(g.state.controls().Timer3_on);
    Game h;
    // The start time keeps only its first 8 characters, so "9:05:07 AM" keeps the space after the
    // seconds and loses "AM".
    h.state.load(U"9:05:07 AM");  // cut to 8 characters
    EXPECT_EQ(h.state.start_time(), U"9:05:07 ");
}

// With no topic ticked, start_task only asks for the warning. No task is counted and the start
// button stays enabled. The idle reminder takes the place of the swinging and blinking timers.
TEST(GameState, StartWithoutTopicOnlyWarns) {
    Game g;
    g.start_task();
    ASSERT_EQ(g.world.messages.size(), 1u);
    EXPECT_EQ(g.world.messages[0],
              U"A témák előtti négyzetekből legalább egyet\r\n                 választani kell !");
    EXPECT_TRUE(g.state.controls().Command1_enabled);
    EXPECT_EQ(g.state.task_number(), 0);
    EXPECT_TRUE(g.state.controls().Timer3_on);
    EXPECT_FALSE(g.state.controls().Timer1_on);
    EXPECT_FALSE(g.state.controls().Timer2_on);
}

// One entry as drawn, the 32 cell captions it should produce, and the length word_length() should
// report. In the expected captions "_" is a hidden letter and a space is a cell that shows a
// space.
struct LayoutCase {
    std::u32string entry;
    std::u32string cells;  // "." marks an empty cell
    int word_length;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, WordFallsIntoTheCells) {
    Game g;
    // An entry with a "*" carries its description after the star and is drawn as an animal. An
    // entry without one is drawn as a country, so the first case shows how a country's trailing
    // space is laid out.
    const bool starred = GetParam().entry.find(U'*') != std::u32string::npos;
    g.start_with(GetParam().entry, starred ? wordbank::kAnimals : wordbank::kCountries);
    EXPECT_EQ(g.cells(), GetParam().cells);
    EXPECT_EQ(g.state.word_length(), GetParam().word_length);
    EXPECT_FALSE(g.state.controls().Command1_enabled);
    EXPECT_EQ(g.state.controls().Command1_caption, U"Új &szó");
}

// Worked lengths: "SÖRÉNYES        HANGYÁSZ" is 8 letters, 8 padding spaces and 8 letters, so the
// second row starts at cell 16 and the length is 24. The last case counts 11+1+3+1+8+1+6 = 31.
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

// Cell 14 holds the hyphen and cell 15 the padding space, and both are shown from the start. Cell
// 16 is the hidden first letter of the second row, which word_letters gives as G. Cell 31 lies
// past the 31 characters and is a space.
TEST(GameState, TwoRowCellsAreExact) {
    Game g;
    g.start_with(U"AUSZTRÁLIAI KÍ- GYÓNYAKÚ TEKNŐS*Hüllő");
    EXPECT_EQ(g.state.controls().mi_ez[14], U"-");
    EXPECT_EQ(g.state.controls().mi_ez[15], U" ");
    EXPECT_EQ(g.state.controls().mi_ez[16], U"_");
    EXPECT_EQ(g.state.controls().mi_ez[31], U" ");
    EXPECT_EQ(g.state.word_letters()[16], U"G");
}

// A single chosen K uncovers both of its cells, 0 and 2. Solving the word without hints adds the
// full 10 points, empties the kaphato caption and shows the description in orsz_neve.
TEST(GameState, FoundLetterRevealsEveryCellAndSolvingScoresTen) {
    Game g;
    g.start_with(U"KAKADU*Papagájféle madár.");
    g.choose(U'K');
    EXPECT_EQ(g.cells().substr(0, 6), U"K_K___");
    EXPECT_EQ(g.effects.sounds, (std::vector<int>{103}));
    // Label1[14] is the tile of the chosen K; once a tile is used, its caption is emptied.
    EXPECT_TRUE(g.state.controls().Label1[14].empty());  // the used tile is emptied
    g.choose_all(U"ADU");
    EXPECT_TRUE(g.state.controls().Command1_enabled);
    EXPECT_TRUE(g.state.controls().Label7_visible);
    EXPECT_FALSE(g.state.controls().Label6_visible);
    EXPECT_TRUE(g.state.controls().orsz_neve_visible);
    EXPECT_EQ(g.state.controls().orsz_neve_caption, U"Papagájféle madár.");
    EXPECT_EQ(g.state.total_points(), 10);
    EXPECT_EQ(g.state.ossz_pont_caption(), U"10");
    EXPECT_EQ(g.state.kaphato_caption(), U"");
    EXPECT_EQ(g.effects.sounds.back(), 101);
    EXPECT_TRUE(g.state.controls().Timer2_on);
}

// Each case buys hints in order and checks the kaphato caption after each one. It then solves the
// word with its letters, so the total receives whatever kaphato held last.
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
        EXPECT_EQ(g.state.kaphato_caption(), GetParam().kaphato[i]) << "after purchase " << i;
    }
    g.choose_all(U"KENGUR");
    EXPECT_EQ(g.state.total_points(), GetParam().total);
}

// Traced from the cases, starting at 10: the description costs 6 (10 to 4), the letter in cell 0
// costs 5, and a letter in cell 2 or 3 costs 2. So {-1, 0, 2} goes 10, 4, -1, -3, and the total
// may go below zero.
INSTANTIATE_TEST_SUITE_P(Prices, Scoring,
                         ::testing::Values(ScoringCase{{}, {}, 10},
                                           ScoringCase{{-1, 3}, {U"4", U"2"}, 2},
                                           ScoringCase{{0, -1}, {U"5", U"-1"}, -1},
                                           ScoringCase{{-1, 0, 2}, {U"4", U"-1", U"-3"}, -3}));

// A bought letter reveals only its own cell, even when that letter appears twice. Choosing the
// letter later still counts as found and uncovers the other cell, which stays black.
TEST(GameState, BoughtLetterIsBlueAndOnlyThatCell) {
    Game g;
    g.start_with(U"KAKADU*Madár.");
    g.state.buy_letter(2);
    EXPECT_TRUE(g.state.controls().mi_ez_blue[2]);
    EXPECT_EQ(g.cells().substr(0, 6), U"__K___");
    EXPECT_EQ(g.effects.sounds, (std::vector<int>{106}));
    g.choose(U'K');  // the letter is still on offer and counts as found
    EXPECT_EQ(g.cells().substr(0, 6), U"K_K___");
    EXPECT_TRUE(g.state.controls().mi_ez_blue[2]);
    EXPECT_FALSE(g.state.controls().mi_ez_blue[0]);
    EXPECT_EQ(g.state.wrong_guesses(), 0);
}

struct BoundCase {
    std::u32string entry;
    int allowed;
};

class HintBound : public ::testing::TestWithParam<BoundCase> {};

// The loop tries every cell from 1 and counts only cells that were hidden and then changed. Cell 0
// is never bought here, and the loop stops once bought letters solve the word.
TEST_P(HintBound, AtMostHalfTheWord) {
    Game g;
    g.start_with(GetParam().entry);
    int bought = 0;
    for (int cell = 1; cell < kCells; ++cell) {
        const bool hidden = g.state.controls().mi_ez[cell] == U"_";
        g.state.buy_letter(cell);
        if (hidden && g.state.controls().mi_ez[cell] != U"_") ++bought;
        if (g.state.controls().Command1_enabled) break;  // solved by bought letters
    }
    EXPECT_EQ(bought, GetParam().allowed);
}

// In every case the allowed count is word_length halved and rounded down: 2 gives 1, 5 gives 2, 6
// and 7 give 3, 10 gives 5, and the two-row word's 24 (padding included) gives 12.
INSTANTIATE_TEST_SUITE_P(Lengths, HintBound,
                         ::testing::Values(BoundCase{U"LÓ*x", 1}, BoundCase{U"ZEBRA*x", 2},
                                           BoundCase{U"FARKAS*x", 3}, BoundCase{U"KENGURU*x", 3},
                                           BoundCase{U"SZÚNYOGOKK*x", 5},
                                           BoundCase{U"SÖRÉNYES        HANGYÁSZ*x", 12}),
                         [](const auto& info) { return std::to_string(info.index); });

// L is chosen and Ó is bought, so the purchase solves the word. There is no congratulation, no
// blink timer and only the purchase sound, and the total is 10 minus the letter's 2, giving 8.
TEST(GameState, BuyingTheLastLetterSolvesQuietly) {
    Game g;
    g.start_with(U"LÓ*Emlős.");
    g.choose(U'L');
    g.effects.sounds.clear();
    g.state.buy_letter(1);
    EXPECT_TRUE(g.state.controls().Command1_enabled);
    EXPECT_FALSE(g.state.controls().Label7_visible);
    EXPECT_TRUE(g.state.controls().Label6_visible);
    EXPECT_FALSE(g.state.controls().Timer2_on);
    EXPECT_EQ(g.effects.sounds, (std::vector<int>{106}));
    EXPECT_EQ(g.state.total_points(), 8);
    // The description can still be bought: kaphato reads its empty caption as 0.
    g.state.buy_description();
    // The emptied kaphato is read as 0, so the description's price of 6 shows as -6. The total
    // already scored stays at 8.
    EXPECT_EQ(g.state.kaphato_caption(), U"-6");
    EXPECT_EQ(g.state.total_points(), 8);
}

// Country entry 33 loads flag bitmap 133, inside the 101..259 range of the flags. The flag stays
// hidden until the word is over, and the caption names the capital.
TEST(GameState, CountryShowsCapitalAndFlag) {
    Game g;
    g.tick_only({wordbank::kCountries});
    g.start_drawn(wordbank::kCountries, 33);
    ASSERT_EQ(g.state.entry_number(), 33);
    EXPECT_EQ(g.state.entry_number(), 33);
    EXPECT_EQ(g.state.controls().zaszlo_country, 133);  // the flag is loaded, hidden until the end
    EXPECT_FALSE(g.state.controls().zaszlo_visible);
    EXPECT_EQ(g.state.current_word(), U"NÉMETORSZÁG ");
    EXPECT_EQ(g.state.controls().orsz_neve_caption, U"Fővárosa :  BERLIN");
    g.choose_all(U"NÉMETORSZÁG");
    EXPECT_TRUE(g.state.controls().zaszlo_visible);
    EXPECT_TRUE(g.state.controls().Label7_visible);
}

TEST(GameState, FixedCaptions) {
    struct Case {
        int topic, n;
        std::u32string word, caption;
    };
    // Each case draws entry n of topic 1 or 4 and checks both the word and its caption. A
    // country's caption names its capital after "Fővárosa :", and a capital's caption names its
    // country before "fővárosa".
    const std::vector<Case> cases = {
        {1, 126, U"BRUNEI", U"Fővárosa :  BANDAR SERI BEGAWAN"},
        {4, 94, U"SZÖUL", U"KOREAI KÖZTÁRSASÁG  fővárosa"},
        {4, 13, U"WASHINGTON", U"AMERIKAI EGYESÜLT ÁLLAMOK  fővárosa"},
        {4, 1, U"BAKU", U"AZERBAJDZSÁN  fővárosa"},
    };
    for (const Case& c : cases) {
        Game g;
        g.tick_only({c.topic});
        g.start_drawn(c.topic, c.n);
        ASSERT_EQ(g.state.entry_number(), c.n);
        EXPECT_EQ(g.state.current_word(), c.word);
        EXPECT_EQ(g.state.controls().orsz_neve_caption, c.caption);
    }
}

// A country and a capital named alike do not give each other away in the caption the player
// can buy; once the word is solved or the game is lost, the caption shows the pair.
TEST(GameState, AlikeNamesStayHiddenUntilTheWordIsOver) {
    struct Case {
        int topic, n;
        std::u32string while_solving, after;
    };
    // The first five pairs are named alike, so the caption bought while solving hides the other
    // name; once the word is over it shows the pair. Berlin and Germany differ, so their caption
    // never changes.
    const std::vector<Case> cases = {
        {1, 48, U"Fővárosa :  azonos nevű", U"Fővárosa :  GUATEMALA"},
        {4, 48, U"Azonos nevű ország  fővárosa", U"GUATEMALA  fővárosa"},
        {1, 124, U"Fővárosa :  hasonló nevű", U"Fővárosa :  MEXIKÓVÁROS"},
        {4, 124, U"Hasonló nevű ország  fővárosa", U"MEXIKÓ  fővárosa"},
        {4, 7, U"Hasonló nevű ország  fővárosa", U"BISSAU-GUINEA  fővárosa"},
        {1, 33, U"Fővárosa :  BERLIN", U"Fővárosa :  BERLIN"},
    };
    for (const Case& c : cases) {
        // Each pair is checked at both endings, solved and lost. Both endings enable the start
        // button again and must show the full pair.
        for (bool solve : {true, false}) {
            Game g;
            g.tick_only({c.topic});
            g.start_drawn(c.topic, c.n);
            ASSERT_EQ(g.state.entry_number(), c.n);
            g.state.buy_description();
            EXPECT_EQ(g.state.controls().orsz_neve_caption, c.while_solving);
            if (solve) {
                g.choose_all(g.hidden_letters());
            } else {
                g.lose();
            }
            ASSERT_TRUE(g.state.controls().Command1_enabled);
            EXPECT_EQ(g.state.controls().orsz_neve_caption, c.after) << (solve ? "solved" : "lost");
        }
    }
}

// No caption bought while a country or capital is solved holds the answer; every caption
// after the word holds the other of the pair.
TEST(GameState, NoBoughtPairCaptionHoldsItsAnswer) {
    using namespace wordbank;
    // Ids up to the 159th country are countries and the rest, up to the 159th capital, are
    // capitals. The trimmed answer must not appear in the caption bought while solving, and the
    // other of the pair must appear in the caption after the word.
    for (int id = topic_info(kCountries).base + 1; id <= topic_info(kCapitals).base + 159; ++id) {
        const bool country = id <= topic_info(kCountries).base + 159;
        const std::u32string answer = trim(display_form(id));
        const std::u32string other = trim(display_form(country ? capital_of(id) : country_of(id)));
        EXPECT_EQ(pair_caption(id, false).find(answer), std::u32string::npos) << "entry " << id;
        EXPECT_NE(pair_caption(id, true).find(other), std::u32string::npos) << "entry " << id;
    }
}

// Wrong guesses carry over from task to task. Ten in LÓ and four in PÓ make 14, and the fifteenth
// (E) ends the game and sets the count back to 0. The dialog's score of 10 is LÓ's total, which
// took no hints.
TEST(GameState, FifteenWrongLettersAcrossTasksEndTheGame) {
    Game g;
    g.start_with(U"LÓ*x");
    g.choose_all(U"ABCDEFGHIJ");  // ten wrong
    g.choose_all(U"LÓ");
    EXPECT_EQ(g.state.wrong_guesses(), 10);
    g.start_with(U"PÓ*y");
    EXPECT_EQ(g.state.controls().Image1_stage, 10);  // the gallows keeps its stage
    g.choose_all(U"ABCD");
    EXPECT_EQ(g.state.wrong_guesses(), 14);
    EXPECT_EQ(g.world.dialogs, 0);
    g.choose(U'E');
    EXPECT_EQ(g.world.dialogs, 1);
    EXPECT_EQ(g.state.wrong_guesses(), 0);
    EXPECT_EQ(g.world.dialog_score, 10);
    EXPECT_EQ(g.world.extended_table, 3);
    EXPECT_EQ(g.state.controls().Command1_caption, U"Új &kezdés");
    // After game over the total's caption is empty. The next start counts from task 1 again and
    // writes 0.
    EXPECT_EQ(g.state.ossz_pont_caption(), U"");
    EXPECT_EQ(g.cells().substr(0, 2), U"PÓ");
    EXPECT_TRUE(g.state.controls().Picture1_visible);
    EXPECT_EQ(g.state.figure_swinging(), true);
    EXPECT_EQ(g.effects.sounds.back(), 104);
    // The next start begins a new game from the first task.
    g.start_with(U"OB*z");
    EXPECT_EQ(g.state.task_number(), 1);
    EXPECT_EQ(g.state.ossz_pont_caption(), U"0");
    EXPECT_FALSE(g.state.controls().Picture1_visible);
}

// The fifteenth wrong letter finishes its step and asks for the end-of-game windows; until
// they are closed the board is that of the lost game and the timers tick on it.
TEST(GameState, GameOverAsksForTheEndOfGameWindowsOnceItsStepIsDone) {
    // Animals and geography ticked together make a two-topic game, which table_for maps to table 5
    // whatever the last topic was.
    Game g;
    g.tick_only({wordbank::kAnimals, wordbank::kGeography});  // a mixed game: table 5
    g.world.forced_entry = U"LÓ*x";
    g.start_task();
    g.choose_all(U"LÓ");
    g.world.forced_entry = U"PÓ*y";
    g.start_task();
    g.choose_all(U"ABCDEFGHIJKMNR");  // fourteen wrong
    ASSERT_EQ(g.state.wrong_guesses(), 14);
    // With watched set, the world's single record shows that the fatal stage's gallows picture was
    // loaded while the rule still ran. The end-of-game request waits in the queue until the
    // command has returned.
    g.world.watched = &g.state;
    g.state.tile_click(tile_of_letter(U'S'));  // the windows asked for are not opened yet
    EXPECT_EQ(g.state.controls().Label1[tile_of_letter(U'S')], U"S");  // until they close
    EXPECT_EQ(g.world.rule_running_at_load, std::vector<bool>{true});
    EXPECT_FALSE(g.state.rule_running());
    const std::optional<Request> end = g.state.take_request();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->kind, Request::Kind::kEndOfGame);
    EXPECT_EQ(end->table, 5);
    EXPECT_EQ(end->score, 10);
    EXPECT_FALSE(g.state.take_request().has_value());

    // While the dialog is open.
    EXPECT_EQ(g.state.controls().Label2_caption, text::kFatalGuess);
    EXPECT_EQ(g.state.ossz_pont_caption(), U"10");
    EXPECT_EQ(g.state.kaphato_caption(), U"");
    EXPECT_EQ(g.state.controls().Command1_caption, U"Új &szó");
    EXPECT_EQ(g.cells().substr(0, 2), U"PÓ");
    // A tick with 0 switches Timer1 off without moving the figure. Once the timer is switched on
    // again, a tick with 1 moves frame 1 to 2. Blinking leaves the fatal-guess caption as it is.
    const int focus_moves = g.state.controls().Command1_focus_moves;
    g.state.timer1_tick(0);  // a score entry is pending: the figure stops
    EXPECT_FALSE(g.state.controls().Timer1_on);
    g.state.switch_timer1_on();  // the score table closes
    g.state.timer1_tick(1);
    EXPECT_EQ(g.state.controls().Picture1_cell, 2);
    g.state.blink_step();
    EXPECT_EQ(g.state.controls().Label2_caption, text::kFatalGuess);

    // Closing the end-of-game windows empties the fatal tile and the letter carrier and turns the
    // button into a new start. It also clears the total's caption, moves the focus to the button
    // once and leaves the reminder off.
    g.state.end_of_game_closed();
    EXPECT_TRUE(g.state.controls().Label1[tile_of_letter(U'S')].empty());
    EXPECT_TRUE(g.state.controls().Text1.empty());
    EXPECT_EQ(g.state.controls().Command1_caption, U"Új &kezdés");
    EXPECT_EQ(g.state.ossz_pont_caption(), U"");
    EXPECT_EQ(g.state.controls().Command1_focus_moves, focus_moves + 1);
    EXPECT_FALSE(g.state.controls().Timer3_on);
    EXPECT_FALSE(g.state.take_request().has_value());
}

// Every modal window is asked for, with its texts, after the command has returned.
TEST(GameState, ModalWindowsAreAskedForAfterTheCommand) {
    expect_one_request_after_each({
        {"exit", [](GameState& s) { s.confirm_exit(); }, Request::Kind::kConfirmExit,
         text::kConfirmExit, kQuestionYesNo, text::kWarningTitle},
        {"new start", [](GameState& s) { s.new_start(); }, Request::Kind::kConfirmNewStart,
         text::kConfirmNewStart, kQuestionYesNo, text::kWarningTitle},
        {"no topic", [](GameState& s) { s.start_task(); }, Request::Kind::kMessage, text::kNoTopic,
         kExclamationOk, text::kNoTopicTitle},
    });
}

// With one topic ticked, the table is the topic itself for topics 1 to 4, topic 5 gives 6 and
// topic 6 gives 7. Table 5 is left for two ticked topics, whatever the last topic.
TEST(GameState, TableNumberByTopics) {
    EXPECT_EQ(GameState::table_for(1, 1), 1);
    EXPECT_EQ(GameState::table_for(1, 2), 2);
    EXPECT_EQ(GameState::table_for(1, 3), 3);
    EXPECT_EQ(GameState::table_for(1, 4), 4);
    EXPECT_EQ(GameState::table_for(1, 5), 6);
    EXPECT_EQ(GameState::table_for(1, 6), 7);
    for (int topic = 1; topic <= 6; ++topic) EXPECT_EQ(GameState::table_for(2, topic), 5);
}

// The draw refuses the word drawn last, so a bank that holds only that word could never finish a
// draw. The test expects a runtime_error from the test world instead of an endless loop.
TEST(GameState, ADrawThatCanNeverEndFailsTheTestInsteadOfHangingIt) {
    Game g;
    g.start_with(U"LÓ*ló");
    // The only word there is, which was drawn last: the draw can never accept it.
    EXPECT_THROW(g.start_task(), std::runtime_error);
}

// 60000 draws over the 60 geography entries expect 1000 per entry. No draw may repeat the previous
// word, and every entry, including the first and the last, must come up.
TEST(GameState, DrawIsUniformAndNeverRepeats) {
    Game g;
    g.tick_only({wordbank::kGeography});
    std::map<int, int> counts;
    std::u32string last;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        g.start_task();
        ASSERT_NE(g.state.current_word(), last);
        last = g.state.current_word();
        ++counts[g.state.entry_number()];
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

// Geography has 60 entries and countries 159, yet each topic should come up half the time. That
// means 10000 of 20000 draws, within 4 standard deviations: 4 × √5000 ≈ 283.
TEST(GameState, EachTickedTopicIsEquallyLikely) {
    Game g;
    g.tick_only({wordbank::kGeography, wordbank::kCountries});  // 60 and 159 entries
    int geography = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        g.start_task();
        geography += g.state.word_topic() == wordbank::kGeography ? 1 : 0;
    }
    EXPECT_NEAR(geography, draws / 2, 4 * std::sqrt(draws / 4.0));
}

// The reminder runs between words, and a letter chosen then only switches it off. The tile keeps
// its caption, no sound plays and no wrong guess is counted.
TEST(GameState, LettersDoNothingOutsideATaskButStopTheReminder) {
    Game g;
    g.start_with(U"LÓ*x");
    g.choose_all(U"LÓ");  // solved: the reminder runs on between the words
    ASSERT_TRUE(g.state.controls().Timer3_on);
    const std::size_t sounds = g.effects.sounds.size();
    g.choose(U'A');
    EXPECT_FALSE(g.state.controls().Timer3_on);
    EXPECT_EQ(g.state.controls().Label1[1], U"A");
    EXPECT_EQ(g.effects.sounds.size(), sounds);
    EXPECT_EQ(g.state.wrong_guesses(), 0);
}

// With the effects switched off, neither a wrong guess nor solving the word records a sound.
TEST(GameState, SoundsOnlyWhenSwitchedOn) {
    Game g;
    g.effects.set_on(false);
    g.start_with(U"LÓ*x");
    g.choose_all(U"ALÓ");
    EXPECT_TRUE(g.effects.sounds.empty());
}

// Answering No keeps the task running with its one wrong guess. Yes clears the guesses, empties
// all 32 cells, resets the button's caption and icon and hides the description offer, so
// buy_letter then takes no hint.
TEST(GameState, NewStartAskedAndAnswered) {
    Game g;
    g.start_with(U"LÓ*x");
    g.choose(U'A');
    g.world.answer = kAnswerNo;
    g.new_start();
    EXPECT_EQ(g.state.wrong_guesses(), 1);
    EXPECT_FALSE(g.state.controls().Command1_enabled);
    g.world.answer = kAnswerYes;
    g.new_start();
    EXPECT_EQ(g.state.wrong_guesses(), 0);
    EXPECT_EQ(g.state.controls().Command1_caption, U"Új &kezdés");
    EXPECT_EQ(static_cast<int>(g.state.controls().Command1_icon), 101);
    EXPECT_TRUE(g.state.controls().Command1_enabled);
    EXPECT_FALSE(g.state.controls().Label6_visible);
    EXPECT_EQ(g.cells(), std::u32string(32, U'.'));
    g.state.buy_letter(0);  // nothing to buy any more
    EXPECT_EQ(g.state.hints_taken(), 0);
}

// After a loss the figure hangs at frame 1, and each tick with the scores closed advances it
// cyclically through frames 0..3. On a fresh game, five blink steps show orsz_neve as false, true,
// true, true, false.
TEST(GameState, SwingingFramesAndBlink) {
    Game g;
    g.start_with(U"LÓ*x");
    g.lose();  // the figure hangs at frame 1
    ASSERT_EQ(g.state.controls().Picture1_cell, 1);
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        g.state.timer1_tick(1);
        frames.push_back(g.state.controls().Picture1_cell);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 0, 1, 2, 3}));
    Game fresh;
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) {
        fresh.state.blink_step();
        shown.push_back(fresh.state.controls().orsz_neve_visible);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, false}));
}

// The board left by LÓ two tasks earlier must not make LÓ count as solved when it is drawn again.
// Choosing L uncovers only L, and Ó stays hidden.
TEST(GameState, FinishedWordOfAnEarlierTaskNeverBlocksANewOne) {
    Game g;
    g.start_with(U"LÓ*x");
    g.choose_all(U"LÓ");  // solved: the board reads LÓ
    g.start_with(U"PÓ*y");
    g.choose_all(U"ABCDEFGHIJKMNRS");  // fifteen wrong letters: game over, no letter found
    g.start_with(U"LÓ*x");             // the word solved two tasks ago comes back
    g.choose(U'L');
    EXPECT_EQ(g.cells().substr(0, 2), U"L_");
}

// Empty serves as all three seams, since FakeWorld implements each of them, and every entry it
// reads is nothing. The start reports the missing data file once and counts the task, but leaves
// the button enabled with the next-word caption.
TEST(GameState, MissingEntryIsReported) {
    struct Empty : FakeWorld {
        std::optional<std::u32string> read_entry(int) override { return std::nullopt; }
    } empty;
    RecordedEffects effects;
    GameState state(GameServices{empty, empty, empty, effects});
    state.load(U"x");
    state.set_topic(2, true);
    state.start_task();
    // The message is recorded only after carry_out, because the rules ask for windows but never
    // open one themselves.
    carry_out(state, empty);
    ASSERT_EQ(empty.messages.size(), 1u);
    EXPECT_EQ(empty.messages[0].substr(0, 25), U"Valamelyik téma adatfájlj");
    EXPECT_TRUE(state.controls().Command1_enabled);
    EXPECT_EQ(state.controls().Command1_caption, U"Új &szó");
    EXPECT_EQ(state.task_number(), 1);
}

TEST(GameState, NumberCaptions) {
    EXPECT_EQ(number_caption(-6), U"-6");
    EXPECT_EQ(number_caption(0), U"0");
    EXPECT_EQ(number_caption(125), U"125");
}

// ---------------------------------------------------------------------------------------
// Flags: shown only for a country, and the missing-flag message once per program

struct FlagCase {
    const char* name;
    int drawn_topic;     // countries and plants are both ticked
    const char* ending;  // "guessed", "bought" or "lost"
    bool flag_shown;
};

class FlagAtTheEnd : public ::testing::TestWithParam<FlagCase> {};

// A country's flag shows at every ending (guessed, bought or lost) and a plant's never does. In
// both cases countries and plants are ticked and entry 33 is drawn.
TEST_P(FlagAtTheEnd, OnlyForACountry) {
    const FlagCase& p = GetParam();
    Game g;
    g.tick_only({wordbank::kCountries, wordbank::kPlants});
    g.start_drawn(p.drawn_topic, 33);
    ASSERT_EQ(g.state.word_topic(), p.drawn_topic);
    EXPECT_FALSE(g.state.controls().zaszlo_visible);
    const std::string ending = p.ending;
    if (ending == "lost") {
        g.lose();
        ASSERT_EQ(g.world.dialogs, 1);
    } else {
        // Every letter but the last one chosen; the last one chosen or bought.
        for (std::u32string left = g.hidden_letters(); left.size() > 1; left = g.hidden_letters())
            g.choose(left[0]);
        if (ending == "guessed") {
            g.choose(g.hidden_letters()[0]);
        } else {
            // Buying cells from 0 onwards until the button is enabled ends the word by purchase,
            // and the check below confirms that Label7 stays hidden then.
            for (int cell = 0; cell < kCells && !g.state.controls().Command1_enabled; ++cell)
                g.state.buy_letter(cell);
        }
        ASSERT_TRUE(g.state.controls().Command1_enabled);
        ASSERT_EQ(g.state.controls().Label7_visible, ending == "guessed");
    }
    EXPECT_EQ(g.state.controls().zaszlo_visible, p.flag_shown);
    EXPECT_TRUE(g.state.controls().orsz_neve_visible);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, FlagAtTheEnd,
    ::testing::Values(FlagCase{"CountryGuessed", wordbank::kCountries, "guessed", true},
                      FlagCase{"CountryBought", wordbank::kCountries, "bought", true},
                      FlagCase{"CountryLost", wordbank::kCountries, "lost", true},
                      FlagCase{"PlantGuessed", wordbank::kPlants, "guessed", false},
                      FlagCase{"PlantBought", wordbank::kPlants, "bought", false},
                      FlagCase{"PlantLost", wordbank::kPlants, "lost", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A flag that cannot be loaded reports the message and leaves the task at once: the button is
// enabled, and letters change neither the board nor the wrong guesses. Later countries give no
// message and run normally, even in a new game after a loss.
TEST(GameState, MissingFlagsAreReportedOnceForTheWholeProgram) {
    Game g;
    g.world.flag_ok = false;
    g.tick_only({wordbank::kCountries});
    const std::u32string message =
        U"A zászlók képeit tartalmazó fájl nincs meg a\r\n/opt/kelmora\\ könyvtárban.\r\n"
        U"A fájl neve: Kepek.res";

    g.start_drawn(wordbank::kCountries, 10);
    ASSERT_EQ(g.world.messages, std::vector<std::u32string>{message});
    EXPECT_EQ(g.state.controls().zaszlo_country, 0);
    // The first time the task is left: the button is enabled and the letters do nothing.
    EXPECT_TRUE(g.state.controls().Command1_enabled);
    const std::u32string board = g.cells();
    g.choose(g.hidden_letters()[0]);
    g.lose();
    EXPECT_EQ(g.cells(), board);
    EXPECT_EQ(g.state.wrong_guesses(), 0);

    // The next country of the same game: no message, and the task runs.
    g.start_drawn(wordbank::kCountries, 20);
    EXPECT_EQ(g.world.messages.size(), 1u);
    EXPECT_FALSE(g.state.controls().Command1_enabled);

    // A lost game and a new one: still no message.
    g.lose();
    ASSERT_EQ(g.world.dialogs, 1);
    g.start_drawn(wordbank::kCountries, 30);
    EXPECT_EQ(g.state.task_number(), 1);
    EXPECT_EQ(g.world.messages.size(), 1u);
    EXPECT_FALSE(g.state.controls().Command1_enabled);
}

// ---------------------------------------------------------------------------------------
// The gallows: a stage whose picture is missing leaves the picture shown

class MissingStage : public ::testing::TestWithParam<int> {};

// When one stage's picture is missing, that guess leaves the previous stage shown and the next
// guess moves on. With stage 8 missing the stages shown go 6, 7, 7, 9, and the fifteenth wrong
// letter still ends the game.
TEST_P(MissingStage, KeepsThePictureShownAndTheGameGoesOn) {
    const int missing = GetParam();
    Game g;
    g.world.missing_stages = {missing};
    g.start_with(U"LÓ*x");
    std::vector<int> shown;
    for (char32_t letter : std::u32string_view(U"ABCDEFGHIJKMNPR")) {
        g.choose(letter);
        shown.push_back(g.state.controls().Image1_stage);
    }
    ASSERT_EQ(g.world.dialogs, 1);  // the fifteenth wrong letter still ends the game
    std::vector<int> expected;
    for (int stage = 1; stage <= kGallowsStages; ++stage)
        expected.push_back(stage == missing ? missing - 1 : stage);
    EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(Stages, MissingStage, ::testing::Values(1, 2, 8, 14, 15));

// With stage 0 missing, a new start resets the guesses and the button icon but leaves Image1 on
// stage 3. The next task leaves it there too and still runs.
TEST(GameState, MissingEmptyGallowsLeavesThePictureShown) {
    Game g;
    g.world.missing_stages = {0};
    g.start_with(U"LÓ*x");
    g.choose_all(U"ABC");
    ASSERT_EQ(g.state.controls().Image1_stage, 3);
    g.world.answer = kAnswerYes;
    g.new_start();
    EXPECT_EQ(g.state.controls().Image1_stage, 3);
    EXPECT_EQ(g.state.controls().Command1_icon, Command1Icon::kEmptyGallows);
    EXPECT_EQ(g.state.wrong_guesses(), 0);
    g.start_with(U"PÓ*x");
    EXPECT_EQ(g.state.controls().Image1_stage, 3);
    EXPECT_FALSE(g.state.controls().Command1_enabled);
}

// The default game loads stage 0. When stage 0 cannot be loaded, Image1 keeps kDesignedGallows,
// which is -1.
TEST(GameState, LoadWithoutTheEmptyGallowsKeepsTheDesignedPicture) {
    EXPECT_EQ(Game().state.controls().Image1_stage, 0);
    FakeWorld world;
    world.missing_stages = {0};
    RecordedEffects effects;
    GameState state(GameServices{world, world, world, effects});
    state.load(U"12:00:00");
    EXPECT_EQ(state.controls().Image1_stage, Controls::kDesignedGallows);
}

// The icon after each of 14 wrong letters: 102 for stages 1 and 2, 103 at 3, 104 at 4, 105 for 5
// to 7, 106 for 8 and 9, and 107 from 10 to 14.
TEST(GameState, StartButtonIconsFollowTheStages) {
    Game g;
    g.start_with(U"LÓ*x");
    std::vector<int> icons;
    for (char32_t letter : std::u32string_view(U"ABCDEFGHIJKMNP")) {
        g.choose(letter);
        icons.push_back(static_cast<int>(g.state.controls().Command1_icon));
    }
    EXPECT_EQ(icons, (std::vector<int>{102, 102, 103, 104, 105, 105, 105, 106, 106, 107, 107, 107,
                                       107, 107}));
}

// ---------------------------------------------------------------------------------------
// The hanged figure after a lost game: the timer swings it (as every key does) only while no
// score entry is pending

struct TickCase {
    const char* name;
    std::vector<int> scores_closed;  // the flag at each tick of Timer1
    std::vector<int> frames;         // the frame shown after each tick
    bool timer_on;                   // Timer1 after the ticks
};

class Timer1AfterALostGame : public ::testing::TestWithParam<TickCase> {};

TEST_P(Timer1AfterALostGame, SwingsOnlyWhileTheScoresAreClosed) {
    Lost g;
    ASSERT_TRUE(g.state.controls().Timer1_on);
    std::vector<int> frames;
    for (std::size_t i = 0; i < GetParam().scores_closed.size(); ++i) {
        // After the first tick, a flag of 1 while Timer1 is off first switches the timer on, as
        // the score window does when it closes. So "PendingThenClosed" stays on frame 1 and then
        // moves to 2 and 3.
        if (i > 0 && GetParam().scores_closed[i] == 1 && !g.state.controls().Timer1_on)
            g.state.switch_timer1_on();  // the score window closing
        g.state.timer1_tick(GetParam().scores_closed[i]);
        frames.push_back(g.state.controls().Picture1_cell);
    }
    EXPECT_EQ(frames, GetParam().frames);
    EXPECT_EQ(g.state.controls().Timer1_on, GetParam().timer_on);
}

INSTANTIATE_TEST_SUITE_P(Ticks, Timer1AfterALostGame,
                         ::testing::Values(TickCase{"Closed", {1, 1, 1}, {2, 3, 0}, true},
                                           TickCase{"EntryPending", {0}, {1}, false},
                                           TickCase{
                                               "PendingThenClosed", {0, 1, 1}, {1, 2, 3}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before a game is lost, a tick with the scores closed moves no frame and leaves Timer1 on.
TEST(GameState, Timer1DoesNothingWhileNoFigureSwings) {
    Game g;
    g.start_with(U"LÓ*x");
    g.state.switch_timer1_on();
    g.state.timer1_tick(1);
    EXPECT_EQ(g.state.controls().Picture1_cell, 0);
    EXPECT_TRUE(g.state.controls().Timer1_on);
}
