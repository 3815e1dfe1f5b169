/*
 * Drives GameArea against a FakeFramework and a ScriptedRandom whose draws are queued in the order
 * MakeQuestion takes them, so each question and the button holding its answer are known
 * beforehand. The tests check the first question's captions, settings reads and layout, and the
 * sounds and progress logged around right and wrong clicks. They also cover the pause after a
 * wrong answer, deletion at game over, a start refused by bad settings, and the font shared by a
 * row of answers.
 */
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/MarkLog.h"
#include "testing/ScriptedGame.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>

#include <core/Error.h>
#include <gdi/Gdi.h>

#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using kgame::testing::ScriptedRandom;
using kgame::testing::Send;
using lurren::GameArea;

namespace {

// One question's draws at MaxValue 9: 2 + 3 X 4 = 14 (with three values) or 2 + 3 = 5,
// candidates value − 4, − 3, − 2 and the answer moved to button `right`.
void ScriptQuestion(ScriptedRandom &r, bool three, int right)
{
    // Pick(v − 1, 9) yields operand v, so picks 1, 2 and 3 give 2, 3 and 4; an operator pick of 0
    // is plus and 2 is times.
    r.AddPick(1, 9);
    r.AddPick(0, 4);
    r.AddPick(2, 9);
    if (three) {
        r.AddPick(2, 4);
        r.AddPick(3, 9);
    }
    // Offsets 0, 1 and 2 give value − 4, − 3 and − 2: 10, 11, 12 for 14, and 1, 2, 3 for 5.
    for (int k : {0, 1, 2})
        r.AddPick(k, 9);
    // The first swap moves the answer from slot 0 to `right`; the later picks swap each slot with
    // itself, so rightIndex stays at `right`.
    r.AddPick(right, 4);
    for (int j = 1; j < 4; ++j)
        r.AddPick(j, 4);
}

struct Fixture : kgame::testing::ScriptedGame<GameArea> {
    Fixture(int numQuestions, int numValues, int questions, const char *maxValue = "9")
    {
        framework.settings = {{"NumQuestions", QString::number(numQuestions)}, {"ShowWrongFor", "900"},
                              {"MaxValue1", maxValue}, {"NumValues1", QString::number(numValues)}};
        framework.texts = {{"title", "Select the correct answer:"}};
        // Question i has its answer on button i % 4, so a second question's answer is on button 1.
        for (int i = 0; i < questions; ++i)
            ScriptQuestion(*random, numValues == 3, i % 4);
        Attach();
    }
    void Click(int i) { emit game->AnswerButton(i)->Click(); }
    QStringList Captions() const
    {
        QStringList out;
        for (cTransPictureBox *box : game->QuestionBoxes())
            out << (box->isVisibleTo(game) ? box->Caption() : QStringLiteral("(hidden)"));
        return out;
    }
};

} // namespace

TEST(LurrenGameArea, StartShowsAQuestion)
{
    struct Case {
        int numValues;
        QStringList boxes;
        QStringList buttons;
    };
    const Case cases[] = {
        {3, {"2", "+", "3", "X", "4", "=   ?"}, {"14", "10", "11", "12"}},
        {2, {"2", "+", "3", "(hidden)", "(hidden)", "=   ?"}, {"5", "1", "2", "3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.numValues);
        Fixture t(5, c.numValues, 1);
        EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
        Send(*t.game, "start", 0); // level 0 plays level 1
        EXPECT_EQ(t.game->Level(), 1);
        EXPECT_EQ(t.Captions(), c.boxes);
        QStringList buttons;
        for (int i = 0; i < 4; ++i)
            buttons << t.game->AnswerButton(i)->Caption();
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(t.game->Title()->Caption(), "Select the correct answer:");
        // Level 0 starts as level 1, so MaxValue1 and NumValues1 are the level settings read,
        // after the two game-wide ones.
        EXPECT_EQ(t.framework.settingReads, QStringList({"NumQuestions", "ShowWrongFor", "MaxValue1", "NumValues1"}));
        // Lefts as shares of the width: two values from 0.2, three from 0.05.
        EXPECT_EQ(t.game->QuestionBoxes()[0]->x(), c.numValues == 3 ? 27 : 107);
        EXPECT_EQ(t.game->QuestionBoxes()[5]->x(), c.numValues == 3 ? 429 : 348);
    }
}

TEST(LurrenGameArea, AnswersPauseAndTheEnd)
{
    Fixture t(2, 3, 2);
    Send(*t.game, "start", 1);
    t.framework.log.clear();
    t.Click(2); // wrong: the answer is on button 0
    // One of two questions answered reports progress 50.
    EXPECT_EQ(t.framework.log, QStringList({"playsound *buzz", "progress 50"}));
    EXPECT_TRUE(t.game->WrongMark()->isVisibleTo(t.game));
    for (int i = 0; i < 4; ++i) // ignored during the pause
        t.Click(i);
    EXPECT_EQ(t.game->RoundsAnswered(), 1);
    // Ending the pause by hand brings in the second question, scripted with its answer on button
    // 1.
    t.game->NextRoundTimer();
    EXPECT_EQ(t.game->RightIndex(), 1);
    t.Click(1);
    // mid(2) skips the two entries logged for the first answer.
    EXPECT_EQ(t.framework.log.mid(2), QStringList({"playsound *ding", "progress 100"}));
    // Every queued draw was used, so exactly two questions were made.
    EXPECT_EQ(t.random->Left(), 0u);
    QVariant scoreInside;
    // The score is read inside the game-over callback, before the game is deleted there; one right
    // of two gives 50.
    t.framework.onGameOver = [&] {
        scoreInside = Send(*t.game, "score");
        delete t.game;
    };
    t.game->NextRoundTimer();
    EXPECT_TRUE(t.game.isNull());
    EXPECT_EQ(scoreInside.toDouble(), 50.0);
}

TEST(LurrenGameArea, TheCrossIsPlacedBeforeTheBuzz)
{
    const struct {
        int click;
        QStringList events;
    } cases[] = {
        {0, {"tick", "playsound *ding", "progress 100"}},
        {2, {"tick", "cross", "playsound *buzz", "progress 100"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.click);
        Fixture t(1, 3, 1);
        Send(*t.game, "start", 1);
        // MarkLog adds "tick" and "cross" to the same log when those marks show, so the order of
        // marks and sounds can be compared; it is made before the log is cleared.
        kgame::testing::MarkLog marks(t.framework.log, t.game->RightMark(), t.game->WrongMark());
        t.framework.log.clear();
        t.Click(c.click);
        EXPECT_EQ(t.framework.log, c.events);
    }
}

TEST(LurrenGameArea, SettingsThatCannotMakeAQuestionFailTheStart)
{
    // No draws are queued: a MaxValue1 of -4 must fail the start with a kel::Error that names the
    // setting.
    Fixture t(0, 2, 0, "-4");
    try {
        Send(*t.game, "start", 1);
        ADD_FAILURE() << "started";
    } catch (const kel::Error &e) {
        EXPECT_TRUE(e.description().contains("MaxValue1")) << e.description().toStdString();
    }
    EXPECT_TRUE(t.framework.errors.isEmpty()) << "the host's start says it, not the game";
    EXPECT_FALSE(t.game->AnswerButton(0)->isVisibleTo(t.game));
    EXPECT_FALSE(t.game->QuestionBoxes()[0]->isVisibleTo(t.game));
    t.Click(0);
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0); // one question set (0 becomes 1), none right
}

TEST(LurrenGameArea, TheAnswersOfARowShareOneFontThatFitsThemAll)
{
    // 50 + 50 = 100 with the near misses 104, 101 and 96: two and three digits in one row.
    Fixture t(1, 2, 0, "100");
    ScriptedRandom &r = *t.random;
    // Pick 49 of 100 gives operand 50 and pick 0 is plus. Offsets 8, 5 and 0 give 104, 101 and 96,
    // and the identity swaps keep that order.
    r.AddPick(49, 100);
    r.AddPick(0, 4);
    r.AddPick(49, 100);
    for (int k : {8, 5, 0})
        r.AddPick(k, 9);
    for (int j = 0; j < 4; ++j)
        r.AddPick(j, 4);
    Send(*t.game, "start", 1);
    QStringList captions;
    for (int i = 0; i < 4; ++i)
        captions << t.game->AnswerButton(i)->Caption();
    captions.sort();
    // Sorted as strings, so "96" comes last.
    ASSERT_EQ(captions, QStringList({"100", "101", "104", "96"}));

    const QFont font = t.game->AnswerButton(0)->Font();
    const int room = t.game->AnswerButton(0)->width() - 8;
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() + 1);
    // A font already at the 18-point cap passes outright; otherwise at least one answer must
    // overflow its room at one point larger, showing the size is the largest that fits.
    bool largerFitsAll = font.pointSizeF() < 18;
    for (int i = 0; i < 4; ++i) {
        VarnelButton *button = t.game->AnswerButton(i);
        EXPECT_EQ(button->Font().pointSizeF(), font.pointSizeF()) << button->Caption().toStdString();
        EXPECT_LE(gdi::TextExtent(font, button->Caption()).width(), room) << button->Caption().toStdString();
        if (gdi::TextExtent(larger, button->Caption()).width() > room)
            largerFitsAll = false;
    }
    EXPECT_FALSE(largerFitsAll) << "the largest size that fits every answer, up to 18 points";
}
