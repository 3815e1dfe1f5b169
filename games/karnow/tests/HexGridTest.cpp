// The board model: reading level files, neighbours, rotations, swaps, the scramble and
// the score.
#include "HexGrid.h"
#include "NamedPipe.h"
#include "testing/ScriptedRandom.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>

using karnow::CHexCell;
using karnow::CHexContent;
using karnow::CHexGrid;
using karnow::Rgb;

namespace {

constexpr karnow::Colour Black = Rgb(0, 0, 0), Red = Rgb(255, 0, 0), Green = Rgb(0, 255, 0),
                         Blue = Rgb(0, 0, 255), Yellow = Rgb(255, 255, 0);

// Three columns of three; the centre (2, 2) has all six neighbours.
std::string SmallBoard(const char *layout, const char *centre = "RF")
{
    return std::string(layout) + "\n1,R,G,B\n2,Y," + centre + ",G\n3,B,Y,R\n";
}

void Load(CHexGrid &grid, const std::string &text)
{
    const std::string error = grid.LoadText(text);
    ASSERT_EQ(error, "");
}

} // namespace

TEST(KarnowHexLevelFile, CodesGiveColourCentreScrambleAndPartner)
{
    // Column 2 of the example line, with neighbours enough around its centre.
    CHexGrid grid;
    Load(grid, "0\n1,B,Y,R,G\n2,R,GF,BT13,-\n3,Y,B,R,G\n");
    struct Case {
        int c, j;
        karnow::Colour colour;
        bool fixed;
        int partnerC, partnerJ; // 0: none
    };
    const Case cases[] = {
        {2, 1, Red, false, 0, 0},  {2, 2, Green, true, 0, 0}, {2, 3, Blue, false, 1, 3},
        {1, 3, Red, false, 0, 0}, {3, 4, Green, false, 0, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.c << "," << k.j);
        CHexCell *cell = grid.Cell(k.c, k.j);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Content()->colour, k.colour);
        EXPECT_EQ(cell->Fixed(), k.fixed);
        EXPECT_EQ(cell->TransferCell(), k.partnerC ? grid.Cell(k.partnerC, k.partnerJ) : nullptr);
    }
    EXPECT_EQ(grid.Cell(2, 4), nullptr); // "-" is a hole
    EXPECT_EQ(grid.Rows(2), 4);
    ASSERT_EQ(grid.ScrambleList().size(), 1u);
    EXPECT_EQ(grid.ScrambleList()[0], grid.Cell(2, 2));

    const std::pair<const char *, karnow::Colour> colours[] = {
        {"RB", Blue}, {"GY", Green}, {"YR", Red}, {"b", Black}, {"", Black}, {"FY", Yellow}, {"XTG", Green}};
    for (const auto &[code, colour] : colours)
        EXPECT_EQ(karnow::CodeColour(code), colour) << code;
}

TEST(KarnowHexLevelFile, TrimmingAndCentreFlagsFollowTheSecondCharacter)
{
    // " b " is trimmed to "b": black. "FR" is scrambled but not a centre; "RF" is both.
    CHexGrid grid;
    Load(grid, "0\n1,R,G,B\n2,Y,RF,G, b \n3,B,FR,R\n4,G,Y,B,R\n");
    EXPECT_EQ(grid.Cell(2, 4)->Attr(), "b");
    EXPECT_EQ(grid.Cell(2, 4)->Content()->colour, Black);
    EXPECT_TRUE(grid.Cell(2, 2)->Fixed());
    EXPECT_FALSE(grid.Cell(3, 2)->Fixed());
    EXPECT_EQ(grid.ScrambleList(), (std::vector<CHexCell *>{grid.Cell(2, 2), grid.Cell(3, 2)}));
}

TEST(KarnowHexLevelFile, FirstLineChoosesTheLayout)
{
    const std::pair<const char *, bool> cases[] = {{"1", true},  {"1.0", true}, {" 1", true}, {"1\r", true},
                                                   {"2", false}, {"0", false},  {"x", false}, {"", false}};
    for (const auto &[line, rotated] : cases) {
        CHexGrid grid;
        grid.SetRotated(!rotated);
        Load(grid, SmallBoard(line));
        EXPECT_EQ(grid.Rotated(), rotated) << '"' << line << '"';
    }
}

TEST(KarnowHexLevelFile, WindowsLineEndsAndAFinalLineWithoutBreakRead)
{
    CHexGrid grid;
    Load(grid, "1\r\n1,R,G,B\r\n2,Y,RF,G\r\n3,B,Y,R");
    EXPECT_TRUE(grid.Rotated());
    EXPECT_EQ(grid.Columns(), 3);
    EXPECT_EQ(grid.Cell(3, 3)->Attr(), "R");
}

TEST(KarnowHexLevelFile, PairNamedFromBothEndsIsKeptByTheLaterCell)
{
    CHexGrid grid;
    Load(grid, "0\n1,R,G,YT21\n2,BT13,RF,G\n3,B,Y,R\n");
    EXPECT_EQ(grid.Cell(1, 3)->TransferCell(), nullptr);
    EXPECT_EQ(grid.Cell(2, 1)->TransferCell(), grid.Cell(1, 3));
    grid.SwapAll(); // swapped once, not back again
    EXPECT_EQ(grid.Cell(1, 3)->Content()->colour, Blue);
    EXPECT_EQ(grid.Cell(2, 1)->Content()->colour, Yellow);
}

TEST(KarnowHexLevelFile, FilesThatCannotMakeAGameAreRefused)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", "empty"},
        {"0\n", "no cells"},
        {"0\n1,R,G,B\n2,Y,RF\n3,B,Y,R\n", "rotation centre at column 2, row 2"},
        {"0\n1,R,GF,B\n2,Y,R,G\n", "rotation centre at column 1, row 2"},
        {"0\n1,FR,G,B\n2,Y,RF,G\n3,B,Y,R\n", "scrambled cell at column 1, row 1"},
        {"0\n1,R,-,B\n2,YT12,RF,G\n3,B,Y,R\n", "partner at column 1, row 2"},
        {"0\n1,R,G,B\n2,YT9,RF,G\n3,B,Y,R\n", "partner at column 9, row 0"},
        {"0\n1,R,G,B\n2,YT,RF,G\n3,B,Y,R\n", "partner at column 0, row 0"},
        {"0\n1,R,G,B\n2,Y,R,G\n3,B,Y,R\n", "no cell to scramble"},
        {"0\n1,R,G,B\n2,Y,RF,G\n3,B,Y,R\n\n", "Line 5 of the level file is blank"},
        {"0\n1,R,G,B\n\n2,Y,RF,G\n3,B,Y,R\n", "Line 3 of the level file is blank"},
        {"0\n0,R,G\n", "names column \"0\""},
        {"0\n99999999999,R\n", "names column \"99999999999\""},
        {"0\n1,-,BF,-\n", "rotation centre"},
    };
    for (const auto &[text, message] : cases) {
        CHexGrid grid;
        const std::string error = grid.LoadText(text);
        EXPECT_NE(error.find(message), std::string::npos) << '"' << text << "\" gave: " << error;
        EXPECT_EQ(grid.Columns(), 0) << text; // nothing half-built is left to play
    }
}

TEST(KarnowHexLevelFile, AColumnDroppedByALaterLineLeavesNoDanglingScrambleCell)
{
    // Column 3's centre is dropped when column 2 is listed again; the scramble list still
    // names it, and it has no neighbours any more.
    CHexGrid grid;
    const std::string error = grid.LoadText("0\n1,R,G,B\n2,Y,R,G\n3,B,RF,G\n4,Y,G,B\n2,Y,R,G\n");
    EXPECT_NE(error.find("scrambled cell at column 3, row 2"), std::string::npos) << error;
}

TEST(KarnowHexLevelFile, ColumnsNamedOverAndOverKeepTheFirstDroppedCentreOnly)
{
    // Of the dropped cells the scramble list names, the first decides the refusal; a later
    // good board does not bring the dropped ones back.
    CHexGrid grid;
    std::string text = "0\r\n1,R,G,B\r\n2,Y,RF,G\r\n3,B,Y,R\r\n";
    for (int i = 0; i < 500; ++i)
        text += "2,Y,RF,G\r\n3,B,Y,R\r\n";
    EXPECT_NE(grid.LoadText(text).find("scrambled cell at column 2, row 2"), std::string::npos);
    EXPECT_EQ(grid.Columns(), 0);
    // Without spinners in the lines read over, the last lines make the board.
    text = "0\r\n";
    for (int i = 0; i < 500; ++i)
        text += "1,R,G,B,B,B,B,B,B,B,B\r\n";
    text += "1,R,G,B\r\n2,Y,RF,G\r\n3,B,Y,R\r\n";
    EXPECT_EQ(grid.LoadText(text), "");
    EXPECT_EQ(grid.Cells().size(), 9u);
    EXPECT_EQ(grid.Rows(1), 3);
    ASSERT_EQ(grid.ScrambleList().size(), 1u);
    EXPECT_EQ(grid.ScrambleList()[0], grid.Cell(2, 2));
}

TEST(KarnowHexLevelFile, ColumnsAndRowsAreBoundByWhatTheRoomCanShow)
{
    // The most columns and rows whose hexagons can still be laid out in the room, in the
    // layout the file's first line chooses (columns run down the screen when turned).
    struct Case {
        int width, height;
        bool rotated;
        int columns, rows;
    };
    const Case cases[] = {
        {552, 422, false, 183, 122}, // the design size
        {552, 422, true, 140, 159},
        {716, 561, false, 238, 162}, // the larger skin
        {716, 561, true, 186, 207},
        {60, 40, false, 19, 12},
        {3, 3, false, 0, 1},
    };
    for (const Case &c : cases) {
        CHexGrid grid;
        grid.SetRoom(c.width, c.height);
        grid.SetRotated(c.rotated);
        EXPECT_EQ(grid.MostColumns(), c.columns) << c.width << " x " << c.height << " " << c.rotated;
        EXPECT_EQ(grid.MostRows(), c.rows) << c.width << " x " << c.height << " " << c.rotated;
    }

    // Past 40 columns and rows: a board of 60 columns of 41 rows lays out in the larger room.
    std::string board = "0\n";
    for (int column = 1; column <= 60; ++column) {
        board += std::to_string(column);
        for (int row = 1; row <= 41; ++row)
            board += column % 4 == 2 && row % 4 == 2 ? ",BF" : ",R";
        board += "\n";
    }
    CHexGrid grid;
    grid.SetRoom(716, 561);
    ASSERT_EQ(grid.LoadText(board), "");
    EXPECT_EQ(grid.Columns(), 60);
    EXPECT_EQ(grid.Rows(60), 41);
    EXPECT_TRUE(grid.DefineDraw(716, 561));

    // The first column or row past the bound is refused before the table grows.
    grid.SetRoom(60, 40);
    EXPECT_EQ(grid.LoadText("0\n1,R,G,B\n2,Y,RF,G\n3,B,Y,R\n19,R\n"), "");
    EXPECT_EQ(grid.LoadText("0\n1,R,G,B\n2,Y,RF,G\n3,B,Y,R\n20,R\n"),
              "Line 5 of the level file names column \"20\"; columns run from 1 to 19, as many as fit 60 x 40 pixels.");
    EXPECT_EQ(grid.LoadText("0\n2000000000,R\n").find("Line 2 of the level file names column"), 0u);
    EXPECT_EQ(grid.LoadText("0\n1" + std::string(12, ',') + "\n2,B,BF,B\n3,B,B,B\n").find("more than"),
              std::string::npos);
    EXPECT_EQ(grid.LoadText("0\n1" + std::string(13, ',') + "\n"),
              "Line 2 of the level file has more than 12 rows, as many as fit 60 x 40 pixels.");
}

TEST(KarnowHexLevelFile, ALineOfCommasIsRefusedForItsRows)
{
    CHexGrid grid;
    const std::string text = "0\n1" + std::string(CHexGrid::MaxLineBytes - 1, ',') + "\n";
    EXPECT_EQ(grid.LoadText(text), "Line 2 of the level file has more than 122 rows, as many as fit 552 x 422 pixels.");
}

TEST(KarnowHexLevelFile, ALineMayHoldUpToTheBoundAndALongerOneIsRefusedByNumber)
{
    // Blanks pad a line out to a given length without changing what it says.
    const auto padded = [](const std::string &line, std::size_t length) {
        return line + std::string(length - line.size(), ' ');
    };
    const std::size_t bound = CHexGrid::MaxLineBytes;
    const std::string rest = "1,R,G,B\n2,Y,RF,G\n";
    const std::string tooLong = " of the level file is too long: a line may hold at most 8192 characters.";
    const struct {
        const char *name;
        std::string text;
        std::string error;
    } cases[] = {
        {"first line at the bound", padded("0", bound) + "\n" + rest + "3,B,Y,R\n", ""},
        {"first line at the bound, CRLF", padded("0", bound) + "\r\n" + rest + "3,B,Y,R\r\n", ""},
        {"later line at the bound", "0\n" + rest + padded("3,B,Y,R", bound) + "\n", ""},
        {"later line at the bound, CRLF", "0\r\n" + rest + padded("3,B,Y,R", bound) + "\r\n", ""},
        {"last line at the bound, no break", "0\n" + rest + padded("3,B,Y,R", bound), ""},
        {"first line one past", padded("0", bound + 1) + "\n" + rest + "3,B,Y,R\n", "Line 1" + tooLong},
        {"first line one past, CRLF", padded("0", bound + 1) + "\r\n" + rest + "3,B,Y,R\r\n", "Line 1" + tooLong},
        {"later line one past", "0\n" + rest + padded("3,B,Y,R", bound + 1) + "\n", "Line 4" + tooLong},
        {"later line one past, CRLF", "0\r\n" + padded("1,R,G,B", bound + 1) + "\r\n", "Line 2" + tooLong},
        {"one huge line, no break", std::string(4 << 20, '0'), "Line 1" + tooLong},
        {"a huge later line, no break", "0\n" + rest + "3,B,Y,R\n4" + std::string(4 << 20, 'R'), "Line 5" + tooLong},
    };
    const std::string path = testing::TempDir() + "karnow_long_line.txt";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CHexGrid grid;
        EXPECT_EQ(grid.LoadText(c.text), c.error);
        EXPECT_EQ(grid.Columns(), c.error.empty() ? 3 : 0);
        {
            std::ofstream(path, std::ios::binary) << c.text;
        }
        EXPECT_EQ(grid.Load(path), c.error); // the file is read under the same bound
        EXPECT_EQ(grid.Columns(), c.error.empty() ? 3 : 0);
    }
    std::remove(path.c_str());
}

TEST(KarnowHexLevelFile, FilesAreReadFromDiskAndAMissingOneIsReported)
{
    const std::string path = testing::TempDir() + "karnow_level.txt";
    {
        std::ofstream(path, std::ios::binary) << SmallBoard("1");
    }
    CHexGrid grid;
    EXPECT_EQ(grid.Load(path), "");
    EXPECT_EQ(grid.Cells().size(), 9u);
    std::remove(path.c_str());
    EXPECT_NE(grid.Load(path).find("cannot be read"), std::string::npos);
    EXPECT_EQ(grid.Columns(), 0);
}

// A named pipe nobody writes to would hold the start in its open; it, a device and a folder
// cannot be read, as a missing file cannot.
TEST(KarnowHexLevelFile, OnlyARegularFileIsReadAndNothingWaitsForAWriter)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Level1.txt");
    {
        std::ofstream(file.toStdString(), std::ios::binary) << SmallBoard("0");
    }
    testsupport::NamedPipe pipe(dir.filePath("Level2.txt"));
    ASSERT_TRUE(pipe.Made());
    const struct {
        QString path;
        bool read;
    } cases[] = {
        {file, true},
        {pipe.Path(), false},
        {"/dev/null", false},
        {dir.path(), false},
    };
    for (const auto &c : cases) {
        const std::string path = c.path.toStdString();
        SCOPED_TRACE(path);
        testsupport::PipeWatch watch(pipe.Path());
        CHexGrid grid;
        EXPECT_EQ(grid.Load(path), c.read ? "" : "The level file " + path + " cannot be read.");
        EXPECT_EQ(grid.Columns(), c.read ? 3 : 0);
        EXPECT_FALSE(watch.Waited());
    }
}

TEST(KarnowHexNeighbours, FollowTheColumnParity)
{
    CHexGrid grid;
    Load(grid, "0\n1,R,G,B\n2,Y,RF,G\n3,B,Y,R\n");
    struct Case {
        int c, j, dir, side, nc, nj; // nc 0: none
    };
    const Case cases[] = {
        // Even column 2 sits lower: its upper neighbours share its row.
        {2, 2, 1, 1, 2, 1}, {2, 2, 1, 2, 2, 3}, {2, 2, 2, 1, 1, 3},
        {2, 2, 2, 2, 3, 2}, {2, 2, 3, 1, 1, 2}, {2, 2, 3, 2, 3, 3},
        // Top of an odd column: nothing above, upper-left or upper-right.
        {1, 1, 1, 1, 0, 0}, {3, 1, 3, 1, 0, 0}, {1, 1, 2, 2, 0, 0}, {1, 1, 3, 2, 2, 1},
        // Top of an even column: both upper neighbours.
        {2, 1, 3, 1, 1, 1}, {2, 1, 2, 2, 3, 1},
        // Bottom of odd columns: below and, at the board's edge, lower-right are missing.
        {3, 3, 1, 2, 0, 0}, {3, 3, 3, 2, 0, 0}, {1, 3, 3, 2, 2, 3}, {1, 3, 2, 2, 2, 2},
    };
    for (const Case &k : cases)
        EXPECT_EQ(grid.Cell(k.c, k.j)->Touches(k.dir, k.side), k.nc ? grid.Cell(k.nc, k.nj) : nullptr)
            << k.c << "," << k.j << " dir " << k.dir << " side " << k.side;
}

TEST(KarnowHexNeighbours, EveryLinkIsMadeFromBothEnds)
{
    // A ragged board with holes: each neighbour on side 1 has this cell on its side 2.
    CHexGrid grid;
    Load(grid, "0\n1,-,R,B,G\n2,Y,RF,G,Y,B\n3,-,Y,R\n4,G,B,-,Y,R,G\n5,Y\n");
    int links = 0;
    for (CHexCell *cell : grid.Cells())
        for (int dir = 1; dir <= 3; ++dir)
            for (int side = 1; side <= 2; ++side)
                if (CHexCell *n = cell->Touches(dir, side)) {
                    EXPECT_EQ(n->Touches(dir, 3 - side), cell) << cell->Vertical() << "," << cell->VertPos();
                    ++links;
                }
    EXPECT_EQ(links % 2, 0);
    EXPECT_GT(links, 20);
}

TEST(KarnowHexCell, TheMembersTheReaderSetsCanBeWrittenAndRead)
{
    CHexGrid grid;
    Load(grid, SmallBoard("0"));
    ASSERT_TRUE(grid.DefineDraw(400, 300));
    CHexContent token{Yellow};
    CHexContent original{Blue};
    CHexCell cell;
    cell.SetGrid(&grid);
    cell.SetVertical(4);
    cell.SetVertPos(2);
    cell.SetAttr("YT11");
    cell.SetFixed(true);
    cell.SetContent(&token);
    cell.SetOriginalContent(&original);
    cell.SetTransferCell(grid.Cell(1, 1));
    cell.SetTouches(1, 1, grid.Cell(3, 1));
    cell.SetTouches(3, 2, grid.Cell(3, 3));
    cell.SetTouches(4, 1, grid.Cell(1, 1)); // no such direction: ignored
    cell.SetTouches(1, 0, grid.Cell(1, 1));
    EXPECT_EQ(cell.Vertical(), 4);
    EXPECT_EQ(cell.VertPos(), 2);
    EXPECT_EQ(cell.Attr(), "YT11");
    EXPECT_TRUE(cell.Fixed());
    EXPECT_EQ(cell.Content(), &token);
    EXPECT_EQ(cell.OriginalContent(), &original);
    EXPECT_EQ(cell.TransferCell(), grid.Cell(1, 1));
    EXPECT_EQ(cell.Touches(1, 1), grid.Cell(3, 1));
    EXPECT_EQ(cell.Touches(3, 2), grid.Cell(3, 3));
    EXPECT_EQ(cell.Touches(1, 2), nullptr);
    EXPECT_EQ(cell.Touches(4, 1), nullptr);
    EXPECT_FALSE(cell.HasSixNeighbours());
    // The geometry follows the grid it was given, and the partner gets its arrow.
    cell.MakeHex(100, 200, grid.HexSize());
    EXPECT_EQ(cell.Corners()[0], (karnow::Point{100 - 24, 200 - grid.HFactorR()}));
    EXPECT_EQ(cell.TransDir(), 1) << "the partner lies in an earlier column, above";
    cell.SetFixed(false);
    cell.SetTransferCell(nullptr);
    EXPECT_FALSE(cell.Fixed());
    EXPECT_EQ(cell.TransferCell(), nullptr);
}

TEST(KarnowHexRotation, TurnsClockwiseOnTheScreenInBothLayouts)
{
    // The ring's on-screen angles (y grows downward, so a growing angle is clockwise):
    // after a clockwise turn each cell holds the token of its counterclockwise neighbour.
    for (const char *layout : {"0", "1"}) {
        for (const bool clockwise : {true, false}) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << " clockwise " << clockwise);
            CHexGrid grid;
            Load(grid, SmallBoard(layout));
            ASSERT_TRUE(grid.DefineDraw(400, 300));
            CHexCell &centre = *grid.Cell(2, 2);
            const auto mid = [](const CHexCell &c) {
                const auto &P = c.Corners();
                return std::pair<double, double>((P[0].x + P[3].x) / 2.0, (P[0].y + P[3].y) / 2.0);
            };
            const auto [cx, cy] = mid(centre);
            std::map<long, CHexCell *> byAngle; // angle in whole degrees, 0..359
            for (int dir = 1; dir <= 3; ++dir)
                for (int side = 1; side <= 2; ++side) {
                    CHexCell *n = centre.Touches(dir, side);
                    const auto [x, y] = mid(*n);
                    const double deg = std::atan2(y - cy, x - cx) * 180 / std::numbers::pi;
                    byAngle[std::lround(deg + 360) % 360] = n;
                }
            ASSERT_EQ(byAngle.size(), 6u);
            std::map<CHexCell *, CHexContent *> before;
            for (auto &[angle, cell] : byAngle)
                before[cell] = cell->Content();
            CHexContent *own = centre.Content();
            ASSERT_TRUE(grid.Rotate(centre, clockwise));
            EXPECT_EQ(centre.Content(), own);
            for (auto it = byAngle.begin(); it != byAngle.end(); ++it) {
                auto from = it;
                if (clockwise) {
                    from = it == byAngle.begin() ? std::prev(byAngle.end()) : std::prev(it);
                } else {
                    from = std::next(it) == byAngle.end() ? byAngle.begin() : std::next(it);
                }
                EXPECT_EQ(it->second->Content(), before[from->second]) << "cell at " << it->first << " degrees";
            }
        }
    }
}

TEST(KarnowHexRotation, TurnsUndoAndRepeat)
{
    for (const char *layout : {"0", "1"}) {
        CHexGrid grid;
        Load(grid, SmallBoard(layout));
        CHexCell &centre = *grid.Cell(2, 2);
        const std::vector<CHexCell *> cells = grid.Cells();
        std::vector<CHexContent *> start;
        for (CHexCell *c : cells)
            start.push_back(c->Content());
        const auto contents = [&] {
            std::vector<CHexContent *> now;
            for (CHexCell *c : cells)
                now.push_back(c->Content());
            return now;
        };
        grid.Rotate(centre, true);
        EXPECT_NE(contents(), start);
        grid.Rotate(centre, false);
        EXPECT_EQ(contents(), start) << layout;
        for (int i = 0; i < 6; ++i)
            grid.Rotate(centre, true);
        EXPECT_EQ(contents(), start) << layout;
        // A cell without six neighbours is not turned.
        EXPECT_FALSE(grid.Rotate(*grid.Cell(1, 1), true));
        EXPECT_EQ(contents(), start);
    }
}

TEST(KarnowHexScramble, EachRoundSwapsThenTurnsEveryScrambledCellOneToFiveTimes)
{
    // One round, centre turned by the draw: Int(u × 5) + 1 clockwise steps, after the swap.
    struct Case {
        double u;
        int turns;
    };
    for (const Case &k : {Case{0.0, 1}, Case{0.199, 1}, Case{0.2, 2}, Case{0.5, 3}, Case{0.999, 5}}) {
        CHexGrid grid, expected;
        const std::string level = "0\n1,R,G,B\n2,YT31,RF,G\n3,B,Y,R\n";
        Load(grid, level);
        Load(expected, level);
        kgame::testing::ScriptedRandom random({k.u});
        grid.RandomSpin(1, random);
        EXPECT_EQ(random.Used(), 1u);
        expected.SwapAll();
        for (int t = 0; t < k.turns; ++t)
            expected.Rotate(*expected.Cell(2, 2), true);
        for (CHexCell *cell : expected.Cells())
            EXPECT_EQ(grid.Cell(cell->Vertical(), cell->VertPos())->Content()->colour, cell->Content()->colour)
                << "u " << k.u << " at " << cell->Vertical() << "," << cell->VertPos();
    }
}

TEST(KarnowHexScramble, DrawsOncePerScrambledCellPerRound)
{
    CHexGrid grid;
    Load(grid, "0\n1,R,G,B,Y\n2,Y,RF,G,B\n3,B,GF,R,Y\n4,G,Y,B,R\n");
    kgame::testing::ScriptedRandom random(std::vector<double>(20, 0.3));
    grid.RandomSpin(10, random);
    EXPECT_EQ(random.Left(), 0u);
}

TEST(KarnowHexScore, CountsCellsThatAreNotCentresShowingTheirColour)
{
    // Eight scored cells; k of them get a token of a colour no cell started with.
    const std::pair<int, int> cases[] = {{0, 100}, {1, 88}, {3, 62}, {7, 12}, {8, 0}};
    for (const auto &[wrong, score] : cases) {
        CHexGrid grid;
        Load(grid, SmallBoard("0"));
        CHexContent stranger{Rgb(1, 2, 3)};
        int changed = 0;
        for (CHexCell *cell : grid.Cells())
            if (!cell->Fixed() && changed < wrong) {
                cell->SetContent(&stranger);
                ++changed;
            }
        EXPECT_EQ(grid.Score(), score) << wrong << " wrong";
    }
    // Tokens of one colour are interchangeable, and the centre's own token does not count.
    CHexGrid grid;
    Load(grid, "0\n1,R,G,B\n2,B,RF,G\n3,B,Y,R\n");
    CHexGrid::SwapContent(*grid.Cell(1, 3), *grid.Cell(2, 1));
    grid.Cell(2, 2)->SetContent(grid.Cell(1, 1)->Content());
    EXPECT_EQ(grid.Score(), 100);
    EXPECT_EQ(CHexGrid().Score(), 0); // no board at all
}
