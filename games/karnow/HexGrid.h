#pragma once
// The hexagon board: cells in columns, each holding one coloured token; rotation centres
// turn the tokens of their six neighbours, transfer pairs exchange tokens on a swap.
// No Qt in its interface; the scramble draws through a RandomSource so tests can script it.
//
// Columns and rows are numbered from 1. In the upright layout columns run down the screen
// and even columns sit half a cell lower than odd ones; the transposed layout is the same
// board mirrored across its main diagonal.
#include "Random.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace karnow {

// 0x00BBGGRR, as the drawing layer keeps colours.
using Colour = std::uint32_t;
constexpr Colour Rgb(int r, int g, int b) { return Colour(r) | Colour(g) << 8 | Colour(b) << 16; }

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};

struct Box {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// A token. Made once when the level is read; afterwards tokens only move between cells.
struct CHexContent {
    Colour colour = 0;
};

class CHexGrid;

class CHexCell {
public:
    // The members a level's reader sets, public as the board's other users may set them too.
    int Vertical() const { return m_vertical; }
    void SetVertical(int column) { m_vertical = column; }
    int VertPos() const { return m_vertPos; }
    void SetVertPos(int row) { m_vertPos = row; }
    const std::string &Attr() const { return m_attr; }
    void SetAttr(const std::string &code) { m_attr = code; }
    bool Fixed() const { return m_fixed; }
    void SetFixed(bool fixed) { m_fixed = fixed; }
    CHexContent *Content() const { return m_content; }
    void SetContent(CHexContent *content) { m_content = content; }
    const CHexContent *OriginalContent() const { return m_originalContent; }
    void SetOriginalContent(const CHexContent *content) { m_originalContent = content; }
    CHexCell *TransferCell() const { return m_transferCell; }
    void SetTransferCell(CHexCell *partner) { m_transferCell = partner; }
    // The grid whose layout (Rotated, HFactorR) the cell's geometry follows; not owned.
    void SetGrid(const CHexGrid *grid) { m_grid = grid; }
    // Dir 1: above / below; 2: lower-left / upper-right; 3: upper-left / lower-right
    // (named as in the upright layout). None outside the board or on a hole.
    CHexCell *Touches(int dir, int side) const;
    // Dir 1 to 3 and side 1 or 2; anything else is ignored.
    void SetTouches(int dir, int side, CHexCell *cell);
    bool HasSixNeighbours() const;

    // Geometry, set by MakeHex: corners P1..P6 in outline order and the two test boxes.
    // In the upright layout P1 and P2 are the top corners, P3 the right one, P6 the left.
    void MakeHex(int x, int y, int r);
    bool HitTest(int x, int y) const;
    const std::array<Point, 6> &Corners() const { return m_corners; }
    const Box &OuterBox() const { return m_outer; }
    // Centre of the transfer arrow and the index (0..5, steps of 30 degrees) of its picture.
    int TransX() const { return m_transX; }
    int TransY() const { return m_transY; }
    int TransDir() const { return m_transDir; }

private:
    friend class CHexGrid;
    void SetTransferArrow();

    const CHexGrid *m_grid = nullptr;
    int m_vertical = 0;
    int m_vertPos = 0;
    std::string m_attr;
    bool m_fixed = false;
    CHexContent *m_content = nullptr;
    const CHexContent *m_originalContent = nullptr;
    CHexCell *m_transferCell = nullptr;
    std::array<std::array<CHexCell *, 2>, 3> m_touches{};
    std::array<Point, 6> m_corners{};
    Box m_outer;
    Box m_inner;
    int m_transX = 0;
    int m_transY = 0;
    int m_transDir = 0;
};

class CHexGrid {
public:
    CHexGrid() = default;
    CHexGrid(const CHexGrid &) = delete;
    CHexGrid &operator=(const CHexGrid &) = delete;

    bool Rotated() const { return m_rotated; }
    void SetRotated(bool rotated) { m_rotated = rotated; }

    // The picture the board is to be laid out in (the game's design size until told
    // another). The reader refuses a column, or a column's rows, that could not be laid out
    // there even with the smallest hexagons.
    void SetRoom(int width, int height);
    // The most columns and the most rows of a column the reader takes for the room, in the
    // layout the level file chose.
    int MostColumns() const;
    int MostRows() const;

    // The longest line a level file may hold, line end aside: far more than the widest
    // board's line needs, and all of a line that is ever held.
    static constexpr std::size_t MaxLineBytes = 8192;

    // Reads a level file, a line at a time. Returns an empty text on success, else what is
    // wrong with it; a board that failed to load is left empty. Only a regular file is
    // read: a named pipe, a device or a folder cannot be.
    std::string Load(const std::string &fileName);
    // The same from the file's text.
    std::string LoadText(const std::string &text);

    // The smallest hexagon (centre to corner) laid out: 4 × 2 pixels, whose centre pixel
    // is still its own when clicked.
    static constexpr int MinHexSize = 2;
    // Lays the board out centred in a picture of width × height pixels. False when the
    // board cannot be laid out there (no cell in row 1, or hexagons below MinHexSize).
    bool DefineDraw(int width, int height);
    int HFactorR() const { return m_hFactorR; }
    // Size of a hexagon: centre to a corner on its long axis.
    int HexSize() const { return m_r; }
    // The first cell, column by column and row by row, under the point; null for none.
    CHexCell *HitTest(int x, int y) const;

    // Turns the tokens of the centre's six neighbours one step; true turns clockwise on
    // the screen in either layout. False (and nothing moves) when a neighbour is missing.
    bool Rotate(CHexCell &hex, bool clockwise);
    static void SwapContent(CHexCell &hex1, CHexCell &hex2);
    // Swaps every transfer pair once.
    void SwapAll();
    void RandomSpin(int numSwaps, kgame::RandomSource &random);
    // Cells that are not rotation centres showing their original colour, in percent,
    // halves to even; 0 when there is no such cell.
    int Score() const;

    // Column count and cells; a hole is null.
    int Columns() const { return int(m_columns.size()); }
    int Rows(int column) const { return int(m_columns.at(std::size_t(column - 1)).size()); }
    CHexCell *Cell(int column, int row) const;
    std::vector<CHexCell *> Cells() const; // column by column, row by row
    const std::vector<CHexCell *> &ScrambleList() const { return m_scramble; }

private:
    void Clear();
    std::string Read(std::istream &in);
    // The column lines, from the second line on.
    std::string ReadColumns(std::istream &in);
    std::string LinkNeighbours();
    // Hex2 becomes Hex1's neighbour on side 1 of the direction, Hex1 Hex2's on side 2.
    static void LinkCells(CHexCell &hex1, CHexCell &hex2, int dir);
    std::string CheckPlayable() const;

    // The table points into the pool: a column dropped by a later line of the file leaves
    // the first of its cells the scramble list names alive there (see ReadColumns).
    std::vector<std::vector<CHexCell *>> m_columns;
    std::vector<std::unique_ptr<CHexCell>> m_pool;
    std::vector<std::unique_ptr<CHexContent>> m_tokens;
    std::vector<CHexCell *> m_scramble;
    bool m_rotated = false;
    int m_roomWidth = 552;
    int m_roomHeight = 422;
    int m_hFactorR = 0;
    int m_r = 0;
};

// At most `length` characters of a text for a message: anything but printable ASCII shown
// as "?", and "..." where it was cut.
std::string Excerpt(const std::string &text, std::size_t length = 40);

// The colour a cell code gives its token: the first of B, R, G, Y found anywhere in the
// code (case-sensitive), else black.
Colour CodeColour(const std::string &code);

} // namespace karnow
