// The keys of the rules: the letter keys choose their tiles, F1, F5 and F10 do what their
// menu items do, and after a lost game every key swings the figure.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_state_test_world.h"
#include "platform/key_codes.h"

using namespace kelmora;
using namespace kelmora::game;

// F1 and F10 ask for their windows, with their texts, after the key has been handled.
TEST(GameState, KeysAskForTheirModalWindowsAfterTheCommand) {
    expect_one_request_after_each({
        {"F1", [](GameState& s) { s.key_down(keys::kF1); }, Request::Kind::kHelp, U"", 0, U""},
        {"F10", [](GameState& s) { s.key_down(keys::kF10); }, Request::Kind::kConfirmExit,
         text::kConfirmExit, kQuestionYesNo, text::kWarningTitle},
    });
}

TEST(GameState, KeysChooseLettersAndSkipFunctionKeys) {
    Game g;
    g.start_with(U"ŐZÖN*x");
    g.key_down(keys::kTileKeys[20]);  // Ő
    EXPECT_EQ(g.cells().substr(0, 4), U"Ő___");
    g.key_down(keys::kF5);
    EXPECT_FALSE(g.state.controls().Label6_visible);
    EXPECT_TRUE(g.state.controls().orsz_neve_visible);
    EXPECT_EQ(g.state.points_available(), 4);
    g.key_down(keys::kF5);  // a second F5 does nothing
    EXPECT_EQ(g.state.points_available(), 4);
    g.key_down(keys::kF1);
    EXPECT_EQ(g.world.helps, 1);
    g.world.answer = kAnswerNo;
    g.key_down(keys::kF10);
    EXPECT_EQ(g.world.exits, 0);
    EXPECT_EQ(g.world.messages.back(), U"       Biztos kilépsz ?");
    g.world.answer = kAnswerYes;
    g.key_down(keys::kF10);
    EXPECT_EQ(g.world.exits, 1);
}

// After a lost game the figure swings a step at every key; F1 and F10 open their window
// first, and the step follows once it is closed (the exit question answered No).
TEST(GameState, HelpAndExitQuestionOpenBeforeTheSwingStep) {
    for (const int key : {keys::kF1, keys::kF10}) {
        SCOPED_TRACE(key);
        Game g;
        g.start_with(U"LÓ*x");
        g.choose_all(U"ABCDEFGHIJKMNPR");  // fifteen wrong: the game is lost
        ASSERT_TRUE(g.state.figure_swinging());
        g.world.answer = kAnswerNo;
        const int before = g.state.controls().Picture1_cell;
        g.key_down(key);
        EXPECT_EQ(g.world.cell_behind_window, std::vector<int>{before});
        EXPECT_NE(g.state.controls().Picture1_cell, before);
        EXPECT_EQ(g.world.exits, 0);
    }
}

// After a lost game every key swings the figure one frame, the keys that choose nothing too.
class KeyAfterALostGame : public ::testing::TestWithParam<int> {};

TEST_P(KeyAfterALostGame, SwingsTheFigureOneFrame) {
    Lost g;
    ASSERT_EQ(g.state.figure_swinging(), true);
    ASSERT_EQ(g.state.controls().Picture1_cell, 1);
    std::vector<int> frames;
    for (int press = 0; press < 4; ++press) {
        g.key_down(GetParam());
        frames.push_back(g.state.controls().Picture1_cell);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 0, 1}));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyAfterALostGame,
                         ::testing::Values(keys::kTileKeys[0],   // A
                                           keys::kTileKeys[20],  // Ő
                                           keys::kF2, keys::kF5, keys::kEnter, keys::kSpace,
                                           keys::kShift));

TEST(GameState, KeysDoNotSwingBeforeAGameIsLost) {
    Game g;
    g.start_with(U"LÓ*x");
    g.key_down(keys::kF2);
    g.key_down(keys::kTileKeys[0]);
    EXPECT_EQ(g.state.controls().Picture1_cell, 0);
    EXPECT_FALSE(g.state.controls().Picture1_visible);
    // The next task stops the swinging.
    Lost lost;
    lost.start_with(U"PÓ*x");
    lost.key_down(keys::kF2);
    EXPECT_EQ(lost.state.controls().Picture1_cell, 1);
}

// The keys the rules keep to themselves, so that the window gives them to no control: the
// letter keys, F10, and F5 only while the description can still be bought.
TEST(GameState, KeepsTheKeysItActsOn) {
    struct Case {
        const char* name;
        int key;
        bool letter;
        bool kept_with_description;     // while the description can be bought
        bool kept_without_description;  // once it is bought
    };
    const std::vector<Case> cases = {
        {"A", keys::kTileKeys[0], true, true, true},  {"Ő", keys::kTileKeys[20], true, true, true},
        {"Z", keys::kTileKeys[34], true, true, true}, {"F10", keys::kF10, false, true, true},
        {"F5", keys::kF5, false, true, false},        {"F1", keys::kF1, false, false, false},
        {"F2", keys::kF2, false, false, false},       {"Enter", keys::kEnter, false, false, false},
        {"Space", keys::kSpace, false, false, false}, {"Tab", keys::kTab, false, false, false},
        {"Shift", keys::kShift, false, false, false}, {"digit 1", 49, false, false, false},
    };
    Game g;
    g.start_with(U"ŐZÖN*x");
    ASSERT_TRUE(g.state.controls().Label6_visible);
    for (const Case& c : cases) {
        EXPECT_EQ(GameState::letter_key(c.key), c.letter) << c.name;
        EXPECT_EQ(g.state.keeps_key(c.key), c.kept_with_description) << c.name;
    }
    g.state.buy_description();
    ASSERT_FALSE(g.state.controls().Label6_visible);
    for (const Case& c : cases)
        EXPECT_EQ(g.state.keeps_key(c.key), c.kept_without_description) << c.name;
}
