/*
 * Fills the Clock interface from the standard clocks: steady time for monotonic seconds, local
 * wall time for the time of day, and both tick counts mixed for entropy.
 */
#include "EngineServices.h"

#include <chrono>
#include <ctime>

namespace sudoku {

double SystemClock::monotonicSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::secondsSinceMidnight()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // This is the part of now that the whole-second t leaves out, so the time of day keeps
    // fractions of a second.
    const double fraction = duration<double>(now.time_since_epoch()).count() - double(t);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

std::uint64_t SystemClock::entropy()
{
    using namespace std::chrono;
    return std::uint64_t(system_clock::now().time_since_epoch().count()) ^
           (std::uint64_t(steady_clock::now().time_since_epoch().count()) << 17);
}

} // namespace sudoku
