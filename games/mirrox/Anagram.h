#pragma once
// The anagram round: a phrase's letters dealt as tiles in a scrambled tray under a row (or
// two) of empty slots, and the list position that carries a player from game to game.
// Qt-free; every random number comes from the RandomSource, in a fixed order.
#include "Random.h"
#include "TileBoard.h"

#include <string>

namespace mirrox {

inline constexpr int TileSize = 35;
inline constexpr int TileStep = 39;
inline constexpr int SlotsTop = 100;
inline constexpr int RowStep = 45;
inline constexpr int TrayTop = 200;

// A word or phrase of the list: upper case, blanks between its words.
struct Phrase {
    std::u32string text;
    std::string clue; // UTF-8, may be empty
};

class Anagram {
public:
    // Lays out the slots for a game area `width` pixels wide and deals the letters.
    void Deal(kgame::RandomSource &random, const Phrase &phrase, int width);

    const std::u32string &Text() const { return m_phrase.text; }
    const std::u32string &Letters() const { return m_letters; }
    const std::string &Clue() const { return m_phrase.clue; }
    bool TwoRows() const { return m_twoRows; }
    // The top of the last row of slots, where the marks stand beside it.
    int LastRowTop() const { return m_lastRowTop; }

    kgame::TileBoard &Board() { return m_board; }
    const kgame::TileBoard &Board() const { return m_board; }

    enum Check { NotFilled = 0, Right = 1, Wrong = 2 };
    // Tiles with the same letter are interchangeable.
    Check CheckAnswer() const;

private:
    void LayoutSlots(int width);
    void DealTiles(kgame::RandomSource &random);

    Phrase m_phrase;
    std::u32string m_letters;
    bool m_twoRows = false;
    int m_lastRowTop = SlotsTop;
    kgame::TileBoard m_board;
};

// Whether every slot and every tray place of the phrase lies inside a game area `width`
// pixels wide: a longer phrase would be dealt off its edge.
bool FitsWidth(const std::u32string &phrase, int width);
// The most letters of one word without blanks that fit.
int LongestWordThatFits(int width);

// The list position, as players' stored values mean it. A start skips position − 2 lines
// after the title (none below 3), going round the list of `lineCount` lines as often as
// that takes; a skip that goes round starts the count again at position 1. Each line read in
// play then adds 1; a game that ends normally stores position + 1, "timeup" the position.
struct ListStart {
    int linesRead = 0; // lines after the title read before the first word of the game
    int position = 0;  // the position then
};
ListStart StartOfList(int storedPosition, int lineCount);

// Text helpers at the boundary with the widget.
std::string ToUtf8(const std::u32string &text);

} // namespace mirrox
