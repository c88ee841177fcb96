// The built-in word bank: 752 entries with the ids 101 to 852 in six topics, the pairing
// of countries with capitals, and the plain display forms of five two-row names.
// No randomness and no caching: every read goes to the compiled-in table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmora::wordbank {

constexpr int kFirstId = 101;
constexpr int kLastId = 852;
constexpr int kCapitalOffset = 159;  // the capital of country c is entry c + 159

enum Topic : int {
    kCountries = 1,
    kPlants = 2,
    kAnimals = 3,
    kCapitals = 4,
    kPersons = 5,
    kGeography = 6
};

struct TopicInfo {
    int base;      // the n-th entry of the topic (n from 1) has the id base + n
    int count;     // entries in the topic
    bool starred;  // entries hold "word*description"
};

constexpr TopicInfo topic_info(int topic) {
    switch (topic) {
        case kCountries:
            return {100, 159, false};
        case kPlants:
            return {555, 118, true};
        case kAnimals:
            return {418, 137, true};
        case kCapitals:
            return {259, 159, false};
        case kPersons:
            return {673, 119, true};
        case kGeography:
            return {792, 60, true};
        default:
            return {0, 0, false};
    }
}

// The entry with this id exactly as stored, or nothing for an id that holds no text.
std::optional<std::u32string> entry(int id);

// An entry of a "*" topic: trimmed at both ends, then cut at its first "*".
struct Split {
    std::u32string word;
    std::u32string description;
};
Split split_entry(std::u32string_view entry);

constexpr int capital_of(int country_id) {
    return country_id + kCapitalOffset;
}
constexpr int country_of(int capital_id) {
    return capital_id - kCapitalOffset;
}

// The name of a country or capital as the caption line shows it: the stored word, except
// for the five names whose stored form carries the break of the two-row layout.
std::u32string display_form(int id);

// How the name of a country and that of its capital stand to each other: the same name
// ("KUVAIT"), one holding the other ("MEXIKÓ", "MEXIKÓVÁROS") or different names.
enum class PairNames { different, same, one_holds_other };
PairNames pair_names(int country_id);

// Spaces removed at both ends (only spaces, as the game's text functions do).
std::u32string trim(std::u32string_view text);

}  // namespace kelmora::wordbank
