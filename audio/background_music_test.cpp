// The music menu: MIDI start, the list of files and the move to the next one, CD start,
// the player's Stop, Eject, Prev and Next, the failure message, and the menu states.
// Sound goes to SDL's disk driver, as fast as it can be made, into /dev/null.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "audio/audio_output.h"
#include "audio/background_music.h"
#include "audio/file_names.h"
#include "audio/media_control.h"
#include "platform/message_box.h"
#include "testing/cd_test_image.h"
#include "testing/music_test_support.h"
#include "tools/midi/midi_writer.h"

using kelmora::audio::AudioOutput;
using kelmora::audio::BackgroundMusic;
using kelmora::audio::CdDevice;
using kelmora::audio::MediaControl;
using kelmora::audio::MidiDevice;
using ms = std::chrono::milliseconds;
using kelmora::audio::test::write_bytes;

namespace {

const QString kFiveLines = QStringLiteral(
    "Valószínűleg nincs hangkártya,\r\nvagy a gép hangbeállításai\r\nnincsenek megfelelően "
    "beállítva.\r\nVagy nincs a munkakönyvtárban MIDI-fájl.\r\nEllenőrizd...\r\n");

struct Message {
    QString prompt;
    int style;
    QString title;
};

// What the music of a test's window is given: the folder of its pieces and its CD drive.
struct Given {
    std::string folder;
    std::string drive;
};
Given given;

// A file of the test's folder.
std::string in_folder(const std::string& name) {
    return given.folder + '/' + name;
}

// The pieces of the main window that the music uses, and the output it plays into.
struct Window {
    AudioOutput output;
    kelmora::audio::MusicEngine engine{output, given.folder, given.drive};
    QWidget surface;
    QMenu menu;
    QAction* mnu_midizene;
    QAction* mnu_cdzene;
    QComboBox* Combo1;
    QLabel* Label4;
    QLabel* Label5;
    QList<Message> messages;  // the message boxes shown over the window, answered OK
    kelmora::ScriptedMessageBoxes boxes{
        [this](QWidget* parent, const QString& prompt, int style, const QString& title) {
            if (parent == &surface) messages.append({prompt, style, title});
            return kelmora::kAnswerOk;
        }};
    std::unique_ptr<BackgroundMusic> music;

    Window() {
        surface.resize(602, 466);
        mnu_midizene = menu.addAction(QStringLiteral("&MIDI"));
        mnu_cdzene = menu.addAction(QStringLiteral("&Audio CD"));
        mnu_midizene->setCheckable(true);
        mnu_cdzene->setCheckable(true);
        Combo1 = new QComboBox(&surface);
        Combo1->setEditable(true);
        Combo1->hide();
        Label4 = new QLabel(&surface);
        Label5 = new QLabel(&surface);
        Label4->hide();
        Label5->hide();
        music = std::make_unique<BackgroundMusic>(engine, boxes, &surface, mnu_midizene, mnu_cdzene,
                                                  Combo1, Label4, Label5);
        surface.show();
    }
    ~Window() { music->close_device(); }
    MediaControl* player() const { return music->player(); }
    MidiDevice& midi() const { return music->midi(); }
    CdDevice& cd() const { return music->cd(); }
    // The MIDI file opened last.
    QString midi_file() const { return kelmora::audio::name_from_bytes(midi().path()); }
    QString buttons() const {
        QString shown;
        const char letters[] = "<>PSE";
        for (int b = 0; b < MediaControl::kButtonCount; ++b)
            if (!player()->button(static_cast<MediaControl::Button>(b))->isHidden())
                shown += QChar(letters[b]);
        return shown;
    }
};

}  // namespace

class BackgroundMusicTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void menuStates_data();
    void menuStates();
    void midiStartListsTheFolderAndPlaysTheFirst();
    void theNextFileStartsWhenOneEnds();
    void aSingleFileRepeats();
    void secondsDisplayDropsTheFraction_data();
    void secondsDisplayDropsTheFraction();
    void namesAreListedAndPlayedByTheirBytes_data();
    void namesAreListedAndPlayedByTheirBytes();
    void typingSelectsAnEntryAndNeverAddsOne();
    void refusedFirstFileIsPassedOver_data();
    void refusedFirstFileIsPassedOver();
    void unplayableFileIsSkippedInTheCycle();
    void folderWithoutMidiShowsTheMessage();
    void onlyRefusedFilesShowTheMessage();
    void cdTracksAndPositions();
    void cdStopEjectAndReopen();
    void cdWithoutDriveStaysSilent();
    void cdPrevGoesBackAtThreeSeconds_data();
    void cdPrevGoesBackAtThreeSeconds();
    void buttonsAreEnabledByWhatTheDeviceCanDo();
    void closeEndsTheMusic();

  private:
    // Short files by default (2.25 s); long ones (2 s + 120 s) outlast the checks of a test
    // even at the disk driver's full speed.
    void write_midi(const QString& name, double bpm_after = 240, int after_change = 1) {
        kelmora::audio::test::write_click_midi(QDir(folder_->path()).filePath(name).toStdString(),
                                               bpm_after, after_change);
    }

    std::unique_ptr<QTemporaryDir> folder_;
};

void BackgroundMusicTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    // The music is given the folder of the pieces and the disc image.
    given = {QFile::encodeName(folder_->path()).toStdString(), {}};
    given.drive =
        kelmora::audio::test::write_tone_disc(in_folder("disc"), {{440, 5}, {660, 5}, {880, 5}});
}

void BackgroundMusicTest::cleanup() {
    folder_.reset();
    given = {};
}

// Steps: midi, cd (the menu items), tick (Timer4), stop, eject (the player's buttons),
// nofiles (the MIDI files leave the folder), nodrive (the CD drive's disc image goes).
void BackgroundMusicTest::menuStates_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("checks");   // "M" MIDI checked, "C" Audio CD checked, "c" CD enabled
    QTest::addColumn<QString>("visible");  // "P" player, "L" list, "4" Label4, "5" Label5
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("open");  // the device open: "M" MIDI, "C" CD

    QTest::newRow("at start") << ""
                              << "c"
                              << ""
                              << "PS" << false << 0 << "";
    QTest::newRow("MIDI") << "midi"
                          << "Mc"
                          << "PL5"
                          << "PS" << true << 0 << "M";
    QTest::newRow("MIDI, a tick") << "midi tick"
                                  << "M"
                                  << "PL5"
                                  << "PS" << true << 0 << "M";
    QTest::newRow("MIDI stopped") << "midi tick stop"
                                  << "c"
                                  << ""
                                  << "PS" << false << 0 << "";
    QTest::newRow("CD") << "cd"
                        << "Cc"
                        << "P45"
                        << "<>PSE" << false << 0 << "C";
    QTest::newRow("CD stopped") << "cd stop"
                                << "Cc"
                                << ""
                                << "<>PSE" << false << 0 << "";
    QTest::newRow("CD, then MIDI") << "cd midi"
                                   << "Mc"
                                   << "PL5"
                                   << "PS" << true << 0 << "M";
    QTest::newRow("MIDI, then CD") << "midi cd"
                                   << "Cc"
                                   << "P45"
                                   << "<>PSE" << false << 0 << "C";
    QTest::newRow("CD ejected") << "cd eject"
                                << "Cc"
                                << "P45"
                                << "<>PSE" << false << 0 << "C";
    QTest::newRow("CD stopped, CD again") << "cd stop cd"
                                          << "Cc"
                                          << "P45"
                                          << "<>PSE" << false << 0 << "C";
    QTest::newRow("MIDI stopped, CD") << "midi tick stop cd"
                                      << "Cc"
                                      << "P45"
                                      << "<>PSE" << false << 0 << "C";
    QTest::newRow("no MIDI files") << "nofiles midi"
                                   << "Mc"
                                   << ""
                                   << "PS" << false << 1 << "";
    QTest::newRow("failed MIDI start keeps Timer4") << "midi tick nofiles midi"
                                                    << "M"
                                                    << ""
                                                    << "PS" << true << 1 << "";
    QTest::newRow("no CD drive") << "nodrive cd"
                                 << "Cc"
                                 << "P45"
                                 << "<>PSE" << false << 0 << "";
}

void BackgroundMusicTest::menuStates() {
    QFETCH(QString, steps);
    QFETCH(QString, checks);
    QFETCH(QString, visible);
    QFETCH(QString, buttons);
    QFETCH(bool, timer);
    QFETCH(int, messages);
    QFETCH(QString, open);
    write_midi("a.mid", 60, 120);
    Window w;
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        if (step == "midi")
            w.mnu_midizene->trigger();
        else if (step == "cd")
            w.mnu_cdzene->trigger();
        else if (step == "tick")
            w.music->Timer4_Timer();
        else if (step == "stop")
            w.player()->button(MediaControl::kStop)->click();
        else if (step == "eject")
            w.player()->button(MediaControl::kEject)->click();
        else if (step == "nofiles")
            QVERIFY(QFile::remove(QString::fromStdString(in_folder("a.mid"))));
        else if (step == "nodrive")
            QVERIFY(QFile::remove(QString::fromStdString(given.drive)));
        else
            QFAIL(qPrintable("unknown step " + step));
    }
    QString got_checks;
    if (w.mnu_midizene->isChecked()) got_checks += 'M';
    if (w.mnu_cdzene->isChecked()) got_checks += 'C';
    if (w.mnu_cdzene->isEnabled()) got_checks += 'c';
    QCOMPARE(got_checks, checks);
    QString got_visible;
    if (!w.player()->isHidden()) got_visible += 'P';
    if (!w.Combo1->isHidden()) got_visible += 'L';
    if (!w.Label4->isHidden()) got_visible += '4';
    if (!w.Label5->isHidden()) got_visible += '5';
    QCOMPARE(got_visible, visible);
    QCOMPARE(w.buttons(), buttons);
    QCOMPARE(w.music->timer()->isActive(), timer);
    QCOMPARE(w.messages.size(), messages);
    QString got_open;
    if (w.midi().is_open()) got_open += 'M';
    if (w.cd().is_open()) got_open += 'C';
    QCOMPARE(got_open, open);
}

void BackgroundMusicTest::midiStartListsTheFolderAndPlaysTheFirst() {
    for (const char* name : {"c.mid", "a.mid", "B.mid", "x.MID"}) write_midi(name, 60, 120);
    QFile other(QString::fromStdString(in_folder("notes.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    Window w;
    w.mnu_midizene->trigger();
    QStringList items;
    for (int i = 0; i < w.Combo1->count(); ++i) items << w.Combo1->itemText(i);
    QCOMPARE(items, QStringList({"a.mid", "B.mid", "c.mid", "x.MID"}));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("a.mid"));
    QCOMPARE(w.midi_file(), folder_->path() + "/a.mid");
    QCOMPARE(w.player()->device(), &w.midi());
    QVERIFY(w.midi().is_open());
    QVERIFY(w.midi().playing());
    QVERIFY(w.output.device_open());  // the output the music was given
    QCOMPARE(w.midi().length(), ms(122000));
    QCOMPARE(w.player()->update_interval(), 100);
    QCOMPARE(w.player()->toolTip(), QStringLiteral("A MIDI-lejátszó vezérlő gombjai"));
    QCOMPARE(w.player()->geometry(), QRect(369, 414, 99, 26));
    QCOMPARE(w.player()->objectName(), QStringLiteral("MMControl1"));
    QTRY_VERIFY(QRegularExpression("^\\d+ mp\\.$").match(w.Label5->text()).hasMatch());
}

void BackgroundMusicTest::theNextFileStartsWhenOneEnds() {
    for (const char* name : {"a.mid", "b.mid", "c.mid"}) write_midi(name);
    Window w;
    w.mnu_midizene->trigger();
    // The user picks the second file.
    QList<int> picks;
    QStringList opened;
    connect(w.Combo1, &QComboBox::currentIndexChanged, &w.surface,
            [&](int index) { picks << index; });
    w.Combo1->setCurrentIndex(1);
    emit w.Combo1->activated(1);
    QCOMPARE(w.midi_file(), folder_->path() + "/b.mid");
    picks.clear();
    opened << w.midi_file();
    // Each time the position reaches the length, the next file opens: c, then a.
    connect(w.music->timer(), &QTimer::timeout, &w.surface, [&] {
        if (opened.isEmpty() || opened.last() != w.midi_file()) opened << w.midi_file();
    });
    QTRY_VERIFY_WITH_TIMEOUT(picks.size() >= 3, 20000);
    QCOMPARE(picks.mid(0, 3), QList<int>({2, -1, 0}));
    QTRY_VERIFY_WITH_TIMEOUT(opened.size() >= 3, 20000);
    const QString dir = folder_->path() + "/";
    QCOMPARE(opened.mid(0, 3), QStringList({dir + "b.mid", dir + "c.mid", dir + "a.mid"}));
}

void BackgroundMusicTest::aSingleFileRepeats() {
    write_midi("only.mid");
    Window w;
    w.mnu_midizene->trigger();
    // Each time the position falls back, the piece has started again from its beginning.
    int starts = 0;
    ms last = w.midi().position();
    connect(w.music->timer(), &QTimer::timeout, &w.surface, [&] {
        if (w.midi().position() < last) ++starts;
        last = w.midi().position();
    });
    QTRY_VERIFY_WITH_TIMEOUT(starts >= 2, 20000);
    QCOMPARE(w.Combo1->count(), 1);
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("only.mid"));
    QVERIFY(w.midi().is_open());
    QCOMPARE(w.midi_file(), folder_->path() + "/only.mid");
}

void BackgroundMusicTest::secondsDisplayDropsTheFraction_data() {
    QTest::addColumn<bool>("centuries");
    QTest::addColumn<long>("length");
    QTest::addColumn<long>("from");
    QTest::addColumn<QString>("shown");
    QTest::newRow("65.4 s") << false << 66000L << 65400L << "65 mp.";
    // The slowest tempo over the longest delta: past 2^32 ms the counter goes on counting.
    QTest::newRow("past 2^32 ms") << true << 4503599342158L << 4294972696L << "4294972 mp.";
}

void BackgroundMusicTest::secondsDisplayDropsTheFraction() {
    QFETCH(bool, centuries);
    QFETCH(long, length);
    QFETCH(long, from);
    QFETCH(QString, shown);
    if (centuries)
        write_bytes(
            in_folder("long.mid"),
            {'M',  'T', 'h', 'd',  0,    0,    0,    6,    0,    0,    0,    1,    0,    1,    'M',
             'T',  'r', 'k', 0,    0,    0,    22,   0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF, 0x00,
             0x90, 60,  100, 0xFF, 0xFF, 0xFF, 0x7F, 0x80, 60,   0,    0x00, 0xFF, 0x2F, 0x00});
    else
        write_midi("long.mid", 60, 64);  // 2 s, then 64 quarter notes at 60 bpm: 66 s
    Window w;
    w.mnu_midizene->trigger();
    QCOMPARE(w.midi().length(), ms(length));
    w.midi().stop();
    w.midi().seek(1, ms(from));
    QCOMPARE(w.midi().position(), ms(from));
    w.music->Timer4_Timer();
    QCOMPARE(w.Label5->text(), shown);
}

// Names are bytes here: a backslash is a character like any other, and a name that is not
// UTF-8 is still a file of the folder.
void BackgroundMusicTest::namesAreListedAndPlayedByTheirBytes_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QByteArray("a.mid") << "a.mid";
    QTest::newRow("accents in UTF-8") << QByteArray("\xc3\xa9t\xc3\xa9.mid") << "été.mid";
    QTest::newRow("backslash") << QByteArray("a\\b.mid") << "a\\b.mid";
    QTest::newRow("Latin-2 bytes, not UTF-8") << QByteArray("\xe9t\xe9.mid") << "\uFFFDt\uFFFD.mid";
}

void BackgroundMusicTest::namesAreListedAndPlayedByTheirBytes() {
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    kelmora::audio::test::write_click_midi(in_folder(name.toStdString()), 60, 120);
    Window w;
    w.mnu_midizene->trigger();
    QCOMPARE(w.messages.size(), 0);
    QCOMPARE(w.Combo1->count(), 1);
    QCOMPARE(w.Combo1->currentText(), shown);
    QVERIFY(w.midi().is_open());
    QVERIFY(w.midi().playing());
    QCOMPARE(w.midi().length(), ms(122000));
}

// The list offers the folder's files only: typed text selects a file, Enter adds nothing.
void BackgroundMusicTest::typingSelectsAnEntryAndNeverAddsOne() {
    for (const char* name : {"a.mid", "b.mid", "c.mid"}) write_midi(name, 60, 120);
    Window w;
    w.surface.activateWindow();
    w.mnu_midizene->trigger();
    const QStringList files{"a.mid", "b.mid", "c.mid"};
    const auto items = [&] {
        QStringList list;
        for (int i = 0; i < w.Combo1->count(); ++i) list << w.Combo1->itemText(i);
        return list;
    };
    w.Combo1->setFocus();
    QTest::keyClicks(w.Combo1, "xyz");
    QTest::keyClick(w.Combo1, Qt::Key_Return);
    QCOMPARE(items(), files);
    QVERIFY(files.contains(w.Combo1->currentText()));
    // A typed name chooses that file, which then plays.
    QTest::keyClick(w.Combo1, Qt::Key_Escape);
    QTest::qWait(1100);  // a new search, not the continuation of "xyz"
    QTest::keyClicks(w.Combo1, "c");
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("c.mid"));
    QTRY_VERIFY(w.midi_file().endsWith("/c.mid"));
    QVERIFY(w.midi().is_open());
    QCOMPARE(items(), files);
}

namespace {

// A piece of `tracks` tracks (a note of a second in the first) as the game's MIDI writer
// makes it; `smpte` puts 25 frames of 40 ticks a second in place of its time division.
std::vector<std::uint8_t> piece(int tracks, bool smpte) {
    kelmora::midi::Song song;
    song.add_track().note(0, kelmora::midi::kDivision * 2, 0, 60, 100);
    for (int t = 1; t < tracks; ++t) song.add_track();
    std::vector<std::uint8_t> image = song.bytes();
    if (smpte) {
        image[12] = 0xE7;
        image[13] = 0x28;
    }
    return image;
}

}  // namespace

// A file that is refused (the synthesizer would not play it, it is empty, cut short or too
// big) and stands first in the list is passed over at MIDI start, as at the end of a piece:
// the first file that plays is selected and plays, and no message comes.
void BackgroundMusicTest::refusedFirstFileIsPassedOver_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("128 tracks") << "tracks";
    QTest::newRow("SMPTE time division") << "smpte";
    QTest::newRow("empty") << "empty";
    QTest::newRow("cut short") << "cut";
    QTest::newRow("too big") << "huge";
}

void BackgroundMusicTest::refusedFirstFileIsPassedOver() {
    QFETCH(QString, kind);
    if (kind == "tracks" || kind == "smpte") {
        write_bytes(in_folder("a.mid"), piece(kind == "tracks" ? 128 : 1, kind == "smpte"));
    } else {
        write_midi("a.mid", 60, 120);
        const auto size = std::filesystem::file_size(in_folder("a.mid"));
        std::filesystem::resize_file(in_folder("a.mid"),
                                     kind == "empty" ? 0
                                     : kind == "cut" ? size / 2
                                                     : kelmora::audio::kLargestMidiFile + 1);
    }
    write_midi("b.mid", 60, 120);
    write_midi("c.mid", 60, 120);
    Window w;
    w.mnu_midizene->trigger();
    QCOMPARE(w.messages.size(), 0);
    QCOMPARE(w.Combo1->count(), 3);
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("b.mid"));
    QVERIFY(w.Combo1->isVisible());
    QVERIFY(w.midi().is_open());
    QVERIFY(w.midi().playing());
    QCOMPARE(w.midi_file(), folder_->path() + "/b.mid");
    QVERIFY(w.player()->isVisible());
    QVERIFY(w.music->timer()->isActive());
}

void BackgroundMusicTest::unplayableFileIsSkippedInTheCycle() {
    write_midi("a.mid");
    write_bytes(in_folder("b.mid"), piece(128, false));
    write_midi("c.mid");
    Window w;
    w.mnu_midizene->trigger();
    QCOMPARE(w.Combo1->count(), 3);
    // The files that really play, in order: b is tried and passed over.
    QStringList played{w.Combo1->currentText()};
    connect(w.music->timer(), &QTimer::timeout, &w.surface, [&] {
        if (w.midi().is_open() && played.last() != w.Combo1->currentText())
            played << w.Combo1->currentText();
        QVERIFY(w.Combo1->currentText() != "b.mid" || w.midi().length() == ms(0));
    });
    QTRY_VERIFY_WITH_TIMEOUT(played.size() >= 3, 20000);
    QCOMPARE(played.mid(0, 3), QStringList({"a.mid", "c.mid", "a.mid"}));
    QCOMPARE(w.messages.size(), 0);
}

void BackgroundMusicTest::folderWithoutMidiShowsTheMessage() {
    Window w;
    w.mnu_midizene->trigger();
    QCOMPARE(w.messages.size(), 1);
    QCOMPARE(w.messages[0].prompt, kFiveLines);
    QCOMPARE(w.messages[0].style, 48);
    QCOMPARE(w.messages[0].title, QStringLiteral("! HIBA !"));
    // The list shows this text while it has no entry.
    QCOMPARE(w.Combo1->currentIndex(), -1);
    QCOMPARE(w.Combo1->placeholderText(), QStringLiteral("Nincs ''Midi''-fájl !"));
    QVERIFY(!w.midi().is_open());
    QVERIFY(w.player()->isHidden());
    QVERIFY(w.Combo1->isHidden());
    QVERIFY(w.mnu_midizene->isChecked());
}

// When no file of the folder plays, MIDI start ends with its message.
void BackgroundMusicTest::onlyRefusedFilesShowTheMessage() {
    kelmora::audio::test::write_bytes(in_folder("a-broken.mid"),
                                      {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0});
    write_bytes(in_folder("b.mid"), piece(128, false));
    kelmora::audio::test::write_bytes(in_folder("c.mid"), {});
    Window w;
    w.mnu_midizene->trigger();
    QCOMPARE(w.messages.size(), 1);
    QCOMPARE(w.messages[0].prompt, kFiveLines);
    QVERIFY(!w.midi().is_open());
    QVERIFY(w.player()->isHidden());
    QVERIFY(w.Combo1->isHidden());
    QVERIFY(!w.music->timer()->isActive());
    QVERIFY(w.mnu_midizene->isChecked());
}

void BackgroundMusicTest::cdTracksAndPositions() {
    Window w;
    w.mnu_cdzene->trigger();
    MediaControl* p = w.player();
    CdDevice& cd = w.cd();
    QVERIFY(cd.is_open());
    QCOMPARE(p->device(), &cd);
    QCOMPARE(cd.tracks(), 3);
    QCOMPARE(p->update_interval(), 1000);
    QCOMPARE(w.Label5->text(), QStringLiteral("Track:"));
    QCOMPARE(w.Label4->text(), QString());
    QCOMPARE(p->toolTip(), QStringLiteral("A CD-lejátszó vezérlő gombjai"));
    QCOMPARE(p->x(), 369);
    QVERIFY(!cd.playing());  // nothing plays until Play
    // The disc lasts 15 s, each track 5 s.
    QCOMPARE(cd.length(), ms(15000));
    QCOMPARE(cd.track_length(2), ms(5000));

    // A place 4.2 s into track 2; the status notification shows its track.
    cd.seek(2, ms(4200));
    QCOMPARE(cd.position(), ms(9200));
    QCOMPARE(cd.track(), 2);
    w.music->MMControl1_StatusUpdate();
    QCOMPARE(w.Label4->text(), QStringLiteral("2"));
    // Prev more than three seconds into a track goes to its start, then to the track before.
    p->button(MediaControl::kPrev)->click();
    QCOMPARE(cd.position(), ms(5000));
    QCOMPARE(cd.track(), 2);
    p->button(MediaControl::kPrev)->click();
    QCOMPARE(cd.position(), ms(0));
    QCOMPARE(cd.track(), 1);
    p->button(MediaControl::kPrev)->click();
    QCOMPARE(cd.track(), 1);
    // Next moves on track by track and stays on the last.
    for (int expected : {2, 3, 3}) {
        p->button(MediaControl::kNext)->click();
        QCOMPARE(cd.track(), expected);
    }
    QCOMPARE(cd.position(), ms(10000));

    // Play: the status notifications show the track being played.
    cd.seek(1, ms(0));
    w.Label4->clear();
    p->button(MediaControl::kPlay)->click();
    QVERIFY(cd.playing() || cd.position() > ms(0));
    QTRY_VERIFY_WITH_TIMEOUT(!w.Label4->text().isEmpty(), 5000);
    QVERIFY(QStringList({"1", "2", "3"}).contains(w.Label4->text()));
}

void BackgroundMusicTest::cdStopEjectAndReopen() {
    Window w;
    w.mnu_cdzene->trigger();
    MediaControl* p = w.player();
    CdDevice& cd = w.cd();
    QVERIFY(cd.is_open());
    p->button(MediaControl::kPlay)->click();
    p->button(MediaControl::kEject)->click();
    // Eject runs CD start again: the drive is closed and opened anew (an ejected drive has
    // no tracks), nothing plays and the display is empty.
    QVERIFY(cd.is_open());
    QCOMPARE(cd.tracks(), 3);
    QCOMPARE(w.Label4->text(), QString());
    QVERIFY(!p->isHidden());
    QVERIFY(!cd.playing());
    // Stop hides the player; the check mark stays on "&Audio CD".
    p->button(MediaControl::kStop)->click();
    QVERIFY(p->isHidden());
    QVERIFY(!cd.is_open());
    QCOMPARE(p->update_interval(), 0);
    QVERIFY(w.mnu_cdzene->isChecked());
    QVERIFY(w.Label4->text().isEmpty() && w.Label5->text().isEmpty());
    w.mnu_cdzene->trigger();
    QVERIFY(w.mnu_cdzene->isChecked());
    QVERIFY(cd.is_open());
}

void BackgroundMusicTest::cdWithoutDriveStaysSilent() {
    given.drive = "/dev/no-such-drive";
    Window w;
    w.mnu_cdzene->trigger();
    QVERIFY(!w.player()->isHidden());
    QVERIFY(!w.cd().is_open());
    QVERIFY(w.messages.isEmpty());
    QVERIFY(!w.player()->button(MediaControl::kPlay)->isEnabled());
    w.player()->button(MediaControl::kPlay)->click();
    QVERIFY(!w.cd().is_open());
    QVERIFY(!w.cd().playing());
    QVERIFY(w.player()->button(MediaControl::kStop)->isEnabled());
}

// Prev goes to the track before when less than three seconds of the track have passed,
// else to the start of the track.
void BackgroundMusicTest::cdPrevGoesBackAtThreeSeconds_data() {
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("into");      // ms into the track
    QTest::addColumn<int>("toTrack");   // where Prev goes
    QTest::addColumn<int>("position");  // ms from the start of the disc
    QTest::newRow("0.1 s") << 2 << 100 << 1 << 0;
    QTest::newRow("2.9 s") << 2 << 2900 << 1 << 0;
    QTest::newRow("3.0 s") << 2 << 3000 << 2 << 5000;
    QTest::newRow("3.1 s") << 2 << 3100 << 2 << 5000;
    QTest::newRow("last track, 2.5 s") << 3 << 2500 << 2 << 5000;
    QTest::newRow("last track, 3.5 s") << 3 << 3500 << 3 << 10000;
    QTest::newRow("first track, 2 s") << 1 << 2000 << 1 << 0;
}

void BackgroundMusicTest::cdPrevGoesBackAtThreeSeconds() {
    QFETCH(int, track);
    QFETCH(int, into);
    QFETCH(int, toTrack);
    QFETCH(int, position);
    Window w;
    w.mnu_cdzene->trigger();
    CdDevice& cd = w.cd();
    QVERIFY(cd.is_open());
    cd.seek(track, ms(into));
    QCOMPARE(cd.track(), track);
    w.player()->button(MediaControl::kPrev)->click();
    QCOMPARE(cd.track(), toTrack);
    QCOMPARE(cd.position(), ms(position));
}

// Play only while nothing plays, and the other buttons by what the device can do.
void BackgroundMusicTest::buttonsAreEnabledByWhatTheDeviceCanDo() {
    auto enabled = [](const Window& w) {
        QString got;
        const char letters[] = "<>PSE";
        for (int b = 0; b < MediaControl::kButtonCount; ++b)
            if (w.player()->button(static_cast<MediaControl::Button>(b))->isEnabled())
                got += QChar(letters[b]);
        return got;
    };
    write_midi("a.mid", 60, 120);
    {
        Window w;
        w.mnu_midizene->trigger();
        QVERIFY(w.midi().playing());
        QVERIFY2(!w.player()->button(MediaControl::kPlay)->isEnabled(),
                 "Play is enabled while the MIDI music plays");
        QVERIFY(w.player()->button(MediaControl::kStop)->isEnabled());
    }
    Window w;
    w.mnu_cdzene->trigger();
    QVERIFY(w.cd().is_open());
    QVERIFY(!w.cd().playing());
    QCOMPARE(enabled(w), QStringLiteral("<>PSE"));
    w.player()->button(MediaControl::kPlay)->click();
    // The disc renders faster than real time and may be over already; while it still
    // plays now, it played when the buttons were set.
    const QString after_play = enabled(w);
    if (w.cd().playing()) QCOMPARE(after_play, QStringLiteral("<>SE"));
}

void BackgroundMusicTest::closeEndsTheMusic() {
    write_midi("a.mid", 60, 120);
    Window w;
    w.mnu_midizene->trigger();
    QVERIFY(w.midi().playing());
    w.music->close_device();
    QVERIFY(!w.midi().is_open());
    QVERIFY(!w.midi().playing());
    w.music->close_device();  // closing again is harmless
    QVERIFY(!w.midi().is_open());
}

QTEST_MAIN(BackgroundMusicTest)
#include "background_music_test.moc"
