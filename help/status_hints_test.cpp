// Tests of the status-line hints of the main window: each control under the mouse, in
// each state of the game that changes its text.
#include <QTest>

#include "help/status_hints.h"

using kelmora::help::Hint;
using kelmora::help::HintState;

// Q_DECLARE_METATYPE lets HintState sit in a QTest data column; addColumn<HintState> and
// QFETCH(HintState, ...) below do not compile without it.
Q_DECLARE_METATYPE(kelmora::help::HintState)

namespace {

// What a hint leaves as it is.
const QString kUnchanged = QStringLiteral("<unchanged>");

// Every helper state stores this load time, and the surface rows expect exactly it after "A játék
// kezdete:   ", whatever the state of the game.
const QString kStartTime = QStringLiteral("09:05:07");

// The state before the first word: button enabled and captioned "&Kezdés", no word, and
// HintState's defaults of 10 points, no hints and no wrong guesses. The other helpers start from
// it, so they all share kStartTime.
HintState before_first_start() {
    HintState s;
    s.command1_enabled = true;
    s.command1_caption = QStringLiteral("&Kezdés");
    s.start_time = kStartTime;
    return s;
}

// A word of `length` characters being solved.
HintState during_word(int length = 8, int hints = 0, int points = 10, int wrong = 0) {
    // Command1 is disabled while a word is solved and captioned "Új &szó"; the defaults make an
    // 8-letter word with no hints taken, 10 points and no wrong guesses, which is the `during`
    // state of the table.
    HintState s = before_first_start();
    s.command1_enabled = false;
    s.command1_caption = QStringLiteral(u"Új &szó");
    s.word_length = length;
    s.hints_taken = hints;
    s.points_available = points;
    s.wrong_guesses = wrong;
    return s;
}

// Differs from during_word only in the enabled button. In the table, tiles then read as before the
// start, while Command1 still reads "Folytatáshoz", as during a word.
HintState between_words(int wrong = 0) {
    HintState s = during_word(8, 0, 10, wrong);
    s.command1_enabled = true;
    return s;
}

// The game is lost: button enabled and captioned "Új &kezdés", the hanging figure shown, and no
// word, as before the start.
HintState after_game_over() {
    HintState s = before_first_start();
    s.command1_caption = QStringLiteral(u"Új &kezdés");
    s.picture1_visible = true;
    return s;
}

// Takes the state by value and changes only the copy, so a row can vary one field, such as
// sound_on, of a shared state.
template <typename Change>
HintState with(HintState s, Change change) {
    change(s);
    return s;
}

// The hint of the control named as in the main window; `text` is the caption of the
// tile, cell or caption line, `number` the topic box or the cell.
Hint hint_for(const QString& control, const HintState& s, const QString& text, int number) {
    using namespace kelmora::help;
    // Only orsz_neve, Label1 and mi_ez read `text`, and only jelol and mi_ez read `number`; rows
    // of the other controls pass none and 0, which no hint sees.
    if (control == u"surface") return surface_hint(s);
    if (control == u"jelol") return topic_box_hint(number);
    if (control == u"SSPanel2") return panel_hint();
    if (control == u"kaphato") return kaphato_hint();
    if (control == u"ossz_pont") return ossz_pont_hint();
    if (control == u"Label6") return label6_hint();
    if (control == u"Picture1") return picture1_hint();
    if (control == u"Command1") return command1_hint(s);
    if (control == u"Picture3") return speaker_hint(s);
    if (control == u"Image1") return gallows_hint(s);
    if (control == u"orsz_neve") return caption_line_hint(text);
    if (control == u"Label3") return preview_hint();
    if (control == u"zaszlo") return flag_hint();
    if (control == u"Label1") return tile_hint(s, text);
    if (control == u"mi_ez") return cell_hint(s, number, text);
    // A control name that matches none of the above aborts the whole run instead of yielding a
    // hint, so a misspelt row cannot pass.
    qFatal("no such control");
}

}  // namespace

// hints_data builds one row per control and state, and hints runs once for each row; panelTooltip
// stands apart because the tooltip is a bare QString, not a Hint.
class StatusHintsTest : public QObject {
    Q_OBJECT
  private slots:
    void hints_data();
    void hints();
    void panelTooltip();
};

void StatusHintsTest::hints_data() {
    // The columns, in order: the control name, the game state, the caption of the tile, cell or
    // caption line, the topic or cell number, then the expected status and preview, with
    // kUnchanged for an empty optional.
    QTest::addColumn<QString>("control");
    QTest::addColumn<HintState>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("preview");

    const HintState before = before_first_start();
    const HintState during = during_word();
    // A null QString, passed as the caption of controls that read none.
    const QString none;

    // A cell offer is expected as offer + price + pont, with the price "5" or "2".
    const QString offer =
        QStringLiteral(u"Még kérhetsz segítséget, ha a betű helyére klikkelsz.     Levonás: ");
    const QString pont = QStringLiteral(u" pont !");
    const QString no_more = QStringLiteral(u"NINCS TÖBB SEGÍTSÉG !!!");
    const QString lose =
        QStringLiteral(u"Még kérhetsz segítséget, de a KAPHATÓ PONTOKAT ELVESZÍTED !! ");
    const QString tile_start =
        QStringLiteral(u"Betűkiválasztás, klikkelj egyet és megtudod van-e  - ");
    const QString tile_end = QStringLiteral(u" -  betű a feladatban.");
    const QString tile_before =
        QStringLiteral(u"Kezdés után kiválasztható betűk egérrel, vagy billentyűzetről.");
    // Replaces the tile text once 14 letters have been guessed wrong; the rows for 13 and 14 wrong
    // letters fix where the switch lies.
    const QString warning = QStringLiteral(
        u"V I G Y Á Z Z !!           M Á R   N E M   T É V E D H E T S Z   T Ö B B E T ...");

    // clang-format off
    // Fixed texts.
    QTest::newRow("surface before the start") << "surface" << before << none << 0
        << QStringLiteral(u"A játék kezdete:   ") + kStartTime << "";
    // The surface shows the stored load time, not the time of the hover, and both surface rows
    // expect an emptied preview ("", not kUnchanged).
    QTest::newRow("surface during a word shows the load time") << "surface" << during << none << 0
        << QStringLiteral(u"A játék kezdete:   09:05:07") << "";
    // Each topic box 1..6 has its own fixed text and leaves the preview as it is.
    QTest::newRow("jelol1") << "jelol" << before << none << 1 << QStringLiteral(u"Ország témakör, 159 országot tartalmaz") << kUnchanged;
    QTest::newRow("jelol2") << "jelol" << before << none << 2 << QStringLiteral(u"Növények témakör, 118 növényt tartalmaz (virágoktól a mamutfenyőig)") << kUnchanged;
    QTest::newRow("jelol3") << "jelol" << before << none << 3 << QStringLiteral(u"Állatok témakör, 137 állatot tartalmaz (bogaraktól a dinoszauruszig)") << kUnchanged;
    QTest::newRow("jelol4") << "jelol" << before << none << 4 << QStringLiteral(u"Főváros témakör, 159 fővárost tartalmaz") << kUnchanged;
    QTest::newRow("jelol5") << "jelol" << before << none << 5 << QStringLiteral(u"Személyek témakörben 117 híres személy, egy nem ember és egy ''valaki'' van.") << kUnchanged;
    QTest::newRow("jelol6") << "jelol" << before << none << 6 << QStringLiteral(u"Földrajz témakörben 60 földrajzi feladat van, (folyók, hegységek, tavak, stb.)") << kUnchanged;
    QTest::newRow("topic panel") << "SSPanel2" << before << none << 0 << QStringLiteral(u"A kiválasztható témák, legalább egyet választani kell !") << kUnchanged;
    QTest::newRow("kaphato") << "kaphato" << during << none << 0 << QStringLiteral(u"A kapható pontok, feladatonként 10 pont. Segítség esetén 2, illetve első betűért 5 pont levonás.") << kUnchanged;
    QTest::newRow("ossz_pont") << "ossz_pont" << during << none << 0 << QStringLiteral(u"Az eddig összegyűjtött pontjaid.") << kUnchanged;
    QTest::newRow("Label6") << "Label6" << during << none << 0 << QStringLiteral(u"Megmutatja a feladathoz tartozó leírást.  Klikkelj rá    '' 6  pont levonásért '' !!") << kUnchanged;
    QTest::newRow("hanging figure") << "Picture1" << after_game_over() << none << 0 << QStringLiteral(u"Ha itt himbálódzol, az már a véget jelenti...") << kUnchanged;

    // The start button by its caption.
    QTest::newRow("Command1 before the start") << "Command1" << before << none << 0 << QStringLiteral(u"Kezdéshez klikkelj a gombra...") << kUnchanged;
    // The rows during and between words differ only in command1_enabled, and the expected text is
    // the same; the "Kezdéshez" rows share the enabled flag with them and differ in the caption,
    // so the text follows the caption.
    QTest::newRow("Command1 during a word") << "Command1" << during << none << 0 << QStringLiteral(u"Folytatáshoz klikkelj a gombra...") << kUnchanged;
    QTest::newRow("Command1 between words") << "Command1" << between_words() << none << 0 << QStringLiteral(u"Folytatáshoz klikkelj a gombra...") << kUnchanged;
    QTest::newRow("Command1 after game over") << "Command1" << after_game_over() << none << 0 << QStringLiteral(u"Kezdéshez klikkelj a gombra...") << kUnchanged;

    // The speaker button and the gallows.
    QTest::newRow("speaker, sound on") << "Picture3" << during << none << 0 << QStringLiteral(u"Hangok kikapcsolása.     Ha a család többi tagját zavarja a játékod...") << kUnchanged;
    // With sound on the hint offers to switch it off; with sound off, to switch it on.
    QTest::newRow("speaker, sound off") << "Picture3" << with(during, [](HintState& s) { s.sound_on = false; }) << none << 0 << QStringLiteral(u"Hangok bekapcsolása.     Ha nincs hangkártyád, nyugodtan nyomkodd úgysem szól semmi...") << kUnchanged;
    QTest::newRow("gallows, figure hidden") << "Image1" << during << none << 0 << QStringLiteral(u"A kelmora...   Vigyázz, nehogy itt végezd idő előtt !") << kUnchanged;
    // The gallows text follows picture1_visible: hidden gives the warning, shown gives "Én
    // mondtam...".
    QTest::newRow("gallows, figure shown") << "Image1" << after_game_over() << none << 0 << QStringLiteral(u"A kelmora...    Én mondtam hogy vigyázz...") << kUnchanged;

    // The caption line, the preview and the flag.
    QTest::newRow("caption line with text") << "orsz_neve" << during << QStringLiteral(u"Fővárosa :  BUDAPEST") << 0 << QStringLiteral(u"A feladat meghatározása") << "";
    // An empty or all-blank caption leaves the status but still empties the preview; a caption
    // with text shows the fixed "A feladat meghatározása", not the caption.
    QTest::newRow("caption line empty") << "orsz_neve" << during << "" << 0 << kUnchanged << "";
    QTest::newRow("caption line blank") << "orsz_neve" << during << "     " << 0 << kUnchanged << "";
    // Hovering the preview itself sets it to "?" and leaves the status.
    QTest::newRow("letter preview") << "Label3" << during << none << 0 << kUnchanged << "?";
    QTest::newRow("flag") << "zaszlo" << during << none << 0 << kUnchanged << kUnchanged;

    // Letter tiles.
    QTest::newRow("tile before the start") << "Label1" << before << "K" << 0 << tile_before << kUnchanged;
    // During a word the tile's letter appears both inside the status text and as the preview;
    // before the start, between words and after game over the fixed tile_before text shows and the
    // preview stays.
    QTest::newRow("tile during a word") << "Label1" << during << "K" << 0 << tile_start + "K" + tile_end << "K";
    QTest::newRow("accented tile during a word") << "Label1" << during << QStringLiteral(u"Ő") << 0 << tile_start + QStringLiteral(u"Ő") + tile_end << QStringLiteral(u"Ő");
    // A used tile's empty caption leaves the two dashes around nothing in the status and empties
    // the preview.
    QTest::newRow("used tile during a word") << "Label1" << during << "" << 0 << QStringLiteral(u"Betűkiválasztás, klikkelj egyet és megtudod van-e  -  -  betű a feladatban.") << "";
    QTest::newRow("tile between words") << "Label1" << between_words() << "K" << 0 << tile_before << kUnchanged;
    QTest::newRow("tile after game over") << "Label1" << after_game_over() << "K" << 0 << tile_before << kUnchanged;
    // 13 wrong letters still give the usual tile text, and 14 give the warning, even on a used
    // tile; between words the pre-start text shows even with 14.
    QTest::newRow("tile, 13 wrong letters") << "Label1" << during_word(8, 0, 10, 13) << "K" << 0 << tile_start + "K" + tile_end << "K";
    QTest::newRow("tile, 14 wrong letters") << "Label1" << during_word(8, 0, 10, 14) << "K" << 0 << warning << "K";
    QTest::newRow("used tile, 14 wrong letters") << "Label1" << during_word(8, 0, 10, 14) << "" << 0 << warning << "";
    QTest::newRow("tile between words, 14 wrong") << "Label1" << between_words(14) << "K" << 0 << tile_before << kUnchanged;

    // Word cells: the price, the bound on hints, the points.
    QTest::newRow("first cell costs 5") << "mi_ez" << during << "_" << 0 << offer + "5" + pont << kUnchanged;
    QTest::newRow("second cell costs 2") << "mi_ez" << during << "_" << 1 << offer + "2" + pont << kUnchanged;
    QTest::newRow("first cell of the lower row costs 2") << "mi_ez" << during << "_" << 16 << offer + "2" + pont << kUnchanged;
    QTest::newRow("last cell costs 2") << "mi_ez" << during << "_" << 31 << offer + "2" + pont << kUnchanged;
    // The bound on hints fits hints_taken < length / 2 in integer division: length 10 allows 4 and
    // refuses at 5, 7 refuses at 3, 2 refuses at 1, and 1 refuses at once.
    QTest::newRow("length 10, 4 taken") << "mi_ez" << during_word(10, 4) << "_" << 3 << offer + "2" + pont << kUnchanged;
    QTest::newRow("length 10, 5 taken") << "mi_ez" << during_word(10, 5) << "_" << 3 << no_more << kUnchanged;
    QTest::newRow("length 7, 2 taken") << "mi_ez" << during_word(7, 2) << "_" << 3 << offer + "2" + pont << kUnchanged;
    QTest::newRow("length 7, 3 taken") << "mi_ez" << during_word(7, 3) << "_" << 3 << no_more << kUnchanged;
    QTest::newRow("length 2, 0 taken") << "mi_ez" << during_word(2, 0) << "_" << 1 << offer + "2" + pont << kUnchanged;
    QTest::newRow("length 2, 1 taken") << "mi_ez" << during_word(2, 1) << "_" << 0 << no_more << kUnchanged;
    QTest::newRow("length 1, none taken") << "mi_ez" << during_word(1, 0) << "_" << 0 << no_more << kUnchanged;
    // At 3 points the offer still shows, even with the price of 5; at 2 or fewer, down to -3, the
    // losing warning shows whatever the cell's price.
    QTest::newRow("3 points left") << "mi_ez" << during_word(8, 0, 3) << "_" << 0 << offer + "5" + pont << kUnchanged;
    QTest::newRow("2 points left, first cell") << "mi_ez" << during_word(8, 0, 2) << "_" << 0 << lose << kUnchanged;
    QTest::newRow("2 points left, other cell") << "mi_ez" << during_word(8, 0, 2) << "_" << 5 << lose << kUnchanged;
    QTest::newRow("below zero") << "mi_ez" << during_word(8, 1, -3) << "_" << 5 << lose << kUnchanged;
    // Length 7 with 3 hints taken and 2 points: both limits are reached, and "NINCS TÖBB" shows,
    // so the bound is checked before the points.
    QTest::newRow("bound before points") << "mi_ez" << during_word(7, 3, 2) << "_" << 5 << no_more << kUnchanged;
    // Cells showing a letter, a hyphen or a space clear the status; in these rows only "_" cells
    // offer help.
    QTest::newRow("found letter") << "mi_ez" << during << "K" << 3 << "" << kUnchanged;
    QTest::newRow("hyphen") << "mi_ez" << during << "-" << 3 << "" << kUnchanged;
    QTest::newRow("space") << "mi_ez" << during << " " << 20 << "" << kUnchanged;
    // Before the start the cells are empty, and hovering one clears the status.
    QTest::newRow("empty before the start") << "mi_ez" << before << "" << 0 << "" << kUnchanged;
    // clang-format on
}

void StatusHintsTest::hints() {
    QFETCH(QString, control);
    QFETCH(HintState, state);
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(QString, status);
    QFETCH(QString, preview);

    // An unset optional compares as kUnchanged, so a row expecting "" needs the hint to set an
    // explicit empty text.
    const Hint hint = hint_for(control, state, text, number);
    QCOMPARE(hint.status.value_or(kUnchanged), status);
    QCOMPARE(hint.preview.value_or(kUnchanged), preview);
}

void StatusHintsTest::panelTooltip() {
    QCOMPARE(kelmora::help::panel_tooltip(), QStringLiteral(u"Válassz legalább 1 témát..."));
}

// No QApplication is made, since the hints are plain functions; the .moc include supplies the
// meta-object for the Q_OBJECT class declared in this file.
QTEST_APPLESS_MAIN(StatusHintsTest)
#include "status_hints_test.moc"
