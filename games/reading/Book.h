#pragma once
// The reading game's rules: passages of whole lines cut from a book, the words counted the
// game's way, the reading score and the bookmark a finished passage leaves. Qt-free.
#include "ListLines.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace reading {

class BookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 0 for an empty line, else 1 plus every blank after the first character.
int CountWords(const std::string &line);
// Each pair of blanks becomes one, in one pass from the left.
std::string CollapseBlankPairs(const std::string &line);

// A passage never grows past this much text or this many lines, whatever the book holds (a
// run of thousands of empty lines, say): it ends with the line that reaches either, short of
// the words if need be.
constexpr std::size_t MaxPassageBytes = 100000;
constexpr int MaxPassageLines = 2000;

struct Passage {
    std::string text; // the lines, each followed by a line break
    int words = 0;
    int firstLine = 0; // numbered from 1
    int lastLine = 0;
};

// The passage that starts at `startLine` (0 or less reads as 1) and runs until it holds at
// least `numWords` words. One that runs out at the end of the book starts again at line 1.
// Throws BookError when even the whole book is shorter than that. The book is read from its
// first line on each time, a line at a time.
Passage LoadPassage(kgame::LineSource &book, int startLine, int numWords);
Passage LoadPassage(const std::vector<std::string> &lines, int startLine, int numWords);

// Where the player's next passage starts: on the passage's last line, as players' stored
// bookmarks expect, but always past its first line so a one-line passage is not read again.
int NextBookmark(const Passage &passage);

// Half the reading speed in words per minute, halves to even; 0 for no time.
int ReadingScore(int words, int seconds);

// The book to show: the stored one when the folder lists it, else the first listed.
// Empty when the folder lists none.
std::string ChooseBook(const std::vector<std::string> &listed, const std::string &stored);

} // namespace reading
