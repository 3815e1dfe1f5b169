// The game's settings make a fair game at every level in both skins' game areas: the deal
// starts without an error, every tile lies inside the area clear of the board and of the
// other tiles, and putting the tiles back ends the game. With KELVARA_RENDER_DIR set, the
// states of a play are written there as PNG files to look at.
#include "GameArea.h"
#include "testing/LevelChecks.h"
#include "testing/Render.h"
#include "testing/Send.h"
#include "testing/SkinnedFramework.h"
#include "testing/TrayChecks.h"

#include <QDir>
#include <QRect>
#include <gtest/gtest.h>

using brenwy::GameArea;
using kgame::testing::SaveRender;
using kgame::testing::Send;
using kgame::testing::SkinnedFramework;
using kgame::testing::StartsWithoutError;
using kgame::testing::ReadsGameFolder;

TEST(BrenwyLevels, EveryLevelDealsAFairBoardInBothSkins)
{
    const QStringList skins = SkinnedFramework::InstalledSkins();
    ASSERT_GE(skins.size(), 2);
    for (const QString &folder : skins) {
        SkinnedFramework framework(folder);
        const QString skin = framework.SkinName();
        int levels = 0;
        ASSERT_TRUE(ReadsGameFolder(framework, KELVARA_GAME_DATA_DIR, "Brenwy", levels));
        EXPECT_FALSE(framework.LangString("title").isEmpty());
        int lastTiles = 0;
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(QString("%1 level %2").arg(skin).arg(level).toStdString());
            GameArea game;
            ASSERT_TRUE(StartsWithoutError(game, framework, framework.GameAreaSize(), level));
            kgame::TileBoard &board = game.Board();
            EXPECT_GE(board.PieceCount(), lastTiles); // the boards do not shrink
            lastTiles = board.PieceCount();

            kgame::testing::ExpectTrayClear(board, framework.GameAreaSize(), 72);

            const bool pictures = level == 1 || level == levels;
            const QString stem = QString("brenwy-%1-level%2").arg(skin.toLower()).arg(level, 2, 10, QChar('0'));
            if (pictures)
                SaveRender(game, stem + "-start");
            // Half the tiles put back right, one more on a wrong cell, then the rest.
            std::vector<std::pair<int, kgame::CellRef>> moves;
            for (int r = 1; r <= board.Rows(); ++r)
                for (int c = 1; c <= board.Cols(); ++c)
                    if (!board.Piece(board.Cell(r, c).answer).fixed)
                        moves.push_back({board.Cell(r, c).answer, {r, c}});
            for (std::size_t k = 0; k < moves.size(); ++k) {
                if (k == moves.size() / 2 && pictures) {
                    board.PlaceOn(moves.back().first, moves[k].second); // a wrong tile
                    game.Redraw();
                    SaveRender(game, stem + "-mid");
                }
                board.PlaceOn(moves[k].first, moves[k].second);
            }
            EXPECT_EQ(Send(game, "score").toInt(), 100);
            if (pictures) {
                game.Redraw();
                SaveRender(game, stem + "-end");
            }
        }
    }
}
