/*
 * Unit tests for the Qt-free puzzle: word file parsing, LettersOf, Build under scripted and seeded
 * random sources, and the two-click picking. ScriptedRandom replays a fixed queue of draws, so
 * ScriptedPuzzle can place each word exactly, and Left() confirms every scripted draw was used.
 * Runs seeded with DefaultRandom check that the rules hold across many random grids and settings.
 */
#include "WordGrid.h"
#include "testing/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using feltrip::GridSettings;
using feltrip::PuzzleError;
using feltrip::WordFile;
using feltrip::WordGrid;
using kgame::testing::ScriptedRandom;

namespace {

WordFile Words(std::vector<std::string> lines)
{
    // Every test file gets the same title; only the lines vary.
    return WordFile{"Animals", std::move(lines)};
}

// The draw that makes Int(uniform × 288) give the position of a cell and direction in a
// 6 × 6 grid: columns fastest, then rows, then directions.
double At(int column, int row, int direction)
{
    // A 6 × 6 grid has 36 cells, and eight directions make 288 positions. At(1, 1, 2) is index (2
    // − 1) × 36 + 0 + 0 = 36, and At(3, 1, 1) is index 2.
    return ScriptedRandom::Pick((direction - 1) * 36 + (row - 1) * 6 + (column - 1), 288);
}

// The letters a placed word covers, read from the grid.
std::string Covered(const WordGrid &g, const feltrip::PlacedWord &w)
{
    std::string s;
    const int dc = feltrip::ColumnStep(w.Direction), dr = feltrip::RowStep(w.Direction);
    // Steps from start toward end; the end cell must lie on the word's direction line, or the loop
    // never stops.
    for (int c = w.StartColumn, r = w.StartRow;; c += dc, r += dr) {
        s += g.Letter(c, r);
        if (c == w.EndColumn && r == w.EndRow)
            break;
    }
    return s;
}

std::string Letters(const std::string &text)
{
    // Text keeps blanks but the grid does not, so only spaces are dropped before comparing with
    // Covered.
    std::string s;
    for (char c : text)
        if (c != ' ')
            s += c;
    return s;
}

// DUCK along row 1, then CAT down through DUCK's C; two words hidden in a 6 × 6 grid.
struct ScriptedPuzzle {
    ScriptedRandom random;
    WordGrid grid;
    ScriptedPuzzle()
    {
        // The candidate draws come first in the queue, ahead of any placement draw. That is why
        // all ten AddPick values precede DUCK's position.
        const WordFile file = Words({"ice cream", "cat", "tea", "hen", "x-ray", "zoo", "Duck", "owl", "pig"});
        // Candidates: ice cream (too long) and x-ray are drawn but refused, cat is drawn
        // twice but taken once.
        for (int k : {0, 1, 4, 1, 6, 2, 3, 5, 7, 8})
            random.AddPick(k, 9);
        random.Add(At(1, 1, 2)); // DUCK, longest, right from the corner
        random.Add(0.0);         // CAT: the search starts at p = 0 and crosses at column 3
        // 36 cells − 4 for DUCK − 2 more for CAT (its C is shared) leaves 30 filler cells, each
        // fed one refused B and one A.
        for (int i = 0; i < 30; ++i) {
            random.Add(1.0 / 26); // B: no hidden word has it, so it is drawn again
            random.Add(0.0);      // A
        }
        // Six by six, two words, directions 1 and 2 only (down and right).
        grid.Build(file, GridSettings{6, 6, 2, 2}, random);
    }
};

} // namespace

TEST(FeltripWordFile, LinesAsEditorsWriteThem)
{
    struct Case {
        const char *name;
        std::string bytes;
        std::string title;
        std::vector<std::string> lines;
    } cases[] = {
        {"unix", "Fruit\napple\npear\n", "Fruit", {"apple", "pear"}},
        {"windows", "\xEF\xBB\xBF" "Fruit\r\napple\r\nice cream\r\n", "Fruit", {"apple", "ice cream"}},
        {"no last break", "Fruit\napple", "Fruit", {"apple"}},
        {"title only", "Fruit", "Fruit", {}},
        {"blank line kept", "Fruit\n\napple\n", "Fruit", {"", "apple"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WordFile f = feltrip::ParseWordFile(c.bytes);
        EXPECT_EQ(f.title, c.title);
        EXPECT_EQ(f.lines, c.lines);
    }
    // Empty bytes have no title line at all, which is an error rather than an empty file.
    EXPECT_THROW(feltrip::ParseWordFile(""), PuzzleError);

}

TEST(FeltripWordFile, MoreThanFiveHundredLinesAfterTheTitleAreOutOfRange)
{
    // Builds a title, then lines − 1 copies of "word", then last; a last of "\r\n" adds a blank
    // line that still counts.
    const auto file = [](int lines, const std::string &last) {
        std::string bytes = "Title\r\n";
        for (int i = 1; i < lines; ++i)
            bytes += "word\r\n";
        return bytes + last;
    };
    EXPECT_EQ(feltrip::ParseWordFile(file(500, "last\r\n")).lines.size(), 500u);
    // Whether or not the 500th line ends with a break, it counts once.
    EXPECT_EQ(feltrip::ParseWordFile(file(500, "last")).lines.size(), 500u);
    const std::string over[] = {file(501, "last\r\n"), file(501, "\r\n"), file(600, "last")};
    for (const std::string &bytes : over)
        EXPECT_THROW(feltrip::ParseWordFile(bytes), feltrip::TooManyWordLines);
}

TEST(FeltripWordFile, LettersDropBlanksAndRefuseOtherCharacters)
{
    const std::map<std::string, std::string> cases = {
        {"ice cream", "ICECREAM"}, {" Duck ", "DUCK"}, {"x-ray", ""}, {"don't", ""},
        {"r2d2", ""}, {"caf\xE9", ""}, {"   ", ""}, {"", ""}, {"a\tb", ""}};
    for (const auto &[line, letters] : cases)
        EXPECT_EQ(feltrip::LettersOf(line), letters) << line;
}

TEST(FeltripBuild, LongestFirstThenCrossingWordsThenFillerFromTheirLetters)
{
    ScriptedPuzzle p;
    const WordGrid &g = p.grid;
    ASSERT_EQ(g.Words().size(), 2u);
    const auto &duck = g.Words()[0];
    EXPECT_EQ(duck.Text, "DUCK");
    EXPECT_EQ(std::tie(duck.StartColumn, duck.StartRow, duck.EndColumn, duck.EndRow, duck.Direction),
              std::make_tuple(1, 1, 4, 1, 2));
    const auto &cat = g.Words()[1];
    EXPECT_EQ(cat.Text, "CAT");
    EXPECT_EQ(std::tie(cat.StartColumn, cat.StartRow, cat.EndColumn, cat.EndRow, cat.Direction),
              std::make_tuple(3, 1, 3, 3, 1));
    EXPECT_EQ(Covered(g, duck), "DUCK");
    EXPECT_EQ(Covered(g, cat), "CAT");
    // Every other cell is an A: the B drawn before each was refused.
    int fillers = 0;
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c)
            if (!(r == 1 && c <= 4) && !(c == 3 && r <= 3)) {
                EXPECT_EQ(g.Letter(c, r), 'A') << c << "," << r;
                ++fillers;
            }
    EXPECT_EQ(fillers, 30);
    // No scripted draw is left over, so the build drew exactly the scripted sequence.
    EXPECT_EQ(p.random.Left(), 0u);
}

TEST(FeltripBuild, FillerRoundsHalvesToEvenAndNeverPassesZ)
{
    // Only Z and B are hidden; the draws give, in turn, 1.5 → B, 26.99 → Z.
    ScriptedRandom random;
    // One line, "zb", and a 2 × 2 grid with no word count and direction 1 (down) only.
    random.AddPick(0, 1);
    random.Add(ScriptedRandom::Pick(0, 8)); // ZZBZ... down from the corner
    for (int i = 0; i < 3; ++i) {
        // u × 26 + 1 gives 1.5, which rounds half to even to 2, letter B. 0.9999 gives 26.997,
        // which would round to 27 but is held at 26, letter Z.
        random.Add(0.5 / 26);
        random.Add(0.9999);
    }
    WordGrid g;
    g.Build(Words({"zb"}), GridSettings{2, 2, 0, 1}, random);
    EXPECT_EQ(g.Letter(1, 1), 'Z');
    EXPECT_EQ(g.Letter(1, 2), 'B');
    // The column-1 cells hold the word; the two cells of column 2 are fillers.
    EXPECT_EQ(g.Letter(2, 1), 'B');
    EXPECT_EQ(g.Letter(2, 2), 'Z');
}

TEST(FeltripBuild, SettingsAndFilesThatCannotMakeAPuzzleAreReported)
{
    const WordFile ok = Words({"cat", "dog", "owl", "pig", "hen", "ant", "bee"});
    struct Case {
        const char *name;
        WordFile file;
        GridSettings settings;
    } cases[] = {
        {"no columns", ok, {0, 6, 2, 2}},
        {"no rows", ok, {6, 0, 2, 2}},
        {"huge grid", ok, {500, 500, 2, 2}},
        {"one cell over the bound", ok, {1, int(feltrip::MaxGridCells) + 1, 2, 1}},
        {"sides whose product leaves 32 bits", ok, {2147483647, 2147483647, 2, 2}},
        {"no direction", ok, {6, 6, 2, 0}},
        {"negative words", ok, {6, 6, -1, 2}},
        {"too few words", ok, {6, 6, 8, 2}},
        {"no words", Words({}), {6, 6, 0, 2}},
        {"words longer than the grid", Words({"elephant", "giraffe"}), {5, 5, 1, 8}},
        {"only odd characters", Words({"x-ray", "don't", "r2d2"}), {6, 6, 1, 8}},
        {"only upward but too long", Words({"cat", "dog"}), {6, 2, 1, 1}},
    };
    // Worked bounds: 500 × 500 = 250000 and 1 × 65537 both exceed 65536. Two INT_MAX sides
    // overflow a 32-bit product. Seven lines cannot give eight words. With direction 1 (down)
    // only, a 2-row grid cannot hold three-letter words.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kgame::DefaultRandom random;
        WordGrid g;
        EXPECT_THROW(g.Build(c.file, c.settings, random), PuzzleError);
        // A failed build leaves nothing hidden, so the score is 0 rather than a division by zero.
        EXPECT_EQ(g.Score(), 0.0);
    }
}

TEST(FeltripBuild, RandomPuzzlesKeepTheRules)
{
    const WordFile file = Words({"ice cream", "apple", "banana", "cherry", "damson", "elder", "fig",
                                 "grape", "kiwi", "lemon", "lime", "mango", "melon", "olive", "peach",
                                 "pear", "plum", "quince", "sloe", "x-ray", "", "   "});
    std::set<int> directions;
    for (int diff = 1; diff <= 8; ++diff)
        for (std::uint32_t seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE(testing::Message() << "diff " << diff << " seed " << seed);
            kgame::DefaultRandom random;
            random.Seed(seed);
            WordGrid g;
            // seed % 5 spreads the requested count over 6 to 10.
            const int words = 6 + int(seed % 5);
            g.Build(file, GridSettings{9, 8, words, diff}, random);
            ASSERT_GE(g.Words().size(), 1u);
            EXPECT_LE(int(g.Words().size()), words);
            std::set<char> hidden;
            for (const auto &w : g.Words()) {
                EXPECT_LE(w.Direction, diff);
                // The grid really spells each placed word, and the blanks of "ice cream" are not
                // in the grid.
                EXPECT_EQ(Covered(g, w), Letters(w.Text)) << w.Text;
                EXPECT_NE(w.Text, "X-RAY");
                directions.insert(w.Direction);
                for (char c : Letters(w.Text))
                    hidden.insert(c);
            }
            for (int r = 1; r <= 8; ++r)
                for (int c = 1; c <= 9; ++c)
                    EXPECT_TRUE(hidden.count(g.Letter(c, r))) << g.Letter(c, r);
        }
    // Over all 200 grids, each of the eight directions was used at least once.
    EXPECT_EQ(directions.size(), 8u);
}

TEST(FeltripBuild, LargeGridsAndWordCountsAreTakenAsGiven)
{
    // 150 different three-letter words: AAB, AAC, ...
    std::vector<std::string> many;
    // b runs from B to Z, 25 words per first letter, so A to F give 6 × 25 = 150.
    for (char a = 'A'; many.size() < 150; ++a)
        for (char b = 'B'; b <= 'Z' && many.size() < 150; ++b)
            many.push_back(std::string{a, a, b});
    const struct {
        const char *name;
        GridSettings settings;
        std::size_t leastHidden;
    } cases[] = {
        {"41 x 41", {41, 41, 20, 8}, 20},
        {"120 words in 60 x 60", {60, 60, 120, 8}, 120},
        {"a row as long as the bound allows", {int(feltrip::MaxGridCells), 1, 3, 2}, 3},
        {"256 x 256", {256, 256, 2, 2}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kgame::DefaultRandom random;
        random.Seed(3);
        WordGrid g;
        g.Build(Words(many), c.settings, random);
        EXPECT_EQ(g.Columns(), c.settings.columns);
        EXPECT_EQ(g.Rows(), c.settings.rows);
        EXPECT_GE(g.Words().size(), c.leastHidden);
        EXPECT_LE(int(g.Words().size()), c.settings.words);
    }
}

TEST(FeltripBuild, NoWordCountHidesUpToFiveInOnePass)
{
    kgame::DefaultRandom random;
    random.Seed(7);
    WordGrid g;
    // A word count of 0 still builds, hiding at most five words in a single pass.
    g.Build(Words({"cat", "tac", "act", "at", "ta", "a", "cc"}), GridSettings{10, 10, 0, 8}, random);
    EXPECT_GE(g.Words().size(), 1u);
    EXPECT_LE(g.Words().size(), 5u);
}

TEST(FeltripPicks, FirstLetterThenLastFindsAWordInEveryDirection)
{
    const WordFile file = Words({"apple", "banana", "cherry", "damson", "elder", "grape", "lemon",
                                 "mango", "melon", "olive", "peach", "quince", "kiwi", "plum"});
    std::set<int> found;
    // Stops early once all eight directions have been found, or after 12 seeds.
    for (std::uint32_t seed = 1; seed <= 12 && found.size() < 8; ++seed) {
        kgame::DefaultRandom random;
        random.Seed(seed);
        WordGrid g;
        g.Build(file, GridSettings{10, 10, 8, 8}, random);
        const int hidden = int(g.Words().size());
        for (int i = 0; i < hidden; ++i) {
            const auto w = g.Words()[i];
            if (w.Found) // the same letters twice in the list
                continue;
            SCOPED_TRACE(w.Text);
            // Last letter first: a first pick, then a miss that picks the first letter.
            EXPECT_EQ(g.Click(w.EndColumn, w.EndRow), WordGrid::Pick::First);
            EXPECT_EQ(g.Click(w.StartColumn, w.StartRow), WordGrid::Pick::Miss);
            EXPECT_EQ(g.PickColumn(), w.StartColumn);
            EXPECT_EQ(g.PickRow(), w.StartRow);
            EXPECT_EQ(g.Click(w.EndColumn, w.EndRow), WordGrid::Pick::Found);
            EXPECT_FALSE(g.HasFirstPick());
            found.insert(w.Direction);
        }
        EXPECT_TRUE(g.AllFound());
        EXPECT_EQ(g.Score(), 100.0);
    }
    EXPECT_EQ(found.size(), 8u);
}

TEST(FeltripPicks, SameCellOutsideAndScore)
{
    ScriptedPuzzle p;
    WordGrid &g = p.grid;
    EXPECT_EQ(g.Click(0, 0), WordGrid::Pick::First); // outside: no pick
    EXPECT_FALSE(g.HasFirstPick());
    EXPECT_EQ(g.Click(5, 5), WordGrid::Pick::First);
    // A second click on the picked cell is a miss that keeps the pick, unless a one-letter word is
    // hidden there (see the last test).
    EXPECT_EQ(g.Click(5, 5), WordGrid::Pick::Miss); // the same cell stays picked
    EXPECT_TRUE(g.HasFirstPick());
    // Column 7 is past a 6-column grid, so this second click is a miss and leaves no pick.
    EXPECT_EQ(g.Click(7, 1), WordGrid::Pick::Miss); // off the grid clears the pick
    EXPECT_FALSE(g.HasFirstPick());

    g.Click(3, 1);
    EXPECT_EQ(g.Click(3, 3), WordGrid::Pick::Found); // CAT
    // One of the two hidden words is found: 50 percent.
    EXPECT_EQ(g.Score(), 50.0);
    g.Click(3, 1);
    // CAT is already found, so the same pair now misses and the found count stays 1.
    EXPECT_EQ(g.Click(3, 3), WordGrid::Pick::Miss); // found words are not found again
    EXPECT_EQ(g.FoundCount(), 1);
    EXPECT_FALSE(g.AllFound());
}

TEST(FeltripPicks, AOneLetterWordIsFoundByClickingItTwice)
{
    kgame::DefaultRandom random;
    WordGrid g;
    g.Build(Words({"a"}), GridSettings{1, 1, 1, 1}, random);
    EXPECT_EQ(g.Click(1, 1), WordGrid::Pick::First);
    // In a 1 × 1 grid the word starts and ends on the same cell, so the repeated click finds it.
    EXPECT_EQ(g.Click(1, 1), WordGrid::Pick::Found);
    EXPECT_TRUE(g.AllFound());
}
