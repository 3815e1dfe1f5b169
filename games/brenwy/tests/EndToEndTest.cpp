// The real host plays the edge-matching game: it creates "Brenwy.GameArea" by name in a
// temporary copy of the installation folder, and a practice game is played as a player
// plays it: the tiles' colours are read off the screen, a matching arrangement is worked
// out, and the tiles are dragged onto the board until the game ends itself. The play is
// then found in the database.
#include "HostHarness.h"
#include "GameEndToEnd.h"
#include "TileBoard.h"

#include "core/GameSession.h"
#include "core/Globals.h"
#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameInterface.h"

#include <ini/IniFile.h>

#include <QDir>
#include <QImage>
#include <QPointer>
#include <array>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;
using Sides = std::array<QRgb, 4>; // top, right, bottom, left

// The colour of each side of the tile drawn at (x, y): a pixel near each side's middle,
// at the same depth for every side, clear of the marks and the dark bands.
Sides ReadSides(const QImage &screen, int x, int y)
{
    return {screen.pixel(x + 20, y + 4), screen.pixel(x + 67, y + 20), screen.pixel(x + 51, y + 67),
            screen.pixel(x + 4, y + 51)};
}

bool Same(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 30;
}

// Fills the empty cells (row by row) with tray tiles so that every inner edge matches.
bool Solve(std::vector<int> &cells, const std::vector<Sides> &tiles, std::vector<bool> &used, int cols,
           int rows, std::size_t at)
{
    if (at == cells.size())
        return true;
    if (cells[at] >= 0) // a clue
        return Solve(cells, tiles, used, cols, rows, at + 1);
    const int r = int(at) / cols, c = int(at) % cols;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        if (used[t])
            continue;
        const auto fits = [&](int rr, int cc, int mySide, int theirSide) {
            if (rr < 0 || cc < 0 || rr >= rows || cc >= cols)
                return true;
            const int other = cells[std::size_t(rr * cols + cc)];
            return other < 0 || Same(tiles[t][mySide], tiles[std::size_t(other)][theirSide]);
        };
        if (!fits(r - 1, c, 0, 2) || !fits(r, c + 1, 1, 3) || !fits(r + 1, c, 2, 0) || !fits(r, c - 1, 3, 1))
            continue;
        cells[at] = int(t);
        used[t] = true;
        if (Solve(cells, tiles, used, cols, rows, at + 1))
            return true;
        cells[at] = -1;
        used[t] = false;
    }
    return false;
}

using e2e::Mouse;

} // namespace

using BrenwyEndToEnd = e2e::GameEndToEnd;

TEST_F(BrenwyEndToEnd, APracticeGameIsPlayedByDragsAndRecorded)
{
    // A 3 × 2 board with one clue.
    ASSERT_TRUE(Configure("Brenwy", {{"GridSizeX1", "3"}, {"GridSizeY1", "2"}, {"Clues1", "1"}}));
    ASSERT_TRUE(StartHost("Edge Match"));

    const e2e::Shots shot("brenwy");
    shot.Instructions(game, 1);

    QPointer<QWidget> control = StartPractice(1);
    ASSERT_TRUE(control);
    EXPECT_NE(qobject_cast<IGameArea *>(control), nullptr);
    shot("start");

    // Where the board and the tray lie in this area, as the game lays them out.
    kgame::TileBoard layout;
    layout.LayoutCells(3, 2, 72, 72, 72, control->width(), control->height());
    layout.LayoutTray(kgame::TrayRule::EdgeTiles);
    const QImage screen = control->grab().toImage();
    std::vector<Sides> tiles;
    std::vector<QPoint> places;
    std::vector<int> cells(6, -1);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) {
            const kgame::BoardCell &cell = layout.Cell(r, c);
            if (screen.pixel(cell.cellX + 20, cell.cellY + 4) != qRgb(255, 255, 255)) {
                cells[std::size_t((r - 1) * 3 + c - 1)] = int(tiles.size());
                tiles.push_back(ReadSides(screen, cell.cellX, cell.cellY));
                places.push_back({});
            }
        }
    ASSERT_EQ(tiles.size(), 1u); // the clue
    for (int i = 1; i <= 6; ++i) {
        const kgame::BoardPiece &p = layout.Piece(i);
        if (qGray(screen.pixel(p.homeX + 40, p.homeY + 40)) > 60)
            continue; // no dark centre: the clue's tray place stays empty
        tiles.push_back(ReadSides(screen, p.homeX, p.homeY));
        places.push_back({p.homeX + 36, p.homeY + 36});
    }
    ASSERT_EQ(tiles.size(), 6u);
    std::vector<bool> used(tiles.size(), false);
    for (int c : cells)
        if (c >= 0)
            used[std::size_t(c)] = true;
    ASSERT_TRUE(Solve(cells, tiles, used, 3, 2, 0));

    // One tile dropped off the board first goes home, then each tile onto its cell.
    Mouse(control, QEvent::MouseButtonPress, places[1]);
    Mouse(control, QEvent::MouseMove, places[1] + QPoint(3, 3));
    Mouse(control, QEvent::MouseButtonRelease, {5, control->height() / 2});
    for (int k = 0; k < 6 && control; ++k) {
        const std::size_t t = std::size_t(cells[std::size_t(k)]);
        if (places[t].isNull())
            continue; // the clue
        const kgame::BoardCell &cell = layout.Cell(k / 3 + 1, k % 3 + 1);
        Mouse(control, QEvent::MouseButtonPress, places[t]);
        Mouse(control, QEvent::MouseMove, (places[t] + QPoint(cell.cellX + 36, cell.cellY + 36)) / 2);
        Mouse(control, QEvent::MouseButtonRelease, {cell.cellX + 36, cell.cellY + 36});
        if (k == 3)
            shot("mid");
    }
    // The last drop ends the game a moment later; the host shows the result and removes it.
    ASSERT_TRUE(e2e::PracticeEnded(control));

    EXPECT_TRUE(PracticeRecorded(100, 1));

    e2e::CloseHost();
}

TEST_F(BrenwyEndToEnd, SettingsThatCannotMakeAGameStopTheStartWithTheReason)
{
    // One tile: no edge between two tiles to match.
    ASSERT_TRUE(Configure("Brenwy", {{"GridSizeX1", "1"}, {"GridSizeY1", "1"}}));
    ASSERT_TRUE(StartHost("Edge Match"));
    EXPECT_TRUE(PracticeStartRefused("Edge Match", "no edge between two tiles", "Error dealing the tiles."));
    e2e::CloseHost();
}
