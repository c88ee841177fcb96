// The bindings of the keys of an X display as they change, read by a thread of their own.
#include "platform/key_bindings_x11.h"

#include <X11/Xlib.h>
#include <sys/socket.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <vector>

namespace kelmora::keys {

namespace {

constexpr uint8_t kMappingKeyboard = 1;  // a MappingNotify about the keys' symbols

struct FreeEvent {
    void operator()(xcb_generic_event_t* event) const { std::free(event); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

}  // namespace

std::string display_name_of(_XDisplay* display) {
    const char* name = display ? DisplayString(display) : nullptr;
    return name ? std::string(name) : std::string();
}

void PressLog::note(unsigned keycode, uint32_t time, const TypedAnswer& answer) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        presses_[next_press_] = {keycode, time, answer};
        if (!latest_time_ || x_time_after(time, *latest_time_)) latest_time_ = time;
        next_press_ = (next_press_ + 1) % presses_.size();
    }
    arrived_.notify_all();
}

void PressLog::close() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
    }
    arrived_.notify_all();
}

TypedAnswer PressLog::typed(unsigned keycode, uint32_t time, int wait_ms) const {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto seen = [&](TypedAnswer& answer) {
        // The latest press first: a key pressed twice within a millisecond is its last press.
        for (std::size_t i = 1; i <= presses_.size(); ++i) {
            const Press& press = presses_[(next_press_ + presses_.size() - i) % presses_.size()];
            if (press.keycode == keycode && press.time == time &&
                press.answer.typed != Typed::kNotSeen) {
                answer = press.answer;
                return true;
            }
        }
        return false;
    };
    TypedAnswer answer;
    if (time == 0) {
        // A key event that a program sent to the window itself carries no time: which press
        // it is, of all the presses of its key, is not known, unless the key never changed.
        for (std::size_t i = 1; i <= presses_.size(); ++i) {
            const Press& press = presses_[(next_press_ + presses_.size() - i) % presses_.size()];
            if (press.keycode != keycode || press.answer.typed == Typed::kNotSeen) continue;
            if (press.answer.typed == Typed::kUnchanged) return press.answer;
            return {Typed::kUnknown, 0};
        }
        return answer;
    }
    // A press older than the latest one seen that is not among those kept will not come, nor
    // will any once the connection is gone.
    const auto past = [&] {
        return closed_ || (latest_time_ && x_time_after(*latest_time_, time));
    };
    arrived_.wait_for(lock, std::chrono::milliseconds(wait_ms),
                      [&] { return seen(answer) || past(); });
    return answer;
}

KeyBindingsX11::KeyBindingsX11(const char* display) {
    if (display && !*display) display = nullptr;
    connection_ = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    std::array<char32_t, 256> characters{};
    if (!read_mapping(characters, nullptr)) return;
    for (std::size_t key = 0; key < characters.size(); ++key) {
        bindings_[key].character = characters[key];
    }
    alive_ = true;
    thread_ = std::thread([this] {
        run();
        alive_ = false;
        log_.close();
    });
}

KeyBindingsX11::~KeyBindingsX11() {
    if (thread_.joinable()) {
        // The thread waits on the connection: closing the socket ends the wait.
        shutdown(xcb_get_file_descriptor(connection_), SHUT_RDWR);
        thread_.join();
    }
    if (connection_) xcb_disconnect(connection_);
}

void KeyBindingsX11::watch_window(uint32_t window) {
    if (!thread_.joinable()) return;
    const uint32_t mask = XCB_EVENT_MASK_KEY_PRESS;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

bool KeyBindingsX11::read_mapping(std::array<char32_t, 256>& characters, uint32_t* read_at) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const unsigned first = setup->min_keycode;
    const unsigned count = unsigned{setup->max_keycode} - first + 1;
    const xcb_get_keyboard_mapping_cookie_t cookie = xcb_get_keyboard_mapping(
        connection_, static_cast<xcb_keycode_t>(first), static_cast<uint8_t>(count));
    xcb_get_keyboard_mapping_reply_t* reply =
        xcb_get_keyboard_mapping_reply(connection_, cookie, nullptr);
    if (!reply) return false;
    characters.fill(0);
    const int per_key = reply->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int length = xcb_get_keyboard_mapping_keysyms_length(reply);
    for (unsigned key = first; key < first + count && key < characters.size(); ++key) {
        // The symbol of the first group with no modifier.
        const int at = static_cast<int>(key - first) * per_key;
        if (per_key > 0 && at < length) characters[key] = xkb_keysym_to_utf32(syms[at]);
    }
    std::free(reply);
    if (read_at) *read_at = cookie.sequence;
    return true;
}

void KeyBindingsX11::run() {
    std::deque<Event> waiting;  // read from the connection, not handled yet
    for (;;) {
        Event event;
        if (!waiting.empty()) {
            event = std::move(waiting.front());
            waiting.pop_front();
        } else {
            event.reset(xcb_wait_for_event(connection_));
            if (!event) return;  // the connection closed
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
            const Binding& binding = bindings_[press->detail];
            log_.note(press->detail, press->time,
                      binding.changed ? Answer{Typed::kKnown, binding.character}
                                      : Answer{Typed::kUnchanged, 0});
            continue;
        }
        if (type != XCB_MAPPING_NOTIFY) continue;
        const auto* change = reinterpret_cast<const xcb_mapping_notify_event_t*>(event.get());
        if (change->request != kMappingKeyboard) continue;
        for (unsigned key = change->first_keycode;
             key < unsigned{change->first_keycode} + change->count && key < bindings_.size(); ++key)
            bindings_[key].changed = true;
        // The mapping as it is now. The server may have changed it again before it answered:
        // those changes, and the presses among them, came before the answer on the
        // connection, with a sequence number below that of the read.
        std::array<char32_t, 256> now{};
        uint32_t read_at = 0;
        if (!read_mapping(now, &read_at)) return;
        // The events that came before the answer, in order (those still waiting from an
        // earlier read first); those after it wait their turn.
        std::vector<Event> read;
        for (Event& held : waiting) read.push_back(std::move(held));
        waiting.clear();
        while (xcb_generic_event_t* queued = xcb_poll_for_queued_event(connection_)) {
            read.emplace_back(queued);
        }
        std::vector<Event> before;
        for (Event& held : read) {
            if (static_cast<int32_t>(held->full_sequence - read_at) < 0) {
                before.push_back(std::move(held));
            } else {
                waiting.push_back(std::move(held));
            }
        }
        // A press before a later change of its key than the read saw: what it typed is gone.
        std::array<int, 256> last_change;
        last_change.fill(-1);
        for (std::size_t i = 0; i < before.size(); ++i) {
            if ((before[i]->response_type & 0x7f) != XCB_MAPPING_NOTIFY) continue;
            const auto* later =
                reinterpret_cast<const xcb_mapping_notify_event_t*>(before[i].get());
            if (later->request != kMappingKeyboard) continue;
            for (unsigned key = later->first_keycode;
                 key < unsigned{later->first_keycode} + later->count && key < last_change.size();
                 ++key)
                last_change[key] = static_cast<int>(i);
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            const uint8_t kind = before[i]->response_type & 0x7f;
            if (kind == XCB_MAPPING_NOTIFY) {
                const auto* later =
                    reinterpret_cast<const xcb_mapping_notify_event_t*>(before[i].get());
                if (later->request != kMappingKeyboard) continue;
                for (unsigned key = later->first_keycode;
                     key < unsigned{later->first_keycode} + later->count && key < bindings_.size();
                     ++key)
                    bindings_[key].changed = true;
            } else if (kind == XCB_KEY_PRESS) {
                const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(before[i].get());
                const unsigned key = press->detail;
                Answer answer{Typed::kUnchanged, 0};
                if (last_change[key] > static_cast<int>(i)) {
                    answer = {Typed::kUnknown, 0};
                } else if (bindings_[key].changed) {
                    answer = {Typed::kKnown, now[key]};
                }
                log_.note(key, press->time, answer);
            }
        }
        for (std::size_t key = 0; key < now.size(); ++key) bindings_[key].character = now[key];
    }
}

}  // namespace kelmora::keys
