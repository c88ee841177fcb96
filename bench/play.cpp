// Benchmark: 10,000 tasks played through the rules by a seeded player, with no window.
// Prints the time per letter and per task and the memory in use, by thousands of tasks,
// so that a slowdown or a leak over a long session shows as a trend.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "wordbank/word_bank.h"

using namespace kelmora;
using namespace kelmora::game;

namespace {

// A world that finds every picture and draws from a seeded generator.
class QuietWorld : public WordSource, public RandomSource, public Pictures {
  public:
    std::mt19937_64 engine{2026};
    bool load_gallows_picture(int) override { return true; }
    bool load_flag_picture(int) override { return true; }
    std::u32string program_folder() override { return U"."; }
    std::optional<std::u32string> read_entry(int id) override { return wordbank::entry(id); }
    double random() override { return std::uniform_real_distribution<double>(0, 1)(engine); }
    void seed_random() override {}
};

class SilentEffects : public audio::SoundEffects {
  public:
    void play(audio::Sound) override {}
};

long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// The modal windows asked for, closed at once: a lost game's dialog ends the game.
void close_requests(GameState& state) {
    while (const std::optional<Request> request = state.take_request()) {
        if (request->kind == Request::Kind::kEndOfGame) state.end_of_game_closed();
    }
}

}  // namespace

int main() {
    QuietWorld world;
    SilentEffects effects;
    GameState state(GameServices{world, world, world, effects});
    state.load(U"00:00:00");
    for (int t = 1; t <= kTopics; ++t) state.set_topic(t, true);
    std::mt19937 player(7);

    using clock = std::chrono::steady_clock;
    const int tasks = 10000;
    long letters_in_block = 0;
    double letter_seconds_in_block = 0;
    auto block_start = clock::now();
    std::printf("tasks        ms/task   us/letter   RSS KiB\n");
    std::printf("start                             %7ld\n", resident_kib());
    for (int task = 1; task <= tasks; ++task) {
        state.start_task();
        close_requests(state);
        // Guess letters in a random order until the task ends; now and then buy a letter.
        std::vector<int> order(kTiles);
        for (int i = 0; i < kTiles; ++i) order[i] = i + 1;
        std::shuffle(order.begin(), order.end(), player);
        for (int tile : order) {
            if (state.controls().Command1_enabled) break;
            if (player() % 8 == 0) state.buy_letter(static_cast<int>(player() % kCells));
            if (state.controls().Command1_enabled) break;
            const auto t0 = clock::now();
            state.tile_click(tile);
            letter_seconds_in_block += std::chrono::duration<double>(clock::now() - t0).count();
            close_requests(state);
            ++letters_in_block;
        }
        if (task % 1000 == 0) {
            const double block = std::chrono::duration<double>(clock::now() - block_start).count();
            std::printf("%5d-%5d  %8.4f  %9.3f   %7ld\n", task - 999, task, block * 1000 / 1000,
                        letter_seconds_in_block * 1e6 / static_cast<double>(letters_in_block),
                        resident_kib());
            letters_in_block = 0;
            letter_seconds_in_block = 0;
            block_start = clock::now();
        }
    }
    std::printf("total points of the last game: %d, task %d\n", state.total_points(),
                state.task_number());
    return 0;
}
