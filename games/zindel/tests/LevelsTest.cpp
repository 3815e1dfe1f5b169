// The game's settings make a fair game at every level in both skins' game areas: the grid
// is shown without an error, every shape's tray place lies inside the area clear of the
// board and of the other shapes, and the shapes put back score 100. With KELVARA_RENDER_DIR
// set, the states of a play are written there as PNG files to look at.
#include "GameArea.h"
#include "testing/LevelChecks.h"
#include "testing/Render.h"
#include "testing/Send.h"
#include "testing/SkinnedFramework.h"
#include "testing/TrayChecks.h"

#include <QDir>
#include <QRect>
#include <gtest/gtest.h>

using zindel::GameArea;
using kgame::testing::SaveRender;
using kgame::testing::Send;
using kgame::testing::SkinnedFramework;
using kgame::testing::StartsWithoutError;
using kgame::testing::ReadsGameFolder;

TEST(ZindelLevels, EveryLevelShowsAFairGridInBothSkins)
{
    const QStringList skins = SkinnedFramework::InstalledSkins();
    ASSERT_GE(skins.size(), 2);
    for (const QString &folder : skins) {
        SkinnedFramework framework(folder);
        const QString skin = framework.SkinName();
        int levels = 0;
        ASSERT_TRUE(ReadsGameFolder(framework, KELVARA_GAME_DATA_DIR, "Zindel", levels));
        EXPECT_FALSE(framework.LangString("title").isEmpty());
        const int showFor = framework.Setting("ShowFor").toInt();
        EXPECT_GE(showFor, 5);
        EXPECT_LE(showFor, 20);
        int lastShapes = 0;
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(QString("%1 level %2").arg(skin).arg(level).toStdString());
            GameArea game;
            ASSERT_TRUE(StartsWithoutError(game, framework, framework.GameAreaSize(), level));
            kgame::TileBoard &board = game.Board();
            EXPECT_GT(board.PieceCount(), lastShapes); // each level brings more shapes
            lastShapes = board.PieceCount();

            kgame::testing::ExpectTrayClear(board, framework.GameAreaSize(), 70);

            const bool pictures = level == 1 || level == levels;
            const QString stem = QString("zindel-%1-level%2").arg(skin.toLower()).arg(level, 2, 10, QChar('0'));
            if (pictures)
                SaveRender(game, stem + "-shown");
            QMetaObject::invokeMethod(game.ShowAnswerTimer(), "timeout", Qt::DirectConnection);
            EXPECT_FALSE(framework.clockPaused);
            if (pictures)
                SaveRender(game, stem + "-tray");
            const int n = board.PieceCount();
            for (int k = 0; k < n; ++k) {
                const int r = k / board.Cols() + 1, c = k % board.Cols() + 1;
                if (k == n / 2 && pictures) {
                    game.Redraw();
                    SaveRender(game, stem + "-mid");
                }
                board.PlaceOn(board.Cell(r, c).answer, {r, c});
            }
            EXPECT_EQ(Send(game, "score").toDouble(), 100.0);
            if (pictures) {
                game.Redraw();
                SaveRender(game, stem + "-end");
            }
        }
    }
}
