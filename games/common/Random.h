#pragma once
// The games' random numbers: uniform draws in [0, 1) from a source that can be reseeded.
// Games draw only through RandomSource, so tests can script every draw and check the
// order in which a game makes them.
#include <cstdint>
#include <memory>
#include <random>

namespace kgame {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // One uniform draw in [0, 1).
    virtual double Uniform() = 0;
    // The same seed gives the same sequence of draws.
    virtual void Seed(std::uint32_t seed) = 0;
};

class DefaultRandom final : public RandomSource {
public:
    DefaultRandom();
    double Uniform() override;
    void Seed(std::uint32_t seed) override;

private:
    std::mt19937_64 m_engine;
};

std::unique_ptr<RandomSource> MakeDefaultRandom();

// Seconds since midnight, local time: the seed every game takes at its start.
std::uint32_t SecondsSinceMidnight();

// Int(uniform × (hi − lo)) + lo: a whole number from lo to hi − 1 for lo < hi, always lo
// when hi equals lo, and from hi to lo − 1 when hi is below lo (lo itself only for a draw
// of exactly 0). Int rounds down.
std::int64_t DrawBetween(RandomSource &random, std::int64_t lo, std::int64_t hi);

// Int(uniform × n): 0 to n − 1.
int DrawBelow(RandomSource &random, int n);

} // namespace kgame
