// The music menu and its player: MIDI files of the working folder one after another, or an
// audio CD, with the player control's own buttons.
#include "audio/background_music.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <exception>
#include <filesystem>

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

BackgroundMusic::BackgroundMusic(AudioOutput& output, QWidget* surface, QAction* midizene,
                                 QAction* cdzene, QComboBox* combo, QLabel* label4, QLabel* label5)
    : midi_(output, synth_),
      cd_(output),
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

    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(100);

    connect(mnu_midizene, &QAction::triggered, this, &BackgroundMusic::mnu_midizene_Click);
    connect(mnu_cdzene, &QAction::triggered, this, &BackgroundMusic::mnu_cdzene_Click);
    connect(Combo1, &QComboBox::activated, this, &BackgroundMusic::Combo1_Click);
    connect(Timer4, &QTimer::timeout, this, &BackgroundMusic::Timer4_Timer);
    connect(MMControl1, &MediaControl::status_update, this,
            &BackgroundMusic::MMControl1_StatusUpdate);
    connect(MMControl1, &MediaControl::stop_clicked, this, &BackgroundMusic::MMControl1_StopClick);
    connect(MMControl1, &MediaControl::eject_clicked, this,
            &BackgroundMusic::MMControl1_EjectClick);
}

BackgroundMusic::~BackgroundMusic() {
    if (MMControl1) MMControl1->set_device(nullptr);
}

// Only one of the two is ever open; closing both leaves none.
void BackgroundMusic::close_device() {
    midi_.close();
    cd_.close();
    if (MMControl1) MMControl1->refresh();
}

// The folder and the name are this system's bytes; a name's entry carries them.
QString BackgroundMusic::file_of_combo() const {
    std::error_code error;
    const QString folder = name_from_bytes(std::filesystem::current_path(error).native());
    const int index = Combo1->currentIndex();
    const QString name =
        index >= 0 ? Combo1->itemData(index).toString() : Combo1->placeholderText();
    return folder + QStringLiteral("/") + name;
}

// Failure reaction of MIDI start and CD start.
void BackgroundMusic::start_failed() {
    Timer4->stop();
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
    // The folder search of Windows: names compared without case, in name order. Each entry
    // shows its name and carries its bytes.
    std::error_code error;
    for (const QString& file : midi_files_in(std::filesystem::current_path(error).native()))
        Combo1->addItem(shown_name(file), file);
    if (Combo1->count() == 0)
        Combo1->setPlaceholderText(QStringLiteral("Nincs ''Midi''-fájl !"));
    else
        Combo1->setCurrentIndex(0);
    Label5->show();
    Label4->hide();
    MMControl1->set_update_interval(100);
    MMControl1->set_left(kPlayingLeft);
    close_device();  // music that was on, MIDI or CD, stops here
    show_midi_buttons(MMControl1);
    MMControl1->set_device(&midi_);
    MMControl1->show();
    // A file that cannot be played (empty, cut short, too big) is passed over as at the end
    // of a piece: the first entry that plays is the one selected.
    play_selected_file();
    for (int tried = 1; !midi_.is_open() && tried < Combo1->count(); ++tried) {
        Combo1->setCurrentIndex(tried);
        play_selected_file();
    }
    if (midi_.is_open()) {
        Timer4->start();
        return;
    }
    MMControl1->hide();
    close_device();
    Label4->hide();
    Label5->hide();
    Combo1->hide();
    message_box(surface_, kNoSoundMessage, kExclamationOk, QStringLiteral("! HIBA !"));
}

void BackgroundMusic::Combo1_Click() {
    close_device();
    show_midi_buttons(MMControl1);
    MMControl1->set_device(&midi_);
    MMControl1->show();
    play_selected_file();
}

// A file that cannot be played leaves the MIDI device closed.
void BackgroundMusic::play_selected_file() {
    if (midi_.open(name_to_bytes(file_of_combo()))) midi_.play();
    MMControl1->refresh();
}

void BackgroundMusic::Timer4_Timer() {
    try {
        if (mnu_midizene->isChecked()) mnu_cdzene->setEnabled(false);
        const Milliseconds position = midi_.position();
        Label5->setText(QString::number(position.count() / 1000) + QStringLiteral(" mp."));
        // A file that could not be opened has ended at once.
        if (position != midi_.length()) return;
        // The piece has ended: on to the next entry of the list, after the last the first.
        if (Combo1->currentIndex() + 1 == Combo1->count()) Combo1->setCurrentIndex(-1);
        if (Combo1->count() == 0) return;
        Combo1->setCurrentIndex(Combo1->currentIndex() + 1);
        Combo1_Click();  // plays the file from its beginning
    } catch (const std::exception&) {
        // The next tick tries again.
    }
}

void BackgroundMusic::mnu_cdzene_Click() {
    Timer4->stop();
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
    close_device();  // music that was on, MIDI or CD, stops here; an ejected drive closes
    for (int b = 0; b < MediaControl::kButtonCount; ++b)
        MMControl1->set_button_visible(static_cast<MediaControl::Button>(b), true);
    MMControl1->set_left(kPlayingLeft);
    MMControl1->set_device(&cd_);
    MMControl1->show();
    // Without a drive the player stays, silent; nothing plays until its Play button.
    cd_.open();
    MMControl1->refresh();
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
    close_device();
    MMControl1->hide();
    Timer4->stop();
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
