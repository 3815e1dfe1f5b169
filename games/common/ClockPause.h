#pragma once
// Stops of the host's game clock that always end. The host keeps one paused flag, so a
// game's pauses are counted here: "pausetimer" goes out when the first pause is taken and
// "resumetimer" exactly once when the last is released or destroyed, however the code in
// between is left (an exception, an early return, the control destroyed). Keep a pause as
// a member for one that spans timer ticks; assigning a new pause to it keeps the clock
// stopped throughout.
#include <kelvara/GameInterface.h>

#include <memory>

namespace kgame {

class ClockPause;

// The game clock as one game sees it; shared by the pauses taken from it.
class GameClock : public std::enable_shared_from_this<GameClock> {
public:
    explicit GameClock(IQuorraFramework &framework) : m_framework(framework) {}
    // Takes a pause; an error of "pausetimer" goes back to the caller with no pause taken.
    ClockPause Pause();
    bool Paused() const { return m_holds > 0; }

private:
    friend class ClockPause;
    void Let();

    IQuorraFramework &m_framework;
    int m_holds = 0;
};

class ClockPause {
public:
    // No pause: releasing it sends nothing.
    ClockPause() = default;
    ~ClockPause();

    ClockPause(ClockPause &&other) noexcept = default;
    // Takes the other's pause over, then lets its own go.
    ClockPause &operator=(ClockPause &&other);
    ClockPause(const ClockPause &) = delete;
    ClockPause &operator=(const ClockPause &) = delete;

    // Lets the pause go (the clock runs again when no other pause holds it); later calls
    // do nothing.
    void Release();

private:
    friend class GameClock;
    explicit ClockPause(std::shared_ptr<GameClock> clock) : m_clock(std::move(clock)) {}

    std::shared_ptr<GameClock> m_clock;
};

} // namespace kgame
