// Play: drawing the board through the view, board presses (digits, erasing, two kinds of
// pencil marks), the undo history, the selected digit and the check of a full grid.
#include "Board.h"

#include <algorithm>

namespace sudoku {

namespace {
// Redraws one cell at its plain (or given) background: what a press leaves behind.
constexpr CellStyle kRedrawCell{false, false, false, true, 0};

// The answer variables start at 0 and are compared with AnswerYes or AnswerNo. A question that
// only stops on No therefore goes ahead when no answer is written, while RestartPuzzle needs a
// Yes.
constexpr int MsgShowSolution = 1019;
constexpr int MsgRestart = 1018;
constexpr int MsgConfirmHelp = 1022;
constexpr int MsgPuzzleAccepted = 1033;
constexpr int StyleYesNo = 36;
constexpr int StyleInformation = 64;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;
} // namespace

// ---- Drawing ----

std::string Board::DigitText(int digit, int n)
{
    if (digit == BoardView::RemovedMark)
        return "*";
    if (digit == BoardView::RestoredMark)
        return "-";
    if (digit == n + 1)
        return "X";
    if (digit == n + 2)
        return "?";
    if (digit > n + 2 || digit == 0)
        return {};
    if (digit < 10)
        return std::to_string(digit);
    if (digit == 10)
        return "0";
    // Past 10 the symbols are letters: 11 gives code 65, "A", and 16 gives "F".
    return std::string(1, char(54 + digit));
}

void Board::DrawCell(int x, int y, int value, const CellStyle &style)
{
    // With skipFilled, a cell that holds a guess is left as drawn.
    if (style.skipFilled && game.Guesses(x, y) > 0)
        return;
    // Any symbol, the generator's marks included, replaces the cell's pencil marks.
    if (value != 0 && value <= m_n + 2) {
        for (int d = 1; d <= m_n; ++d)
            pencil(x, y, d) = PencilMark{};
    }
    m_view->drawCell(x, y, value, style);
}

void Board::DisplayGrid(const Grid &grid, bool plainGivens, bool check, int highlightDigit)
{
    // Every cell is drawn into the cleared back buffer and shown by the single PaintPuzzle at the
    // end. A cell gets the given style when the puzzle has a symbol there, unless plainGivens is
    // set.
    m_view->clearBackBuffer();
    for (int x = 1; x <= m_n; ++x)
        for (int y = 1; y <= m_n; ++y)
            DrawCell(x, y, grid(x, y), CellStyle{game.Puzzle(x, y) > 0 && !plainGivens, check, false, false, highlightDigit});
    PaintPuzzle();
}

void Board::RedrawEmptyCells()
{
    for (int x = 1; x <= m_n; ++x)
        for (int y = 1; y <= m_n; ++y)
            DrawCell(x, y, 0, CellStyle{false, false, true, true, 0});
    PaintPuzzle();
}

void Board::ClearPencil(int x, int y)
{
    // An x of 0 clears every cell's marks and redraws the empty cells. A cell outside 1..n is
    // ignored, and a cell inside it loses only its own marks, with no redraw.
    if (x != 0) {
        if (x < 1 || x > m_n || y < 1 || y > m_n)
            return;
        for (int d = 1; d <= m_n; ++d)
            pencil(x, y, d) = PencilMark{};
        return;
    }
    game.PencilMarks.assign(size_t(m_n) * m_n * m_n, PencilMark{});
    RedrawEmptyCells();
}

// ---- Board presses ----

void Board::BoardClick(int button, int shift, int cx, int cy, int slot)
{
    if (!inputAccepted() || cx < 1 || cx > m_n || cy < 1 || cy > m_n)
        return;
    slot = std::clamp(slot, 1, m_n);
    int d = ui.SelectedDigit;
    const char *pending = nullptr;

    // When that option is on, a press on a pencilled slot acts with the slot's digit in place of
    // the selected one. A left press also makes that digit the selected one.
    if (settings.ClickPencilledNumbers && pencil(cx, cy, slot).Flag) {
        d = slot;
        if (button == LeftButton)
            ui.SelectedDigit = slot;
    }

    const bool given = game.Puzzle(cx, cy) != 0;
    if (!given && d == 0 && game.m_PuzzleOn) {
        // Without a digit any button erases.
        if (game.Guesses(cx, cy) > 0) {
            // The first change of a game first records the unchanged board, so Undo has a state to
            // go back to.
            if (game.HistoryTop == 0)
                PushHistory();
            game.Guesses(cx, cy) = 0;
            m_host->playSound("Delete");
            DrawCell(cx, cy, 0, kRedrawCell);
            PushHistory();
        }
    } else if (button == RightButton) {
        if (game.HistoryTop == 0)
            PushHistory();
        if (game.Guesses(cx, cy) > 0 && !given) {
            game.Guesses(cx, cy) = 0;
            m_host->playSound("Delete");
            DrawCell(cx, cy, 0, kRedrawCell);
        } else if (game.Guesses(cx, cy) == 0 && d > 0 && d <= m_n && game.m_PuzzleOn) {
            PencilMark &mark = pencil(cx, cy, d);
            mark.Flag = !mark.Flag;
            // Shift marks the pencil kind as 1, and any other press marks it as 0. Toggling off
            // also rewrites the kind.
            mark.Kind = shift == ShiftKey ? 1 : 0;
            m_host->playSound(mark.Flag ? "Pencil" : "Delete");
            DrawCell(cx, cy, 0, kRedrawCell);
        }
        // Recorded even when nothing changed, so undo steps stay one per press.
        PushHistory();
    } else if (given) {
        // Guesses holds the givens too, so a press on a given selects its digit.
        ui.SelectedDigit = game.Guesses(cx, cy);
    } else {
        if (game.HistoryTop == 0)
            PushHistory();
        if (d > 0 && d <= m_n) {
            game.Guesses(cx, cy) = d;
            // The placement sound waits until after CheckComplete. A move that fills the board
            // plays only the ding or buzz, because CheckComplete returns true first.
            pending = "*Click";
            DrawCell(cx, cy, d, CellStyle{false, false, false, true, ui.SelectedDigit});
        }
        PushHistory();
    }

    PaintPuzzle();
    ReportProgress();
    // The host may end this board inside CheckComplete: nothing is touched after it.
    if (CheckComplete())
        return;
    if (pending)
        m_host->playSound(pending);
}

void Board::DigitSelected(int digit)
{
    ui.SelectedDigit = digit;
    if (!inputAccepted())
        return;
    DisplayGrid(game.Guesses, false, false, digit);
    RedrawEmptyCells();
}

void Board::MouseWheel(int rotation)
{
    if (m_n == 0)
        return;
    // A rotation below 1, including 0, steps down. The steps wrap: with n = 9, 9 goes up to 1, and
    // 0 or 1 goes down to 9.
    int d = ui.SelectedDigit + (rotation < 1 ? -1 : 1);
    if (d > m_n)
        d = 1;
    if (d < 1)
        d = m_n;
    ui.SelectedDigit = d;
}

void Board::ShowSolutions(bool confirm)
{
    if (confirm) {
        int answer = 0;
        showMessage(MsgShowSolution, StyleYesNo, &answer);
        if (answer == AnswerNo)
            return;
    }
    DisplayGrid(game.Solution, false, true, 0);
    game.m_PuzzleOn = false;
}

// ---- History ----

void Board::PushHistory()
{
    // History grows 100 snapshots at a time. HistoryPos counts the stored snapshots, so snapshot p
    // is at index p - 1. Setting HistoryTop to the new position drops any redo steps past it.
    if (game.HistoryPos >= int(game.History.size()))
        game.History.resize(size_t(game.HistoryPos) + 100);
    ++game.HistoryPos;
    game.HistoryTop = game.HistoryPos;
    Snapshot &s = game.History[size_t(game.HistoryPos) - 1];
    s.Grid = game.Guesses;
    s.Pencil = game.PencilMarks;
}

void Board::Undo()
{
    // Snapshot 1 is the board before the first change, so undo stops there.
    if (game.HistoryPos > 1 && m_n > 0) {
        --game.HistoryPos;
        const Snapshot &s = game.History[size_t(game.HistoryPos) - 1];
        game.Guesses = s.Grid;
        game.PencilMarks = s.Pencil;
        DisplayGrid(game.Guesses, false, false, ui.SelectedDigit);
    }
    ReportProgress();
}

void Board::Redo()
{
    // Redo can only go as far as HistoryTop, the last snapshot pushed.
    if (game.HistoryPos < game.HistoryTop && m_n > 0) {
        ++game.HistoryPos;
        const Snapshot &s = game.History[size_t(game.HistoryPos) - 1];
        game.Guesses = s.Grid;
        game.PencilMarks = s.Pencil;
        DisplayGrid(game.Guesses, false, false, ui.SelectedDigit);
    }
    ReportProgress();
}

// ---- Completion ----

void Board::ReportProgress() { m_host->reportProgress(ProgressPercent()); }

bool Board::CheckComplete()
{
    // Returns true only when play is on and no guess cell is empty. It then ends play, and the
    // host learns of it through gameOver.
    if (!game.m_PuzzleOn || m_n == 0 || CountEmptyIn(game.Guesses) != 0)
        return false;
    PaintPuzzle();
    SetPuzzleOn(false);
    // The ding needs the solved-cell count to match the number of cells that were empty at the
    // start, and any other count buzzes.
    m_host->playSound(CountSolvedCells() == game.EmptyAtStart ? "*ding" : "*buzz");
    m_host->gameOver();
    return true;
}

// ---- Help, restart, grid type and a puzzle of the player's own ----

void Board::RestartPuzzle()
{
    if (!game.m_PuzzleOn)
        return;
    int answer = 0;
    showMessage(MsgRestart, StyleYesNo, &answer);
    if (answer != AnswerYes)
        return;
    // The guesses go back to the givens, every pencil mark is cleared, and the next help request
    // asks for confirmation again.
    game.Guesses = game.Puzzle;
    DisplayGrid(game.Puzzle, false, false, 0);
    ClearPencil(0, 0);
    ui.HelpWarningPending = true;
}

bool Board::ConfirmHelp()
{
    // While the warning is pending, the player is asked. A No keeps it pending and refuses the
    // help, and any other answer clears it.
    if (!ui.HelpWarningPending)
        return true;
    int answer = 0;
    showMessage(MsgConfirmHelp, StyleYesNo, &answer);
    if (answer == AnswerNo)
        return false;
    ui.HelpWarningPending = false;
    return true;
}

void Board::RevealSquare(int x, int y)
{
    if (!game.m_PuzzleOn || x < 1 || x > m_n || y < 1 || y > m_n || !ConfirmHelp())
        return;
    game.Guesses(x, y) = game.Solution(x, y);
    DrawCell(x, y, game.Guesses(x, y), CellStyle{false, false, false, true, ui.SelectedDigit});
    PaintPuzzle();
    m_host->playSound("*click");
    CheckComplete();
}

void Board::PencilSquare(int x, int y)
{
    if (!game.m_PuzzleOn || x < 1 || x > m_n || y < 1 || y > m_n || !ConfirmHelp())
        return;
    // A symbol-less draw over the cell as it stands: only its marks.
    DrawCell(x, y, 0, CellStyle{});
    PaintPuzzle();
    m_host->playSound("Pencil");
}

void Board::ClearAllPencilMarks()
{
    ClearPencil(0, 0);
    m_host->playSound("delete");
}

bool Board::ChangeGridType(const GameTypePtr &type, bool confirm)
{
    if (!type)
        throw EngineError(91, "Object variable or With block variable not set");
    // The player is asked only when confirm is set and a game or solve mode is on. A No leaves
    // everything unchanged and returns false.
    if ((game.m_PuzzleOn || game.m_SolveMode) && confirm &&
        m_boxes->MsgBox("Abandon current game and change to " + type->Name + "?", StyleYesNo) == AnswerNo)
        return false;
    SetPuzzleOn(false);
    SetGameType(type, -1);
    SetPuzzleOn(false);
    SetSolveMode(false);
    ClearSelection();
    return true;
}

void Board::AcceptEnteredPuzzle()
{
    // The hourglass goes whatever the search does.
    struct Busy {
        BoardView *view;
        ~Busy() { view->setBusy(false); }
    } busy{m_view};
    m_view->setBusy(true);
    DisplayGrid(game.Guesses, false, false, 0);
    // The search works on a copy, so the entered guesses stay as typed whatever it leaves in the
    // grid.
    Grid copy = game.Guesses;
    SolveAndCount(copy);
    // An entry with no solution is refused and redrawn as entered. An entry with one solution or
    // more becomes the puzzle, with game number 0.
    if (solver.SolutionCount < 1) {
        DisplayGrid(game.Guesses, false, false, 0);
        return;
    }
    game.GameNumber = 0;
    game.Puzzle = game.Guesses;
    DisplayGrid(game.Puzzle, false, false, 0);
    StartPlay();
    // The score and the progress count from this puzzle's empty cells.
    game.EmptyAtStart = CountEmpty();
    showMessage(MsgPuzzleAccepted, StyleInformation);
}

} // namespace sudoku
