/*
 * Drives GameArea through a fake framework and a scripted random source. Each Fixture writes a
 * game folder with settings and a done picture, queues the draws of one fixed 4 × 4 map per map to
 * be played, and hands both to the game. Tests send host commands, press cell centres through
 * MapPressed, and read the results back from the map's colours, the drawn grid's pixels and the
 * framework's log. The maps are known in advance only because the fixture queues the draws for
 * them, so a test that plays more maps must ask for more.
 */
#include "GameArea.h"
#include "MapView.h"
#include "NamedPipe.h"
#include "testing/FakeFramework.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <cTransPictureBox.h>
#include <gdi/Gdi.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using kgame::testing::ScriptedRandom;
using kgame::testing::Send;
using ompher::GameArea;

namespace {

// S is a draw that lets a region spread to the neighbour, N one that does not.
constexpr double S = 0.9, N = 0.2;

// The draws of a 4 × 4 map of eight regions:
//   1 1 2 3
//   1 1 1 4
//   5 6 1 4
//   7 7 8 4
void ScriptMap(ScriptedRandom &r)
{
    // Cells are taken row by row, right draw then down draw, 24 in all; a cell with no region yet
    // starts the next one. For example, cell (1, 0)'s right draw is S, yet (1, 1) is already in
    // region 1 through (0, 1)'s down draw, so nothing changes.
    for (double u : {S, S, N, S, N, N, N, S, N, S, N, N, S, S, N, N, S, N, S, N, S, S, N, S})
        r.Add(u);
}
// A cell of each region 1..8, and how many left clicks colour it without clashes.
const int RegionCell[9][2] = {{0, 0}, {0, 0}, {0, 2}, {0, 3}, {1, 3}, {2, 0}, {2, 1}, {3, 0}, {3, 2}};
// Left clicks per region, which are also its colour: region 1 Red, 2 Blue, 4 Green, and so on,
// with no two neighbours alike; slot 0 is unused, as in the map's colours.
const int Solution[9] = {0, 1, 2, 1, 3, 2, 3, 1, 2};

struct Fixture {
    QTemporaryDir dir;
    FakeFramework framework;
    // The game takes ownership at SetRandomSource; the fixture keeps the raw pointer only to read
    // Left and Seeds.
    ScriptedRandom *random = new ScriptedRandom;
    // A QPointer, so a test that deletes the game leaves it null and the destructor's delete does
    // nothing.
    QPointer<GameArea> game = new GameArea;

    explicit Fixture(int numRounds, int maps = 1, const QString &gridSize = "4")
    {
        // A game folder as a Windows copy may leave it: names in another case, CRLF lines.
        QFile ini(dir.filePath("gamesettings.INI"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[config]\r\nname=Map Colouring\r\ncomponent=Ompher\r\n");
        ini.close();
        QImage done(70, 70, QImage::Format_RGB32);
        done.fill(Qt::green);
        // PNG data under a .GIF name; a later test expects its green pixel back through the done
        // mark.
        done.save(dir.filePath("DONE.GIF"), "PNG");
        framework.UseGameFolder(dir.path());
        framework.settings = {{"NumRounds", QString::number(numRounds)}, {"GridSize1", gridSize}};
        // Each map the test plays needs its own 24 draws.
        for (int i = 0; i < maps; ++i)
            ScriptMap(*random);
        game->SetRandomSource(std::unique_ptr<kgame::RandomSource>(random));
        game->setQuorraFrameWork(&framework);
    }
    ~Fixture() { delete game; }

    QPointF CellCentre(int r, int c) const
    {
        // With cells of 77, cell (0, 3) has its centre at 269.5, 38.5 in grid coordinates.
        const int cs = game->CellSize();
        return QPointF(c * cs + cs / 2.0, r * cs + cs / 2.0);
    }
    // Calls MapPressed directly, without mouse events on the grid.
    void ClickRegion(int region, int times = 1, Qt::MouseButton button = Qt::LeftButton)
    {
        for (int i = 0; i < times; ++i)
            game->MapPressed(CellCentre(RegionCell[region][0], RegionCell[region][1]), button);
    }
    QRgb PixelAt(QPointF at) const { return game->Grid()->image().pixel(at.toPoint()); }
};

} // namespace

TEST(OmpherGameArea, StartGrowsAndDrawsTheFirstMap)
{
    Fixture t(3);
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
    // A level of "-2", given as text, still starts level 1.
    Send(*t.game, "start", "-2");
    EXPECT_EQ(t.game->Level(), 1);
    // All 24 draws are used up and one seed is taken.
    EXPECT_EQ(t.random->Left(), 0u);
    EXPECT_EQ(t.random->Seeds().size(), 1u);
    EXPECT_EQ(t.game->CurrentMap().RegionCount(), 8);
    EXPECT_TRUE(t.game->InputOn());
    EXPECT_EQ(t.framework.drawBackgroundCalls, 0); // this game never paints the skin's background
    // 423 × 312: the smaller of 421 and 309; cells of 77.
    EXPECT_EQ(t.game->Grid()->geometry(), QRect(57, 2, 309, 309));
    EXPECT_EQ(t.game->CellSize(), 77);
    EXPECT_EQ(t.PixelAt(t.CellCentre(0, 0)), qRgb(255, 255, 255));
    // x = 154 is the line between (0, 1) in region 1 and (0, 2) in region 2.
    EXPECT_EQ(t.PixelAt(QPointF(2 * 77, 20)), qRgb(0, 0, 0));        // wall 1 | 2
    // x = 77 lies between two cells of region 1, so no wall is drawn there.
    EXPECT_EQ(t.PixelAt(QPointF(77, 20)), qRgb(255, 255, 255));      // none inside region 1
    // x = 1 lies on the map's outer border.
    EXPECT_EQ(t.PixelAt(QPointF(1, 100)), qRgb(0, 0, 0));            // the border
}

TEST(OmpherGameArea, ClicksChangeTheWholeRegionAndBeep)
{
    const struct {
        const char *name;
        Qt::MouseButton button;
        int times;
        int colour;
    } cases[] = {
        {"left", Qt::LeftButton, 1, ompher::Red},
        {"left five times", Qt::LeftButton, 5, ompher::None},
        {"right", Qt::RightButton, 1, ompher::Yellow},
        {"right twice", Qt::RightButton, 2, ompher::Green},
        {"middle", Qt::MiddleButton, 1, ompher::None},
    };
    // Left steps forward and right steps back from None, wrapping: five lefts return to None and
    // one right gives Yellow. A middle press beeps but changes nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture t(1);
        Send(*t.game, "start", 1);
        t.framework.log.clear();
        t.ClickRegion(1, c.times, c.button);
        EXPECT_EQ(t.game->CurrentMap().ColourOf(1), c.colour);
        EXPECT_EQ(t.framework.log, QStringList(c.times, "playsound *shortbeep"));
        // The drawn colour of each colour number, None to Yellow.
        const QRgb shown[] = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0),
                              qRgb(255, 255, 0)};
        const QRgb expected = shown[c.colour];
        // All three cells are in region 1; (1, 2) and (2, 2) are reached only through it.
        for (const auto &cell : {std::pair{0, 0}, {1, 2}, {2, 2}})
            EXPECT_EQ(t.PixelAt(t.CellCentre(cell.first, cell.second)), expected);
    }
}

TEST(OmpherGameArea, LastPixelLineAndDoubleClicks)
{
    Fixture t(1);
    Send(*t.game, "start", 1);
    // The last pixel row and column belong to the last cells: region 4 at (3, 3).
    const int last = t.game->Grid()->width() - 1;
    t.game->MapPressed(QPointF(last, last), Qt::LeftButton);
    EXPECT_EQ(t.game->CurrentMap().ColourOf(4), ompher::Red);

    // Each press of a quick double click counts: two steps on.
    {
        QWidget *grid = t.game->Grid();
        const QPointF at = t.CellCentre(0, 3);
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                          QEvent::MouseButtonRelease}) {
            // The right button is held only on the two presses.
            const bool down = type != QEvent::MouseButtonRelease;
            QMouseEvent e(type, at, grid->mapToGlobal(at), Qt::RightButton, down ? Qt::RightButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(grid, &e);
        }
    }
    // Two right steps from None: Yellow, then Green.
    EXPECT_EQ(t.game->CurrentMap().ColourOf(3), ompher::Green);
}

TEST(OmpherGameArea, ClashingNeighboursShowAMagentaWall)
{
    Fixture t(1);
    Send(*t.game, "start", 1);
    // The line between (0, 2) in region 2 and (0, 3) in region 3, half a cell down.
    const QPointF wall23(3 * t.game->CellSize(), t.game->CellSize() / 2.0);
    t.ClickRegion(2);
    EXPECT_EQ(t.PixelAt(wall23), qRgb(0, 0, 0));
    t.ClickRegion(3);
    // Both regions are now Red; one more click makes region 3 Blue and the wall black again.
    EXPECT_EQ(t.PixelAt(wall23), qRgb(255, 0, 255));
    t.ClickRegion(3);
    EXPECT_EQ(t.PixelAt(wall23), qRgb(0, 0, 0));
}

TEST(OmpherGameArea, SolvedMapsLeadToTheNextAndThenToGameOver)
{
    Fixture t(2, 2);
    Send(*t.game, "start", 1);
    for (int region = 1; region <= 8; ++region)
        if (region != 7)
            t.ClickRegion(region, Solution[region]);
    // Region 7 is left blank, so the map is not solved and no progress is reported.
    EXPECT_TRUE(t.framework.log.filter("progress").isEmpty()); // region 7 still blank
    t.framework.log.clear();
    t.ClickRegion(7);
    // 50 is one of two maps solved.
    EXPECT_EQ(t.framework.log, QStringList({"playsound *ding", "progress 50"}));
    EXPECT_EQ(t.game->MapsSolved(), 1);
    EXPECT_FALSE(t.game->InputOn());
    EXPECT_TRUE(t.game->DoneMark()->isVisibleTo(t.game));
    // 176 = (423 − 70) / 2 and 121 = (312 − 70) / 2, which also centres it over the grid at 57, 2.
    EXPECT_EQ(t.game->DoneMark()->geometry(), QRect(176, 121, 70, 70));
    EXPECT_EQ(t.game->DoneMark()->PictureFile().pixel(10, 10), qRgb(0, 255, 0));
    EXPECT_TRUE(t.game->NewGameTimer()->isActive());
    EXPECT_EQ(t.game->NewGameTimer()->interval(), 1000);

    // While the picture shows, clicks change nothing.
    t.ClickRegion(1);
    EXPECT_EQ(t.game->CurrentMap().ColourOf(1), ompher::Red);
    // The click did not even beep: the log still holds only the ding and the progress.
    EXPECT_EQ(t.framework.log.size(), 2);

    // Calls the timer's slot directly instead of waiting a second.
    t.game->NewGameTimerFired();
    EXPECT_FALSE(t.game->DoneMark()->isVisibleTo(t.game));
    EXPECT_TRUE(t.game->InputOn());
    // Region 1 is blank again on a map grown from the second batch of draws.
    EXPECT_EQ(t.game->CurrentMap().ColourOf(1), ompher::None); // a new map
    EXPECT_EQ(t.random->Left(), 0u);

    QVariant scoreInside;
    // Reads the score and then deletes the game from inside "gameover", as the host does.
    t.framework.onGameOver = [&] {
        scoreInside = Send(*t.game, "score");
        Send(*t.game, "unload");
        delete t.game; // the host removes the control inside "gameover"
    };
    for (int region = 1; region <= 8; ++region)
        t.ClickRegion(region, Solution[region]);
    EXPECT_EQ(t.framework.log.filter("progress").last(), "progress 100");
    // The last map's timer leads to "gameover"; events are processed until the QPointer goes null.
    t.game->NewGameTimer()->setInterval(1);
    while (t.game)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(t.framework.log.last(), "gameover");
    EXPECT_EQ(scoreInside.typeId(), QMetaType::Double);
    EXPECT_EQ(scoreInside.toDouble(), 100.0);
}

// A named pipe in the done picture's place is no picture: the game starts without it and
// nothing waits for a writer.
TEST(OmpherGameArea, APipeForTheDonePictureIsNoPicture)
{
    Fixture t(1);
    // The pipe takes the name in another case than the removed file.
    ASSERT_TRUE(QFile::remove(t.dir.filePath("DONE.GIF")));
    testsupport::NamedPipe pipe(t.dir.filePath("Done.gif"));
    ASSERT_TRUE(pipe.Made());
    // Reports whether anyone opened the pipe and waited for a writer.
    testsupport::PipeWatch watch(pipe.Path());
    Send(*t.game, "start", 1);
    EXPECT_TRUE(t.game->DoneMark()->PictureFile().isNull());
    EXPECT_TRUE(t.game->InputOn());
    EXPECT_FALSE(watch.Waited());
}

TEST(OmpherGameArea, MissingSettingsPlayOneSmallMap)
{
    // An empty, too small or non-numeric grid size all play the smallest map.
    for (const char *gridSize : {"", "3", "abc"}) {
        SCOPED_TRACE(gridSize);
        // With NumRounds at 0, one solved map reports 100.
        Fixture t(0, 1, gridSize);
        Send(*t.game, "start", 1);
        EXPECT_EQ(t.game->GridSize(), 4);
        for (int region = 1; region <= 8; ++region)
            t.ClickRegion(region, Solution[region]);
        EXPECT_EQ(t.framework.log.filter("progress"), QStringList({"progress 100"}));
        EXPECT_EQ(Send(*t.game, "score").toDouble(), 100.0);
    }
}

TEST(OmpherGameArea, TheMapIsAsLargeAsTheAreaHoldsCellsOfEightPixels)
{
    struct Case {
        QSize area;
        const char *gridSize;
        int played, cell;
    };
    // Requests above the largest map are cut to it and "3" is raised to 4. In 30 × 30 the map
    // keeps four cells a side, even though its cells fall to 7 pixels, below MinCellSize.
    const Case cases[] = {
        {{716, 617}, "60", 60, 10}, // the larger skin
        {{716, 617}, "77", 77, 8},
        {{716, 617}, "78", 77, 8},
        {{716, 617}, "100000", 77, 8},
        {{552, 449}, "60", 56, 8},  // the smaller skin
        {{552, 449}, "40", 40, 11},
        {{423, 312}, "100000", 38, 8},
        {{423, 312}, "3", 4, 77},
        {{30, 30}, "9", 4, 7},      // never below the smallest map
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 in %2 x %3").arg(c.gridSize).arg(c.area.width()).arg(c.area.height()).toStdString());
        FakeFramework framework;
        framework.settings = {{"GridSize1", c.gridSize}};
        GameArea game;
        game.resize(c.area);
        game.setQuorraFrameWork(&framework);
        Send(game, "start", 1);
        EXPECT_EQ(game.GridSize(), c.played);
        EXPECT_EQ(game.CellSize(), c.cell);
        EXPECT_TRUE(game.rect().contains(game.Grid()->geometry()));
    }
}

TEST(OmpherGameArea, ANewStartResetsTheCount)
{
    // Two maps are queued: one for the first start, one for the restart.
    Fixture t(5, 2);
    Send(*t.game, "start", 1);
    for (int region = 1; region <= 8; ++region)
        t.ClickRegion(region, Solution[region]);
    ASSERT_EQ(t.game->MapsSolved(), 1);
    Send(*t.game, "start", 1);
    EXPECT_EQ(t.game->MapsSolved(), 0);
    // The restart stops the pause, hides the picture and gives back input, with the score back at
    // 0.
    EXPECT_FALSE(t.game->NewGameTimer()->isActive());
    EXPECT_FALSE(t.game->DoneMark()->isVisibleTo(t.game));
    EXPECT_TRUE(t.game->InputOn());
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
}
