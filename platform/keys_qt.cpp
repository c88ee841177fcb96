// Qt key events to the game's key codes.
#include "platform/keys_qt.h"

#include <QKeyEvent>

#include "platform/key_codes.h"

namespace kelmora::keys {

namespace {

// The code of a letter typed, upper case, or 0 for a character that is no tile letter.
int code_of_letter(char32_t c) {
    if (c >= U'a' && c <= U'z') c -= 32;
    if (c >= U'A' && c <= U'Z') return static_cast<int>(c);
    switch (c) {
        case U'Á':
        case U'á':
            return 222;
        case U'É':
        case U'é':
            return 186;
        case U'Í':
        case U'í':
            return 226;
        case U'Ó':
        case U'ó':
            return 187;
        case U'Ö':
        case U'ö':
            return 192;
        case U'Ő':
        case U'ő':
            return 219;
        case U'Ú':
        case U'ú':
            return 221;
        case U'Ü':
        case U'ü':
            return 189;
        case U'Ű':
        case U'ű':
            return 220;
        default:
            return 0;
    }
}

// X keycodes of the keys that carry the accented letters on the Hungarian layout.
// Keycode 49 is left out: on the Hungarian layout it types the digit 0.
int code_of_position(unsigned scan) {
    switch (scan) {
        case 48:
            return 222;  // Á
        case 47:
            return 186;  // É
        case 94:
            return 226;  // Í
        case 21:
            return 187;  // Ó
        case 19:
            return 192;  // Ö
        case 34:
            return 219;  // Ő
        case 35:
            return 221;  // Ú
        case 20:
            return 189;  // Ü
        case 51:
            return 220;  // Ű
        default:
            return 0;
    }
}

int code_of_other_key(int key, bool keypad) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return kF1 + (key - Qt::Key_F1);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return (keypad ? 96 : 48) + (key - Qt::Key_0);
    switch (key) {
        case Qt::Key_Backspace:
            return kBackspace;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return kTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kEnter;
        case Qt::Key_Shift:
            return kShift;
        case Qt::Key_Control:
            return kControl;
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return kAlt;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_CapsLock:
            return 20;
        case Qt::Key_Escape:
            return kEscape;
        case Qt::Key_Space:
            return kSpace;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Meta:
            return 91;
        case Qt::Key_Menu:
            return 93;
        case Qt::Key_Asterisk:
            return keypad ? 106 : 0;
        case Qt::Key_Plus:
            return keypad ? 107 : 187;
        case Qt::Key_Minus:
            return keypad ? 109 : 189;
        case Qt::Key_Period:
            return keypad ? 110 : 190;
        case Qt::Key_Slash:
            return keypad ? 111 : 191;
        case Qt::Key_NumLock:
            return 144;
        case Qt::Key_ScrollLock:
            return 145;
        case Qt::Key_Semicolon:
            return 186;
        case Qt::Key_Equal:
            return 187;
        case Qt::Key_Comma:
            return 188;
        case Qt::Key_QuoteLeft:
            return 192;
        case Qt::Key_BracketLeft:
            return 219;
        case Qt::Key_Backslash:
            return 220;
        case Qt::Key_BracketRight:
            return 221;
        case Qt::Key_Apostrophe:
            return 222;
        default:
            return 0;
    }
}

}  // namespace

int virtual_key(int qt_key, const char16_t* text, int text_length, unsigned native_scan_code,
                bool keypad, bool by_position) {
    // Letters first, by the key Qt reports (it ignores Shift, Ctrl and Alt) ...
    if (qt_key > 0 && qt_key < 0x10000) {
        if (const int code = code_of_letter(static_cast<char32_t>(qt_key))) return code;
    }
    // ... then by the character typed ...
    if (text_length == 1) {
        if (const int code = code_of_letter(static_cast<char32_t>(text[0]))) return code;
    }
    // ... then, for the game's letters, by the key's place on the keyboard.
    if (by_position) {
        if (const int code = code_of_position(native_scan_code)) return code;
    }
    return code_of_other_key(qt_key, keypad);
}

int virtual_key(const QKeyEvent& event, bool by_position) {
    const QString text = event.text();
    return virtual_key(event.key(), reinterpret_cast<const char16_t*>(text.utf16()),
                       static_cast<int>(text.size()), event.nativeScanCode(),
                       event.modifiers().testFlag(Qt::KeypadModifier), by_position);
}

}  // namespace kelmora::keys
