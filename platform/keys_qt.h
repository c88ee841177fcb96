// Key codes from Qt key events.
#pragma once

class QKeyEvent;

namespace kelmora::keys {

// The key code of a Qt key event: letters and function keys as in key_codes.h, the
// Hungarian accented letters by the letter they type. With `by_position` a key that types
// no letter of the tiles is taken by its place on the keyboard, so that on a non-Hungarian
// layout the keys where the Hungarian layout has É, Á, Ő, Ú, Ű, Ó, Ü, Ö and Í still
// choose those letters. Shift, Ctrl and Alt do not change the code of a letter key.
int virtual_key(const QKeyEvent& event, bool by_position = false);

// The same from the parts of an event (tests and platforms without a native scan code).
int virtual_key(int qt_key, const char16_t* text, int text_length, unsigned native_scan_code,
                bool keypad, bool by_position);

}  // namespace kelmora::keys
