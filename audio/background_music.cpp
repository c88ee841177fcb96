// The music menu and its player: MIDI files of the player's folder one after another, or an
// audio CD, with the player control's own buttons.
#include "audio/background_music.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <exception>

#include "audio/file_names.h"
#include "platform/message_box.h"
#include "platform/twips.h"

namespace kelmora::audio {

namespace {

// Where the player control stands while it plays.
constexpr int kPlayingLeft = 5535;

const QString kNoSoundMessage = QStringLiteral(
    "Valószínűleg nincs hangkártya,\r\n"
    "vagy a gép hangbeállításai\r\n"
    "nincsenek megfelelően beállítva.\r\n"
    "Vagy nincs a munkakönyvtárban MIDI-fájl.\r\n"
    "Ellenőrizd...\r\n");

void show_midi_buttons(MediaControl* player) {
    player->set_button_visible(MediaControl::kPlay, true);
    player->set_button_visible(MediaControl::kStop, true);
    player->set_button_visible(MediaControl::kPrev, false);
    player->set_button_visible(MediaControl::kNext, false);
    player->set_button_visible(MediaControl::kEject, false);
}

}  // namespace

QString no_sound_message() {
    return kNoSoundMessage;
}

BackgroundMusic::BackgroundMusic(MusicEngine& engine, MessageBoxes& boxes, QWidget* surface,
                                 QAction* midizene, QAction* cdzene, QComboBox* combo,
                                 QLabel* label4, QLabel* label5)
    : engine_(engine),
      boxes_(boxes),
      surface_(surface),
      mnu_midizene(midizene),
      mnu_cdzene(cdzene),
      Combo1(combo),
      Label4(label4),
      Label5(label5) {
    // The list offers the folder's files and nothing else: typing selects an entry, it
    // never makes one. Its text keeps the colour it has as an editable list.
    Combo1->setEditable(false);
    QPalette colours = Combo1->palette();
    colours.setColor(QPalette::ButtonText, colours.color(QPalette::Text));
    colours.setColor(QPalette::PlaceholderText, colours.color(QPalette::Text));
    Combo1->setPalette(colours);
    MMControl1 = new MediaControl(surface);
    MMControl1->setObjectName(QStringLiteral("MMControl1"));
    MMControl1->setGeometry(twips(5520), twips(6210), twips(1485), twips(390));
    MMControl1->setToolTip(QStringLiteral("A lejátszó vezérlő gombjai"));
    show_midi_buttons(MMControl1);
    MMControl1->hide();

    connect(mnu_midizene, &QAction::triggered, this, &BackgroundMusic::mnu_midizene_Click);
    connect(mnu_cdzene, &QAction::triggered, this, &BackgroundMusic::mnu_cdzene_Click);
    connect(Combo1, &QComboBox::activated, this, &BackgroundMusic::Combo1_Click);
    connect(MMControl1, &MediaControl::status_update, this,
            &BackgroundMusic::MMControl1_StatusUpdate);
    connect(MMControl1, &MediaControl::stop_clicked, this, &BackgroundMusic::MMControl1_StopClick);
    connect(MMControl1, &MediaControl::eject_clicked, this,
            &BackgroundMusic::MMControl1_EjectClick);

    // The list follows the piece the music moves on to, and the player control its device.
    connect(&engine_, &MusicEngine::piece_changed, Combo1,
            [this](int index) { Combo1->setCurrentIndex(index); });
    connect(&engine_, &MusicEngine::next_piece_opened, this, &BackgroundMusic::show_midi_player);
    connect(&engine_, &MusicEngine::progress, this, &BackgroundMusic::show_progress);
    connect(&engine_, &MusicEngine::device_changed, this, [this] {
        if (MMControl1) MMControl1->refresh();
    });
}

BackgroundMusic::~BackgroundMusic() {
    if (MMControl1) MMControl1->set_device(nullptr);
}

// Only one of the two is ever open; closing both leaves none.
void BackgroundMusic::close_device() {
    engine_.close_device();
}

// Failure reaction of MIDI start and CD start.
void BackgroundMusic::start_failed() {
    engine_.timer()->stop();
    Label4->hide();
    Label5->hide();
}

void BackgroundMusic::mnu_midizene_Click() {
    mnu_midizene->setChecked(true);
    mnu_cdzene->setChecked(false);
    try {
        midi_start();
    } catch (const std::exception&) {
        start_failed();
    }
}

void BackgroundMusic::midi_start() {
    MMControl1->setToolTip(QStringLiteral("A MIDI-lejátszó vezérlő gombjai"));
    Combo1->show();
    Combo1->clear();
    Combo1->setPlaceholderText(QStringLiteral("Választható Midi"));
    // Each entry shows its name and carries its bytes.
    for (const QString& file : engine_.read_pieces()) Combo1->addItem(shown_name(file), file);
    if (Combo1->count() == 0)
        Combo1->setPlaceholderText(QStringLiteral("Nincs ''Midi''-fájl !"));
    else
        Combo1->setCurrentIndex(0);
    Label5->show();
    Label4->hide();
    MMControl1->set_update_interval(100);
    MMControl1->set_left(kPlayingLeft);
    engine_.close_device();  // music that was on, MIDI or CD, stops here
    show_midi_player();
    // The first entry that plays is the one selected.
    if (engine_.start_midi()) return;
    MMControl1->hide();
    close_device();
    Label4->hide();
    Label5->hide();
    Combo1->hide();
    boxes_.show(surface_, kNoSoundMessage, kExclamationOk, QStringLiteral("! HIBA !"));
}

void BackgroundMusic::show_midi_player() {
    show_midi_buttons(MMControl1);
    MMControl1->set_device(&engine_.midi());
    MMControl1->show();
    MMControl1->refresh();
}

void BackgroundMusic::Combo1_Click() {
    engine_.close_device();
    show_midi_player();
    engine_.play_piece(Combo1->currentIndex());
}

void BackgroundMusic::Timer4_Timer() {
    engine_.tick();
}

void BackgroundMusic::show_progress(int seconds) {
    if (mnu_midizene->isChecked()) mnu_cdzene->setEnabled(false);
    Label5->setText(QString::number(seconds) + QStringLiteral(" mp."));
}

void BackgroundMusic::mnu_cdzene_Click() {
    engine_.timer()->stop();
    mnu_midizene->setChecked(false);
    mnu_cdzene->setChecked(true);
    try {
        cd_start();
    } catch (const std::exception&) {
        start_failed();
    }
}

void BackgroundMusic::cd_start() {
    MMControl1->setToolTip(QStringLiteral("A CD-lejátszó vezérlő gombjai"));
    Combo1->hide();
    Label5->show();
    Label5->setText(QStringLiteral("Track:"));
    MMControl1->set_update_interval(1000);
    engine_.close_device();  // music that was on, MIDI or CD, stops here; an ejected drive closes
    for (int b = 0; b < MediaControl::kButtonCount; ++b)
        MMControl1->set_button_visible(static_cast<MediaControl::Button>(b), true);
    MMControl1->set_left(kPlayingLeft);
    MMControl1->set_device(&engine_.cd());
    MMControl1->show();
    // Without a drive the player stays, silent; nothing plays until its Play button.
    engine_.start_cd();
    Label4->show();
    Label4->setText(QString());
}

// In CD mode the number of the track now playing.
void BackgroundMusic::MMControl1_StatusUpdate() {
    if (const MusicDevice* device = MMControl1->device())
        Label4->setText(QString::number(device->track()));
}

void BackgroundMusic::MMControl1_StopClick() {
    MMControl1->set_update_interval(0);
    engine_.stop();
    MMControl1->hide();
    Label4->hide();
    Label4->setText(QString());
    Label5->hide();
    Label5->setText(QString());
    if (mnu_midizene->isChecked()) {
        mnu_midizene->setChecked(false);
        mnu_cdzene->setEnabled(true);
    }
    Combo1->hide();
}

void BackgroundMusic::MMControl1_EjectClick() {
    MMControl1->set_update_interval(0);
    mnu_cdzene_Click();
}

}  // namespace kelmora::audio
