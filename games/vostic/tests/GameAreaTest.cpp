/*
 * Drives GameArea through its start and score messages using a fake framework and a scripted
 * random source. Every round is therefore 3, 6, 12, 24, 48 with 48 hidden and the answer on a
 * chosen button. The tests cover the first round's display, a restart during the pause, right and
 * wrong clicks and the pause after each, the timing of game over, and the score as the share of
 * all rounds answered right. They also cover how ShowWrongFor becomes the pause, starts that fail,
 * and the layout numbers.
 */
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/ScriptedGame.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>

#include <core/Error.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

using kgame::testing::FakeFramework;
using kgame::testing::ScriptedRandom;
using kgame::testing::Send;
using vostic::GameArea;

namespace {

// Settings that always give 3, 6, 12, 24, 48; the script below hides the last term.
void FixedSettings(FakeFramework &f, int numRounds, int showWrongFor = 900)
{
    // Only level 1 keys exist. Each Min/Max pair spans one value (multiplier 2, addend 0, first
    // term 3), so those draws are fixed whatever the source returns.
    f.settings = {{"NumRounds", QString::number(numRounds)},
                  {"ShowWrongFor", QString::number(showWrongFor)},
                  {"MinMult1", "2"}, {"MaxMult1", "3"}, {"MinAdd1", "0"}, {"MaxAdd1", "0"},
                  {"MinStart1", "3"}, {"MaxStart1", "4"}};
    f.texts = {{"title", "Find the missing number in the sequence"}};
}

// One round's draws: kind 1, signs kept, the last term hidden (48), candidates 44, 45,
// 52 and the answer at button `right`.
void ScriptRound(ScriptedRandom &r, int right)
{
    // These values feed MakeSequence's draws in order: kind, multiplier, addend, the two signs and
    // the first term. 0.9 is not below 0.4, so both signs are kept.
    for (double u : {0.1, 0.5, 0.5, 0.9, 0.9, 0.5})
        r.Add(u);
    // Pick 4 of 5 hides the fifth term, 48.
    r.AddPick(4, 5);
    // Offsets 0, 1 and 8 of 9 give −4, −3 and +4, so the near misses are 44, 45 and 52.
    for (int k : {0, 1, 8})
        r.AddPick(k, 9);
    r.AddPick(right, 4); // swaps the answer from 0 to `right`
    // These three picks equal j, so the swaps change nothing and only the first swap moves the
    // answer.
    for (int j = 1; j < 4; ++j)
        r.AddPick(j, 4);
}

struct Fixture : kgame::testing::ScriptedGame<GameArea> {
    Fixture(int numRounds, int rounds, int showWrongFor = 900)
    {
        FixedSettings(framework, numRounds, showWrongFor);
        // Round i puts the answer on button i % 4, so round 1's right button is 1.
        for (int i = 0; i < rounds; ++i)
            ScriptRound(*random, i % 4);
        Attach();
    }
    void Click(int i) { emit game->AnswerButton(i)->Click(); }
    // Finds the pause as the game's direct QTimer child.
    QTimer *Pause() const { return game->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly); }
};

} // namespace

TEST(VosticGameArea, StartShowsTheFirstRound)
{
    Fixture t(5, 1);
    EXPECT_FALSE(t.game->SequenceBox(0)->isVisibleTo(t.game));
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0); // no rounds yet
    // "start" answers with an invalid QVariant.
    EXPECT_FALSE(Send(*t.game, "start", 0).isValid()); // level 0 plays level 1
    EXPECT_EQ(t.game->Level(), 1);
    // One start seeds the source once.
    EXPECT_EQ(t.random->Seeds().size(), 1u);
    EXPECT_EQ(t.framework.drawBackgroundCalls, 1);
    EXPECT_EQ(t.game->Title()->Caption(), "Find the missing number in the sequence");
    QStringList captions;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(t.game->SequenceBox(i)->isVisibleTo(t.game));
        captions << t.game->SequenceBox(i)->Caption();
    }
    EXPECT_EQ(captions, QStringList({"3", "6", "12", "24", "?"}));
    QStringList buttons;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(t.game->AnswerButton(i)->isVisibleTo(t.game));
        buttons << t.game->AnswerButton(i)->Caption();
    }
    EXPECT_EQ(buttons, QStringList({"48", "44", "45", "52"}));
    EXPECT_EQ(t.framework.log.count("skinbutton button50"), 4);
    // NumRounds and ShowWrongFor are read before StartQuiz's six reads.
    EXPECT_EQ(t.framework.settingReads,
              QStringList({"NumRounds", "ShowWrongFor", "MinMult1", "MaxMult1", "MinAdd1", "MaxAdd1",
                           "MinStart1", "MaxStart1"}));
}

TEST(VosticGameArea, AnotherStartBeginsANewGameAtOnce)
{
    Fixture t(5, 2);
    Send(*t.game, "start", 1);
    t.Click(t.game->RightIndex());
    // A right click starts the pause, and the second start must stop it and clear the mark and
    // counters.
    ASSERT_TRUE(t.Pause()->isActive());
    Send(*t.game, "start", 1);
    EXPECT_FALSE(t.Pause()->isActive());
    EXPECT_FALSE(t.game->RightMark()->isVisibleTo(t.game));
    EXPECT_EQ(t.game->RoundsAnswered(), 0);
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
}

TEST(VosticGameArea, ClicksRightWrongAndDuringThePause)
{
    Fixture t(4, 2, 900);
    Send(*t.game, "start", 1);
    t.framework.log.clear();

    // Wrong: the tick under the right button (0), the cross under the pick (2).
    t.Click(2);
    // Progress is counted against NumRounds, so 1 answered of 4 is 25.
    EXPECT_EQ(t.framework.log, QStringList({"playsound *buzz", "progress 25"}));
    EXPECT_TRUE(t.Pause()->isActive());
    EXPECT_EQ(t.Pause()->interval(), 900);
    const QWidget *right = t.game->AnswerButton(0), *wrong = t.game->AnswerButton(2);
    EXPECT_TRUE(t.game->RightMark()->isVisibleTo(t.game));
    EXPECT_EQ(t.game->RightMark()->geometry().center().x(), right->geometry().center().x());
    EXPECT_EQ(t.game->RightMark()->y(), right->y() + right->height());
    EXPECT_EQ(t.game->WrongMark()->geometry().center().x(), wrong->geometry().center().x());

    // During the pause every click is ignored.
    for (int i = 0; i < 4; ++i)
        t.Click(i);
    EXPECT_EQ(t.framework.log.size(), 2);
    EXPECT_EQ(t.game->RoundsAnswered(), 1);

    // Ends the pause by hand and shows round 2, whose answer is on button 1.
    t.game->NextRoundTimer();
    EXPECT_FALSE(t.Pause()->isActive());
    EXPECT_FALSE(t.game->RightMark()->isVisibleTo(t.game));
    EXPECT_FALSE(t.game->WrongMark()->isVisibleTo(t.game));
    EXPECT_EQ(t.game->RightIndex(), 1);

    // Right: ding, a 500 ms pause, no cross.
    t.Click(1);
    EXPECT_EQ(t.framework.log.mid(2), QStringList({"playsound *ding", "progress 50"}));
    EXPECT_EQ(t.Pause()->interval(), 500);
    EXPECT_FALSE(t.game->WrongMark()->isVisibleTo(t.game));
    // The score counts right answers against all four rounds: 1 of 4 is 25, even though two rounds
    // have been answered.
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 25.0);
    // Both scripted rounds were used up exactly.
    EXPECT_EQ(t.random->Left(), 0u);
}

TEST(VosticGameArea, LastRoundEndsWithGameOverAsItsFinalAct)
{
    Fixture t(1, 1);
    Send(*t.game, "start", 1);
    QVariant scoreInside;
    t.EndAsTheHostDoes(scoreInside);
    t.Click(0);
    EXPECT_TRUE(t.framework.log.filter("gameover").isEmpty()); // not before the pause ends
    // A 1 ms pause lets the loop finish quickly, and the loop runs until the host-like ending
    // leaves t.game null.
    t.Pause()->setInterval(1);
    while (t.game)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(t.framework.log.last(), "gameover");
    // The score read during game over is the double 100, for 1 right of 1.
    EXPECT_EQ(scoreInside.typeId(), QMetaType::Double);
    EXPECT_EQ(scoreInside.toDouble(), 100.0);
}

TEST(VosticGameArea, ScoreIsTheShareOfRoundsRight)
{
    Fixture t(10, 10);
    Send(*t.game, "start", 1);
    for (int round = 0; round < 10; ++round) {
        const int right = t.game->RightIndex();
        // 7 right and 3 wrong picks over 10 rounds give 70.
        t.Click(round < 7 ? right : (right + 1) % 4);
        // No timer follows the last round, whose pause ends the game.
        if (round < 9)
            t.game->NextRoundTimer();
    }
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 70.0);
    EXPECT_EQ(t.framework.log.filter("progress").last(), "progress 100");
}

TEST(VosticGameArea, PauseAfterWrongIsNeverZero)
{
    for (int showWrongFor : {0, -20}) {
        Fixture t(3, 1, showWrongFor);
        Send(*t.game, "start", 1);
        t.Click(3);
        EXPECT_EQ(t.Pause()->interval(), kgame::QuizGameArea::MinPauseMs);
    }
}

TEST(VosticGameArea, ShowWrongForIsTakenAsGivenWithoutABox)
{
    const struct {
        int setting;
        int pause; // after a wrong answer
    } cases[] = {{900, 900},           {1, 1},
                 {30001, 30001},       {2000000000, 2000000000},
                 {0, kgame::QuizGameArea::MinPauseMs}, {-20, kgame::QuizGameArea::MinPauseMs}};
    for (const auto &c : cases) {
        Fixture t(3, 1, c.setting);
        Send(*t.game, "start", 1);
        EXPECT_EQ(t.game->ShowWrongFor(), c.setting);
        EXPECT_TRUE(t.framework.errors.isEmpty()) << c.setting;
        t.Click((t.game->RightIndex() + 1) % 4);
        EXPECT_EQ(t.Pause()->interval(), c.pause) << c.setting;
    }
}

TEST(VosticGameArea, ASettingTooLargeFor32BitsStopsTheStartNamingIt)
{
    Fixture t(3, 1);
    // 99999999999 is beyond a 32-bit int, so reading it fails the start.
    t.framework.settings["ShowWrongFor"] = "99999999999";
    try {
        Send(*t.game, "start", 1);
        ADD_FAILURE() << "started";
    } catch (const kel::Error &e) {
        EXPECT_TRUE(e.description().contains("ShowWrongFor in GameSettings.ini is \"99999999999\""))
            << e.description().toStdString();
    }
}

TEST(VosticGameArea, ALevelThatCannotMakeASequenceFailsTheStart)
{
    // Level 1 has its settings; level 50 (a catalogue of 50 levels) has none, and no
    // sequence can be made from ranges of 0.
    for (int level : {50, 2}) {
        FakeFramework framework;
        FixedSettings(framework, 3);
        GameArea game;
        game.setQuorraFrameWork(&framework);
        try {
            Send(game, "start", level);
            ADD_FAILURE() << "level " << level << " started";
        } catch (const kel::Error &e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("MinMult%1,").arg(level))) << e.description().toStdString();
        }
        // The failure reaches the caller only as the exception from the start, and nothing is
        // reported through the framework.
        EXPECT_TRUE(framework.errors.isEmpty()) << "the host's start says it, not the game";
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(game.AnswerButton(i)->isVisibleTo(&game));
        EXPECT_EQ(Send(game, "score").toDouble(), 0.0);
    }
}

TEST(VosticGameArea, LayoutSpreadsTheRows)
{
    GameArea game;
    EXPECT_EQ(game.size(), QSize(505, 400));
    // The title's left of 4 is (505 − 497) / 2.
    EXPECT_EQ(game.Title()->geometry(), QRect(4, 14, 497, 29));
    int lefts[5];
    for (int i = 0; i < 5; ++i) {
        lefts[i] = game.SequenceBox(i)->x();
        EXPECT_EQ(game.SequenceBox(i)->y(), 124);
    }
    EXPECT_EQ(lefts[0], 0);
    EXPECT_EQ(lefts[4] + 70, 505);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(game.AnswerButton(i)->geometry(), QRect(132 + 60 * i, 256, 50, 50));
}
