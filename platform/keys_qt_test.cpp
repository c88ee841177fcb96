// Key events taken to key codes: by the key and the text of the event, on real keymaps and
// with keys that a tool binds for a moment, and the X server's clock that orders the presses.
#include <QKeyEvent>
#include <QTest>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "game/rules.h"
#include "platform/key_bindings_x11.h"
#include "platform/key_caps.h"
#include "platform/key_codes.h"
#include "platform/keys_qt.h"

using namespace kelmora;

// Each private slot below is a Qt Test case, and a slot named with _data fills the table of rows
// for the slot of the same name, which runs once per row.
class KeysQtTest : public QObject {
    Q_OBJECT
  private slots:
    void keys_data();
    void keys();
    void keysOnAKeymap_data();
    void keysOnAKeymap();
    void remappedKeys_data();
    void remappedKeys();
    void xTimesWrap_data();
    void xTimesWrap();
    void pressesAcrossTheWrap_data();
    void pressesAcrossTheWrap();
};

// Each row gives the parts of a key event, the key code that virtual_key should return without a
// keymap when by_position is set, and the tile that tile_for_key takes from that code.
void KeysQtTest::keys_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<quint32>("scan");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("tile");

    // Modifiers are kept as int in the table and turned back into Qt::KeyboardModifiers when the
    // event is built.
    const int none = Qt::NoModifier;
    QTest::newRow("a") << int(Qt::Key_A) << "a" << none << 38u << 65 << 1;
    QTest::newRow("shift+A") << int(Qt::Key_A) << "A" << int(Qt::ShiftModifier) << 38u << 65 << 1;
    // Ctrl+A has the control character 1 as its text and Alt+A has empty text, yet both expect 65
    // and tile 1, as a plain a does: the letter comes from the key here, not from the text.
    QTest::newRow("ctrl+A") << int(Qt::Key_A) << QString(QChar(1)) << int(Qt::ControlModifier)
                            << 38u << 65 << 1;
    QTest::newRow("alt+A") << int(Qt::Key_A) << "" << int(Qt::AltModifier) << 38u << 65 << 1;
    // The Hungarian accented letters are given by their code points as the Qt key. Each row's scan
    // code is the place that its by-position rows below refer to.
    QTest::newRow("hu á") << 0xC1 << "á" << none << 48u << 222 << 2;
    QTest::newRow("hu é") << 0xC9 << "é" << none << 47u << 186 << 7;
    QTest::newRow("hu í") << 0xCD << "í" << none << 94u << 226 << 12;
    QTest::newRow("hu ó") << 0xD3 << "ó" << none << 21u << 187 << 19;
    QTest::newRow("hu ö") << 0xD6 << "ö" << none << 19u << 192 << 20;
    QTest::newRow("hu ő") << 0x150 << "ő" << none << 34u << 219 << 21;
    QTest::newRow("hu Ő shift") << 0x150 << "Ő" << int(Qt::ShiftModifier) << 34u << 219 << 21;
    QTest::newRow("hu ú") << 0xDA << "ú" << none << 35u << 221 << 28;
    QTest::newRow("hu ü") << 0xDC << "ü" << none << 20u << 189 << 29;
    QTest::newRow("hu ű") << 0x170 << "ű" << none << 51u << 220 << 30;
    // The digit 0 on the hu layout, at scan 49, chooses no letter: code 48, tile 0.
    QTest::newRow("hu 0 key") << int(Qt::Key_0) << "0" << none << 49u << 48 << 0;
    // The us rows reuse the hu scan codes and expect the hu letter's code and tile. For example, ;
    // at scan 47 gives 186 and tile 7, just as é does at scan 47.
    QTest::newRow("us ; is É") << int(Qt::Key_Semicolon) << ";" << none << 47u << 186 << 7;
    QTest::newRow("us ' is Á") << int(Qt::Key_Apostrophe) << "'" << none << 48u << 222 << 2;
    QTest::newRow("us [ is Ő") << int(Qt::Key_BracketLeft) << "[" << none << 34u << 219 << 21;
    QTest::newRow("us ] is Ú") << int(Qt::Key_BracketRight) << "]" << none << 35u << 221 << 28;
    QTest::newRow("us \\ is Ű") << int(Qt::Key_Backslash) << "\\" << none << 51u << 220 << 30;
    QTest::newRow("us - is Ü") << int(Qt::Key_Minus) << "-" << none << 20u << 189 << 29;
    QTest::newRow("us = is Ó") << int(Qt::Key_Equal) << "=" << none << 21u << 187 << 19;
    // Unlike hu's 0 at scan 49, us 0 lies at scan 19, the place of hu's ö, and so expects 192 and
    // tile 20.
    QTest::newRow("us 0 is Ö") << int(Qt::Key_0) << "0" << none << 19u << 192 << 20;
    QTest::newRow("us shift+; is É")
        << int(Qt::Key_Colon) << ":" << int(Qt::ShiftModifier) << 47u << 186 << 7;
    // Function keys keep codes of their own (F5 116, F10 121, five apart as the keys are) and
    // choose no tile.
    QTest::newRow("F5") << int(Qt::Key_F5) << "" << none << 71u << 116 << 0;
    QTest::newRow("F10") << int(Qt::Key_F10) << "" << none << 76u << 121 << 0;
    // With scan 0 there is no place to go by: the comma keeps a code (188) but has no tile, while
    // the signs below give 0 and 0.
    QTest::newRow("comma offscreen") << int(Qt::Key_Comma) << "," << none << 0u << 188 << 0;
    // Without a keymap a sign chooses no letter, whichever key types it.
    const int shift = Qt::ShiftModifier;
    QTest::newRow("+ offscreen") << int(Qt::Key_Plus) << "+" << shift << 0u << 0 << 0;
    QTest::newRow("= offscreen") << int(Qt::Key_Equal) << "=" << shift << 0u << 0 << 0;
    QTest::newRow("' offscreen") << int(Qt::Key_Apostrophe) << "'" << shift << 0u << 0 << 0;
    QTest::newRow("- offscreen") << int(Qt::Key_Minus) << "-" << none << 0u << 0 << 0;
    QTest::newRow("; offscreen") << int(Qt::Key_Semicolon) << ";" << none << 0u << 0 << 0;
    QTest::newRow("` offscreen") << int(Qt::Key_QuoteLeft) << "`" << none << 0u << 0 << 0;
    QTest::newRow("\\ offscreen") << int(Qt::Key_Backslash) << "\\" << none << 0u << 0 << 0;
    QTest::newRow("[ offscreen") << int(Qt::Key_BracketLeft) << "[" << none << 0u << 0 << 0;
    // The keypad plus keeps a code of its own (107) and chooses no tile.
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << "+" << int(Qt::KeypadModifier) << 0u << 107
                              << 0;
}

// Runs one row of keys_data through the overload without a keymap, with by_position true.
void KeysQtTest::keys() {
    QFETCH(int, qtKey);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(quint32, scan);
    QFETCH(int, code);
    QFETCH(int, tile);
    // Native scan code is the row's scan; the native virtual key and native modifiers are both 0,
    // so nothing is read from an X state here.
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), scan, 0, 0, text);
    const int by_position = keys::virtual_key(event, true);
    QCOMPARE(by_position, code);
    // Checks the tile as well as the code, so a code that maps to the wrong tile also fails.
    QCOMPARE(keys::tile_for_key(by_position), tile);
}

// Key events as the X11 platform delivers them (X keycode, the X state with the layout in bits
// 13 and 14), judged against real keymaps: each key chooses the letter on its cap, whatever
// modifiers are held; signs choose nothing.
void KeysQtTest::keysOnAKeymap_data() {
    // layouts is a comma-separated list of layout names handed to KeyCaps::from_names; group picks
    // which of them is active, counted from 0.
    QTest::addColumn<QString>("layouts");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<quint32>("keycode");
    QTest::addColumn<QString>("letter");

    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    // AltGr is modelled by Qt::GroupSwitchModifier.
    const int altgr = Qt::GroupSwitchModifier;
    const int alt = Qt::AltModifier;
    QTest::newRow("hu + (Shift+3)") << "hu" << 0 << int(Qt::Key_Plus) << "+" << shift << 12u << "";
    QTest::newRow("hu = (Shift+7)") << "hu" << 0 << int(Qt::Key_Equal) << "=" << shift << 16u << "";
    QTest::newRow("hu ' (Shift+1)")
        << "hu" << 0 << int(Qt::Key_Apostrophe) << "'" << shift << 10u << "";
    QTest::newRow("hu -") << "hu" << 0 << int(Qt::Key_Minus) << "-" << none << 61u << "";
    QTest::newRow("hu ; (AltGr+,)")
        << "hu" << 0 << int(Qt::Key_Semicolon) << ";" << altgr << 59u << "";
    QTest::newRow("hu ` (AltGr+7)")
        << "hu" << 0 << int(Qt::Key_QuoteLeft) << "`" << altgr << 16u << "";
    // AltGr+Q types a backslash on hu, yet the row expects Q: the cap of the key wins over the
    // text the event typed.
    QTest::newRow("hu \\ (AltGr+Q)")
        << "hu" << 0 << int(Qt::Key_Backslash) << "\\" << altgr << 24u << "Q";
    QTest::newRow("hu [ (AltGr+F)")
        << "hu" << 0 << int(Qt::Key_BracketLeft) << "[" << altgr << 41u << "F";
    QTest::newRow("hu Alt+Q") << "hu" << 0 << int(Qt::Key_Q) << "" << alt << 24u << "Q";
    QTest::newRow("hu Alt+F") << "hu" << 0 << int(Qt::Key_F) << "" << alt << 41u << "F";
    QTest::newRow("hu ő") << "hu" << 0 << 0x150 << "ő" << none << 34u << "Ő";
    QTest::newRow("hu Shift+Ű") << "hu" << 0 << 0x170 << "Ű" << shift << 51u << "Ű";
    QTest::newRow("hu í") << "hu" << 0 << 0xCD << "í" << none << 94u << "Í";
    QTest::newRow("hu 0") << "hu" << 0 << int(Qt::Key_0) << "0" << none << 49u << "";
    QTest::newRow("hu z") << "hu" << 0 << int(Qt::Key_Z) << "z" << none << 29u << "Z";
    QTest::newRow("us ;") << "us" << 0 << int(Qt::Key_Semicolon) << ";" << none << 47u << "É";
    QTest::newRow("us =") << "us" << 0 << int(Qt::Key_Equal) << "=" << none << 21u << "Ó";
    QTest::newRow("us Shift+0") << "us" << 0 << int(Qt::Key_ParenRight) << ")" << shift << 19u
                                << "Ö";
    QTest::newRow("us /") << "us" << 0 << int(Qt::Key_Slash) << "/" << none << 61u << "";
    // de has Ö and Ü of its own; the places of hu's other accented letters choose them.
    QTest::newRow("de +") << "de" << 0 << int(Qt::Key_Plus) << "+" << none << 35u << "Ú";
    // ß sits at 20, the place of hu's ü, but de has Ü on a key of its own, so nothing is chosen.
    QTest::newRow("de ß") << "de" << 0 << int(Qt::Key_ssharp) << "ß" << none << 20u << "";
    QTest::newRow("de 0") << "de" << 0 << int(Qt::Key_0) << "0" << none << 19u << "";
    QTest::newRow("de AltGr+ß") << "de" << 0 << int(Qt::Key_Backslash) << "\\" << altgr << 20u
                                << "";
    QTest::newRow("de ä") << "de" << 0 << int(Qt::Key_Adiaeresis) << "ä" << none << 48u << "Á";
    // A dead key with empty text still chooses by place: 21 is hu's ó, so Ó.
    QTest::newRow("de dead acute")
        << "de" << 0 << int(Qt::Key_Dead_Acute) << "" << none << 21u << "Ó";
    QTest::newRow("de Shift+#") << "de" << 0 << int(Qt::Key_Apostrophe) << "'" << shift << 51u
                                << "Ű";
    QTest::newRow("de AltGr+<") << "de" << 0 << int(Qt::Key_Bar) << "|" << altgr << 94u << "Í";
    QTest::newRow("de ö") << "de" << 0 << int(Qt::Key_Odiaeresis) << "ö" << none << 47u << "Ö";
    QTest::newRow("fr é") << "fr" << 0 << int(Qt::Key_Eacute) << "é" << none << 11u << "É";
    QTest::newRow("fr Shift+é (2)") << "fr" << 0 << int(Qt::Key_2) << "2" << shift << 11u << "É";
    QTest::newRow("fr m") << "fr" << 0 << int(Qt::Key_M) << "m" << none << 47u << "M";
    QTest::newRow("fr ù") << "fr" << 0 << int(Qt::Key_Ugrave) << "ù" << none << 48u << "Á";
    QTest::newRow("fr à") << "fr" << 0 << int(Qt::Key_Agrave) << "à" << none << 19u << "Ö";
    // AltGr+J types í on hu, but the cap is J, so J is expected.
    QTest::newRow("hu AltGr+J (í)") << "hu" << 0 << 0xCD << "í" << altgr << 44u << "J";
    QTest::newRow("de ü") << "de" << 0 << int(Qt::Key_Udiaeresis) << "ü" << none << 34u << "Ü";
    QTest::newRow("de AltGr+Q") << "de" << 0 << int(Qt::Key_At) << "@" << altgr << 24u << "Q";
    // Keycode 29 gives Y in group 0 (us) and Z in group 1 (hu), which shows that the layout is
    // taken from the event's group bits.
    QTest::newRow("us,hu first y") << "us,hu" << 0 << int(Qt::Key_Y) << "y" << none << 29u << "Y";
    QTest::newRow("us,hu second z") << "us,hu" << 1 << int(Qt::Key_Z) << "z" << none << 29u << "Z";
    QTest::newRow("us,hu second -")
        << "us,hu" << 1 << int(Qt::Key_Minus) << "-" << none << 61u << "";
}

void KeysQtTest::keysOnAKeymap() {
    QFETCH(QString, layouts);
    QFETCH(int, group);
    QFETCH(int, qtKey);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(quint32, keycode);
    QFETCH(QString, letter);
    // QVERIFY returns from the test when the names give no caps, so caps is not null past it.
    const auto caps = keys::KeyCaps::from_names(layouts.toStdString());
    QVERIFY(caps);
    // Puts the group into bits 13 and 14 of the native modifiers, for example group 1 gives
    // 0x2000.
    const quint32 x_state = quint32(group) << 13;
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), keycode, 0, x_state,
                    text);
    // An empty letter means tile 0; otherwise the expected tile is that of the letter's first code
    // point.
    const int tile = letter.isEmpty() ? 0 : game::tile_of_letter(letter.toUcs4().at(0));
    QCOMPARE(keys::tile_for_key(keys::virtual_key(event, caps.get(), true)), tile);
}

// A tool that types a letter the layout lacks binds it to a spare keycode for one press and
// frees the keycode again, often before the program reads the keymap: by then the key has no
// symbol, and the letter comes from the event (Qt's key, its text, its keysym).
void KeysQtTest::remappedKeys_data() {
    // keysym is passed as the event's native virtual key. The event's letter can come from the Qt
    // key, the text or the keysym alone, as the row names show.
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("keysym");
    QTest::addColumn<QString>("letter");
    QTest::newRow("á") << 0xC1 << "á" << 0xE1u << "Á";
    // Qt key 0 with the text Ő: the letter has to come from the text.
    QTest::newRow("Ő by text") << 0 << "Ő" << 0x1D5u << "Ő";
    QTest::newRow("ű by keysym alone") << 0 << "" << 0x1FBu << "Ű";
    QTest::newRow("q") << int(Qt::Key_Q) << "q" << 0x71u << "Q";
    // A sign or a letter that is no tile (ä) gives tile 0 even on a spare key.
    QTest::newRow("a sign") << int(Qt::Key_At) << "@" << 0x40u << "";
    QTest::newRow("ä, no tile") << int(Qt::Key_Adiaeresis) << "ä" << 0xE4u << "";
}

// Every row is checked twice: once on the spare keycode, where the event decides, and once on
// keycode 38, where the cap decides.
void KeysQtTest::remappedKeys() {
    QFETCH(int, qtKey);
    QFETCH(QString, text);
    QFETCH(quint32, keysym);
    QFETCH(QString, letter);
    const auto caps = keys::KeyCaps::from_names("us");
    QVERIFY(caps);
    const quint32 spare = 8;
    // Precondition: in the us caps, keycode 8 has no symbol in group 0. Otherwise the first check
    // would go by the cap instead of the event.
    QVERIFY(!caps->has_symbol(spare, 0));
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, spare, keysym, 0, text);
    const int tile = letter.isEmpty() ? 0 : game::tile_of_letter(letter.toUcs4().at(0));
    QCOMPARE(keys::tile_for_key(keys::virtual_key(event, caps.get(), true)), tile);
    // A key that has a symbol keeps the letter of its cap, whatever the event typed.
    QKeyEvent on_a_cap(QEvent::KeyPress, qtKey, Qt::NoModifier, 38, keysym, 0, text);
    QCOMPARE(keys::tile_for_key(keys::virtual_key(on_a_cap, caps.get(), true)), 1);  // A
}

// X times count milliseconds in 32 bits and wrap after 49.7 days of the server.
void KeysQtTest::xTimesWrap_data() {
    // after is expected true when time lies later than other by less than half of the 32-bit
    // circle.
    QTest::addColumn<quint32>("time");
    QTest::addColumn<quint32>("other");
    QTest::addColumn<bool>("after");
    QTest::newRow("later") << 10u << 5u << true;
    QTest::newRow("earlier") << 5u << 10u << false;
    QTest::newRow("the same") << 7u << 7u << false;
    // Thirty days is 2592000000 ms, above 2^31. The expected answer still follows the difference
    // of 1000.
    QTest::newRow("30 days up") << 2592000000u << 2591999000u << true;
    // 5 after 0xFFFFFFF0 is 21 ms later across the wrap, so it counts as after.
    QTest::newRow("just after the wrap") << 5u << 0xFFFFFFF0u << true;
    QTest::newRow("just before the wrap") << 0xFFFFFFF0u << 5u << false;
    QTest::newRow("24.8 days ahead") << 0x7FFFFFFFu << 0u << true;
    // A difference of exactly 0x80000000, half the circle, counts as not after; equal times also
    // count as not after.
    QTest::newRow("half the circle") << 0x80000000u << 0u << false;
}

void KeysQtTest::xTimesWrap() {
    QFETCH(quint32, time);
    QFETCH(quint32, other);
    QFETCH(bool, after);
    QCOMPARE(keys::x_time_after(time, other), after);
}

// A press asked about is waited for until it arrives, unless a later press has come (an
// earlier one that is not kept will not come) or the watch has ended: on a server up for
// more than 24.8 days and across the wrap of its clock as well.
void KeysQtTest::pressesAcrossTheWrap_data() {
    QTest::addColumn<bool>("earlier_press");  // another key's press came first ...
    QTest::addColumn<quint32>("earlier");     // ... at this time
    QTest::addColumn<quint32>("asked");
    QTest::addColumn<bool>("comes");  // the press asked about arrives after the question
    QTest::addColumn<bool>("closed");
    // With no press noted, the question has to wait until the press comes, even when the asked
    // time is large.
    QTest::newRow("first press, server up 30 days") << false << 0u << 2592000000u << true << false;
    QTest::newRow("first press, server up 1 day") << false << 0u << 86400000u << true << false;
    QTest::newRow("after a press before the wrap")
        << true << 0xFFFFFF00u << 0x100u << true << false;
    QTest::newRow("after a press 30 days up")
        << true << 2592000000u << 2592000100u << true << false;
    // A press older than the latest one noted will never come, so the answer is kNotSeen without
    // waiting.
    QTest::newRow("older than the latest, 30 days up")
        << true << 2592000000u << 2591999000u << false << false;
    // 0x100 noted after the wrap makes 0xFFFFFF00 an older time, so it too gives kNotSeen.
    QTest::newRow("from before the wrap, after it")
        << true << 0x100u << 0xFFFFFF00u << false << false;
    // A log already closed answers at once with kNotSeen.
    QTest::newRow("the watch ended") << false << 0u << 5000u << false << true;
}

// Asks the log about a press on one thread and, in rows where it comes, notes that press from
// another thread, then checks that the question neither hangs nor ends early.
void KeysQtTest::pressesAcrossTheWrap() {
    QFETCH(bool, earlier_press);
    QFETCH(quint32, earlier);
    QFETCH(quint32, asked);
    QFETCH(bool, comes);
    QFETCH(bool, closed);
    constexpr unsigned kSpare = 200;
    keys::PressLog log;
    // The earlier press goes to a different keycode (kSpare + 1), so it only moves the log's
    // latest time and does not answer the question itself.
    if (earlier_press) log.note(kSpare + 1, earlier, {keys::Typed::kUnchanged, 0});
    if (closed) log.close();
    // typed may block, so it runs on its own thread. The lambda holds log by reference; log
    // outlives it because the future is waited on before the scope ends.
    auto answer = std::async(std::launch::async, [&] { return log.typed(kSpare, asked, 15000); });
    std::optional<std::thread> typist;
    if (comes) {
        // The 50 ms sleep lets the question start waiting first, so the test exercises a press
        // that arrives during the wait.
        typist.emplace([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            log.note(kSpare, asked, {keys::Typed::kKnown, U'ő'});
        });
    }
    // The question gets 5 s to finish before the test counts it as stuck.
    const bool answered = answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (typist) typist->join();
    // Closing the log ends a question still waiting. Without this, answer.get() and the destructor
    // of the std::async future would block.
    if (!answered) log.close();  // the question ends, the test with it
    QVERIFY2(answered, comes ? "the press arrived but the question was not answered in 5 s"
                             : "the question waited for a press that cannot come");
    const keys::TypedAnswer got = answer.get();
    // A press that cannot come must give kNotSeen, not a guessed letter.
    QCOMPARE(got.typed, comes ? keys::Typed::kKnown : keys::Typed::kNotSeen);
    if (comes) QCOMPARE(uint(got.character), uint(U'ő'));
}

// QTEST_MAIN makes the application object and runs every slot. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(KeysQtTest)
#include "keys_qt_test.moc"
