// The status-line hints of the main window.
#include "help/status_hints.h"

#include <cassert>
#include <string_view>

#include "help/game_terms.h"

namespace kelmora::help {

namespace {

// Builds a hint that sets only the status line; the preview stays std::nullopt, unlike the empty
// QString that surface_hint and caption_line_hint put there.
Hint status(const QString& text) {
    return Hint{text, std::nullopt};
}

// Turns the UCS-4 rule texts into a QString so that command1_hint can compare one with a caption;
// the length is cast to qsizetype for fromUcs4.
QString from_rules(std::u32string_view text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// Trims the spaces at both ends, as the caption line's test for a blank caption does.
QString trim_spaces(const QString& text) {
    // Only the plain space is trimmed, not tabs or newlines. For "  ab ", first stops at 2 and
    // last drops from 5 to 4, giving mid(2, 2) = "ab"; an all-space caption gives an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}

}  // namespace

// The status line shows the start time after a fixed label, and the preview is set to an empty
// QString rather than left as std::nullopt.
Hint surface_hint(const HintState& state) {
    return Hint{QStringLiteral(u"A játék kezdete:   ") + state.start_time, QString()};
}

// Topic boxes are numbered 1 to 6. Any other number fails the assert in a debug build and yields
// an empty Hint otherwise.
Hint topic_box_hint(int topic) {
    switch (topic) {
        case 1:
            return status(QStringLiteral(u"Ország témakör, 159 országot tartalmaz"));
        case 2:
            return status(QStringLiteral(
                u"Növények témakör, 118 növényt tartalmaz (virágoktól a mamutfenyőig)"));
        case 3:
            return status(QStringLiteral(
                u"Állatok témakör, 137 állatot tartalmaz (bogaraktól a dinoszauruszig)"));
        case 4:
            return status(QStringLiteral(u"Főváros témakör, 159 fővárost tartalmaz"));
        case 5:
            return status(
                QStringLiteral(u"Személyek témakörben 117 híres személy, egy nem "
                               u"ember és egy ''valaki'' van."));
        case 6:
            return status(
                QStringLiteral(u"Földrajz témakörben 60 földrajzi feladat van, "
                               u"(folyók, hegységek, tavak, stb.)"));
        default:
            assert(false && "topic boxes are numbered 1 to 6");
            return {};
    }
}

Hint panel_hint() {
    return status(QStringLiteral(u"A kiválasztható témák, legalább egyet választani kell !"));
}

QString panel_tooltip() {
    return QStringLiteral(u"Válassz legalább 1 témát...");
}

// The three arg calls fill %1, %2 and %3 in order: points per word, the price of a letter and the
// price of the first letter.
Hint kaphato_hint() {
    return status(QStringLiteral(u"A kapható pontok, feladatonként %1 pont. Segítség esetén "
                                 u"%2, illetve első betűért %3 pont levonás.")
                      .arg(game::kPointsPerWord)
                      .arg(game::kLetterPrice)
                      .arg(game::kFirstLetterPrice));
}

Hint ossz_pont_hint() {
    return status(QStringLiteral(u"Az eddig összegyűjtött pontjaid."));
}

// %1 takes the price of the description.
Hint label6_hint() {
    return status(QStringLiteral(u"Megmutatja a feladathoz tartozó leírást.  Klikkelj rá    "
                                 u"'' %1  pont levonásért '' !!")
                      .arg(game::kDescriptionPrice));
}

Hint picture1_hint() {
    return status(QStringLiteral(u"Ha itt himbálódzol, az már a véget jelenti..."));
}

// Only a caption equal to the rules' next-word text gives the continue hint; every other caption,
// an empty one included, gives the start hint.
Hint command1_hint(const HintState& state) {
    if (state.command1_caption == from_rules(game::text::kNextWord))
        return status(QStringLiteral(u"Folytatáshoz klikkelj a gombra..."));
    return status(QStringLiteral(u"Kezdéshez klikkelj a gombra..."));
}

Hint speaker_hint(const HintState& state) {
    if (state.sound_on)
        return status(
            QStringLiteral(u"Hangok kikapcsolása.     Ha a család többi tagját "
                           u"zavarja a játékod..."));
    return status(
        QStringLiteral(u"Hangok bekapcsolása.     Ha nincs hangkártyád, nyugodtan "
                       u"nyomkodd úgysem szól semmi..."));
}

Hint gallows_hint(const HintState& state) {
    if (state.picture1_visible)
        return status(QStringLiteral(u"A kelmora...    Én mondtam hogy vigyázz..."));
    return status(QStringLiteral(u"A kelmora...   Vigyázz, nehogy itt végezd idő előtt !"));
}

// The status is set only when the caption holds something besides spaces, so a caption of "   "
// leaves it std::nullopt. The preview is always an empty QString.
Hint caption_line_hint(const QString& orsz_neve_caption) {
    Hint hint{std::nullopt, QString()};
    if (!trim_spaces(orsz_neve_caption).isEmpty())
        hint.status = QStringLiteral(u"A feladat meghatározása");
    return hint;
}

// Sets only the preview, to "?", and leaves the status as std::nullopt.
Hint preview_hint() {
    return Hint{std::nullopt, QStringLiteral(u"?")};
}

Hint flag_hint() {
    return {};
}

// The three steps run in order and each later one overwrites the status. Before the start
// (Command1 enabled) the start instruction wins. Otherwise the gallows warning, once one guess
// short of the last stage, replaces the letter text but keeps the tile's preview.
Hint tile_hint(const HintState& state, const QString& tile_caption) {
    Hint hint;
    if (!state.command1_enabled) {
        hint.status = QStringLiteral(u"Betűkiválasztás, klikkelj egyet és megtudod van-e  - ") +
                      tile_caption + QStringLiteral(u" -  betű a feladatban.");
        hint.preview = tile_caption;
    }
    // The next wrong letter would be the last stage of the gallows.
    if (state.wrong_guesses == game::kGallowsStages - 1)
        hint.status = QStringLiteral(
            u"V I G Y Á Z Z !!           M Á R   N E M   T É V E D "
            u"H E T S Z   T Ö B B E T ...");
    if (state.command1_enabled)
        hint.status =
            QStringLiteral(u"Kezdés után kiválasztható betűk egérrel, vagy billentyűzetről.");
    return hint;
}

Hint cell_hint(const HintState& state, int cell, const QString& cell_caption) {
    assert(cell >= 0 && cell < game::kCells);
    // Only a cell still showing "_" (a hidden letter) offers help; any revealed cell clears the
    // status.
    if (cell_caption != u"_") return status(QString());
    // The hint offers a letter exactly when a click would buy one.
    if (!game::letter_on_sale(state.hints_taken, state.word_length))
        return status(QStringLiteral(u"NINCS TÖBB SEGÍTSÉG !!!"));
    // With more than 2 points still available the hint names this cell's price. At 2 points or
    // fewer it warns instead that the available points will be lost.
    if (state.points_available > 2) {
        return status(QStringLiteral(u"Még kérhetsz segítséget, ha a betű helyére klikkelsz.  "
                                     u"   Levonás: ") +
                      QString::number(game::letter_price(cell)) + QStringLiteral(u" pont !"));
    }
    return status(QStringLiteral(u"Még kérhetsz segítséget, de a KAPHATÓ PONTOKAT ELVESZÍTED !! "));
}

}  // namespace kelmora::help
