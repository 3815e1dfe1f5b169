// The installed settings make a fair game at every level: a question can always be made,
// and every operand fits its box and every answer its button. With KELVARA_RENDER_DIR set,
// each level is drawn in every installed skin, answered wrongly at level 3, as a PNG.
#include "GameArea.h"
#include "testing/SkinnedFramework.h"
#include "testing/Send.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <gdi/Gdi.h>

#include <QDir>
#include <gtest/gtest.h>

using kgame::testing::SkinnedFramework;
using kgame::testing::Send;
using lurren::GameArea;

TEST(LurrenLevels, EveryLevelFitsItsBoxesAndButtons)
{
    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    QStringList skins{QString()};
    if (!render.isEmpty())
        skins << SkinnedFramework::InstalledSkins();
    for (const QString &skin : skins) {
        SkinnedFramework framework(skin);
        ASSERT_TRUE(framework.UseGameFolder(LURREN_DATA_DIR));
        const int levels = framework.Setting("levels").toInt();
        ASSERT_GE(levels, 5);
        EXPECT_EQ(framework.Setting("component"), "Lurren");
        EXPECT_FALSE(framework.LangString("title").isEmpty());
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(level);
            GameArea game;
            game.resize(framework.GameAreaSize());
            game.setQuorraFrameWork(&framework);
            Send(game, "start", level);
            ASSERT_TRUE(framework.errors.isEmpty()) << framework.errors.join(" ").toStdString();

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
                QDir().mkpath(render);
                game.grab().save(QDir(render).filePath(
                    QString("lurren-%1-level%2.png").arg(framework.SkinName()).arg(level, 2, 10, QChar('0'))));
            }
        }
    }
}
