// Test helper: a wait for a condition with a deadline.
#pragma once

#include <chrono>
#include <thread>

namespace kelmora::audio::test {

// Waits until `done()` holds, for `limit` at most; false when it never did. Tests fail with
// a message of their own on false.
template <class Condition>
[[nodiscard]] bool wait_until(Condition done,
                              std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace kelmora::audio::test
