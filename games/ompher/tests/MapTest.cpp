#include "Map.h"
#include "testing/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <queue>
#include <set>

using kgame::testing::ScriptedRandom;
using namespace ompher;

namespace {

constexpr double S = 0.9; // spreads
constexpr double N = 0.2; // does not

std::vector<std::string> Regions(const Map &map)
{
    std::vector<std::string> rows;
    for (int r = 0; r < map.Size(); ++r) {
        std::string row;
        for (int c = 0; c < map.Size(); ++c)
            row += (c ? " " : "") + std::to_string(map.RegionAt(r, c));
        rows.push_back(row);
    }
    return rows;
}

// A 4 × 4 map whose draws cover every step of the growth:
//   1 1 2 3
//   1 1 1 4
//   5 6 1 4
//   7 7 8 4
Map ScriptedMap()
{
    ScriptedRandom r({S, S,      // (0,0) spreads right and down
                      N, S,      // (0,1) down
                      0.5, N,    // (0,2): exactly one half does not spread
                      0.5 + 1e-9, // (0,3): nor a draw that is one half in single precision
                      S, N,      // (1,0) right: (1,1) is taken already, yet no wall stays
                      S, N,      // (1,1) right
                      N, S,      // (1,2) down
                      S,         // (1,3) down
                      N, N,      // (2,0)
                      S, N,      // (2,1) right: taken
                      S, N,      // (2,2) right: taken by another region
                      S,         // (2,3) down
                      S, N, S}); // (3,0), (3,1), (3,2): (3,3) is taken
    Map map = Map::Generate(r, 4);
    EXPECT_EQ(r.Left(), 0u);
    return map;
}

// The region numbers a breadth-first walk through open walls reaches from one cell.
std::set<std::pair<int, int>> Reach(const Map &map, int row, int col)
{
    std::set<std::pair<int, int>> seen{{row, col}};
    std::queue<std::pair<int, int>> todo;
    todo.push({row, col});
    const int g = map.Size();
    while (!todo.empty()) {
        const auto [r, c] = todo.front();
        todo.pop();
        std::vector<std::pair<int, int>> next;
        if (c < g - 1 && map.At(r, c).openRight)
            next.push_back({r, c + 1});
        if (r < g - 1 && map.At(r, c).openDown)
            next.push_back({r + 1, c});
        if (c > 0 && map.At(r, c - 1).openRight)
            next.push_back({r, c - 1});
        if (r > 0 && map.At(r - 1, c).openDown)
            next.push_back({r - 1, c});
        for (const auto &p : next)
            if (seen.insert(p).second)
                todo.push(p);
    }
    return seen;
}

} // namespace

TEST(OmpherMap, GrowsRegionsFromTheDrawsInOrder)
{
    const Map map = ScriptedMap();
    EXPECT_EQ(Regions(map), (std::vector<std::string>{"1 1 2 3", "1 1 1 4", "5 6 1 4", "7 7 8 4"}));
    EXPECT_EQ(map.RegionCount(), 8);
    EXPECT_TRUE(map.At(1, 0).openRight); // joined through (1,1)'s own step
    EXPECT_FALSE(map.At(2, 1).openRight);
    EXPECT_TRUE(map.At(0, 1).openDown);
    for (int region = 1; region <= 8; ++region)
        EXPECT_EQ(map.ColourOf(region), None);
}

TEST(OmpherMap, EveryRegionIsConnectedAndWallsLieExactlyBetweenRegions)
{
    kgame::DefaultRandom random;
    for (int seed = 1; seed <= 400; ++seed) {
        random.Seed(std::uint32_t(seed));
        const int g = seed % 50 == 0 ? LargestGridSize(716, 617) : MinGridSize + seed % 13;
        const Map map = Map::Generate(random, g);
        ASSERT_EQ(map.Size(), g);
        std::vector<int> cellsOf(std::size_t(map.RegionCount()) + 1, 0);
        for (int r = 0; r < g; ++r)
            for (int c = 0; c < g; ++c) {
                const int region = map.RegionAt(r, c);
                ASSERT_GE(region, 1);
                ASSERT_LE(region, map.RegionCount());
                ++cellsOf[std::size_t(region)];
                if (c < g - 1) {
                    ASSERT_EQ(map.At(r, c).openRight, region == map.RegionAt(r, c + 1)) << seed;
                }
                if (r < g - 1) {
                    ASSERT_EQ(map.At(r, c).openDown, region == map.RegionAt(r + 1, c)) << seed;
                }
            }
        // Each region is one piece: a walk from one of its cells reaches all its cells.
        std::vector<bool> walked(cellsOf.size(), false);
        for (int r = 0; r < g; ++r)
            for (int c = 0; c < g; ++c) {
                const int region = map.RegionAt(r, c);
                if (walked[std::size_t(region)])
                    continue;
                walked[std::size_t(region)] = true;
                ASSERT_EQ(int(Reach(map, r, c).size()), cellsOf[std::size_t(region)]) << seed << " " << region;
            }
        for (int region = 1; region <= map.RegionCount(); ++region)
            ASSERT_GT(cellsOf[std::size_t(region)], 0) << seed; // no number left unused
    }
}

TEST(OmpherMap, ClicksCycleColoursBothWays)
{
    Map map = ScriptedMap();
    std::vector<int> forward, back;
    for (int i = 0; i < 5; ++i) {
        map.Step(3, +1);
        forward.push_back(map.ColourOf(3));
    }
    for (int i = 0; i < 5; ++i) {
        map.Step(3, -1);
        back.push_back(map.ColourOf(3));
    }
    EXPECT_EQ(forward, (std::vector<int>{Red, Blue, Green, Yellow, None}));
    EXPECT_EQ(back, (std::vector<int>{Yellow, Green, Blue, Red, None}));
    // The whole region takes the colour.
    map.Step(1, +1);
    for (const auto &[r, c] : {std::pair{0, 0}, {1, 2}, {2, 2}})
        EXPECT_EQ(map.CellColour(r, c), Red);
}

TEST(OmpherMap, SolvedOnlyWhenAllColouredWithoutClashes)
{
    Map map = ScriptedMap();
    const int colours[] = {0, Red, Blue, Red, Green, Blue, Green, Red, Blue};
    for (int region = 1; region <= 8; ++region)
        map.SetColour(region, colours[region]);
    EXPECT_TRUE(map.IsSolved());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_NE(map.RightWall(r, c), Wall::Clash);
            EXPECT_NE(map.DownWall(r, c), Wall::Clash);
        }
    EXPECT_EQ(map.RightWall(0, 0), Wall::None);   // inside region 1
    EXPECT_EQ(map.RightWall(0, 1), Wall::Black);  // 1 | 2
    EXPECT_EQ(map.RightWall(0, 3), Wall::None);   // the map's edge
    EXPECT_EQ(map.DownWall(3, 0), Wall::None);

    // One region uncoloured, though nothing clashes.
    map.SetColour(3, None);
    EXPECT_FALSE(map.IsSolved());
    EXPECT_EQ(map.RightWall(0, 2), Wall::Black);

    // Regions 2 and 3 alike: the wall between them clashes, only that one.
    map.SetColour(3, Blue);
    EXPECT_FALSE(map.IsSolved());
    EXPECT_EQ(map.RightWall(0, 2), Wall::Clash);
    EXPECT_EQ(map.DownWall(0, 3), Wall::Black);
    // Regions 5 and 6 alike, one wall seen from the left: (2,0) | (2,1).
    map.SetColour(3, Red);
    map.SetColour(6, Blue);
    EXPECT_EQ(map.RightWall(2, 0), Wall::Clash);
    EXPECT_EQ(map.DownWall(1, 1), Wall::Black); // 1 above 6: red and blue
    EXPECT_FALSE(map.IsSolved());
}

TEST(OmpherGeometry, SquareMapCentredAndCellsUnderThePointer)
{
    // 400 × 300 with 5 cells a side: the smaller of 396 and 296; cells of 59.
    const Geometry g = MapGeometry(400, 300, 5);
    EXPECT_EQ(g.side, 296);
    EXPECT_EQ(g.cell, 59);
    EXPECT_EQ(g.left, 52);
    EXPECT_EQ(g.top, 2);
    const struct {
        double at;
        int cell;
    } cases[] = {{0, 0}, {58.4, 0}, {58.5, 0}, {59, 1}, {294, 4}, {295, 4} /* the last line */, {296, -1}, {-1, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(CellIndexAt(c.at, g.cell, 5), c.cell) << c.at;
    // Too small a control for the map: no cells to click, never a division by zero.
    const Geometry tiny = MapGeometry(30, 30, 40);
    EXPECT_EQ(tiny.cell, 0);
    EXPECT_EQ(CellIndexAt(0, tiny.cell, 40), -1);
}
