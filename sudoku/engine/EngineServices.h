#pragma once
// What the engine needs of the world around it, as small interfaces: the board display,
// the event loop, the clock, the numbered language texts and the message box. The plug-in
// fills them with the real thing; tests fill them with fakes.
#include <cstdint>
#include <string>

namespace sudoku {

class Grid;

// How one cell is drawn.
struct CellStyle {
    bool given = false;           // the grey background of a given
    bool check = false;           // red where the player's grid differs from the solution
    bool skipFilled = false;      // leave a cell the player has filled alone
    bool forceBackground = false; // restore the cell's plain background first
    int highlightDigit = 0;       // a cell showing this digit is framed (setting permitting)
};

// The board on screen. The board tells it what to draw on its back buffer; paint() brings
// the back buffer to the screen. Which cells a whole-board redraw shades as givens, and
// which pencil marks a symbol clears, the board decides before it calls drawCell.
class BoardView {
public:
    virtual ~BoardView() = default;
    // Marks of the generator in drawCell: a cell taken away, a cell put back.
    static constexpr int RemovedMark = -1;
    static constexpr int RestoredMark = -2;

    // The grid type changed: the board takes its new size where it stands.
    virtual void layoutBoard() {}
    // The back buffer back to the plain background with its grid lines.
    virtual void clearBackBuffer() = 0;
    // One cell with a symbol (0 for none, or one of the marks above) and then the cell's
    // pencil marks, on the back buffer.
    virtual void drawCell(int x, int y, int value, const CellStyle &style) = 0;
    // Brings what was drawn to the screen.
    virtual void paint() = 0;
    // The hourglass while a puzzle is made.
    virtual void setBusy(bool busy) = 0;
    // The chosen digit was cleared (the follow-mouse caption empties).
    virtual void selectionCleared() {}
};

// What the play tells the host: sounds, progress and the end of the game. gameOver() may
// end the whole control before it returns.
class PlayHost {
public:
    virtual ~PlayHost() = default;
    virtual void playSound(const std::string &name) = 0;
    virtual void reportProgress(double percent) = 0;
    virtual void gameOver() = 0;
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
    void clearBackBuffer() override {}
    void drawCell(int, int, int, const CellStyle &) override {}
    void paint() override {}
    void setBusy(bool) override {}
};

class NullPlayHost : public PlayHost {
public:
    void playSound(const std::string &) override {}
    void reportProgress(double) override {}
    void gameOver() override {}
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
