#pragma once
// The sudoku board and the engine that works on it: candidates and rating, the seeded
// search, the generator, the play with pencil marks and undo, the saved game. Its state
// comes in four parts with one job each: the game (what undo restores and a file saves),
// the interface (the chosen digit), the settings, and the search's scratch. Qt-free; the
// display, the event loop, the clock, the host and the message texts are reached through
// EngineServices.h.
#include "EngineServices.h"
#include "GameType.h"
#include "Grid.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sudoku {

class SavedGameBytes;

struct PencilMark {
    bool Flag = false;
    int Kind = 0; // 1: placed with Shift held
};

// One undo step: copies of the player's grid and of the pencil marks.
struct Snapshot {
    sudoku::Grid Grid;
    std::vector<PencilMark> Pencil;
};

// The candidates of every cell: bit d set while digit d may still go there.
using CandidateFlags = std::array<std::uint16_t, MaxCells>;

// Work done since the counters were last cleared; deterministic for a game number.
struct WorkCounters {
    std::uint64_t steps = 0;    // search steps (calls of SolveBacktrack)
    std::uint64_t draws = 0;    // seeded draws
    std::uint64_t rebuilds = 0; // candidate rebuilds (calls of BuildCandidates)
    std::uint64_t attempts = 0; // uniqueness checks of the generator
};

// The game itself: what the player plays, what undo restores and what a saved game holds.
struct GameState {
    Grid Solution;
    Grid Puzzle;  // the givens
    Grid Guesses; // the player's grid
    std::vector<PencilMark> PencilMarks; // n*n*n records, see Board::pencil()
    std::vector<Snapshot> History;       // slot i is snapshot i + 1
    int HistoryPos = 0;
    int HistoryTop = 0;
    bool m_PuzzleOn = false;
    bool m_SolveMode = false;
    std::int32_t GameNumber = 0;
    int EmptyAtStart = 0; // base of the score and the progress
};

// What the player has chosen on screen; undo leaves it alone.
struct InterfaceState {
    int SelectedDigit = 0;
    bool HelpWarningPending = false;
};

// The settings the play and the drawing read.
struct PlaySettings {
    int Difficulty = 0; // index into the grid type's arrays; kept within them
    bool ClickPencilledNumbers = false;
    bool HighlightSelectedNumber = false;
    bool NumberFollowsMouse = false;
};

// The searches' working state: thrown away between games and never saved.
struct SolverScratch {
    Grid ScratchGrid;                            // the generator's copy for counting
    Grid CellTypes;                              // 0 none, 1 single by elimination, 2 hidden single
    std::array<int, MaxCells> CandidateCounts{}; // by cell number
    bool RatingMode = false;
    int SymmetryOverride = -1;
    double Deadline = 0; // monotonic seconds; 0 = no deadline
    std::int32_t SeedCounter = 0;
    int Rating = 0;
    float RunningScore = 0;
    float OptionsScore = 0;
    std::vector<std::string> SolveLog; // entry i is search depth i + 1
    int SolutionCount = 0;
    WorkCounters Counters;
};

class Board {
public:
    Board();

    // The services; nullptr puts back the built-in stand-in (no screen, system clock, no
    // texts, boxes answered with Yes/OK).
    void setView(BoardView *view);
    void setYieldHook(YieldHook *hook);
    void setClock(Clock *clock);
    void setTexts(TextSource *texts);
    void setMessageBoxes(MessageBoxes *boxes);
    void setPlayHost(PlayHost *host);
    // The least time between two yields to the event loop, in seconds.
    void setYieldInterval(double seconds) { m_yieldInterval = seconds; }

    // ---- Grid type and board state ----
    GameTypePtr CurGameType;
    GameState game;
    InterfaceState ui;
    PlaySettings settings;
    SolverScratch solver;

    int side() const { return m_n; }
    PencilMark &pencil(int x, int y, int d) { return game.PencilMarks[((y - 1) * m_n + (x - 1)) * m_n + (d - 1)]; }
    int &Count(int x, int y) { return solver.CandidateCounts[cellNumber(x, y, m_n)]; }
    int Count(int x, int y) const { return solver.CandidateCounts[cellNumber(x, y, m_n)]; }

    // Makes a grid type current: clears the grids and pencil marks and re-creates the
    // candidate tables; a DigitMode above 0 replaces the type's own, and a difficulty past
    // the type's last is lowered to it.
    void SetGameType(GameTypePtr type, int digitMode = -1);
    void ResetGrid(Grid &grid) const { grid.reset(m_n); }
    void InitGrid(Grid &grid) const { grid.reset(m_n); }
    void ClearAllGrids();
    void ClearSelection();
    void SetSolveMode(bool on) { game.m_SolveMode = on; }
    void SetPuzzleOn(bool on) { game.m_PuzzleOn = on; }
    // Turns the prepared puzzle into a game.
    void StartPlay();
    void ResetHistory();

    int CountEmpty() const { return game.Guesses.countEmpty(); }
    static int CountEmptyIn(const Grid &grid) { return grid.countEmpty(); }
    int CountSolvedCells() const;
    // Share of the game done and the score, in percent; 0 before a game exists.
    double ProgressPercent() const;
    double Score() const;

    // ---- Drawing through the view ----
    // One cell on the back buffer; a non-empty symbol first clears the cell's pencil marks.
    void DrawCell(int x, int y, int value, const CellStyle &style);
    // The whole board from a grid; cells are shaded as givens by the puzzle unless
    // plainGivens. Paints.
    void DisplayGrid(const Grid &grid, bool plainGivens, bool check, int highlightDigit);
    // Every cell empty in the player's grid, with its background and pencil marks. Paints.
    void RedrawEmptyCells();
    // Clears the marks of one cell, or of every cell when x is 0.
    void ClearPencil(int x, int y);
    void PaintPuzzle() { m_view->paint(); }
    // The symbol of a cell value on a board of side n: digits, "0" for 10, letters above,
    // "*" and "-" for the generator's marks, "X" and "?" for n + 1 and n + 2.
    static std::string DigitText(int digit, int n);

    // ---- Play ----
    enum MouseButton { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
    static constexpr int ShiftKey = 1;
    // A press on the board over cell (cx, cy) and pencil slot `slot`; `shift` holds the
    // modifier bits (1 Shift, 2 Ctrl, 4 Alt). Nothing of the board is touched after a
    // press that ended the game.
    void BoardClick(int button, int shift, int cx, int cy, int slot);
    // The keypad's choice: highlights the digit's cells and marks while a game runs.
    void DigitSelected(int digit);
    void Undo();
    void Redo();
    void PushHistory();
    // The wheel steps the selected digit round 1..n.
    void MouseWheel(int rotation);
    // Shows the solution with the player's mistakes in red and ends play (no game over).
    void ShowSolutions(bool confirm = true);
    void ShowGuesses() { DisplayGrid(game.Guesses, false, false, ui.SelectedDigit); }
    // True when the grid was full: the game is over and the host has been told.
    bool CheckComplete();
    // Back to the givens after a yes to the question; pencil marks cleared.
    void RestartPuzzle();
    // True when help may be given: asks first when this game has had none yet.
    bool ConfirmHelp();
    // The two help items of the board's pop-up menu, for one cell.
    void RevealSquare(int x, int y);
    void PencilSquare(int x, int y);
    // Every pencil mark cleared, with the erase sound.
    void ClearAllPencilMarks();
    // Makes another grid type current, after asking when a game would be abandoned.
    // False when the player said no.
    bool ChangeGridType(const GameTypePtr &type, bool confirm);
    // The grid typed in solve mode becomes the puzzle when it has a solution.
    void AcceptEnteredPuzzle();
    void ReportProgress();
    bool inputAccepted() const { return (game.m_PuzzleOn || game.m_SolveMode) && !m_generating; }

    // ---- Saved game ----
    // Reads a saved game from the file's bytes, step by step: a broken header or state
    // line throws EngineError (nothing caught); the state line's grid type and flags take
    // effect before any grid is read; a bad grid or pencil line shows the load error
    // and keeps the grids read so far; a foreign header shows the version message. Only
    // the lines the game needs are taken from the file.
    void LoadGame(SavedGameBytes &file, const colGameType &catalogue);
    void LoadGame(const std::string &bytes, const colGameType &catalogue);

    // ---- Candidates and rating ----
    void BuildCandidates(const Grid &grid, CandidateFlags &flags, int &empties, bool forEmpty,
                         int &minCount);
    void MinCandidateCount(const Grid &grid, int &minCount) const;
    void FindHiddenSingles(const Grid &grid, CandidateFlags &flags, bool &changed);
    void FindLockedCandidates(const Grid &grid, CandidateFlags &flags, bool &changed);
    void SolveLogically(const Grid &grid, CandidateFlags &flags, int &empties, bool forEmpty,
                        int &minCount);
    bool EliminateFromPeers(CandidateFlags &flags, int x, int y, int digit);

    // ---- Search ----
    void SolveAndCount(Grid &grid);
    bool SolveBacktrack(Grid &grid, int step, bool stopAtFirst, CandidateFlags &flags,
                        int &empties);
    std::vector<int> OrderCellsByCandidates();
    void ShuffleList(std::vector<int> &list);
    float SeededRandom();
    void SetSeedCounter(std::int32_t value) { solver.SeedCounter = value; }
    void SetGameNumber(std::int32_t &gameNum);
    // The rating 0 to 3 of the player's grid; works on a copy of it. Refused with
    // EngineError::PuzzleBeingMade while a puzzle is made.
    int Difficulty();
    void PickFewestCandidateCell(const Grid &grid, int &x, int &y);
    static bool GridsAgree(const Grid &a, const Grid &b, bool acceptFilled);

    // ---- Generator ----
    // Refused with EngineError::PuzzleBeingMade while a puzzle is made.
    void NewGame(std::int32_t gameNum, int symmetry = -1);
    bool isGenerating() const { return m_generating; }
    // The cells that go with (x, y) under a symmetry code, in the code's order, the cell
    // itself first.
    static std::vector<std::pair<int, int>> SymmetryGroup(int code, int n, int x, int y);

private:
    struct RemovedCell {
        int x, y, value;
    };

    void CreatePuzzle(int removeCount);
    void RemoveGiven(int x, int y, std::vector<RemovedCell> &group, std::vector<bool> &tried);
    void shuffledIdentity(std::vector<int> &list);
    bool pickStepCell(const Grid &grid, int &cellOut);
    // The search without the logical techniques, on bit sets; false when the grid and
    // flags are not what a rebuild gives (the general search then runs instead).
    struct PlainSearch;
    friend struct PlainSearch;
    bool plainSearch(Grid &grid, bool stopAtFirst, const CandidateFlags &flags, int &empties, bool &result);
    void makePeers();
    // `struck` gets the cells whose count went down, struckCount how many.
    void placedCandidates(const Grid &grid, const CandidateFlags &flags, CandidateFlags &next, int k, int v,
                          int &empties, int &minCount, std::uint8_t *struck, int &struckCount);
    std::string logLine(int x, int y, int digit, int c, int ones, int e) const;
    void showMessage(int number, int style, int *answer = nullptr);
    void yieldIfDue(double now);
    void yieldNow();
    bool deadlinePassed(double now) const { return solver.Deadline > 0 && now > solver.Deadline; }

    int m_n = 0;
    int m_subX = 1;
    int m_subY = 1;
    std::uint16_t m_full = 0;
    std::array<int, MaxCells> m_boxOf{}; // box index of each cell number
    std::array<int, MaxCells> m_colOf{}; // x - 1
    std::array<int, MaxCells> m_rowOf{}; // y - 1
    // The peers of each cell (row, column and box but itself), made when first needed.
    std::array<std::array<std::uint8_t, 3 * MaxSide>, MaxCells> m_peers{};
    std::array<std::uint8_t, MaxCells> m_peerCount{};
    int m_peerSide = 0, m_peerSubX = 0, m_peerSubY = 0;
    // The same peers as cell sets: bit c % 64 of word c / 64.
    std::array<std::array<std::uint64_t, 2>, MaxCells> m_peerSets{};

    BoardView *m_view;
    YieldHook *m_yield;
    Clock *m_clock;
    TextSource *m_texts;
    MessageBoxes *m_boxes;
    PlayHost *m_host;
    double m_yieldInterval = 0.005;
    double m_lastYield = 0;
    bool m_systemClock = true; // the built-in clock: real time, so a search may read it less often
    bool m_generating = false;
};

} // namespace sudoku
