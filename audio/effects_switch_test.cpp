// The sound effects' switch without any window: what is played and what the controls are
// told for each turn, click and tick.
#include <QSignalSpy>
#include <QtTest>

#include "audio/effects_switch.h"

using kelmora::audio::EffectsSwitch;
using kelmora::audio::Sound;
using kelmora::audio::SoundEffects;

namespace {

// Effects that are only written down.
class HeardEffects : public SoundEffects {
  public:
    // Every play call is recorded whatever the switch; the tick rows show that play_if_on does not
    // reach play while the effects are off.
    void play(Sound sound) override { heard.append(static_cast<int>(sound)); }
    QList<int> heard;
};

}  // namespace

class EffectsSwitchTest : public QObject {
    Q_OBJECT
  private slots:
    void steps_data();
    void steps();
};

// Each row gives the starting state, the steps applied in order, the final state, every sound
// recorded in order, and each value switched() carried.
void EffectsSwitchTest::steps_data() {
    QTest::addColumn<bool>("start");
    QTest::addColumn<QStringList>("steps");  // "off", "on", "click", "tick"
    QTest::addColumn<bool>("on");
    QTest::addColumn<QList<int>>("heard");
    QTest::addColumn<QList<bool>>("told");  // what switched() said, in turn

    QTest::newRow("off") << true << QStringList{"off"} << false << QList<int>{}
                         << QList<bool>{false};
    // Turning on when already on still emits switched(true), because turn always emits.
    QTest::newRow("on when on") << true << QStringList{"on"} << true << QList<int>{}
                                << QList<bool>{true};
    QTest::newRow("click when on")
        << true << QStringList{"click"} << false << QList<int>{102} << QList<bool>{false};
    QTest::newRow("click when off")
        << false << QStringList{"click"} << true << QList<int>{102} << QList<bool>{true};
    // Traced: start on; tick plays 107; click plays 102 and turns off (told false); tick is
    // silent; click plays 102 and turns on (told true); tick plays 107; the switch ends on.
    QTest::newRow("ticks around a click")
        << true << QStringList{"tick", "click", "tick", "click", "tick"} << true
        << QList<int>{107, 102, 102, 107} << QList<bool>{false, true};
    // Only turn emits, so a silent tick leaves both the recorded sounds and the signals empty.
    QTest::newRow("tick when off")
        << false << QStringList{"tick"} << false << QList<int>{} << QList<bool>{};
}

void EffectsSwitchTest::steps() {
    QFETCH(bool, start);
    QFETCH(QStringList, steps);
    QFETCH(bool, on);
    QFETCH(QList<int>, heard);
    QFETCH(QList<bool>, told);

    HeardEffects effects;
    // The start is set on the effects directly, not through turn, so it gives the spy no
    // switched() signal.
    effects.set_on(start);
    EffectsSwitch effects_switch(effects);
    QSignalSpy switched(&effects_switch, &EffectsSwitch::switched);
    for (const QString& step : steps) {
        if (step == "off")
            effects_switch.turn(false);
        else if (step == "on")
            effects_switch.turn(true);
        else if (step == "click")
            effects_switch.speaker_click();
        else if (step == "tick")
            effects_switch.reminder_tick();
        else
            QFAIL(qPrintable("unknown step " + step));
    }
    QCOMPARE(effects_switch.on(), on);
    QCOMPARE(effects.on(), on);
    QCOMPARE(effects.heard, heard);
    QList<bool> got;
    // Each recorded emission holds the signal's arguments; the first is the bool.
    for (const QList<QVariant>& signal : switched) got << signal.at(0).toBool();
    QCOMPARE(got, told);
}

// No widget is needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(EffectsSwitchTest)
#include "effects_switch_test.moc"
