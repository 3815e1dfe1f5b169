#pragma once
// Fakes for the engine's services and an independent solution counter for the tests.
#include "Board.h"

#include <functional>
#include <string>
#include <vector>

namespace sudoku::test {

// A clock the test moves by hand; each monotonic reading can also advance it by a step.
class FakeClock : public Clock {
public:
    double now = 1000.0;
    double stepPerRead = 0.0;
    double timeOfDay = 0.0;
    std::uint64_t seed = 42;
    int reads = 0;

    double monotonicSeconds() override
    {
        ++reads;
        const double t = now;
        now += stepPerRead;
        return t;
    }
    double secondsSinceMidnight() override { return timeOfDay; }
    std::uint64_t entropy() override { return seed; }
};

// Records the moments (fake clock times) at which the engine yields.
class RecordingYield : public YieldHook {
public:
    explicit RecordingYield(FakeClock &clock) : m_clock(clock) {}
    std::vector<double> at;
    void processEvents() override { at.push_back(m_clock.now); }

private:
    FakeClock &m_clock;
};

// Texts "T<number>" so the tests can see which message was shown.
class NumberTexts : public TextSource {
public:
    std::string GetString(int id, int maxLen) override
    {
        return maxLen == 256 ? "T" + std::to_string(id) : std::string("bad length");
    }
};

// Records the boxes shown and answers questions from a script (Yes when it runs out).
class ScriptedBoxes : public MessageBoxes {
public:
    std::vector<std::string> shown;
    std::vector<int> styles;
    std::vector<int> answers;
    int MsgBox(const std::string &text, int style) override
    {
        shown.push_back(text);
        styles.push_back(style);
        if (!(style & 4))
            return 1;
        if (answers.empty())
            return 6;
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

// Records what the generator draws, and can run a step at the first removal.
class RecordingView : public BoardView {
public:
    int removed = 0;
    int restored = 0;
    int paints = 0;
    int displays = 0;
    std::vector<bool> busy;
    std::function<void()> onFirstRemoval;

    void clearBackBuffer() override { ++displays; }
    void drawCell(int, int, int value, const CellStyle &) override
    {
        if (value == RemovedMark && removed++ == 0 && onFirstRemoval)
            onFirstRemoval();
        if (value == RestoredMark)
            ++restored;
    }
    void paint() override { ++paints; }
    void setBusy(bool b) override { busy.push_back(b); }
};

// Counts solutions up to `limit` with a plain bit-mask search of its own, and checks a
// full grid, for side n with boxes boxW wide and boxH tall.
int countSolutions(const Grid &grid, int boxW, int boxH, int limit = 2);
bool isValidSolution(const Grid &grid, int boxW, int boxH);

// A board of the catalogue's grid type with that key.
Board boardOfType(int key);

// Builds a grid from rows of text ("12.4" per row, '.' empty), joined without separators.
Grid gridOf(int n, const std::string &cells);

} // namespace sudoku::test
