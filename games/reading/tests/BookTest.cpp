#include "Book.h"

#include <gtest/gtest.h>

using reading::BookError;
using reading::Passage;

namespace {

// Lines of n words each: "w w w ...".
std::vector<std::string> Lines(int count, int words)
{
    std::string line = "w";
    for (int i = 1; i < words; ++i)
        line += " w";
    return std::vector<std::string>(std::size_t(count), line);
}

} // namespace

TEST(ReadingWords, CountedTheGamesWay)
{
    const std::pair<std::string, int> cases[] = {
        {"one two three", 3}, {"", 0}, {" one", 1}, {"one ", 2}, {"one", 1},
        {"a  b", 3}, {"   ", 3},
    };
    for (const auto &[line, words] : cases)
        EXPECT_EQ(reading::CountWords(line), words) << '"' << line << '"';

    const std::pair<std::string, std::string> collapse[] = {
        {"a  b", "a b"}, {"a   b", "a  b"}, {"a    b", "a  b"}, {"  ", " "}, {"a b", "a b"}};
    for (const auto &[line, out] : collapse)
        EXPECT_EQ(reading::CollapseBlankPairs(line), out) << '"' << line << '"';
    // A double blank after a full stop counts one word, not two.
    EXPECT_EQ(reading::CountWords(reading::CollapseBlankPairs("End.  Next")), 2);
}

TEST(ReadingPassage, RunsFromTheBookmarkUntilEnoughWords)
{
    const auto book = Lines(20, 30);
    const Passage p = reading::LoadPassage(book, 5, 100);
    EXPECT_EQ(p.firstLine, 5);
    EXPECT_EQ(p.lastLine, 8);
    EXPECT_EQ(p.words, 120);
    EXPECT_EQ(std::count(p.text.begin(), p.text.end(), '\n'), 4);
    EXPECT_EQ(reading::NextBookmark(p), 8);
    EXPECT_EQ(reading::LoadPassage(book, reading::NextBookmark(p), 100).firstLine, 8);
}

TEST(ReadingPassage, NearTheEndItStartsAgainFromTheTop)
{
    const auto book = Lines(10, 30);
    for (int start : {9, 10, 11, 500}) {
        const Passage p = reading::LoadPassage(book, start, 100);
        EXPECT_EQ(p.firstLine, 1) << start;
        EXPECT_EQ(p.lastLine, 4) << start;
    }
    EXPECT_EQ(reading::LoadPassage(book, 0, 100).firstLine, 1);
}

TEST(ReadingPassage, TheBookmarkAlwaysMovesForward)
{
    // With no word count a passage is one line; the next one must not be the same line.
    const auto book = Lines(3, 5);
    int bookmark = 1;
    std::vector<int> starts;
    for (int game = 0; game < 4; ++game) {
        const Passage p = reading::LoadPassage(book, bookmark, 0);
        EXPECT_EQ(p.firstLine, p.lastLine);
        starts.push_back(p.firstLine);
        bookmark = reading::NextBookmark(p);
    }
    EXPECT_EQ(starts, (std::vector<int>{1, 2, 3, 1}));
}

TEST(ReadingPassage, ABookShorterThanAPassageIsAnError)
{
    EXPECT_THROW(reading::LoadPassage(Lines(3, 10), 2, 100), BookError);
    EXPECT_THROW(reading::LoadPassage({}, 1, 0), BookError);
    EXPECT_NO_THROW(reading::LoadPassage(Lines(3, 10), 1, 30));
}

TEST(ReadingScore, HalfTheWordsPerMinute)
{
    const std::tuple<int, int, int> cases[] = {
        {250, 60, 125}, {300, 30, 300}, {5, 12, 12}, {7, 12, 18}, {0, 40, 0}, {100, 0, 0}};
    for (const auto &[words, seconds, score] : cases)
        EXPECT_EQ(reading::ReadingScore(words, seconds), score) << words << " in " << seconds;
}

TEST(ReadingBooks, TheStoredBookIfListedElseTheFirst)
{
    const std::vector<std::string> listed = {"Harbour", "Lantern", "Orchard"};
    EXPECT_EQ(reading::ChooseBook(listed, "Lantern"), "Lantern");
    EXPECT_EQ(reading::ChooseBook(listed, ""), "Harbour");
    EXPECT_EQ(reading::ChooseBook(listed, "Removed"), "Harbour");
    // Names match only exactly, case included, so a path or a differently cased name falls back to
    // the first book.
    EXPECT_EQ(reading::ChooseBook(listed, "../../secret"), "Harbour");
    EXPECT_EQ(reading::ChooseBook(listed, "lantern"), "Harbour");
    EXPECT_EQ(reading::ChooseBook({}, "Lantern"), "");
}
