// Saved games as writers make them (line ends CR, CRLF and LF; both pencil forms), the
// files a reader must refuse without changing anything, and the solution export's bytes.
#include "SavedGame.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace sudoku;
using namespace sudoku::test;

namespace {

const colGameType &catalogue()
{
    static const colGameType c = colGameType::Standard();
    return c;
}

std::string joinLines(const std::vector<std::string> &lines, const std::string &end)
{
    std::string s;
    for (const std::string &l : lines)
        s += l + end;
    return s;
}

const std::string kSolution4 = "1|4|1|4|1|2|3|4|3|4|1|2|2|1|4|3|4|3|2|1";
const std::string kGivens4 = "1|4|1|4|1|2|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
const std::string kGuesses4 = "1|4|1|4|1|2|3|0|0|0|0|0|0|0|0|0|0|0|0|4";

std::vector<std::string> fourByFour(const std::string &pencil)
{
    return {"Sudoku|2.1", "4242|0|95.5|True|False|1", kSolution4, kGivens4, kGuesses4, pencil};
}

} // namespace

TEST(SavedGame, ReadsEveryLineEnd)
{
    // Short pencil form: one flag per mark, x, then y, then digit fastest.
    std::string pencil(64, '0');
    pencil[0 * 16 + 1 * 4 + 2] = '1'; // x 1, y 2, digit 3
    for (const std::string end : {"\r", "\r\n", "\n"}) {
        SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CRLF");
        SavedGame g;
        const SavedGameResult r = ParseSavedGame(joinLines(fourByFour(pencil), end), catalogue(), nullptr, g);
        ASSERT_EQ(r.kind, SavedGameResult::Ok) << r.error;
        EXPECT_EQ(g.GameNumber, 4242);
        EXPECT_TRUE(g.HelpWarningPending);
        EXPECT_FALSE(g.SolveMode);
        EXPECT_EQ(g.Type->Key, 1);
        EXPECT_EQ(g.Puzzle->toString(), "12..............");
        EXPECT_EQ((*g.Solution)(1, 2), 3); // the second row comes second
        EXPECT_EQ(g.Guesses(4, 4), 4);

        Board b = boardOfType(5); // the start's type; the file's replaces it
        b.ApplySavedGame(g);
        EXPECT_EQ(b.side(), 4);
        EXPECT_TRUE(b.game.m_PuzzleOn);
        EXPECT_TRUE(b.pencil(1, 2, 3).Flag);
        EXPECT_EQ(b.pencil(1, 2, 3).Kind, 0);
        EXPECT_EQ(b.game.HistoryPos, 0);
    }
}

TEST(SavedGame, LongPencilFormCarriesKinds)
{
    Board b = boardOfType(1);
    b.pencil(2, 3, 4) = {true, 1};
    b.pencil(3, 4, 1) = {true, 0};
    b.pencil(4, 4, 2) = {true, 0}; // under a digit of the saved grid: drawing the digit clears it
    const std::string line = PencilToString(b.game.PencilMarks, 4);
    ASSERT_EQ(line.size(), 128u);

    SavedGame g;
    ASSERT_EQ(ParseSavedGame(joinLines(fourByFour(line), "\r\n"), catalogue(), nullptr, g).kind, SavedGameResult::Ok);
    Board c = boardOfType(1);
    c.ApplySavedGame(g);
    EXPECT_EQ(c.pencil(2, 3, 4).Kind, 1);
    EXPECT_TRUE(c.pencil(3, 4, 1).Flag);
    EXPECT_FALSE(c.pencil(4, 4, 2).Flag);
}

TEST(SavedGame, SolveModeHasOnlyThePlayersGrid)
{
    SavedGame g;
    const std::string file = joinLines({"Sudoku|1", "7|0|0|false|TRUE|1", kGuesses4, ""}, "\r\n");
    ASSERT_EQ(ParseSavedGame(file, catalogue(), nullptr, g).kind, SavedGameResult::Ok);
    EXPECT_TRUE(g.SolveMode);
    EXPECT_FALSE(g.Puzzle.has_value());
    Board b = boardOfType(1);
    b.ApplySavedGame(g);
    EXPECT_FALSE(b.game.m_PuzzleOn);
    EXPECT_TRUE(b.game.m_SolveMode);
}

TEST(SavedGame, NamesNoKnownTypeKeepsTheCurrentOne)
{
    const colGameType &cat = catalogue();
    for (const std::string state : {"1|0|0|1|0", "1|0|0|1|0|9", "1|0|0|1|0|K1"}) {
        SavedGame g;
        const std::string file = joinLines({"Sudoku|1", state, kSolution4, kGivens4, kGuesses4, ""}, "\r\n");
        const SavedGameResult r = ParseSavedGame(file, cat, cat.Item("1"), g);
        EXPECT_EQ(r.kind, SavedGameResult::Ok) << state << ": " << r.error;
        EXPECT_EQ(g.Type, nullptr);
    }
}

TEST(SavedGame, RefusesBadFiles)
{
    const auto withLine = [](size_t index, const std::string &line) {
        std::vector<std::string> lines = fourByFour("");
        lines[index] = line;
        return joinLines(lines, "\r\n");
    };
    std::string huge = kGuesses4;
    huge += std::string(MaxSavedLine, '0');
    const struct {
        const char *name;
        std::string file;
        SavedGameResult::Kind kind;
    } cases[] = {
        {"another program's file", withLine(0, "Sudokus|1"), SavedGameResult::WrongVersion},
        {"header without a version", withLine(0, "Sudoku"), SavedGameResult::Error},
        {"bounds from 0", withLine(4, "0|3|1|4|1|2|3|0|0|0|0|0|0|0|0|0|0|0|0|4"), SavedGameResult::Error},
        {"bounds of another type", withLine(4, "1|9|1|9|1"), SavedGameResult::Error},
        {"a value above n", withLine(4, "1|4|1|4|5|2|3|0|0|0|0|0|0|0|0|0|0|0|0|4"), SavedGameResult::Error},
        {"a negative value", withLine(3, "1|4|1|4|-1|2|0|0|0|0|0|0|0|0|0|0|0|0|0|0"), SavedGameResult::Error},
        {"a value short", withLine(4, "1|4|1|4|1|2|3"), SavedGameResult::Error},
        {"not a number", withLine(2, "1|4|1|4|1|2|3|4|3|4|1|2|2|1|4|3|4|3|2|x"), SavedGameResult::Error},
        {"a game number past 32 bits", withLine(1, "99999999999|0|0|True|False|1"), SavedGameResult::Error},
        {"a bad help flag", withLine(1, "1|0|0|maybe|False|1"), SavedGameResult::Error},
        {"a line too long", withLine(4, huge), SavedGameResult::Error},
        {"no pencil line", joinLines({"Sudoku|1", "1|0|0|1|0|1", kSolution4, kGivens4, kGuesses4}, "\r\n"),
         SavedGameResult::Error},
        {"empty file", "", SavedGameResult::Error},
    };
    for (const auto &c : cases) {
        SavedGame g;
        g.GameNumber = -5;
        EXPECT_EQ(ParseSavedGame(c.file, catalogue(), nullptr, g).kind, c.kind) << c.name;
        EXPECT_EQ(g.GameNumber, -5) << c.name; // nothing taken over
    }
}

TEST(SavedGame, NumbersRoundHalvesToEvenAndTheDifficultyIsKeptInRange)
{
    SavedGame g;
    const std::string file = joinLines({"Sudoku|1", "2.5|-3|1.5|0|0|1", kSolution4, kGivens4, kGuesses4, ""}, "\n");
    ASSERT_EQ(ParseSavedGame(file, catalogue(), nullptr, g).kind, SavedGameResult::Ok);
    EXPECT_EQ(g.GameNumber, 2);
    EXPECT_FALSE(g.HelpWarningPending);
    Board b = boardOfType(1);
    b.ApplySavedGame(g);
    EXPECT_EQ(b.settings.Difficulty, 0);
}

TEST(SavedGame, GridLineAndExportBytes)
{
    const Grid solution = gridOf(4, "1234341221434321");
    EXPECT_EQ(GridToString(solution), kSolution4);
    EXPECT_EQ(SolutionCsv(solution), "1,2,3,4,3,4,1,2,2,1,4,3,4,3,2,1\r\n");
}
