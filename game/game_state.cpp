// The rules of a game: task start and drawing, guessing, the gallows, scoring, game over,
// hints and the timed effects.
#include "game/game_state.h"

#include "platform/message_styles.h"
#include "wordbank/word_bank.h"

namespace kelmora::game {

namespace {

// Pads with spaces or truncates to exactly `width` characters. For example, "9:05" becomes "9:05
// " for width 8.
std::u32string fit_to(std::u32string text, std::size_t width) {
    text.resize(width, U' ');
    return text;
}

// Shifts ASCII a–z down by 32 and maps the listed accented lowercase letters to their capitals.
// Any other character, capitals included, is returned unchanged.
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

// The digits and minus sign are ASCII, so widening each char gives the same text; for example, -5
// gives U"-5".
std::u32string number_caption(int value) {
    const std::string digits = std::to_string(value);
    return std::u32string(digits.begin(), digits.end());
}

// Ids not above the countries' base plus count are treated as countries, whose caption names the
// capital; other ids name their country. When pair_names says the two names are the same or one
// holds the other, a fixed text replaces the name so it does not give the word away. With
// word_over set, the names count as different, so the real name shows once the word is over.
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

std::u32string GameState::kaphato_caption() const {
    return c.kaphato_shown ? number_caption(points_available_) : std::u32string();
}

std::u32string GameState::ossz_pont_caption() const {
    return c.ossz_pont_shown ? number_caption(total_points_) : std::u32string();
}

// Requests come out in the order they were queued, and nullopt marks an empty queue, so a caller
// can loop until it is empty.
std::optional<Request> GameState::take_request() {
    if (requests_.empty()) return std::nullopt;
    Request next = std::move(requests_.front());
    requests_.pop_front();
    return next;
}

void GameState::ask(Request::Kind kind, std::u32string_view prompt, int style,
                    std::u32string_view title) {
    Request request;
    request.kind = kind;
    request.prompt = prompt;
    request.style = style;
    request.title = title;
    requests_.push_back(std::move(request));
}

// The time text is held at exactly 8 characters. Sound is switched on and the empty gallows shown.
void GameState::load(const std::u32string& time_of_day) {
    const Step step(*this);
    start_time_ = fit_to(time_of_day, 8);
    total_points_ = 0;
    services_.effects.set_on(true);
    show_gallows(0);
}

// Tiles are numbered from 1, while kTileLetters is indexed from 0.
void GameState::restore_letters() {
    for (int i = 1; i <= kTiles; ++i) c.Label1[i] = std::u32string(1, kTileLetters[i - 1]);
}

void GameState::reset_board() {
    restore_letters();
    for (auto& cell : c.mi_ez) cell.clear();
    c.ossz_pont_shown = true;
    c.Picture1_visible = false;
    total_points_ = 0;
    c.topics_visible = true;
    c.Command1_enabled = true;
}

void GameState::confirm_exit() {
    const Step step(*this);
    ask(Request::Kind::kConfirmExit, text::kConfirmExit, kQuestionYesNo, text::kWarningTitle);
}

int GameState::ticked_topics() const {
    int ticked = 0;
    for (int t = 1; t <= kTopics; ++t) ticked += c.jelol[t] ? 1 : 0;
    return ticked;
}

// The timers and the hint count are reset before the topic check, so a refused start still clears
// them. A caption of kNewGame, set by end_of_game_closed and new_start_confirmed, restarts the
// task count and the board. wrong_guesses_ carries over from task to task; the gallows is redrawn
// empty only when it is 0.
void GameState::start_task() {
    const Step step(*this);
    c.Text1.clear();
    hints_taken_ = 0;
    swinging_ = false;
    c.Timer1_on = false;
    c.Timer2_on = false;
    set_timer3(true);
    if (ticked_topics() == 0) {
        ask(Request::Kind::kMessage, text::kNoTopic, kExclamationOk, text::kNoTopicTitle);
        return;
    }
    if (c.Command1_caption == text::kNewGame) {
        task_number_ = 0;
        reset_board();
    }
    ++task_number_;
    c.Label8_caption = number_caption(task_number_) + std::u32string(text::kTaskSuffix);
    c.topics_visible = false;
    c.Label7_visible = false;
    c.Label6_visible = true;
    if (wrong_guesses_ == 0) show_gallows(0);
    c.Command1_enabled = false;
    c.Command1_caption = text::kNextWord;
    restore_letters();
    points_available_ = kPointsPerWord;
    c.kaphato_shown = true;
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
        current_word_.clear();
        // random() is taken as being in [0,1), which gives topics 1..kTopics. Out-of-range or
        // unticked topics are drawn again; start_task has already made sure at least one topic is
        // ticked.
        word_topic_ = 1 + static_cast<int>(kTopics * services_.random.random());
        if (word_topic_ < 1 || word_topic_ > kTopics || !c.jelol[word_topic_]) continue;
        services_.random.seed_random();
        const TopicInfo topic = topic_info(word_topic_);
        // Gives an entry from 1 to count; for example, count 200 and a draw of 0.4995 give 1 + 99
        // = 100.
        const int n = 1 + static_cast<int>(topic.count * services_.random.random());
        entry_number_ = n;

        const int id = topic.base + n;
        const auto stored = services_.words.read_entry(id);
        std::optional<std::u32string> paired;
        if (word_topic_ == kCountries) paired = services_.words.read_entry(capital_of(id));
        if (word_topic_ == kCapitals) paired = services_.words.read_entry(country_of(id));
        // A missing entry, or a country or capital without its pair, queues an error and enables
        // the button again so that a new task can be started. The word stays empty.
        if (!stored || ((word_topic_ == kCountries || word_topic_ == kCapitals) && !paired)) {
            ask(Request::Kind::kMessage, text::kNoEntry, kCriticalOk, text::kErrorTitle);
            c.Command1_enabled = true;
            return;
        }
        switch (word_topic_) {
            case kCountries:
                current_word_ = *stored;
                c.orsz_neve_caption = pair_caption(id, false);
                load_flag();
                break;
            case kCapitals:
                current_word_ = *stored;
                c.orsz_neve_caption = pair_caption(id, false);
                break;
            default: {
                const Split split = split_entry(*stored);
                current_word_ = split.word;
                c.orsz_neve_caption = split.description;
                break;
            }
        }
        // Draws again until the word differs from the previous task's word.
        if (current_word_ != previous_word_) break;
    }
    previous_word_ = current_word_;
    // The trimmed length is what letter_on_sale is given in buy_letter.
    word_length_ = static_cast<int>(wordbank::trim(current_word_).size());
    // Each cell holds one letter of the word. The board shows hyphens as they are, letters as "_",
    // and spaces and cells past the word as blanks.
    for (int cell = 0; cell < kCells; ++cell) {
        const auto k = static_cast<std::size_t>(cell);
        word_letters_[cell] =
            k < current_word_.size() ? current_word_.substr(k, 1) : std::u32string();
        if (k < current_word_.size() && current_word_[k] == U'-') {
            c.mi_ez[cell] = U"-";
        } else if (k < current_word_.size() && current_word_[k] != U' ') {
            c.mi_ez[cell] = U"_";
        } else {
            c.mi_ez[cell] = U" ";
        }
    }
    // The completeness test compares the cells with the word: start it from this word's
    // own board, so that a finished word of an earlier task can never stand in for it.
    update_revealed_text();
}

// The flag's id is the countries' base plus the drawn entry number. The error is queued at most
// once per GameState, and a failure enables the button.
void GameState::load_flag() {
    const int flag = wordbank::topic_info(wordbank::kCountries).base + entry_number_;
    if (services_.pictures.load_flag_picture(flag)) {
        c.zaszlo_country = flag;
        return;
    }
    if (flag_error_shown_) return;
    ask(Request::Kind::kMessage,
        std::u32string(text::kNoFlagStart) + services_.pictures.program_folder() +
            std::u32string(text::kNoFlagEnd),
        kCriticalOk, text::kErrorTitle);
    flag_error_shown_ = true;
    c.Command1_enabled = true;
}

// Timer3 is switched off, which counts a restart, before the button check, so a click between
// tasks still counts. The letter reaches judge_letter through Text1.
void GameState::tile_click(int tile) {
    const Step step(*this);
    if (tile < 1 || tile > kTiles || c.Label1[tile].empty()) return;
    set_timer3(false);
    if (c.Command1_enabled) return;
    c.Text1 = c.Label1[tile];
    judge_letter();
    if (end_of_game_asked()) {
        // The letter's tile stays while the end-of-game windows are open.
        fatal_tile_ = tile;
        return;
    }
    c.Text1.clear();
    c.Label1[tile].clear();
}

bool GameState::end_of_game_asked() const {
    for (const Request& request : requests_) {
        if (request.kind == Request::Kind::kEndOfGame) return true;
    }
    return false;
}

void GameState::update_revealed_text() {
    revealed_text_.clear();
    for (const auto& cell : c.mi_ez) revealed_text_ += cell;
}

// Unrevealed cells hold "_", so the two trimmed texts match only when every letter is shown;
// spaces and hyphens match from the start.
bool GameState::word_complete() const {
    return wordbank::trim(revealed_text_) == wordbank::trim(current_word_);
}

// Each switch-off is counted in Timer3_restarts, whatever the timer's state.
void GameState::set_timer3(bool on) {
    if (!on) ++c.Timer3_restarts;
    c.Timer3_on = on;
}

void GameState::show_gallows(int stage) {
    // A picture that cannot be loaded leaves the one shown.
    if (services_.pictures.load_gallows_picture(stage)) c.Image1_stage = stage;
}

void GameState::focus_command1() {
    ++c.Command1_focus_moves;
}

void GameState::set_topic(int topic, bool ticked) {
    const Step step(*this);
    if (topic < 1 || topic > kTopics) return;
    c.jelol[topic] = ticked;
    // Enter then starts the next task.
    focus_command1();
}

// A nullopt leaves its caption as it is.
void GameState::show_hint(const std::optional<std::u32string>& status,
                          const std::optional<std::u32string>& preview) {
    const Step step(*this);
    if (status) c.Label2_caption = *status;
    if (preview) c.Label3_caption = *preview;
}

// Letters are uppercased before comparing, and every matching cell is revealed. A letter that is
// already shown counts as found again, with no penalty. A miss advances the gallows and changes
// the button icon; reaching kGallowsStages misses ends the game.
void GameState::judge_letter() {
    if (word_complete() || c.Text1.empty()) return;
    bool found = false;
    const std::u32string letter = upper(c.Text1);
    for (int cell = 0; cell < kCells; ++cell) {
        if (word_letters_[cell] == letter) {
            c.mi_ez[cell] = word_letters_[cell];
            found = true;
        }
    }
    set_timer3(true);
    if (found) {
        services_.effects.play_if_on(audio::Sound::kLetterFound);
        c.Text1.clear();
        update_revealed_text();
        c.kaphato_shown = true;
        if (word_complete()) word_solved(true);
        return;
    }
    ++wrong_guesses_;
    services_.effects.play_if_on(audio::Sound::kLetterMissed);
    show_gallows(wrong_guesses_);
    if (const auto icon = icon_for_stage(wrong_guesses_)) c.Command1_icon = *icon;
    if (wrong_guesses_ >= kGallowsStages) game_over();
}

// The word is solved, by a guessed letter or by a bought one (which ends it quietly): its
// points go over to the total, and a description bought after it costs from nothing.
void GameState::word_solved(bool guessed) {
    total_points_ += points_available_;
    points_available_ = 0;
    c.Command1_enabled = true;
    // Only a guessed word starts the blinking on Timer2 and the sound; a bought last letter ends
    // the word quietly.
    if (guessed) {
        c.Label7_visible = true;
        c.Label6_visible = false;
        c.Timer2_on = true;
    }
    focus_command1();
    // The flag is shown only if the word was a country and that topic is still ticked.
    if (word_topic_ == wordbank::kCountries && c.jelol[wordbank::kCountries])
        c.zaszlo_visible = true;
    c.ossz_pont_shown = true;
    c.kaphato_shown = false;
    show_whole_caption();
    c.orsz_neve_visible = true;
    if (guessed) services_.effects.play_if_on(audio::Sound::kWordGuessed);
}

void GameState::show_whole_caption() {
    if (word_topic_ == wordbank::kCountries || word_topic_ == wordbank::kCapitals)
        c.orsz_neve_caption =
            pair_caption(wordbank::topic_info(word_topic_).base + entry_number_, true);
}

// Cycles the phase 1→2→3→4→1 and hides the caption on phase 1. Timer2 is switched off and then on
// each step.
void GameState::blink_step() {
    const Step step(*this);
    c.Timer2_on = false;
    ++animation_phase_;
    if (animation_phase_ > 4) animation_phase_ = 1;
    c.orsz_neve_visible = animation_phase_ != 1;
    c.Timer2_on = true;
}

// A scores_closed of 0 stops Timer1. Otherwise only a hanged figure swings.
void GameState::timer1_tick(int scores_closed) {
    const Step step(*this);
    if (scores_closed == 0) {
        c.Timer1_on = false;
        return;
    }
    if (swinging_) swing_step();
}

void GameState::switch_timer1_on() {
    const Step step(*this);
    c.Timer1_on = true;
}

// The phase runs 0→1→2→3→0 and the picture cell follows it; the caption is hidden on phase 1, as
// it is in blink_step.
void GameState::swing_step() {
    const int p = animation_phase_;
    animation_phase_ = p + 1;
    if (p == 3) animation_phase_ = 0;
    c.Picture1_cell = animation_phase_;
    c.orsz_neve_visible = animation_phase_ != 1;
}

void GameState::reveal_word() {
    for (int cell = 0; cell < kCells; ++cell) c.mi_ez[cell] = word_letters_[cell];
    c.topics_visible = true;
    c.Command1_enabled = true;
    c.Label6_visible = false;
}

// Two or more ticked topics share the mixed table. Otherwise the table comes from the topic of the
// last word.
int GameState::table_for(int ticked, int last_topic) {
    if (ticked >= 2) return kMixedTopicsTable;
    return kTableOfTopic[last_topic];
}

// The fifteenth wrong letter: the word is shown, the figure hangs, and the window is asked
// for the score file, the end-of-game dialog and the score table; the game ends in
// end_of_game_closed() once they are closed.
void GameState::game_over() {
    c.Picture1_visible = true;
    c.Picture1_cell = 1;
    animation_phase_ = 1;
    swinging_ = true;
    c.Timer1_on = true;
    set_timer3(false);
    reveal_word();
    c.kaphato_shown = false;
    // Resetting this here is what lets the next start_task draw the empty gallows.
    wrong_guesses_ = 0;
    services_.effects.play_if_on(audio::Sound::kHanged);
    show_whole_caption();
    c.orsz_neve_visible = true;
    if (word_topic_ == wordbank::kCountries) c.zaszlo_visible = true;
    c.Label2_caption = text::kFatalGuess;
    // The queued kEndOfGame request is what end_of_game_asked finds, so tile_click keeps the last
    // tile until this game is closed.
    Request end;
    end.kind = Request::Kind::kEndOfGame;
    end.table = table_for(ticked_topics(), word_topic_);
    end.score = total_points_;
    requests_.push_back(std::move(end));
}

// The kNewGame caption makes the next start_task reset the board and the count. The tile kept by
// tile_click is cleared here.
void GameState::end_of_game_closed() {
    const Step step(*this);
    c.kaphato_shown = false;
    c.Text1.clear();
    set_timer3(false);
    c.Command1_caption = text::kNewGame;
    focus_command1();
    c.ossz_pont_shown = false;
    if (fatal_tile_) {
        c.Text1.clear();
        c.Label1[fatal_tile_].clear();
        fatal_tile_ = 0;
    }
}

void GameState::new_start() {
    const Step step(*this);
    ask(Request::Kind::kConfirmNewStart, text::kConfirmNewStart, kQuestionYesNo,
        text::kWarningTitle);
}

// Besides what reset_board does, this also clears the miss count, the gallows, the task count and
// the caption.
void GameState::new_start_confirmed() {
    const Step step(*this);
    reset_board();
    c.Command1_caption = text::kNewGame;
    c.Command1_icon = Command1Icon::kEmptyGallows;
    show_gallows(0);
    c.kaphato_shown = false;
    wrong_guesses_ = 0;
    c.orsz_neve_caption.clear();
    task_number_ = 0;
    c.Label6_visible = false;
    focus_command1();
}

// Only cells still showing "_" can be bought. hints_taken_ grows even when letter_on_sale refuses,
// so refused tries count toward later decisions. A bought letter that completes the word ends it
// through word_solved(false).
void GameState::buy_letter(int cell) {
    const Step step(*this);
    if (cell < 0 || cell >= kCells || c.mi_ez[cell] != U"_") return;
    const bool on_sale = letter_on_sale(hints_taken_, word_length_);
    ++hints_taken_;
    if (!on_sale) return;
    services_.effects.play_if_on(audio::Sound::kHintLetter);
    c.mi_ez_blue[cell] = true;
    points_available_ -= letter_price(cell);
    c.kaphato_shown = true;
    c.mi_ez[cell] = word_letters_[cell];
    update_revealed_text();
    if (word_complete()) word_solved(false);
}

// Each call subtracts the price again; after word_solved the points are 0, so the cost is taken
// from nothing.
void GameState::buy_description() {
    const Step step(*this);
    c.orsz_neve_visible = true;
    points_available_ -= kDescriptionPrice;
    c.kaphato_shown = true;
    c.Label6_visible = false;
}

}  // namespace kelmora::game
