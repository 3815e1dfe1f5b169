// The light sequences on fake timers: what the player sees and hears, and when.
#include "Lights.h"
#include "testing/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

using kgame::testing::ScriptedRandom;
using sorvel::Game;
using sorvel::View;

namespace {

// A view whose timers run on a clock the test moves, and which writes what it is asked
// to show into a log.
class FakeView : public View {
public:
    Game *game = nullptr;
    int now = 0;
    std::vector<std::string> log;
    std::map<Timer, int> due;
    bool busy = false;
    Mark mark = Mark::None;
    int gameOverAt = -1;

    void StartTimer(Timer timer, int ms) override { due[timer] = now + ms; }
    void StopTimer(Timer timer) override { due.erase(timer); }
    void LampChanged(int lamp) override
    {
        log.push_back((game->LampOn(lamp) ? "on " : "off ") + std::to_string(lamp) + " @" + std::to_string(now));
    }
    void Sound(std::string_view name) override { log.push_back(std::string(name)); }
    void ShowMark(Mark m, int lamp) override
    {
        mark = m;
        log.push_back(m == Mark::None ? "hide mark" : (m == Mark::Right ? "tick " : "cross ") + std::to_string(lamp));
    }
    void Progress(double percent) override { log.push_back("progress " + std::to_string(int(percent))); }
    // The label's updates (with the length it then reads) and the hourglass, timed.
    std::vector<std::string> label;
    void LengthChanged() override
    {
        label.push_back("length " + std::to_string(game->Sequence().size()) + " @" + std::to_string(now));
    }
    void Busy(bool b) override
    {
        busy = b;
        label.push_back((b ? "hourglass @" : "pointer @") + std::to_string(now));
    }

    // Moves the clock on by ms, firing every timer that falls due on the way, in order.
    void Advance(int ms)
    {
        const int end = now + ms;
        while (!due.empty()) {
            auto next = due.begin();
            for (auto it = due.begin(); it != due.end(); ++it)
                if (it->second < next->second)
                    next = it;
            if (next->second > end)
                break;
            const Timer timer = next->first;
            now = next->second;
            due.erase(next);
            if (timer == Timer::Flash)
                game->OnFlashTimer();
            else if (game->OnStepTimer())
                gameOverAt = now;
        }
        now = end;
    }
    // Runs the timers until the player may click (or the game is over).
    void UntilPlayerTurn()
    {
        for (int i = 0; i < 10000 && game->CurrentPhase() != Game::Phase::PlayerTurn &&
                        game->CurrentPhase() != Game::Phase::Over;
             ++i)
            Advance(1);
    }
    void Clear() { log.clear(); }
};

sorvel::Settings Grid(int rows, int cols, int minLength = 3, int target = 10, int onTime = 500,
                      int minTime = 100)
{
    return sorvel::Clamped({minLength, minTime, onTime, target, rows, cols});
}

// Draws for the colour shuffle that leave the colours in turn.
void ScriptColours(ScriptedRandom &r, int n)
{
    for (int i = 0; i < n; ++i)
        r.AddPick(i, n);
}

struct Fixture {
    ScriptedRandom random;
    FakeView view;
    Game game{view, random};
    Fixture() { view.game = &game; }

    // Starts with the lamps of `sequence` (one draw each, no redraws needed).
    void Start(const sorvel::Settings &s, const std::vector<int> &sequence)
    {
        const int n = s.rows * s.cols;
        ScriptColours(random, n);
        for (int lamp : sequence)
            random.AddPick(lamp, n);
        game.Start(s);
    }
    // Clicks the whole current sequence back.
    void Repeat()
    {
        for (int lamp : std::vector<int>(game.Sequence()))
            game.Click(lamp);
    }
};

} // namespace

TEST(LightsSettings, MissingValuesTakeDefaultsAndUnplayableGridsAreRefused)
{
    const sorvel::Settings d = sorvel::Clamped({0, 0, 0, 0, 2, 2});
    EXPECT_EQ(d.minLength, 3);
    EXPECT_EQ(d.minTime, 100);
    EXPECT_EQ(d.onTime, 500);
    EXPECT_EQ(d.targetLength, 10);
    EXPECT_EQ(sorvel::Clamped({3, 50, 80, 10, 2, 2}).onTime, 80) << "not raised to MinTime at the start";
    EXPECT_EQ(sorvel::Clamped({3, 99999, 99999, 10, 2, 2}).onTime, 99999) << "no longest flash";
    EXPECT_EQ(sorvel::Clamped({3, 99999, 99999, 10, 2, 2}).minTime, 99999);

    struct Case {
        int rows, cols, minLength, target;
        const char *refusal; // a piece of the refusal, or null for a game
    };
    for (Case c : {Case{2, 2, 3, 10, nullptr}, Case{1, 2, 3, 10, nullptr}, Case{2, 1, 3, 10, nullptr},
                   Case{5, 7, 3, 100, nullptr}, Case{6, 2, 3, 10, nullptr}, Case{2, 8, 3, 10, nullptr},
                   Case{10, 12, 3, 10, nullptr}, Case{2, 2, 3, 101, nullptr}, Case{2, 2, 5, 5, nullptr},
                   Case{2, 2, 3, 1000000, nullptr}, Case{25, 40, 3, 10, nullptr},
                   Case{0, 3, 3, 10, "at least 1"}, Case{3, 0, 3, 10, "at least 1"},
                   Case{-1, -4, 3, 10, "at least 1"}, Case{1, 1, 3, 10, "two lamps"},
                   Case{2, 2, 6, 5, "no sequence could win"}, Case{40, 26, 3, 10, "more than the 1000"},
                   Case{65536, 65536, 3, 10, "more than the 1000"},
                   Case{2, 2, 2000000, 2000000, "starting sequence"}}) {
        const sorvel::Settings s = sorvel::Clamped({c.minLength, 0, 0, c.target, c.rows, c.cols});
        const std::string refusal = sorvel::Check(s);
        if (!c.refusal)
            EXPECT_EQ(refusal, "") << c.rows << "×" << c.cols << " " << c.minLength << "→" << c.target;
        else
            EXPECT_NE(refusal.find(c.refusal), std::string::npos)
                << c.rows << "×" << c.cols << " " << c.minLength << "→" << c.target << ": " << refusal;
    }
}

TEST(LightsSequence, NoLampFlashesTwiceInARow)
{
    // With two lamps the sequence alternates; a draw of the last lamp is drawn again.
    Fixture f;
    ScriptColours(f.random, 2);
    for (double u : {0.1, 0.2, 0.7, 0.9, 0.3})
        f.random.Add(u); // 0, (0 again) 1, (1 again) 0
    f.game.Start(Grid(1, 2));
    EXPECT_EQ(f.game.Sequence(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(f.random.Left(), 0u);

    kgame::DefaultRandom random;
    random.Seed(11);
    FakeView view;
    Game game(view, random);
    view.game = &game;
    game.Start(Grid(3, 3, 100, 100));
    for (std::size_t i = 1; i < game.Sequence().size(); ++i)
        ASSERT_NE(game.Sequence()[i], game.Sequence()[i - 1]);
}

TEST(LightsSequence, PlaysOneLampAfterAnotherThenHandsOver)
{
    Fixture f;
    f.Start(Grid(2, 2, 3, 10, 400), {2, 0, 3});
    EXPECT_FALSE(f.game.InputOn());
    f.game.Click(2); // refused before the sequence has played
    EXPECT_EQ(f.game.Position(), 1);
    f.view.Advance(2000);
    EXPECT_EQ(f.view.log, (std::vector<std::string>{"*shortbeep", "on 2 @500", "off 2 @900", "*shortbeep",
                                                    "on 0 @900", "off 0 @1300", "*shortbeep", "on 3 @1300",
                                                    "off 3 @1700"}));
    EXPECT_TRUE(f.game.InputOn());
    EXPECT_FALSE(f.view.busy);
}

TEST(LightsSequence, TheLabelChangesWhenASequenceHasPlayedAndTheHourglassOnlyWhileItPlays)
{
    Fixture f;
    f.Start(Grid(2, 2, 3, 10, 400), {2, 0, 3});
    // The lead-in: the label reads the first length, and no hourglass yet.
    f.view.Advance(499);
    EXPECT_EQ(f.view.label, (std::vector<std::string>{"length 3 @0"}));
    f.view.UntilPlayerTurn();
    EXPECT_EQ(f.view.label, (std::vector<std::string>{"length 3 @0", "hourglass @500", "length 3 @1700",
                                                      "pointer @1700"}));

    // Repeated: the label is written at each right click; no hourglass while the tick is up,
    // and the longer sequence shows only once it has played.
    f.view.label.clear();
    f.random.AddPick(1, 4);
    f.Repeat();
    EXPECT_EQ(f.view.label, (std::vector<std::string>{"length 3 @1700", "length 3 @1700", "length 3 @1700"}));
    f.view.label.clear();
    f.view.Advance(f.game.MarkMs + f.game.FadeMs - 1);
    EXPECT_TRUE(f.view.label.empty());
    f.view.UntilPlayerTurn();
    EXPECT_EQ(f.view.label, (std::vector<std::string>{"hourglass @2200", "length 4 @3480", "pointer @3480"}));

    // A wrong click: the cross without an hourglass, and the label drops back to the
    // starting length only when the new sequence has played.
    f.view.label.clear();
    for (int lamp : {0, 1, 2})
        f.random.AddPick(lamp, 4);
    f.game.Click(1);
    f.view.Advance(f.game.MarkMs + f.game.FadeMs - 1);
    EXPECT_TRUE(f.view.label.empty());
    EXPECT_FALSE(f.view.busy);
    f.view.UntilPlayerTurn();
    EXPECT_EQ(f.view.label, (std::vector<std::string>{"hourglass @3980", "length 3 @4940", "pointer @4940"}));
}

TEST(LightsSequence, ARepeatedSequenceGrowsAndFlashesShorterDownToTheFloor)
{
    Fixture f;
    f.Start(Grid(2, 2, 3, 20, 500, 100), {0, 1, 2});
    std::vector<int> onTimes;
    for (int round = 0; round < 8; ++round) {
        f.view.UntilPlayerTurn();
        ASSERT_EQ(int(f.game.Sequence().size()), 3 + round);
        f.random.AddPick((f.game.Sequence().back() + 1) % 4, 4); // the next element
        f.Repeat();
        EXPECT_EQ(f.view.mark, View::Mark::Right);
        f.view.Advance(f.game.MarkMs + f.game.FadeMs);
        onTimes.push_back(f.game.OnTime());
    }
    EXPECT_EQ(onTimes, (std::vector<int>{400, 320, 256, 205, 164, 131, 105, 100}));
}

TEST(LightsSequence, AWrongClickKeepsTheBestAndStartsAFreshSequence)
{
    Fixture f;
    f.Start(Grid(2, 2, 6, 10), {0, 1, 2, 3, 0, 1});
    f.view.UntilPlayerTurn();
    f.view.Clear();
    for (int lamp : {0, 1, 2})
        f.game.Click(lamp);
    f.game.Click(2); // element 4 is lamp 3
    EXPECT_EQ(f.view.log, (std::vector<std::string>{"on 0 @3500", "*shortbeep", "off 0 @3500", "on 1 @3500",
                                                    "*shortbeep", "off 1 @3500", "on 2 @3500", "*shortbeep",
                                                    "on 2 @3500", "*buzz", "cross 2"}));
    EXPECT_EQ(f.game.Best(), 3);
    EXPECT_FALSE(f.game.InputOn());
    f.game.Click(3); // clicks wait for the new sequence

    // 200 ms: the lamp goes off; 300 ms more: the cross goes and a new sequence of six plays.
    for (int lamp : {3, 2, 1, 0, 3, 2})
        f.random.AddPick(lamp, 4);
    f.view.Clear();
    f.view.Advance(499);
    EXPECT_EQ(f.view.log, (std::vector<std::string>{"off 2 @3700"}));
    f.view.Advance(1);
    EXPECT_EQ(f.view.log[1], "hide mark");
    EXPECT_EQ(f.game.Sequence(), (std::vector<int>{3, 2, 1, 0, 3, 2}));
    EXPECT_EQ(f.game.OnTime(), 500) << "a wrong answer keeps the flash length";
    f.view.UntilPlayerTurn();
    EXPECT_EQ(f.game.Position(), 1);
    EXPECT_EQ(f.game.Best(), 3);
}

TEST(LightsSequence, ReachingTheTargetEndsTheGameAfterTheTick)
{
    Fixture f;
    f.Start(Grid(2, 2, 3, 5), {0, 1, 2});
    std::vector<std::string> progress;
    for (int length = 3; length <= 5; ++length) {
        f.view.UntilPlayerTurn();
        ASSERT_EQ(f.view.gameOverAt, -1);
        if (length < 5)
            f.random.AddPick((f.game.Sequence().back() + 1) % 4, 4);
        f.view.Clear();
        f.Repeat();
        for (const std::string &line : f.view.log)
            if (line.rfind("progress", 0) == 0)
                progress.push_back(line);
        const int before = f.view.now;
        f.view.Advance(f.game.MarkMs + f.game.FadeMs);
        if (length == 5) {
            EXPECT_EQ(f.view.gameOverAt, before + 500);
        }
    }
    EXPECT_EQ(progress, (std::vector<std::string>{"progress 60", "progress 80", "progress 100"}));
    EXPECT_EQ(f.game.CurrentPhase(), Game::Phase::Over);
    EXPECT_DOUBLE_EQ(f.game.Score(), 100.0);
    EXPECT_FALSE(f.game.InputOn());
    EXPECT_TRUE(f.view.due.empty()) << "nothing runs after the end";
}

TEST(LightsSequence, StoppingMidSequenceLeavesNoTimerRunning)
{
    Fixture f;
    EXPECT_EQ(f.game.Score(), 0.0); // before a start
    f.Start(Grid(2, 2), {0, 1, 2});
    f.view.Advance(700); // the first lamp is alight
    ASSERT_EQ(f.game.CurrentPhase(), Game::Phase::Playing);
    f.game.Stop();
    EXPECT_TRUE(f.view.due.empty());
    EXPECT_FALSE(f.view.busy);
    f.game.Click(0);
    f.view.Advance(5000);
    EXPECT_EQ(f.game.CurrentPhase(), Game::Phase::Over);
}
