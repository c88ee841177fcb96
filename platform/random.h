// Uniform random numbers in [0, 1), seeded from the clock or, in tests, from a fixed value.
#pragma once

#include <cstdint>
#include <random>

namespace kelmora {

class Random {
  public:
    Random();  // seeded from the clock
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    void seed_from_clock();
    void seed(std::uint64_t value) { engine_.seed(value); }
    // The next value, uniform in [0, 1).
    double next();

  private:
    std::mt19937_64 engine_;
};

}  // namespace kelmora
