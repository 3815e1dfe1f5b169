/*
 * Plays the starter rules. Start checks the settings and draws the first round, and Pick scores an
 * answer and draws the next round until the round count is reached. Score and Progress turn the
 * two counters into percentages of the round count.
 */
#include "Model.h"

#include <algorithm>
#include <string>

namespace starter {

void Game::Start(const Settings &settings, kgame::RandomSource &random)
{
    if (settings.maxValue < 2)
        throw SettingsError("Two different numbers cannot be drawn from 1 to " +
                            std::to_string(settings.maxValue) + ".");
    m_settings = settings;
    m_settings.numRounds = std::max(settings.numRounds, 1);
    m_answered = 0;
    m_right = 0;
    Draw(random);
}

Outcome Game::Pick(int which, kgame::RandomSource &random)
{
    if (which < 0 || which > 1 || Over())
        return Outcome::Ignored;
    const bool right = m_values[which] > m_values[1 - which];
    ++m_answered;
    if (right)
        ++m_right;
    if (!Over())
        Draw(random);
    return right ? Outcome::Right : Outcome::Wrong;
}

double Game::Score() const
{
    return m_settings.numRounds > 0 ? double(m_right) / m_settings.numRounds * 100 : 0.0;
}

double Game::Progress() const
{
    return m_settings.numRounds > 0 ? double(m_answered) / m_settings.numRounds * 100 : 0.0;
}

void Game::Draw(kgame::RandomSource &random)
{
    // The second number skips the first, so two draws always give two different numbers.
    m_values[0] = kgame::DrawBelow(random, m_settings.maxValue) + 1;
    // With maxValue 5, a first pick of 2 gives 3; a second pick of 2 from DrawBelow(4) gives 3,
    // which is bumped to 4, while a second pick of 0 stays 1.
    m_values[1] = kgame::DrawBelow(random, m_settings.maxValue - 1) + 1;
    if (m_values[1] >= m_values[0])
        ++m_values[1];
}

} // namespace starter
