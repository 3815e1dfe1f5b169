#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/Send.h"

#include <core/Error.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using kgame::testing::Send;
using zindel::GameArea;

namespace {

void Mouse(QWidget *w, QEvent::Type type, QPoint at)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

bool WaitFor(const bool &flag)
{
    QElapsedTimer clock;
    clock.start();
    while (!flag && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return flag;
}

struct Fixture {
    FakeFramework framework;
    QPointer<GameArea> game = new GameArea;

    Fixture(int x, int y, QString showFor = "3", const QString &folder = KELVARA_GAME_DATA_DIR)
    {
        EXPECT_TRUE(framework.UseGameFolder(folder));
        framework.settings = {{"GridSizeX1", QString::number(x)}, {"GridSizeY1", QString::number(y)},
                              {"ShowFor", showFor}};
        game->resize(552, 478);
        auto *random = new kgame::DefaultRandom;
        random->Seed(5);
        game->SetRandomSource(std::unique_ptr<kgame::RandomSource>(random));
        game->setQuorraFrameWork(&framework);
    }
    ~Fixture() { delete game; }

    kgame::TileBoard &Board() { return game->Board(); }
    // The answer display ends (its timer fires).
    void EndDisplay() { QMetaObject::invokeMethod(game->ShowAnswerTimer(), "timeout", Qt::DirectConnection); }
    void DragTo(int piece, int row, int col)
    {
        const kgame::BoardPiece &p = Board().Piece(piece);
        const kgame::BoardCell &cell = Board().Cell(row, col);
        Mouse(game, QEvent::MouseButtonPress, {p.curX + 35, p.curY + 35});
        Mouse(game, QEvent::MouseButtonRelease, {cell.cellX + 35, cell.cellY + 35});
    }
    // "start" as the host sends it; the description of the error it fails with, or empty.
    QString StartFails()
    {
        try {
            Send(*game, "start", 1);
        } catch (const kel::Error &e) {
            return e.description();
        }
        return {};
    }
    QStringList Words() const
    {
        QStringList out;
        for (const QString &line : framework.log)
            if (!line.startsWith("getsetting") && !line.startsWith("gamepath"))
                out << line;
        return out;
    }
};

} // namespace

TEST(ZindelGameArea, TheClockWaitsForTheDisplayAndAFullBoardEndsTheGame)
{
    Fixture t(3, 3);
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
    Send(*t.game, "start", 1);
    ASSERT_TRUE(t.framework.errors.isEmpty()) << t.framework.errors.join(" ").toStdString();
    EXPECT_EQ(t.Words(), QStringList({"pausetimer"}));
    EXPECT_EQ(t.game->ShowAnswerTimer()->interval(), 3000);
    // Shown on the board and not to be taken during the display.
    const int first = t.Board().Cell(1, 1).answer;
    EXPECT_EQ(t.Board().Piece(first).curX, t.Board().Cell(1, 1).cellX);
    Mouse(t.game, QEvent::MouseButtonPress, {t.Board().Cell(1, 1).cellX + 30, t.Board().Cell(1, 1).cellY + 30});
    EXPECT_EQ(t.Board().DragIndex(), 0);
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);

    t.EndDisplay();
    EXPECT_FALSE(t.framework.clockPaused);
    EXPECT_EQ(t.Board().Piece(first).curX, t.Board().Piece(first).homeX);

    // Fill the board with the first two shapes exchanged.
    for (int k = 0; k < 9; ++k) {
        const int swap = k == 0 ? 1 : k == 1 ? 0 : k;
        t.DragTo(t.Board().Cell(swap / 3 + 1, swap % 3 + 1).answer, k / 3 + 1, k % 3 + 1);
    }
    QStringList expected = {"pausetimer", "resumetimer"};
    for (int p : {11, 22, 33, 44, 56, 67, 78, 89})
        expected << QString("progress %1").arg(p) << "playsound *highbeep";
    expected << "progress 100" << "playsound *buzz";
    EXPECT_EQ(t.Words(), expected);
    EXPECT_EQ(t.framework.progressTypes, QList<int>(9, QMetaType::Int)) << "whole numbers";
    EXPECT_NEAR(Send(*t.game, "score").toDouble(), 77.7778, 1e-4);

    // Nothing moves in the wait before "gameover", which comes last.
    Mouse(t.game, QEvent::MouseButtonPress, {t.Board().Cell(1, 1).cellX + 30, t.Board().Cell(1, 1).cellY + 30});
    EXPECT_EQ(t.Board().DragIndex(), 0);
    bool over = false;
    t.framework.onGameOver = [&] { over = true; };
    ASSERT_TRUE(WaitFor(over));
    EXPECT_EQ(t.framework.log.last(), "gameover");
}

TEST(ZindelGameArea, RightBoardDingsAndDropsOntoFilledCells)
{
    Fixture t(2, 2);
    Send(*t.game, "start", 1);
    t.EndDisplay();
    const auto answer = [&](int r, int c) { return t.Board().Cell(r, c).answer; };
    t.DragTo(answer(1, 2), 1, 1);              // the wrong shape on (1, 1)
    t.DragTo(answer(1, 1), 1, 1);              // the right one sends it home: still 25
    t.DragTo(answer(1, 1), 2, 2);              // moved from one cell to another
    t.DragTo(answer(2, 2), 2, 2);              // replaces it: 25
    t.DragTo(answer(1, 1), 1, 1);
    t.DragTo(answer(1, 2), 1, 2);
    t.DragTo(answer(2, 1), 2, 1);
    QStringList progress;
    for (const QString &line : t.framework.log)
        if (line.startsWith("progress") || line == "playsound *ding")
            progress << line;
    EXPECT_EQ(progress, QStringList({"progress 25", "progress 25", "progress 25", "progress 25", "progress 50",
                                     "progress 75", "progress 100", "playsound *ding"}));
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 100.0);
}

TEST(ZindelGameArea, TheClockIsNeverLeftStopped)
{
    {   // a show time of 0 still ends
        Fixture t(2, 2, "0");
        Send(*t.game, "start", 1);
        EXPECT_EQ(t.game->ShowAnswerTimer()->interval(), 1000);
    }
    // Settings that cannot make a game fail the start (the host says so and ends the game),
    // and the clock runs again.
    for (const QSize grid : {QSize(100, 100), QSize(0, 3), QSize(5, 4)}) {
        SCOPED_TRACE(grid.width() * grid.height());
        Fixture t(grid.width(), grid.height());
        const QString error = t.StartFails();
        EXPECT_TRUE(error.contains("GridSizeX1 and GridSizeY1")) << error.toStdString();
        EXPECT_TRUE(t.framework.errors.isEmpty()) << "no box of the game's own";
        EXPECT_EQ(t.Words().first(), "pausetimer");
        EXPECT_FALSE(t.framework.clockPaused);
        EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
    }
    {   // a shape picture missing from the game's folder
        QTemporaryDir dir;
        for (const QString &name : QDir(KELVARA_GAME_DATA_DIR).entryList(QDir::Files))
            if (name != "Shape16.gif")
                QFile::copy(QDir(KELVARA_GAME_DATA_DIR).filePath(name), dir.filePath(name));
        Fixture t(2, 2, "3", dir.path());
        EXPECT_EQ(t.StartFails(), "The picture Shape16.gif is missing or cannot be read.");
        EXPECT_TRUE(t.framework.errors.isEmpty());
        EXPECT_FALSE(t.framework.clockPaused);
        EXPECT_FALSE(t.game->ShowAnswerTimer()->isActive());
    }
    {   // a new start during the display keeps it stopped; "unload" lets it run
        Fixture t(2, 2);
        Send(*t.game, "start", 1);
        Send(*t.game, "start", 1);
        EXPECT_TRUE(t.framework.clockPaused);
        EXPECT_EQ(t.Words(), QStringList({"pausetimer"}));
        Send(*t.game, "unload");
        EXPECT_FALSE(t.framework.clockPaused);
        EXPECT_FALSE(t.game->ShowAnswerTimer()->isActive());
    }
    {   // the control removed during the display
        FakeFramework *framework = nullptr;
        auto t = std::make_unique<Fixture>(2, 2);
        framework = &t->framework;
        Send(*t->game, "start", 1);
        delete t->game;
        EXPECT_FALSE(framework->clockPaused);
        EXPECT_EQ(framework->log.count("resumetimer"), 1);
    }
}

TEST(ZindelGameArea, GridsOfOneToThreeCellsArePlayed)
{
    for (QSize size : {QSize(1, 1), QSize(2, 1), QSize(1, 3)}) {
        SCOPED_TRACE(size.width() * size.height());
        Fixture t(size.width(), size.height());
        bool over = false;
        t.framework.onGameOver = [&] { over = true; };
        Send(*t.game, "start", 1);
        ASSERT_TRUE(t.framework.errors.isEmpty()) << t.framework.errors.join(" ").toStdString();
        t.EndDisplay();
        const int n = t.Board().PieceCount();
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(QPoint(t.Board().Piece(i).curX, t.Board().Piece(i).curY), QPoint(0, 0)) << "the tray's corner";
        // A press on the pile takes its lowest piece: each goes to the cell it was shown on.
        for (int k = 0; k < n; ++k) {
            const int piece = t.Board().TileAtPoint(35, 35);
            ASSERT_GT(piece, 0);
            for (int r = 1; r <= size.height(); ++r)
                for (int c = 1; c <= size.width(); ++c)
                    if (t.Board().Cell(r, c).answer == piece)
                        t.DragTo(piece, r, c);
        }
        EXPECT_EQ(t.Words().filter("progress").last(), "progress 100");
        EXPECT_EQ(t.Words().filter("playsound").last(), "playsound *ding");
        ASSERT_TRUE(WaitFor(over));
        EXPECT_EQ(Send(*t.game, "score").toDouble(), 100.0);
    }
}

TEST(ZindelGameArea, GridsThatFitTheAreaArePlayedWhereTheTrayOverlapsThem)
{
    // The host's game area on the smaller skin: the shapes' rows lie over the board's
    // outer cells.
    for (QSize size : {QSize(6, 2), QSize(2, 6)}) {
        SCOPED_TRACE(size.width() * 10 + size.height());
        Fixture t(size.width(), size.height());
        t.game->resize(552, 449);
        EXPECT_EQ(t.StartFails(), "");
        t.EndDisplay();
        // The highest piece first, so the pieces still in the tray are never under a placed one.
        for (int piece = t.Board().PieceCount(); piece >= 1; --piece)
            for (int r = 1; r <= size.height(); ++r)
                for (int c = 1; c <= size.width(); ++c)
                    if (t.Board().Cell(r, c).answer == piece)
                        t.DragTo(piece, r, c);
        EXPECT_EQ(zindel::CountPlacedPieces(t.Board(), true), 12);
        EXPECT_EQ(t.Words().filter("playsound").last(), "playsound *ding");
        EXPECT_EQ(Send(*t.game, "score").toDouble(), 100.0);
    }
}

TEST(ZindelGameArea, InputEndsWithTheTime)
{
    {   // a shape held when the time runs out goes back to the tray, and nothing more moves
        Fixture t(2, 2);
        Send(*t.game, "start", 1);
        t.EndDisplay();
        const int piece = t.Board().Cell(1, 1).answer;
        const kgame::BoardPiece &p = t.Board().Piece(piece);
        Mouse(t.game, QEvent::MouseButtonPress, {p.curX + 35, p.curY + 35});
        Send(*t.game, "timeup");
        const kgame::BoardCell &cell = t.Board().Cell(1, 1);
        Mouse(t.game, QEvent::MouseButtonRelease, {cell.cellX + 35, cell.cellY + 35});
        EXPECT_EQ(cell.occupant, 0);
        EXPECT_EQ(p.curX, p.homeX);
        t.DragTo(piece, 1, 1);
        EXPECT_EQ(cell.occupant, 0);
        EXPECT_TRUE(t.Words().filter("progress").isEmpty());
    }
    {   // during the answer display: the pieces are never handed over
        Fixture t(2, 2);
        Send(*t.game, "start", 1);
        Send(*t.game, "timeup");
        EXPECT_FALSE(t.game->ShowAnswerTimer()->isActive());
        EXPECT_FALSE(t.framework.clockPaused);
        EXPECT_FALSE(t.Board().AcceptInput());
    }
}
