/*
 * Counts a grid's empty cells, compares two grids cell by cell, and writes a grid to text and
 * reads it back, with the cells taken row by row in storage order.
 */
#include "Grid.h"

namespace sudoku {

int Grid::countEmpty() const
{
    int empty = 0;
    for (int k = 0; k < cellCount(); ++k)
        empty += m_cells[k] == 0;
    return empty;
}

bool Grid::operator==(const Grid &other) const
{
    if (m_n != other.m_n)
        return false;
    for (int k = 0; k < cellCount(); ++k)
        if (m_cells[k] != other.m_cells[k])
            return false;
    return true;
}

std::string Grid::toString() const
{
    std::string text;
    text.reserve(cellCount());
    for (int k = 0; k < cellCount(); ++k)
        text += m_cells[k] == 0 ? '.' : char('0' + m_cells[k]);
    return text;
}

bool Grid::fromString(int n, const std::string &text, Grid &out)
{
    if (n < 1 || n > MaxSide || int(text.size()) != n * n)
        return false;
    // The text is read into a local grid and copied to out only at the end, so a rejected text
    // leaves out as it was.
    Grid grid(n);
    for (int k = 0; k < n * n; ++k) {
        const char c = text[k];
        if (c == '.' || c == '0')
            continue;
        if (c < '1' || c > char('0' + n))
            return false;
        grid.cell(k) = c - '0';
    }
    out = grid;
    return true;
}

} // namespace sudoku
