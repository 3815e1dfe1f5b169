// The puzzle generator: a seeded full grid, then givens taken away in groups of symmetric
// cells for as long as the puzzle keeps exactly one solution and the removal target is not
// passed. Cells whose symbol is most constrained are tried first.
#include "Board.h"

namespace sudoku {

std::vector<std::pair<int, int>> Board::SymmetryGroup(int code, int n, int x, int y)
{
    const int rx = n + 1 - x, ry = n + 1 - y;
    std::vector<std::pair<int, int>> g{{x, y}};
    switch (code) {
    case MirrorLeftRight: g.insert(g.end(), {{rx, y}}); break;
    case MirrorTopBottom: g.insert(g.end(), {{x, ry}}); break;
    case BothAxisMirrors: g.insert(g.end(), {{rx, ry}, {rx, y}, {x, ry}}); break;
    case AllSquareSymmetries:
        g.insert(g.end(), {{y, x}, {rx, y}, {ry, x}, {x, ry}, {y, rx}, {rx, ry}, {ry, rx}});
        break;
    case QuarterTurn: g.insert(g.end(), {{ry, x}, {y, rx}, {rx, ry}}); break;
    case HalfTurn: g.insert(g.end(), {{rx, ry}}); break;
    case MirrorMainDiagonal: g.insert(g.end(), {{y, x}}); break;
    case MirrorOtherDiagonal: g.insert(g.end(), {{ry, rx}}); break;
    case BothDiagonalMirrors: g.insert(g.end(), {{y, x}, {ry, rx}, {rx, ry}}); break;
    default: break; // no symmetry: the cell alone
    }
    return g;
}

void Board::NewGame(std::int32_t gameNum, int symmetry)
{
    if (!CurGameType)
        throw EngineError(91, "Object variable or With block variable not set");
    // A second generation inside the first would leave neither puzzle checked for one
    // solution nor made from its game number.
    if (m_generating)
        throw EngineError::puzzleBeingMade();

    // Whatever happens, no deadline outlives the generation and the hourglass goes.
    struct GenerationScope {
        Board &board;
        bool finished = false;
        ~GenerationScope()
        {
            board.solver.Deadline = 0;
            board.m_generating = false;
            if (!finished)
                board.m_view->setBusy(false);
        }
    } scope{*this};
    m_generating = true;

    m_view->setBusy(true);
    yieldNow();
    solver.SymmetryOverride = symmetry;
    ClearSelection();
    SetSolveMode(false);
    ClearAllGrids();
    DisplayGrid(game.Solution, false, false, 0);
    SetGameNumber(gameNum);
    InitGrid(game.Solution);
    yieldIfDue(m_clock->monotonicSeconds());

    CandidateFlags flags;
    int empties = 0, minCount = 0;
    BuildCandidates(game.Solution, flags, empties, true, minCount);
    solver.Deadline = m_clock->monotonicSeconds() + 30.0;
    SolveBacktrack(game.Solution, 1, true, flags, empties);
    if (game.Solution.countEmpty() != 0) {
        // Never go on with a half-filled solution.
        InitGrid(game.Solution);
        throw EngineError(EngineError::GenerationTimeout,
                          "The puzzle could not be made in the time allowed.");
    }
    game.Puzzle = game.Solution;
    CreatePuzzle(CurGameType->RemoveCount(settings.Difficulty));
    solver.Deadline = 0;
    StartPlay();
    scope.finished = true;
}

void Board::CreatePuzzle(int removeCount)
{
    const int n = m_n;
    std::vector<bool> tried(size_t(n) * n, false);
    int removed = 0;
    const int code = solver.SymmetryOverride > -1
                         ? solver.SymmetryOverride
                         : CurGameType->Symmetry(settings.Difficulty, m_clock->secondsSinceMidnight());
    std::vector<RemovedCell> group;

    for (;;) {
        CandidateFlags flags;
        int empties = 0, minCount = 0;
        BuildCandidates(game.Puzzle, flags, empties, false, minCount);
        const std::vector<int> order = OrderCellsByCandidates();

        // A success ends the pass, so the order is rebuilt after every accepted group.
        bool success = false;
        for (const int cellNo : order) {
            group.clear();
            if (!tried[size_t(cellNo)]) {
                const int x = cellX(cellNo, n), y = cellY(cellNo, n);
                for (const auto &[px, py] : SymmetryGroup(code, n, x, y))
                    RemoveGiven(px, py, group, tried);
                PaintPuzzle();

                solver.ScratchGrid = game.Puzzle;
                ++solver.Counters.attempts;
                SolveAndCount(solver.ScratchGrid);
                if (solver.SolutionCount == 1) {
                    removed += int(group.size());
                    success = true;
                    break;
                }
                for (const RemovedCell &r : group) {
                    game.Puzzle(r.x, r.y) = r.value;
                    DrawCell(r.x, r.y, BoardView::RestoredMark, CellStyle{false, false, false, true, 0});
                }
                PaintPuzzle();
            }
            if (deadlinePassed(m_clock->monotonicSeconds())) {
                DisplayGrid(game.Puzzle, false, false, 0);
                return;
            }
        }
        yieldIfDue(m_clock->monotonicSeconds());
        // The target is compared only after a success: the group that passes it stays.
        if (!success || removed > removeCount)
            break;
    }
    DisplayGrid(game.Puzzle, false, false, 0);
}

void Board::RemoveGiven(int x, int y, std::vector<RemovedCell> &group, std::vector<bool> &tried)
{
    if (game.Puzzle(x, y) > 0) {
        group.push_back({x, y, game.Puzzle(x, y)});
        game.Puzzle(x, y) = 0;
        DrawCell(x, y, BoardView::RemovedMark, CellStyle{false, false, false, true, 0});
    }
    tried[size_t(cellNumber(x, y, m_n))] = true;
}

} // namespace sudoku
