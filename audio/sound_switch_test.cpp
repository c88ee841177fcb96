// Tests of the sound switch: check marks, speaker pictures, and what is heard.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <cstdlib>

#include "audio/audio_output.h"
#include "audio/effect_player.h"
#include "audio/sound_switch.h"
#include "platform/paths.h"
#include "testing/test_capture.h"

using namespace kelmora;
using namespace kelmora::audio;

namespace {

// The picture Picture3 carries before a step; rows that expect it check that the step left the
// picture as it was, as a tick does, or as missing or unreadable files do.
const QRgb kShownBefore = qRgb(0, 0, 255);
const QRgb kOnPicture = qRgb(0, 200, 0);   // hbe.BMP
const QRgb kOffPicture = qRgb(200, 0, 0);  // hki.BMP

// The folder SoundSwitch takes "\Pic\hbe.BMP" and "\Pic\hki.BMP" from, per its header, so the
// tests write their pictures there.
QString pic_folder() {
    return program_folder() + "/Pic";
}

// Each picture is one solid colour, so reading a single pixel is enough to tell the three pictures
// apart.
QPixmap filled(QRgb colour) {
    QImage image(40, 40, QImage::Format_RGB888);
    image.fill(colour);
    return QPixmap::fromImage(image);
}

// The speaker pictures of the program folder: "present", "missing" or "unreadable".
void lay_pictures(const QString& kind) {
    // Each call starts from an empty folder; for "missing" no Pic folder exists at all afterwards.
    QDir(pic_folder()).removeRecursively();
    if (kind == "missing") return;
    QDir().mkpath(pic_folder());
    if (kind == "present") {
        QVERIFY(filled(kOnPicture).toImage().save(pic_folder() + "/hbe.BMP", "BMP"));
        QVERIFY(filled(kOffPicture).toImage().save(pic_folder() + "/hki.BMP", "BMP"));
    } else {
        // These files start like a bitmap but cannot be decoded; the rows expect the same result
        // as for missing files, with the shown picture kept.
        for (const char* name : {"/hbe.BMP", "/hki.BMP"}) {
            QFile file(pic_folder() + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("BM not really a bitmap");
        }
    }
}

// Reads the top-left pixel, which is enough because every picture from filled() is uniform.
QRgb shown(const QLabel& label) {
    return label.pixmap().toImage().pixel(0, 0);
}

// Effects that are only written down.
class HeardEffects : public SoundEffects {
  public:
    // Stores each sound as its number, so rows can compare against 102 and 107.
    void play(Sound sound) override { heard.append(static_cast<int>(sound)); }
    QList<int> heard;
};

// The main window's controls of the switch, wired as the window wires them, playing into
// `effects`.
struct Controls {
    QAction hangki{"&Kikapcsol"};
    QAction hangbe{"&Bekapcsol"};
    QLabel picture3;
    SoundEffects& effects;
    // Members are built in declaration order: effects_switch must come before sound_switch, which
    // keeps a reference to it. Destruction runs in reverse, so sound_switch goes first.
    EffectsSwitch effects_switch;
    SoundSwitch sound_switch;

    explicit Controls(SoundEffects& given)
        : effects(given),
          effects_switch(given),
          sound_switch(effects_switch, &hangki, &hangbe, &picture3) {
        hangki.setShortcut(Qt::Key_F2);
        hangbe.setShortcut(Qt::Key_F3);
        // step() calls trigger(), which emits triggered, so F2 and F3 take the same connection as
        // the menu items; the shortcuts themselves are never pressed.
        QObject::connect(&hangki, &QAction::triggered, &sound_switch, &SoundSwitch::sound_off);
        QObject::connect(&hangbe, &QAction::triggered, &sound_switch, &SoundSwitch::sound_on);
    }

    // A step name that matches none of these does nothing.
    void step(const QString& what) {
        if (what == "F2") hangki.trigger();
        if (what == "F3") hangbe.trigger();
        if (what == "click") sound_switch.speaker_click();
        if (what == "tick") sound_switch.reminder_tick();
    }
};

}  // namespace

class SoundSwitchTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs before every test function and every data row, so SoundSwitch is always built with
    // readable pictures present.
    void init() { lay_pictures("present"); }
    void startState();
    void steps_data();
    void steps();
    void heard_data();
    void heard();
};

void SoundSwitchTest::startState() {
    QLabel picture3;
    picture3.setPixmap(filled(kShownBefore));
    QAction hangki, hangbe;
    HeardEffects effects;
    // The effects are turned on before the switch exists; the test then checks that construction
    // kept them on and played nothing.
    effects.set_on(true);
    EffectsSwitch effects_switch(effects);
    SoundSwitch sound_switch(effects_switch, &hangki, &hangbe, &picture3);
    QVERIFY(hangki.isCheckable());
    QVERIFY(hangbe.isCheckable());
    QVERIFY(hangbe.isChecked());
    QVERIFY(!hangki.isChecked());
    QVERIFY(effects.on());
    QVERIFY(effects.heard.isEmpty());
    // With no built-in picture, the constructor must leave the earlier picture in place.
    if (auto builtin = SoundSwitch::builtin_picture())
        QCOMPARE(picture3.pixmap().toImage(), builtin->toImage());
    else
        QCOMPARE(shown(picture3), kShownBefore);
}

void SoundSwitchTest::steps_data() {
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("soundOn");
    QTest::addColumn<QRgb>("picture");
    QTest::addColumn<QList<int>>("played");

    const QList<int> none;
    const QList<int> click{102};
    // start and soundOn use 1 for effects on and 0 for off; picture is the colour expected
    // afterwards; played lists the sound numbers heard, in order.
    QTest::newRow("F2") << "present" << 1 << QStringList{"F2"} << 0 << kOffPicture << none;
    QTest::newRow("F2 twice") << "present" << 1 << QStringList{"F2", "F2"} << 0 << kOffPicture
                              << none;
    QTest::newRow("F3") << "present" << 0 << QStringList{"F3"} << 1 << kOnPicture << none;
    // F3 while the effects are already on still shows hbe.BMP over kShownBefore, so sound_on
    // reloads the picture even when the state does not change.
    QTest::newRow("F3 when on") << "present" << 1 << QStringList{"F3"} << 1 << kOnPicture << none;
    QTest::newRow("F3 twice") << "present" << 0 << QStringList{"F3", "F3"} << 1 << kOnPicture
                              << none;
    QTest::newRow("click when on")
        << "present" << 1 << QStringList{"click"} << 0 << kOffPicture << click;
    QTest::newRow("click when off")
        << "present" << 0 << QStringList{"click"} << 1 << kOnPicture << click;
    // Two clicks flip the switch off and back on, and each click plays 102 whatever the state.
    QTest::newRow("click twice") << "present" << 1 << QStringList{"click", "click"} << 1
                                 << kOnPicture << QList<int>{102, 102};
    QTest::newRow("tick when on") << "present" << 1 << QStringList{"tick"} << 1 << kShownBefore
                                  << QList<int>{107};
    QTest::newRow("tick when off")
        << "present" << 0 << QStringList{"tick"} << 0 << kShownBefore << none;
    QTest::newRow("F2 then tick") << "present" << 1 << QStringList{"F2", "tick", "tick"} << 0
                                  << kOffPicture << none;
    QTest::newRow("F2, no pictures")
        << "missing" << 1 << QStringList{"F2"} << 0 << kShownBefore << none;
    QTest::newRow("F3, no pictures")
        << "missing" << 0 << QStringList{"F3"} << 1 << kShownBefore << none;
    QTest::newRow("click, no pictures")
        << "missing" << 0 << QStringList{"click"} << 1 << kShownBefore << click;
    QTest::newRow("F2, unreadable pictures")
        << "unreadable" << 1 << QStringList{"F2"} << 0 << kShownBefore << none;
    QTest::newRow("click, unreadable pictures")
        << "unreadable" << 1 << QStringList{"click"} << 0 << kShownBefore << click;
}

void SoundSwitchTest::steps() {
    QFETCH(QString, pictures);
    QFETCH(int, start);
    QFETCH(QStringList, steps);
    QFETCH(int, soundOn);
    QFETCH(QRgb, picture);
    QFETCH(QList<int>, played);

    HeardEffects effects;
    Controls c(effects);
    // The start state is set directly rather than through the slots, so no picture is loaded. The
    // pixmap set next replaces whatever the constructor showed.
    c.effects.set_on(start == 1);
    c.hangbe.setChecked(start == 1);
    c.hangki.setChecked(start == 0);
    c.picture3.setPixmap(filled(kShownBefore));
    // Runs after construction, replacing the pictures that init() laid.
    lay_pictures(pictures);

    for (const QString& s : steps) c.step(s);

    QCOMPARE(c.effects.on() ? 1 : 0, soundOn);
    // Whatever the steps, exactly one of the two menu items stays checked.
    QCOMPARE(c.hangbe.isChecked(), soundOn == 1);
    QCOMPARE(c.hangki.isChecked(), soundOn == 0);
    QCOMPARE(shown(c.picture3), picture);
    QCOMPARE(effects.heard, played);
}

// What reaches the sound device (SDL's disk driver) for each action.
void SoundSwitchTest::heard_data() {
    // Runs the same actions through a real EffectPlayer, so this checks what reaches the device
    // rather than which sounds were requested.
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("sound");  // 0: silence

    QTest::newRow("tick, effects on") << 1 << "tick" << 107;
    QTest::newRow("tick, effects off") << 0 << "tick" << 0;
    QTest::newRow("click, effects on") << 1 << "click" << 102;
    // The click sound plays even with the effects off, matching the 102 rows in steps_data().
    QTest::newRow("click, effects off") << 0 << "click" << 102;
    QTest::newRow("F2") << 1 << "F2" << 0;
    QTest::newRow("F3") << 0 << "F3" << 0;
}

void SoundSwitchTest::heard() {
    QFETCH(int, start);
    QFETCH(QString, step);
    QFETCH(int, sound);

    // Each row gets its own capture file, named after its data tag.
    std::string file = QStringLiteral("heard-%1.raw").arg(QTest::currentDataTag()).toStdString();
    AudioOutput device;
    EffectPlayer effects(device);
    test::capture_to(device, file);
    QVERIFY(device.available());
    {
        Controls c(effects);
        c.effects.set_on(start == 1);
        c.step(step);
    }
    QVERIFY2(test::wait_for_effect_end(device), "the effect still plays after 20 s");
    auto output = test::finish_capture(device, file);
    if (sound == 0) {
        QVERIFY(test::all_silent(output));
    } else {
        // For an expected sound, the converted effect must be found in the captured output.
        QVERIFY(test::locate_alone(output, test::converted_sound(Sound(sound))).has_value());
    }
}

QTEST_MAIN(SoundSwitchTest)
#include "sound_switch_test.moc"
