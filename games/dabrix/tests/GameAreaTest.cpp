// The pairs game area on the fake framework: the preview and the host's clock, a game
// played by clicks to "gameover", settings that cannot make a game, and the installed
// settings at every level (rendered with KELVARA_RENDER_DIR).
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/LevelChecks.h"
#include "testing/Mouse.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using dabrix::GameArea;
using kgame::testing::FakeFramework;
using kgame::testing::Press;
using kgame::testing::ScriptedRandom;
using kgame::testing::Send;

namespace {

void ClickCard(GameArea &game, int i, bool dbl = false)
{
    Press(game, game.CardRect(i).center(), Qt::LeftButton, dbl);
}

// Fires a running timer now rather than waiting for it.
void Hurry(QTimer &timer)
{
    ASSERT_TRUE(timer.isActive());
    timer.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer.isActive(); }, 2000));
}

struct Fixture {
    FakeFramework framework;
    QPointer<GameArea> game = new GameArea;
    ScriptedRandom *random = nullptr;

    Fixture(int rows, int cols, int showFor)
    {
        framework.UseGameFolder(KELVARA_GAME_DATA_DIR);
        framework.settings = {{"ShowFor", QString::number(showFor)},
                              {"Rows1", QString::number(rows)},
                              {"Cols1", QString::number(cols)}};
        auto r = std::make_unique<ScriptedRandom>();
        for (int i = 0; i < rows * cols; ++i)
            r->AddPick(i, rows * cols); // every card stays where it was dealt
        random = r.get();
        game->SetRandomSource(std::move(r));
        game->resize(505, 400);
        game->setQuorraFrameWork(&framework);
    }
    ~Fixture() { delete game; }
    int Partner(int i) const
    {
        for (int j = 0; j < game->Model().CardCount(); ++j)
            if (j != i && game->Model().Cards()[std::size_t(j)].symbol == game->Model().Cards()[std::size_t(i)].symbol)
                return j;
        return -1;
    }
};

} // namespace

TEST(DabrixGameArea, ThePreviewHoldsTheClockUntilTheCardsTurn)
{
    for (int showFor : {0, 5}) {
        SCOPED_TRACE(showFor);
        Fixture f(3, 4, showFor);
        Send(*f.game, "start", 1);
        ASSERT_TRUE(f.framework.errors.isEmpty()) << f.framework.errors.join(" ").toStdString();
        EXPECT_EQ(f.game->Images().Count(), 19);
        EXPECT_EQ(f.framework.clockPaused, showFor > 0);
        EXPECT_EQ(f.framework.log.contains("pausetimer"), showFor > 0);
        EXPECT_EQ(f.game->Model().Cards()[0].shown, showFor > 0);
        ClickCard(*f.game, 0);
        EXPECT_EQ(f.framework.log.contains("playsound *click"), showFor == 0) << "no clicks in the preview";
        if (showFor > 0) {
            EXPECT_EQ(f.game->ShowCardsTimer().interval(), 5000);
            Hurry(f.game->ShowCardsTimer());
            EXPECT_FALSE(f.framework.clockPaused);
            EXPECT_EQ(f.framework.log.count("resumetimer"), 1);
            EXPECT_FALSE(f.game->Model().Cards()[0].shown);
            ClickCard(*f.game, 0);
            EXPECT_TRUE(f.framework.log.contains("playsound *click"));
        }
    }
}

TEST(DabrixGameArea, AGameIsPlayedByClicksToGameOver)
{
    Fixture f(2, 2, 0);
    double scoreAtEnd = -1;
    f.framework.onGameOver = [&] {
        scoreAtEnd = Send(*f.game, "score").toDouble();
        Send(*f.game, "unload");
        f.game->deleteLater(); // as the host removes the control
    };
    Send(*f.game, "start", 0); // level 0 plays level 1
    EXPECT_EQ(Send(*f.game, "score").toDouble(), 0.0);

    // Cards 0 and 1 differ (pictures 1 2 1 2): turned back after the pause.
    ClickCard(*f.game, 0, false);
    ClickCard(*f.game, 0, true); // the second press of a double click
    ClickCard(*f.game, 1);
    ClickCard(*f.game, 2); // during the look
    EXPECT_EQ(f.framework.log, (QStringList{"playsound *click", "playsound *lowbeep"}));
    Hurry(f.game->BriefPauseTimer());
    EXPECT_FALSE(f.game->Model().Cards()[0].shown);

    f.framework.log.clear();
    for (int first : {0, 1}) {
        ClickCard(*f.game, first);
        ClickCard(*f.game, f.Partner(first));
        if (first == 0) {
            Hurry(f.game->BriefPauseTimer());
            EXPECT_EQ(f.game->CardAt(f.game->CardRect(0).center()), -1) << "a pair is taken away";
        }
    }
    EXPECT_EQ(f.framework.log, (QStringList{"playsound *click", "playsound *ding", "progress 50",
                                            "playsound *click", "playsound *ding", "progress 100"}));
    EXPECT_FALSE(f.framework.log.contains("gameover")) << "the last pair is seen first";
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.game.isNull(); }, 3000));
    EXPECT_EQ(f.framework.log.last(), "gameover");
    EXPECT_DOUBLE_EQ(scoreAtEnd, 100.0);
}

TEST(DabrixGameArea, SettingsThatCannotEndAreAnErrorAtStart)
{
    struct Case {
        int rows, cols;
    };
    for (Case c : {Case{0, 4}, Case{3, 0}, Case{3, 3}, Case{7, 6}}) {
        SCOPED_TRACE(testing::Message() << c.rows << "×" << c.cols);
        Fixture f(std::max(c.rows, 1), std::max(c.cols, 1), 3);
        f.framework.settings["Rows1"] = QString::number(c.rows);
        f.framework.settings["Cols1"] = QString::number(c.cols);
        Send(*f.game, "start", 1);
        ASSERT_EQ(f.framework.errors.size(), 2);
        EXPECT_EQ(f.framework.errors[0], "Error placing picture.");
        EXPECT_FALSE(f.framework.clockPaused) << "no preview of a game that cannot start";
        EXPECT_EQ(Send(*f.game, "score").toDouble(), 0.0);
        Press(*f.game, QPoint(50, 50));
        f.game->grab();
    }
}

TEST(DabrixLevels, EveryInstalledLevelDealsAFairGame)
{
    FakeFramework framework;
    int levels = 0;
    ASSERT_TRUE(kgame::testing::ReadsGameFolder(framework, KELVARA_GAME_DATA_DIR, "Dabrix", levels, 3));
    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    // The game area of both skins: the frame's area less the strip below the game.
    for (QSize size : {QSize(552, 449), QSize(716, 617)}) {
        int lastCards = 0;
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(level);
            GameArea game;
            game.resize(size);
            game.setQuorraFrameWork(&framework);
            Send(game, "start", level);
            ASSERT_TRUE(framework.errors.isEmpty()) << framework.errors.join(" ").toStdString();
            EXPECT_GT(game.Model().CardCount(), lastCards) << "each level has more cards";
            lastCards = game.Model().CardCount();
            const QRect last = game.CardRect(game.Model().CardCount() - 1);
            EXPECT_LE(last.right(), size.width());
            EXPECT_LE(last.bottom(), size.height());
            EXPECT_GE(std::min(last.width(), last.height()), 60) << "room for the pictures";
            if (render.isEmpty())
                continue;
            QDir().mkpath(render);
            const QString name = QStringLiteral("dabrix-%1-level%2").arg(size.width()).arg(level);
            game.grab().save(QDir(render).filePath(name + "-preview.png"));
            Hurry(game.ShowCardsTimer());
            // Mid-play: a pair found and a mismatch on show.
            const auto &cards = game.Model().Cards();
            int a = 0, b = 1;
            while (cards[std::size_t(b)].symbol != cards[0].symbol)
                ++b;
            ClickCard(game, a);
            ClickCard(game, b);
            Hurry(game.BriefPauseTimer());
            int c = 1;
            while (c == b)
                ++c;
            int d = c + 1;
            while (d == b || cards[std::size_t(d)].symbol == cards[std::size_t(c)].symbol)
                ++d;
            ClickCard(game, c);
            ClickCard(game, d);
            game.grab().save(QDir(render).filePath(name + "-play.png"));
            game.BriefPauseTimer().stop();
            framework.log.clear();
        }
    }
}
