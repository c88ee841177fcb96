// The texts of the help window: the fifteen topics with their captions, places and texts,
// and the status texts of the window.
#include "help/help_texts.h"

#include <cassert>
#include <span>

#include "help/game_terms.h"

namespace kelmora::help {

namespace {

// clang-format off
// The topic texts line by line; lines are joined with CR LF.
// File
constexpr const char16_t* kTopic0[] = {
    u"Ebben a menüpontban van az 'ÚJ KEZDÉS' opció, amivel alaphelyzetbe hozható a program, valamint a 'KILÉPÉS' opció, a program befejezéséhez.",
};
// Legjobbak
constexpr const char16_t* kTopic1[] = {
    u"Ebben a menüpontban további hét almenü, a hat téma neve és a ''Vegyes'' található.",
    u"Ha valamelyiket kiválasztod, az adott témához tartozó ponttáblázatot kapod, ahova a legjobb kilenc játékos beiratkozott.",
    u"",
    u"Remélem Te már a csúcson vagy...",
};
// Országok
constexpr const char16_t* kTopic2[] = {
    u"Ha egy ország nevét kitaláltad, megnézheted a zászlaját, és megtudod mi a fővárosa . ( Ha esetleg nem tudtad. )",
    u"Az országnevekben előforduló kötőjelet",
    u" pl:  'ÚJ-ZÉLAND'  vagy",
    u"      szigeteknél 'FIDZSI-SZIGETEK',",
    u"a program a helyére teszi.",
    u"",
    u"A játékban 159 ország szerepel.",
};
// Fővárosok
constexpr const char16_t* kTopic3[] = {
    u"Ha egy főváros nevét kitalálod, a megfejtés fölött megtudhatod hogy melyik ország fővárosa.",
    u"",
    u"A játékban 159 főváros szerepel.",
};
// Állatok
constexpr const char16_t* kTopic4[] = {
    u"Ha egy állatot kitaláltál, rövid ismertetőt kapsz a feladott állatról.",
    u"Az 'állatok' téma a bogaraktól a dinoszauruszig bezárólag bármi lehet.",
    u"Tehát nem könnyű téma, s ha itt valaki sok pontot ér el, az már felér egy kezdő biológussal.",
    u"",
    u"A játékban  137  állat van.",
};
// Növények
constexpr const char16_t* kTopic5[] = {
    u"Ha egy növényt kitaláltál, rövid ismertetőt kapsz a feladott növényről.",
    u"A 'növények' téma a virágoktól a mamutfenyőig bezárólag bármi lehet.",
    u"Tehát nem könnyű téma, s ha itt valaki sok pontot ér el, az már felér egy kezdő botanikussal.",
    u"",
    u"A játékban  118  növény van.",
};
// Kezelés Egérrel
constexpr const char16_t* kTopic6[] = {
    u"Ha a 'Kezdés' gombra rákattintasz, annyi vonal jelenik meg ahány betűből áll a kiválasztott témában a szó.",
    u"Ha a programablakban lévő betűk egyikére klikkelsz az adott betű eltűnik és ha a feladott szóban előfordul úgy ott a helyére kerül(nek).",
    u"Ha megoldottad a feladatot, az  ''Új szó'' gombra kattintva kapod a következő feladatot.",
    u"",
    u"A hangszórót szimbolizáló gombra kattintva a hang ki-be kapcsolható.",
    u"Az egeret mozgatva a játéktér területén, az ablak alján rövid segítség olvasható.",
    u"Érdemes mindenhol ''vonszolni'' az egeret...",
};
// Kezelés Billentyűvel
constexpr const char16_t* kTopic7[] = {
    u"TÉMÁK VÁLASZTÁSA:",
    u"",
    u"országok ---- 'ALT + O'",
    u"fővárosok --- 'ALT + V'",
    u"állatok ------- 'ALT + A'",
    u"növények --- 'ALT + N'",
    u"személyek --- 'ALT + S'",
    u"földrajz --- 'ALT + D'",
    u"",
    u"A témaválasztás után 'ALT + K' vagy 'ENTER' billentyűre kapod a feladatot.",
    u"A billentyűn leütött betűk a programablakban levő betűkből eltűnnek, és ha a feladott szóban előfordulnak úgy ott a helyére kerül(nek).",
    u"Ha megoldottad a feladatot, 'ALT + S' vagy 'ENTER' billentyűre kapod a következő megfejtenivalót.",
};
// Akasztás
constexpr const char16_t* kTopic8[] = {
    u"Az akasztás %1 lépésben történik.",
    u"Minden rossz betűtipp egy-egy testrészt felrajzol a kelmorára. Az első a fej, az utolsó a száj.",
};
// Témák
constexpr const char16_t* kTopic9[] = {
    u"A témákat a nevük előtt levő négyzetek beikszelésével tudod kiválasztani ( a játék kezdése előtt ) úgy, hogy az egérrel becélzod a négyzetet, és klikkelsz egyet.",
    u"",
    u"Egyszerre több téma is kiválasztható, ami igencsak megnehezíti a feladatodat.",
    u"",
    u"Legalább egy témát választani kell !",
    u"",
    u"Játék közben a témák le vannak tiltva, tehát csak ''felakasztás'' után tudsz újra témát választani.",
};
// Pontozás
constexpr const char16_t* kTopic10[] = {
    u"Egy-egy szó megfejtésére maximum %1 pontot kaphatsz, ha nem kértél előzőleg segítséget.",
    u"Ezek a pontok addig összeadódnak amíg fel nem ''akasztottad'' magadat.",
    u"",
    u"Minden témának külön ponttáblája van ahova feliratkozhatsz, plusz a vegyes ponttábla ha több témát választottál.",
    u"",
};
// Ponttábla
constexpr const char16_t* kTopic11[] = {
    u"A ponttábla ablakban két gomb van,",
    u"''Pontok Törlése'' és ''Bezár'' ",
    u"A törlés gomb mindig csak az ablak címsorában lévő téma ponttáblázatát törli.",
    u"A bezár gomb az ablakot zárja be. ( ez elég logikus )",
    u"A szövegmezőbe írhatjuk be a nevünket, majd ENTER-t nyomva módosul a táblázat.",
    u"A szövegmező csak akkor látható ha beiratkozhatsz.",
    u"",
};
// Segítség
constexpr const char16_t* kTopic12[] = {
    u"Segítséget úgy kérhetsz, hogy az egérrel rákattintasz a szóban arra a pozícióra ahová kérsz egy betűt.",
    u"Minden segítségért a kapható pontokból %1 pont levonás jár.",
    u"",
    u"FIGYELEM !",
    u"    Az első betűért %2 pont a levonás.",
    u"",
    u"Egy-egy feladat betűinek maximum a fele kérhető segítségként.",
    u"További segítség kérhető minden témakörben, ha a feladat fölötti  ''segítség - F5''  feliratra klikkelsz, vagy az F5 billentyűt leütöd.",
    u"Ezért %3 pont levonás sújt.",
    u"A 'TAB' a megfejtés sorára lép: a nyilak üres helyet választanak, az 'ENTER' megveszi a betűt.",
};
// Hangok
constexpr const char16_t* kTopic13[] = {
    u"Ebben a menüpontban további három almenü található.",
    u"",
    u" ''Kikapcsol   F2'' ",
    u" ''Bekapcsol   F3''",
    u" ''Háttérzene''",
    u"",
    u"Alaphelyzetben a bekapcsolt állapot az aktív.",
    u"A hangokhoz szükséges hogy a gépben HANGKÁRTYA legyen.",
    u"",
    u"Háttérzenének a beépített lejátszóval MIDI-zene, vagy Audio-CD hallgatható. A lejátszó a STOP gomb megnyomására leállítja a zenét, és elrejti a lejátszót.",
    u"A lejátszó gombjaira és a zenék listájára a 'TAB' lép, a gombot a 'SZÓKÖZ' nyomja meg.",
};
// Személyek
constexpr const char16_t* kTopic14[] = {
    u"Ha egy személy nevét kitaláltad, rövid ismertetőt kapsz róla.",
    u"Szerepel a feladatok között színész, író, zenész, festő, stb.",
    u"",
    u"Természetesen híres személyekről van szó, és persze nem csak hazai hírességek.",
    u"",
    u"A játékban  117  híres ember, egy nem ember és egy ''valaki'' van.",
};
// clang-format on

// The numbers of the game that the texts name, in the order of their places %1, %2, %3.
constexpr int kTopic8Numbers[] = {game::kGallowsStages};
// `kTopic10`'s single placeholder %1 receives `kPointsPerWord`.
constexpr int kTopic10Numbers[] = {game::kPointsPerWord};
// The order must match the placeholders of `kTopic12`: %1 is the price of each letter, %2 the
// first letter's price, and %3 the description's price.
constexpr int kTopic12Numbers[] = {game::kLetterPrice, game::kFirstLetterPrice,
                                   game::kDescriptionPrice};

// One help topic: its caption, its vertical place in the window, its text lines, and the game
// numbers to fill into them.
struct Topic {
    // Null-terminated UTF-16 with its leading spaces kept; it points at static storage, so it
    // stays valid for the whole run.
    const char16_t* caption;
    // Most topics stand 270 twips apart (225, 495, 765, …), but the table is ordered by index, so
    // these values do not grow along it: index 13, "Hangok", sits at 495.
    int top;  // twips
    // The span's size comes from the array it is built from, so adding a line to a `kTopicN` array
    // needs no count changed here.
    std::span<const char16_t* const> lines;
    // When true, `topic_text` adds one more line break after the last line.
    bool ends_with_line_break;
    // Empty by default, so `topic_text` leaves the joined text as it is for topics without
    // placeholders.
    std::span<const int> numbers = {};
};

// By topic index (not by screen order).
const Topic kTopics[kTopicCount] = {
    {u"   File", 0, kTopic0, false},
    {u"   Legjobbak", 225, kTopic1, true},
    {u"   Országok", 765, kTopic2, false},
    {u"   Fővárosok", 1035, kTopic3, false},
    {u"   Állatok", 1305, kTopic4, false},
    {u"   Növények", 1575, kTopic5, false},
    {u"   Kezelés Egérrel", 2115, kTopic6, true},
    {u"   Kezelés Billentyűvel", 2385, kTopic7, false},
    {u"   Akasztás", 2655, kTopic8, false, kTopic8Numbers},
    {u"   Témák", 2925, kTopic9, true},
    {u"   Pontozás", 3195, kTopic10, true, kTopic10Numbers},
    {u"   Ponttábla", 3465, kTopic11, true},
    {u"   Segítség", 3735, kTopic12, false, kTopic12Numbers},
    {u"   Hangok", 495, kTopic13, false},
    {u"   Személyek", 1845, kTopic14, false},
};

// Callers must pass 0 to `kTopicCount - 1`; the assert checks this only in builds without
// `NDEBUG`.
const Topic& topic(int index) {
    assert(index >= 0 && index < kTopicCount);
    return kTopics[index];
}

}  // namespace

QString topic_caption(int index) {
    // `fromUtf16` with no length reads up to the terminating zero of the caption literal.
    return QString::fromUtf16(topic(index).caption);
}

int topic_top(int index) {
    return topic(index).top;
}

// Joins the lines with `kLineBreak` between them, adds a trailing break if the topic asks for it,
// then fills in the numbers.
QString topic_text(int index) {
    const Topic& t = topic(index);
    QString text;
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
        // The break goes before every line but the first, so an empty line such as "" in `kTopic1`
        // yields two breaks in a row. For `kTopic1` this gives three breaks between its four lines
        // plus the trailing one.
        if (i > 0) text += kLineBreak;
        text += QString::fromUtf16(t.lines[i]);
    }
    if (t.ends_with_line_break) text += kLineBreak;
    // Each `arg` replaces the lowest-numbered placeholder still left, so for topic 12, with the
    // constants 2, 5 and 6, %1 becomes 2, then %2 becomes 5, then %3 becomes 6. This runs after
    // joining, so a placeholder may stand in any line.
    for (const int number : t.numbers) text = text.arg(number);
    return text;
}

QString initial_panel_text() {
    // A fixed literal, like the status texts below; `QStringLiteral` builds it at compile time, so
    // no conversion runs per call.
    return QStringLiteral(u"Klikkelj a bal oldali szavak egyikére...");
}

QString status_over_topic() {
    return QStringLiteral(
        u"A szavakra kattintva az egérrel, a hozzájuk tartozó leírást olvashatod.");
}

QString status_over_panel() {
    return QStringLiteral(u"A kiválasztott téma leírása");
}

QString status_over_close_button() {
    // The trailing space is part of the literal and is returned as it stands.
    return QStringLiteral(u"Ablak bezárása és visszatérés a játékhoz. ");
}

}  // namespace kelmora::help
