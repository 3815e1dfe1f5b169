#include "Board.h"

#include <algorithm>

namespace sudoku {

namespace {
// The stand-ins hold no state, so every board may share them.
NullView g_nullView;
NullYield g_nullYield;
SystemClock g_systemClock;
NoTexts g_noTexts;
AcceptingBoxes g_acceptingBoxes;
NullPlayHost g_nullHost;
} // namespace

Board::Board()
    : m_view(&g_nullView), m_yield(&g_nullYield), m_clock(&g_systemClock), m_texts(&g_noTexts),
      m_boxes(&g_acceptingBoxes), m_host(&g_nullHost)
{
    // Allocates 100 undo slots up front.
    game.History.resize(100);
}

void Board::setView(BoardView *view) { m_view = view ? view : &g_nullView; }
void Board::setYieldHook(YieldHook *hook) { m_yield = hook ? hook : &g_nullYield; }
void Board::setClock(Clock *clock)
{
    m_clock = clock ? clock : &g_systemClock;
    // Records whether the built-in real-time clock is the one in use.
    m_systemClock = m_clock == &g_systemClock;
}
void Board::setTexts(TextSource *texts) { m_texts = texts ? texts : &g_noTexts; }
void Board::setMessageBoxes(MessageBoxes *boxes) { m_boxes = boxes ? boxes : &g_acceptingBoxes; }
void Board::setPlayHost(PlayHost *host) { m_host = host ? host : &g_nullHost; }

void Board::SetGameType(GameTypePtr type, int digitMode)
{
    CurGameType = std::move(type);
    if (digitMode > 0)
        CurGameType->DigitMode = digitMode;
    // Only a difficulty past the type's last is lowered: one below 0 stays, and the
    // generator refuses it.
    settings.Difficulty = std::min(settings.Difficulty, CurGameType->NumDifficulties());

    m_n = CurGameType->RowLen;
    m_subX = CurGameType->SubLenX;
    m_subY = CurGameType->SubLenY;
    // Bits 1..n are set and bit 0 is unused: for n = 9, 511 << 1 = 1022.
    m_full = std::uint16_t(((1u << m_n) - 1u) << 1);
    const int bands = m_n / m_subX;
    for (int k = 0; k < m_n * m_n; ++k) {
        const int x = cellX(k, m_n), y = cellY(k, m_n);
        // For n = 9 with 3 by 3 boxes, bands is 3, so cell x = 5, y = 4 falls in box (3 / 3) * 3 +
        // 4 / 3 = 4.
        m_boxOf[k] = ((y - 1) / m_subY) * bands + (x - 1) / m_subX;
        m_colOf[k] = x - 1;
        m_rowOf[k] = y - 1;
    }

    // Comes after m_n is set, because resetting the grids uses the new side.
    ClearAllGrids();
    m_view->layoutBoard();
    m_view->paint();
    solver.CandidateCounts.fill(0);
    solver.CellTypes.reset(m_n);
}

void Board::ClearAllGrids()
{
    ResetGrid(game.Puzzle);
    ResetGrid(game.Guesses);
    ResetGrid(game.Solution);
    ClearPencil(0, 0);
}

void Board::ClearSelection()
{
    ui.SelectedDigit = 0;
    m_view->selectionCleared();
}

void Board::StartPlay()
{
    SetPuzzleOn(true);
    SetSolveMode(false);
    // The player's grid starts as a copy of the givens.
    game.Guesses = game.Puzzle;
    ui.HelpWarningPending = true;
    ResetHistory();
    m_view->setBusy(false);
}

void Board::ResetHistory()
{
    game.HistoryPos = 0;
    game.HistoryTop = 0;
}

int Board::CountSolvedCells() const
{
    int solved = 0;
    for (int k = 0; k < m_n * m_n; ++k)
        solved += game.Puzzle.cell(k) == 0 && game.Guesses.cell(k) == game.Solution.cell(k);
    return solved;
}

double Board::ProgressPercent() const
{
    if (game.EmptyAtStart == 0)
        return 0;
    // With 50 empty at the start and 20 empty now, the progress is 100 - 40 = 60.
    return 100.0 - double(CountEmpty()) / double(game.EmptyAtStart) * 100.0;
}

double Board::Score() const
{
    if (game.EmptyAtStart == 0)
        return 0;
    // Only correct cells count, so a full grid with mistakes scores below its progress.
    return double(CountSolvedCells()) / double(game.EmptyAtStart) * 100.0;
}

void Board::showMessage(int number, int style, int *answer)
{
    const int a = m_boxes->MsgBox(m_texts->GetString(number, 256), style);
    if (answer)
        *answer = a;
}

void Board::yieldNow()
{
    m_yield->processEvents();
    // The time is read after the hook returns, so time spent handling events does not count toward
    // the next interval.
    m_lastYield = m_clock->monotonicSeconds();
}

void Board::yieldIfDue(double now)
{
    // Yields at most once per m_yieldInterval, which is 5 ms by default.
    if (now - m_lastYield >= m_yieldInterval)
        yieldNow();
}

} // namespace sudoku
