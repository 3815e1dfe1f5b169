// Play on a small 4x4 board: the press table (button, cell, digit, settings, Shift) with
// its history, sounds and marks; completion; undo and redo; the selected digit.
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace sudoku;
using namespace sudoku::test;

namespace {

// Stands in for the play host: keeps each sound name and each progress percent in the order the
// board reports them, counts game-over calls, and runs onGameOver inside that call, so a test can
// look at the board at the very moment the host is told the game ended.
class RecordingHost : public PlayHost {
public:
    std::vector<std::string> sounds;
    std::vector<double> progress;
    int gameOvers = 0;
    // Optional, and run after gameOvers is raised, so code inside it already sees the new count.
    std::function<void()> onGameOver;
    void playSound(const std::string &name) override { sounds.push_back(name); }
    void reportProgress(double percent) override { progress.push_back(percent); }
    void gameOver() override
    {
        ++gameOvers;
        if (onGameOver)
            onGameOver();
    }
};

// Solution      Givens: 1 and 2 of the top row.
//   1 2 3 4     The player has put 4 at (4,1) and pencilled 3 (plain) at (1,2).
//   3 4 1 2
//   2 1 4 3
//   4 3 2 1
constexpr const char *kSolution = "1234341221434321";
// Only (1,1)=1 and (2,1)=2 are given, so 14 cells are open at the start; with the player's 4 at
// (4,1), cell (3,1) is the only open cell of the top row and its answer is 3.
constexpr const char *kGivens = "12..............";

// A fresh 4x4 game for each test, with the cells named by Cell below already in their roles; host
// and view are attached before StartPlay so they hear everything from the start.
struct PlayFixture {
    Board b = boardOfType(1);
    RecordingHost host;
    RecordingView view;

    PlayFixture()
    {
        b.setPlayHost(&host);
        b.setView(&view);
        b.game.Solution = gridOf(4, kSolution);
        b.game.Puzzle = gridOf(4, kGivens);
        b.StartPlay();
        // Counted after StartPlay but before the player's 4 goes in, so EmptyAtStart is 14 and the
        // player's own digits count as progress later, e.g. 12 open cells give 100 - 12/14*100,
        // about 14.3 percent.
        b.game.EmptyAtStart = b.CountEmpty();
        b.game.Guesses(4, 1) = 4;
        b.pencil(1, 2, 3).Flag = true;
    }
};

// The four fixture cells by role; at() turns each into its (x, y): Given (1,1) holds 1, Empty
// (3,1) is open, Filled (4,1) has the player's 4, Pencilled (1,2) carries a plain mark 3.
enum Cell { Given, Empty, Filled, Pencilled };
std::pair<int, int> at(Cell c)
{
    switch (c) {
    case Given: return {1, 1};
    case Empty: return {3, 1};
    case Filled: return {4, 1};
    case Pencilled: return {1, 2};
    }
    // Reached only for a value outside the enum, giving (0, 0).
    return {};
}

// One row of the press table: what is pressed, where, with which digit selected and with which
// ClickPencilledNumbers setting, then the guess, selected digit, history position and sounds
// expected after it. A markDigit of 0 skips the mark check.
struct ClickCase {
    const char *name;
    // shift is a bit mask: in the table 1 alone switches the pencil mark to kind 1, while 3, Shift
    // with Ctrl, keeps kind 0.
    int button, shift;
    Cell cell;
    // slot is the pencil slot hit inside the cell; in the Pencilled rows slot 3 is the slot of the
    // fixture's mark 3, which is how a click can pick that pencilled digit.
    int slot, selected;
    bool clickPencilled;
    // after the press
    int guess, selectedAfter, historyPos;
    std::vector<std::string> sounds;
    int markDigit = 0; // a mark of the cell to look at
    bool markFlag = false;
    int markKind = 0;
};

} // namespace

TEST(Play, PressTable)
{
    const int L = Board::LeftButton, R = Board::RightButton, M = Board::MiddleButton;
    // Rows leave the mark fields out when no mark is checked. Worked row: left on the empty (3,1)
    // with 3 selected puts 3 in, keeps 3 selected, records snapshots 1 and 2 so HistoryPos is 2,
    // and plays "*Click". A right press on a given still records two snapshots though the cell
    // keeps its 1.
    const std::vector<ClickCase> cases = {
        {"left on a given selects its digit", L, 0, Given, 1, 0, false, 1, 1, 0, {}},
        {"middle on a given selects too", M, 0, Given, 1, 3, false, 1, 1, 0, {}},
        {"left on empty without a digit: nothing", L, 0, Empty, 1, 0, false, 0, 0, 0, {}},
        {"left places the digit", L, 0, Empty, 1, 3, false, 3, 3, 2, {"*Click"}},
        {"left over the player's digit", L, 0, Filled, 1, 3, false, 3, 3, 2, {"*Click"}},
        {"the same digit again still records", L, 0, Filled, 1, 4, false, 4, 4, 2, {"*Click"}},
        {"left without a digit erases", L, 0, Filled, 1, 0, false, 0, 0, 2, {"Delete"}},
        {"right without a digit erases", R, 0, Filled, 1, 0, false, 0, 0, 2, {"Delete"}},
        {"right with a digit erases a filled cell", R, 0, Filled, 1, 3, false, 0, 3, 2, {"Delete"}},
        {"right pencils a plain mark", R, 0, Empty, 1, 2, false, 0, 2, 2, {"Pencil"}, 2, true, 0},
        {"Shift alone pencils the other kind", R, 1, Empty, 1, 2, false, 0, 2, 2, {"Pencil"}, 2, true, 1},
        {"Shift with Ctrl is a plain mark", R, 3, Empty, 1, 2, false, 0, 2, 2, {"Pencil"}, 2, true, 0},
        {"right on a set mark clears it", R, 1, Pencilled, 1, 3, false, 0, 3, 2, {"Delete"}, 3, false, 1},
        {"right on a given records, changes nothing", R, 0, Given, 1, 3, false, 1, 3, 2, {}},
        {"left on a pencilled digit places and selects it", L, 0, Pencilled, 3, 0, true, 3, 3, 2, {"*Click"}, 3, false, 0},
        {"middle on it places without selecting", M, 0, Pencilled, 3, 0, true, 3, 0, 2, {"*Click"}},
        {"right on it clears that mark", R, 0, Pencilled, 3, 0, true, 0, 0, 2, {"Delete"}, 3, false, 0},
        {"the setting off: the selected digit goes in", L, 0, Pencilled, 3, 2, false, 2, 2, 2, {"*Click"}, 3, false, 0},
    };
    for (const ClickCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per row, so no guess, history, sound or mark carries over from the row
        // before.
        PlayFixture f;
        f.b.ui.SelectedDigit = c.selected;
        f.b.settings.ClickPencilledNumbers = c.clickPencilled;
        const auto [x, y] = at(c.cell);
        f.b.BoardClick(c.button, c.shift, x, y, c.slot);
        EXPECT_EQ(f.b.game.Guesses(x, y), c.guess);
        EXPECT_EQ(f.b.ui.SelectedDigit, c.selectedAfter);
        EXPECT_EQ(f.b.game.HistoryPos, c.historyPos);
        EXPECT_EQ(f.host.sounds, c.sounds);
        // Exactly one report per press, even when the press changes nothing.
        EXPECT_EQ(f.host.progress.size(), 1u); // every press reports
        if (c.markDigit) {
            EXPECT_EQ(f.b.pencil(x, y, c.markDigit).Flag, c.markFlag);
            EXPECT_EQ(f.b.pencil(x, y, c.markDigit).Kind, c.markKind);
        }
        // HistoryPos 0 means the press recorded nothing, so there is no snapshot to inspect.
        if (c.historyPos) {
            // Snapshot 1 is the board before the press, the last one the board after it.
            EXPECT_EQ(f.b.game.History[0].Grid(4, 1), 4);
            EXPECT_EQ(f.b.game.History[size_t(c.historyPos) - 1].Grid, f.b.game.Guesses);
        }
    }
}

TEST(Play, PressesOutsidePlayOrWhileIdleDoNothing)
{
    PlayFixture f;
    // With play off the press is ignored entirely: unlike any press in play, not even progress is
    // reported.
    f.b.game.m_PuzzleOn = false;
    f.b.ui.SelectedDigit = 3;
    f.b.BoardClick(Board::LeftButton, 0, 3, 1, 1);
    EXPECT_EQ(f.b.game.Guesses(3, 1), 0);
    EXPECT_TRUE(f.host.progress.empty());

    // Solve mode places digits but never pencils and never completes.
    f.b.game.m_SolveMode = true;
    f.b.BoardClick(Board::RightButton, 0, 3, 1, 1);
    EXPECT_FALSE(f.b.pencil(3, 1, 3).Flag);
    // Only (4,1) is open; it is filled with 3 though the solution has 4, so the board is full but
    // wrong, and solve mode still gives "*Click" with no game over.
    f.b.game.Guesses = gridOf(4, "123.341221434321");
    f.b.BoardClick(Board::LeftButton, 0, 4, 1, 1);
    EXPECT_EQ(f.b.game.Guesses(4, 1), 3);
    EXPECT_EQ(f.host.gameOvers, 0);
    EXPECT_EQ(f.host.sounds.back(), "*Click");
}

TEST(Play, PlacingADigitClearsTheCellsMarksAndProgressCounts)
{
    PlayFixture f;
    // Two marks on the target cell, so the check covers every mark of the cell and not only the
    // digit placed.
    f.b.pencil(3, 1, 1).Flag = true;
    f.b.pencil(3, 1, 3).Flag = true;
    f.b.ui.SelectedDigit = 3;
    f.b.BoardClick(Board::LeftButton, 0, 3, 1, 1);
    EXPECT_FALSE(f.b.pencil(3, 1, 1).Flag);
    EXPECT_FALSE(f.b.pencil(3, 1, 3).Flag);
    // 14 empty at the start, 12 now.
    EXPECT_DOUBLE_EQ(f.host.progress.back(), 100.0 - 12.0 / 14.0 * 100.0);
}

TEST(Play, TheLastCellEndsTheGameWithDingOrBuzz)
{
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        PlayFixture f;
        // Only (3,1) is open. With 3 the board matches the solution; with 1 it is 13 of the 14
        // open-at-start cells right, which is the expected score of 13/14*100.
        f.b.game.Guesses = gridOf(4, "12.4341221434321");
        bool boardUsedAfter = false;
        // Read inside gameOver, so it shows whether play was already off when the host was told.
        f.host.onGameOver = [&] { boardUsedAfter = f.b.game.m_PuzzleOn; };
        f.b.ui.SelectedDigit = right ? 3 : 1;
        f.b.BoardClick(Board::LeftButton, 0, 3, 1, 1);
        EXPECT_EQ(f.host.sounds, (std::vector<std::string>{right ? "*ding" : "*buzz"})); // no "*Click"
        EXPECT_EQ(f.host.gameOvers, 1);
        EXPECT_FALSE(boardUsedAfter); // play is off before the host hears of it
        EXPECT_DOUBLE_EQ(f.b.Score(), right ? 100.0 : 13.0 / 14.0 * 100.0);
        // The finished board takes no more presses.
        f.b.BoardClick(Board::LeftButton, 0, 3, 1, 1);
        EXPECT_EQ(f.host.gameOvers, 1);
    }
}

TEST(Play, UndoAndRedoAtTheirBounds)
{
    PlayFixture f;
    f.b.ui.SelectedDigit = 3;
    // Undo, Redo and presses in this test total 12, each reporting progress once; only the three
    // presses play a sound.
    f.b.Undo(); // nothing recorded yet
    EXPECT_EQ(f.b.game.HistoryPos, 0);
    // The first press records the board before it as snapshot 1 and after it as 2; the pencil
    // press adds 3.
    f.b.BoardClick(Board::LeftButton, 0, 3, 1, 1);  // snapshots 1 (before) and 2
    f.b.BoardClick(Board::RightButton, 0, 3, 2, 1); // pencil: 3
    EXPECT_EQ(f.b.game.HistoryPos, 3);
    f.b.Redo(); // at the newest: nothing
    EXPECT_EQ(f.b.game.HistoryPos, 3);
    f.b.Undo();
    EXPECT_FALSE(f.b.pencil(3, 2, 3).Flag);
    EXPECT_EQ(f.b.game.Guesses(3, 1), 3);
    f.b.Undo();
    EXPECT_EQ(f.b.game.Guesses(3, 1), 0);
    EXPECT_EQ(f.b.game.Guesses(4, 1), 4); // the board before the first press
    // Snapshot 1 is the floor: undo never goes below it once something is recorded.
    f.b.Undo(); // at snapshot 1: nothing
    EXPECT_EQ(f.b.game.HistoryPos, 1);
    f.b.Redo();
    f.b.Redo();
    EXPECT_TRUE(f.b.pencil(3, 2, 3).Flag);
    // A new press drops what redo could still reach.
    f.b.Undo();
    f.b.BoardClick(Board::LeftButton, 0, 2, 2, 1);
    EXPECT_EQ(f.b.game.HistoryTop, f.b.game.HistoryPos);
    f.b.Redo();
    EXPECT_FALSE(f.b.pencil(3, 2, 3).Flag);
    // Each undo and redo reports progress, even at a bound; none plays a sound.
    EXPECT_EQ(f.host.progress.size(), 12u);
    EXPECT_EQ(f.host.sounds, (std::vector<std::string>{"*Click", "Pencil", "*Click"}));
}

TEST(Play, HistoryGrowsByAHundred)
{
    PlayFixture f;
    // Starting from HistoryPos 0, 101 pushes move the position to 101 and leave room for 200
    // snapshots.
    for (int i = 0; i < 101; ++i)
        f.b.PushHistory();
    EXPECT_EQ(f.b.game.History.size(), 200u);
    EXPECT_EQ(f.b.game.HistoryPos, 101);
}

TEST(Play, SelectedDigitFromKeypadAndWheel)
{
    PlayFixture f;
    const int before = f.view.displays;
    f.b.DigitSelected(2);
    EXPECT_EQ(f.b.ui.SelectedDigit, 2);
    EXPECT_EQ(f.view.displays, before + 1); // redrawn with the highlight

    f.b.ui.SelectedDigit = 0;
    // From 0, wheel direction 0 goes to 4, the last digit of a 4x4 board; from 4, direction 1
    // wraps round to 1.
    f.b.MouseWheel(0);
    EXPECT_EQ(f.b.ui.SelectedDigit, 4);
    f.b.MouseWheel(1);
    EXPECT_EQ(f.b.ui.SelectedDigit, 1);

    f.b.game.m_PuzzleOn = false;
    // Out of play the selection is still stored, only the redraw is skipped.
    f.b.DigitSelected(3);
    EXPECT_EQ(f.b.ui.SelectedDigit, 3);
    EXPECT_EQ(f.view.displays, before + 1); // nothing drawn out of play
}

TEST(Play, DigitTextTable)
{
    // The side n moves the special captions: for 9, 10 is "X" and 11 "?"; for 4, 5 is "X" and 6
    // "?"; for 12, 10 is "0" and 11 "A". Digits past these, and 0, give an empty caption.
    const struct {
        int digit, n;
        const char *text;
    } cases[] = {{-1, 9, "*"}, {-2, 9, "-"}, {5, 9, "5"}, {10, 9, "X"}, {11, 9, "?"}, {0, 9, ""}, {12, 9, ""},
                 {5, 4, "X"}, {6, 4, "?"}, {7, 4, ""}, {-3, 4, "-3"}, {10, 12, "0"}, {11, 12, "A"}};
    for (const auto &c : cases)
        EXPECT_EQ(Board::DigitText(c.digit, c.n), c.text) << c.digit << " of " << c.n;
}

// Setting a grid type lowers only a difficulty past the type's last; one below 0 stays.
TEST(Play, SettingTheGridTypeLowersOnlyADifficultyAboveItsLast)
{
    Board b = boardOfType(5);
    const struct {
        int before, after;
    } cases[] = {{-5, -5}, {-1, -1}, {0, 0}, {3, 0}, {1 << 30, 0}};
    // One board serves all rows; each row sets its own starting difficulty, so no row depends on
    // the one before.
    for (const auto &c : cases) {
        b.settings.Difficulty = c.before;
        b.SetGameType(b.CurGameType);
        EXPECT_EQ(b.settings.Difficulty, c.after) << c.before;
    }
}

// ---- Help, restart, grid type and a puzzle typed in ----

TEST(Play, RestartAsksAndGoesBackToTheGivens)
{
    PlayFixture f;
    NumberTexts texts;
    ScriptedBoxes boxes;
    f.b.setTexts(&texts);
    f.b.setMessageBoxes(&boxes);
    f.b.ui.HelpWarningPending = false;
    // Answers are used in order: the first restart gets No and changes nothing; the second goes
    // back to the givens, clears the marks and asks for the help warning again.
    boxes.answers = {7, 6};
    f.b.RestartPuzzle(); // No: nothing changes
    EXPECT_EQ(f.b.game.Guesses(4, 1), 4);
    f.b.RestartPuzzle();
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"T1018", "T1018"}));
    EXPECT_EQ(boxes.styles, (std::vector<int>{36, 36}));
    EXPECT_EQ(f.b.game.Guesses.toString(), f.b.game.Puzzle.toString());
    EXPECT_FALSE(f.b.pencil(1, 2, 3).Flag);
    EXPECT_TRUE(f.b.ui.HelpWarningPending);

    // With play off, restart shows no box at all: the count stays at two.
    f.b.SetPuzzleOn(false); // only while a puzzle is played
    f.b.RestartPuzzle();
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST(Play, HelpIsConfirmedOncePerGameThenRevealsAndPencils)
{
    PlayFixture f;
    NumberTexts texts;
    ScriptedBoxes boxes;
    f.b.setTexts(&texts);
    f.b.setMessageBoxes(&boxes);
    ASSERT_TRUE(f.b.ui.HelpWarningPending); // set by StartPlay
    boxes.answers = {7};
    f.b.RevealSquare(3, 1); // No: no help
    EXPECT_EQ(f.b.game.Guesses(3, 1), 0);
    EXPECT_TRUE(f.b.ui.HelpWarningPending);
    // After this accepted question ConfirmHelp answers true with no further box, so the box count
    // stays at two.
    f.b.RevealSquare(3, 1); // Yes, then no more questions
    EXPECT_EQ(f.b.game.Guesses(3, 1), 3);
    EXPECT_FALSE(f.b.ui.HelpWarningPending);
    EXPECT_TRUE(f.b.ConfirmHelp());
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"T1022", "T1022"}));
    EXPECT_EQ(f.host.sounds.back(), "*click");

    f.b.PencilSquare(1, 2);
    EXPECT_EQ(f.host.sounds.back(), "Pencil");
    // Pencilling the cell that already carries 3 leaves the mark set and only plays the sound.
    EXPECT_TRUE(f.b.pencil(1, 2, 3).Flag); // redrawn, not changed

    // Revealing the last empty cells ends the game.
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 4; ++x)
            f.b.RevealSquare(x, y);
    EXPECT_EQ(f.host.gameOvers, 1);
    EXPECT_FALSE(f.b.game.m_PuzzleOn);
    const size_t sounds = f.host.sounds.size();
    f.b.RevealSquare(1, 3); // no puzzle on: nothing
    f.b.PencilSquare(1, 3);
    EXPECT_EQ(f.host.sounds.size(), sounds);
}

TEST(Play, ClearingEveryMarkPlaysTheEraseSound)
{
    PlayFixture f;
    f.b.pencil(2, 4, 1).Flag = true;
    f.b.ClearAllPencilMarks();
    EXPECT_FALSE(f.b.pencil(1, 2, 3).Flag);
    EXPECT_FALSE(f.b.pencil(2, 4, 1).Flag);
    // The single sound is "delete" in lower case, unlike the "Delete" of an erasing press.
    EXPECT_EQ(f.host.sounds, std::vector<std::string>{"delete"});
}

TEST(Play, ChangingTheGridTypeAsksOnlyOverAGame)
{
    const colGameType cat = colGameType::Standard();
    PlayFixture f;
    ScriptedBoxes boxes;
    f.b.setMessageBoxes(&boxes);
    f.b.ui.SelectedDigit = 2;
    boxes.answers = {7};
    // With a game on, the change asks first; the refused change keeps the 4x4 side.
    EXPECT_FALSE(f.b.ChangeGridType(cat.Item("5"), true));
    EXPECT_EQ(f.b.side(), 4);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], "Abandon current game and change to " + cat.Item("5")->Name + "?");
    EXPECT_EQ(boxes.styles[0], 36);

    EXPECT_TRUE(f.b.ChangeGridType(cat.Item("5"), true)); // Yes
    EXPECT_EQ(f.b.side(), 9);
    EXPECT_FALSE(f.b.game.m_PuzzleOn);
    EXPECT_FALSE(f.b.game.m_SolveMode);
    EXPECT_EQ(f.b.ui.SelectedDigit, 0);
    EXPECT_EQ(f.b.game.Puzzle.countEmpty(), 81);

    // No game is on after the change, so going back to type "1" shows no box: the count stays at
    // two.
    EXPECT_TRUE(f.b.ChangeGridType(cat.Item("1"), true)); // no game now: no question
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(f.b.side(), 4);
}

TEST(Play, ATypedGridBecomesThePuzzleWhenItHasASolution)
{
    Board b = boardOfType(1);
    RecordingHost host;
    RecordingView view;
    NumberTexts texts;
    ScriptedBoxes boxes;
    b.setPlayHost(&host);
    b.setView(&view);
    b.setTexts(&texts);
    b.setMessageBoxes(&boxes);

    // Two givens that clash: no solution, solve mode stays.
    b.SetSolveMode(true);
    // The two 1s in the top row clash, so there is no solution: solve mode stays, no play starts
    // and the puzzle stays empty.
    b.game.Guesses = gridOf(4, "11..............");
    b.AcceptEnteredPuzzle();
    EXPECT_TRUE(b.game.m_SolveMode);
    EXPECT_FALSE(b.game.m_PuzzleOn);
    EXPECT_EQ(b.game.Puzzle.countEmpty(), 16);
    // The view is shown busy and then idle around the search even when it finds nothing.
    EXPECT_EQ(view.busy, (std::vector<bool>{true, false}));

    // A grid with one solution: it becomes the givens and play starts on it.
    boxes.shown.clear();
    b.game.GameNumber = 77;
    // Three open cells with only one way to fill them: they become the givens, the game number
    // goes to 0 and EmptyAtStart is 3.
    b.game.Guesses = gridOf(4, "1234341221434...");
    b.AcceptEnteredPuzzle();
    EXPECT_FALSE(b.game.m_SolveMode);
    EXPECT_TRUE(b.game.m_PuzzleOn);
    EXPECT_EQ(b.game.GameNumber, 0);
    EXPECT_EQ(b.game.Puzzle.toString(), "1234341221434...");
    EXPECT_EQ(b.game.Solution.toString(), "1234341221434321");
    EXPECT_EQ(b.game.EmptyAtStart, 3);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back(), "T1033");
    EXPECT_EQ(boxes.styles.back(), 64);
    EXPECT_EQ(view.busy.back(), false);
}
