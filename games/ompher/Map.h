#pragma once
// The map colouring game's rules, without widgets: a random map of regions on a square grid
// of cells, the colours the player gives the regions, the walls and the solved check, and
// the geometry of the drawn map.
#include "Random.h"

#include <vector>

namespace ompher {

// The colours in the order a left click cycles them; None is white.
enum Colour : int { None = 0, Red = 1, Blue = 2, Green = 3, Yellow = 4 };
constexpr int ColourCount = 5;

constexpr int MinGridSize = 4;
// The smallest cell a map is drawn with: a cell shows as much colour as its walls are wide.
constexpr int MinCellSize = 8;

struct Cell {
    bool openDown = false;  // no wall to the cell below
    bool openRight = false; // no wall to the cell on the right
    int region = 0;         // 1 and up
};

// How the wall between two cells looks: none inside a region, black between regions, and
// magenta where two neighbouring regions have the same colour.
enum class Wall { None, Black, Clash };

class Map {
public:
    Map() = default;
    // Grows a new map of size × size cells (rows and columns from 0). Two draws per cell
    // (right, then down, each only where that neighbour exists) decide whether the cell's
    // region spreads to a neighbour that has none yet.
    static Map Generate(kgame::RandomSource &random, int size);

    int Size() const { return m_size; }
    int RegionCount() const { return int(m_colours.size()) - 1; }
    const Cell &At(int row, int col) const { return m_cells[std::size_t(row * m_size + col)]; }
    int RegionAt(int row, int col) const { return At(row, col).region; }
    int ColourOf(int region) const { return m_colours[std::size_t(region)]; }
    int CellColour(int row, int col) const { return ColourOf(RegionAt(row, col)); }

    // The region's colour steps forward (left button, +1) or back (right button, −1),
    // wrapping round through None.
    void Step(int region, int by);
    void SetColour(int region, int colour) { m_colours[std::size_t(region)] = colour; }

    // The walls on the right of and below a cell (None past the map's edge).
    Wall RightWall(int row, int col) const;
    Wall DownWall(int row, int col) const;

    // Every region coloured and no two neighbouring regions alike.
    bool IsSolved() const;

private:
    Wall WallBetween(bool open, int regionA, int regionB) const;
    Cell &CellAt(int row, int col) { return m_cells[std::size_t(row * m_size + col)]; }

    int m_size = 0;
    std::vector<Cell> m_cells;
    std::vector<int> m_colours{0}; // by region; slot 0 unused
};

// Where the map stands in a control: a square of `side` pixels at left, top, cut into
// cells of `cell` pixels.
struct Geometry {
    int left = 0, top = 0, side = 0, cell = 0;
};
Geometry MapGeometry(int width, int height, int gridSize);
// The largest map whose cells are at least MinCellSize in a control of that size; never
// below MinGridSize.
int LargestGridSize(int width, int height);

// The cell under a pixel position along one axis: the last pixel line of the map belongs to
// the last cells; -1 off the map or when there are no cells.
int CellIndexAt(double position, int cell, int gridSize);

} // namespace ompher
