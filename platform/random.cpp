// Uniform random numbers in [0, 1).
#include "platform/random.h"

#include <chrono>

namespace kelmora {

Random::Random() {
    seed_from_clock();
}

void Random::seed_from_clock() {
    // Mix the clock with the system's entropy: two seedings within the same clock tick still
    // differ.
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device entropy;
    std::seed_seq seq{static_cast<std::uint64_t>(now), static_cast<std::uint64_t>(entropy()),
                      static_cast<std::uint64_t>(entropy())};
    engine_.seed(seq);
}

double Random::next() {
    // 53 random bits make a double in [0, 1) that can never round up to 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace kelmora
