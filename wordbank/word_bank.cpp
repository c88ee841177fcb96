// The built-in word bank.
#include "wordbank/word_bank.h"

#include <array>
#include <utility>

namespace kelmora::wordbank {

// The compiled-in texts, generated from data/wordbank.tsv: entry id is kEntries[id - 101].
extern const char32_t* const kEntries[kLastId - kFirstId + 1];

// The range check comes first because kEntries has exactly 752 slots. Ids the generator left
// unfilled are nullptr, and an empty text also counts as no entry.
std::optional<std::u32string> entry(int id) {
    if (id < kFirstId || id > kLastId) return std::nullopt;
    const char32_t* text = kEntries[id - kFirstId];
    if (text == nullptr || *text == U'\0') return std::nullopt;
    return std::u32string(text);
}

std::u32string trim(std::u32string_view text) {
    const auto first = text.find_first_not_of(U' ');
    // An empty or all-space text has no first non-space, so this returns early rather than
    // computing a length from npos.
    if (first == std::u32string_view::npos) return {};
    const auto last = text.find_last_not_of(U' ');
    return std::u32string(text.substr(first, last - first + 1));
}

Split split_entry(std::u32string_view entry) {
    const std::u32string trimmed = trim(entry);
    const auto star = trimmed.find(U'*');
    // Without a star the whole trimmed text is the word, e.g. "BAKU" gives "BAKU" and "". Only the
    // first star cuts, so "A*b*c" gives "A" and "b*c".
    if (star == std::u32string::npos) return {trimmed, {}};
    return {trimmed.substr(0, star), trimmed.substr(star + 1)};
}

std::u32string display_form(int id) {
    static constexpr std::array<std::pair<int, std::u32string_view>, 5> kPlain = {{
        {113, U"AMERIKAI EGYESÜLT ÁLLAMOK"},
        {126, U"DÉL-AFRIKAI KÖZTÁRSASÁG"},
        {194, U"KOREAI KÖZTÁRSASÁG"},
        {252, U"KÖZÉP-AFRIKAI KÖZTÁRSASÁG"},
        {385, U"BANDAR SERI BEGAWAN"},
    }};
    // Five fixed names are checked before the table; every other id reads as stored.
    for (const auto& [plain_id, plain] : kPlain) {
        if (plain_id == id) return std::u32string(plain);
    }
    return entry(id).value_or(std::u32string());
}

PairNames pair_names(int country_id) {
    const std::u32string country = trim(display_form(country_id));
    const std::u32string capital = trim(display_form(capital_of(country_id)));
    // The trimmed display forms are compared: equal names ("KUVAIT") come first, then containment
    // either way ("MEXIKÓ" inside "MEXIKÓVÁROS").
    if (country == capital) return PairNames::same;
    if (country.find(capital) != std::u32string::npos ||
        capital.find(country) != std::u32string::npos)
        return PairNames::one_holds_other;
    return PairNames::different;
}

}  // namespace kelmora::wordbank
