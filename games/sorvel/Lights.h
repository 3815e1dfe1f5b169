#pragma once
// The follow-the-lights game without a screen. Every wait is a timer the view runs for the
// model: the game never sleeps, so the host's words and the player's clicks can arrive at
// any moment, and a game dropped mid-sequence leaves nothing running.
#include "Random.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorvel {

struct Settings {
    int minLength = 0;    // starting sequence length
    int minTime = 0;      // shortest flash, ms
    int onTime = 0;       // first flash length, ms
    int targetLength = 0; // the length that wins
    int rows = 0;
    int cols = 0;
};

// What memory allows: each lamp is a window with pictures of its own, and the starting
// sequence is made whole at once. Far beyond any grid that fits on the screen.
constexpr int MaxLamps = 1000;
constexpr int MaxStartLength = 1000000;

// Fills in the defaults of missing values (MinLength 3, MinTime 100, OnTime 500,
// TargetLength 10); OnTime is not raised to MinTime.
Settings Clamped(Settings s);
// Why the settings cannot make a game that ends, or an empty text when they can: at
// least one row and column, two lamps or more (a sequence never repeats a lamp), and a
// starting length the target can be reached from.
std::string Check(const Settings &s);

// Colour numbers 1 to 4 in turn for n lamps, then each place exchanged with a random one.
std::vector<int> ShuffleColours(kgame::RandomSource &random, int n);
// The flash after a completed sequence: 20 % shorter, halves to even, not below minTime.
int ShorterFlash(int onTime, int minTime);

// What the game asks of its screen.
class View {
public:
    enum class Timer { Step, Flash };
    enum class Mark { None, Right, Wrong };

    virtual ~View() = default;
    // Starts (or restarts) a single-shot timer; the view calls the model back when it fires.
    virtual void StartTimer(Timer timer, int ms) = 0;
    virtual void StopTimer(Timer timer) = 0;
    virtual void LampChanged(int lamp) = 0;
    virtual void Sound(std::string_view name) = 0;
    // Shows the mark over a lamp, or hides both with Mark::None.
    virtual void ShowMark(Mark mark, int lamp) = 0;
    virtual void Progress(double percent) = 0;
    // The label with the sequence length is to be written again (at the start, after each
    // right click and when a sequence has been played).
    virtual void LengthChanged() = 0;
    // A sequence is playing (the hourglass), or has stopped playing.
    virtual void Busy(bool busy) = 0;
};

class Game {
public:
    enum class Phase {
        Idle,       // before the start
        LeadIn,     // a moment before the first sequence
        Playing,    // the sequence flashes
        PlayerTurn, // the player clicks it back
        MarkShown,  // a tick or a cross over the last clicked lamp
        MarkFading, // the lamp is off, the mark still up
        Over,
    };

    Game(View &view, kgame::RandomSource &random) : m_view(view), m_random(&random) {}

    // The source of the draws from now on (a game whose source is replaced).
    void UseRandom(kgame::RandomSource &random) { m_random = &random; }

    // A new game with checked settings (see Check): lamps coloured, the first sequence made
    // and played after a short lead-in.
    void Start(const Settings &settings);
    // A lamp click; refused unless it is the player's turn.
    void Click(int lamp);
    // The view's timers fire here. OnStepTimer returns true when the game is over: the
    // caller then ends it, as its last step.
    bool OnStepTimer();
    void OnFlashTimer();
    // Nothing more happens: timers stopped, clicks refused.
    void Stop();

    Phase CurrentPhase() const { return m_phase; }
    bool InputOn() const { return m_phase == Phase::PlayerTurn; }
    int LampCount() const { return int(m_colours.size()); }
    int Colour(int lamp) const { return m_colours[std::size_t(lamp)]; }
    bool LampOn(int lamp) const { return lamp == m_lit; }
    // The one lamp alight, or -1.
    int LitLamp() const { return m_lit; }
    const std::vector<int> &Sequence() const { return m_sequence; }
    // The sequence element the player must click next, from 1.
    int Position() const { return m_position; }
    int Best() const { return m_best; }
    int OnTime() const { return m_settings.onTime; }
    int TargetLength() const { return m_settings.targetLength; }
    // The best as a percentage of the target; 0 before a start.
    double Score() const;

    // Lead-in before the first sequence, and the two steps of a mark.
    static constexpr int LeadInMs = 500;
    static constexpr int MarkMs = 200;
    static constexpr int FadeMs = 300;

private:
    void NewSequence();
    void ExtendSequence();
    void PlaySequence();
    void FlashNext();
    void Light(int lamp);
    void Clear(int lamp);

    View &m_view;
    kgame::RandomSource *m_random;
    Settings m_settings;
    Phase m_phase = Phase::Idle;
    std::vector<int> m_colours;
    std::vector<int> m_sequence;
    int m_position = 1;
    int m_best = 0;
    int m_playing = 0;     // the sequence element flashing, from 0
    int m_lit = -1;        // the one lamp alight, or -1
    int m_lastClicked = -1;
    bool m_markRight = false;
};

} // namespace sorvel
