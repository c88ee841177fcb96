// Tests of the help window: its topics and texts, the colours of the topic names, the
// status text, and closing. Runs on the offscreen platform.
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "help/help_texts.h"
#include "help/help_window.h"
#include "platform/fonts.h"
#include "platform/twips.h"

using namespace kelmora;
using kelmora::help::help1;
using kelmora::help::show_help;

namespace {

// Looks a topic name up by the object name the constructor gives it, "Label1(<index>)", so `index`
// is the topic's index (0 to 14), not its place on screen: index 13 is the third name from the
// top. The result is null when no such child exists.
QLabel* topic_label(const QWidget& window, int index) {
    return window.findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(index));
}

// Finds a child of `window` by object name; `T` defaults to QWidget, and a child of another type
// yields null, as findChild casts to `T`.
template <typename T = QWidget>
T* control(const QWidget& window, const char* name) {
    return window.findChild<T*>(QLatin1String(name));
}

// A mouse move with no button pressed, as the mouse passing over `widget` sends it.
void move_over(QWidget* widget, QPoint pos) {
    // The event is built with no button held and sent straight to `widget`. sendEvent runs the
    // event filters that help1 installs on its controls before the widget sees the event, so the
    // window's handlers fire without a real mouse. Sent to the window itself, it reaches
    // help1::mouseMoveEvent instead.
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}
// Defaults to the widget's centre, which for a topic name lies inside the rectangle that
// help1::eventFilter checks on release.
void move_over(QWidget* widget) {
    move_over(widget, widget->rect().center());
}

void click(QWidget* widget) {
    // A press and release of the left button at the centre. The release lands inside the label's
    // rect, which is what makes help1 call Label1_Click.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

QColor colour_of(const QLabel* label) {
    // Reads the same palette role, WindowText, that help1::set_topic_colour writes.
    return label->palette().color(QPalette::WindowText);
}

}  // namespace

// Each slot with a `_data` twin runs once per row of that table; the rest run once.
class HelpWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void window();
    void topics_data();
    void topics();
    void arrowsWalkTheTopics_data();
    void arrowsWalkTheTopics();
    void textsFitThePanel_data();
    void textsFitThePanel();
    void colours_data();
    void colours();
    void everyTopicGoesBackToBlue_data();
    void everyTopicGoesBackToBlue();
    void status_data();
    void status();
    void closing_data();
    void closing();
    void showHelpOpensModallyAndFresh();
};

void HelpWindowTest::initTestCase() {
    // Runs once before any slot, so every help1 built by the tests sees what it installs,
    // including the font family checked in window().
    install_font_substitutes();
}

void HelpWindowTest::window() {
    // Built but never shown: everything checked here is set in the constructor.
    help1 w;
    QCOMPARE(w.objectName(), QStringLiteral("help1"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Kelmora Help"));
    QCOMPARE(w.size(), QSize(twips(6540), twips(4440)));
    // setFixedSize sets the minimum and maximum to the same size, which is how a fixed border
    // shows here.
    QCOMPARE(w.minimumSize(), w.maximumSize());  // fixed border
    const Qt::WindowFlags flags = w.windowFlags();
    // CustomizeWindowHint with only WindowTitleHint leaves the title bar without close, system
    // menu, minimise or maximise buttons, so the window can only be left through "Bezár" or the
    // keys.
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    auto* panel = control<QLabel>(w, "Label3");
    QVERIFY(panel);
    QCOMPARE(panel->text(), QStringLiteral(u"Klikkelj a bal oldali szavak egyikére..."));
    QVERIFY(panel->wordWrap());
    // The mask drops the AlignTop half, which the constructor also sets.
    QCOMPARE(panel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The panel lies inside Picture1, so its geometry is relative to the frame, not to the window.
    QCOMPARE(panel->parentWidget(), control(w, "Picture1"));
    QCOMPARE(panel->width(), twips(3390));
    QCOMPARE(panel->font().pointSizeF(), 8.25);
    QVERIFY(!panel->font().bold());
    // The fit of the texts is measured in the font the program draws with.
    QCOMPARE(QFontInfo(panel->font()).family(), QStringLiteral("Liberation Sans"));

    auto* picture = control(w, "Picture1");
    QCOMPARE(picture->geometry(), QRect(twips(3030), twips(30), twips(3435), twips(4080)));
    QCOMPARE(picture->palette().color(picture->backgroundRole()), QColor(192, 192, 192));

    auto* line = control(w, "Line1");
    QVERIFY(line);
    // The line's width is 2 pixels, not converted from twips. Its top is twips(60) and its height
    // twips(4095) - twips(60) + 1, so its last row is exactly twips(4095) and both end points test
    // as inside.
    QCOMPARE(line->width(), 2);
    QVERIFY(line->geometry().contains(twips(2970), twips(60)));
    QVERIFY(line->geometry().contains(twips(2970), twips(4095)));

    auto* button = control<QPushButton>(w, "Command2");
    QCOMPARE(button->text(), QStringLiteral(u"&Bezár"));
    QCOMPARE(button->geometry(), QRect(twips(45), twips(4050), twips(1245), twips(360)));
    QCOMPARE(button->font().pointSizeF(), 9.75);

    auto* status = control<QLabel>(w, "Label2");
    // The status text at rest is the one shown over a topic name, set by the constructor's last
    // set_status call.
    QCOMPARE(
        status->text(),
        QStringLiteral(u"A szavakra kattintva az egérrel, a hozzájuk tartozó leírást olvashatod."));
    QCOMPARE(status->pos(), QPoint(twips(1440), twips(4140)));
    QVERIFY(!status->font().bold());
    // Sized to its text, and the text stays inside the window.
    QCOMPARE(status->width(), status->sizeHint().width());
    // On failure the message reports the status text's width in pixels.
    QVERIFY2(status->geometry().right() < w.width(), qPrintable(QString::number(status->width())));
    QVERIFY(status->geometry().bottom() < w.height());
}

void HelpWindowTest::topics_data() {
    // One row per topic, in screen order. `position` is the place on screen, so
    // kTopicsOnScreen[position] == index.
    QTest::addColumn<int>("index");
    // `top` is in twips: the first name sits at 0, the second at 225, and each later one 270 below
    // the one before it, so position 2 has 225 + 270 = 495.
    QTest::addColumn<int>("position");  // on the screen, from the top
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("File")
        << 0 << 0 << QStringLiteral(u"   File") << 0
        << QStringLiteral(u"Ebben a menüpontban van az 'ÚJ KEZDÉS' opció, amivel alaphelyzetbe hozható a program, valamint a 'KILÉPÉS' opció, a program befejezéséhez.");
    QTest::newRow("Legjobbak")
        << 1 << 1 << QStringLiteral(u"   Legjobbak") << 225
        << QStringLiteral(u"Ebben a menüpontban további hét almenü, a hat téma neve és a ''Vegyes'' található.\r\nHa valamelyiket kiválasztod, az adott témához tartozó ponttáblázatot kapod, ahova a legjobb kilenc játékos beiratkozott.\r\n\r\nRemélem Te már a csúcson vagy...\r\n");
    QTest::newRow("Hangok")
        << 13 << 2 << QStringLiteral(u"   Hangok") << 495
        << QStringLiteral(u"Ebben a menüpontban további három almenü található.\r\n\r\n ''Kikapcsol   F2'' \r\n ''Bekapcsol   F3''\r\n ''Háttérzene''\r\n\r\nAlaphelyzetben a bekapcsolt állapot az aktív.\r\nA hangokhoz szükséges hogy a gépben HANGKÁRTYA legyen.\r\n\r\nHáttérzenének a beépített lejátszóval MIDI-zene, vagy Audio-CD hallgatható. A lejátszó a STOP gomb megnyomására leállítja a zenét, és elrejti a lejátszót.\r\nA lejátszó gombjaira és a zenék listájára a 'TAB' lép, a gombot a 'SZÓKÖZ' nyomja meg.");
    QTest::newRow("Országok")
        << 2 << 3 << QStringLiteral(u"   Országok") << 765
        << QStringLiteral(u"Ha egy ország nevét kitaláltad, megnézheted a zászlaját, és megtudod mi a fővárosa . ( Ha esetleg nem tudtad. )\r\nAz országnevekben előforduló kötőjelet\r\n pl:  'ÚJ-ZÉLAND'  vagy\r\n      szigeteknél 'FIDZSI-SZIGETEK',\r\na program a helyére teszi.\r\n\r\nA játékban 159 ország szerepel.");
    QTest::newRow("Fővárosok")
        << 3 << 4 << QStringLiteral(u"   Fővárosok") << 1035
        << QStringLiteral(u"Ha egy főváros nevét kitalálod, a megfejtés fölött megtudhatod hogy melyik ország fővárosa.\r\n\r\nA játékban 159 főváros szerepel.");
    QTest::newRow("Állatok")
        << 4 << 5 << QStringLiteral(u"   Állatok") << 1305
        << QStringLiteral(u"Ha egy állatot kitaláltál, rövid ismertetőt kapsz a feladott állatról.\r\nAz 'állatok' téma a bogaraktól a dinoszauruszig bezárólag bármi lehet.\r\nTehát nem könnyű téma, s ha itt valaki sok pontot ér el, az már felér egy kezdő biológussal.\r\n\r\nA játékban  137  állat van.");
    QTest::newRow("Növények")
        << 5 << 6 << QStringLiteral(u"   Növények") << 1575
        << QStringLiteral(u"Ha egy növényt kitaláltál, rövid ismertetőt kapsz a feladott növényről.\r\nA 'növények' téma a virágoktól a mamutfenyőig bezárólag bármi lehet.\r\nTehát nem könnyű téma, s ha itt valaki sok pontot ér el, az már felér egy kezdő botanikussal.\r\n\r\nA játékban  118  növény van.");
    QTest::newRow("Személyek")
        << 14 << 7 << QStringLiteral(u"   Személyek") << 1845
        << QStringLiteral(u"Ha egy személy nevét kitaláltad, rövid ismertetőt kapsz róla.\r\nSzerepel a feladatok között színész, író, zenész, festő, stb.\r\n\r\nTermészetesen híres személyekről van szó, és persze nem csak hazai hírességek.\r\n\r\nA játékban  117  híres ember, egy nem ember és egy ''valaki'' van.");
    QTest::newRow("Kezelés Egérrel")
        << 6 << 8 << QStringLiteral(u"   Kezelés Egérrel") << 2115
        << QStringLiteral(u"Ha a 'Kezdés' gombra rákattintasz, annyi vonal jelenik meg ahány betűből áll a kiválasztott témában a szó.\r\nHa a programablakban lévő betűk egyikére klikkelsz az adott betű eltűnik és ha a feladott szóban előfordul úgy ott a helyére kerül(nek).\r\nHa megoldottad a feladatot, az  ''Új szó'' gombra kattintva kapod a következő feladatot.\r\n\r\nA hangszórót szimbolizáló gombra kattintva a hang ki-be kapcsolható.\r\nAz egeret mozgatva a játéktér területén, az ablak alján rövid segítség olvasható.\r\nÉrdemes mindenhol ''vonszolni'' az egeret...\r\n");
    QTest::newRow("Kezelés Billentyűvel")
        << 7 << 9 << QStringLiteral(u"   Kezelés Billentyűvel") << 2385
        << QStringLiteral(u"TÉMÁK VÁLASZTÁSA:\r\n\r\nországok ---- 'ALT + O'\r\nfővárosok --- 'ALT + V'\r\nállatok ------- 'ALT + A'\r\nnövények --- 'ALT + N'\r\nszemélyek --- 'ALT + S'\r\nföldrajz --- 'ALT + D'\r\n\r\nA témaválasztás után 'ALT + K' vagy 'ENTER' billentyűre kapod a feladatot.\r\nA billentyűn leütött betűk a programablakban levő betűkből eltűnnek, és ha a feladott szóban előfordulnak úgy ott a helyére kerül(nek).\r\nHa megoldottad a feladatot, 'ALT + S' vagy 'ENTER' billentyűre kapod a következő megfejtenivalót.");
    QTest::newRow("Akasztás")
        << 8 << 10 << QStringLiteral(u"   Akasztás") << 2655
        << QStringLiteral(u"Az akasztás 15 lépésben történik.\r\nMinden rossz betűtipp egy-egy testrészt felrajzol a kelmorára. Az első a fej, az utolsó a száj.");
    QTest::newRow("Témák")
        << 9 << 11 << QStringLiteral(u"   Témák") << 2925
        << QStringLiteral(u"A témákat a nevük előtt levő négyzetek beikszelésével tudod kiválasztani ( a játék kezdése előtt ) úgy, hogy az egérrel becélzod a négyzetet, és klikkelsz egyet.\r\n\r\nEgyszerre több téma is kiválasztható, ami igencsak megnehezíti a feladatodat.\r\n\r\nLegalább egy témát választani kell !\r\n\r\nJáték közben a témák le vannak tiltva, tehát csak ''felakasztás'' után tudsz újra témát választani.\r\n");
    QTest::newRow("Pontozás")
        << 10 << 12 << QStringLiteral(u"   Pontozás") << 3195
        << QStringLiteral(u"Egy-egy szó megfejtésére maximum 10 pontot kaphatsz, ha nem kértél előzőleg segítséget.\r\nEzek a pontok addig összeadódnak amíg fel nem ''akasztottad'' magadat.\r\n\r\nMinden témának külön ponttáblája van ahova feliratkozhatsz, plusz a vegyes ponttábla ha több témát választottál.\r\n\r\n");
    QTest::newRow("Ponttábla")
        << 11 << 13 << QStringLiteral(u"   Ponttábla") << 3465
        << QStringLiteral(u"A ponttábla ablakban két gomb van,\r\n''Pontok Törlése'' és ''Bezár'' \r\nA törlés gomb mindig csak az ablak címsorában lévő téma ponttáblázatát törli.\r\nA bezár gomb az ablakot zárja be. ( ez elég logikus )\r\nA szövegmezőbe írhatjuk be a nevünket, majd ENTER-t nyomva módosul a táblázat.\r\nA szövegmező csak akkor látható ha beiratkozhatsz.\r\n\r\n");
    QTest::newRow("Segítség")
        << 12 << 14 << QStringLiteral(u"   Segítség") << 3735
        << QStringLiteral(u"Segítséget úgy kérhetsz, hogy az egérrel rákattintasz a szóban arra a pozícióra ahová kérsz egy betűt.\r\nMinden segítségért a kapható pontokból 2 pont levonás jár.\r\n\r\nFIGYELEM !\r\n    Az első betűért 5 pont a levonás.\r\n\r\nEgy-egy feladat betűinek maximum a fele kérhető segítségként.\r\nTovábbi segítség kérhető minden témakörben, ha a feladat fölötti  ''segítség - F5''  feliratra klikkelsz, vagy az F5 billentyűt leütöd.\r\nEzért 6 pont levonás sújt.\r\nA 'TAB' a megfejtés sorára lép: a nyilak üres helyet választanak, az 'ENTER' megveszi a betűt.");
    // clang-format on
}

void HelpWindowTest::topics() {
    // The caption carries three leading spaces, as topic_caption returns it.
    QFETCH(int, index);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(int, top);
    QFETCH(QString, text);

    help1 w;
    QLabel* label = topic_label(w, index);
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    // Every name is 20 twips from the left edge and 240 twips high, and only its top differs.
    QCOMPARE(label->geometry(), QRect(twips(20), twips(top), twips(2825), twips(240)));
    QCOMPARE(label->font().pointSizeF(), 9.75);
    QVERIFY(label->font().bold());
    QVERIFY(!label->font().italic());
    QCOMPARE(label->cursor().shape(), Qt::UpArrowCursor);
    // The whole caption, spaces included, must fit the label's width.
    QVERIFY(label->fontMetrics().horizontalAdvance(caption) <= label->width());
    // Counts the names drawn higher than this one. For "Hangok", at top 495, only the names at 0
    // and 225 are higher, which gives position 2.
    int above = 0;
    for (int i = 0; i < help::kTopicCount; ++i)
        if (topic_label(w, i)->y() < label->y()) ++above;
    QCOMPARE(above, position);

    auto* panel = control<QLabel>(w, "Label3");
    // The mouse first passes over the name, as it would before a real click.
    move_over(label);
    click(label);
    QCOMPARE(panel->text(), text);
    // The click turns the name red through set_topic_colour, which also sets italic off.
    QVERIFY(!label->font().italic());
    // A second click shows the same text once.
    click(label);
    QCOMPARE(panel->text(), text);
}

// The arrows step through the topics in their order on screen and stop at either end: they
// never wrap round to "Bezár".
void HelpWindowTest::arrowsWalkTheTopics_data() {
    // `from` and `to` are places on screen, turned into topic indexes through kTopicsOnScreen.
    QTest::addColumn<int>("from");  // place on screen
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // With fifteen topics, the last place is 14.
    const int last = int(help::kTopicsOnScreen.size()) - 1;
    QTest::newRow("Down from the first") << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("Right from the first") << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("Up from the second") << 1 << int(Qt::Key_Up) << 0;
    QTest::newRow("Left from the second") << 1 << int(Qt::Key_Left) << 0;
    // At either end the arrow has no place to go, so Topic::step leaves the focus where it was.
    QTest::newRow("Up on the first") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("Left on the first") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("Down on the last") << last << int(Qt::Key_Down) << last;
    QTest::newRow("Right on the last") << last << int(Qt::Key_Right) << last;
    QTest::newRow("Up from the last") << last << int(Qt::Key_Up) << last - 1;
}

void HelpWindowTest::arrowsWalkTheTopics() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    help1 w;
    // Keyboard focus only lands in an active window, so the window is shown and activated before
    // any key is sent.
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLabel* start = topic_label(w, help::kTopicsOnScreen[from]);
    start->setFocus();
    QVERIFY(start->hasFocus());
    // The key goes to the QWindow, not to the label, so it passes help1's key preview in
    // eventFilter first, as a real key press would. An arrow must get through to the focused
    // topic, whose keyPressEvent calls step.
    QTest::keyClick(w.windowHandle(), Qt::Key(key));
    QLabel* expected = topic_label(w, help::kTopicsOnScreen[to]);
    // On failure the message names the widget that received the focus, or "nothing".
    QVERIFY2(
        expected->hasFocus(),
        qPrintable(QStringLiteral("the keyboard went to %1, not to the topic %2")
                       .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                        : QStringLiteral("nothing"))
                       .arg(expected->objectName())));
}

void HelpWindowTest::textsFitThePanel_data() {
    QTest::addColumn<int>("index");
    // Rows in screen order, named by the caption without its three leading spaces.
    for (int index : help::kTopicsOnScreen)
        QTest::newRow(qPrintable(help::topic_caption(index).trimmed())) << index;
}

void HelpWindowTest::textsFitThePanel() {
    QFETCH(int, index);
    help1 w;
    w.show();
    // The window is shown and exposed so that the panel's font and geometry are those used when it
    // is drawn.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* panel = control<QLabel>(w, "Label3");
    auto* picture = control(w, "Picture1");
    click(topic_label(w, index));

    // The wrapped text is no taller than the panel, and the panel lies inside its frame.
    const QRect needed = panel->fontMetrics().boundingRect(
        QRect(0, 0, panel->width(), 100000), int(panel->alignment()) | Qt::TextWordWrap,
        panel->text());
    QVERIFY2(
        needed.height() <= panel->height(),
        qPrintable(QStringLiteral("needs %1 of %2 px").arg(needed.height()).arg(panel->height())));
    QVERIFY(needed.width() <= panel->width());
    // The label's own height-for-width answer is checked as well, since it may measure differently
    // from the font metrics above.
    QVERIFY(panel->heightForWidth(panel->width()) <= panel->height());
    // The panel must stay inside the frame's contents rect, clear of the sunken border.
    QVERIFY(picture->contentsRect().contains(panel->geometry()));

    // grab renders the whole window, and a null image would mean nothing could be rendered.
    const QImage shot = w.grab().toImage();
    QVERIFY(!shot.isNull());
    // With KELMORA_HELP_SHOTS set to a folder, each topic's picture is saved there as
    // help_topic_<index>.png; unset, nothing is written.
    const QString folder = qEnvironmentVariable("KELMORA_HELP_SHOTS");
    if (!folder.isEmpty())
        shot.save(QDir(folder).filePath(QStringLiteral("help_topic_%1.png").arg(index)));
}

// Actions: "m<i>" moves the mouse over topic i, "c<i>" clicks it (after the mouse has come
// over it), "s" moves it over the text panel. Colours by topic index: B blue, G green, R red.
void HelpWindowTest::colours_data() {
    // The colours string has one letter for each topic index 0 to 14, read left to right.
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("colours");
    //                                              index 0123456789ABCDE
    QTest::newRow("at rest") << ""
                             << "BBBBBBBBBBBBBBB";
    // Label1_MouseMove first sets every name blue and then makes the one under the mouse green.
    QTest::newRow("over one") << "m7"
                              << "BBBBBBBGBBBBBBB";
    QTest::newRow("over the first") << "m0"
                                    << "GBBBBBBBBBBBBBB";
    QTest::newRow("over the last") << "m12"
                                   << "BBBBBBBBBBBBGBB";
    QTest::newRow("from one to another") << "m13 m14"
                                         << "BBBBBBBBBBBBBBG";
    QTest::newRow("clicked") << "m7 c7"
                             << "BBBBBBBRBBBBBBB";
    QTest::newRow("red stays over the panel") << "m7 c7 s"
                                              << "BBBBBBBRBBBBBBB";
    // Passing over topic 8 resets all fifteen to blue, so the red of 7 ends, and then 8 turns
    // green.
    QTest::newRow("moving on ends the red") << "m7 c7 m8"
                                            << "BBBBBBBBGBBBBBB";
    QTest::newRow("moving over it again") << "m7 c7 m7"
                                          << "BBBBBBBGBBBBBBB";
    // Moving over 4 sets 3 back to blue, and the click then turns 4 from green to red.
    QTest::newRow("second click") << "m3 c3 m4 c4"
                                  << "BBBBRBBBBBBBBBB";
    // The click on 9 comes with no mouse move over it, and Label1_Click recolours only its own
    // topic, so 2 stays green beside the red 9.
    QTest::newRow("click keeps the others") << "m2 c9"
                                            << "BBGBBBBBBRBBBBB";
}

void HelpWindowTest::colours() {
    QFETCH(QString, actions);
    QFETCH(QString, colours);
    help1 w;
    // Actions are separated by single spaces; the empty string of "at rest" yields no action.
    for (const QString& action : actions.split(u' ', Qt::SkipEmptyParts)) {
        if (action == u"s") {
            move_over(control(w, "Label3"));
            continue;
        }
        // The topic index is everything after the action letter, so "m12" means topic 12.
        QLabel* label = topic_label(w, action.mid(1).toInt());
        if (action.startsWith(u'm')) {
            move_over(label);
        } else {
            // A click alone, with no move before it, as "c9" in "click keeps the others" needs.
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
        }
    }
    const QHash<QChar, QColor> expected = {
        {u'B', QColor(0, 0, 255)}, {u'G', QColor(0, 255, 0)}, {u'R', QColor(255, 0, 0)}};
    for (int i = 0; i < help::kTopicCount; ++i) {
        QLabel* label = topic_label(w, i);
        // colours[i] is the letter for topic index i, not for place i on screen.
        QCOMPARE(colour_of(label), expected[colours[i]]);
        QVERIFY(!label->font().italic());
    }
}

// Moving on from any topic, the first and the last included, green or red, leaves only the
// topic under the mouse green.
void HelpWindowTest::everyTopicGoesBackToBlue_data() {
    QTest::addColumn<bool>("clicked");
    QTest::newRow("passed over") << false;
    QTest::newRow("clicked") << true;
}

void HelpWindowTest::everyTopicGoesBackToBlue() {
    QFETCH(bool, clicked);
    for (int from = 0; from < help::kTopicCount; ++from) {
        // Each topic moves to the first index, the last index and the next index, wrapping to 0
        // after 14. A target equal to the start is skipped, so topic 0 only goes to 14 and 1.
        for (const int to : {0, help::kTopicCount - 1, (from + 1) % help::kTopicCount}) {
            if (to == from) continue;
            // A fresh window for each pair keeps the colours of one pair from carrying into the
            // next.
            help1 w;
            QLabel* label = topic_label(w, from);
            move_over(label);
            if (clicked) click(label);
            move_over(topic_label(w, to));
            for (int i = 0; i < help::kTopicCount; ++i) {
                const QColor expected = i == to ? QColor(0, 255, 0) : QColor(0, 0, 255);
                QVERIFY2(colour_of(topic_label(w, i)) == expected,
                         qPrintable(QStringLiteral("topic %1 after moving from %2 to %3")
                                        .arg(i)
                                        .arg(from)
                                        .arg(to)));
            }
        }
    }
}

// The status text after the mouse has passed over `first` and then over `second`.
// "surface" is a bare point of the window, "Label1" a topic name.
void HelpWindowTest::status_data() {
    QTest::addColumn<QString>("first");
    // The first pass sets a known status, so a second pass that changes nothing can be told apart.
    // Over Picture1, for example, the text left by the first pass must stay.
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("status");

    // The status text over a topic name, which is also the one at rest.
    const QString topic =
        QStringLiteral(u"A szavakra kattintva az egérrel, a hozzájuk tartozó leírást olvashatod.");
    const QString panel = QStringLiteral(u"A kiválasztott téma leírása");
    const QString close = QStringLiteral(u"Ablak bezárása és visszatérés a játékhoz. ");

    QTest::newRow("topic") << "surface"
                           << "Label1" << topic;
    QTest::newRow("panel") << "Label1"
                           << "Label3" << panel;
    QTest::newRow("close button") << "Label1"
                                  << "Command2" << close;
    QTest::newRow("surface") << "Label3"
                             << "surface"
                             << "";
    // Line1's moves are handled as the bare surface, so the close button's text gives way to an
    // empty one.
    QTest::newRow("separating line") << "Command2"
                                     << "Line1"
                                     << "";
    QTest::newRow("frame keeps panel text") << "Label3"
                                            << "Picture1" << panel;
    QTest::newRow("frame keeps close text") << "Command2"
                                            << "Picture1" << close;
    QTest::newRow("frame keeps empty") << "surface"
                                       << "Picture1"
                                       << "";
    // Moves over the status text itself are swallowed by the filter, leaving the close button's
    // text.
    QTest::newRow("status text keeps") << "Command2"
                                       << "Label2" << close;
}

void HelpWindowTest::status() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, status);
    help1 w;
    auto* label2 = control<QLabel>(w, "Label2");
    auto pass_over = [&](const QString& name) {
        if (name == u"surface") {
            // Between the topic list and the line, below the last topic.
            move_over(&w, QPoint(twips(2900), twips(4000)));
        } else if (name == u"Label1") {
            // Topic 5 stands for any topic name.
            move_over(topic_label(w, 5));
        } else if (name == u"Picture1") {
            // The event is sent to Picture1 itself, whatever the point, so it reaches Picture1's
            // filter branch and not the text panel's.
            move_over(control(w, "Picture1"), QPoint(1, 1));  // the frame around the panel
        } else {
            // The remaining names are the controls' object names as the constructor sets them.
            QWidget* widget = w.findChild<QWidget*>(name);
            QVERIFY(widget);
            move_over(widget);
        }
    };
    pass_over(first);
    pass_over(second);
    QCOMPARE(label2->text(), status);
    // Even an empty status text is sized by adjustSize, so the width still equals the size hint.
    QCOMPARE(label2->width(), label2->sizeHint().width());
}

void HelpWindowTest::closing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // `buttonFocused` puts the focus on "Bezár" before the key is sent; a key must close, or not
    // close, whichever control has the focus.
    QTest::addColumn<bool>("buttonFocused");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << true;
    QTest::newRow("Esc, button focused")
        << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << true;
    QTest::newRow("Alt+B") << int(Qt::Key_B) << int(Qt::AltModifier) << false << true;
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << true << false;
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << true << false;
    // A key of 0 means the row clicks "Bezár" instead of sending a key.
    QTest::newRow("click on Bezár") << 0 << 0 << false << true;
}

void HelpWindowTest::closing() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, buttonFocused);
    QFETCH(bool, closes);

    help1 w;
    w.show();
    w.activateWindow();
    // The window must be active for the key sent to its QWindow to reach the key preview.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* button = control<QPushButton>(w, "Command2");
    if (buttonFocused) {
        button->setFocus();
        QVERIFY(button->hasFocus());
    }
    if (key == 0) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        // As in arrowsWalkTheTopics, the key goes through the window's key preview, which closes
        // through Form_KeyDown when closes_help accepts the key.
        QTest::keyClick(w.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    if (closes) {
        // The hiding may come after the key or click has been delivered, so the check polls. Both
        // ways of closing call reject(), hence the Rejected result.
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    } else {
        // One round of pending events, after which the window must still be showing.
        QCoreApplication::processEvents();
        QVERIFY(w.isVisible());
    }
}

void HelpWindowTest::showHelpOpensModallyAndFresh() {
    // show_help is given this widget as parent, so the help window opens modally over it.
    QWidget main_window;
    main_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main_window));

    // Each opening is driven from a timer that waits for the modal window to come up.
    QStringList panel_texts;
    // One entry per opening, recorded before anything in the window is changed.
    QStringList status_texts;
    int openings = 0;
    // show_help blocks in exec() until the window closes, so each opening's actions are set up
    // beforehand on a timer that polls every 10 ms.
    auto drive = [&](bool choose_topic) {
        auto* timer = new QTimer(this);
        timer->setInterval(10);
        connect(timer, &QTimer::timeout, this, [&, timer, choose_topic] {
            QWidget* modal = QApplication::activeModalWidget();
            // Polling goes on until the active modal widget is the help window and has a QWindow,
            // which the key sent at the end needs.
            if (!modal || modal->objectName() != u"help1" || !modal->windowHandle()) return;
            // Stopped and scheduled for deletion at once, so each timer drives exactly one
            // opening.
            timer->stop();
            timer->deleteLater();
            ++openings;
            // Queued so that the checks run from the modal event loop after the timeout handler
            // has returned.
            QMetaObject::invokeMethod(
                this,
                [&, modal, choose_topic] {
                    QCOMPARE(modal->parentWidget(), &main_window);
                    QVERIFY(modal->isModal());
                    panel_texts << control<QLabel>(*modal, "Label3")->text();
                    status_texts << control<QLabel>(*modal, "Label2")->text();
                    // Only the first opening changes the panel and the status text. The second
                    // then shows whether show_help builds a fresh window each time, since a kept
                    // window would still show topic 7's text.
                    if (choose_topic) {
                        QLabel* label = topic_label(*modal, 7);
                        move_over(control(*modal, "Command2"));
                        click(label);
                    }
                    // Esc closes the window, exec() returns and show_help returns to the test.
                    QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
                },
                Qt::QueuedConnection);
        });
        timer->start();
    };

    // Each drive is set up just before the show_help call it will serve.
    drive(true);
    show_help(&main_window);
    drive(false);
    show_help(&main_window);

    // Two openings, each counted once by its own timer.
    QCOMPARE(openings, 2);
    const QString initial = QStringLiteral(u"Klikkelj a bal oldali szavak egyikére...");
    // The initial panel text both times, though the first opening showed topic 7.
    QCOMPARE(panel_texts, QStringList({initial, initial}));
    const QString topic =
        QStringLiteral(u"A szavakra kattintva az egérrel, a hozzájuk tartozó leírást olvashatod.");
    QCOMPARE(status_texts, QStringList({topic, topic}));
    // No modal window is left open once both calls have returned.
    QVERIFY(!QApplication::activeModalWidget());
}

// QTEST_MAIN creates the QApplication and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
