#include "ClockPause.h"

#include <core/EventGuard.h>

#include <utility>

namespace kgame {

ClockPause GameClock::Pause()
{
    if (m_holds == 0)
        m_framework.Message(QStringLiteral("pausetimer"), 0, 0);
    ++m_holds;
    return ClockPause(shared_from_this());
}

void GameClock::Let()
{
    if (m_holds > 0 && --m_holds == 0)
        m_framework.Message(QStringLiteral("resumetimer"), 0, 0);
}

ClockPause::~ClockPause()
{
    // A destructor must not throw: the host may be tearing the game down.
    kel::Quietly([this] { Release(); });
}

ClockPause &ClockPause::operator=(ClockPause &&other)
{
    if (this != &other) {
        ClockPause old(std::move(*this));
        m_clock = std::exchange(other.m_clock, nullptr);
        old.Release();
    }
    return *this;
}

void ClockPause::Release()
{
    // Cleared first, so a failing call is never repeated.
    if (const std::shared_ptr<GameClock> clock = std::exchange(m_clock, nullptr))
        clock->Let();
}

} // namespace kgame
