// The installed settings make a fair game at every level: a question can always be made,
// and every operand fits its box and every answer its button. With KELVARA_RENDER_DIR set,
// each level is drawn in every installed skin, answered wrongly at level 3, as a PNG.
#include "GameArea.h"
#include "testing/SkinnedFramework.h"
#include "testing/LevelChecks.h"
#include "testing/Render.h"
#include "testing/Send.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <gdi/Gdi.h>

#include <QDir>
#include <gtest/gtest.h>

using kgame::testing::SkinnedFramework;
using kgame::testing::Send;
using kgame::testing::StartsWithoutError;
using kgame::testing::ReadsGameFolder;
using lurren::GameArea;

TEST(LurrenLevels, EveryLevelFitsItsBoxesAndButtons)
{
    const QString render = kgame::testing::RenderDir();
    QStringList skins{QString()};
    if (!render.isEmpty())
        skins << SkinnedFramework::InstalledSkins();
    for (const QString &skin : skins) {
        SkinnedFramework framework(skin);
        int levels = 0;
        ASSERT_TRUE(ReadsGameFolder(framework, KELVARA_GAME_DATA_DIR, "Lurren", levels));
        EXPECT_FALSE(framework.LangString("title").isEmpty());
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(level);
            GameArea game;
            ASSERT_TRUE(StartsWithoutError(game, framework, framework.GameAreaSize(), level));

            const QFont boxFont = game.QuestionBoxes()[0]->Font();
            const int boxRoom = game.QuestionBoxes()[0]->width() - 2;
            const int buttonRoom = game.AnswerButton(0)->width() - 6;
            // The largest operand a level can show.
            ASSERT_LE(gdi::TextExtent(boxFont, QString::number(game.Settings().maxValue)).width(), boxRoom);
            for (QWidget *w : game.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (w->isVisibleTo(&game)) {
                    EXPECT_TRUE(game.rect().contains(w->geometry())) << w->metaObject()->className();
                }
            }
            kgame::DefaultRandom random;
            random.Seed(level);
            for (int i = 0; i < 300; ++i)
                lurren::MakeQuestion(random, game.Settings()); // never runs past its bound
            for (int i = 0; i < 4; ++i) {
                VarnelButton *b = game.AnswerButton(i);
                ASSERT_LE(gdi::TextExtent(b->Font(), b->Caption()).width(), buttonRoom) << b->Caption().toStdString();
            }

            if (!render.isEmpty() && !skin.isEmpty()) {
                if (level == 3)
                    emit game.AnswerButton((game.RightIndex() + 1) % 4)->Click();
                kgame::testing::SaveRender(game,
                                           QString("lurren-%1-level%2").arg(framework.SkinName()).arg(level, 2, 10, QChar('0')));
            }
        }
    }
}
