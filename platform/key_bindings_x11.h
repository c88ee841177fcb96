// What the keys pressed on an X display typed, for keys that a tool binds for a moment.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct xcb_connection_t;

namespace kelmora::keys {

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
    // Connects to `display` (null: $DISPLAY); watches nothing when that fails.
    explicit KeyBindingsX11(const char* display);
    ~KeyBindingsX11();
    KeyBindingsX11(const KeyBindingsX11&) = delete;
    KeyBindingsX11& operator=(const KeyBindingsX11&) = delete;

    bool connected() const { return thread_.joinable(); }

    // Sees the key presses sent to X window `window` from now on.
    void watch_window(uint32_t window);

    enum class Typed { kUnchanged, kKnown, kUnknown, kNotSeen };
    struct Answer {
        Typed typed = Typed::kNotSeen;
        char32_t character = 0;  // for kKnown: what the key typed with no modifier (0: none)
    };
    // What the press of `keycode` at X time `time` typed: kUnchanged for a key whose binding
    // never changed while watched (the program's keymap knows it); kKnown with the character;
    // kUnknown when the binding changed around the press faster than it could be read;
    // kNotSeen when the press did not arrive within `wait_ms` milliseconds. A press sent to a
    // window by a program (time 0) is kUnknown unless its key never changed.
    Answer typed(unsigned keycode, uint32_t time, int wait_ms) const;

  private:
    struct Press {
        unsigned keycode = 0;
        uint32_t time = 0;
        Answer answer;
    };
    struct Binding {
        char32_t character = 0;
        bool changed = false;  // since the watch began
    };

    void run();
    // Reads the whole keyboard mapping, and the sequence number of the read on the
    // connection; false when the connection broke.
    bool read_mapping(std::array<char32_t, 256>& characters, uint32_t* read_at);
    void note_press(unsigned keycode, uint32_t time, const Answer& answer);

    xcb_connection_t* connection_ = nullptr;
    std::thread thread_;
    std::array<Binding, 256> bindings_{};  // the reading thread's alone
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::array<Press, 1024> presses_{};  // under mutex_
    std::size_t next_press_ = 0;         // under mutex_
    uint32_t latest_time_ = 0;           // under mutex_: of the latest press seen
};

}  // namespace kelmora::keys
