// The follow-the-lights game area on the fake framework: a game played by clicks to
// "gameover", the host's words in the middle of a sequence, settings that cannot make a
// game, and the installed settings at every level (rendered with KELVARA_RENDER_DIR).
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using kgame::testing::ScriptedRandom;
using kgame::testing::Send;
using sorvel::Game;
using sorvel::GameArea;

namespace {

void ClickLamp(GameArea &game, int lamp, bool dbl = false)
{
    const QPointF at = QRectF(game.LampRect(lamp)).center();
    QMouseEvent press(dbl ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, at, game.mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&game, &press);
}

// Runs the game's timers at once until the player may click or the game is gone.
bool Hurry(QPointer<GameArea> &game)
{
    return QTest::qWaitFor(
        [&] {
            if (!game || game->Model().InputOn() || game->Model().CurrentPhase() == Game::Phase::Over)
                return true;
            for (QTimer *t : {&game->StepTimer(), &game->FlashTimer()})
                if (t->isActive() && t->interval() > 0)
                    t->start(0);
            return false;
        },
        5000);
}

struct Fixture {
    FakeFramework framework;
    QPointer<GameArea> game = new GameArea;
    ScriptedRandom *random = nullptr;

    // Four lamps coloured in turn, a first sequence 0 1 2 and a target of four.
    Fixture()
    {
        framework.UseGameFolder(KELVARA_GAME_DATA_DIR);
        framework.settings = {{"MinLength1", "3"}, {"TargetLength1", "4"}, {"OnTime1", "300"},
                              {"MinTime1", "100"}, {"Rows1", "2"},         {"Cols1", "2"}};
        auto r = std::make_unique<ScriptedRandom>();
        for (int i = 0; i < 4; ++i)
            r->AddPick(i, 4);
        for (int lamp : {0, 1, 2})
            r->AddPick(lamp, 4);
        random = r.get();
        game->SetRandomSource(std::move(r));
        game->resize(552, 449);
        game->setQuorraFrameWork(&framework);
    }
    ~Fixture() { delete game; }
};

} // namespace

TEST(SorvelGameArea, AGameIsPlayedByClicksToGameOver)
{
    Fixture f;
    double scoreAtEnd = -1;
    f.framework.onGameOver = [&] {
        scoreAtEnd = Send(*f.game, "score").toDouble();
        Send(*f.game, "unload");
        f.game->deleteLater();
    };
    Send(*f.game, "start", 1);
    ASSERT_TRUE(f.framework.errors.isEmpty()) << f.framework.errors.join(" ").toStdString();
    EXPECT_EQ(f.game->TargetCaption(), "Lights: 3 of 4");
    EXPECT_EQ(f.game->StepTimer().interval(), 500) << "a moment before the first sequence";
    ClickLamp(*f.game, 0); // refused: the sequence has not played
    ASSERT_TRUE(Hurry(f.game));
    EXPECT_EQ(f.framework.log.count("playsound *shortbeep"), 3);

    // A wrong click: a cross, then a new sequence of three (3 2 1).
    f.random->AddPick(3, 4);
    f.random->AddPick(2, 4);
    f.random->AddPick(1, 4);
    f.framework.log.clear();
    ClickLamp(*f.game, 0);
    ClickLamp(*f.game, 0, true); // the second press of a double click is no second click
    ClickLamp(*f.game, 2);
    EXPECT_EQ(f.framework.log, (QStringList{"playsound *shortbeep", "playsound *buzz"}));
    EXPECT_FALSE(f.game->Model().InputOn());
    ASSERT_TRUE(Hurry(f.game));
    EXPECT_EQ(f.game->Model().Sequence(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(f.game->Model().Best(), 1);

    // Three right, then four right: the target is reached and the game ends after the tick.
    f.random->AddPick(0, 4);
    for (int lamp : {3, 2, 1})
        ClickLamp(*f.game, lamp);
    EXPECT_TRUE(f.framework.log.contains("progress 75"));
    ASSERT_TRUE(Hurry(f.game));
    EXPECT_EQ(f.game->TargetCaption(), "Lights: 4 of 4");
    EXPECT_EQ(f.game->Model().OnTime(), 240);
    f.framework.log.clear();
    for (int lamp : {3, 2, 1, 0})
        ClickLamp(*f.game, lamp);
    EXPECT_EQ(f.framework.log.last(), "progress 100");
    ASSERT_TRUE(Hurry(f.game));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.game.isNull(); }, 3000));
    EXPECT_EQ(f.framework.log.last(), "gameover");
    EXPECT_DOUBLE_EQ(scoreAtEnd, 100.0);
}

TEST(SorvelGameArea, HostWordsMidSequenceStopIt)
{
    for (const char *word : {"timeup", "unload"}) {
        SCOPED_TRACE(word);
        Fixture f;
        Send(*f.game, "start", 1);
        f.game->StepTimer().start(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.game->Model().CurrentPhase() == Game::Phase::Playing; }, 2000));
        Send(*f.game, word);
        EXPECT_FALSE(f.game->StepTimer().isActive());
        EXPECT_FALSE(f.game->FlashTimer().isActive());
        const qsizetype heard = f.framework.log.size();
        QTest::qWait(50);
        EXPECT_EQ(f.framework.log.size(), heard) << "nothing more plays";
        EXPECT_GE(Send(*f.game, "score").toDouble(), 0.0);
    }
    // Destroyed while a lamp is alight: nothing fires afterwards.
    Fixture f;
    Send(*f.game, "start", 1);
    f.game->StepTimer().start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.game->Model().CurrentPhase() == Game::Phase::Playing; }, 2000));
    delete f.game;
    QTest::qWait(20);
}

TEST(SorvelGameArea, LevelsAreClampedAndUnplayableSettingsAreAnError)
{
    for (auto [level, read] : {std::pair{0, "Rows1"}, std::pair{5, "Rows3"}, std::pair{2, "Rows2"}}) {
        FakeFramework framework;
        framework.UseGameFolder(KELVARA_GAME_DATA_DIR);
        GameArea game;
        game.setQuorraFrameWork(&framework);
        Send(game, "start", level);
        EXPECT_TRUE(framework.settingReads.contains(read)) << level;
    }
    struct Case {
        const char *rows, *cols, *minLength, *target;
    };
    for (Case c : {Case{"1", "1", "3", "10"}, Case{"0", "4", "3", "10"}, Case{"2", "", "3", "10"},
                   Case{"9", "9", "3", "10"}, Case{"2", "2", "6", "5"}}) {
        SCOPED_TRACE(testing::Message() << c.rows << "×" << c.cols << " " << c.minLength << "→" << c.target);
        Fixture f;
        f.framework.settings["Rows1"] = c.rows;
        f.framework.settings["Cols1"] = c.cols;
        f.framework.settings["MinLength1"] = c.minLength;
        f.framework.settings["TargetLength1"] = c.target;
        Send(*f.game, "start", 1);
        ASSERT_EQ(f.framework.errors.size(), 2);
        EXPECT_FALSE(f.game->StepTimer().isActive());
        EXPECT_EQ(Send(*f.game, "score").toDouble(), 0.0);
        ClickLamp(*f.game, 0);
        f.game->grab();
    }
}

TEST(SorvelLevels, EveryInstalledLevelFitsAndCanEnd)
{
    FakeFramework framework;
    ASSERT_TRUE(framework.UseGameFolder(KELVARA_GAME_DATA_DIR));
    EXPECT_EQ(framework.Setting("component"), "Sorvel");
    ASSERT_EQ(framework.Setting("levels").toInt(), 3);
    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    for (QSize size : {QSize(552, 449), QSize(716, 617)}) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(level);
            QPointer<GameArea> game = new GameArea;
            game->resize(size);
            game->setQuorraFrameWork(&framework);
            Send(*game, "start", level);
            ASSERT_TRUE(framework.errors.isEmpty()) << framework.errors.join(" ").toStdString();
            const sorvel::Settings &s = game->LevelSettings();
            EXPECT_LE(s.minLength, s.targetLength);
            for (int i = 0; i < game->Model().LampCount(); ++i) {
                const QRect r = game->LampRect(i);
                EXPECT_GE(r.width(), 70) << "lamps never shrink below their pictures";
                EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(r));
                EXPECT_FALSE(r.intersects(game->TargetRect()));
                if (i > 0) {
                    EXPECT_FALSE(r.intersects(game->LampRect(i - 1)));
                }
            }
            const QFontMetrics metrics(QFont(QStringLiteral("Vennit"), 22, QFont::Bold));
            EXPECT_LE(metrics.horizontalAdvance(game->TargetCaption()), game->TargetRect().width());
            if (!render.isEmpty()) {
                QDir().mkpath(render);
                const QString name = QStringLiteral("sorvel-%1-level%2").arg(size.width()).arg(level);
                game->grab().save(QDir(render).filePath(name + "-start.png"));
                game->StepTimer().start(0);
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return game->Model().CurrentPhase() == Game::Phase::Playing; }, 2000));
                game->grab().save(QDir(render).filePath(name + "-flash.png"));
                ASSERT_TRUE(Hurry(game));
                const int first = game->Model().Sequence()[0];
                ClickLamp(*game, first);
                ClickLamp(*game, first == 0 ? 1 : 0);
                game->grab().save(QDir(render).filePath(name + "-wrong.png"));
            }
            delete game;
            framework.log.clear();
        }
    }
}
