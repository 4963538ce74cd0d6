#pragma once

#include <cstdint>
#include <functional>

namespace tk {

// The program's random generator. Reseeding mixes a clock reading into the
// state instead of replacing it, so two reseeds within one clock step still
// lead to fresh draws.
class Random {
public:
    using Clock = std::function<std::uint64_t()>;

    explicit Random(Clock clock = steadyClockNanoseconds);
    virtual ~Random() = default;

    virtual void reseedFromClock();
    virtual float next();  // 0 <= u < 1, a whole multiple of 2^-24

    static std::uint64_t steadyClockNanoseconds();

private:
    Clock clock_;
    std::uint64_t state_ = 0x853C49E6748FEA9Bull;
};

// splitmix64's finaliser: every input bit reaches every output bit.
std::uint64_t mixBits(std::uint64_t z);

// The one generator the handlers draw from. Tests put a scripted one in its
// place; nullptr puts the standard one back.
Random& randomGenerator();
void setRandomGenerator(Random* generator);

}  // namespace tk
