// What the keys pressed on an X display typed, for keys that a tool binds for a moment.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct xcb_connection_t;
struct _XDisplay;

namespace kelmora::keys {

// X times are the milliseconds since the server started, in 32 bits: they wrap after 49.7
// days. Of two times the later is the one less than half the circle ahead, as X compares them.
constexpr bool x_time_after(uint32_t time, uint32_t other) {
    return time != other && static_cast<uint32_t>(time - other) < 0x80000000u;
}

// The name of the display that an Xlib display (Qt's) was opened on; empty for none.
std::string display_name_of(_XDisplay* display);

enum class Typed { kUnchanged, kKnown, kUnknown, kNotSeen };
struct TypedAnswer {
    Typed typed = Typed::kNotSeen;
    char32_t character = 0;  // for kKnown: what the key typed with no modifier (0: none)
};

// The latest key presses seen, each with what its key typed, for the thread that asks about
// a press as Qt delivers it. Once closed no press comes any more: nothing waits.
class PressLog {
  public:
    void note(unsigned keycode, uint32_t time, const TypedAnswer& answer);
    void close();
    // As KeyBindingsX11::typed.
    TypedAnswer typed(unsigned keycode, uint32_t time, int wait_ms) const;

  private:
    struct Press {
        unsigned keycode = 0;
        uint32_t time = 0;
        TypedAnswer answer;
    };

    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::array<Press, 1024> presses_{};    // under mutex_
    std::size_t next_press_ = 0;           // under mutex_
    std::optional<uint32_t> latest_time_;  // under mutex_: of the latest press seen
    bool closed_ = false;                  // under mutex_
};

// On-screen keyboards and auto-type tools type a letter that the layout lacks by binding it
// to a spare keycode, pressing the key and freeing the keycode again, a few milliseconds
// later, often before the program has read the keymap again (or after the next letter is
// bound to the same keycode). X key events carry only the keycode. A connection of its own,
// read by a thread of its own, reads the keyboard mapping as soon as the server reports a
// change and sees the key presses of the watched windows in the same order as the changes:
// each press is given what its key typed, or is known to be unknown when the mapping changed
// again before it could be read.
class KeyBindingsX11 {
  public:
    // Connects to `display` (null or empty: $DISPLAY), which must be the display the
    // program's windows stand on; watches nothing when that fails.
    explicit KeyBindingsX11(const char* display);
    ~KeyBindingsX11();
    KeyBindingsX11(const KeyBindingsX11&) = delete;
    KeyBindingsX11& operator=(const KeyBindingsX11&) = delete;

    // The watch runs: the connection stands.
    bool connected() const { return alive_.load(); }

    // Sees the key presses sent to X window `window` from now on.
    void watch_window(uint32_t window);

    using Typed = keys::Typed;
    using Answer = TypedAnswer;
    // What the press of `keycode` at X time `time` typed: kUnchanged for a key whose binding
    // never changed while watched (the program's keymap knows it); kKnown with the character;
    // kUnknown when the binding changed around the press faster than it could be read;
    // kNotSeen when the press did not arrive within `wait_ms` milliseconds. A press sent to a
    // window by a program (time 0) is kUnknown unless its key never changed. Once the
    // connection broke, a press not seen by then is kNotSeen at once.
    Answer typed(unsigned keycode, uint32_t time, int wait_ms) const {
        return log_.typed(keycode, time, wait_ms);
    }

  private:
    struct Binding {
        char32_t character = 0;
        bool changed = false;  // since the watch began
    };

    void run();
    // Reads the whole keyboard mapping, and the sequence number of the read on the
    // connection; false when the connection broke.
    bool read_mapping(std::array<char32_t, 256>& characters, uint32_t* read_at);

    xcb_connection_t* connection_ = nullptr;
    std::thread thread_;
    std::array<Binding, 256> bindings_{};  // the reading thread's alone
    std::atomic<bool> alive_{false};
    PressLog log_;
};

}  // namespace kelmora::keys
