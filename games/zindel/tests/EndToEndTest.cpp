// The real host plays the memory grid game: it creates "Zindel.GameArea" by name in a
// temporary copy of the installation folder, and a practice game is played as a player
// plays it: the shapes are remembered from the screen while the clock waits, then dragged
// back from the tray, two of them onto each other's cells. The play is then found in the
// database.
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
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;

using e2e::Mouse;

// How far two 70 × 70 pictures differ, pixel by pixel.
long Difference(const QImage &a, const QImage &b)
{
    long sum = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 70; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum;
}

} // namespace

using ZindelEndToEnd = e2e::GameEndToEnd;

TEST_F(ZindelEndToEnd, APracticeGameIsPlayedFromMemoryAndRecorded)
{
    // A 3 × 2 grid shown for one second keeps the test short.
    ASSERT_TRUE(Configure("Zindel", {{"GridSizeX1", "3"}, {"GridSizeY1", "2"}, {"ShowFor", "1"}}));
    ASSERT_TRUE(StartHost("Shape Grid"));

    const e2e::Shots shot("zindel");
    shot.Instructions(game, 1);

    // The second of showing runs from the start, so the wait is timed from there.
    QElapsedTimer waited;
    waited.start();
    QPointer<QWidget> control = StartPractice(1);
    ASSERT_TRUE(control);
    shot("shown");

    kgame::TileBoard layout;
    layout.LayoutCells(3, 2, 72, 70, 70, control->width(), control->height());
    layout.LayoutTray(kgame::TrayRule::MemoryGrid);
    const QImage shown = control->grab().toImage();
    std::vector<QImage> cells;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            cells.push_back(shown.copy(layout.Cell(r, c).cellX, layout.Cell(r, c).cellY, 70, 70));

    // While the shapes are shown, they cannot be taken; then they move to the tray.
    Mouse(control, QEvent::MouseButtonPress, {layout.Cell(1, 1).cellX + 35, layout.Cell(1, 1).cellY + 35});
    Mouse(control, QEvent::MouseButtonRelease, {5, 5});
    QImage tray;
    ASSERT_TRUE(WaitFor([&] {
        tray = control->grab().toImage();
        return Difference(tray.copy(layout.Cell(1, 1).cellX, layout.Cell(1, 1).cellY, 70, 70), cells[0]) > 0;
    }));
    EXPECT_GE(waited.elapsed(), 900);
    shot("tray");

    // Each tray shape onto the cell that showed it; the first two exchanged.
    std::vector<int> target(7, -1);
    for (int i = 1; i <= 6; ++i) {
        const QImage piece = tray.copy(layout.Piece(i).homeX, layout.Piece(i).homeY, 70, 70);
        long best = -1;
        for (int k = 0; k < 6; ++k)
            if (const long d = Difference(piece, cells[std::size_t(k)]); best < 0 || d < best)
                best = d, target[std::size_t(i)] = k;
    }
    for (int i = 1; i <= 6 && control; ++i) {
        int k = target[std::size_t(i)];
        k = k == 0 ? 1 : k == 1 ? 0 : k;
        const kgame::BoardCell &cell = layout.Cell(k / 3 + 1, k % 3 + 1);
        const QPoint from(layout.Piece(i).homeX + 35, layout.Piece(i).homeY + 35);
        Mouse(control, QEvent::MouseButtonPress, from);
        Mouse(control, QEvent::MouseMove, (from + QPoint(cell.cellX + 35, cell.cellY + 35)) / 2);
        Mouse(control, QEvent::MouseButtonRelease, {cell.cellX + 35, cell.cellY + 35});
        if (i == 4)
            shot("mid");
    }
    // The drop that fills the board ends the game.
    ASSERT_TRUE(e2e::PracticeEnded(control));

    const QList<QVariantList> rows = e2e::Plays(install.Database());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 67); // four of six right: 66.67
    EXPECT_EQ(rows[0][1].toInt(), session::ModePractice);

    e2e::CloseHost();
}

TEST_F(ZindelEndToEnd, SettingsThatCannotMakeAGameStopTheStartWithTheReason)
{
    // Twenty cells for sixteen shapes.
    ASSERT_TRUE(Configure("Zindel", {{"GridSizeX1", "5"}, {"GridSizeY1", "4"}}));
    ASSERT_TRUE(StartHost("Shape Grid"));
    EXPECT_TRUE(PracticeStartRefused("Shape Grid", "there are 16 shapes", "Error laying out the shapes."));
    e2e::CloseHost();
}
