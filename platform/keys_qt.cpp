// Qt key events to the game's key codes.
#include "platform/keys_qt.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#endif
#include <xkbcommon/xkbcommon.h>

#include "platform/key_bindings_x11.h"
#include "platform/key_caps.h"
#include "platform/key_codes.h"

namespace kelmora::keys {

namespace {

#if QT_CONFIG(xcb)

// The keymap of the X display the application runs on.
class X11Keymap : public Keymap, public QAbstractNativeEventFilter {
  public:
    // `display_name`: the display Qt opened (its -display argument, else $DISPLAY).
    X11Keymap(xcb_connection_t* connection, const std::string& display_name)
        : connection_(connection) {
        if (!xkb_x11_setup_xkb_extension(
                connection_, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &first_event_, nullptr)) {
            return;
        }
        device_ = xkb_x11_get_core_keyboard_device_id(connection_);
        if (device_ < 0) return;
        context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        if (!context_) return;
        xkb_context_set_log_level(context_, XKB_LOG_LEVEL_CRITICAL);
        // Qt has asked for the keymap notifications on this connection: they pass the filter.
        QCoreApplication::instance()->installNativeEventFilter(this);
        stale_ = true;
        // The watch reads the server the windows stand on: $DISPLAY may name another one.
        bindings_ = std::make_unique<KeyBindingsX11>(display_name.c_str());
    }
    ~X11Keymap() override {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
        if (context_) xkb_context_unref(context_);
    }

    const keys::KeyCaps* caps() override {
        if (stale_ && context_) {
            stale_ = false;
            caps_.reset();
            if (xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context_, connection_, device_,
                                                                    XKB_KEYMAP_COMPILE_NO_FLAGS)) {
                caps_ = std::make_unique<keys::KeyCaps>(keymap);
                xkb_keymap_unref(keymap);
            }
        }
        return caps_.get();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t response = event->response_type & 0x7f;
        if (response == XCB_MAP_NOTIFY) {
            watch(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
        } else if (response == XCB_FOCUS_IN) {
            watch(reinterpret_cast<const xcb_focus_in_event_t*>(event)->event);
        } else if (response == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
            seen_[next_seen_] = {press->detail, press->time, watched_.contains(press->event)};
            next_seen_ = (next_seen_ + 1) % seen_.size();
            watch(press->event);
        }
        if (response != first_event_ || !context_) return false;
        // Every XKB event has its own kind in the second byte (xcb/xkb.h does not compile as
        // C++): 0 a new keyboard, 1 a changed keymap.
        const uint8_t kind = event->pad0;
        if (kind == 0) {
            stale_ = true;
        } else if (kind == 1) {
            // The keys whose symbols changed: the first (byte 16) and how many (byte 17). The
            // caps are read again when a key of the letters changed, or something other than
            // the keys' symbols: a spare keycode that a tool binds for a moment is no key of
            // theirs.
            const auto* bytes = static_cast<const uint8_t*>(message);
            const unsigned first = bytes[16];
            const unsigned count = bytes[17];
            if (count == 0) stale_ = true;
            for (unsigned key = first; key < first + count && !stale_; ++key) {
                stale_ = is_main_block_key(key);
            }
        }
        return false;
    }

    // What the press of a spare keycode (no key of the letters, or a key with no symbol)
    // typed: the tile letter, 0 for none or for a binding that is not known for sure, or -1
    // when the key kept its binding (the program's keymap knows what it types).
    int typed_by_spare_key(const QKeyEvent& event) override {
        if (!bindings_ || !bindings_->connected()) return -1;
        const auto time = static_cast<uint32_t>(event.timestamp());
        const unsigned keycode = event.nativeScanCode();
        // A press on a window the bindings watch arrives there too, almost at once; on a window
        // not watched yet (the first press on it) it never does.
        bool watched = true;
        for (const SeenPress& press : seen_) {
            if (press.keycode == keycode && press.time == time) watched = press.watched;
        }
        const KeyBindingsX11::Answer answer = bindings_->typed(keycode, time, watched ? 250 : 0);
        switch (answer.typed) {
            case KeyBindingsX11::Typed::kKnown:
                return code_of_letter(answer.character);
            case KeyBindingsX11::Typed::kUnchanged:
                return -1;
            default:
                // Not known for sure: Qt's text may be that of the letter bound before.
                return 0;
        }
    }

  private:
    struct SeenPress {
        unsigned keycode = 0;
        uint32_t time = 0;
        bool watched = false;
    };

    void watch(uint32_t window) {
        if (!bindings_ || watched_.contains(window)) return;
        watched_.insert(window);
        bindings_->watch_window(window);
    }

    std::unique_ptr<KeyBindingsX11> bindings_;
    QSet<uint32_t> watched_;
    std::array<SeenPress, 64> seen_{};
    std::size_t next_seen_ = 0;
    xcb_connection_t* connection_;
    uint8_t first_event_ = 0;
    int32_t device_ = -1;
    xkb_context* context_ = nullptr;
    std::unique_ptr<keys::KeyCaps> caps_;
    bool stale_ = false;
};

#endif

// The code of a key that carries no letter of the tiles. The codes of the accented letters
// (186, 187, 189, 192, 219..222, 226) are the Windows codes of the US keys for ";", "=",
// "-", "`", "[", "\\", "]", "'" and "<": a sign never gets them, whatever key types it.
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
            return keypad ? 107 : 0;
        case Qt::Key_Minus:
            return keypad ? 109 : 0;
        case Qt::Key_Period:
            return keypad ? 110 : 190;
        case Qt::Key_Slash:
            return keypad ? 111 : 191;
        case Qt::Key_NumLock:
            return 144;
        case Qt::Key_ScrollLock:
            return 145;
        case Qt::Key_Comma:
            return 188;
        default:
            return 0;
    }
}

// The tile letter an event typed, by the key Qt reports, its text or its keysym; 0 for none.
int letter_typed(const QKeyEvent& event) {
    if (event.key() > 0 && event.key() < 0x10000) {
        if (const int code = code_of_letter(static_cast<char32_t>(event.key()))) return code;
    }
    const QString text = event.text();
    if (text.size() == 1) {
        if (const int code = code_of_letter(text.at(0).unicode())) return code;
    }
    return code_of_letter(xkb_keysym_to_utf32(event.nativeVirtualKey()));
}

// The tile letter typed by a key that has no symbol of its own in the keymap or is no key of
// the letters (a spare keycode), or 0. A key that a tool binds for one press chooses the
// letter of that binding only when the keymap knows it for sure: Qt's text for it may be
// that of the letter bound before.
int letter_of_spare_key(const QKeyEvent& event, Keymap* keymap) {
    if (keymap) {
        const int typed = keymap->typed_by_spare_key(event);
        if (typed >= 0) return typed;
    }
    return letter_typed(event);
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

namespace {

// The code of an event read with the given caps and the keymap they come from (either may be
// null).
int virtual_key_with(const QKeyEvent& event, const KeyCaps* caps, Keymap* keymap,
                     bool by_position) {
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    const unsigned keycode = event.nativeScanCode();
    if (caps && keycode != 0 && !is_main_block_key(keycode)) {
        // Not a key of the letters: a keypad or function key, or a spare keycode that a tool
        // (an on-screen keyboard, an auto-type program) binds to a letter for one press and
        // frees again, often before the keymap can be read. X events carry no symbol.
        if (const int typed = letter_of_spare_key(event, keymap)) return typed;
        return code_of_other_key(event.key(), keypad);
    }
    if (caps && keycode != 0) {
        // The X state of the event holds the active layout (the XKB group) in bits 13 and 14.
        const unsigned layout = (event.nativeModifiers() >> 13) & 3;
        const int code =
            by_position ? caps->code(keycode, layout) : code_of_letter(caps->cap(keycode, layout));
        if (code) return code;
        // A key with no symbol in the keymap as last read is a spare keycode that a tool (an
        // on-screen keyboard, an auto-type program) binds to a letter for one press and then
        // frees, often before the keymap is read again.
        if (!caps->has_symbol(keycode, layout)) {
            if (const int typed = letter_of_spare_key(event, keymap)) return typed;
        }
        return code_of_other_key(event.key(), keypad);
    }
    const QString text = event.text();
    return virtual_key(event.key(), reinterpret_cast<const char16_t*>(text.utf16()),
                       static_cast<int>(text.size()), keycode, keypad, by_position);
}

}  // namespace

int virtual_key(const QKeyEvent& event, const KeyCaps* caps, bool by_position) {
    return virtual_key_with(event, caps, nullptr, by_position);
}

int virtual_key(const QKeyEvent& event, Keymap* keymap, bool by_position) {
    return virtual_key_with(event, keymap ? keymap->caps() : nullptr, keymap, by_position);
}

int virtual_key(const QKeyEvent& event, bool by_position) {
    return virtual_key_with(event, nullptr, nullptr, by_position);
}

std::unique_ptr<Keymap> Keymap::of_display() {
#if QT_CONFIG(xcb)
    if (!qGuiApp) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return nullptr;
    return std::make_unique<X11Keymap>(x11->connection(), display_name_of(x11->display()));
#else
    return nullptr;
#endif
}

void keep_key_preview(QWidget& window, QObject& filter, QPointer<QWindow>& watched) {
    if (window.windowHandle() == watched) return;
    if (watched) watched->removeEventFilter(&filter);
    watched = window.windowHandle();
    if (watched) watched->installEventFilter(&filter);
}

}  // namespace kelmora::keys
