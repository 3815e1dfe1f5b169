#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <core/Error.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using brenwy::GameArea;
using kgame::testing::FakeFramework;
using kgame::testing::Send;

namespace {

void Mouse(QWidget *w, QEvent::Type type, QPoint at)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

struct Fixture {
    FakeFramework framework;
    QPointer<GameArea> game = new GameArea;
    double now = 100; // the drag clock

    explicit Fixture(QMap<QString, QString> settings, const QString &folder = KELVARA_GAME_DATA_DIR,
                     QSize area = {552, 478})
    {
        EXPECT_TRUE(framework.UseGameFolder(folder));
        framework.settings = settings;
        game->resize(area);
        game->SetDragClock([this] { return now; });
        auto *random = new kgame::DefaultRandom;
        random->Seed(11);
        game->SetRandomSource(std::unique_ptr<kgame::RandomSource>(random));
        game->setQuorraFrameWork(&framework);
    }
    ~Fixture() { delete game; }

    kgame::TileBoard &Board() { return game->Board(); }
    QPoint Centre(int piece)
    {
        const kgame::BoardPiece &p = Board().Piece(piece);
        return {p.curX + 36, p.curY + 36};
    }
    // Drags a piece by its centre onto the centre of a cell.
    void DragTo(int piece, int row, int col)
    {
        const QPoint from = Centre(piece);
        const kgame::BoardCell &cell = Board().Cell(row, col);
        Mouse(game, QEvent::MouseButtonPress, from);
        now += 1;
        Mouse(game, QEvent::MouseMove, (from + QPoint(cell.cellX + 36, cell.cellY + 36)) / 2);
        Mouse(game, QEvent::MouseButtonRelease, {cell.cellX + 36, cell.cellY + 36});
    }
    // "start" as the host sends it; the description of the error it fails with, or empty.
    QString StartFails(int level = 1)
    {
        try {
            Send(*game, "start", level);
        } catch (const kel::Error &e) {
            return e.description();
        }
        return {};
    }
    QStringList Words(const QStringList &prefixes) const
    {
        QStringList out;
        for (const QString &line : framework.log)
            for (const QString &p : prefixes)
                if (line.startsWith(p))
                    out << line;
        return out;
    }
};

// Runs the event loop until the flag is set, for at most two seconds.
bool WaitFor(const bool &flag)
{
    QElapsedTimer clock;
    clock.start();
    while (!flag && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return flag;
}

QMap<QString, QString> Size(int x, int y, int colours, int clues)
{
    return {{"GridSizeX1", QString::number(x)}, {"GridSizeY1", QString::number(y)},
            {"NumColours1", QString::number(colours)}, {"Clues1", QString::number(clues)}};
}

} // namespace

TEST(BrenwyGameArea, APlayByDragsToTheEnd)
{
    Fixture t(Size(3, 2, 4, 1));
    EXPECT_EQ(Send(*t.game, "score").toInt(), 0); // before any start
    Send(*t.game, "start", 0);
    ASSERT_TRUE(t.framework.errors.isEmpty()) << t.framework.errors.join(" ").toStdString();
    EXPECT_EQ(t.framework.settingReads, QStringList({"GridSizeX1", "GridSizeY1", "NumColours1", "Clues1"}));
    EXPECT_TRUE(t.Words({"progress"}).isEmpty()); // none at the start
    EXPECT_EQ(Send(*t.game, "score").typeId(), QMetaType::Int);

    // A clue cannot be picked up, and a tile dropped on it goes home.
    int clue = 0, clueRow = 0, clueCol = 0;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            if (t.Board().Cell(r, c).occupant)
                clue = t.Board().Cell(r, c).occupant, clueRow = r, clueCol = c;
    ASSERT_GT(clue, 0);
    Mouse(t.game, QEvent::MouseButtonPress, t.Centre(clue));
    EXPECT_EQ(t.Board().DragIndex(), 0);
    Mouse(t.game, QEvent::MouseButtonRelease, t.Centre(clue));
    const int other = clue == 1 ? 2 : 1;
    t.DragTo(other, clueRow, clueCol);
    EXPECT_EQ(t.Board().Cell(clueRow, clueCol).occupant, clue);
    EXPECT_EQ(t.Board().Piece(other).curX, t.Board().Piece(other).homeX);
    EXPECT_EQ(t.Words({"playsound", "progress"}), QStringList({"progress 0", "playsound *lowbeep"}));

    // Every other tile back onto the cell it was dealt to.
    t.framework.log.clear();
    QStringList sounds;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            if (t.Board().Cell(r, c).answer != clue)
                t.DragTo(t.Board().Cell(r, c).answer, r, c);
    const QStringList words = t.Words({"playsound", "progress", "gameover"});
    ASSERT_EQ(words.size(), 10);
    EXPECT_EQ(words.at(8), "progress 100");
    EXPECT_EQ(words.at(9), "playsound *ding");
    for (int i = 0; i < 8; i += 2)
        EXPECT_EQ(words.at(i + 1), "playsound *highbeep");
    EXPECT_TRUE(t.game->GameOverTimer()->isActive());
    // Every progress is a whole number, as the score is.
    EXPECT_EQ(t.framework.progressTypes, QList<int>(6, QMetaType::Int));

    // The result stands while "gameover" is on its way: presses take nothing.
    const int any = t.Board().Cell(1, 1).occupant == clue ? t.Board().Cell(1, 2).occupant : t.Board().Cell(1, 1).occupant;
    Mouse(t.game, QEvent::MouseButtonPress, t.Centre(any));
    EXPECT_EQ(t.Board().DragIndex(), 0);
    bool over = false;
    t.framework.onGameOver = [&] { over = true; };
    ASSERT_TRUE(WaitFor(over));
    EXPECT_EQ(t.framework.log.last(), "gameover");
    EXPECT_EQ(Send(*t.game, "score").toInt(), 100);
}

TEST(BrenwyGameArea, BoardsThatFitTheAreaArePlayedWhereTheTrayOverlapsThem)
{
    // The host's game area on the smaller skin: the tray rows or columns lie over the
    // board's outer cells, which hides only outer edges.
    for (QSize board : {QSize(4, 5), QSize(6, 4), QSize(6, 5)}) {
        SCOPED_TRACE(board.width() * 10 + board.height());
        const int tiles = board.width() * board.height();
        Fixture t(Size(board.width(), board.height(), 3, tiles - 1), KELVARA_GAME_DATA_DIR, {552, 449});
        EXPECT_EQ(t.StartFails(), "");
        // The one tile left in the tray goes back onto its cell, and that ends the game.
        int row = 0, col = 0;
        for (int r = 1; r <= board.height(); ++r)
            for (int c = 1; c <= board.width(); ++c)
                if (!t.Board().Cell(r, c).occupant)
                    row = r, col = c;
        ASSERT_GT(row, 0);
        t.DragTo(t.Board().Cell(row, col).answer, row, col);
        EXPECT_EQ(t.Words({"progress", "playsound"}), QStringList({"progress 100", "playsound *ding"}));
        EXPECT_TRUE(t.game->GameOverTimer()->isActive());
    }
}

TEST(BrenwyGameArea, SettingsThatCannotMakeAGameFailTheStart)
{
    struct Case {
        QMap<QString, QString> settings;
        const char *says;
    };
    const Case cases[] = {
        {Size(1, 1, 3, 0), "no edge between two tiles"},
        {Size(3, 3, 0, 0), "NumColours is 0"},
        {Size(3, 3, 3, -1), "Clues is -1"},
        {Size(8, 5, 3, 0), "does not fit"},
        {Size(1000, 1000, 3, 0), "does not fit"},
        {Size(3, 3, 11, 0), "from 1 to 10, the colours whose four edge pictures are installed"},
        {{}, "GridSizeX 0"}, // a settings file without the game's keys
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        Fixture t(c.settings);
        if (c.settings.isEmpty())
            t.framework.SetSettingsText("[config]\r\nname=Edge Match\r\n");
        // The error goes back to the host's "start", which says so and ends the game.
        const QString error = t.StartFails();
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
        EXPECT_TRUE(error.contains("GameSettings.ini")) << error.toStdString();
        EXPECT_TRUE(t.framework.errors.isEmpty()) << "no box of the game's own";
        EXPECT_EQ(Send(*t.game, "score").toInt(), 0);
        Mouse(t.game, QEvent::MouseButtonPress, {10, 10});
        Mouse(t.game, QEvent::MouseButtonRelease, {276, 239});
        EXPECT_TRUE(t.Words({"progress", "playsound"}).isEmpty());
    }
}

TEST(BrenwyGameArea, PicturesAreFoundWhateverTheCaseOfTheirNames)
{
    // As copied from a system that ignores case; a missing picture fails the start.
    QTemporaryDir dir;
    for (const QString &name : QDir(KELVARA_GAME_DATA_DIR).entryList(QDir::Files))
        QFile::copy(QDir(KELVARA_GAME_DATA_DIR).filePath(name), dir.filePath(name.toUpper()));
    {
        Fixture t(Size(2, 2, 3, 0), dir.path());
        EXPECT_EQ(t.StartFails(), "");
        EXPECT_TRUE(t.Board().AcceptInput());
    }
    QFile::remove(dir.filePath("TILE.GIF"));
    Fixture t(Size(2, 2, 3, 0), dir.path());
    EXPECT_EQ(t.StartFails(), "The picture Tile.gif is missing or cannot be read.");
    EXPECT_TRUE(t.framework.errors.isEmpty());
    EXPECT_FALSE(t.Board().AcceptInput());
}

TEST(BrenwyGameArea, TheColoursAreThoseWhoseEdgePicturesAreInstalled)
{
    // An eleventh colour installed with its four pictures; a twelfth lacks one.
    QTemporaryDir dir;
    for (const QString &name : QDir(KELVARA_GAME_DATA_DIR).entryList(QDir::Files))
        QFile::copy(QDir(KELVARA_GAME_DATA_DIR).filePath(name), dir.filePath(name));
    for (int side = 1; side <= 4; ++side) {
        QFile::copy(dir.filePath(QString("edge1%1.gif").arg(side)), dir.filePath(QString("edge11%1.gif").arg(side)));
        if (side < 4)
            QFile::copy(dir.filePath(QString("edge2%1.gif").arg(side)),
                        dir.filePath(QString("edge12%1.gif").arg(side)));
    }
    Fixture eleven(Size(4, 4, 11, 0), dir.path());
    EXPECT_EQ(eleven.StartFails(), "");
    EXPECT_TRUE(eleven.Board().AcceptInput());
    Fixture twelve(Size(4, 4, 12, 0), dir.path());
    EXPECT_TRUE(twelve.StartFails().contains("NumColours is 12; the number of colours must be from 1 to 11"));
}

TEST(BrenwyGameArea, DragRedrawsArePacedAndTheDropTakesTheReleasePoint)
{
    Fixture t(Size(2, 2, 3, 0));
    Send(*t.game, "start", 1);
    const kgame::BoardPiece &p = t.Board().Piece(1);
    const QPoint from = t.Centre(1);
    Mouse(t.game, QEvent::MouseButtonPress, from);
    Mouse(t.game, QEvent::MouseMove, from + QPoint(0, 50)); // drawn
    EXPECT_EQ(p.curY, from.y() - 36 + 50);
    t.now += 0.03;
    Mouse(t.game, QEvent::MouseMove, from + QPoint(0, 90)); // too soon: skipped
    EXPECT_EQ(p.curY, from.y() - 36 + 50);
    t.now += 0.03;
    Mouse(t.game, QEvent::MouseMove, from + QPoint(0, 100));
    EXPECT_EQ(p.curY, from.y() - 36 + 100);
    // The dragged tile is drawn straight onto the control over the buffer.
    EXPECT_NE(t.game->image().pixel(p.curX + 36, p.curY + 36), t.game->Buffer().pixel(p.curX + 36, p.curY + 36));
    const kgame::BoardCell &cell = t.Board().Cell(2, 2);
    Mouse(t.game, QEvent::MouseButtonRelease, {cell.cellX + 30, cell.cellY + 40});
    EXPECT_EQ(t.Board().Cell(2, 2).occupant, 1);
    EXPECT_EQ(p.curX, cell.cellX);
}

TEST(BrenwyGameArea, ABoardOfCluesOnlyStaysAsDealt)
{
    for (int clues : {6, 7, 1000}) {
        SCOPED_TRACE(clues);
        Fixture t(Size(3, 2, 4, clues));
        bool over = false;
        t.framework.onGameOver = [&] { over = true; };
        EXPECT_EQ(t.StartFails(), "");
        for (int i = 1; i <= 6; ++i)
            EXPECT_TRUE(t.Board().Piece(i).fixed);
        EXPECT_EQ(Send(*t.game, "score").toInt(), 100);
        // Nothing to pick up, no progress, and no end but the clock's.
        Mouse(t.game, QEvent::MouseButtonPress, t.Centre(1));
        EXPECT_EQ(t.Board().DragIndex(), 0);
        Mouse(t.game, QEvent::MouseButtonRelease, t.Centre(2));
        EXPECT_FALSE(t.game->GameOverTimer()->isActive());
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(over);
        EXPECT_TRUE(t.Words({"progress", "playsound", "gameover"}).isEmpty());
    }
}

TEST(BrenwyGameArea, BoardsOfMoreThanSixteenTilesPlay)
{
    // 6 × 3 in a large area: tiles 17 and 18 wait at the top-left corner.
    Fixture t(Size(6, 3, 1, 0), KELVARA_GAME_DATA_DIR, {716, 646});
    bool over = false;
    t.framework.onGameOver = [&] { over = true; };
    EXPECT_EQ(t.StartFails(), "");
    ASSERT_EQ(t.Board().PieceCount(), 18);
    for (int i : {17, 18}) {
        EXPECT_EQ(t.Board().Piece(i).homeX, 0);
        EXPECT_EQ(t.Board().Piece(i).homeY, 0);
    }
    EXPECT_EQ(t.Board().Piece(9).homeX, 0);
    EXPECT_GT(t.Board().Piece(9).homeY, 0);
    // Each tile in index order onto the next cell (one colour: any full board matches).
    int next = 0;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 6; ++c) {
            ++next;
            t.DragTo(next, r, c);
            EXPECT_EQ(t.Board().Cell(r, c).occupant, next);
        }
    EXPECT_EQ(t.Words({"progress"}).last(), "progress 100");
    ASSERT_TRUE(WaitFor(over));
}

TEST(BrenwyGameArea, SmallBoardsWaitInTheCornerAndPlay)
{
    for (QSize size : {QSize(2, 1), QSize(1, 3), QSize(5, 1), QSize(7, 1)}) {
        SCOPED_TRACE(size.width() * size.height());
        Fixture t(Size(size.width(), size.height(), 1, 0)); // one colour: any full board matches
        bool over = false;
        t.framework.onGameOver = [&] { over = true; };
        Send(*t.game, "start", 1);
        ASSERT_TRUE(t.framework.errors.isEmpty()) << t.framework.errors.join(" ").toStdString();
        const int n = t.Board().PieceCount();
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(t.Board().Piece(i).curX, 0);
            EXPECT_EQ(t.Board().Piece(i).curY, 0);
        }
        // The press takes the lowest piece on the pile; each goes onto the next cell.
        int placed = 0;
        for (int r = 1; r <= size.height(); ++r)
            for (int c = 1; c <= size.width(); ++c) {
                const int piece = t.Board().TileAtPoint(36, 36);
                ASSERT_GT(piece, 0);
                t.DragTo(piece, r, c);
                EXPECT_EQ(t.Board().Cell(r, c).occupant, piece);
                ++placed;
            }
        EXPECT_EQ(placed, n);
        EXPECT_EQ(t.Words({"progress"}).last(), "progress 100");
        EXPECT_EQ(t.Words({"playsound"}).last(), "playsound *ding");
        ASSERT_TRUE(WaitFor(over));
    }
}

TEST(BrenwyGameArea, AFastDoubleClickOnAPieceDropsItOnce)
{
    Fixture t(Size(2, 2, 3, 0));
    Send(*t.game, "start", 1);
    t.DragTo(1, 1, 1);
    const QPoint on = t.Centre(1);
    t.framework.log.clear();
    // Press, release, and the second press of the double click with its release.
    Mouse(t.game, QEvent::MouseButtonPress, on);
    Mouse(t.game, QEvent::MouseButtonRelease, on);
    Mouse(t.game, QEvent::MouseButtonDblClick, on);
    EXPECT_EQ(t.Board().DragIndex(), 0);
    Mouse(t.game, QEvent::MouseButtonRelease, on);
    EXPECT_EQ(t.Words({"progress", "playsound"}), QStringList({"progress 0", "playsound *highbeep"}));
    EXPECT_EQ(t.Board().Cell(1, 1).occupant, 1);
}

TEST(BrenwyGameArea, ATileHeldWhenTheTimeRunsOutIsNotPlaced)
{
    Fixture t(Size(2, 2, 1, 0));
    Send(*t.game, "start", 1);
    t.DragTo(1, 1, 1);
    t.DragTo(2, 1, 2);
    const int before = Send(*t.game, "score").toInt();
    // The third tile is held over its cell when the workout's time runs out.
    Mouse(t.game, QEvent::MouseButtonPress, t.Centre(3));
    const kgame::BoardCell &cell = t.Board().Cell(2, 1);
    t.now += 1;
    Mouse(t.game, QEvent::MouseMove, {cell.cellX + 36, cell.cellY + 36});
    t.framework.log.clear();
    Send(*t.game, "timeup");
    EXPECT_EQ(Send(*t.game, "score").toInt(), before);
    Mouse(t.game, QEvent::MouseButtonRelease, {cell.cellX + 36, cell.cellY + 36});
    EXPECT_EQ(cell.occupant, 0);
    EXPECT_EQ(t.Board().Piece(3).curX, t.Board().Piece(3).homeX) << "back in the tray";
    // Nothing more is picked up or placed.
    t.DragTo(4, 2, 2);
    EXPECT_EQ(t.Board().Cell(2, 2).occupant, 0);
    EXPECT_TRUE(t.Words({"progress", "playsound", "gameover"}).isEmpty());
    EXPECT_EQ(Send(*t.game, "score").toInt(), before);
    // What the player sees is what was scored: the held tile is drawn in the tray.
    EXPECT_EQ(t.game->image().pixel(cell.cellX + 36, cell.cellY + 36),
              t.game->Buffer().pixel(cell.cellX + 36, cell.cellY + 36));
}
