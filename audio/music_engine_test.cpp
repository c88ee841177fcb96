// The music's engine without any window: the pieces of the folder it is given, the first
// piece that plays, the move to the next one at a piece's end, the CD drive it is given.
// Sound goes to SDL's disk driver, as fast as it can be made, into /dev/null.
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <memory>

#include "audio/audio_output.h"
#include "audio/file_names.h"
#include "audio/music_engine.h"
#include "testing/cd_test_image.h"
#include "testing/music_test_support.h"

using kelmora::audio::AudioOutput;
using kelmora::audio::MusicEngine;
using ms = std::chrono::milliseconds;

namespace {

// A MIDI file that the synthesizer refuses: a header cut short.
const std::vector<std::uint8_t> kCutHeader = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0};

std::string bytes_of(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Counts the frames the output has sent to the device: a piece cannot have played further
// than that (and the block being made) since the count began.
void count_frames(const std::int16_t*, std::size_t frames, void* context) {
    static_cast<std::atomic<std::size_t>*>(context)->fetch_add(frames);
}

}  // namespace

class MusicEngineTest : public QObject {
    Q_OBJECT

  private slots:
    void init();

    void piecesComeFromTheFolderGiven();
    void startPassesOverRefusedPieces_data();
    void startPassesOverRefusedPieces();
    void endOfAPieceMovesToTheNext();
    void noFolderPlaysNothing();
    void cdDriveIsTheOneGiven();

  private:
    QString path(const QString& name) const { return QDir(folder_->path()).filePath(name); }
    void write_midi(const QString& name) {
        kelmora::audio::test::write_click_midi(bytes_of(path(name)), 240, 1);
    }

    std::unique_ptr<QTemporaryDir> folder_;
};

void MusicEngineTest::init() {
    folder_ = std::make_unique<QTemporaryDir>(QDir::current().filePath("work-XXXXXX"));
    QVERIFY(folder_->isValid());
}

// The list is the given folder's, whatever folder the program runs in: a piece lying in the
// working folder is not offered.
void MusicEngineTest::piecesComeFromTheFolderGiven() {
    // Pieces of minutes: the output (SDL's disk driver without delay) plays as fast as it can
    // make the sound, and the first piece must still be playing when the test asks.
    for (const char* name : {"c.mid", "a.mid", "B.MID"})
        kelmora::audio::test::write_click_midi(bytes_of(path(name)), 1, 3);
    kelmora::audio::test::write_click_midi("stray.mid");
    AudioOutput output;
    MusicEngine engine(output, bytes_of(folder_->path()), {});
    QCOMPARE(engine.read_pieces(), (QStringList{"a.mid", "B.MID", "c.mid"}));
    QCOMPARE(engine.piece(), -1);
    QSignalSpy chosen(&engine, &MusicEngine::piece_changed);
    QVERIFY(engine.start_midi());
    QCOMPARE(engine.piece(), 0);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 0);
    QCOMPARE(engine.midi().path(), bytes_of(path("a.mid")));
    QVERIFY(engine.midi().playing());
    QVERIFY(engine.timer()->isActive());
    QCOMPARE(engine.timer()->objectName(), QStringLiteral("Timer4"));
    engine.stop();
    QVERIFY(!engine.midi().is_open());
    QVERIFY(!engine.timer()->isActive());
}

void MusicEngineTest::startPassesOverRefusedPieces_data() {
    QTest::addColumn<QStringList>("refused");  // written cut short; the others play
    QTest::addColumn<int>("playing");          // the entry that plays; -1: none does
    QTest::newRow("first refused") << QStringList{"a.mid"} << 1;
    QTest::newRow("two refused") << QStringList{"a.mid", "b.mid"} << 2;
    QTest::newRow("all refused") << QStringList{"a.mid", "b.mid", "c.mid"} << -1;
}

void MusicEngineTest::startPassesOverRefusedPieces() {
    QFETCH(QStringList, refused);
    QFETCH(int, playing);
    for (const char* name : {"a.mid", "b.mid", "c.mid"}) {
        if (refused.contains(name))
            kelmora::audio::test::write_bytes(bytes_of(path(name)), kCutHeader);
        else
            write_midi(name);
    }
    AudioOutput output;
    MusicEngine engine(output, bytes_of(folder_->path()), {});
    engine.read_pieces();
    QCOMPARE(engine.start_midi(), playing >= 0);
    QCOMPARE(engine.midi().is_open(), playing >= 0);
    QCOMPARE(engine.timer()->isActive(), playing >= 0);
    if (playing >= 0) QCOMPARE(engine.piece(), playing);
    QVERIFY(!engine.cd().is_open());
}

// At a piece's end the next entry plays from its beginning; after the last, the list is left
// for a moment (-1) and the first plays.
void MusicEngineTest::endOfAPieceMovesToTheNext() {
    for (const char* name : {"a.mid", "b.mid"}) write_midi(name);
    AudioOutput output;
    MusicEngine engine(output, bytes_of(folder_->path()), {});
    engine.read_pieces();
    QVERIFY(engine.start_midi());
    QSignalSpy chosen(&engine, &MusicEngine::piece_changed);
    QSignalSpy opened(&engine, &MusicEngine::next_piece_opened);
    QSignalSpy seconds(&engine, &MusicEngine::progress);
    engine.timer()->stop();  // the ticks come from the test

    // A tick before the end reports the whole seconds and stays.
    engine.midi().stop();
    engine.midi().seek(1, ms(1999));
    engine.tick();
    QCOMPARE(seconds.size(), 1);
    QCOMPARE(seconds.at(0).at(0).toInt(), 1);
    QCOMPARE(engine.piece(), 0);
    QVERIFY(chosen.isEmpty());

    // The next piece plays from its start. It plays at once, so by the time it is asked it
    // may have gone on by what the output has sent since the tick, and one block more.
    std::atomic<std::size_t> frames_sent{0};
    output.set_observer(count_frames, &frames_sent);
    for (const char* next : {"b.mid", "a.mid"}) {
        engine.midi().seek(1, engine.midi().length());
        frames_sent = 0;
        engine.tick();
        QCOMPARE(engine.midi().path(), bytes_of(path(next)));
        QVERIFY(engine.midi().playing());
        const ms position = engine.midi().position();
        const ms sent(frames_sent.load() * 1000 / kelmora::audio::kOutputRate);
        QVERIFY2(position <= sent + ms(200), qPrintable(QStringLiteral("at %1 ms after %2 ms sent")
                                                            .arg(position.count())
                                                            .arg(sent.count())));
        engine.midi().stop();
    }
    output.set_observer(nullptr, nullptr);
    QList<int> choices;
    for (const QList<QVariant>& signal : chosen) choices << signal.at(0).toInt();
    QCOMPARE(choices, (QList<int>{1, -1, 0}));
    QCOMPARE(opened.size(), 2);
}

// Without a folder (the player's folder could not be made) there is nothing to play, and no
// piece of the working folder is taken instead.
void MusicEngineTest::noFolderPlaysNothing() {
    kelmora::audio::test::write_click_midi("stray.mid");
    AudioOutput output;
    MusicEngine engine(output, {}, {});
    QVERIFY(engine.read_pieces().isEmpty());
    QVERIFY(!engine.start_midi());
    QVERIFY(!engine.midi().is_open());
    QCOMPARE(engine.piece_file(0), std::string());
    engine.tick();  // a tick with no list does nothing
    QCOMPARE(engine.piece(), -1);
}

// The drive given is the one opened; one that is missing leaves the music silent.
void MusicEngineTest::cdDriveIsTheOneGiven() {
    const std::string disc =
        kelmora::audio::test::write_tone_disc(bytes_of(path("disc")), {{440, 2}, {660, 2}});
    AudioOutput output;
    MusicEngine engine(output, bytes_of(folder_->path()), disc);
    QSignalSpy changed(&engine, &MusicEngine::device_changed);
    QVERIFY(engine.start_cd());
    QVERIFY(!changed.isEmpty());
    QCOMPARE(engine.cd().tracks(), 2);
    QVERIFY(engine.cd().play());
    QVERIFY(engine.cd().playing());
    // The disc goes away: the drive opens no more.
    QVERIFY(QFile::remove(QString::fromStdString(disc)));
    QVERIFY(!engine.start_cd());
    QVERIFY(!engine.cd().is_open());

    MusicEngine missing(output, {}, bytes_of(path("no-such-disc.cue")));
    QVERIFY(!missing.start_cd());
    QVERIFY(!missing.cd().is_open());
}

QTEST_GUILESS_MAIN(MusicEngineTest)
#include "music_engine_test.moc"
