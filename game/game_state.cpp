// The rules of a game: task start and drawing, guessing, the gallows, scoring, game over,
// hints and the timed effects.
#include "game/game_state.h"

#include "platform/caption_number.h"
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

std::u32string number_caption(int value) {
    const std::string digits = std::to_string(value);
    return std::u32string(digits.begin(), digits.end());
}

std::u32string pair_caption(int id, bool word_over) {
    using namespace wordbank;
    const bool country = id <= topic_info(kCountries).base + topic_info(kCountries).count;
    const int country_id = country ? id : country_of(id);
    const PairNames names = word_over ? PairNames::different : pair_names(country_id);
    if (country) {
        std::u32string capital = display_form(capital_of(id));
        if (names == PairNames::same) capital = text::kSameNameCapital;
        if (names == PairNames::one_holds_other) capital = text::kAlikeNameCapital;
        return std::u32string(text::kCapitalPrefix) + capital;
    }
    std::u32string of = display_form(country_id);
    if (names == PairNames::same) of = text::kSameNameCountry;
    if (names == PairNames::one_holds_other) of = text::kAlikeNameCountry;
    return of + std::u32string(text::kCapitalSuffix);
}

void GameState::load(const std::u32string& time_of_day) {
    start_time = fit_to(time_of_day, 8);
    total_points = 0;
    game_window_open = 1;
    services_.effects.set_on(true);
    show_gallows(0);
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
    const int answer = services_.dialogs.message_box(
        std::u32string(text::kConfirmExit), kQuestionYesNo, std::u32string(text::kWarningTitle));
    if (answer == kAnswerYes) services_.dialogs.exit_program();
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
        services_.dialogs.message_box(std::u32string(text::kNoTopic), kExclamationOk,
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
    if (wrong_guesses == 0) show_gallows(0);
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
        word_topic = 1 + static_cast<int>(kTopics * services_.random.random());
        if (word_topic < 1 || word_topic > kTopics || !c.jelol[word_topic]) continue;
        services_.random.seed_random();
        const TopicInfo topic = topic_info(word_topic);
        const int n = 1 + static_cast<int>(topic.count * services_.random.random());
        drawn_n = n;

        const int id = topic.base + n;
        const auto stored = services_.words.read_entry(id);
        std::optional<std::u32string> paired;
        if (word_topic == kCountries) paired = services_.words.read_entry(capital_of(id));
        if (word_topic == kCapitals) paired = services_.words.read_entry(country_of(id));
        if (!stored || ((word_topic == kCountries || word_topic == kCapitals) && !paired)) {
            services_.dialogs.message_box(std::u32string(text::kNoEntry), kCriticalOk,
                                          std::u32string(text::kErrorTitle));
            c.Command1_enabled = true;
            return;
        }
        switch (word_topic) {
            case kCountries:
                current_word = *stored;
                c.orsz_neve_caption = pair_caption(id, false);
                word_index = n;
                load_flag();
                break;
            case kCapitals:
                current_word = *stored;
                c.orsz_neve_caption = pair_caption(id, false);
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
    const int flag = wordbank::topic_info(wordbank::kCountries).base + word_index;
    if (services_.pictures.flag_available(flag)) {
        c.zaszlo_country = flag;
        return;
    }
    if (flag_error_shown == 1) return;
    services_.dialogs.message_box(std::u32string(text::kNoFlagStart) +
                                      services_.pictures.program_folder() +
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
    if (key_code == keys::kF1) services_.dialogs.open_help();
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

void GameState::show_gallows(int stage) {
    // A picture that cannot be loaded leaves the one shown.
    if (services_.pictures.gallows_available(stage)) c.Image1_stage = stage;
}

void GameState::set_command1_icon(Command1Icon icon) {
    c.Command1_icon = icon;
}

void GameState::focus_command1() {
    ++c.Command1_focus_moves;
}

void GameState::set_topic(int topic, bool ticked) {
    if (topic < 1 || topic > kTopics) return;
    c.jelol[topic] = ticked;
    // Enter then starts the next task.
    focus_command1();
}

void GameState::show_hint(const std::optional<std::u32string>& status,
                          const std::optional<std::u32string>& preview) {
    if (status) c.Label2_caption = *status;
    if (preview) c.Label3_caption = *preview;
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
        services_.effects.play_if_on(audio::Sound::kLetterFound);
        c.Text1.clear();
        update_revealed_text();
        c.kaphato_caption = number_caption(points_available);
        if (word_complete()) word_solved(true);
        return;
    }
    ++wrong_guesses;
    services_.effects.play_if_on(audio::Sound::kLetterMissed);
    show_gallows(wrong_guesses);
    if (const auto icon = icon_for_stage(wrong_guesses)) set_command1_icon(*icon);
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
    focus_command1();
    if (word_topic == wordbank::kCountries && c.jelol[wordbank::kCountries])
        c.zaszlo_visible = true;
    c.ossz_pont_caption = number_caption(total_points);
    c.kaphato_caption.clear();
    show_whole_caption();
    c.orsz_neve_visible = true;
    if (full_form) services_.effects.play_if_on(audio::Sound::kWordGuessed);
}

void GameState::show_whole_caption() {
    if (word_topic == wordbank::kCountries || word_topic == wordbank::kCapitals)
        c.orsz_neve_caption = pair_caption(wordbank::topic_info(word_topic).base + drawn_n, true);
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
    const int final_score = caption_number(c.ossz_pont_caption);
    wrong_guesses = 0;
    services_.effects.play_if_on(audio::Sound::kHanged);
    set_mixed_topics();
    show_whole_caption();
    c.orsz_neve_visible = true;
    if (word_topic == wordbank::kCountries) c.zaszlo_visible = true;
    const int table = table_for(mixed_topics == 1 ? 2 : 1, word_topic);
    services_.score_file.extend_score_file(table);
    c.Label2_caption = text::kFatalGuess;
    services_.dialogs.end_of_game_dialog(table, final_score);
    c.kaphato_caption.clear();
    c.Text1.clear();
    set_timer3(false);
    c.Command1_caption = text::kNewGame;
    focus_command1();
    c.ossz_pont_caption.clear();
}

void GameState::new_start() {
    const int answer =
        services_.dialogs.message_box(std::u32string(text::kConfirmNewStart), kQuestionYesNo,
                                      std::u32string(text::kWarningTitle));
    if (answer != kAnswerYes) return;
    reset_board();
    c.Command1_caption = text::kNewGame;
    set_command1_icon(Command1Icon::kEmptyGallows);
    show_gallows(0);
    c.kaphato_caption.clear();
    wrong_guesses = 0;
    c.orsz_neve_caption.clear();
    task_number = 0;
    c.Label6_visible = false;
    focus_command1();
}

void GameState::buy_letter(int cell) {
    if (cell < 0 || cell >= kCells || c.mi_ez[cell] != U"_") return;
    const bool on_sale = letter_on_sale(hints_taken, word_length);
    ++hints_taken;
    if (!on_sale) return;
    services_.effects.play_if_on(audio::Sound::kHintLetter);
    c.mi_ez_blue[cell] = true;
    points_available -= letter_price(cell);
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
    c.kaphato_caption = number_caption(caption_number(c.kaphato_caption) - kDescriptionPrice);
    points_available -= kDescriptionPrice;
    c.Label6_visible = false;
}

}  // namespace kelmora::game
