// The widget with a fake framework: what the player sees and what the host hears.
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/ScriptedGame.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <core/Error.h>

#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using kgame::testing::ScriptedRandom;
using kgame::testing::Send;
using starter::GameArea;

namespace {

// Each test gets a GameArea on a fake framework with a scripted random source; the settings give
// two rounds of numbers from 1 to 9 at level 1.
struct Fixture : kgame::testing::ScriptedGame<GameArea> {
    Fixture()
    {
        framework.settings = {{"NumRounds", "2"}, {"MaxValue1", "9"}};
        framework.texts = {{"title", "Click the bigger number"}};
        Attach();
    }
    // Emits the button's Click signal directly, which the constructor's connection turns into
    // Pick(i).
    void Click(int i) { emit game->NumberButton(i)->Click(); }
};

} // namespace

TEST(StarterGameArea, StartShowsTwoNumbersAndClicksAreAnswered)
{
    Fixture t;
    // The first round is 6 + 1 = 7, then 1 + 1 = 2; 2 is below 7, so it is not bumped.
    t.random->AddPick(6, 9);
    t.random->AddPick(1, 8); // 7 | 2
    // The second round is 0 + 1 = 1, then 7 + 1 = 8; 8 is not below 1, so it is bumped to 9.
    t.random->AddPick(0, 9);
    t.random->AddPick(7, 8); // 1 | 9
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
    Send(*t.game, "start", 0); // level 0 plays level 1
    EXPECT_EQ(t.game->Level(), 1);
    EXPECT_EQ(t.game->Title()->Caption(), "Click the bigger number");
    EXPECT_EQ(t.game->NumberButton(0)->Caption(), "7");
    EXPECT_EQ(t.game->NumberButton(1)->Caption(), "2");
    EXPECT_TRUE(t.game->NumberButton(1)->isVisibleTo(t.game));

    t.Click(0);
    // The log is compared only from the ding onward: one of two rounds answered is reported as
    // progress 50.
    EXPECT_EQ(t.framework.log.mid(t.framework.log.indexOf("playsound *ding")),
              QStringList({"playsound *ding", "progress 50"}));
    EXPECT_EQ(t.game->NumberButton(1)->Caption(), "9");
    // All four scripted picks are used up, which shows that the right answer drew the second
    // round.
    EXPECT_EQ(t.random->Left(), 0u);
}

TEST(StarterGameArea, TheLastAnswerEndsWithGameOverAsItsFinalAct)
{
    Fixture t;
    t.framework.settings["NumRounds"] = "1";
    t.random->AddPick(0, 9);
    // This gives 0 + 1 = 1, then 0 + 1 = 1 bumped to 2, so clicking button 0 picks the smaller
    // number and the score is 0.
    t.random->AddPick(0, 8); // 1 | 2
    Send(*t.game, "start", 1);
    QVariant scoreInside;
    t.EndAsTheHostDoes(scoreInside);
    t.Click(0);
    // The control is destroyed during GameOver, so Pick must not touch it once that call returns.
    EXPECT_TRUE(t.game.isNull());
    EXPECT_EQ(t.framework.log.last(), "gameover");
    // The score goes to the host as a double, the model's unrounded percentage.
    EXPECT_EQ(scoreInside.typeId(), QMetaType::Double);
    EXPECT_EQ(scoreInside.toDouble(), 0.0);
}

TEST(StarterGameArea, UnplayableSettingsFailTheStartAndShowNoRound)
{
    Fixture t;
    t.framework.settings.clear(); // no MaxValue: nothing to draw from
    try {
        Send(*t.game, "start", 2);
        ADD_FAILURE() << "started";
    } catch (const kel::Error &e) {
        // The error names the failing level's setting, MaxValue2 for level 2.
        EXPECT_TRUE(e.description().contains("MaxValue2")) << e.description().toStdString();
    }
    EXPECT_TRUE(t.framework.errors.isEmpty()) << "the host's start says it, not the game";
    // ShowRound(false) ran before the throw, so neither button is shown.
    EXPECT_FALSE(t.game->NumberButton(0)->isVisibleTo(t.game));
    t.Click(0); // nothing to answer
    EXPECT_TRUE(t.framework.log.filter("playsound").isEmpty());
    // With no answer counted, the score stays 0.
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
}

// With KELVARA_RENDER_DIR set, each level's first round is also written there as a PNG.
TEST(StarterGameArea, EveryLevelOfTheSettingsFilePlays)
{
    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    FakeFramework framework;
    // Reads the real game folder, so an unplayable MaxValue at any level listed in its settings
    // fails this test.
    ASSERT_TRUE(framework.UseGameFolder(KELVARA_GAME_DATA_DIR));
    EXPECT_EQ(framework.Setting("component"), "Starter");
    const int levels = framework.Setting("levels").toInt();
    ASSERT_GE(levels, 1);
    for (int level = 1; level <= levels; ++level) {
        GameArea game;
        game.setQuorraFrameWork(&framework);
        Send(game, "start", level);
        EXPECT_TRUE(framework.errors.isEmpty()) << level << framework.errors.join(" ").toStdString();
        EXPECT_TRUE(game.NumberButton(0)->isVisibleTo(&game)) << level;
        if (!render.isEmpty() && QDir().mkpath(render))
            game.grab().save(QDir(render).filePath(QString("starter-level%1.png").arg(level)));
    }
}
