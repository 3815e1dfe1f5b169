#include "Anagram.h"

#include "core/Numbers.h"

#include <algorithm>
#include <utility>

namespace mirrox {

void Anagram::Deal(kgame::RandomSource &random, const Phrase &phrase, int width)
{
    m_phrase = phrase;
    m_letters.clear();
    for (char32_t c : m_phrase.text)
        if (c != U' ')
            m_letters.push_back(c);
    LayoutSlots(width);
    DealTiles(random);
}

namespace {

// Short phrases take one row; longer ones break at their last blank among the first eleven
// characters, or in the middle. A blank takes a step too, leaving a gap. Each letter's slot
// goes to `place`(left, top); returns whether the slots take two rows and the last row's top.
template <class Place>
std::pair<bool, int> LayOut(const std::u32string &text, int width, Place &&place)
{
    const int length = int(text.size());
    int brk = length + 1;
    const bool twoRows = length >= 12;
    if (twoRows) {
        brk = 0;
        for (int j = 1; j <= 11; ++j)
            if (text[j - 1] == U' ')
                brk = j;
        if (brk == 0)
            brk = kel::RoundToInt32Clamped(length / 2.0);
    }
    int x = kel::RoundToInt32Clamped((width - (brk + 1) * double(TileStep)) / 2.0);
    int y = SlotsTop;
    for (int j = 1; j <= length; ++j) {
        if (j == brk) {
            x = kel::RoundToInt32Clamped((width - (length - brk) * double(TileStep)) / 2.0);
            y += RowStep;
        }
        if (text[j - 1] != U' ')
            place(x, y);
        x += TileStep;
    }
    return {twoRows, y};
}

// The tray's rows: half the letters each when the slots take two rows.
int FirstTrayRow(int letters, bool twoRows)
{
    return twoRows ? kel::RoundToInt32Clamped(letters / 2.0) : letters;
}

} // namespace

void Anagram::LayoutSlots(int width)
{
    std::vector<kgame::Slot> slotList;
    const auto [twoRows, lastTop] = LayOut(m_phrase.text, width, [&](int x, int y) {
        kgame::Slot slot;
        slot.rect = {x, y, TileSize, TileSize};
        slot.belongs = int(slotList.size()) + 1;
        slotList.push_back(slot);
    });
    m_twoRows = twoRows;
    m_lastRowTop = lastTop;
    m_board.Reset(std::move(slotList), {});
}

bool FitsWidth(const std::u32string &phrase, int width)
{
    int letters = 0, firstLeft = 0;
    bool inside = true;
    const bool twoRows = LayOut(phrase, width, [&](int x, int) {
        if (letters++ == 0)
            firstLeft = x;
        inside = inside && x >= 0 && x + TileSize <= width;
    }).first;
    if (letters == 0)
        return true;
    const int first = FirstTrayRow(letters, twoRows);
    const int widest = std::max(first, letters - first);
    return inside && firstLeft + (widest - 1) * TileStep + TileSize <= width;
}

int LongestWordThatFits(int width)
{
    int longest = 0;
    std::u32string word;
    // Far more than any game area holds.
    for (int n = 1; n <= 200; ++n) {
        word.push_back(U'A');
        if (FitsWidth(word, width))
            longest = n;
    }
    return longest;
}

void Anagram::DealTiles(kgame::RandomSource &random)
{
    const int n = int(m_letters.size());
    const int firstLeft = m_board.Slots().empty() ? 0 : m_board.Slots().front().rect.left;
    std::vector<std::pair<int, int>> places;
    int x = firstLeft, y = TrayTop;
    for (int i = 1; i <= n; ++i) {
        places.emplace_back(x, y);
        if (m_twoRows && i == FirstTrayRow(n, true)) {
            x = firstLeft;
            y = TrayTop + RowStep;
        } else {
            x += TileStep;
        }
    }

    // at[p] is the tile dealt to place p. A swap is drawn again (at most five times) while
    // it would leave a tile at the place of its own letter in the word.
    std::vector<int> at(n);
    for (int p = 0; p < n; ++p)
        at[p] = p;
    const auto matches = [&](int j, int k) {
        return m_letters[at[k]] == m_letters[j] || m_letters[at[j]] == m_letters[k];
    };
    for (int j = 0; j < n; ++j) {
        int k = kgame::DrawBelow(random, n);
        for (int again = 0; again < 5 && matches(j, k); ++again)
            k = kgame::DrawBelow(random, n);
        std::swap(at[j], at[k]);
    }

    std::vector<kgame::Tile> tiles(n);
    for (int p = 0; p < n; ++p) {
        kgame::Tile &tile = tiles[at[p]];
        tile.homeLeft = tile.left = places[p].first;
        tile.homeTop = tile.top = places[p].second;
        tile.width = tile.height = TileSize;
        tile.value = int(m_letters[at[p]]);
        tile.text = ToUtf8(std::u32string(1, m_letters[at[p]]));
    }
    std::vector<kgame::Slot> slotList = m_board.Slots();
    m_board.Reset(std::move(slotList), std::move(tiles));
}

Anagram::Check Anagram::CheckAnswer() const
{
    std::u32string text;
    for (const kgame::Slot &slot : m_board.Slots()) {
        if (slot.lying == 0)
            return NotFilled;
        text.push_back(char32_t(m_board.TileAt(slot.lying).value));
    }
    return text == m_letters ? Right : Wrong;
}

ListStart StartOfList(int storedPosition, int lineCount)
{
    const long long skips = storedPosition < 2 ? 0 : storedPosition - 2LL;
    if (lineCount <= 0 || skips <= lineCount)
        return {int(std::min<long long>(skips, std::max(lineCount, 0))), storedPosition};
    // The end of the list is met before a read, so a skip that ends on the last line stays
    // there (the next read starts the list again).
    return {int((skips - 1) % lineCount) + 1, 1};
}

std::string ToUtf8(const std::u32string &text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

} // namespace mirrox
