/*
 * Tests the list logic apart from the widget: splitting spellings and lines, refusing lists that
 * cannot make a game, the way Open and Next step over unusable lines and wrap, and how Shuffle
 * places the right spelling from scripted picks. PlayGames copies the game's saving rule, so runs
 * of several games can be checked for words that are skipped or repeated.
 */
#include "SpellingList.h"
#include "testing/ScriptedRandom.h"

#include <gtest/gtest.h>

using caddon::ListError;
using caddon::SpellingList;
using kgame::testing::ScriptedRandom;

namespace {

std::vector<std::string> Numbered(int n)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("word" + std::to_string(i) + ",wurd" + std::to_string(i) + ",werd" + std::to_string(i));
    return lines;
}

// Plays games of `numWords` words, each opening at the position the one before stored,
// and returns the lines shown. A game stores the position after its last word.
std::vector<int> PlayGames(SpellingList &list, int stored, int games, int numWords)
{
    std::vector<int> shown;
    for (int g = 0; g < games; ++g) {
        list.Open(stored);
        for (int w = 1; w <= numWords; ++w) {
            if (w > 1)
                list.Next();
            shown.push_back(list.Position());
        }
        // The stored position is one past the last word shown, as GameArea stores 8 after showing
        // 5, 6 and 7.
        stored = list.Position() + 1;
    }
    return shown;
}

} // namespace

TEST(CaddonList, SpellingsAreTrimmedAndShortLinesRefused)
{
    // Fields past the third are ignored; an empty field, or one that is blank after trimming,
    // refuses the whole line.
    struct Case {
        std::string line;
        bool ok;
        std::array<std::string, 3> fields;
    } cases[] = {
        {"wednesday,wensday,wednsday", true, {"wednesday", "wensday", "wednsday"}},
        {" wednesday , WEDNSDAY ,wensday,extra,more", true, {"wednesday", "WEDNSDAY", "wensday"}},
        {"receive,recieve", false, {}},
        {"receive", false, {}},
        {"", false, {}},
        {"receive,,receve", false, {}},
        {"receive,recieve, ", false, {}},
    };
    for (const Case &c : cases) {
        std::array<std::string, 3> fields;
        EXPECT_EQ(caddon::SplitSpellings(c.line, fields), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(fields, c.fields) << c.line;
        }
    }
}

TEST(CaddonList, LinesAsEditorsWriteThem)
{
    // The three bytes before the first line are not part of it; lines end in CRLF or LF, and a
    // final line end adds no empty line.
    EXPECT_EQ(caddon::SplitLines("\xEF\xBB\xBF" "a,b,c\r\nd,e,f\r\n"), (std::vector<std::string>{"a,b,c", "d,e,f"}));
    EXPECT_EQ(caddon::SplitLines("a,b,c\nd,e,f"), (std::vector<std::string>{"a,b,c", "d,e,f"}));
    EXPECT_TRUE(caddon::SplitLines("").empty());
}

TEST(CaddonList, ListsThatCannotMakeAGameAreRefused)
{
    // An empty list, one empty line, a single line and a list with only one usable line are all
    // refused; two usable lines are the least a list may have.
    const std::vector<std::vector<std::string>> bad = {
        {}, {""}, {"one,two,three"}, {"one,two,three", "four,five", "", "six"}};
    for (const auto &lines : bad)
        EXPECT_THROW(SpellingList{lines}, ListError) << lines.size();
    EXPECT_NO_THROW(SpellingList({"one,two,three", "four,five,six"}));
}

TEST(CaddonList, GamesInARowNeitherSkipNorRepeatAWord)
{
    struct Case {
        const char *name;
        int lines;
        int stored;
        int numWords;
    } cases[] = {
        {"from the top", 7, 0, 3},
        {"ends exactly at the last line", 6, 1, 3},
        {"one word a game", 4, 3, 1},
        {"longer games than the list", 5, 2, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpellingList list(Numbered(c.lines));
        const std::vector<int> shown = PlayGames(list, c.stored, 4, c.numWords);
        int expected = std::max(c.stored, 1);
        for (int line : shown) {
            EXPECT_EQ(line, expected);
            expected = expected % c.lines + 1;
        }
    }
}

TEST(CaddonList, SavedPositionFiveWithThreeWordsStoresEight)
{
    SpellingList list(Numbered(10));
    EXPECT_EQ(PlayGames(list, 5, 1, 3), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(list.Position() + 1, 8);
    EXPECT_EQ(list.Spellings()[0], "word7");
}

TEST(CaddonList, PositionsPastTheEndAndUnusableLinesAreSteppedOver)
{
    std::vector<std::string> lines = Numbered(5);
    lines[2] = "broken line";  // line 3
    lines[4] = "";             // line 5
    SpellingList list(lines);
    list.Open(13); // 13 counts on from the top to line 3, which is passed over
    EXPECT_EQ(list.Position(), 4);
    list.Next();
    EXPECT_EQ(list.Position(), 1); // line 5 is empty: after line 4 the list wraps
    EXPECT_EQ(list.Spellings()[0], "word1");
    list.Open(-4);
    EXPECT_EQ(list.Position(), 1);
    EXPECT_EQ(PlayGames(list, 2, 3, 2), (std::vector<int>{2, 4, 1, 2, 4, 1}));
}

// The first pick chooses the right spelling's button and the next two place the wrong ones;
// {1,2,1} moves the right spelling on and back, still ending on button 1.
TEST(CaddonChoices, TheRightSpellingCanLandOnEachButton)
{
    const std::array<std::string, 3> spellings = {"right", "wrong1", "wrong2"};
    struct Case {
        std::array<int, 3> picks;
        std::array<std::string, 3> captions;
        int right;
    } cases[] = {
        {{0, 1, 2}, {"right", "wrong1", "wrong2"}, 0},
        {{1, 1, 2}, {"wrong1", "right", "wrong2"}, 1},
        {{2, 1, 2}, {"wrong2", "wrong1", "right"}, 2},
        {{1, 2, 1}, {"wrong1", "right", "wrong2"}, 1}, // moved on and back
    };
    for (const Case &c : cases) {
        ScriptedRandom random;
        for (int k : c.picks)
            random.AddPick(k, 3);
        const caddon::Choices choices = caddon::Shuffle(spellings, random);
        EXPECT_EQ(choices.captions, c.captions);
        EXPECT_EQ(choices.right, c.right);
        EXPECT_EQ(choices.captions[std::size_t(choices.right)], "right");
        // Every scripted pick is used: three for each shuffle.
        EXPECT_EQ(random.Left(), 0u);
    }
}
