// The game's settings make a fair game at every level: a sequence can always be made,
// and every term fits its box and every candidate its button. With KELVARA_RENDER_DIR set,
// the game area at each level is also written there as a PNG to look at.
#include "GameArea.h"
#include "testing/LevelChecks.h"
#include "testing/Render.h"
#include "testing/Send.h"
#include "testing/SkinnedFramework.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <gdi/Gdi.h>

#include <QDir>
#include <gtest/gtest.h>

using kgame::testing::RenderDir;
using kgame::testing::SaveRender;
using kgame::testing::Send;
using kgame::testing::SkinnedFramework;
using kgame::testing::StartsWithoutError;
using kgame::testing::ReadsGameFolder;
using vostic::GameArea;

TEST(VosticLevels, EveryLevelFitsItsBoxesAndButtons)
{
    const QString skin = qEnvironmentVariable("KELVARA_RENDER_SKIN");
    SkinnedFramework framework(skin);
    int levels = 0;
    ASSERT_TRUE(ReadsGameFolder(framework, KELVARA_GAME_DATA_DIR, "Vostic", levels));
    const QSize size = framework.GameAreaSize();
    EXPECT_FALSE(framework.LangString("title").isEmpty());

    const bool render = !RenderDir().isEmpty();
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE(level);
        GameArea game;
        ASSERT_TRUE(StartsWithoutError(game, framework, size, level));
        EXPECT_EQ(Send(game, "score").toDouble(), 0.0);

        const QFont boxFont = game.SequenceBox(0)->Font();
        const QFont buttonFont = game.AnswerButton(0)->Font();
        const int boxRoom = game.SequenceBox(0)->width() - 2;
        const int buttonRoom = game.AnswerButton(0)->width() - 6;
        kgame::DefaultRandom random;
        random.Seed(level);
        for (int i = 0; i < 400; ++i) {
            const vostic::Round round = vostic::MakeSequence(random, game.Settings());
            for (int term : round.terms)
                ASSERT_LE(gdi::TextExtent(boxFont, QString::number(term)).width(), boxRoom) << term;
            for (int c : round.candidates)
                ASSERT_LE(gdi::TextExtent(buttonFont, QString::number(c)).width(), buttonRoom) << c;
        }

        if (render) {
            if (level == 3) // one picture with the marks up
                emit game.AnswerButton((game.RightIndex() + 1) % 4)->Click();
            SaveRender(game, QString("vostic-level%1").arg(level, 2, 10, QChar('0')));
        }
    }
}
