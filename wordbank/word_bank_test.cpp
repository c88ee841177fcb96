// Tests of the whole built-in word bank: its id blocks, the form of every entry, the two-row
// layout of long words, the repeated words, the trailing spaces, the pairing of countries
// with capitals, the display forms, and the reading functions.
#include "wordbank/word_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/rules.h"
#include "platform/utf8.h"

namespace kelmora::wordbank {
namespace {

std::string utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) kelmora::utf8::append(out, c);
    return out;
}

std::string in_quotes(std::u32string_view text) {
    std::string quoted = "\"";  // appended: GCC 12 -O3 warns (-Wrestrict) about `"\"" + string`
    quoted += utf8(text);
    quoted += '"';
    return quoted;
}

// The topics as the bank lays them out, in id order.
struct TopicRow {
    const char* name;
    int topic;
    int first_id;
    int last_id;
    bool starred;
    int shortest_description;  // 0 for the topics without descriptions
};

constexpr TopicRow kTopics[] = {
    {"Countries", kCountries, 101, 259, false, 0}, {"Capitals", kCapitals, 260, 418, false, 0},
    {"Animals", kAnimals, 419, 555, true, 8},      {"Plants", kPlants, 556, 673, true, 8},
    {"Persons", kPersons, 674, 792, true, 11},     {"Geography", kGeography, 793, 852, true, 8},
};

constexpr int kRow = game::kRowCells;
constexpr int kLongestWord = 31;
constexpr int kLongestStoredWord = 2 * kRow;
constexpr int kLongestDescription = 69;
constexpr int kLongestEntry = 86;

int topic_of(int id) {
    for (const TopicRow& row : kTopics) {
        if (id >= row.first_id && id <= row.last_id) return row.topic;
    }
    return 0;
}

bool is_starred(int id) {
    const int topic = topic_of(id);
    return topic != kCountries && topic != kCapitals;
}

std::u32string stored(int id) {
    auto text = entry(id);
    EXPECT_TRUE(text.has_value()) << "entry " << id;
    return text.value_or(std::u32string());
}

// The word of an entry as the board takes it: countries and capitals as stored, the others
// split at their star.
std::u32string stored_word(int id) {
    const std::u32string text = stored(id);
    if (!is_starred(id)) return text;
    return text.substr(0, text.find(U'*'));
}

std::u32string word(int id) {
    return trim(stored_word(id));
}

std::u32string description(int id) {
    return split_entry(stored(id)).description;
}

bool is_tile_letter(char32_t c) {
    return std::find(game::kTileLetters.begin(), game::kTileLetters.end(), c) !=
           game::kTileLetters.end();
}

bool is_description_char(char32_t c) {
    static const std::u32string kAccented = U"áéíóöőúüűÁÉÍÓÖŐÚÜŰ";
    static const std::u32string kSigns = U" !%'(),-./:;?";
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           kAccented.find(c) != std::u32string::npos || kSigns.find(c) != std::u32string::npos;
}

// ---------------------------------------------------------------------------------------
// Rules that hold for every entry of a topic.

class TopicTest : public testing::TestWithParam<TopicRow> {};

TEST_P(TopicTest, InfoMatchesTheIdBlock) {
    const TopicRow& row = GetParam();
    const TopicInfo info = topic_info(row.topic);
    EXPECT_EQ(info.base, row.first_id - 1);
    EXPECT_EQ(info.count, row.last_id - row.first_id + 1);
    EXPECT_EQ(info.starred, row.starred);
}

TEST_P(TopicTest, EveryIdOfTheBlockHoldsAnEntry) {
    const TopicRow& row = GetParam();
    for (int id = row.first_id; id <= row.last_id; ++id) {
        const auto text = entry(id);
        ASSERT_TRUE(text.has_value()) << "entry " << id;
        EXPECT_FALSE(text->empty()) << "entry " << id;
        EXPECT_LE(static_cast<int>(text->size()), kLongestEntry) << "entry " << id;
    }
}

TEST_P(TopicTest, StarSeparatesWordAndDescription) {
    const TopicRow& row = GetParam();
    for (int id = row.first_id; id <= row.last_id; ++id) {
        const std::u32string text = stored(id);
        const auto stars = std::count(text.begin(), text.end(), U'*');
        EXPECT_EQ(stars, row.starred ? 1 : 0) << "entry " << id << " " << in_quotes(text);
        if (!row.starred) continue;
        const auto star = text.find(U'*');
        ASSERT_NE(star, std::u32string::npos);
        ASSERT_GT(star, 0u) << "entry " << id << " has no word";
        ASSERT_LT(star + 1, text.size()) << "entry " << id << " has no description";
        EXPECT_NE(text[star - 1], U' ') << "entry " << id << ": space before the star";
        EXPECT_NE(text[star + 1], U' ') << "entry " << id << ": space after the star";
    }
}

TEST_P(TopicTest, WordsUseOnlyTileLettersSpaceAndHyphen) {
    const TopicRow& row = GetParam();
    for (int id = row.first_id; id <= row.last_id; ++id) {
        for (char32_t c : stored_word(id)) {
            EXPECT_TRUE(is_tile_letter(c) || c == U' ' || c == U'-')
                << "entry " << id << " " << in_quotes(stored_word(id)) << ": U+" << std::hex
                << static_cast<unsigned>(c);
        }
    }
}

TEST_P(TopicTest, WordLengthsFitTheBoard) {
    const TopicRow& row = GetParam();
    for (int id = row.first_id; id <= row.last_id; ++id) {
        const auto length = static_cast<int>(word(id).size());
        EXPECT_GE(length, 2) << "entry " << id << " " << in_quotes(word(id));
        EXPECT_LE(length, kLongestWord) << "entry " << id << " " << in_quotes(word(id));
        EXPECT_LE(static_cast<int>(stored_word(id).size()), kLongestStoredWord) << "entry " << id;
        EXPECT_NE(word(id).front(), U'-') << "entry " << id;
        EXPECT_NE(word(id).back(), U'-') << "entry " << id;
    }
}

// A word of up to 16 characters fills the first row as it is. A longer one is broken once,
// and its second part starts exactly at character 17: the first row ends with a hyphen, or
// with the spaces that fill it up, or (the exact rows) with the 16th letter of the name.
TEST_P(TopicTest, LongWordsBreakIntoTwoRowsOf16) {
    const TopicRow& row = GetParam();
    for (int id = row.first_id; id <= row.last_id; ++id) {
        const std::u32string w = word(id);
        const std::string shown = "entry " + std::to_string(id) + " " + in_quotes(w);
        if (static_cast<int>(w.size()) <= kRow) {
            EXPECT_EQ(w.find(U"  "), std::u32string::npos) << shown;
            continue;
        }
        const std::u32string first = w.substr(0, kRow);
        const std::u32string second = w.substr(kRow);
        EXPECT_NE(second.front(), U' ') << shown << ": second row does not start at 17";
        EXPECT_NE(second.front(), U'-') << shown;
        EXPECT_EQ(second.find(U"  "), std::u32string::npos) << shown;
        const std::u32string filled = trim(first);
        EXPECT_EQ(filled.find(U"  "), std::u32string::npos) << shown;
        const bool ends_in_space = first.back() == U' ';
        const bool ends_in_hyphen = first.back() == U'-';
        const bool exact = !ends_in_space && !ends_in_hyphen;
        EXPECT_TRUE(!exact || row.topic == kPersons) << shown << ": first row not broken";
    }
}

TEST_P(TopicTest, DescriptionsHaveTheirLengthAndCharacters) {
    const TopicRow& row = GetParam();
    if (!row.starred) return;
    for (int id = row.first_id; id <= row.last_id; ++id) {
        const std::u32string d = description(id);
        const std::string shown = "entry " + std::to_string(id) + " " + in_quotes(d);
        EXPECT_GE(static_cast<int>(d.size()), row.shortest_description) << shown;
        EXPECT_LE(static_cast<int>(d.size()), kLongestDescription) << shown;
        for (char32_t c : d) {
            EXPECT_TRUE(is_description_char(c))
                << shown << ": U+" << std::hex << static_cast<unsigned>(c);
        }
        // Mixed case: a description is ordinary text, not a second word.
        EXPECT_TRUE(std::any_of(d.begin(), d.end(), [](char32_t c) {
            return (c >= U'a' && c <= U'z') ||
                   std::u32string_view(U"áéíóöőúüű").find(c) != std::u32string_view::npos;
        })) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(WordBank, TopicTest, testing::ValuesIn(kTopics),
                         [](const testing::TestParamInfo<TopicRow>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------
// The bank as a whole.

TEST(WordBankLayout, BlocksFollowEachOtherWithoutGaps) {
    int next = kFirstId;
    int total = 0;
    for (const TopicRow& row : kTopics) {
        EXPECT_EQ(row.first_id, next) << row.name;
        next = row.last_id + 1;
        total += topic_info(row.topic).count;
    }
    EXPECT_EQ(next, kLastId + 1);
    EXPECT_EQ(total, 752);
    EXPECT_EQ(topic_info(0).count, 0);
    EXPECT_EQ(topic_info(7).count, 0);
}

class IdOutsideTheBankTest : public testing::TestWithParam<int> {};

TEST_P(IdOutsideTheBankTest, HoldsNoEntry) {
    EXPECT_FALSE(entry(GetParam()).has_value());
}

INSTANTIATE_TEST_SUITE_P(WordBank, IdOutsideTheBankTest,
                         testing::Values(INT_MIN, -101, -1, 0, 1, 6, 99, 100, 853, 900, 1000,
                                         INT_MAX));

// Whole entries that must stand in the bank exactly as written, among them the shortest
// description (604), one of the longest (633) and the longest word (552).
struct WholeEntry {
    int id;
    std::u32string_view text;
};

class WholeEntryTest : public testing::TestWithParam<WholeEntry> {};

TEST_P(WholeEntryTest, IsStoredVerbatim) {
    EXPECT_EQ(utf8(stored(GetParam().id)), utf8(GetParam().text)) << "entry " << GetParam().id;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, WholeEntryTest,
    testing::Values(
        WholeEntry{419, U"ELEFÁNT*Az ormányosok rendjébe tartozó növényevő emlős."},
        WholeEntry{430, U"LÓ*Emlős háziállat. /na mi lehet két betűvel?/"},
        WholeEntry{445,
                   U"SÖRÉNYES        HANGYÁSZ*Emlősállat, naponta akár 30 000 rovart is "
                   U"'felfal'"},
        WholeEntry{604, U"NAPRAFORGÓ*/Szotyi/"},
        WholeEntry{633,
                   U"ZAB*Pázsitfűfélékhez tartozó gabonanövény. /Kukutyinban szokták "
                   U"hegyezni/"},
        WholeEntry{793, U"BALATON*Magyarország legnagyobb tava."},
        WholeEntry{852, U"MARIANA-ÁROK*Csendes-óceáni árok, legmélyebb pontja 11 034 m."}));

// Words at the edges of the animal, plant and geography blocks and the special ones named
// in their lists (countries and capitals are all listed below): a block shifted by one, or a
// word spelt differently, shows here.
class ListedWordTest : public testing::TestWithParam<WholeEntry> {};

TEST_P(ListedWordTest, StandsAtItsId) {
    EXPECT_EQ(utf8(stored_word(GetParam().id)), utf8(GetParam().text)) << "entry " << GetParam().id;
}

INSTANTIATE_TEST_SUITE_P(
    WordLists, ListedWordTest,
    testing::Values(
        WholeEntry{419, U"ELEFÁNT"}, WholeEntry{420, U"JÁVORSZARVAS"}, WholeEntry{430, U"LÓ"},
        WholeEntry{445, U"SÖRÉNYES        HANGYÁSZ"},
        WholeEntry{523, U"VÖRÖSFÜLŰ ÉK-   SZERTEKNŐS"}, WholeEntry{534, U"JÁVORSZARVAS"},
        WholeEntry{537, U"KARDSZÁRNYÚ DEL-FIN"},
        WholeEntry{552, U"AUSZTRÁLIAI KÍ- GYÓNYAKÚ TEKNŐS"}, WholeEntry{555, U"FÜLBEMÁSZÓ"},
        WholeEntry{556, U"AKÁC"}, WholeEntry{646, U"ÓRIÁS           TÜNDÉRRÓZSA"},
        WholeEntry{651, U"SALÁTABOGLÁRKA"}, WholeEntry{661, U"KANDELÁBERKAK-  TUSZ"},
        WholeEntry{663, U"SALÁTABOGLÁRKA"}, WholeEntry{673, U"FOKHAGYMA"},
        WholeEntry{793, U"BALATON"}, WholeEntry{795, U"MACDONNELL-     HEGYSÉG"},
        WholeEntry{796, U"NAGY-VIKTÓRIA-  SIVATAG"}, WholeEntry{797, U"FIDZSI-SZIGETEK"},
        WholeEntry{806, U"GERLACHFALVI-   CSÚCS"}, WholeEntry{807, U"FEKETE-ERDŐ"},
        WholeEntry{808, U"PÓ"}, WholeEntry{813, U"GIBRALTÁRI-     SZOROS"}, WholeEntry{824, U"OB"},
        WholeEntry{827, U"KÍNAI NAGY FAL"}, WholeEntry{836, U"ÉSZAK- ÉS KÖZÉP-AMERIKA"},
        WholeEntry{842, U"DUNÁNTÚLI-      KÖZÉPHEGYSÉG"},
        WholeEntry{845, U"HORTOBÁGYI NEM- ZETI PARK"}, WholeEntry{852, U"MARIANA-ÁROK"}));

TEST(WordBankLayout, OnlyTwoPersonsFillTheFirstRowExactly) {
    std::set<int> exact;
    int persons_over_one_row = 0;
    for (int id = kFirstId; id <= kLastId; ++id) {
        const std::u32string w = word(id);
        if (static_cast<int>(w.size()) <= kRow) continue;
        if (topic_of(id) == kPersons) ++persons_over_one_row;
        if (w[kRow - 1] != U' ' && w[kRow - 1] != U'-') exact.insert(id);
    }
    EXPECT_EQ(exact.size(), 2u);
    for (int id : exact) EXPECT_EQ(topic_of(id), kPersons) << "entry " << id;
    EXPECT_EQ(persons_over_one_row, 31);
}

TEST(WordBankLayout, LongestWordHas31Characters) {
    std::size_t longest = 0;
    for (int id = kFirstId; id <= kLastId; ++id) longest = std::max(longest, word(id).size());
    EXPECT_EQ(longest, 31u);
    EXPECT_EQ(word(552).size(), 31u);
}

TEST(WordBankLayout, ShortestDescriptionIsThatOf604) {
    std::size_t shortest = SIZE_MAX;
    for (int id = kFirstId; id <= kLastId; ++id) {
        if (is_starred(id)) shortest = std::min(shortest, description(id).size());
    }
    EXPECT_EQ(shortest, 8u);
    EXPECT_EQ(description(604).size(), shortest);
}

// ---------------------------------------------------------------------------------------
// Trailing spaces: exactly these entries end in one space, no entry starts with one.

TEST(WordBankSpaces, OnlyTheKnownEntriesEndInASpace) {
    const std::set<int> expected = {133, 233, 423, 454, 488, 547, 548, 562};
    std::set<int> found;
    for (int id = kFirstId; id <= kLastId; ++id) {
        const std::u32string text = stored(id);
        EXPECT_NE(text.front(), U' ') << "entry " << id;
        if (text.back() == U' ') found.insert(id);
    }
    EXPECT_EQ(found, expected);
    for (int id : expected) {
        const std::u32string text = stored(id);
        ASSERT_GE(text.size(), 2u);
        EXPECT_NE(text[text.size() - 2], U' ') << "entry " << id << " ends in more than one space";
    }
}

class TrailingSpaceTest : public testing::TestWithParam<int> {};

TEST_P(TrailingSpaceTest, IsGoneAfterTrimmingAndSplitting) {
    const int id = GetParam();
    const std::u32string text = stored(id);
    EXPECT_EQ(trim(text).size(), text.size() - 1);
    if (is_starred(id)) {
        const Split parts = split_entry(text);
        EXPECT_NE(parts.description.back(), U' ');
        EXPECT_EQ(parts.word + U"*" + parts.description + U" ", text);
    }
}

INSTANTIATE_TEST_SUITE_P(WordBankSpaces, TrailingSpaceTest,
                         testing::Values(133, 233, 423, 454, 488, 547, 548, 562));

// ---------------------------------------------------------------------------------------
// Repeated words: each is an entry of its own, and no other word repeats.

TEST(WordBankRepeats, OnlyTheKnownWordsRepeat) {
    std::map<std::string, std::set<int>> ids_of;
    for (int id = kFirstId; id <= kLastId; ++id) ids_of[utf8(word(id))].insert(id);
    std::map<std::string, std::set<int>> repeated;
    for (const auto& [w, ids] : ids_of) {
        if (ids.size() > 1) repeated[w] = ids;
    }
    const std::map<std::string, std::set<int>> expected = {
        {"SZINGAPÚR", {141, 300}},       {"DZSIBUTI", {200, 359}},
        {"GUATEMALA", {148, 307}},       {"KUVAIT", {149, 308}},
        {"PANAMA", {176, 335}},          {"LUXEMBURG", {181, 340}},
        {"VATIKÁN", {211, 370}},         {"MONACO", {229, 388}},
        {"FIDZSI-SZIGETEK", {248, 797}}, {"JÁVORSZARVAS", {420, 534}},
        {"SALÁTABOGLÁRKA", {651, 663}},
    };
    EXPECT_EQ(repeated, expected);
}

TEST(WordBankRepeats, RepeatedAnimalDiffersRepeatedPlantIsIdentical) {
    EXPECT_NE(description(420), description(534));
    EXPECT_EQ(stored(651), stored(663));
}

// ---------------------------------------------------------------------------------------
// Countries and capitals.

TEST(WordBankCapitals, EveryCountryPairsWithTheCapitalAt159More) {
    for (int country = 101; country <= 259; ++country) {
        const int capital = capital_of(country);
        EXPECT_EQ(capital, country + 159);
        EXPECT_EQ(topic_of(capital), kCapitals) << "country " << country;
        EXPECT_EQ(country_of(capital), country);
    }
    EXPECT_EQ(kCapitalOffset, 159);
}

struct Pair {
    int country;
    std::u32string_view country_word;
    std::u32string_view capital_word;
};

class CapitalPairTest : public testing::TestWithParam<Pair> {};

TEST_P(CapitalPairTest, CountryAndCapitalMatch) {
    const Pair& p = GetParam();
    EXPECT_EQ(utf8(word(p.country)), utf8(p.country_word)) << "country " << p.country;
    EXPECT_EQ(utf8(stored(capital_of(p.country))), utf8(p.capital_word)) << "country " << p.country;
    EXPECT_EQ(country_of(capital_of(p.country)), p.country);
}

// Every country with its capital, in id order (the country trimmed, the capital as stored).
constexpr Pair kPairs[] = {
    {101, U"AZERBAJDZSÁN", U"BAKU"},
    {102, U"MOLDOVA", U"CHISINAU"},
    {103, U"TÜRKMENISZTÁN", U"ASGABAT"},
    {104, U"ÜZBEGISZTÁN", U"TASKENT"},
    {105, U"AFGANISZTÁN", U"KABUL"},
    {106, U"ALGÉRIA", U"ALGÍR"},
    {107, U"BISSAU-GUINEA", U"BISSAU"},
    {108, U"FRANCIAORSZÁG", U"PÁRIZS"},
    {109, U"KÍNA", U"PEKING"},
    {110, U"NAGY-BRITANNIA", U"LONDON"},
    {111, U"SURINAME", U"PARAMARIBO"},
    {112, U"ÉSZTORSZÁG", U"TALLINN"},
    {113, U"AMERIKAI EGYE-  SÜLT ÁLLAMOK", U"WASHINGTON"},
    {114, U"BELGIUM", U"BRÜSSZEL"},
    {115, U"BURUNDI", U"BUJUMBURA"},
    {116, U"KOLUMBIA", U"BOGOTÁ"},
    {117, U"NAMÍBIA", U"WINDHOEK"},
    {118, U"SVÁJC", U"BERN"},
    {119, U"HORVÁTORSZÁG", U"ZÁGRÁB"},
    {120, U"GRÚZIA", U"TBILISZI"},
    {121, U"ARGENTÍNA", U"BUENOS AIRES"},
    {122, U"BELIZE", U"BELMOPAN"},
    {123, U"CHILE", U"SANTIAGO"},
    {124, U"GABON", U"LIBREVILLE"},
    {125, U"KONGÓ", U"BRAZZAVILLE"},
    {126, U"DÉL-AFRIKAI     KÖZTÁRSASÁG", U"PRETORIA"},
    {127, U"SVÉDORSZÁG", U"STOCKHOLM"},
    {128, U"LETTORSZÁG", U"RIGA"},
    {129, U"AUSZTRÁLIA", U"CANBERRA"},
    {130, U"BENIN", U"PORTO-NOVO"},
    {131, U"CIPRUS", U"NICOSIA"},
    {132, U"GAMBIA", U"BANJUL"},
    {133, U"NÉMETORSZÁG", U"BERLIN"},
    {134, U"LITVÁNIA", U"VILNIUS"},
    {135, U"GHÁNA", U"ACCRA"},
    {136, U"NEPÁL", U"KATMANDU"},
    {137, U"SZENEGÁL", U"DAKAR"},
    {138, U"MACEDÓNIA", U"SZKOPJE"},
    {139, U"GÖRÖGORSZÁG", U"ATHÉN"},
    {140, U"NICARAGUA", U"MANAGUA"},
    {141, U"SZINGAPÚR", U"SZINGAPÚR"},
    {142, U"CSÁD", U"N DJAMENA"},
    {143, U"FEHÉROROSZORSZÁG", U"MINSZK"},
    {144, U"KUBA", U"HAVANNA"},
    {145, U"NIGER", U"NIAMEY"},
    {146, U"SZÍRIA", U"DAMASZKUSZ"},
    {147, U"CSEHORSZÁG", U"PRÁGA"},
    {148, U"GUATEMALA", U"GUATEMALA"},
    {149, U"KUVAIT", U"KUVAIT"},
    {150, U"NIGÉRIA", U"ABUJA"},
    {151, U"SZLOVÉNIA", U"LJUBLJANA"},
    {152, U"SZLOVÁKIA", U"POZSONY"},
    {153, U"DÁNIA", U"KOPPENHÁGA"},
    {154, U"GUINEA", U"CONAKRY"},
    {155, U"LAOSZ", U"VIENTIÁN"},
    {156, U"NORVÉGIA", U"OSLO"},
    {157, U"SZOMÁLIA", U"MOGADISHU"},
    {158, U"GUYANA", U"GEORGETOWN"},
    {159, U"LENGYELORSZÁG", U"VARSÓ"},
    {160, U"OLASZORSZÁG", U"RÓMA"},
    {161, U"SZUDÁN", U"KARTÚM"},
    {162, U"HAITI", U"PORT-AU-PRINCE"},
    {163, U"LESOTHO", U"MASERU"},
    {164, U"OMÁN", U"MASZKAT"},
    {165, U"SZVÁZIFÖLD", U"MBABANE"},
    {166, U"HOLLANDIA", U"AMSZTERDAM"},
    {167, U"LIBANON", U"BEJRÚT"},
    {168, U"OROSZORSZÁG", U"MOSZKVA"},
    {169, U"TANZÁNIA", U"DAR ES SALAAM"},
    {170, U"HONDURAS", U"TEGUCIGALPA"},
    {171, U"LIBÉRIA", U"MONROVIA"},
    {172, U"PAKISZTÁN", U"ISLAMABAD"},
    {173, U"THAIFÖLD", U"BANGKOK"},
    {174, U"INDIA", U"ÚJDELHI"},
    {175, U"LÍBIA", U"TRIPOLI"},
    {176, U"PANAMA", U"PANAMA"},
    {177, U"TOGO", U"LOMÉ"},
    {178, U"INDONÉZIA", U"JAKARTA"},
    {179, U"LIECHTENSTEIN", U"VADUZ"},
    {180, U"IRAK", U"BAGDAD"},
    {181, U"LUXEMBURG", U"LUXEMBURG"},
    {182, U"PARAGUAY", U"ASUNCIÓN"},
    {183, U"TÖRÖKORSZÁG", U"ANKARA"},
    {184, U"IRÁN", U"TEHERÁN"},
    {185, U"MADAGASZKÁR", U"ANTANANARIVO"},
    {186, U"PERU", U"LIMA"},
    {187, U"ÍRORSZÁG", U"DUBLIN"},
    {188, U"MAGYARORSZÁG", U"BUDAPEST"},
    {189, U"PORTUGÁLIA", U"LISSZABON"},
    {190, U"TUNÉZIA", U"TUNISZ"},
    {191, U"IZLAND", U"REYKJAVÍK"},
    {192, U"MALAJZIA", U"KUALA LUMPUR"},
    {193, U"ROMÁNIA", U"BUKAREST"},
    {194, U"KOREAI KÖZTÁRSA-SÁG", U"SZÖUL"},
    {195, U"IZRAEL", U"TEL AVIV-JAFFA"},
    {196, U"MALAWI", U"LILONGWE"},
    {197, U"RUANDA", U"KIGALI"},
    {198, U"UGANDA", U"KAMPALA"},
    {199, U"JAMAICA", U"KINGSTON"},
    {200, U"DZSIBUTI", U"DZSIBUTI"},
    {201, U"JAPÁN", U"TOKIÓ"},
    {202, U"MALI", U"BAMAKO"},
    {203, U"URUGUAY", U"MONTEVIDEO"},
    {204, U"ECUADOR", U"QUITO"},
    {205, U"JEMEN", U"SZANAA"},
    {206, U"MÁLTA", U"VALLETTA"},
    {207, U"VANUATU", U"PORT VILA"},
    {208, U"JORDÁNIA", U"AMMÁN"},
    {209, U"MAROKKÓ", U"RABAT"},
    {210, U"SALVADOR", U"SAN SALVADOR"},
    {211, U"VATIKÁN", U"VATIKÁN"},
    {212, U"BOLÍVIA", U"LA PAZ"},
    {213, U"EGYIPTOM", U"KAIRÓ"},
    {214, U"JUGOSZLÁVIA", U"BELGRÁD"},
    {215, U"MAURITÁNIA", U"NOUAKCHOTT"},
    {216, U"VENEZUELA", U"CARACAS"},
    {217, U"AUSZTRIA", U"BÉCS"},
    {218, U"BOTSWANA", U"GABORONE"},
    {219, U"KAMBODZSA", U"PHNOM PENH"},
    {220, U"MAURITIUS", U"PORT LOUIS"},
    {221, U"VIETNAM", U"HANOI"},
    {222, U"BRAZÍLIA", U"BRAZÍLIAVÁROS"},
    {223, U"KAMERUN", U"YAOUNDÉ"},
    {224, U"MEXIKÓ", U"MEXIKÓVÁROS"},
    {225, U"ZAIRE", U"KINSHASA"},
    {226, U"BRUNEI", U"BANDAR SERI BE- GAWAN"},
    {227, U"ETIÓPIA", U"ADDISZ-ABEBA"},
    {228, U"KANADA", U"OTTAWA"},
    {229, U"MONACO", U"MONACO"},
    {230, U"ZAMBIA", U"LUSAKA"},
    {231, U"ANDORRA", U"ANDORRA LA VELLA"},
    {232, U"BAHREIN", U"EL-MANÁMA"},
    {233, U"BULGÁRIA", U"SZÓFIA"},
    {234, U"KATAR", U"DOHA"},
    {235, U"MONGÓLIA", U"ULÁNBÁTOR"},
    {236, U"SPANYOLORSZÁG", U"MADRID"},
    {237, U"ZIMBABWE", U"HARARE"},
    {238, U"ALBÁNIA", U"TIRANA"},
    {239, U"ANGOLA", U"LUANDA"},
    {240, U"BANGLADES", U"DAKKA"},
    {241, U"FINNORSZÁG", U"HELSINKI"},
    {242, U"KENYA", U"NAIROBI"},
    {243, U"MOZAMBIK", U"MAPUTO"},
    {244, U"SZAÚD-ARÁBIA", U"RIJÁD"},
    {245, U"BAHAMA-SZIGETEK", U"NASSAU"},
    {246, U"MALDÍV-SZIGETEK", U"MALÉ"},
    {247, U"SALAMON-SZIGETEK", U"HONIARA"},
    {248, U"FIDZSI-SZIGETEK", U"SUVA"},
    {249, U"ÚJ-ZÉLAND", U"WELLINGTON"},
    {250, U"KAZAHSZTÁN", U"ALMA-ATA"},
    {251, U"KIRGIZISZTÁN", U"BISKEK"},
    {252, U"KÖZÉP-AFRIKAI   KÖZTÁRSASÁG", U"BANGUI"},
    {253, U"SIERRA LEONE", U"FREETOWN"},
    {254, U"ÖRMÉNYORSZÁG", U"JEREVÁN"},
    {255, U"TÁDZSIKISZTÁN", U"DUSANBE"},
    {256, U"UKRAJNA", U"KIJEV"},
    {257, U"TONGA", U"NUKU ALOFA"},
    {258, U"ERITREA", U"ASZMARA"},
    {259, U"FÜLÖP-SZIGETEK", U"MANILA"},
};

INSTANTIATE_TEST_SUITE_P(WordBankCapitals, CapitalPairTest, testing::ValuesIn(kPairs));

// The five names that carry the break of the two rows read plainly in captions; every
// other country and capital reads as stored.
struct Plain {
    int id;
    std::u32string_view text;
};

class DisplayFormTest : public testing::TestWithParam<Plain> {};

TEST_P(DisplayFormTest, ReadsWithoutTheBreak) {
    EXPECT_EQ(utf8(display_form(GetParam().id)), utf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(WordBankCaptions, DisplayFormTest,
                         testing::Values(Plain{113, U"AMERIKAI EGYESÜLT ÁLLAMOK"},
                                         Plain{126, U"DÉL-AFRIKAI KÖZTÁRSASÁG"},
                                         Plain{194, U"KOREAI KÖZTÁRSASÁG"},
                                         Plain{252, U"KÖZÉP-AFRIKAI KÖZTÁRSASÁG"},
                                         Plain{385, U"BANDAR SERI BEGAWAN"}));

TEST(WordBankCaptions, OtherNamesReadAsStored) {
    const std::set<int> plain = {113, 126, 194, 252, 385};
    std::set<int> two_rows;
    for (int id = 101; id <= 418; ++id) {
        if (word(id).size() > static_cast<std::size_t>(kRow)) two_rows.insert(id);
        if (plain.count(id)) continue;
        EXPECT_EQ(utf8(display_form(id)), utf8(stored(id))) << "entry " << id;
    }
    EXPECT_EQ(two_rows, plain);
}

// ---------------------------------------------------------------------------------------
// What the descriptions tell: the remarks between slashes and the years of life.

bool ends_in_slash_remark(std::u32string_view d) {
    return d.size() >= 2 && d.back() == U'/' && d.substr(0, d.size() - 1).find(U'/') != d.npos;
}

bool has_years_of_life(std::u32string_view d) {
    auto digits = [&](std::size_t& i) {
        const std::size_t start = i;
        while (i < d.size() && d[i] >= U'0' && d[i] <= U'9') ++i;
        return i > start;
    };
    for (std::size_t open = d.find(U'('); open != d.npos; open = d.find(U'(', open + 1)) {
        std::size_t i = open + 1;
        if (!digits(i) || i >= d.size() || d[i] != U'-') continue;
        ++i;
        if (digits(i) && i < d.size() && d[i] == U')') return true;
    }
    return false;
}

struct DescriptionCount {
    const char* what;
    int topic;
    bool (*test)(std::u32string_view);
    int count;
};

class DescriptionCountTest : public testing::TestWithParam<DescriptionCount> {};

TEST_P(DescriptionCountTest, MatchesTheBank) {
    const DescriptionCount& row = GetParam();
    const TopicInfo info = topic_info(row.topic);
    int count = 0;
    for (int id = info.base + 1; id <= info.base + info.count; ++id) {
        if (row.test(description(id))) ++count;
    }
    EXPECT_EQ(count, row.count) << row.what;
}

INSTANTIATE_TEST_SUITE_P(
    WordBankDescriptions, DescriptionCountTest,
    testing::Values(DescriptionCount{"animals with a remark", kAnimals, ends_in_slash_remark, 27},
                    DescriptionCount{"plants with a remark", kPlants, ends_in_slash_remark, 25},
                    DescriptionCount{"geography with a remark", kGeography, ends_in_slash_remark,
                                     0},
                    DescriptionCount{"persons with a remark", kPersons, ends_in_slash_remark, 68},
                    DescriptionCount{"persons with years", kPersons, has_years_of_life, 101}));

// ---------------------------------------------------------------------------------------
// The description is a hint the player buys: it must not hold the answer. Letters compare
// upper-cased and without their accents (Á as A, É as E, Í as I, Ó Ö Ő as O, Ú Ü Ű as U),
// so "Eurázsia" is read against EURÓPA as EURAZSIA against EUROPA.
// - A word of the answer of four or more letters gives the answer away when a word of the
//   description holds its stem, its first letters down to two short of its end, anywhere
//   ("cukorrépa", "majmolj", "Fenyőféle", "Kínában"); or begins with its first half or more
//   ("Csiperkeféle" for CSIPERKEGOMBA); or begins with the same six letters ("Taranto" for
//   TARANTELLAPÓK); or, for an answer word of up to six letters, a long word of the
//   description begins with its first three ("Eurázsia" for EURÓPA, "erdőkben" for ERDEI).
// - A word of the description that is the first part of a compound answer word gives it
//   away ("búza" for BÚZAKALÁSZ).
// - A short answer word gives the answer away when a word of the description is that word
//   (two letters) or begins or ends with it (three letters: "diófélék", "fogascet").
// Landform words, the "fa" of a tree and the "és" of a name may stand in the description of
// a name that holds them ("lombos fa" for HÁRSFA). A word broken over the two rows by an added
// hyphen is read whole; its parts of fewer than four letters are not words of their own.

const std::set<std::u32string> kGenericWords = {
    U"TENGER", U"SZIGET", U"SZIGETEK", U"FÉLSZIGET", U"CSÚCS", U"HEGYSÉG", U"SIVATAG",
    U"SZOROS", U"ÓCEÁN",  U"ÁROK",     U"TÓ",        U"FA",    U"ÉS",
};

char32_t upper(char32_t c) {
    static const std::u32string kLower = U"áéíóöőúüű";
    static const std::u32string kUpper = U"ÁÉÍÓÖŐÚÜŰ";
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    const auto at = kLower.find(c);
    return at == std::u32string::npos ? c : kUpper[at];
}

bool is_letter(char32_t c) {
    return (c >= U'A' && c <= U'Z') ||
           std::u32string_view(U"ÁÉÍÓÖŐÚÜŰ").find(c) != std::u32string_view::npos;
}

// An upper-case letter without its accent.
char32_t without_accent(char32_t c) {
    static const std::u32string kAccented = U"ÁÉÍÓÖŐÚÜŰ";
    static const std::u32string kPlain = U"AEIOOOUUU";
    const auto at = kAccented.find(c);
    return at == std::u32string::npos ? c : kPlain[at];
}

std::u32string without_accents(std::u32string word) {
    for (char32_t& c : word) c = without_accent(c);
    return word;
}

bool is_vowel(char32_t c) {
    return std::u32string_view(U"AEIOU").find(without_accent(c)) != std::u32string_view::npos;
}

// The upper-case words of a text, cut at every sign that is not a letter.
std::vector<std::u32string> words_of(std::u32string_view text) {
    std::vector<std::u32string> words(1);
    for (char32_t c : text) {
        c = upper(c);
        if (is_letter(c)) {
            words.back() += c;
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// The words of an answer that a description must not hold: a word broken over the two
// rows by an added hyphen is read both whole and in its parts of four or more letters.
std::set<std::u32string> answer_words(std::u32string_view stored_word) {
    const std::u32string w = trim(stored_word);
    std::vector<std::u32string> readings = {w};
    if (w.size() > static_cast<std::size_t>(kRow)) {
        const std::u32string first = trim(w.substr(0, kRow));
        if (!first.empty() && first.back() == U'-') {
            readings.push_back(first.substr(0, first.size() - 1) + w.substr(kRow));
        }
    }
    std::set<std::u32string> found;
    for (std::size_t r = 0; r < readings.size(); ++r) {
        for (const std::u32string& part : words_of(readings[r])) {
            const bool break_part = readings.size() > 1 && r == 0 && part.size() < 4;
            if (part.size() >= 2 && !break_part && !kGenericWords.count(part)) found.insert(part);
        }
    }
    return found;
}

// The answer and description words below are upper case and without accents.
bool holds_stem(const std::u32string& description_word, const std::u32string& answer_word) {
    const std::size_t n = answer_word.size();
    const std::size_t inside = std::max<std::size_t>(4, n - 2);
    if (description_word.find(answer_word.substr(0, inside)) != std::u32string::npos) return true;
    const std::size_t at_start = std::max<std::size_t>(4, (n + 1) / 2);
    if (description_word.size() >= at_start &&
        description_word.compare(0, at_start, answer_word, 0, at_start) == 0)
        return true;
    const auto same = std::mismatch(description_word.begin(), description_word.end(),
                                    answer_word.begin(), answer_word.end());
    if (same.first - description_word.begin() >= 6) return true;
    return n <= 6 && description_word.size() >= 7 &&
           description_word.compare(0, 3, answer_word, 0, 3) == 0;
}

bool is_first_part(const std::u32string& description_word, const std::u32string& answer_word) {
    return description_word.size() >= 3 && answer_word.size() >= description_word.size() + 3 &&
           answer_word.starts_with(description_word);
}

bool holds_short_word(const std::u32string& description_word, const std::u32string& answer_word) {
    if (answer_word.size() == 2) return description_word == answer_word;
    return description_word.starts_with(answer_word) || description_word.ends_with(answer_word);
}

// The last part of a compound answer word (BOGÁR of CSEREBOGÁR, LEVÉL of BABÉRLEVÉL) gives
// it away as well:
// - a tail of six or more letters when a word of the description holds it without its last
//   two letters ("összecsapódik" for LÉGYCSAPÓJA);
// - a tail of five or more letters when a word of the description holds it without its last
//   letter ("bogarak", "levele");
// - a tail of four letters when a word of the description begins with it ("Föld" for
//   SZÁRAZFÖLD);
// - a tail of three letters that begins a syllable (a consonant after a vowel) when a word
//   of the description begins with it, or ends with it before "-féle" at a syllable of its
//   own ("Pókszabású" for TARANTELLAPÓK, "Tűhalféle" for CSIKÓHAL);
// - a tail of two letters when it is a word of the description, accents and all ("fű" for
//   PÁZSITFŰ).
// A landform word at the end of the answer may stand, and so may any tail of it.
bool holds_last_part(const std::u32string& description, const std::u32string& answer) {
    const std::u32string d = without_accents(description);
    const std::u32string a = without_accents(answer);
    for (std::size_t first = 2; first + 2 <= answer.size(); ++first) {
        const std::u32string tail = a.substr(first);
        const bool of_a_landform = std::any_of(
            kGenericWords.begin(), kGenericWords.end(), [&](const std::u32string& generic) {
                return generic.size() >= tail.size() && answer.ends_with(generic) &&
                       without_accents(generic).ends_with(tail);
            });
        if (of_a_landform) continue;
        switch (tail.size()) {
            case 2:
                if (description == answer.substr(first)) return true;
                break;
            case 3: {
                if (is_vowel(tail[0]) || !is_vowel(a[first - 1])) break;
                if (d.starts_with(tail)) return true;
                for (std::u32string_view ending : {U"FELE", U"FELEK"}) {
                    if (!d.ends_with(ending) || d.size() < ending.size() + 4) continue;
                    const std::u32string stem = d.substr(0, d.size() - ending.size());
                    if (stem.ends_with(tail) && is_vowel(stem[stem.size() - 4])) return true;
                }
                break;
            }
            case 4:
                if (d.starts_with(tail)) return true;
                break;
            default:
                if (d.find(tail.substr(0, tail.size() - 1)) != d.npos) return true;
                if (tail.size() >= 6 && d.find(tail.substr(0, tail.size() - 2)) != d.npos)
                    return true;
        }
    }
    return false;
}

// What of the answer the description gives away, as "WORD in DESCRIPTIONWORD"; empty if
// nothing.
std::string give_away(std::u32string_view stored_word, std::u32string_view description) {
    std::string found;
    for (const std::u32string& answer : answer_words(stored_word)) {
        const std::u32string a = without_accents(answer);
        for (const std::u32string& description_word : words_of(description)) {
            const std::u32string d = without_accents(description_word);
            const bool gives_away =
                a.size() < 4 ? holds_short_word(d, a) : holds_stem(d, a) || is_first_part(d, a);
            if (gives_away || holds_last_part(description_word, answer)) {
                found += ' ';
                found += utf8(answer);
                found += " in ";
                found += utf8(description_word);
            }
        }
    }
    return found;
}

struct GiveAwayCase {
    std::u32string_view word;
    std::u32string_view description;
    bool gives_away;
};

class GiveAwayTest : public testing::TestWithParam<GiveAwayCase> {};

TEST_P(GiveAwayTest, FindsTheStemOfTheAnswer) {
    const GiveAwayCase& c = GetParam();
    EXPECT_EQ(!give_away(c.word, c.description).empty(), c.gives_away)
        << in_quotes(c.word) << " " << in_quotes(c.description);
}

INSTANTIATE_TEST_SUITE_P(
    WordBankDescriptions, GiveAwayTest,
    testing::Values(
        GiveAwayCase{U"RÓZSA", U"A rózsafélék névadója, tüskés cserje.", true},
        GiveAwayCase{U"AKÁC", U"Virágáról származik az akácméz.", true},
        GiveAwayCase{U"RÉPA", U"Egyik változata a cukorrépa.", true},
        GiveAwayCase{U"MAJMOK", U"Főemlősök. /ne majmolj/", true},
        GiveAwayCase{U"FENYŐFA", U"Fenyőféle tűlevelű fa.", true},
        GiveAwayCase{U"GOMBA", U"A gombák külön országot alkotnak.", true},
        GiveAwayCase{U"CSIPERKEGOMBA", U"Csiperkeféle ehető gomba.", true},
        GiveAwayCase{U"MÁTYÁS KIRÁLY", U"Magyarország királya", true},
        GiveAwayCase{U"RÁKÓCZI FERENC", U"A Rákóczi-szabadságharc fejedelme", true},
        GiveAwayCase{U"HORTOBÁGYI NEM- ZETI PARK", U"Hazánk első nemzeti parkja.", true},
        GiveAwayCase{U"AMERIKAI SELYEM-LEPKE", U"Éjjeli lepke.", true},
        GiveAwayCase{U"KÍNAI NAGY FAL", U"Ősi építmény Észak-Kínában.", true},
        GiveAwayCase{U"ŐSZIRÓZSA", U"Az ŐSZIRÓZSAFÉLÉK névadója.", true},
        GiveAwayCase{U"CSIPERKEGOMBA", U"Ehető, sokfelé termesztett kalapos gomba.", true},
        GiveAwayCase{U"BABÉRLEVÉL", U"Mediterrán örökzöld fa szárított levele.", true},
        GiveAwayCase{U"CSEREBOGÁR", U"A bogarak közül való, lárvája a pajor.", true},
        GiveAwayCase{U"JÁVORSZARVAS", U"A szarvasfélék legnagyobb termetű faja.", true},
        GiveAwayCase{U"HÓVIRÁG", U"Kora tavasszal nyíló fehér virág.", true},
        GiveAwayCase{U"SZÁRAZFÖLD", U"A Föld vízzel nem borított felszíne.", true},
        GiveAwayCase{U"TEKNŐSBÉKA", U"Páncélos hüllő. /pedig nem is béka/", true},
        // Without accents: "rozsda" holds the stem of RÓZSA.
        GiveAwayCase{U"RÓZSA", U"Nem rozsda.", true},
        // Short answers, first parts of compounds, accents left aside.
        GiveAwayCase{U"DIÓ", U"A diófélék névadó fája.", true},
        GiveAwayCase{U"TÖK", U"A tökfélék névadója.", true},
        GiveAwayCase{U"TEA", U"Teaféle cserje.", true},
        GiveAwayCase{U"ÁMBRÁS CET", U"A legnagyobb fogascet.", true},
        GiveAwayCase{U"TARANTELLAPÓK", U"Pókszabású ízeltlábú.", true},
        GiveAwayCase{U"TARANTELLAPÓK", U"Nevét Taranto városáról kapta.", true},
        GiveAwayCase{U"BÚZAKALÁSZ", U"A pázsitfűféle búza virágzata.", true},
        GiveAwayCase{U"NEFELEJCS", U"Apró kék virág. /ne felejts el!/", true},
        GiveAwayCase{U"EURÓPA", U"Földrész, Eurázsia nyugati része.", true},
        GiveAwayCase{U"HÁZI KECSKE", U"Szakállas háziállat.", true},
        GiveAwayCase{U"VÉNUSZ LÉGYCSA- PÓJA", U"Csapdalevele összecsapódik.", true},
        GiveAwayCase{U"CSIKÓHAL", U"Tűhalféle.", true},
        GiveAwayCase{U"ERDEI PAJZSIKA", U"Árnyas erdőkben élő páfrány.", true},
        GiveAwayCase{U"PÁZSITFŰ", U"A kertek gyepét alkotó fű.", true},
        GiveAwayCase{U"TENGERI SÜN", U"Gömb alakú tengeri állat.", true},
        GiveAwayCase{U"LÓ", U"Lófélék háziállata.", false},
        GiveAwayCase{U"GERLACHFALVI-   CSÚCS", U"A Magas-Tátra legmagasabb csúcsa.", false},
        GiveAwayCase{U"FEKETE-TENGER", U"Beltenger Európa és Kis-Ázsia között.", false},
        GiveAwayCase{U"SKANDINÁV-FÉL-  SZIGET", U"Európa legnagyobb félszigete.", false},
        GiveAwayCase{U"AUSZTRÁLIA ÉS   ÓCEÁNIA", U"A legkisebb földrész és szigetvilága.", false},
        GiveAwayCase{U"BOROSTYÁN", U"Kúszócserje. /nem a megkövült gyanta/", false},
        GiveAwayCase{U"EUKALIPTUSZ", U"Mirtuszféle ausztráliai fa.", false},
        GiveAwayCase{U"NAGY-VIKTÓRIA-  SIVATAG", U"Sivatag Nyugat-Ausztráliában.", false},
        GiveAwayCase{U"KANDELÁBERKAK-  TUSZ", U"Oszlopos, tüskés pozsgás növény.", false},
        GiveAwayCase{U"SZABÓ MAGDA", U"Magyar írónő.", false},
        GiveAwayCase{U"LÓHERE", U"Hozzá szerencsét a négylevelű.", false}));

TEST(WordBankDescriptions, NoDescriptionGivesItsAnswerAway) {
    for (int id = kFirstId; id <= kLastId; ++id) {
        if (!is_starred(id)) continue;
        const Split parts = split_entry(stored(id));
        EXPECT_EQ(give_away(parts.word, parts.description), "")
            << "entry " << id << " " << in_quotes(stored(id));
    }
}

// Descriptions are written as ordinary text: no space before a sign that ends a clause. An
// ellipsis stands for the answer in a saying ("/ravasz, mint a .../") and keeps its space.
TEST(WordBankDescriptions, NoSpaceBeforePunctuation) {
    for (int id = kFirstId; id <= kLastId; ++id) {
        if (!is_starred(id)) continue;
        const std::u32string d = description(id);
        for (std::size_t i = 0; i + 1 < d.size(); ++i) {
            if (d[i] != U' ') continue;
            const char32_t sign = d[i + 1];
            const bool ellipsis = sign == U'.' && i + 2 < d.size() && d[i + 2] == U'.';
            EXPECT_FALSE(std::u32string_view(U"?!,.;:").find(sign) != std::u32string_view::npos &&
                         !ellipsis)
                << "entry " << id << " " << in_quotes(d) << ": space before a sign at " << i;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Reading an entry: trimmed at both ends, then cut at the first star.

struct SplitCase {
    std::u32string_view text;
    std::u32string_view word;
    std::u32string_view description;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, TrimsThenCutsAtTheFirstStar) {
    const Split parts = split_entry(GetParam().text);
    EXPECT_EQ(utf8(parts.word), utf8(GetParam().word));
    EXPECT_EQ(utf8(parts.description), utf8(GetParam().description));
}

INSTANTIATE_TEST_SUITE_P(WordBankReading, SplitTest,
                         testing::Values(SplitCase{U"LÓ*Emlős háziállat.", U"LÓ",
                                                   U"Emlős háziállat."},
                                         SplitCase{U"  EGÉR*Rágcsáló.  ", U"EGÉR", U"Rágcsáló."},
                                         SplitCase{U"A*b*c", U"A", U"b*c"},
                                         SplitCase{U"SÖRÉNYES        HANGYÁSZ*Emlős.",
                                                   U"SÖRÉNYES        HANGYÁSZ", U"Emlős."},
                                         SplitCase{U"BAKU", U"BAKU", U""},
                                         SplitCase{U"   ", U"", U""}, SplitCase{U"", U"", U""}));

struct TrimCase {
    std::u32string_view text;
    std::u32string_view trimmed;
};

class TrimTest : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, RemovesSpacesAtBothEndsOnly) {
    EXPECT_EQ(utf8(trim(GetParam().text)), utf8(GetParam().trimmed));
}

INSTANTIATE_TEST_SUITE_P(WordBankReading, TrimTest,
                         testing::Values(TrimCase{U"NÉMETORSZÁG ", U"NÉMETORSZÁG"},
                                         TrimCase{U"  A B  ", U"A B"},
                                         TrimCase{U"KOREAI KÖZTÁRSA-SÁG", U"KOREAI KÖZTÁRSA-SÁG"},
                                         TrimCase{U"\tTAB\t", U"\tTAB\t"}, TrimCase{U"   ", U""},
                                         TrimCase{U"", U""}));

}  // namespace
}  // namespace kelmora::wordbank
