// The board's pixels: layout sizes and centres, transfer arrows, and the hit test, which
// is also compared point by point with a plain point-in-polygon test.
#include "HexGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using karnow::CHexCell;
using karnow::CHexGrid;
using karnow::Point;

namespace {

void Load(CHexGrid &grid, const std::string &text)
{
    const std::string error = grid.LoadText(text);
    ASSERT_EQ(error, "");
}

Point Centre(const CHexCell &cell)
{
    const auto &P = cell.Corners();
    return {(P[0].x + P[3].x) / 2, (P[0].y + P[3].y) / 2};
}

const char *ThreeByThree = "1,R,G,B\n2,Y,RF,G\n3,B,Y,R\n";
// Columns 1 and 3 start with a hole, so only the even column reaches row 1.
const char *HolesOnTop = "1,-,G,B\n2,Y,RF,G\n3,-,Y,R\n";

} // namespace

TEST(KarnowHexLayout, SizesAndCentresInBothLayouts)
{
    struct Case {
        const char *name;
        std::string text;
        int r, h;
        std::vector<std::tuple<int, int, Point>> centres;
    };
    const Case cases[] = {
        {"upright", std::string("0\n") + ThreeByThree, 48, 41,
         {{1, 1, {128, 47}}, {2, 1, {200, 88}}, {3, 3, {272, 211}}}},
        {"upright, holes on top", std::string("0\n") + HolesOnTop, 56, 48, {{2, 1, {200, 54}}, {2, 3, {200, 246}}}},
        {"transposed", std::string("1\n") + ThreeByThree, 60, 51, {{1, 1, {73, 60}}, {2, 3, {328, 150}}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        CHexGrid grid;
        Load(grid, k.text);
        ASSERT_TRUE(grid.DefineDraw(400, 300));
        EXPECT_EQ(grid.HexSize(), k.r);
        EXPECT_EQ(grid.HFactorR(), k.h);
        for (const auto &[c, j, centre] : k.centres)
            EXPECT_EQ(Centre(*grid.Cell(c, j)), centre) << c << "," << j;
    }
    // With the holes on top the board spans rows 6 to 294 of the picture.
    CHexGrid grid;
    Load(grid, std::string("0\n") + HolesOnTop);
    ASSERT_TRUE(grid.DefineDraw(400, 300));
    EXPECT_EQ(grid.Cell(2, 1)->OuterBox().top, 6);
    EXPECT_EQ(grid.Cell(2, 3)->OuterBox().bottom, 294);
}

TEST(KarnowHexLayout, BoardsThatCannotBeLaidOutAreRefused)
{
    CHexGrid noRowOne;
    Load(noRowOne, "0\n1,-,R,G,B\n2,-,Y,RF,G,Y\n3,-,B,Y,R\n");
    EXPECT_FALSE(noRowOne.DefineDraw(400, 300));
    // Small hexagons are laid out down to the smallest whose every cell still answers a
    // click at its centre; below that the board is refused.
    struct Case {
        int width, height;
        int r; // 0: refused
    };
    for (const char *layout : {"0", "1"})
        for (Case k : {Case{400, 300, 48}, Case{30, 30, 4}, Case{15, 15, 2}, Case{12, 13, 2}, Case{10, 10, 0},
                       Case{5, 400, 0}, Case{0, 0, 0}}) {
            CHexGrid grid;
            Load(grid, std::string(layout) + "\n" + ThreeByThree);
            const int width = *layout == '1' ? k.height : k.width;
            const int height = *layout == '1' ? k.width : k.height;
            SCOPED_TRACE(std::string(layout) + " " + std::to_string(width) + "x" + std::to_string(height));
            ASSERT_EQ(grid.DefineDraw(width, height), k.r > 0);
            if (k.r == 0)
                continue;
            EXPECT_EQ(grid.HexSize(), k.r);
            EXPECT_GE(grid.HexSize(), CHexGrid::MinHexSize);
            for (CHexCell *cell : grid.Cells()) {
                const Point c = Centre(*cell);
                EXPECT_EQ(grid.HitTest(c.x, c.y), cell) << cell->Vertical() << "," << cell->VertPos();
            }
        }
}

TEST(KarnowHexArrows, SitOnTheEdgeFacingThePartnerWithOnePicturePerPair)
{
    // Centre cell (2, 2) of a 3 × 3 board paired in turn with each neighbour. The arrow's
    // picture follows the line between the two cells: 30° steps clockwise from horizontal.
    struct Case {
        const char *partner;
        int upright, transposed;
    };
    const Case cases[] = {{"21", 3, 0}, {"23", 3, 0}, {"32", 5, 4}, {"13", 5, 4}, {"33", 1, 2}, {"12", 1, 2}};
    for (const char *layout : {"0", "1"}) {
        for (const Case &k : cases) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << " partner " << k.partner);
            const int pc = k.partner[0] - '0', pj = k.partner[1] - '0';
            // The pair's link sits in whichever cell comes later; test both ends.
            for (const bool fromCentre : {true, false}) {
                std::string rows[3][3] = {{"R", "G", "B"}, {"Y", "G", "G"}, {"B", "Y", "R"}};
                if (fromCentre)
                    rows[1][1] = std::string("GT") + k.partner;
                else
                    rows[pc - 1][pj - 1] += "T22";
                std::string text = std::string(layout) + "\n";
                for (int c = 0; c < 3; ++c)
                    text += std::to_string(c + 1) + "," + rows[c][0] + "," + rows[c][1] + "," + rows[c][2] + "\n";
                text += "4,R,GF,B,Y\n5,G,Y,R,B\n"; // a centre elsewhere for the scramble
                CHexGrid grid;
                Load(grid, text);
                ASSERT_TRUE(grid.DefineDraw(600, 400));
                const CHexCell *holder = fromCentre ? grid.Cell(2, 2) : grid.Cell(pc, pj);
                ASSERT_NE(holder->TransferCell(), nullptr);
                EXPECT_EQ(holder->TransDir(), *layout == '1' ? k.transposed : k.upright);
                // Half way between the two centres, to the pixel.
                const Point a = Centre(*grid.Cell(2, 2)), b = Centre(*grid.Cell(pc, pj));
                EXPECT_LE(std::abs(2 * holder->TransX() - (a.x + b.x)), 2);
                EXPECT_LE(std::abs(2 * holder->TransY() - (a.y + b.y)), 2);
            }
        }
    }
}

TEST(KarnowHexHitTest, PointsAroundOneHexagon)
{
    // r = 20, h = 17 around 100, 200 in the upright layout.
    CHexGrid grid;
    Load(grid, std::string("0\n") + ThreeByThree);
    ASSERT_TRUE(grid.DefineDraw(100, 300));
    ASSERT_EQ(grid.HexSize(), 20);
    ASSERT_EQ(grid.HFactorR(), 17);
    CHexCell &cell = *grid.Cell(2, 2);
    cell.MakeHex(100, 200, 20);
    const std::tuple<int, int, bool> points[] = {
        {120, 205, true},  // on the outer box's right edge below the corner
        {80, 200, false},  // the left corner
        {120, 200, false}, // the right corner
        {90, 183, true},   // corner P1
        {110, 217, true},  // corner P4
        {100, 183, true},  // the flat top
        {100, 182, false}, {121, 200, false}, {100, 200, true}, {85, 191, false}, {85, 192, true},
    };
    for (const auto &[x, y, hit] : points)
        EXPECT_EQ(cell.HitTest(x, y), hit) << x << "," << y;
}

namespace {

// A plain test of the hexagon as a closed polygon: a point is in when it is inside or on
// a flat side; points on the four slanted sides are out except at their ends on a flat
// side. On top of that, the vertical through a base corner outside the hexagon counts as
// in, where the hit test cannot form a slope.
bool Reference(const CHexCell &cell, bool transposed, int x, int y)
{
    const auto &P = cell.Corners();
    const auto cross = [&](int i, int px, int py) {
        const Point a = P[std::size_t(i)], b = P[std::size_t((i + 1) % 6)];
        return std::int64_t(b.x - a.x) * (py - a.y) - std::int64_t(b.y - a.y) * (px - a.x);
    };
    bool inside = true;
    bool onSlanted = false;
    for (int i = 0; i < 6; ++i) {
        const std::int64_t c = cross(i, x, y);
        const std::int64_t centreSide = cross(i, Centre(cell).x, Centre(cell).y);
        if (c != 0 && (c > 0) != (centreSide > 0))
            inside = false;
        const bool flat = i == 0 || i == 3; // P1–P2 and P4–P5
        if (c == 0 && !flat)
            onSlanted = true;
    }
    const bool corner = Point{x, y} == P[0] || Point{x, y} == P[1] || Point{x, y} == P[3] || Point{x, y} == P[4];
    bool hit = inside && (!onSlanted || corner);
    const auto &o = cell.OuterBox();
    if (!transposed) {
        hit = hit || (x == P[2].x && y > P[2].y && y <= o.bottom);
    } else {
        hit = hit || (x == P[0].x && y >= o.top && y < P[0].y) || (x == P[1].x && y > P[1].y && y <= o.bottom) ||
              (x == P[4].x && y >= o.top && y < P[4].y);
    }
    return hit;
}

} // namespace

TEST(KarnowHexHitTest, MatchesAPointInPolygonTestAtEveryPixel)
{
    // Widths that give a range of hexagon sizes, both layouts.
    for (const char *layout : {"0", "1"}) {
        for (const int width : {100, 110, 130, 150, 200, 260, 330, 400}) {
            CHexGrid grid;
            Load(grid, std::string(layout) + "\n" + ThreeByThree);
            ASSERT_TRUE(grid.DefineDraw(width, width));
            const CHexCell &cell = *grid.Cell(2, 2);
            const auto &o = cell.OuterBox();
            int mismatches = 0;
            for (int y = o.top - 3; y <= o.bottom + 3; ++y)
                for (int x = o.left - 3; x <= o.right + 3; ++x)
                    if (cell.HitTest(x, y) != Reference(cell, *layout == '1', x, y) && ++mismatches < 5)
                        ADD_FAILURE() << "layout " << layout << " r " << grid.HexSize() << " at " << x << ","
                                      << y << ": hit test says " << cell.HitTest(x, y);
            EXPECT_EQ(mismatches, 0);
        }
    }
}

TEST(KarnowHexHitTest, TheBoardFindsTheCellUnderEachCentreAndNothingOutside)
{
    for (const char *layout : {"0", "1"}) {
        CHexGrid grid;
        Load(grid, std::string(layout) + "\n" + HolesOnTop);
        ASSERT_TRUE(grid.DefineDraw(400, 300));
        for (CHexCell *cell : grid.Cells()) {
            const Point c = Centre(*cell);
            EXPECT_EQ(grid.HitTest(c.x, c.y), cell);
        }
        EXPECT_EQ(grid.HitTest(0, 0), nullptr);
        EXPECT_EQ(grid.HitTest(-5, 150), nullptr);
        // Where the hole in column 1, row 1 is.
        const Point below = Centre(*grid.Cell(1, 2));
        const int step = 2 * grid.HFactorR();
        EXPECT_EQ(*layout == '1' ? grid.HitTest(below.x - step, below.y) : grid.HitTest(below.x, below.y - step),
                  nullptr);
    }
}
