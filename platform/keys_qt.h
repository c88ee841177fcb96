// Key codes from Qt key events.
#pragma once

class QKeyEvent;

namespace kelmora::keys {

class KeyCaps;

// The key code of a Qt key event: letters and function keys as in key_codes.h. A letter key
// gives the letter on its cap in the active keyboard layout, whatever modifiers are held
// (Shift, Ctrl, Alt, AltGr). With `by_position`, a key whose cap is no tile letter chooses
// the accented letter that the Hungarian layout has at its place, when the active layout has
// that letter on no key. A key whose cap is a digit, a sign or punctuation chooses no letter.
// On X11 the caps are read from the display's keymap (the program goes to XWayland in a
// Wayland session, see display_server.h); a spare keycode that an on-screen keyboard or an
// auto-type tool binds to a letter for one press chooses the letter of that binding when it
// is known for sure (key_bindings_x11.h), and no letter otherwise.
// Elsewhere (offscreen, Wayland without XWayland) the letter comes from the key and the text
// of the event.
int virtual_key(const QKeyEvent& event, bool by_position = false);

// Once the application exists: on X11, from now on follows the keymap and the keys that tools
// bind for a moment, so that the first of them chooses its letter too.
void watch_keymap();

// The same with the given key caps (null: as where there is no keymap).
int virtual_key(const QKeyEvent& event, const KeyCaps* caps, bool by_position);

// The same from the parts of an event, without a keymap (tests and platforms without one).
int virtual_key(int qt_key, const char16_t* text, int text_length, unsigned native_scan_code,
                bool keypad, bool by_position);

}  // namespace kelmora::keys
