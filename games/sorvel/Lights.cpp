/*
 * The follow-the-lights game as a state machine with no screen. Start colours the lamps, makes a
 * first sequence of minLength lamps and waits LeadInMs on the step timer. Each firing of the step
 * timer moves the phase on: lead-in to playing, a shown mark to a fading one, and a faded mark to
 * a replay, a longer sequence or the end. The flash timer turns off the lit lamp and, while the
 * sequence plays, lights the next one. m_lit holds the one lamp alight, and Light and Clear are
 * the only places that change it. Clamped and Check prepare and test the settings before Start.
 */
#include "Lights.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sorvel {

Settings Clamped(Settings s)
{
    // Only values at or below zero are replaced; MinTime is raised to 100 whenever it is lower, so
    // 50 becomes 100.
    if (s.minLength <= 0)
        s.minLength = 3;
    if (s.minTime < 100)
        s.minTime = 100;
    if (s.onTime <= 0)
        s.onTime = 500;
    if (s.targetLength <= 0)
        s.targetLength = 10;
    return s;
}

std::string Check(const Settings &s)
{
    if (s.rows < 1 || s.cols < 1)
        return "Rows and Cols must both be at least 1 (they are " + std::to_string(s.rows) + " and " +
               std::to_string(s.cols) + ").";
    // Multiplied as long long so large row and column counts cannot overflow before the
    // comparison; 40 × 26 = 1040 fails against 1000.
    const long long n = 1LL * s.rows * s.cols;
    if (n < 2)
        return "A sequence needs at least two lamps to choose from (Rows and Cols are both 1).";
    if (n > MaxLamps)
        return std::to_string(s.rows) + " rows of " + std::to_string(s.cols) + " lamps make " + std::to_string(n) +
               ", more than the " + std::to_string(MaxLamps) + " the game can hold.";
    if (s.minLength > s.targetLength)
        return "MinLength (" + std::to_string(s.minLength) + ") is above TargetLength (" +
               std::to_string(s.targetLength) + "), so no sequence could win.";
    if (s.minLength > MaxStartLength)
        return "MinLength (" + std::to_string(s.minLength) + ") is more than the " + std::to_string(MaxStartLength) +
               " lamps a starting sequence can hold.";
    return {};
}

std::vector<int> ShuffleColours(kgame::RandomSource &random, int n)
{
    // A negative n gives an empty list.
    std::vector<int> colours(std::size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        colours[std::size_t(i)] = i % 4 + 1;
    for (int i = 0; i < n; ++i)
        std::swap(colours[std::size_t(i)], colours[std::size_t(kgame::DrawBelow(random, n))]);
    return colours;
}

int ShorterFlash(int onTime, int minTime)
{
    // nearbyint rounds in the current mode, to nearest with halves to even by default: 300 gives
    // 240, and 8000 with a minTime of 6000 gives 6400.
    return std::max(int(std::nearbyint(onTime * 0.8)), minTime);
}

void Game::Start(const Settings &settings)
{
    // Stopping first keeps a previous game's timers from firing into this one.
    Stop();
    m_settings = settings;
    m_best = 0;
    m_lit = -1;
    m_lastClicked = -1;
    // The colours come before NewSequence, because LampCount is the size of m_colours.
    m_colours = ShuffleColours(*m_random, settings.rows * settings.cols);
    m_position = 1;
    NewSequence();
    m_view.LengthChanged();
    m_phase = Phase::LeadIn;
    m_view.StartTimer(View::Timer::Step, LeadInMs);
}

void Game::Stop()
{
    m_view.StopTimer(View::Timer::Step);
    m_view.StopTimer(View::Timer::Flash);
    // Busy(true) is raised only in PlaySequence, so only a playing game has an hourglass to give
    // back.
    if (m_phase == Phase::Playing)
        m_view.Busy(false);
    // A game that never started stays Idle; any other game is Over.
    m_phase = m_phase == Phase::Idle ? Phase::Idle : Phase::Over;
}

void Game::NewSequence()
{
    // Only the first element is drawn freely; ExtendSequence draws every later one.
    m_sequence.assign(1, kgame::DrawBelow(*m_random, LampCount()));
    for (int i = 1; i < m_settings.minLength; ++i)
        ExtendSequence();
}

void Game::ExtendSequence()
{
    // At least two lamps (Check), so a different one is always drawn in the end.
    int next = 0;
    // Draws again until the lamp differs from the last one, so no lamp follows itself; the
    // sequence must not be empty.
    do
        next = kgame::DrawBelow(*m_random, LampCount());
    while (next == m_sequence.back());
    m_sequence.push_back(next);
}

void Game::PlaySequence()
{
    // The hourglass shows while the sequence plays; the label keeps the length the player
    // last saw until the sequence has been played.
    m_view.Busy(true);
    m_phase = Phase::Playing;
    m_playing = 0;
    FlashNext();
}

void Game::FlashNext()
{
    m_view.Sound("*shortbeep");
    Light(m_sequence[std::size_t(m_playing)]);
}

void Game::Light(int lamp)
{
    // Lighting a new lamp turns the old one off first, so at most one lamp is ever alight.
    // Lighting the same lamp again only restarts its timer.
    if (m_lit >= 0 && m_lit != lamp)
        Clear(m_lit);
    m_lit = lamp;
    m_view.LampChanged(lamp);
    // Restarting the flash timer gives every lighting its full onTime.
    m_view.StartTimer(View::Timer::Flash, m_settings.onTime);
}

void Game::Clear(int lamp)
{
    // A lamp that is not alight is ignored, so the view hears of no change that did not happen.
    if (m_lit != lamp)
        return;
    m_lit = -1;
    m_view.StopTimer(View::Timer::Flash);
    m_view.LampChanged(lamp);
}

void Game::OnFlashTimer()
{
    if (m_lit >= 0)
        Clear(m_lit);
    if (m_phase != Phase::Playing)
        return;
    // The next flash starts as soon as the previous lamp is off.
    if (++m_playing < int(m_sequence.size())) {
        FlashNext();
        return;
    }
    // The player always starts again from the first element.
    m_position = 1;
    m_view.LengthChanged();
    m_phase = Phase::PlayerTurn;
    m_view.Busy(false);
}

void Game::Click(int lamp)
{
    if (m_phase != Phase::PlayerTurn || lamp < 0 || lamp >= LampCount())
        return;
    Light(lamp);
    if (m_lastClicked >= 0 && m_lastClicked != lamp)
        Clear(m_lastClicked);
    m_lastClicked = lamp;

    // m_position counts from 1, so the expected element is at m_position − 1.
    if (lamp != m_sequence[std::size_t(m_position - 1)]) {
        m_view.Sound("*buzz");
        m_markRight = false;
    } else {
        // m_best is the longest run clicked right in one turn: one right click and then a wrong
        // one leaves it at 1.
        m_best = std::max(m_best, m_position);
        ++m_position;
        m_view.LengthChanged();
        // The sequence goes on, so no mark is shown yet and the phase stays with the player.
        if (m_position <= int(m_sequence.size())) {
            m_view.Sound("*shortbeep");
            return;
        }
        m_view.Sound("*ding");
        m_markRight = true;
    }
    m_view.ShowMark(m_markRight ? View::Mark::Right : View::Mark::Wrong, lamp);
    // Progress is reported only when a whole sequence has been clicked back.
    if (m_markRight)
        m_view.Progress(Score());
    m_phase = Phase::MarkShown;
    m_view.StartTimer(View::Timer::Step, MarkMs);
}

bool Game::OnStepTimer()
{
    switch (m_phase) {
    case Phase::LeadIn:
        PlaySequence();
        return false;
    case Phase::MarkShown:
        // After MarkMs the clicked lamp goes off while the mark stays up for FadeMs more.
        Clear(m_lastClicked);
        m_phase = Phase::MarkFading;
        m_view.StartTimer(View::Timer::Step, FadeMs);
        return false;
    case Phase::MarkFading:
        m_view.ShowMark(View::Mark::None, -1);
        // After a wrong click a fresh sequence of minLength is made; m_best is kept.
        if (!m_markRight) {
            NewSequence();
            PlaySequence();
            return false;
        }
        // The flash is shortened after every completed sequence, before the target is checked.
        m_settings.onTime = ShorterFlash(m_settings.onTime, m_settings.minTime);
        if (m_best >= m_settings.targetLength) {
            m_phase = Phase::Over;
            // The caller is left to end the game; no timer is started.
            return true;
        }
        ExtendSequence();
        PlaySequence();
        return false;
    default:
        return false;
    }
}

double Game::Score() const
{
    // A best of 3 against a target of 4 gives 75.
    return m_settings.targetLength > 0 ? double(m_best) / m_settings.targetLength * 100 : 0.0;
}

} // namespace sorvel
