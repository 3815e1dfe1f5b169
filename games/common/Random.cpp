/*
 * DefaultRandom runs a 64-bit Mersenne Twister seeded with the seconds since midnight. The draw
 * helpers each take one Uniform draw.
 */
#include "Random.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace kgame {

DefaultRandom::DefaultRandom() : m_engine(SecondsSinceMidnight()) {}

double DefaultRandom::Uniform()
{
    // 53 random bits scaled into [0, 1): never reaches 1.
    return double(m_engine() >> 11) * 0x1.0p-53;
}

void DefaultRandom::Seed(std::uint32_t seed)
{
    m_engine.seed(seed);
}

std::unique_ptr<RandomSource> MakeDefaultRandom()
{
    return std::make_unique<DefaultRandom>();
}

std::uint32_t SecondsSinceMidnight()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // At 01:02:03 local time the seed is 3723.
    return std::uint32_t(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

std::int64_t DrawBetween(RandomSource &random, std::int64_t lo, std::int64_t hi)
{
    // With lo 3, hi 7 and a draw of 0.6, floor(2.4) + 3 gives 5.
    return std::int64_t(std::floor(random.Uniform() * double(hi - lo))) + lo;
}

int DrawBelow(RandomSource &random, int n)
{
    return int(std::floor(random.Uniform() * n));
}

} // namespace kgame
