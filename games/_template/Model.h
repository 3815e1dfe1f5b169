#pragma once
// The starter game's rules: each round shows two different numbers and the player picks
// the bigger one. Qt-free: the widget draws this state and turns clicks into Pick calls,
// and every draw comes from the RandomSource, so tests script them.
#include "Random.h"

#include <array>
#include <stdexcept>

namespace starter {

struct Settings {
    int numRounds = 1; // rounds per game
    int maxValue = 0;  // numbers are drawn from 1 to maxValue
};

// Settings from which no round can be made.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Outcome { Ignored, Right, Wrong };

class Game {
public:
    // A new game: the counters to 0 and the first round drawn. A round count below 1 plays
    // one round. Throws SettingsError when maxValue is below 2.
    void Start(const Settings &settings, kgame::RandomSource &random);
    // The player picks number 0 or 1. After an answer the next round is drawn, unless that
    // was the last. A pick out of range or after the last round is ignored.
    Outcome Pick(int which, kgame::RandomSource &random);

    const std::array<int, 2> &Values() const { return m_values; }
    int Answered() const { return m_answered; }
    int Right() const { return m_right; }
    int NumRounds() const { return m_settings.numRounds; }
    bool Over() const { return m_answered >= m_settings.numRounds; }
    // Right answers / rounds × 100, unrounded; 0 before a start.
    double Score() const;
    // Rounds answered / rounds × 100.
    double Progress() const;

private:
    void Draw(kgame::RandomSource &random);

    Settings m_settings{0, 0};
    std::array<int, 2> m_values{};
    int m_answered = 0;
    int m_right = 0;
};

} // namespace starter
