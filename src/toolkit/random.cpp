/*
 * Each draw steps a counter by a fixed amount and mixes it. Reseeding folds a clock reading into
 * that counter through the same mixer. randomGenerator() picks an installed generator over the
 * standard one.
 */
#include "random.h"

#include <chrono>

namespace tk {

std::uint64_t mixBits(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Random::Random(Clock clock) : clock_(std::move(clock)) {}

void Random::reseedFromClock() { state_ = mixBits(state_ ^ clock_()); }

float Random::next()
{
    state_ += 0x9E3779B97F4A7C15ull;
    // 24 bits: every value is exact in single precision and stays below 1.
    return float(mixBits(state_) >> 40) * 0x1p-24f;
}

std::uint64_t Random::steadyClockNanoseconds()
{
    return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

namespace {
Random* gInstalled = nullptr;
}

Random& randomGenerator()
{
    // Built at the first call. An installed generator leaves this one's state untouched.
    static Random standard;
    return gInstalled ? *gInstalled : standard;
}

void setRandomGenerator(Random* generator) { gInstalled = generator; }

}  // namespace tk
