#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/Render.h"
#include "testing/ScriptedGame.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <cTransPictureBox.h>

#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <core/Error.h>
#include <gtest/gtest.h>

using gandry::GameArea;
using kgame::testing::FakeFramework;
using kgame::testing::ScriptedRandom;
using kgame::testing::Send;

using kgame::testing::TickPixels;

namespace {

// 2 + 3 X 4 = 14 with no clues; the tray keeps its order: 2, +, 3, X, 4.
void ScriptRound(ScriptedRandom &r)
{
    for (int v : {2, 3, 4})
        r.AddPick(v - 1, 9);
    for (int op : {1, 3})
        r.AddPick(op - 1, 4);
    for (int k = 0; k < 5; ++k)
        r.AddPick(k, 5);
}

struct Fixture : kgame::testing::ScriptedGame<GameArea> {
    explicit Fixture(int rounds, QMap<QString, QString> extra = {})
    {
        framework.settings = {{"NumRounds", "2"}, {"ShowWrongFor", "0"}, {"Numbers1", "3"},
                              {"MaxValue1", "9"}, {"NumberClues1", "0"}, {"OperatorClues1", "0"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            framework.settings[it.key()] = it.value();
        for (int i = 0; i < rounds; ++i)
            ScriptRound(*random);
        Attach();
    }

    QPoint TileCentre(const std::string &text) const
    {
        for (const kgame::Tile &t : game->Round().Board().Tiles())
            if (t.text == text)
                return QPoint(t.left + t.width / 2, t.top + t.height / 2);
        return {};
    }
    QPoint SlotCentre(int i) const
    {
        const kgame::TileRect &r = game->Round().Board().SlotAt(i).rect;
        return QPoint(r.left + r.width / 2, r.top + r.height / 2);
    }
    // A drag as the mouse does it: press, a move past the redraw throttle, release.
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(game, Qt::LeftButton, {}, from);
        QTest::qWait(kgame::TileGameArea::DragRedrawMs + 5);
        QMouseEvent move(QEvent::MouseMove, to, game->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(game, &move);
        QTest::mouseRelease(game, Qt::LeftButton, {}, to);
    }
    void Fill(std::initializer_list<const char *> row)
    {
        int slot = 1;
        for (const char *text : row)
            Drag(TileCentre(text), SlotCentre(slot++));
    }
};

} // namespace

TEST(GandryGameArea, DragsDropsAndTheAnswer)
{
    Fixture t(2);
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
    Send(*t.game, "start", 1);
    EXPECT_EQ(t.game->Round().Target(), 14);
    t.framework.log.clear();

    // An operator on a number slot goes home: low beep, then high beep (slots are empty).
    t.Drag(t.TileCentre("+"), t.SlotCentre(1));
    EXPECT_EQ(t.framework.log, QStringList({"playsound *lowbeep", "playsound *highbeep"}));
    EXPECT_EQ(t.game->Round().Board().SlotAt(1).lying, 0);

    // 4 X 3 + 2 is 14 too.
    t.framework.log.clear();
    t.Fill({"4", "X", "3", "+", "2"});
    EXPECT_EQ(t.framework.log.mid(4), QStringList({"playsound *ding", "progress 50"}));
    EXPECT_TRUE(t.game->RightMark()->isVisibleTo(t.game));
    EXPECT_EQ(t.game->RightMark()->y(), 90);
    EXPECT_TRUE(t.game->Pausing());

    // During the pause the board does not move, and the round is not counted twice.
    t.Drag(t.SlotCentre(1), QPoint(10, 300));
    EXPECT_EQ(t.game->Round().Board().SlotAt(1).lying, 5);
    EXPECT_EQ(t.game->RoundsAnswered(), 1);

    t.game->NextRoundTimer();
    EXPECT_FALSE(t.game->RightMark()->isVisibleTo(t.game));
    // Wrong: 2 X 3 + 4 = 10. Cross, the answer with the tick beside it, and the shortest pause.
    t.framework.log.clear();
    t.Fill({"2", "X", "3", "+", "4"});
    EXPECT_EQ(t.framework.log.mid(4), QStringList({"playsound *buzz", "progress 100"}));
    EXPECT_TRUE(t.game->WrongMark()->isVisibleTo(t.game));
    EXPECT_EQ(t.game->RightMark()->y(), 190);
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 50.0);

    QVariant scoreInside;
    t.framework.onGameOver = [&] {
        scoreInside = Send(*t.game, "score");
        delete t.game;
    };
    t.game->NextRoundTimer();
    EXPECT_TRUE(t.game.isNull());
    EXPECT_EQ(scoreInside.toDouble(), 50.0);
    EXPECT_EQ(t.framework.log.last(), "gameover");
}

TEST(GandryGameArea, CluesStayPut)
{
    Fixture t(1, {{"NumberClues1", "1"}, {"OperatorClues1", "1"}});
    // With two clues the tray holds three places: 3, X, 4 (shuffle: each with itself).
    t.random = new ScriptedRandom;
    for (int v : {2, 3, 4})
        t.random->AddPick(v - 1, 9);
    for (int op : {1, 3})
        t.random->AddPick(op - 1, 4);
    for (int k : {0, 1, 2})
        t.random->AddPick(k, 3);
    t.game->SetRandomSource(std::unique_ptr<kgame::RandomSource>(t.random));
    Send(*t.game, "start", 1);
    const QPoint clue = t.SlotCentre(1);
    t.Drag(clue, QPoint(20, 320));
    EXPECT_EQ(t.game->Round().Board().SlotAt(1).lying, 1);
    t.Drag(t.TileCentre("3"), clue); // cannot cover a clue
    EXPECT_EQ(t.game->Round().Board().SlotAt(1).lying, 1);
    EXPECT_EQ(t.framework.log.filter("lowbeep").size(), 1);
}

// The tick and cross stand 100 pixels past the row's last step, however far "= target"
// reaches: 999 X 998 = 997002 at width 505 ends its row at 105 + 54 + 40 + 54 = 253.
TEST(GandryGameArea, TheMarksStandPastTheRowWhateverTheTarget)
{
    Fixture t(0, {{"Numbers1", "2"}, {"MaxValue1", "999"}});
    for (int v : {999, 998})
        t.random->AddPick(v - 1, 999);
    t.random->AddPick(3 - 1, 4);
    for (int k : {0, 1, 2})
        t.random->AddPick(k, 3);
    t.game->resize(505, 400);
    Send(*t.game, "start", 1);
    ASSERT_EQ(t.game->Round().Target(), 997002);
    ASSERT_EQ(t.game->Round().Board().Slots().back().rect.left, 199);
    ASSERT_GT(t.game->TargetRect().right() + 8, 353); // a target that reaches past the marks
    EXPECT_EQ(t.game->MarksLeft(), 353);
    t.Fill({"999", "X", "998"});
    ASSERT_TRUE(t.game->RightMark()->isVisibleTo(t.game));
    EXPECT_EQ(t.game->RightMark()->pos(), QPoint(353, 90));
    EXPECT_EQ(t.game->WrongMark()->x(), 353);
}

TEST(GandryGameArea, SettingsThatCannotMakeARoundGoBackToTheHost)
{
    const std::pair<QMap<QString, QString>, QString> cases[] = {
        {{{"MaxValue1", "2"}}, "MaxValue must be at least Numbers"}, // three different numbers from 1 to 2
        {{{"MaxValue1", "-1"}}, "MaxValue must be at least Numbers"},
        {{{"Numbers1", "0"}}, "Numbers must be 1 or more"},
        // 505 pixels hold a row of 4 numbers; 5 would start left of the control.
        {{{"Numbers1", "5"}, {"MaxValue1", "99"}}, "Numbers must be from 1 to 4, the numbers that fit the game area."},
        {{{"NumberClues1", "3"}, {"OperatorClues1", "2"}}, "leave no tile to place"},
    };
    for (const auto &[extra, why] : cases) {
        SCOPED_TRACE(why.toStdString());
        Fixture t(0, extra);
        try {
            Send(*t.game, "start", 1);
            ADD_FAILURE() << "started";
        } catch (const kel::Error &error) {
            // The host's box names the game; this says what to mend and where.
            EXPECT_TRUE(error.description().contains(why)) << error.description().toStdString();
            EXPECT_TRUE(error.description().contains("Check Numbers1, NumberClues1, OperatorClues1 and MaxValue1 in GameSettings.ini."));
        }
        EXPECT_TRUE(t.framework.errors.isEmpty());
        EXPECT_FALSE(t.game->Playing());
        QTest::mouseClick(t.game, Qt::LeftButton, {}, QPoint(100, 120));
        EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
    }
}

// A skin change gives the control another width in the middle of a round: the row stands
// where a round dealt at the new width stands, the tiles keep their slots and tray places,
// and the tick of a right answer shows inside the control, beside "= target".
TEST(GandryGameArea, ANewWidthMovesTheRoundToTheMiddle)
{
    const QSize meadow(716, 602), harbour(552, 434);
    for (const auto &[from, to] : {std::pair{meadow, harbour}, std::pair{harbour, meadow}}) {
        SCOPED_TRACE(to.width());
        Fixture fresh(1);
        fresh.game->resize(to);
        Send(*fresh.game, "start", 1);

        // Shown, as in the host: a hidden control hears of its new size only when shown.
        Fixture t(1);
        t.game->show();
        t.game->resize(from);
        Send(*t.game, "start", 1);
        t.Drag(t.TileCentre("4"), t.SlotCentre(1));
        t.game->resize(to);
        Send(*t.game, "changeskin");

        const auto &rowSlots = t.game->Round().Board().Slots();
        const auto &freshSlots = fresh.game->Round().Board().Slots();
        ASSERT_EQ(rowSlots.size(), freshSlots.size());
        for (std::size_t i = 0; i < rowSlots.size(); ++i)
            EXPECT_EQ(rowSlots[i].rect.left, freshSlots[i].rect.left) << "slot " << i + 1;
        EXPECT_EQ(t.game->TargetRect(), fresh.game->TargetRect());
        EXPECT_EQ(t.game->MarksLeft(), fresh.game->MarksLeft());
        // "4" lies in slot 1; the tray tiles stand where the fresh round has them.
        EXPECT_EQ(t.game->Round().Board().SlotAt(1).lying, 5);
        EXPECT_EQ(t.TileCentre("4"), t.SlotCentre(1));
        EXPECT_EQ(t.TileCentre("+"), fresh.TileCentre("+"));
        EXPECT_EQ(t.TileCentre("2"), fresh.TileCentre("2"));

        t.Fill({"4", "X", "3", "+", "2"});
        ASSERT_TRUE(t.game->RightMark()->isVisibleTo(t.game));
        EXPECT_TRUE(t.game->rect().contains(t.game->RightMark()->geometry()))
            << "tick at " << t.game->RightMark()->x() << " on a control " << t.game->width() << " wide";
        EXPECT_EQ(t.game->RightMark()->x(), fresh.game->MarksLeft());
    }
}

TEST(GandryGameArea, ShowWrongForIsTakenAsGiven)
{
    // Only a pause of 0 or less, which would never end, takes the shortest one.
    const struct {
        int setting, pause;
    } cases[] = {
        {1, 1}, {50, 50}, {99, 99}, {100, 100}, {3000, 3000},
        {0, kgame::TileGameArea::MinPauseMs}, {-20, kgame::TileGameArea::MinPauseMs},
    };
    for (const auto &c : cases) {
        Fixture t(1, {{"ShowWrongFor", QString::number(c.setting)}});
        Send(*t.game, "start", 1);
        t.Fill({"2", "X", "3", "+", "4"}); // 10, not 14
        ASSERT_TRUE(t.game->WrongMark()->isVisibleTo(t.game)) << c.setting;
        EXPECT_TRUE(t.game->PauseTimer()->isActive()) << c.setting;
        EXPECT_EQ(t.game->PauseTimer()->interval(), c.pause) << c.setting;
    }
}

// The last round's tick is up, painted over the board, for the whole of its pause; only
// when the pause ends are the marks hidden and "gameover" sent.
TEST(GandryGameArea, TheLastTickIsUpForItsPause)
{
    Fixture t(2);
    t.game->show();
    Send(*t.game, "start", 1);
    t.Fill({"2", "+", "3", "X", "4"});
    t.game->NextRoundTimer();
    t.Fill({"4", "X", "3", "+", "2"});
    cTransPictureBox *tick = t.game->RightMark();
    ASSERT_TRUE(tick->isVisible());
    EXPECT_TRUE(t.game->PauseTimer()->isActive());
    EXPECT_EQ(t.game->PauseTimer()->interval(), kgame::TileGameArea::RightPauseMs);
    EXPECT_FALSE(t.framework.log.contains("gameover"));
    EXPECT_GT(TickPixels(t.game, tick->geometry()), 20);

    bool pauseOverAtGameOver = false, tickHiddenAtGameOver = false;
    t.framework.onGameOver = [&] {
        pauseOverAtGameOver = !t.game->PauseTimer()->isActive();
        tickHiddenAtGameOver = !tick->isVisible();
        delete t.game;
    };
    while (t.game) {
        ASSERT_TRUE(tick->isVisible());
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    EXPECT_TRUE(pauseOverAtGameOver);
    EXPECT_TRUE(tickHiddenAtGameOver);
    EXPECT_EQ(t.framework.log.last(), "gameover");
}
