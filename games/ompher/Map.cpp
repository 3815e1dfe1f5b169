#include "Map.h"

#include <algorithm>
#include <cmath>

namespace ompher {

namespace {

// A spreading draw: the uniform number, taken as a single-precision value, above one half.
bool Spreads(kgame::RandomSource &random)
{
    return float(random.Uniform()) > 0.5f;
}

} // namespace

Map Map::Generate(kgame::RandomSource &random, int size)
{
    Map map;
    map.m_size = std::max(size, 0);
    map.m_cells.assign(std::size_t(map.m_size) * std::size_t(map.m_size), Cell{});
    int regions = 0;
    const int g = map.m_size;
    for (int r = 0; r < g; ++r)
        for (int c = 0; c < g; ++c) {
            Cell &cell = map.CellAt(r, c);
            if (cell.region == 0)
                cell.region = ++regions;
            // Both draws are made wherever the neighbour exists, taken or not, so the
            // sequence of draws depends only on the size.
            if (c < g - 1 && Spreads(random) && map.CellAt(r, c + 1).region == 0) {
                cell.openRight = true;
                map.CellAt(r, c + 1).region = cell.region;
            }
            if (r < g - 1 && Spreads(random) && map.CellAt(r + 1, c).region == 0) {
                cell.openDown = true;
                map.CellAt(r + 1, c).region = cell.region;
            }
            // A neighbour above or on the left that ended up in this region loses its wall.
            if (r > 0 && map.CellAt(r - 1, c).region == cell.region)
                map.CellAt(r - 1, c).openDown = true;
            if (c > 0 && map.CellAt(r, c - 1).region == cell.region)
                map.CellAt(r, c - 1).openRight = true;
        }
    map.m_colours.assign(std::size_t(regions) + 1, None);
    return map;
}

void Map::Step(int region, int by)
{
    int &colour = m_colours[std::size_t(region)];
    colour = ((colour + by) % ColourCount + ColourCount) % ColourCount;
}

Wall Map::WallBetween(bool open, int regionA, int regionB) const
{
    if (open)
        return Wall::None;
    const int a = ColourOf(regionA), b = ColourOf(regionB);
    return a != None && a == b ? Wall::Clash : Wall::Black;
}

Wall Map::RightWall(int row, int col) const
{
    if (col >= m_size - 1)
        return Wall::None;
    return WallBetween(At(row, col).openRight, RegionAt(row, col), RegionAt(row, col + 1));
}

Wall Map::DownWall(int row, int col) const
{
    if (row >= m_size - 1)
        return Wall::None;
    return WallBetween(At(row, col).openDown, RegionAt(row, col), RegionAt(row + 1, col));
}

bool Map::IsSolved() const
{
    for (int r = 0; r < m_size; ++r)
        for (int c = 0; c < m_size; ++c) {
            const int k = CellColour(r, c);
            if (k == None)
                return false;
            if (!At(r, c).openDown && r < m_size - 1 && CellColour(r + 1, c) == k)
                return false;
            if (!At(r, c).openRight && c < m_size - 1 && CellColour(r, c + 1) == k)
                return false;
        }
    return true;
}

Geometry MapGeometry(int width, int height, int gridSize)
{
    Geometry g;
    if (gridSize < 1)
        return g;
    const int w = std::max(width - 1, 0), h = std::max(height - 1, 0);
    g.side = std::min(w / gridSize * gridSize + 1, h / gridSize * gridSize + 1);
    g.left = int(std::nearbyint((width - g.side) / 2.0));
    g.top = int(std::nearbyint((height - g.side) / 2.0));
    g.cell = g.side / gridSize;
    return g;
}

int LargestGridSize(int width, int height)
{
    // The cell size is the smaller side less one, whole-number divided by the grid size.
    const int side = std::min(width, height) - 1;
    return std::max(side / MinCellSize, MinGridSize);
}

int CellIndexAt(double position, int cell, int gridSize)
{
    if (cell < 1 || gridSize < 1)
        return -1;
    const double p = std::nearbyint(position);
    if (p < 0 || p > double(cell) * gridSize)
        return -1;
    return std::min(int(p) / cell, gridSize - 1);
}

} // namespace ompher
