#pragma once
// A sudoku grid: n by n cells indexed (x, y) from 1, x the column and y the row. A cell
// holds 0 when empty and a symbol 1 to n otherwise. Cell number k (0 to n*n - 1) runs row
// by row with x fastest, so the cells are stored in that order.
#include <array>
#include <cstdint>
#include <string>

namespace sudoku {

inline constexpr int MaxSide = 9;
inline constexpr int MaxCells = MaxSide * MaxSide;

class Grid {
public:
    Grid() = default;
    explicit Grid(int n) : m_n(n) { m_cells.fill(0); }

    int side() const { return m_n; }
    int cellCount() const { return m_n * m_n; }

    int &operator()(int x, int y) { return m_cells[(y - 1) * m_n + (x - 1)]; }
    int operator()(int x, int y) const { return m_cells[(y - 1) * m_n + (x - 1)]; }
    int &cell(int k) { return m_cells[k]; }
    int cell(int k) const { return m_cells[k]; }

    // `ResetGrid` and `InitGrid`: the grid takes side n with every cell 0.
    void reset(int n)
    {
        m_n = n;
        m_cells.fill(0);
    }

    int countEmpty() const;
    bool operator==(const Grid &other) const;

    // Row by row, one character per cell: '.' for empty, '1'..'9' for a symbol. Used by
    // the tests and the benchmark to write grids down.
    std::string toString() const;
    // The reverse of toString; '0' also reads as empty. Returns false for a text of the
    // wrong length or with a character that is no symbol of side n.
    static bool fromString(int n, const std::string &text, Grid &out);

private:
    int m_n = 0;
    std::array<int, MaxCells> m_cells{};
};

inline int cellX(int k, int n) { return k % n + 1; }
inline int cellY(int k, int n) { return k / n + 1; }
inline int cellNumber(int x, int y, int n) { return (y - 1) * n + (x - 1); }

} // namespace sudoku
