// The main game window `jatek`.
#include "game/jatek.h"

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTime>
#include <QWindow>
#include <algorithm>

#include "game/subsystems.h"
#include "game/widgets.h"
#include "help/help_window.h"
#include "help/nev.h"
#include "help/status_hints.h"
#include "platform/accessibility.h"
#include "platform/fonts.h"
#include "platform/keys_qt.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/pictures.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/twips_qt.h"
#include "platform/version.h"
#include "platform/window_layout.h"
#include "platform/window_place.h"
#include "wordbank/word_bank.h"

namespace kelmora::game {

namespace {

QString qs(const std::u32string& text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

std::u32string u32(const QString& text) {
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

void set_colour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// The client area of the window in twips: 9030 wide, the status line ends at 6960.
using layout::kClientHeight;
using layout::kClientWidth;

// Upper-row tiles: the k-th consonant at 1710 + 270 k; lower-row vowels at their own lefts.
int tile_left(int tile) {
    static constexpr std::array<int, kTiles + 1> kLeft = {
        0,    2650, 2940, 1710, 1980, 2250, 3210, 3465, 2520, 2790, 3060, 3735,
        4005, 3330, 3600, 3870, 4140, 4410, 4275, 4545, 4815, 5085, 4680, 4950,
        5220, 5490, 5760, 5355, 5625, 5895, 6165, 6030, 6300, 6570, 6840, 7110};
    return kLeft[tile];
}

bool is_vowel_tile(int tile) {
    const char32_t letter = kTileLetters[tile - 1];
    return std::u32string_view(U"AÁEÉIÍOÓÖŐUÚÜŰ").find(letter) != std::u32string_view::npos;
}

}  // namespace

// Delegates to the main constructor with a null sound-effects pointer, so the window is built with
// no effects object of its own.
jatek::jatek(const Surroundings& surroundings, QWidget* parent)
    : jatek(nullptr, surroundings, parent) {}

jatek::jatek(audio::SoundEffects& effects, const Surroundings& surroundings, QWidget* parent)
    : jatek(&effects, surroundings, parent) {}

// Delegates with a default Surroundings of "." and the message boxes from
// message_boxes_answered_by_window().
jatek::jatek(audio::SoundEffects& effects, QWidget* parent)
    : jatek(&effects, Surroundings{".", {}, &message_boxes_answered_by_window()}, parent) {}

// The order of steps matters. The controls and menus must exist before Subsystems, because
// show_sound_on is handed those widgets and actions. state_ is made after subsystems_, because it
// takes subsystems_->effects(). Loading and the first paint come last, because paint reads both
// state_ and every widget.
jatek::jatek(audio::SoundEffects* effects, const Surroundings& surroundings, QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("jatek"));
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setWindowIcon(resource_icon(107));
    setFont(ms_sans_serif(8.25, true));
    // The buttons named, so that window managers offer no maximise on the fixed window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    install_accessibility();
    // The generator sits behind a shared_ptr so that the lambda stays copyable, as std::function
    // requires. By default, reseeding does nothing; set_random replaces both.
    random_next_ = [rng = std::make_shared<Random>()]() { return rng->next(); };
    random_reseed_ = [] {};
    build_controls();
    build_menus();
    subsystems_ = std::make_unique<Subsystems>(*this, effects, surroundings);
    // Hands the sound and music controls to the subsystems, including the two sound menu actions,
    // which no handler in this file is connected to.
    subsystems_->show_sound_on({Picture3, mnu_hangki, mnu_hangbe, surface_, mnu_midizene,
                                mnu_cdzene, Combo1, Label4, Label5});
    // The window itself is passed for three of the services; read_entry, random, seed_random and
    // program_folder below are among what it provides.
    state_ = std::make_unique<GameState>(GameServices{*this, *this, *this, subsystems_->effects()});
    // A speaker click goes to the subsystems, not through the game state, so it raises no requests
    // and only repaints.
    connect(Picture3, &HotLabel::clicked, this, &jatek::Picture3_Click);
    set_tab_order();

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer2.setObjectName(QStringLiteral("Timer2"));
    Timer3.setObjectName(QStringLiteral("Timer3"));
    // The intervals are in milliseconds: 200 ms and 250 ms for the two animations and 20 seconds
    // for the reminder. None is started here; sync_timers starts and stops them from the state
    // after each paint.
    Timer1.setInterval(200);
    Timer2.setInterval(250);
    Timer3.setInterval(20000);
    connect(&Timer1, &QTimer::timeout, this, &jatek::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &jatek::Timer2_Timer);
    connect(&Timer3, &QTimer::timeout, this, &jatek::Timer3_Timer);

    // Load: picture strip, start time, points, flags, the empty gallows.
    PicClip1.set_columns(layout::kStripCells);
    // The strip is one row of kStripCells pictures; paint shows cell Picture1_cell of it in
    // Picture1.
    PicClip1.set_rows(1);
    // If the picture cannot be loaded, the strip stays without a picture.
    if (auto strip = resource_picture("swing_strip.png", devicePixelRatioF()))
        PicClip1.set_picture(*strip);
    // The start time goes to the state as an "HH:mm:ss" string; hint_for later reads it back
    // through start_time().
    state_->load(u32(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    paint();
}

jatek::~jatek() = default;

// Forwards to the subsystems, so the keymap lives as long as subsystems_ does.
keys::Keymap* jatek::keymap() const {
    return subsystems_->keymap();
}

// Replaces both the generator behind random() and the action behind seed_random(); either may be
// any callable.
void jatek::set_random(std::function<double()> next, std::function<void()> reseed) {
    random_next_ = std::move(next);
    random_reseed_ = std::move(reseed);
}

// Every game control is a child of surface_, placed by twips_rect in twips of the fixed client
// area. Creation order is also stacking order, which later raise() calls rely on.
void jatek::build_controls() {
    surface_ = new Surface(this);
    surface_->setObjectName(QStringLiteral("surface"));
    surface_->setFixedSize(twips(kClientWidth), twips(kClientHeight));
    if (auto background = resource_picture("background.jpg", devicePixelRatioF()))
        surface_->set_background(*background);
    setCentralWidget(surface_);
    connect(surface_, &Surface::hovered, this, [this] { hint_for(surface_); });

    // Every label made by this helper reports hovering to hint_for with itself as the control.
    auto make_label = [this](const char* name, QRect place, double points, bool bold,
                             QColor colour) {
        auto* label = new HotLabel(surface_);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(place);
        label->setFont(ms_sans_serif(points, bold));
        set_colour(label, colour);
        connect(label, &HotLabel::hovered, this, [this, label] { hint_for(label); });
        return label;
    };

    // Topic panel with its title and the six boxes.
    SSPanel2 = new HotPanel(surface_);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2->setGeometry(twips_rect(60, 3840, 2760, 1440));
    SSPanel2->setToolTip(QStringLiteral("Válassz legalább 1 témát..."));
    connect(SSPanel2, &HotPanel::hovered, this, [this] { hint_for(SSPanel2); });
    Label9 = new HotLabel(SSPanel2);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(twips_rect(0, 30, 2760, 255));
    Label9->setAlignment(Qt::AlignCenter);
    Label9->setFont(ms_sans_serif(9.75, true));
    Label9->setText(QStringLiteral("T é m á k"));
    // The spaced-out title is given a spoken form, so that a screen reader need not read it letter
    // by letter.
    Label9->setAccessibleName(spoken_text(Label9->text()));
    set_colour(Label9, QColor(255, 255, 0));
    Label9->set_outlined(true);
    // Hovering the title shows the panel's hint rather than one of its own.
    connect(Label9, &HotLabel::hovered, this, [this] { hint_for(SSPanel2); });

    struct TopicBox {
        const char* caption;
        QRect place;
    };
    // Entry 0 is empty, so topic numbers 1 to kTopics index the array directly.
    const std::array<TopicBox, kTopics + 1> boxes = {{
        {"", {}},
        {"&Országok", twips_rect(60 + 110, 3840 + 300, 1275, 315)},
        {"&Növények", twips_rect(1560, 4560, 1215, 315)},
        {"Áll&atok", twips_rect(1560, 4200, 1155, 315)},
        {"Fő&városok", twips_rect(180, 4560, 1275, 315)},
        {"&Személyek", twips_rect(180, 4920, 1275, 315)},
        {"Föl&drajz", twips_rect(1560, 4920, 1155, 315)},
    }};
    for (int t = 1; t <= kTopics; ++t) {
        // The boxes are children of surface_, not of SSPanel2, so paint must hide them one by one
        // along with the panel.
        auto* box = new QCheckBox(QString::fromUtf8(boxes[t].caption), surface_);
        box->setObjectName(QStringLiteral("jelol%1").arg(t));
        box->setGeometry(boxes[t].place);
        box->setFont(ms_sans_serif(8.25, true));
        set_colour(box, QColor(255, 255, 255));
        // The caption stays white on the picture; the tick, drawn in the Text colour on the
        // box's white ground, is dark so that a ticked box shows at a glance.
        QPalette tick = box->palette();
        tick.setColor(QPalette::Text, QColor(0, 0, 0));
        box->setPalette(tick);
        // Mouse tracking makes plain moves over a box reach eventFilter, which shows the box's
        // hint.
        box->setMouseTracking(true);
        // paint sets the tick under a QSignalBlocker, so only the player's own toggles reach
        // jelol_Click.
        connect(box, &QCheckBox::toggled, this, [this, t](bool on) { jelol_Click(t, on); });
        jelol[t] = box;
    }

    Command1 = new StartButton(surface_);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips_rect(60, 5400, 1695, 1155));
    Command1->setFont(ms_sans_serif(12, true));
    connect(Command1, &QToolButton::clicked, this, &jatek::Command1_Click);
    connect(Command1, &StartButton::hovered, this, [this] { hint_for(Command1); });

    const QString tile_letters = qs(std::u32string(kTileLetters.begin(), kTileLetters.end()));
    for (int tile = 1; tile <= kTiles; ++tile) {
        auto* label = new LetterTile(tile_letters, surface_);
        label->setFont(ms_sans_serif(13.5, true));
        set_colour(label, QColor(0, 0, 0));
        connect(label, &HotLabel::hovered, this, [this, label] { hint_for(label); });
        label->setObjectName(QStringLiteral("Label1(%1)").arg(tile));
        // Vowel tiles sit in the lower row at 450 twips and consonants in the upper row at 45. For
        // example, tile 3 gets left 1710 from the table.
        label->setGeometry(twips_rect(tile_left(tile), is_vowel_tile(tile) ? 450 : 45, 300, 360));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, QColor(255, 255, 0));
        label->setPalette(palette);
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &HotLabel::clicked, this, [this, tile] { Label1_Click(tile); });
        // Read as a button named by its letter; a chosen tile is empty and unavailable.
        label->setAccessibleName(QString(tile_letters.at(tile - 1)));
        // A tile counts as pressable only while its caption is non-empty; paint announces each
        // caption change through notify_available_changed.
        label->set_pressable([label] { return !label->text().isEmpty(); });
        Label1[tile] = label;
    }

    // Cells fill two rows of kRowCells each, 480 twips apart. For example, cell kRowCells + 2 gets
    // left 840 + 480·2 = 1800 and top 1800 in the second row.
    for (int cell = 0; cell < kCells; ++cell) {
        auto* label = make_label("", {}, 24, true, QColor(0, 0, 0));
        label->setObjectName(QStringLiteral("mi_ez(%1)").arg(cell));
        label->setGeometry(
            twips_rect(840 + 480 * (cell % kRowCells), cell < kRowCells ? 1320 : 1800, 495, 495));
        label->setAlignment(Qt::AlignCenter);
        connect(label, &HotLabel::clicked, this, [this, cell] { mi_ez_Click(cell); });
        label->set_spoken_alone(false);  // read through the answer line
        mi_ez[cell] = label;
    }
    // The answer line receives the cells' final geometry. Its buy signal carries a cell index into
    // mi_ez_Click, exactly as a click on that cell does.
    QList<QRect> cell_places;
    for (HotLabel* cell : mi_ez) cell_places << cell->geometry();
    answer_line_ = new AnswerLine(cell_places, surface_);
    answer_line_->setObjectName(QStringLiteral("answer_line"));
    connect(answer_line_, &AnswerLine::buy, this, &jatek::mi_ez_Click);

    Label8 = make_label("Label8", twips_rect(120, 2400, 2175, 255), 12, true, QColor(128, 0, 0));
    // The label is placed with zero size and then fitted to its text, with 6 by 4 extra pixels,
    // presumably to leave space for the outline. paint moves Label6 to this label's position.
    Label7 = make_label("Label7", twips_rect(3960, 2340, 0, 0), 9.75, true, QColor(0, 255, 0));
    Label7->setText(QStringLiteral("GRATULÁLOK !"));
    Label7->setAccessibleName(QStringLiteral("Gratulálok!"));
    Label7->set_outlined(true);
    Label7->adjustSize();
    Label7->resize(Label7->width() + 6, Label7->height() + 4);
    Label6 =
        make_label("Label6", twips_rect(4080, 945, 1140, 195), 8.25, true, QColor(255, 255, 255));
    Label6->setText(QStringLiteral("Segítség - F5"));
    Label6->setAlignment(Qt::AlignCenter);
    Label6->set_outlined(true);
    Label6->setCursor(Qt::PointingHandCursor);
    connect(Label6, &HotLabel::clicked, this, &jatek::Label6_Click);
    Label6->setAccessibleName(QStringLiteral("Segítség"));
    Label6->setAccessibleDescription(QStringLiteral("A leírás megvétele, F5"));
    // The help label is pressable exactly while it is visible.
    Label6->set_pressable([this] { return Label6->isVisible(); });
    orsz_neve =
        make_label("orsz_neve", twips_rect(90, 870, 8850, 375), 12, true, QColor(0, 255, 255));
    orsz_neve->setAlignment(Qt::AlignCenter);
    orsz_neve->set_outlined(true);
    Label6->raise();  // the caption line spans the window: "Segítség - F5" stays clickable on it
    zaszlo = make_label("zaszlo", twips_rect(5460, 2700, 2775, 1455), 8.25, true, Qt::black);
    zaszlo->setAlignment(Qt::AlignCenter);
    zaszlo->setAccessibleName(QStringLiteral("Zászló"));

    Image1 = make_label("Image1", twips_rect(layout::kImage1), 8.25, true, Qt::black);
    if (!surface_->background().isNull()) {  // a slice of the background
        // Until paint loads a gallows stage, Image1 shows the matching slice of the background, so
        // it blends into the picture.
        Image1->setPixmap(picture_part(surface_->background(), Image1->geometry()));
    }
    gallows_frame_ = new GallowsFrame(surface_);
    // The frame covers the whole client area and is created after Image1, so it stacks above every
    // control made before it.
    gallows_frame_->setGeometry(0, 0, twips(kClientWidth), twips(kClientHeight));

    kaphato =
        make_label("kaphato", twips_rect(7680, 4200, 855, 435), 24, true, QColor(255, 255, 0));
    kaphato->set_outlined(true);
    ossz_pont =
        make_label("ossz_pont", twips_rect(7680, 4960, 1215, 435), 24, true, QColor(255, 255, 0));
    ossz_pont->set_outlined(true);
    Label36[1] = make_label("Label36(1)", twips_rect(6330, 4350, 1290, 240), 8.25, true,
                            QColor(255, 255, 0));
    Label36[1]->setText(QStringLiteral("Kapható Pont :"));
    Label36[0] = make_label("Label36(0)", twips_rect(6345, 5115, 1275, 240), 8.25, true,
                            QColor(255, 255, 0));
    Label36[0]->setText(QStringLiteral("Összes Pont :"));
    for (auto* label : Label36) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->set_outlined(true);
    }
    // Each caption labels its value: a screen reader reads them together.
    Label36[1]->setBuddy(kaphato);
    Label36[0]->setBuddy(ossz_pont);
    Label36[1]->setAccessibleName(QStringLiteral("Kapható pont"));
    Label36[0]->setAccessibleName(QStringLiteral("Összes pont"));

    Picture1 = make_label("Picture1", twips_rect(layout::kPicture1), 8.25, true, Qt::black);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setAccessibleName(QStringLiteral("Lengő akasztott figura"));

    Picture3 = make_label("Picture3", twips_rect(layout::kPicture3), 8.25, true, Qt::black);
    Picture3->setAlignment(Qt::AlignCenter);
    Picture3->setCursor(Qt::PointingHandCursor);
    Picture3->setAccessibleName(QStringLiteral("Hangszóró"));
    Picture3->set_pressable([] { return true; });

    // The black strip along the bottom of the client area holds the status line; Label2 is its
    // only child here.
    Picture2 = new QWidget(surface_);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(twips_rect(0, 6660, 9030, 300));
    Picture2->setAutoFillBackground(true);
    QPalette black = Picture2->palette();
    black.setColor(QPalette::Window, Qt::black);
    Picture2->setPalette(black);
    Label2 = new HotLabel(Picture2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips_rect(60, 0, 8940, 300));
    Label2->setFont(ms_sans_serif(9.75, false));
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    set_colour(Label2, QColor(255, 255, 0));

    Label3 = make_label("Label3", twips_rect(1020, 285, 555, 600), 24, true, QColor(255, 255, 255));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->set_outlined(true);
    Label3->setAccessibleName(QStringLiteral("Választott betű"));

    Combo1 = new QComboBox(surface_);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twips_rect(7095, 6240, 1890, 315));
    Combo1->setToolTip(QStringLiteral("A 'munkakönyvtárban' lévő MIDI-fájlok"));
    Combo1->setAccessibleName(QStringLiteral("MIDI-zenék"));
    Combo1->setAccessibleDescription(Combo1->accessibleName());  // Qt names it by its entry
    QPalette combo = Combo1->palette();
    combo.setColor(QPalette::Base, QColor(192, 192, 192));
    combo.setColor(QPalette::Button, QColor(192, 192, 192));
    combo.setColor(QPalette::Text, QColor(0, 0, 255));
    Combo1->setPalette(combo);
    // The music list and its two labels start hidden; they are among the controls passed to
    // show_sound_on.
    Combo1->hide();
    Label5 =
        make_label("Label5", twips_rect(5640, 6000, 810, 210), 8.25, true, QColor(255, 255, 0));
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->set_outlined(true);
    Label5->hide();
    Label4 = make_label("Label4", twips_rect(6480, 6000, 735, 240), 8.25, true, QColor(0, 255, 0));
    Label4->set_outlined(true);
    Label4->hide();
    Label5->setAccessibleName(QStringLiteral("Lejátszott másodpercek"));
    Label4->setAccessibleName(QStringLiteral("CD-sáv"));
    Image1->setAccessibleName(QStringLiteral("Akasztófa"));
    kaphato->setAccessibleName(QStringLiteral("Kapható pont"));
    ossz_pont->setAccessibleName(QStringLiteral("Összes pont"));
    // The announcer is made last; speak_state sends its spoken messages through it.
    announcer_ = make_announcer(surface_);
}

// Tab goes through the controls as they are read: the word, the topic boxes row by row, the
// start button, the music player's buttons and its list.
void jatek::set_tab_order() {
    // The boxes go row by row by their places on the picture: 1 and 3 in the top row, 4 and 2 in
    // the middle, 5 and 6 at the bottom.
    QList<QWidget*> order{answer_line_, jelol[1], jelol[3], jelol[4],
                          jelol[2],     jelol[5], jelol[6], Command1};
    // The player is found by object name; if it or any of its buttons is absent, that part is
    // skipped and the chain simply closes up.
    if (auto* player = surface_->findChild<QWidget*>(QStringLiteral("MMControl1"))) {
        for (const char* name : {"Prev", "Next", "Play", "Stop", "Eject"}) {
            if (auto* button = player->findChild<QWidget*>(QLatin1String(name))) {
                order << button;
                new FocusMark(button);  // the style's own mark is faint on these light buttons
            }
        }
    }
    order << Combo1;
    new FocusMark(Combo1);
    for (int t = 1; t <= kTopics; ++t) new FocusMark(jelol[t]);  // a faint frame on the panel
    // setTabOrder is called on each neighbouring pair, so focus moves along the list in order.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

void jatek::build_menus() {
    QMenuBar* bar = menuBar();
    bar->setFont(ms_sans_serif(8.25, false));
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menü_file"));
    mnu_kezd = file->addAction(QStringLiteral("Új Kezdé&s"), this, &jatek::mnu_kezd_Click);
    mnu_kezd->setObjectName(QStringLiteral("mnu_kezd"));
    // F4, F9, F1, F2 and F3 are menu shortcuts. F5 for the help label reaches the game through the
    // key filter in eventFilter instead.
    mnu_kezd->setShortcut(Qt::Key_F4);
    menu_kilep = file->addAction(QStringLiteral("&Kilép"), this, &jatek::menu_kilep_Click);
    menu_kilep->setObjectName(QStringLiteral("menü_kilép"));
    menu_kilep->setShortcut(Qt::Key_F9);

    QMenu* legek = bar->addMenu(QStringLiteral("&Legjobbak"));
    legek->setObjectName(QStringLiteral("mnu_legek"));
    struct Item {
        const char* name;
        const char* caption;
        int table;
    };
    // The menu order differs from the table numbers; each action carries its own number. For
    // example, "Vegyes" opens table 5 and "Híres Emberek" opens table 6.
    static constexpr std::array<Item, 7> kTables = {{
        {"mnu_orsz1", "&Országok", 1},
        {"mnu_fov4", "&Fővárosok", 4},
        {"mnu_all3", "Áll&atok", 3},
        {"mnu_nov2", "&Növények", 2},
        {"mnu_hiresember", "&Híres Emberek", 6},
        {"mnu_fodrajz", "Föl&drajz", 7},
        {"mnu_vegy5", "&Vegyes", 5},
    }};
    for (const Item& item : kTables) {
        QAction* action = legek->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.name));
        connect(action, &QAction::triggered, this,
                [this, table = item.table] { mnu_legek_Click(table); });
    }

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnu_help"));
    mnu_leir = help->addAction(QStringLiteral("&Leírás"), this, &jatek::mnu_leir_Click);
    mnu_leir->setObjectName(QStringLiteral("mnu_leir"));
    mnu_leir->setShortcut(Qt::Key_F1);
    mnu_nev = help->addAction(QStringLiteral("&Névjegy"), this, &jatek::mnu_nev_Click);
    mnu_nev->setObjectName(QStringLiteral("mnu_nev"));

    QMenu* sounds = bar->addMenu(QStringLiteral("Han&gok"));
    sounds->setObjectName(QStringLiteral("mnu_hangok"));
    mnu_hangki = sounds->addAction(QStringLiteral("&Kikapcsol"));
    mnu_hangki->setObjectName(QStringLiteral("mnu_hangki"));
    mnu_hangki->setShortcut(Qt::Key_F2);
    // Both sound items are checkable and "Bekapcsol" starts checked. No handler is connected here;
    // the two actions are handed to show_sound_on.
    mnu_hangki->setCheckable(true);
    mnu_hangbe = sounds->addAction(QStringLiteral("&Bekapcsol"));
    mnu_hangbe->setObjectName(QStringLiteral("mnu_hangbe"));
    mnu_hangbe->setShortcut(Qt::Key_F3);
    mnu_hangbe->setCheckable(true);
    mnu_hangbe->setChecked(true);
    sounds->addSeparator()->setObjectName(QStringLiteral("mnu_vonal2"));
    QMenu* music = sounds->addMenu(QStringLiteral("&Háttérzene"));
    music->setObjectName(QStringLiteral("mnu_midi"));
    mnu_midizene = music->addAction(QStringLiteral("&MIDI"));
    mnu_midizene->setObjectName(QStringLiteral("mnu_midizene"));
    mnu_midizene->setCheckable(true);
    mnu_cdzene = music->addAction(QStringLiteral("&Audio CD"));
    mnu_cdzene->setObjectName(QStringLiteral("mnu_cdzene"));
    mnu_cdzene->setCheckable(true);
}

// loaded_ limits this setup to the first show, so a window restored or shown again is not moved or
// resized.
void jatek::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    // Key preview: every key of this window passes the filter before the focused control; the
    // filter sits on the application, since shortcut overrides go to the focused control.
    qApp->installEventFilter(this);
    // The size is fixed from sizeHint once the window is shown, so the central surface and the
    // menu bar are both counted.
    setFixedSize(sizeHint());
    centre_on_screen();
    if (startup_window_) {
        startup_window_->close();
        startup_window_ = nullptr;
    }
}

void jatek::centre_on_screen() {
    // On the monitor where the player pressed the start-up window's button.
    QScreen* screen = startup_window_ ? startup_window_->screen() : this->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frame_margins(*this, nullptr);
    // Records the frame margins that the centring used.
    centred_frame_.centred_with(frame);
    // A window larger than the screen (a large scale factor) keeps its title bar and its menu
    // on the screen.
    centre_window(*this, area, frame, area);
}

void jatek::sync_timer(QTimer& timer, bool on) {
    // QTimer::start on an active timer restarts its interval. Checking isActive first keeps
    // repeated syncs from pushing the next tick back forever.
    if (on && !timer.isActive()) timer.start();
    if (!on && timer.isActive()) timer.stop();
}

// paint mirrors the state's Controls into the widgets after every change. Pictures, icons,
// palettes and accessible names are touched only when their value differs, which avoids reloading
// files and repeated screen-reader notices.
void jatek::paint() {
    const Controls& c = state_->controls();
    for (int tile = 1; tile <= kTiles; ++tile) {
        const QString caption = qs(c.Label1[tile]);
        // An unchanged tile is skipped, so availability is announced only when a caption really
        // changes.
        if (Label1[tile]->text() == caption) continue;
        Label1[tile]->setText(caption);
        notify_available_changed(Label1[tile]);
    }
    QStringList cells;
    for (int cell = 0; cell < kCells; ++cell) {
        cells << qs(c.mi_ez[cell]);
        mi_ez[cell]->setText(qs(c.mi_ez[cell]));
        const QColor ink = c.mi_ez_blue[cell] ? QColor(0, 0, 255) : QColor(0, 0, 0);
        if (mi_ez[cell]->palette().color(QPalette::WindowText) != ink) set_colour(mi_ez[cell], ink);
    }
    answer_line_->set_cells(cells);
    // Qt would hand the keyboard of a control that is disabled or hidden to the next control
    // in the Tab order (the music list while music plays): the player's keys go to the word.
    if (QWidget* focused = focusWidget(); focused && state_->task_running()) {
        const bool box_hides = !c.topics_visible && focused->parentWidget() == surface_ &&
                               std::find(jelol.begin(), jelol.end(), focused) != jelol.end();
        if ((focused == Command1 && Command1->isEnabled()) || box_hides)
            answer_line_->setFocus(Qt::OtherFocusReason);
    }
    SSPanel2->setVisible(c.topics_visible);
    for (int t = 1; t <= kTopics; ++t) {
        jelol[t]->setVisible(c.topics_visible);
        // The blocker keeps this programmatic tick from firing toggled, which would call set_topic
        // again from inside paint.
        if (jelol[t]->isChecked() != c.jelol[t]) {
            const QSignalBlocker block(jelol[t]);
            jelol[t]->setChecked(c.jelol[t]);
        }
    }
    Command1->setText(qs(c.Command1_caption));
    Command1->setEnabled(c.Command1_enabled);
    // painted_icon_ caches the last icon number, so the resource is loaded only when the state
    // asks for another icon.
    if (painted_icon_ != c.Command1_icon) {
        painted_icon_ = c.Command1_icon;
        Command1->setIcon(resource_icon(static_cast<int>(c.Command1_icon)));
    }
    // Command1_focus_moves works as a counter. Each increase in the state gives the button focus
    // exactly once, not on every paint.
    if (c.Command1_focus_moves != focus_moves_seen_) {
        focus_moves_seen_ = c.Command1_focus_moves;
        Command1->setFocus();
    }
    Label8->setText(qs(c.Label8_caption));
    Label7->setVisible(c.Label7_visible);
    // A bought letter that completes the word shows the caption line while "Segítség - F5"
    // is still on offer; the label then stands below the word, where "GRATULÁLOK !" stands
    // after a guessed word (never at the same time), so neither text covers the other.
    const bool caption_shown = c.orsz_neve_visible && !c.orsz_neve_caption.empty();
    // The help label moves to Label7's place while the caption line is shown with text, and
    // otherwise returns to 4080 by 945 twips.
    Label6->move(caption_shown ? Label7->pos() : QPoint(twips(4080), twips(945)));
    Label6->setVisible(c.Label6_visible);
    orsz_neve->setText(qs(c.orsz_neve_caption));
    const QString caption_spoken = spoken_text(orsz_neve->text());
    if (orsz_neve->accessibleName() != caption_spoken) orsz_neve->setAccessibleName(caption_spoken);
    orsz_neve->setVisible(c.orsz_neve_visible);
    // painted_flag_ is updated even when loading fails. In that case, the flag keeps its earlier
    // picture until the country changes again.
    if (c.zaszlo_country != painted_flag_) {
        painted_flag_ = c.zaszlo_country;
        // flag_picture_ holds the last flag loaded, so returning to the same country reuses it
        // without loading it again.
        if (!flag_picture_ || flag_picture_->id != c.zaszlo_country)
            load_flag_picture(c.zaszlo_country);
        if (flag_picture_ && flag_picture_->id == c.zaszlo_country)
            zaszlo->setPixmap(flag_picture_->picture);
    }
    zaszlo->setVisible(c.zaszlo_visible);
    // The gallows stage is handled like the flag: it is loaded only for a new stage, and it is
    // shown only if the load gave that stage's picture.
    if (c.Image1_stage != painted_stage_) {
        painted_stage_ = c.Image1_stage;
        if (!gallows_picture_ || gallows_picture_->id != c.Image1_stage)
            load_gallows_picture(c.Image1_stage);
        if (gallows_picture_ && gallows_picture_->id == c.Image1_stage)
            Image1->setPixmap(gallows_picture_->picture);
    }
    kaphato->setText(qs(state_->kaphato_caption()));
    ossz_pont->setText(qs(state_->ossz_pont_caption()));
    speak_state();
    Picture1->setVisible(c.Picture1_visible);
    // The swing cell is changed only while the figure is visible and its cell differs from the one
    // last drawn.
    if (c.Picture1_visible && c.Picture1_cell != painted_swing_cell_) {
        painted_swing_cell_ = c.Picture1_cell;
        Picture1->setPixmap(PicClip1.cell(c.Picture1_cell));
    }
    Label2->setText(qs(c.Label2_caption));
    const QString status_spoken = spoken_text(Label2->text());
    if (Label2->accessibleName() != status_spoken) Label2->setAccessibleName(status_spoken);
    Label3->setText(qs(c.Label3_caption));
    // The timers are synced last, so they follow the Controls that have just been drawn.
    sync_timers();
}

// What a screen reader reads beside the pictures: the gallows' stage, the points, and the end
// of a word as it happens.
void jatek::speak_state() {
    const Controls& c = state_->controls();
    // For example, stage 3 gives "Akasztófa: 3. szakasz a N-ből", where N is kGallowsStages; a
    // negative stage is read as 0.
    const QString gallows = QStringLiteral("Akasztófa: %1. szakasz a %2-ből")
                                .arg(std::max(0, c.Image1_stage))
                                .arg(kGallowsStages);
    if (Image1->accessibleDescription() != gallows) Image1->setAccessibleDescription(gallows);
    if (kaphato->accessibleDescription() != kaphato->text())
        kaphato->setAccessibleDescription(kaphato->text());
    if (ossz_pont->accessibleDescription() != ossz_pont->text())
        ossz_pont->setAccessibleDescription(ossz_pont->text());
    const bool running = state_->task_running();
    const bool lost = state_->figure_swinging();  // the game is over
    // The announcement is made once, on the paint where a running task stops: Label7 visible means
    // the word was guessed, and a swinging figure means the game was lost. task_was_running_ keeps
    // later paints from repeating it.
    if (task_was_running_ && !running && (c.Label7_visible || lost)) {
        // The word is lowercased with its first letter raised, so that a stored "BUDAPEST" is read
        // as "Budapest".
        QString word = qs(wordbank::trim(state_->current_word())).toLower();
        if (!word.isEmpty()) word[0] = word.at(0).toUpper();
        announce(announcer_,
                 (c.Label7_visible ? QStringLiteral("Gratulálok, kitaláltad!")
                                   : QStringLiteral("Sajnos ez végzetes tipp volt, vesztettél.")) +
                     QStringLiteral(" A megfejtés: %1.").arg(word));
    }
    task_was_running_ = running;
}

void jatek::sync_timers() {
    const Controls& c = state_->controls();
    // The animations tick only while a tick can change what the player sees: the figure
    // while it swings (or once more, to stop its timer while a score entry is pending), the
    // blink while the caption line holds a text, neither while the window is minimised. An
    // idle window wakes only for the reminder.
    const bool seen = !isMinimized();
    sync_timer(Timer1, c.Timer1_on && seen &&
                           (state_->figure_swinging() || subsystems_->scores_closed() == 0));
    sync_timer(Timer2, c.Timer2_on && seen && !c.orsz_neve_caption.empty());
    // The reminder counts its 20 seconds from the last time it was switched on again.
    if (c.Timer3_restarts != timer3_restarts_seen_) {
        timer3_restarts_seen_ = c.Timer3_restarts;
        Timer3.stop();
    }
    sync_timer(Timer3, c.Timer3_on);
}

// ---- handlers --------------------------------------------------------------------------

void jatek::Command1_Click() {
    // Each handler below tells the state what happened and then calls carry_out_requests, which
    // repaints and carries out whatever the state queued.
    state_->start_task();
    carry_out_requests();
}

void jatek::jelol_Click(int topic, bool ticked) {
    state_->set_topic(topic, ticked);
    carry_out_requests();
}

void jatek::Picture3_Click() {
    subsystems_->speaker_click();
    paint();
}

void jatek::Label1_Click(int tile) {
    state_->tile_click(tile);
    carry_out_requests();
}

void jatek::mi_ez_Click(int cell) {
    state_->buy_letter(cell);
    carry_out_requests();
}

void jatek::Label6_Click() {
    state_->buy_description();
    carry_out_requests();
}

// key_code is the virtual key from keys::virtual_key, not a Qt key.
void jatek::Form_KeyDown(int key_code) {
    state_->key_down(key_code);
    carry_out_requests();
}

void jatek::mnu_kezd_Click() {
    state_->new_start();
    carry_out_requests();
}

void jatek::menu_kilep_Click() {
    state_->confirm_exit();
    carry_out_requests();
}

void jatek::mnu_leir_Click() {
    open_help();
}

void jatek::mnu_nev_Click() {
    // The about box is modal; exec returns only once it has been closed.
    help::nev about(1, this, subsystems_->keymap());  // opened from the game window
    about.exec();
}

void jatek::mnu_legek_Click(int table) {
    // Score tables are shown by the subsystems and raise no requests, so a repaint is enough
    // afterwards.
    subsystems_->show_score_table(table);
    paint();
}

void jatek::switch_timer1_on() {
    state_->switch_timer1_on();
    paint();
}

void jatek::Timer1_Timer() {
    // The state receives the subsystems' scores_closed() count on each tick; sync_timers also uses
    // that count to decide whether Timer1 keeps running.
    state_->timer1_tick(subsystems_->scores_closed());
    paint();
}

void jatek::Timer2_Timer() {
    state_->blink_step();
    paint();
}

void jatek::Timer3_Timer() {
    // The reminder goes straight to the subsystems and does not repaint.
    subsystems_->reminder_tick();
}

bool jatek::eventFilter(QObject* watched, QEvent* event) {
    // The first sight of the window once shown: the window manager has framed it, and the
    // centre counts the real frame.
    if (watched == windowHandle() && centred_frame_.framed_otherwise(*this, *event))
        centre_on_screen();
    // Only key presses delivered to this window's own handle count. Keys typed into other windows,
    // which have their own handles, never reach the game.
    if (watched == windowHandle() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = keys::virtual_key(*key, subsystems_->keymap(), true);
        // A menu closed with Esc, or a lone Alt, leaves the menu bar holding the keyboard (while
        // the start button is disabled nothing else takes it back), and the bar would take
        // plain letters for its menus' access keys: a letter key only chooses its letter.
        if (GameState::letter_key(code) && focusWidget() == menuBar()) release_menu_bar();
        // A key the game acts on is the game's alone: a letter chooses its tile and never
        // also an entry of the focused music list; F5 and F10 do not reach a control either.
        const bool acted = state_->keeps_key(code);
        Form_KeyDown(code);
        // Returning true swallows the key; returning false lets it go on to the focused control.
        return acted;  // any other key (Tab, arrows, Space, Enter) is the focused control's
    }
    // Alt with the access letter of a menu (F, L, H, G) opens that menu and never arrives as a
    // key press; the letter is still the player's choice, as Alt with any other letter is.
    if (event->type() == QEvent::ShortcutOverride && watched == QGuiApplication::focusObject() &&
        isActiveWindow()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers().testFlag(Qt::AltModifier) && !key->isAutoRepeat()) {
            const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
            for (QAction* menu : menuBar()->actions()) {
                // Alt with a letter counts only when it matches a top-level menu's mnemonic; other
                // Alt combinations reach the filter as ordinary key presses.
                if (QKeySequence::mnemonic(menu->text()) != pressed) continue;
                const int code = keys::virtual_key(*key, subsystems_->keymap(), true);
                // After the shortcut has been handled: the choice may open a modal window.
                QMetaObject::invokeMethod(
                    this, [this, code] { Form_KeyDown(code); }, Qt::QueuedConnection);
            }
        }
    }
    // A topic box shows its hint on entry and on every move. Moves are swallowed, while Enter
    // passes on to the box.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        for (int t = 1; t <= kTopics; ++t) {
            if (watched != jelol[t]) continue;
            hint_for(jelol[t]);
            // A move the box ignores would reach the surface below and replace the hint.
            if (event->type() == QEvent::MouseMove) event->accept();
            return event->type() == QEvent::MouseMove;
        }
    }
    // Every other event continues through QMainWindow's own filter.
    return QMainWindow::eventFilter(watched, event);
}

void jatek::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimising and restoring switch the animations off and on. The state_ check skips events
    // that arrive before the constructor has made it.
    if (event->type() == QEvent::WindowStateChange && state_) sync_timers();
}

void jatek::release_menu_bar() {
    // The keyboard goes to the start button when it can take it; otherwise the bar only gives the
    // focus up.
    if (Command1->isEnabled()) {
        Command1->setFocus(Qt::OtherFocusReason);
    } else {
        menuBar()->clearFocus();
    }
}

void jatek::closeEvent(QCloseEvent* event) {
    // Form_Unload runs before the base class handles the close.
    Form_Unload();
    QMainWindow::closeEvent(event);
}

void jatek::Form_Unload() {
    // unloaded_ makes the unload run once, whether it is reached from a close or after
    // exit_program.
    if (unloaded_) return;
    unloaded_ = true;
    subsystems_->close_music();
}

// ---- hints -----------------------------------------------------------------------------

void jatek::hint_for(QObject* control) {
    // The hint depends on a snapshot of the game and on which control is hovered, matched by
    // identity. A topic box, tile or cell is looked for only when none of the single controls
    // matched. The chosen texts go to the state, and a repaint shows them.
    const GameState& game = *state_;
    help::HintState s;
    const Controls& c = game.controls();
    s.command1_enabled = c.Command1_enabled;
    s.command1_caption = qs(c.Command1_caption);
    s.wrong_guesses = game.wrong_guesses();
    s.hints_taken = game.hints_taken();
    s.word_length = game.word_length();
    s.points_available = game.points_available();
    s.sound_on = subsystems_->effects().on();
    s.picture1_visible = c.Picture1_visible;
    s.start_time = qs(game.start_time());

    help::Hint hint;
    if (control == surface_) {
        hint = help::surface_hint(s);
    } else if (control == SSPanel2) {
        hint = help::panel_hint();
    } else if (control == Command1) {
        hint = help::command1_hint(s);
    } else if (control == Picture3) {
        hint = help::speaker_hint(s);
    } else if (control == Image1) {
        hint = help::gallows_hint(s);
    } else if (control == orsz_neve) {
        hint = help::caption_line_hint(qs(c.orsz_neve_caption));
    } else if (control == Label3) {
        hint = help::preview_hint();
    } else if (control == zaszlo) {
        hint = help::flag_hint();
    } else if (control == kaphato) {
        hint = help::kaphato_hint();
    } else if (control == ossz_pont) {
        hint = help::ossz_pont_hint();
    } else if (control == Label6) {
        hint = help::label6_hint();
    } else if (control == Picture1) {
        hint = help::picture1_hint();
    } else {
        for (int t = 1; t <= kTopics; ++t) {
            if (control == jelol[t]) hint = help::topic_box_hint(t);
        }
        for (int tile = 1; tile <= kTiles; ++tile) {
            if (control == Label1[tile]) hint = help::tile_hint(s, qs(c.Label1[tile]));
        }
        for (int cell = 0; cell < kCells; ++cell) {
            if (control == mi_ez[cell]) hint = help::cell_hint(s, cell, qs(c.mi_ez[cell]));
        }
    }
    // Converts the hint's optional texts to the state's string type; an empty optional stays
    // empty.
    auto text = [](const std::optional<QString>& shown) {
        return shown ? std::optional<std::u32string>(u32(*shown)) : std::nullopt;
    };
    state_->show_hint(text(hint.status), text(hint.preview));
    paint();
}

// ---- services of the rules -------------------------------------------------------------

std::optional<std::u32string> jatek::read_entry(int id) {
    // Entries come straight from the word bank; a missing id gives whatever empty optional
    // wordbank::entry returns.
    return wordbank::entry(id);
}

double jatek::random() {
    return random_next_();
}

void jatek::seed_random() {
    random_reseed_();
}

void jatek::carry_out_requests() {
    // The board is painted first, so any message box opens over the current state. The loop then
    // runs until the state's queue is empty, since handling one request can queue others, and it
    // repaints after each.
    paint();
    while (const std::optional<Request> request = state_->take_request()) {
        switch (request->kind) {
            case Request::Kind::kMessage:
                message_box(*request);
                break;
            case Request::Kind::kConfirmExit:
                // Declining the exit replays the key that asked for it, if there was one, through
                // key_down_resumed.
                if (message_box(*request) == kAnswerYes) {
                    exit_program();
                } else if (request->resume_key) {
                    state_->key_down_resumed(request->resume_key);
                }
                break;
            case Request::Kind::kConfirmNewStart:
                if (message_box(*request) == kAnswerYes) state_->new_start_confirmed();
                break;
            case Request::Kind::kHelp:
                open_help();
                // Help is opened first; a saved key is replayed only after show_help returns.
                if (request->resume_key) state_->key_down_resumed(request->resume_key);
                break;
            case Request::Kind::kEndOfGame:
                // A failure of the score file is reported over the board of the ended game.
                subsystems_->make_room_for_scores(request->table);
                paint();
                subsystems_->end_of_game_dialog(request->table, request->score);
                // The keyboard comes back to the game: a window manager may leave no window
                // active once the last of the end-of-game windows has gone.
                if (isVisible()) activateWindow();
                // The state learns that the end-of-game windows have closed only after the dialog
                // returns and the window has been activated.
                state_->end_of_game_closed();
                break;
        }
        paint();
    }
}

int jatek::message_box(const Request& request) {
    // Returns the answer from the subsystems' message boxes; carry_out_requests compares it with
    // kAnswerYes.
    return subsystems_->message_boxes().show(this, qs(request.prompt), request.style,
                                             qs(request.title));
}

void jatek::open_help() {
    help::show_help(this, subsystems_->keymap());
}

void jatek::exit_program() {
    // Music is closed and unloaded_ is set before leaving, so a closeEvent that follows does not
    // run Form_Unload again.
    subsystems_->close_music();
    unloaded_ = true;
    // When exit_action_ is set, it replaces leaving the application.
    if (exit_action_) {
        exit_action_();
        return;
    }
    // Ends the program at once: every window goes with it.
    QApplication::exit(0);
}

bool jatek::load_gallows_picture(int stage) {
    // Stage 0 loads "\Pic\kep.jpg" and any other stage n loads "\Pic\kep<n>.jpg", for example
    // "\Pic\kep4.jpg" for stage 4.
    const QString path = stage == 0 ? QStringLiteral("\\Pic\\kep.jpg")
                                    : QStringLiteral("\\Pic\\kep%1.jpg").arg(stage);
    const auto picture = load_program_picture(path, Image1->devicePixelRatioF());
    // On failure the previous picture is kept and false is returned; paint then leaves Image1 as
    // it was.
    if (!picture) return false;
    gallows_picture_ = Loaded{stage, *picture};
    return true;
}

bool jatek::load_flag_picture(int country_id) {
    const auto flag = subsystems_->flag(country_id);
    // A country the subsystems have no flag for leaves flag_picture_ unchanged.
    if (!flag) return false;
    flag_picture_ = Loaded{country_id, *flag};
    return true;
}

std::u32string jatek::program_folder() {
    // Converts the program folder to the rules' string type.
    return u32(kelmora::program_folder());
}

}  // namespace kelmora::game
