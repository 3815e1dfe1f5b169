// The levels we ship: every file passes the level check, the levels grow harder, and
// every board fits both skins' game areas with room for its spin marks and arrows. With
// KELVARA_RENDER_DIR set, the game is drawn there at each level and skin, and level 1 in
// every state of a game (turned, swapped without a win, won).
#include "BoardSolver.h"
#include "GameArea.h"
#include "GameFolder.h"
#include "LevelCheck.h"
#include "testing/LevelChecks.h"
#include "testing/Render.h"

#include <VarnelButton.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <gtest/gtest.h>

using karnow::GameArea;
using karnow::testing::GameFolder;
using kgame::testing::StartsWithoutError;

namespace {

// Passes the word and the first value to GameArea::Message with the second value held at 0, and
// returns the game's reply; the test below uses it to ask for "score".
QVariant Send(GameArea &game, const QString &word, QVariant info1 = 0)
{
    QVariant info2 = 0;
    return game.Message(word, info1, info2);
}

// Reads the whole Level<N>.txt from the test data folder, or returns an empty string when it
// cannot be opened, so a missing level reads as "".
std::string ReadLevel(int level)
{
    QFile f(karnow::testing::DataFolder() + QString("/Level%1.txt").arg(level));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// One path for each subdirectory of the skins folder, skipping . and ..; each one is treated as a
// skin.
QStringList Skins()
{
    const QDir skins(karnow::testing::SkinsFolder());
    QStringList found;
    for (const QString &name : skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        found << skins.filePath(name);
    return found;
}

void Click(GameArea &game, Qt::MouseButton button, const karnow::CHexCell &cell)
{
    // The press lands on the midpoint of corners 0 and 3, taken as the cell's centre.
    const auto &P = cell.Corners();
    const QPointF at((P[0].x + P[3].x) / 2, (P[0].y + P[3].y) / 2);
    // The pressed button is also given as the only button held down; only a press is sent, with no
    // release.
    QMouseEvent press(QEvent::MouseButtonPress, at, game.mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(&game, &press);
}

} // namespace

TEST(KarnowLevels, EveryInstalledLevelPassesTheCheckAndTheyGrowHarder)
{
    GameFolder framework(true);
    // The "levels" setting is the number of level files; at least five must exist.
    const int levels = framework.Setting("levels").toInt();
    ASSERT_GE(levels, 5);
    EXPECT_EQ(framework.Setting("component"), "Karnow");
    EXPECT_EQ(framework.Setting("category"), "visual");
    EXPECT_FALSE(framework.LangString("swap").isEmpty());
    // Starts at 0 so level 1 only has to load; each later level is compared with the one before
    // it.
    int lastMoves = 0;
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE(level);
        const std::string text = ReadLevel(level);
        ASSERT_FALSE(text.empty());
        for (const std::string &problem : karnow::CheckLevelText(text))
            ADD_FAILURE() << problem;
        // More spinners and pairs to think about, never fewer.
        karnow::CHexGrid grid;
        ASSERT_EQ(grid.LoadText(text), "");
        // Counts each fixed cell and each transfer cell once, so a cell that is both counts 2;
        // levels with 4, 6, 5 such cells would fail at the third.
        int moves = 0;
        for (const karnow::CHexCell *cell : grid.Cells())
            moves += (cell->Fixed() ? 1 : 0) + (cell->TransferCell() ? 1 : 0);
        EXPECT_GE(moves, lastMoves);
        lastMoves = moves;
    }
    // A file one past the count must not be readable, or the "levels" setting is short.
    EXPECT_EQ(ReadLevel(levels + 1), ""); // no stray level beyond the count
}

TEST(KarnowLevels, TheCheckCatchesWhatOurLevelsMustNotHave)
{
    // Each broken level is paired with a phrase that some problem message must contain; matching
    // is by substring, so a message may say more around it.
    const std::pair<const char *, const char *> cases[] = {
        {"0\n1,R,G,B\n2,Y,RF,G\n3,B,Y,R\n3,B,Y,R\n", "listed as"},
        {"0\n1,R,G,B\n2,Y,RF,G\n3,B,Y,Q\n", "odd code"},
        {"0\n1,R,G,BT31\n2,Y,RF,G\n3,B,Y,R\n", "not its neighbour"},
        {"0\n1,R,G,BT22\n2,Y,RF,G\n3,B,Y,R\n", "rotation centre"},
        {"0\n1,RT21,G,B\n2,BT11,RF,G\n3,B,Y,R\n", "named from both ends"},
        {"0\n1,R,G,B,Y\n2,Y,RF,G,B\n3,B,FG,R,Y\n4,G,Y,B,R\n", "not a rotation centre the player can turn"},
        {"0\n1,R,G,B\n2,Y,RF\n3,B,Y,R\n", "six neighbours"},
        {"0\n1,R,G,B,Y\n2,Y,RF,G,B\n3,B,GF,R,Y\n4,G,Y,B,R\n", "touch"},
    };
    for (const auto &[text, problem] : cases) {
        const std::vector<std::string> problems = karnow::CheckLevelText(text);
        bool found = false;
        for (const std::string &p : problems)
            found = found || p.find(problem) != std::string::npos;
        EXPECT_TRUE(found) << text << " should give \"" << problem << "\"";
    }
    // A good level must give no problems at all, so the cases above cannot pass just because the
    // check always complains.
    EXPECT_TRUE(karnow::CheckLevelText("0\n1,R,G,B\n2,Y,KF,G\n3,B,Y,RT32\n").empty());
}

TEST(KarnowLevels, EveryBoardFitsBothSkinsWithRoomForItsMarks)
{
    const QStringList skins = Skins();
    ASSERT_FALSE(skins.isEmpty());
    for (const QString &skin : skins) {
        // A fresh framework for each skin, so the level count and the area size come from that
        // skin.
        GameFolder framework(true);
        framework.skin = skin;
        const int levels = framework.Setting("levels").toInt();
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(testing::Message() << QDir(skin).dirName().toStdString() << " level " << level);
            GameArea game;
            ASSERT_TRUE(StartsWithoutError(game, framework, framework.SkinArea().size(), level));
            const karnow::CHexGrid &board = *game.Board();
            // The 32-pixel spin mark sits inside its hexagon's inner box.
            EXPECT_GE(board.HexSize(), 34);
            // Both measures bound the hexagon's inner box, and each must leave room for the
            // 32-pixel mark.
            EXPECT_GE(2 * board.HFactorR(), 34);
            for (const karnow::CHexCell *cell : board.Cells()) {
                // Every cell's outer box, in board picture pixels, must lie inside the picture.
                const auto &o = cell->OuterBox();
                EXPECT_GE(o.left, 0);
                EXPECT_GE(o.top, 0);
                EXPECT_LE(o.right, game.BoardPicture()->width());
                EXPECT_LE(o.bottom, game.BoardPicture()->height());
            }
            // Level numbers are zero-padded to two digits, e.g. karnow-<skin>-level03, so the
            // saved pictures sort in level order.
            const QString name = QString("karnow-%1-level%2").arg(QDir(skin).dirName()).arg(level, 2, 10, QChar('0'));
            kgame::testing::SaveRender(game, name);
            if (level != 1)
                continue;
            // Level 1 through a whole game: a turn, a swap that does not win, then the win.
            Click(game, Qt::LeftButton, *board.ScrambleList().front());
            kgame::testing::SaveRender(game, name + "-turned");
            // A separate grid loaded from the level text gives the solver the board's layout; its
            // colours are taken from the live board after the turn.
            karnow::CHexGrid model;
            ASSERT_EQ(model.LoadText(ReadLevel(1)), "");
            // A score of 100 means already won, so the swap is made only when it cannot end the
            // game.
            if (board.Score() < 100) {
                emit game.SwapButton()->Click();
                kgame::testing::SaveRender(game, name + "-swapped");
            }
            // An empty result means no sequence of moves was found from the current colours.
            const auto plan = karnow::testing::Solve(model, karnow::testing::Colours(board));
            ASSERT_TRUE(plan.has_value());
            bool over = false;
            // Set before any move is played, so the last winning move records the game's end and
            // saves the won picture.
            framework.onGameOver = [&] {
                over = true;
                kgame::testing::SaveRender(game, name + "-won");
            };
            // A move with a centre clicks that cell on the live board, found by the centre's
            // vertical and position, left for clockwise and right otherwise; a move without one
            // presses the swap button.
            for (const karnow::testing::Move &m : *plan) {
                if (m.centre)
                    Click(game, m.clockwise ? Qt::LeftButton : Qt::RightButton,
                          *board.Cell(m.centre->Vertical(), m.centre->VertPos()));
                else
                    emit game.SwapButton()->Click();
            }
            EXPECT_TRUE(over);
            EXPECT_EQ(Send(game, "score").toInt(), 100);
        }
    }
}
