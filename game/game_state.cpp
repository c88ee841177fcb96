// The rules of a game: task start and drawing, guessing, the gallows, scoring, game over,
// hints and the timed effects.
#include "game/game_state.h"

#include "platform/key_codes.h"
#include "platform/message_styles.h"
#include "wordbank/word_bank.h"

namespace kelmora::game {

namespace {

std::u32string fit_to(std::u32string text, std::size_t width) {
    text.resize(width, U' ');
    return text;
}

char32_t upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    switch (c) {
        case U'á':
            return U'Á';
        case U'é':
            return U'É';
        case U'í':
            return U'Í';
        case U'ó':
            return U'Ó';
        case U'ö':
            return U'Ö';
        case U'ő':
            return U'Ő';
        case U'ú':
            return U'Ú';
        case U'ü':
            return U'Ü';
        case U'ű':
            return U'Ű';
        default:
            return c;
    }
}

std::u32string upper(const std::u32string& text) {
    std::u32string out = text;
    for (char32_t& ch : out) ch = upper(ch);
    return out;
}

}  // namespace

int caption_value(const std::u32string& caption) {
    std::size_t i = 0;
    while (i < caption.size() && caption[i] == U' ') ++i;
    bool negative = false;
    if (i < caption.size() && (caption[i] == U'-' || caption[i] == U'+')) {
        negative = caption[i] == U'-';
        ++i;
    }
    long value = 0;
    for (; i < caption.size() && caption[i] >= U'0' && caption[i] <= U'9'; ++i) {
        value = value * 10 + (caption[i] - U'0');
        if (value > 1000000) break;
    }
    return static_cast<int>(negative ? -value : value);
}

std::u32string number_caption(int value) {
    const std::string digits = std::to_string(value);
    return std::u32string(digits.begin(), digits.end());
}

void GameState::load(const std::u32string& time_of_day) {
    start_time = fit_to(time_of_day, 8);
    total_points = 0;
    game_window_open = 1;
    sound_on = 1;
    if (services_.load_gallows(0)) c.Image1_stage = 0;
}

void GameState::restore_letters() {
    for (int i = 1; i <= kTiles; ++i) c.Label1[i] = std::u32string(1, kTileLetters[i - 1]);
}

void GameState::reset_board() {
    restore_letters();
    for (auto& cell : c.mi_ez) cell.clear();
    c.ossz_pont_caption = U"0";
    c.Picture1_visible = false;
    total_points = 0;
    c.topics_visible = true;
    c.Command1_enabled = true;
}

void GameState::confirm_exit() {
    const int answer = services_.message_box(std::u32string(text::kConfirmExit), kQuestionYesNo,
                                             std::u32string(text::kWarningTitle));
    if (answer == kAnswerYes) services_.exit_program();
}

int GameState::ticked_topics() const {
    int ticked = 0;
    for (int t = 1; t <= kTopics; ++t) ticked += c.jelol[t] ? 1 : 0;
    return ticked;
}

void GameState::start_task() {
    c.Text1.clear();
    hints_taken = 0;
    swinging = 0;
    c.Timer1_on = false;
    c.Timer2_on = false;
    set_timer3(true);
    if (ticked_topics() == 0) {
        services_.message_box(std::u32string(text::kNoTopic), kExclamationOk,
                              std::u32string(text::kNoTopicTitle));
        return;
    }
    if (c.Command1_caption == text::kNewGame) {
        task_number = 0;
        reset_board();
    }
    ++task_number;
    c.Label8_caption = number_caption(task_number) + std::u32string(text::kTaskSuffix);
    c.topics_visible = false;
    c.Label7_visible = false;
    c.Label6_visible = true;
    if (wrong_guesses == 0 && services_.load_gallows(0)) c.Image1_stage = 0;
    c.Command1_enabled = false;
    c.Command1_caption = text::kNextWord;
    restore_letters();
    points_available = kPointsPerWord;
    c.kaphato_caption = number_caption(kPointsPerWord);
    c.orsz_neve_visible = false;
    c.zaszlo_visible = false;
    for (int cell = 0; cell < kCells; ++cell) {
        c.mi_ez[cell].clear();
        c.mi_ez_blue[cell] = false;
    }
    draw_entry();
}

void GameState::draw_entry() {
    using namespace wordbank;
    for (;;) {
        current_word.clear();
        word_topic = 1 + static_cast<int>(kTopics * services_.random());
        if (word_topic < 1 || word_topic > kTopics || !c.jelol[word_topic]) continue;
        services_.seed_random();
        const TopicInfo topic = topic_info(word_topic);
        const int n = 1 + static_cast<int>(topic.count * services_.random());
        drawn_n = n;

        const auto stored = services_.read_entry(topic.base + n);
        std::optional<std::u32string> paired;
        if (word_topic == kCountries) paired = services_.read_entry(topic_info(kCapitals).base + n);
        if (word_topic == kCapitals) paired = services_.read_entry(topic_info(kCountries).base + n);
        if (!stored || ((word_topic == kCountries || word_topic == kCapitals) && !paired)) {
            services_.message_box(std::u32string(text::kNoEntry), kCriticalOk,
                                  std::u32string(text::kErrorTitle));
            c.Command1_enabled = true;
            return;
        }
        switch (word_topic) {
            case kCountries:
                current_word = *stored;
                c.orsz_neve_caption =
                    std::u32string(text::kCapitalPrefix) + (n == 126 ? display_form(385) : *paired);
                word_index = n;
                load_flag();
                break;
            case kCapitals:
                current_word = *stored;
                if (n == 13 || n == 26 || n == 94 || n == 152) {
                    c.orsz_neve_caption = display_form(topic_info(kCountries).base + n) +
                                          std::u32string(text::kCapitalSuffix);
                } else {
                    c.orsz_neve_caption = *paired + std::u32string(text::kCapitalSuffix);
                }
                break;
            default: {
                const Split split = split_entry(*stored);
                current_word = split.word;
                c.orsz_neve_caption = split.description;
                break;
            }
        }
        if (current_word != previous_word) break;
    }
    previous_word = current_word;
    word_length = static_cast<int>(wordbank::trim(current_word).size());
    for (int cell = 0; cell < kCells; ++cell) {
        const auto k = static_cast<std::size_t>(cell);
        word_letters[cell] = k < current_word.size() ? current_word.substr(k, 1) : std::u32string();
        if (k < current_word.size() && current_word[k] == U'-') {
            c.mi_ez[cell] = U"-";
        } else if (k < current_word.size() && current_word[k] != U' ') {
            c.mi_ez[cell] = U"_";
        } else {
            c.mi_ez[cell] = U" ";
        }
    }
    // The completeness test compares the cells with the word: start it from this word's
    // own board, so that a finished word of an earlier task can never stand in for it.
    update_revealed_text();
}

void GameState::load_flag() {
    if (services_.load_flag(wordbank::topic_info(wordbank::kCountries).base + word_index)) {
        c.zaszlo_country = wordbank::topic_info(wordbank::kCountries).base + word_index;
        return;
    }
    if (flag_error_shown == 1) return;
    services_.message_box(std::u32string(text::kNoFlagStart) + services_.program_folder() +
                              std::u32string(text::kNoFlagEnd),
                          kCriticalOk, std::u32string(text::kErrorTitle));
    flag_error_shown = 1;
    c.Command1_enabled = true;
}

void GameState::tile_click(int tile) {
    if (tile < 1 || tile > kTiles || c.Label1[tile].empty()) return;
    set_timer3(false);
    if (c.Command1_enabled) return;
    c.Text1 = c.Label1[tile];
    judge_letter();
    c.Text1.clear();
    c.Label1[tile].clear();
}

void GameState::key_down(int key_code) {
    if (key_code == keys::kF1) services_.open_help();
    if (key_code == keys::kF10) confirm_exit();
    if (swinging == 1) swing_step();
    if (key_code == keys::kF5 && c.Label6_visible) {
        buy_description();
        return;
    }
    if (const int tile = keys::tile_for_key(key_code)) {
        key_tile_index = tile;
        tile_click(tile);
    }
}

void GameState::update_revealed_text() {
    revealed_text.clear();
    for (const auto& cell : c.mi_ez) revealed_text += cell;
}

bool GameState::word_complete() const {
    return wordbank::trim(revealed_text) == wordbank::trim(current_word);
}

void GameState::set_timer3(bool on) {
    if (!on) ++c.Timer3_restarts;
    c.Timer3_on = on;
}

void GameState::play_if_on(int sound_id) {
    if (sound_on == 1) services_.play(sound_id);
}

void GameState::judge_letter() {
    if (word_complete() || c.Text1.empty()) return;
    letter_found = 0;
    const std::u32string letter = upper(c.Text1);
    for (int cell = 0; cell < kCells; ++cell) {
        if (word_letters[cell] == letter) {
            c.mi_ez[cell] = word_letters[cell];
            letter_found = 1;
        }
    }
    set_timer3(true);
    if (letter_found == 1) {
        play_if_on(103);
        c.Text1.clear();
        update_revealed_text();
        c.kaphato_caption = number_caption(points_available);
        if (word_complete()) word_solved(true);
        return;
    }
    ++wrong_guesses;
    play_if_on(105);
    if (services_.load_gallows(wrong_guesses)) c.Image1_stage = wrong_guesses;
    if (const int icon = icon_for_stage(wrong_guesses)) {
        c.Command1_icon = icon;
        services_.set_command1_icon(icon);
    }
    if (wrong_guesses >= kGallowsStages) game_over();
}

void GameState::word_solved(bool full_form) {
    if (full_form) {
        c.Command1_enabled = true;
        c.Label7_visible = true;
        c.Label6_visible = false;
        c.Timer2_on = true;
        total_points += points_available;
    } else {
        total_points += points_available;
        c.Command1_enabled = true;
    }
    services_.focus_command1();
    if (word_topic == wordbank::kCountries && c.jelol[1]) c.zaszlo_visible = true;
    c.ossz_pont_caption = number_caption(total_points);
    c.kaphato_caption.clear();
    c.orsz_neve_visible = true;
    if (full_form) play_if_on(101);
}

void GameState::blink_step() {
    c.Timer2_on = false;
    ++animation_phase;
    if (animation_phase > 4) animation_phase = 1;
    c.orsz_neve_visible = animation_phase != 1;
    c.Timer2_on = true;
}

void GameState::timer1_tick(int scores_closed) {
    if (scores_closed == 0) {
        c.Timer1_on = false;
        return;
    }
    if (swinging == 1) swing_step();
}

void GameState::swing_step() {
    const int p = animation_phase;
    animation_phase = p + 1;
    if (p == 3) animation_phase = 0;
    c.Picture1_cell = animation_phase;
    c.orsz_neve_visible = animation_phase != 1;
}

void GameState::reveal_word() {
    for (int cell = 0; cell < kCells; ++cell) c.mi_ez[cell] = word_letters[cell];
    c.topics_visible = true;
    c.Command1_enabled = true;
    c.Label6_visible = false;
}

void GameState::set_mixed_topics() {
    mixed_topics = ticked_topics() >= 2 ? 1 : 0;
}

int GameState::table_for(int ticked, int last_topic) {
    if (ticked >= 2) return 5;
    switch (last_topic) {
        case 5:
            return 6;
        case 6:
            return 7;
        default:
            return last_topic;
    }
}

void GameState::game_over() {
    c.Picture1_visible = true;
    c.Picture1_cell = 1;
    animation_phase = 1;
    swinging = 1;
    c.Timer1_on = true;
    set_timer3(false);
    reveal_word();
    c.kaphato_caption.clear();
    const int final_score = caption_value(c.ossz_pont_caption);
    wrong_guesses = 0;
    play_if_on(104);
    set_mixed_topics();
    c.orsz_neve_visible = true;
    if (word_topic == wordbank::kCountries) c.zaszlo_visible = true;
    const int table = table_for(mixed_topics == 1 ? 2 : 1, word_topic);
    services_.extend_score_file(table);
    c.Label2_caption = text::kFatalGuess;
    services_.end_of_game_dialog(table, final_score);
    c.kaphato_caption.clear();
    c.Text1.clear();
    set_timer3(false);
    c.Command1_caption = text::kNewGame;
    services_.focus_command1();
    c.ossz_pont_caption.clear();
}

void GameState::new_start() {
    const int answer = services_.message_box(std::u32string(text::kConfirmNewStart), kQuestionYesNo,
                                             std::u32string(text::kWarningTitle));
    if (answer != kAnswerYes) return;
    reset_board();
    c.Command1_caption = text::kNewGame;
    c.Command1_icon = kEmptyGallowsIcon;
    services_.set_command1_icon(kEmptyGallowsIcon);
    if (services_.load_gallows(0)) c.Image1_stage = 0;
    c.kaphato_caption.clear();
    wrong_guesses = 0;
    c.orsz_neve_caption.clear();
    task_number = 0;
    c.Label6_visible = false;
    services_.focus_command1();
}

void GameState::buy_letter(int cell) {
    if (cell < 0 || cell >= kCells || c.mi_ez[cell] != U"_") return;
    ++hints_taken;
    // At most half the word (a half counts): hints_taken > word_length / 2, exactly.
    if (2 * hints_taken > word_length) return;
    play_if_on(106);
    c.mi_ez_blue[cell] = true;
    points_available -= cell == 0 ? kFirstLetterPrice : kLetterPrice;
    c.kaphato_caption = number_caption(points_available);
    reveal_cell(cell);
    update_revealed_text();
    if (word_complete()) word_solved(false);
}

void GameState::reveal_cell(int cell) {
    c.mi_ez[cell] = word_letters[cell];
}

void GameState::buy_description() {
    c.orsz_neve_visible = true;
    c.kaphato_caption = number_caption(caption_value(c.kaphato_caption) - kDescriptionPrice);
    points_available -= kDescriptionPrice;
    c.Label6_visible = false;
}

}  // namespace kelmora::game
