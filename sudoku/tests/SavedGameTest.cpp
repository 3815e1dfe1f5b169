// Saved games as writers make them (line ends CR, CRLF and LF; both pencil forms), read
// step by step into a board: the header and state line's errors reach the caller, the
// state line takes effect before any grid is read, a bad grid line ends in the load box
// with what was read so far kept, and nothing after the game's own lines is taken; and the
// solution export's bytes.
#include "SavedGame.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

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

// A board of the start's grid type with its boxes recorded.
struct Loading {
    Board b;
    ScriptedBoxes boxes;
    explicit Loading(int key = 5) : b(boardOfType(key)) { b.setMessageBoxes(&boxes); }
    void load(const std::string &file) { b.LoadGame(file, catalogue()); }
};

} // namespace

TEST(SavedGame, ReadsEveryLineEnd)
{
    // Short pencil form: one flag per mark, x, then y, then digit fastest.
    std::string pencil(64, '0');
    pencil[0 * 16 + 1 * 4 + 2] = '1'; // x 1, y 2, digit 3
    for (const std::string end : {"\r", "\r\n", "\n"}) {
        SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CRLF");
        Loading l(5); // the start's type; the file's replaces it
        l.load(joinLines(fourByFour(pencil), end));
        EXPECT_TRUE(l.boxes.shown.empty());
        EXPECT_EQ(l.b.side(), 4);
        EXPECT_EQ(l.b.game.GameNumber, 4242);
        EXPECT_TRUE(l.b.ui.HelpWarningPending);
        EXPECT_FALSE(l.b.game.m_SolveMode);
        EXPECT_TRUE(l.b.game.m_PuzzleOn);
        EXPECT_EQ(l.b.game.Puzzle.toString(), "12..............");
        EXPECT_EQ(l.b.game.Solution(1, 2), 3); // the second row comes second
        EXPECT_EQ(l.b.game.Guesses(4, 4), 4);
        EXPECT_TRUE(l.b.pencil(1, 2, 3).Flag);
        EXPECT_EQ(l.b.pencil(1, 2, 3).Kind, 0);
        EXPECT_EQ(l.b.game.HistoryPos, 0);
    }
}

// A file read through a count of the bytes taken from it.
class CountedBytes : public SavedGameBytes {
public:
    explicit CountedBytes(std::string bytes) : m_bytes(std::move(bytes)) {}
    int next() override { return taken < m_bytes.size() ? static_cast<unsigned char>(m_bytes[taken++]) : -1; }
    std::size_t taken = 0;

private:
    std::string m_bytes;
};

TEST(SavedGame, OnlyTheGamesOwnLinesAreTaken)
{
    // A game saved and then added to in an editor: a megabyte of notes after the game's
    // own lines, some longer than any line of a game. None of it is taken.
    std::string tail;
    while (tail.size() < (std::size_t(1) << 20))
        tail += "Notes|" + std::string(3 * MaxSavedLine, '9') + "\r\nSudoku|1\r\n\r\n";
    const struct {
        const char *name;
        std::vector<std::string> lines;
        std::string end;
    } cases[] = {
        {"CRLF", fourByFour(std::string(64, '0')), "\r\n"},
        {"LF", fourByFour(std::string(64, '0')), "\n"},
        {"CR", fourByFour(std::string(64, '0')), "\r"},
        {"solve mode", {"Sudoku|1", "7|0|0|false|TRUE|1", kGuesses4, std::string(128, '0')}, "\r\n"},
    };
    for (const auto &c : cases) {
        const std::string game = joinLines(c.lines, c.end);
        CountedBytes file(game + tail);
        Loading l(5);
        l.b.LoadGame(file, catalogue());
        EXPECT_TRUE(l.boxes.shown.empty()) << c.name;
        EXPECT_EQ(l.b.side(), 4) << c.name;
        EXPECT_EQ(l.b.game.Guesses(4, 4), 4) << c.name;
        // The LF of the last CRLF ends no line that is asked for.
        EXPECT_EQ(file.taken, game.size() - (c.end == "\r\n" ? 1 : 0)) << c.name;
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

    Loading l(1);
    l.load(joinLines(fourByFour(line), "\r\n"));
    EXPECT_EQ(l.b.pencil(2, 3, 4).Kind, 1);
    EXPECT_TRUE(l.b.pencil(3, 4, 1).Flag);
    EXPECT_FALSE(l.b.pencil(4, 4, 2).Flag);
}

TEST(SavedGame, SolveModeHasOnlyThePlayersGrid)
{
    Loading l(1);
    l.load(joinLines({"Sudoku|1", "7|0|0|false|TRUE|1", kGuesses4, ""}, "\r\n"));
    EXPECT_TRUE(l.boxes.shown.empty());
    EXPECT_FALSE(l.b.game.m_PuzzleOn);
    EXPECT_TRUE(l.b.game.m_SolveMode);
    EXPECT_EQ(l.b.game.Guesses(1, 1), 1);
    EXPECT_EQ(l.b.game.Puzzle.countEmpty(), 16);
}

TEST(SavedGame, NamesNoKnownTypeKeepsTheCurrentOne)
{
    // A bad solve-mode flag leaves solve mode off; the grids are then read as usual.
    for (const std::string state : {"1|0|0|1|0", "1|0|0|1|0|9", "1|0|0|1|0|K1", "1|0|0|1|maybe|7"}) {
        Loading l(1);
        l.b.SetGameType(catalogue().Item("1"));
        l.load(joinLines({"Sudoku|1", state, kSolution4, kGivens4, kGuesses4, ""}, "\r\n"));
        EXPECT_TRUE(l.boxes.shown.empty()) << state;
        EXPECT_EQ(l.b.side(), 4) << state;
        EXPECT_FALSE(l.b.game.m_SolveMode) << state;
        EXPECT_EQ(l.b.game.Guesses(4, 4), 4) << state;
    }
}

// The state line is in force before the grids are read: a bad grid line keeps the
// file's grid type and difficulty, and the grids read before it.
TEST(SavedGame, ABadGridLineKeepsTheStateLineAndTheGridsReadSoFar)
{
    Loading l(1); // a 4x4 start
    l.load(joinLines({"Sudoku|1", "9|2|0|False|False|5", "1|9|1|9|1", "", "", ""}, "\r\n"));
    EXPECT_EQ(l.b.side(), 9);
    EXPECT_EQ(l.b.settings.Difficulty, 0); // the only one the 9x9 type has
    EXPECT_EQ(l.b.game.GameNumber, 9);
    ASSERT_EQ(l.boxes.shown.size(), 1u);
    EXPECT_EQ(l.boxes.shown[0].rfind(LoadErrorText, 0), 0u) << l.boxes.shown[0];
    EXPECT_EQ(l.boxes.styles[0], 48);
    EXPECT_FALSE(l.b.game.m_PuzzleOn);

    Loading m(5);
    m.load(joinLines({"Sudoku|1", "4242|0|0|True|False|1", kSolution4, "1|4|1|4|x"}, "\r\n"));
    EXPECT_EQ(m.b.side(), 4);
    EXPECT_EQ(m.b.game.Solution(4, 4), 1); // read before the bad line
    EXPECT_EQ(m.b.game.Puzzle.countEmpty(), 16);
    ASSERT_EQ(m.boxes.shown.size(), 1u);
    EXPECT_EQ(m.boxes.shown[0], std::string(LoadErrorText) + "Type mismatch");
}

TEST(SavedGame, GridAndPencilLineErrorsEndInTheLoadBox)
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
    } cases[] = {
        {"bounds from 0", withLine(4, "0|3|1|4|1|2|3|0|0|0|0|0|0|0|0|0|0|0|0|4")},
        {"bounds of another type", withLine(4, "1|9|1|9|1")},
        {"a value above n", withLine(4, "1|4|1|4|5|2|3|0|0|0|0|0|0|0|0|0|0|0|0|4")},
        {"a negative value", withLine(3, "1|4|1|4|-1|2|0|0|0|0|0|0|0|0|0|0|0|0|0|0")},
        {"a value short", withLine(4, "1|4|1|4|1|2|3")},
        {"not a number", withLine(2, "1|4|1|4|1|2|3|4|3|4|1|2|2|1|4|3|4|3|2|x")},
        {"a line too long", withLine(4, huge)},
        {"no pencil line", joinLines({"Sudoku|1", "1|0|0|1|0|1", kSolution4, kGivens4, kGuesses4}, "\r\n")},
    };
    for (const auto &c : cases) {
        Loading l(5);
        EXPECT_NO_THROW(l.load(c.file)) << c.name;
        ASSERT_EQ(l.boxes.shown.size(), 1u) << c.name;
        EXPECT_EQ(l.boxes.shown[0].rfind(LoadErrorText, 0), 0u) << c.name;
        EXPECT_EQ(l.b.side(), 4) << c.name; // the state line took effect
    }
}

TEST(SavedGame, HeaderAndStateLineErrorsReachTheCaller)
{
    const auto withLine = [](size_t index, const std::string &line) {
        std::vector<std::string> lines = fourByFour("");
        lines[index] = line;
        return joinLines(lines, "\r\n");
    };
    const struct {
        const char *name;
        std::string file;
    } cases[] = {
        {"header without a version", withLine(0, "Sudoku")},
        {"a game number past 32 bits", withLine(1, "99999999999|0|0|True|False|1")},
        {"a difficulty that is no number", withLine(1, "1|hard|0|True|False|1")},
        {"a bad help flag", withLine(1, "1|0|0|maybe|False|1")},
        {"a state line short", withLine(1, "1|0|0")},
        {"no state line", "Sudoku|1\r\n"},
        {"empty file", ""},
    };
    for (const auto &c : cases) {
        Loading l(5);
        EXPECT_THROW(l.load(c.file), EngineError) << c.name;
        EXPECT_TRUE(l.boxes.shown.empty()) << c.name;
        EXPECT_EQ(l.b.side(), 9) << c.name; // the grid type is set after these fields
    }
    // "Sudoku" with any version passes; another program's file gets the version box.
    Loading ok(5);
    EXPECT_NO_THROW(ok.load(withLine(0, "Sudoku|whatever|more")));
    EXPECT_TRUE(ok.boxes.shown.empty());
    Loading other(5);
    other.load(withLine(0, "Sudokus|1"));
    ASSERT_EQ(other.boxes.shown.size(), 1u);
    EXPECT_EQ(other.boxes.shown[0], WrongVersionText);
    EXPECT_EQ(other.b.side(), 9);
}

// The file's difficulty stands as read; only setting its grid type lowers one past the
// type's last. Without a grid type it is not lowered at all.
TEST(SavedGame, NumbersRoundHalvesToEvenAndTheDifficultyIsLoweredOnlyByTheGridType)
{
    const struct {
        const char *state;
        int difficulty;
    } cases[] = {{"2.5|-3|1.5|0|0|1", -3}, {"2.5|4|1.5|0|0|1", 0}, {"2.5|4|1.5|0|0", 4}, {"2.5|-1|1.5|0|0", -1}};
    for (const auto &c : cases) {
        Loading l(1);
        l.load(joinLines({"Sudoku|1", c.state, kSolution4, kGivens4, kGuesses4, ""}, "\n"));
        EXPECT_EQ(l.b.game.GameNumber, 2) << c.state;
        EXPECT_FALSE(l.b.ui.HelpWarningPending) << c.state;
        EXPECT_EQ(l.b.settings.Difficulty, c.difficulty) << c.state;
    }
}

// The desktop's number format, as the program takes it at start-up (Qt sets LC_ALL from
// the environment). ctest runs these again with LC_ALL=de_DE.UTF-8 and
// KELVARA_DECIMAL_COMMA=1, where the comma must really be in force.
class SavedGameOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::setlocale(LC_NUMERIC, "");
        if (std::getenv("KELVARA_DECIMAL_COMMA"))
            ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the decimal-comma locale is missing";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }
};

TEST_F(SavedGameOnTheDesktop, NumbersTakeAFullStopAsTheDecimalPoint)
{
    const struct {
        const char *state;
        int gameNumber;
    } cases[] = {{"1.6|0|1|0|0|1", 2}, {"3.5|0|95.5|0|0|1", 4}, {"-1.6|.5|1|0|0|1", -2}, {"+0.6|0|0|0|0|1", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        Loading l(1);
        l.load(joinLines({"Sudoku|1", c.state, kSolution4, kGivens4, kGuesses4, ""}, "\n"));
        EXPECT_EQ(l.b.game.GameNumber, c.gameNumber);
    }
}

TEST(SavedGame, GridLineAndExportBytes)
{
    const Grid solution = gridOf(4, "1234341221434321");
    EXPECT_EQ(GridToString(solution), kSolution4);
    EXPECT_EQ(StringToGrid(kSolution4, 4).toString(), solution.toString());
    EXPECT_THROW(StringToGrid("0|3|1|4|1|2|3|4|3|4|1|2|2|1|4|3|4|3|2|1", 4), EngineError);
    EXPECT_EQ(SolutionCsv(solution), "1,2,3,4,3,4,1,2,2,1,4,3,4,3,2,1\r\n");
}
