#pragma once
// What the engine needs of the world around it, as small interfaces: the board display,
// the event loop, the clock, the numbered language texts and the message box. The plug-in
// fills them with the real thing; tests fill them with fakes.
#include <cstdint>
#include <string>

namespace sudoku {

class Grid;

// The board on screen. The engine tells it what to show; it keeps its own back buffer and
// shows the result on paint().
class BoardView {
public:
    virtual ~BoardView() = default;
    // Marks of the generator in drawCell: a cell taken away, a cell put back.
    static constexpr int RemovedMark = -1;
    static constexpr int RestoredMark = -2;

    // Redraws the whole board from a grid (givens shaded by the board's puzzle).
    virtual void displayGrid(const Grid &grid) = 0;
    // Draws one cell with a symbol, 0 for empty, or one of the marks above.
    virtual void drawCell(int x, int y, int value) = 0;
    // Brings what was drawn to the screen.
    virtual void paint() = 0;
    // The hourglass while a puzzle is made.
    virtual void setBusy(bool busy) = 0;
    // The chosen digit was cleared (the follow-mouse caption empties).
    virtual void selectionCleared() {}
};

// Lets the user interface process its waiting events.
class YieldHook {
public:
    virtual ~YieldHook() = default;
    virtual void processEvents() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds: deadlines and the spacing of yields.
    virtual double monotonicSeconds() = 0;
    // The time of day in seconds since midnight: the choice among symmetry bits.
    virtual double secondsSinceMidnight() = 0;
    // A value that differs from run to run: the seed of a fresh game number.
    virtual std::uint64_t entropy() = 0;
};

// Numbered texts of the language library (the solve mode's messages).
class TextSource {
public:
    virtual ~TextSource() = default;
    virtual std::string GetString(int id, int maxLen) = 0;
};

// The host's modal message box; style 36 asks yes or no and returns 6 or 7.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual int MsgBox(const std::string &text, int style) = 0;
};

// Stand-ins for a board without a screen (benchmarks, batch generation).
class NullView : public BoardView {
public:
    void displayGrid(const Grid &) override {}
    void drawCell(int, int, int) override {}
    void paint() override {}
    void setBusy(bool) override {}
};

class NullYield : public YieldHook {
public:
    void processEvents() override {}
};

class SystemClock : public Clock {
public:
    double monotonicSeconds() override;
    double secondsSinceMidnight() override;
    std::uint64_t entropy() override;
};

class NoTexts : public TextSource {
public:
    std::string GetString(int, int) override { return {}; }
};

// Answers every box with OK (1), and a question with Yes (6).
class AcceptingBoxes : public MessageBoxes {
public:
    int MsgBox(const std::string &, int style) override { return (style & 4) ? 6 : 1; }
};

} // namespace sudoku
