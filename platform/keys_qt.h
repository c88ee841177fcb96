// Key codes from Qt key events, and the key preview of a window.
#pragma once

#include <QPointer>
#include <memory>

class QKeyEvent;
class QObject;
class QWindow;
class QWidget;

namespace kelmora::keys {

class KeyCaps;

// The keymap of the display that the program's windows stand on. Made once where the
// program starts, after the application object and gone before it, and given to every
// window that reads keys. On X11 it is read from the server when first needed and again
// after the server reports a new keymap (setxkbmap, another keyboard); the active layout
// comes with each key event.
class Keymap {
  public:
    // The keymap of the application's display; null where there is none (offscreen, Wayland
    // without XWayland).
    static std::unique_ptr<Keymap> of_display();
    virtual ~Keymap() = default;
    // The caps of the keymap as last read; null when it cannot be read.
    virtual const KeyCaps* caps() = 0;
    // What the press of a spare keycode (no key of the letters, or a key with no symbol)
    // typed: the tile letter, 0 for none or for a binding that a tool changed for a moment
    // and that is not known for sure, or -1 when the keymap cannot tell (the event's own
    // letter is taken then).
    virtual int typed_by_spare_key(const QKeyEvent&) { return -1; }
};

// The key code of a Qt key event: letters and function keys as in key_codes.h. A letter key
// gives the letter on its cap in the active keyboard layout, whatever modifiers are held
// (Shift, Ctrl, Alt, AltGr). With `by_position`, a key whose cap is no tile letter chooses
// the accented letter that the Hungarian layout has at its place, when the active layout has
// that letter on no key. A key whose cap is a digit, a sign or punctuation chooses no letter.
// With a keymap (X11: the program goes to XWayland in a Wayland session, see
// display_server.h) the caps are read from it; a spare keycode that an on-screen keyboard or
// an auto-type tool binds to a letter for one press chooses the letter of that binding when
// it is known for sure (key_bindings_x11.h), and no letter otherwise.
// Without one (null) the letter comes from the key and the text of the event.
int virtual_key(const QKeyEvent& event, Keymap* keymap, bool by_position = false);

// The same without a keymap, as where there is none.
int virtual_key(const QKeyEvent& event, bool by_position = false);

// The same with the given key caps (null: as where there is no keymap).
int virtual_key(const QKeyEvent& event, const KeyCaps* caps, bool by_position);

// The same from the parts of an event, without a keymap (tests and platforms without one).
int virtual_key(int qt_key, const char16_t* text, int text_length, unsigned native_scan_code,
                bool keypad, bool by_position);

// Key preview: keeps `filter` on the window handle of the top-level `window`, which sees each
// key of the window before any control does. A window gets a new handle when it is made
// again, so this runs each time the window is shown; `watched` is the handle filtered so far.
void keep_key_preview(QWidget& window, QObject& filter, QPointer<QWindow>& watched);

}  // namespace kelmora::keys
