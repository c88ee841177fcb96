// Tests of the toolkit-facing platform services: key events, pictures at the screen's
// density, picture strip, message box.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "game/rules.h"
#include "platform/key_bindings_x11.h"
#include "platform/key_caps.h"
#include "platform/key_codes.h"
#include "platform/keys_qt.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_strip.h"
#include "platform/pictures.h"
#include "platform/window_place.h"
#include "testing/modal_driver.h"

using namespace kelmora;

class PlatformQtTest : public QObject {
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
    void windowPlaces_data();
    void windowPlaces();
    void centredWindows_data();
    void centredWindows();
    void plausibleFrames_data();
    void plausibleFrames();
    void stripCells();
    void picturesAtDensity_data();
    void picturesAtDensity();
    void doubleSizeNames();
    void denseStripCellsAndParts();
    void programFile();
    void messageBoxAnswersOfAWindow();
    void modalDriverGivesUpOnAWindowThatNeverOpens();
};

void PlatformQtTest::keys_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<quint32>("scan");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("tile");

    const int none = Qt::NoModifier;
    QTest::newRow("a") << int(Qt::Key_A) << "a" << none << 38u << 65 << 1;
    QTest::newRow("shift+A") << int(Qt::Key_A) << "A" << int(Qt::ShiftModifier) << 38u << 65 << 1;
    QTest::newRow("ctrl+A") << int(Qt::Key_A) << QString(QChar(1)) << int(Qt::ControlModifier)
                            << 38u << 65 << 1;
    QTest::newRow("alt+A") << int(Qt::Key_A) << "" << int(Qt::AltModifier) << 38u << 65 << 1;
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
    QTest::newRow("hu 0 key") << int(Qt::Key_0) << "0" << none << 49u << 48 << 0;
    QTest::newRow("us ; is É") << int(Qt::Key_Semicolon) << ";" << none << 47u << 186 << 7;
    QTest::newRow("us ' is Á") << int(Qt::Key_Apostrophe) << "'" << none << 48u << 222 << 2;
    QTest::newRow("us [ is Ő") << int(Qt::Key_BracketLeft) << "[" << none << 34u << 219 << 21;
    QTest::newRow("us ] is Ú") << int(Qt::Key_BracketRight) << "]" << none << 35u << 221 << 28;
    QTest::newRow("us \\ is Ű") << int(Qt::Key_Backslash) << "\\" << none << 51u << 220 << 30;
    QTest::newRow("us - is Ü") << int(Qt::Key_Minus) << "-" << none << 20u << 189 << 29;
    QTest::newRow("us = is Ó") << int(Qt::Key_Equal) << "=" << none << 21u << 187 << 19;
    QTest::newRow("us 0 is Ö") << int(Qt::Key_0) << "0" << none << 19u << 192 << 20;
    QTest::newRow("us shift+; is É")
        << int(Qt::Key_Colon) << ":" << int(Qt::ShiftModifier) << 47u << 186 << 7;
    QTest::newRow("F5") << int(Qt::Key_F5) << "" << none << 71u << 116 << 0;
    QTest::newRow("F10") << int(Qt::Key_F10) << "" << none << 76u << 121 << 0;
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
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << "+" << int(Qt::KeypadModifier) << 0u << 107
                              << 0;
}

void PlatformQtTest::keys() {
    QFETCH(int, qtKey);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(quint32, scan);
    QFETCH(int, code);
    QFETCH(int, tile);
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), scan, 0, 0, text);
    const int by_position = keys::virtual_key(event, true);
    QCOMPARE(by_position, code);
    QCOMPARE(keys::tile_for_key(by_position), tile);
}

// Key events as the X11 platform delivers them (X keycode, the X state with the layout in bits
// 13 and 14), judged against real keymaps: each key chooses the letter on its cap, whatever
// modifiers are held; signs choose nothing.
void PlatformQtTest::keysOnAKeymap_data() {
    QTest::addColumn<QString>("layouts");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<quint32>("keycode");
    QTest::addColumn<QString>("letter");

    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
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
    QTest::newRow("de ß") << "de" << 0 << int(Qt::Key_ssharp) << "ß" << none << 20u << "";
    QTest::newRow("de 0") << "de" << 0 << int(Qt::Key_0) << "0" << none << 19u << "";
    QTest::newRow("de AltGr+ß") << "de" << 0 << int(Qt::Key_Backslash) << "\\" << altgr << 20u
                                << "";
    QTest::newRow("de ä") << "de" << 0 << int(Qt::Key_Adiaeresis) << "ä" << none << 48u << "Á";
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
    QTest::newRow("hu AltGr+J (í)") << "hu" << 0 << 0xCD << "í" << altgr << 44u << "J";
    QTest::newRow("de ü") << "de" << 0 << int(Qt::Key_Udiaeresis) << "ü" << none << 34u << "Ü";
    QTest::newRow("de AltGr+Q") << "de" << 0 << int(Qt::Key_At) << "@" << altgr << 24u << "Q";
    QTest::newRow("us,hu first y") << "us,hu" << 0 << int(Qt::Key_Y) << "y" << none << 29u << "Y";
    QTest::newRow("us,hu second z") << "us,hu" << 1 << int(Qt::Key_Z) << "z" << none << 29u << "Z";
    QTest::newRow("us,hu second -")
        << "us,hu" << 1 << int(Qt::Key_Minus) << "-" << none << 61u << "";
}

void PlatformQtTest::keysOnAKeymap() {
    QFETCH(QString, layouts);
    QFETCH(int, group);
    QFETCH(int, qtKey);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(quint32, keycode);
    QFETCH(QString, letter);
    const auto caps = keys::KeyCaps::from_names(layouts.toStdString());
    QVERIFY(caps);
    const quint32 x_state = quint32(group) << 13;
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), keycode, 0, x_state,
                    text);
    const int tile = letter.isEmpty() ? 0 : game::tile_of_letter(letter.toUcs4().at(0));
    QCOMPARE(keys::tile_for_key(keys::virtual_key(event, caps.get(), true)), tile);
}

// A tool that types a letter the layout lacks binds it to a spare keycode for one press and
// frees the keycode again, often before the program reads the keymap: by then the key has no
// symbol, and the letter comes from the event (Qt's key, its text, its keysym).
void PlatformQtTest::remappedKeys_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("keysym");
    QTest::addColumn<QString>("letter");
    QTest::newRow("á") << 0xC1 << "á" << 0xE1u << "Á";
    QTest::newRow("Ő by text") << 0 << "Ő" << 0x1D5u << "Ő";
    QTest::newRow("ű by keysym alone") << 0 << "" << 0x1FBu << "Ű";
    QTest::newRow("q") << int(Qt::Key_Q) << "q" << 0x71u << "Q";
    QTest::newRow("a sign") << int(Qt::Key_At) << "@" << 0x40u << "";
    QTest::newRow("ä, no tile") << int(Qt::Key_Adiaeresis) << "ä" << 0xE4u << "";
}

void PlatformQtTest::remappedKeys() {
    QFETCH(int, qtKey);
    QFETCH(QString, text);
    QFETCH(quint32, keysym);
    QFETCH(QString, letter);
    const auto caps = keys::KeyCaps::from_names("us");
    QVERIFY(caps);
    const quint32 spare = 8;
    QVERIFY(!caps->has_symbol(spare, 0));
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, spare, keysym, 0, text);
    const int tile = letter.isEmpty() ? 0 : game::tile_of_letter(letter.toUcs4().at(0));
    QCOMPARE(keys::tile_for_key(keys::virtual_key(event, caps.get(), true)), tile);
    // A key that has a symbol keeps the letter of its cap, whatever the event typed.
    QKeyEvent on_a_cap(QEvent::KeyPress, qtKey, Qt::NoModifier, 38, keysym, 0, text);
    QCOMPARE(keys::tile_for_key(keys::virtual_key(on_a_cap, caps.get(), true)), 1);  // A
}

// X times count milliseconds in 32 bits and wrap after 49.7 days of the server.
void PlatformQtTest::xTimesWrap_data() {
    QTest::addColumn<quint32>("time");
    QTest::addColumn<quint32>("other");
    QTest::addColumn<bool>("after");
    QTest::newRow("later") << 10u << 5u << true;
    QTest::newRow("earlier") << 5u << 10u << false;
    QTest::newRow("the same") << 7u << 7u << false;
    QTest::newRow("30 days up") << 2592000000u << 2591999000u << true;
    QTest::newRow("just after the wrap") << 5u << 0xFFFFFFF0u << true;
    QTest::newRow("just before the wrap") << 0xFFFFFFF0u << 5u << false;
    QTest::newRow("24.8 days ahead") << 0x7FFFFFFFu << 0u << true;
    QTest::newRow("half the circle") << 0x80000000u << 0u << false;
}

void PlatformQtTest::xTimesWrap() {
    QFETCH(quint32, time);
    QFETCH(quint32, other);
    QFETCH(bool, after);
    QCOMPARE(keys::x_time_after(time, other), after);
}

// A press asked about is waited for until it arrives, unless a later press has come (an
// earlier one that is not kept will not come) or the watch has ended: on a server up for
// more than 24.8 days and across the wrap of its clock as well.
void PlatformQtTest::pressesAcrossTheWrap_data() {
    QTest::addColumn<bool>("earlier_press");  // another key's press came first ...
    QTest::addColumn<quint32>("earlier");     // ... at this time
    QTest::addColumn<quint32>("asked");
    QTest::addColumn<bool>("comes");  // the press asked about arrives after the question
    QTest::addColumn<bool>("closed");
    QTest::newRow("first press, server up 30 days") << false << 0u << 2592000000u << true << false;
    QTest::newRow("first press, server up 1 day") << false << 0u << 86400000u << true << false;
    QTest::newRow("after a press before the wrap")
        << true << 0xFFFFFF00u << 0x100u << true << false;
    QTest::newRow("after a press 30 days up")
        << true << 2592000000u << 2592000100u << true << false;
    QTest::newRow("older than the latest, 30 days up")
        << true << 2592000000u << 2591999000u << false << false;
    QTest::newRow("from before the wrap, after it")
        << true << 0x100u << 0xFFFFFF00u << false << false;
    QTest::newRow("the watch ended") << false << 0u << 5000u << false << true;
}

void PlatformQtTest::pressesAcrossTheWrap() {
    QFETCH(bool, earlier_press);
    QFETCH(quint32, earlier);
    QFETCH(quint32, asked);
    QFETCH(bool, comes);
    QFETCH(bool, closed);
    constexpr unsigned kSpare = 200;
    keys::PressLog log;
    if (earlier_press) log.note(kSpare + 1, earlier, {keys::Typed::kUnchanged, 0});
    if (closed) log.close();
    auto answer = std::async(std::launch::async, [&] { return log.typed(kSpare, asked, 15000); });
    std::optional<std::thread> typist;
    if (comes) {
        typist.emplace([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            log.note(kSpare, asked, {keys::Typed::kKnown, U'ő'});
        });
    }
    const bool answered = answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (typist) typist->join();
    if (!answered) log.close();  // the question ends, the test with it
    QVERIFY2(answered, comes ? "the press arrived but the question was not answered in 5 s"
                             : "the question waited for a press that cannot come");
    const keys::TypedAnswer got = answer.get();
    QCOMPARE(got.typed, comes ? keys::Typed::kKnown : keys::Typed::kNotSeen);
    if (comes) QCOMPARE(uint(got.character), uint(U'ő'));
}

// A window's frame (title bar 20, borders 1) centred across a rectangle, its top edge at a
// given height, inside the screen's available area.
void PlatformQtTest::windowPlaces_data() {
    QTest::addColumn<QRect>("across");
    QTest::addColumn<int>("top");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1280, 1024);
    const QRect scaled(0, 0, 640, 512);  // the same screen at scale factor 2
    // The title bar stands at `top`, the client area 20 below it.
    QTest::newRow("over the game window")
        << screen << 200 << QSize(300, 433) << screen << QRect(490, 220, 300, 433);
    QTest::newRow("game window above the screen")
        << scaled << -12 << QSize(300, 433) << scaled << QRect(170, 20, 300, 433);
    QTest::newRow("bottom kept on the screen")
        << scaled << 100 << QSize(300, 433) << scaled << QRect(170, 78, 300, 433);
    QTest::newRow("taller than the screen: title bar at its top")
        << scaled << 100 << QSize(300, 600) << scaled << QRect(170, 20, 300, 600);
    // The game window centred on a 1024 x 768 screen at scale factor 2: too large either
    // way, it keeps its title bar and menu on the screen.
    const QRect small(0, 0, 512, 384);
    QTest::newRow("larger than the screen")
        << small << (384 - 505) / 2 << QSize(602, 484) << small << QRect(1, 20, 602, 484);
    QTest::newRow("right edge") << QRect(1100, 0, 600, 400) << 10 << QSize(300, 100) << screen
                                << QRect(979, 30, 300, 100);
    QTest::newRow("second screen") << QRect(1280, 0, 1024, 768) << 0 << QSize(300, 100)
                                   << QRect(1280, 0, 1024, 768) << QRect(1642, 20, 300, 100);
}

void PlatformQtTest::windowPlaces() {
    QFETCH(QRect, across);
    QFETCH(int, top);
    QFETCH(QSize, client);
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    QCOMPARE(client_area_at(across, top, client, QMargins(1, 20, 1, 1), area), expected);
}

// Windows centred with their frame, not their client area: the frame's middle stands at the
// middle of the screen, so the client area sits half the title bar lower than its own
// middle would.
void PlatformQtTest::centredWindows_data() {
    QTest::addColumn<QRect>("across");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1280, 1024);
    const QMargins openbox(1, 20, 1, 1);
    const QSize help(436, 296);  // 6540 x 4440 twips
    QTest::newRow("help window") << screen << help << openbox << screen
                                 << QRect(422, 373, 436, 296);
    QTest::newRow("not framed yet")
        << screen << help << QMargins() << screen << QRect(422, 364, 436, 296);
    QTest::newRow("score table") << screen << QSize(404, 259) << openbox << screen
                                 << QRect(438, 392, 404, 259);
    QTest::newRow("thick frame") << screen << help << QMargins(8, 40, 8, 8) << screen
                                 << QRect(422, 380, 436, 296);
    QTest::newRow("second screen") << QRect(1280, 0, 1024, 768) << help << openbox
                                   << QRect(1280, 0, 1024, 768) << QRect(1574, 245, 436, 296);
    QTest::newRow("available area below a panel")
        << QRect(0, 30, 1280, 994) << help << openbox << QRect(0, 30, 1280, 994)
        << QRect(422, 388, 436, 296);
    // The game window at scale factor 2 on a 1024 x 768 screen: its title bar stays on it.
    const QRect small(0, 0, 512, 384);
    QTest::newRow("larger than the screen")
        << small << QSize(602, 484) << openbox << small << QRect(1, 20, 602, 484);
}

void PlatformQtTest::centredWindows() {
    QFETCH(QRect, across);
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    QCOMPARE(centred_client_area(across, client, frame, area), expected);
    QWidget window;
    window.resize(client);
    centre_window(window, across, frame, area);
    QCOMPARE(window.geometry(), expected);
}

// Frames as X11 reports them around a 300 x 433 client area. Before the window manager has
// announced its frames, Qt measures the frame against the size it last asked for: a window
// just grown or shrunk gets a frame with a side below zero or as large as the window, which
// would make the end-of-game dialog hundreds of pixels too tall and push it off the screen.
void PlatformQtTest::plausibleFrames_data() {
    QTest::addColumn<QMargins>("reported");
    QTest::addColumn<QMargins>("frame");
    QTest::newRow("openbox") << QMargins(1, 20, 1, 1) << QMargins(1, 20, 1, 1);
    QTest::newRow("none yet") << QMargins() << QMargins();
    QTest::newRow("no title bar") << QMargins(0, 0, 0, 0) << QMargins();
    QTest::newRow("grown, scale 2") << QMargins(0, 0, -602, -484) << QMargins();
    QTest::newRow("grown in height") << QMargins(1, 20, 1, -300) << QMargins();
    QTest::newRow("shrunk by its height") << QMargins(0, 0, 0, 433) << QMargins();
    QTest::newRow("shrunk in width") << QMargins(0, 0, 300, 0) << QMargins();
    QTest::newRow("thick frame") << QMargins(8, 40, 8, 8) << QMargins(8, 40, 8, 8);
}

void PlatformQtTest::plausibleFrames() {
    QFETCH(QMargins, reported);
    QFETCH(QMargins, frame);
    QCOMPARE(plausible_frame(reported, QSize(300, 433)), frame);
}

void PlatformQtTest::stripCells() {
    QPixmap picture(300, 75);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.fillRect(75, 0, 75, 75, Qt::red);  // cell 1
    }
    PictureStrip strip;
    strip.set_picture(picture);
    strip.set_columns(4);
    strip.set_rows(1);
    QCOMPARE(strip.cell(1).size(), QSize(75, 75));
    QCOMPARE(strip.cell(1).toImage().pixelColor(10, 10), QColor(Qt::red));
    QCOMPARE(strip.cell(0).toImage().pixelColor(10, 10), QColor(Qt::white));
    QVERIFY(strip.cell(4).isNull());
    QVERIFY(strip.cell(-1).isNull());
}

// The pictures lying in the folder: "1x" a red 10 x 6 picture, "2x" a blue 20 x 12 one
// beside it, "odd2x" a green @2x picture of the wrong size.
void PlatformQtTest::picturesAtDensity_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("pictureRatio");
    const QColor red(Qt::red), blue(Qt::blue);
    QTest::newRow("ratio 1 keeps the ordinary picture")
        << QStringList{"1x", "2x"} << 1.0 << true << red << 1.0;
    QTest::newRow("ratio 2 takes @2x") << QStringList{"1x", "2x"} << 2.0 << true << blue << 2.0;
    QTest::newRow("ratio 1.5 takes @2x") << QStringList{"1x", "2x"} << 1.5 << true << blue << 2.0;
    QTest::newRow("ratio 2 without @2x") << QStringList{"1x"} << 2.0 << true << red << 1.0;
    QTest::newRow("ratio 2, @2x of the wrong size")
        << QStringList{"1x", "odd2x"} << 2.0 << true << red << 1.0;
    QTest::newRow("ratio 2, only @2x: missing") << QStringList{"2x"} << 2.0 << false << red << 1.0;
    QTest::newRow("ratio 1, only @2x: missing") << QStringList{"2x"} << 1.0 << false << red << 1.0;
}

void PlatformQtTest::picturesAtDensity() {
    QFETCH(QStringList, files);
    QFETCH(double, ratio);
    QFETCH(bool, loads);
    QFETCH(QColor, colour);
    QFETCH(double, pictureRatio);
    QTemporaryDir dir;
    auto lay = [&](const char* name, QSize size, Qt::GlobalColor fill) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(fill);
        QVERIFY(image.save(dir.filePath(QLatin1String(name)), "BMP"));
    };
    if (files.contains("1x")) lay("hbe.BMP", {10, 6}, Qt::red);
    if (files.contains("2x")) lay("hbe@2x.BMP", {20, 12}, Qt::blue);
    if (files.contains("odd2x")) lay("hbe@2x.BMP", {22, 12}, Qt::green);
    const auto picture = load_picture(dir.filePath("hbe.BMP"), ratio);
    QCOMPARE(picture.has_value(), loads);
    if (!loads) return;
    QCOMPARE(picture->devicePixelRatio(), pictureRatio);
    QCOMPARE(picture->deviceIndependentSize(), QSizeF(10, 6));
    QCOMPARE(picture->toImage().pixelColor(1, 1), colour);
}

void PlatformQtTest::doubleSizeNames() {
    QCOMPARE(double_size_name("/x/Pic/kep3.jpg"), QStringLiteral("/x/Pic/kep3@2x.jpg"));
    QCOMPARE(double_size_name("/x/Pic/hki.BMP"), QStringLiteral("/x/Pic/hki@2x.BMP"));
    QCOMPARE(double_size_name(":/icon/101"), QStringLiteral(":/icon/101@2x"));
    QCOMPARE(double_size_name("/a.b/picture"), QStringLiteral("/a.b/picture@2x"));
}

// A strip of twice the density is cut into cells of twice the size; the part of a picture
// under an area is taken in the picture's own pixels.
void PlatformQtTest::denseStripCellsAndParts() {
    QPixmap picture(600, 150);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.fillRect(150, 0, 150, 150, Qt::red);   // cell 1
        p.fillRect(450, 0, 150, 150, Qt::blue);  // cell 3
    }
    picture.setDevicePixelRatio(2);
    PictureStrip strip;
    strip.set_picture(picture);
    strip.set_columns(4);
    const QPixmap cell = strip.cell(1);
    QCOMPARE(cell.size(), QSize(150, 150));
    QCOMPARE(cell.devicePixelRatio(), 2.0);
    QCOMPARE(cell.deviceIndependentSize(), QSizeF(75, 75));
    QCOMPARE(cell.toImage().pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(cell.toImage().pixelColor(148, 148), QColor(Qt::red));
    const QPixmap part = picture_part(picture, QRect(225, 0, 75, 75));
    QCOMPARE(part.size(), QSize(150, 150));
    QCOMPARE(part.devicePixelRatio(), 2.0);
    QCOMPARE(part.toImage().pixelColor(1, 1), QColor(Qt::blue));
    picture.setDevicePixelRatio(1);
    QCOMPARE(picture_part(picture, QRect(150, 0, 75, 75)).toImage().pixelColor(74, 74),
             QColor(Qt::red));
}

void PlatformQtTest::programFile() {
    QCOMPARE(program_file(QStringLiteral("\\Pic\\kep.jpg")), program_folder() + "/Pic/kep.jpg");
    QCOMPARE(program_file(QStringLiteral("\\Pic\\hbe.BMP")), program_folder() + "/Pic/hbe.BMP");
}

// Presses Esc in the real message box once it is up (at most 5 s of looking).
void escape_the_real_box() {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(500);
    QObject::connect(timer, &QTimer::timeout, [timer, tries] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QTest::keyClick(box, Qt::Key_Escape);
            timer->deleteLater();
        } else if (--*tries == 0) {
            timer->deleteLater();
        }
    });
    timer->start(10);
}

void PlatformQtTest::messageBoxAnswersOfAWindow() {
    QWidget window;
    auto* inner = new QWidget(&window);
    QWidget other;
    QString seen;
    auto* answers = new MessageBoxAnswers(&window, [&](QWidget* parent, const QString& prompt,
                                                       int style, const QString& title) {
        seen = QStringLiteral("%1|%2|%3|%4").arg(parent == inner).arg(prompt).arg(style).arg(title);
        return kAnswerNo;
    });
    MessageBoxes& by_window = message_boxes_answered_by_window();
    // A box over a window inside the one that carries the answers.
    QCOMPARE(by_window.show(inner, "x", kQuestionYesNo, "! Figyelem !"), kAnswerNo);
    QCOMPARE(seen, QStringLiteral("1|x|36|! Figyelem !"));
    // Another window, and a box without a window, show the real box (Esc answers No).
    for (QWidget* parent : {&other, static_cast<QWidget*>(nullptr)}) {
        seen.clear();
        escape_the_real_box();
        QCOMPARE(by_window.show(parent, "y", kCriticalYesNo, " Hiba !"), kAnswerNo);
        QVERIFY(seen.isEmpty());
    }
    // The real boxes, which the program gives its windows, never look for answers.
    escape_the_real_box();
    QCOMPARE(real_message_boxes().show(inner, "w", kQuestionYesNo, "! Figyelem !"), kAnswerNo);
    QVERIFY(seen.isEmpty());
    // Without its answers the window shows the real box again.
    delete answers;
    escape_the_real_box();
    QCOMPARE(by_window.show(inner, "z", kCriticalOk, " Hiba !"), kAnswerOk);
    QVERIFY(seen.isEmpty());
}

// A modal window other than the awaited one: the driver names the window that did not
// open, and ends the one that stood, so that exec() returns within the patience.
void PlatformQtTest::modalDriverGivesUpOnAWindowThatNeverOpens() {
    bool ran = false;
    kelmora::testing::ModalDriver driver({{"awaited", [&](QWidget*) { ran = true; }}},
                                         std::chrono::milliseconds(200));
    QDialog other;
    other.setObjectName(QStringLiteral("other"));
    QTest::ignoreMessage(QtWarningMsg,
                         "ModalDriver: the modal window \"awaited\" did not open within 200 ms "
                         "(\"other\" stood)");
    QCOMPARE(other.exec(), int(QDialog::Rejected));
    QVERIFY(!ran);
    QVERIFY(!driver.finished());
    QVERIFY(driver.failure().contains(QStringLiteral("\"awaited\" did not open")));
}

QTEST_MAIN(PlatformQtTest)
#include "platform_qt_test.moc"
