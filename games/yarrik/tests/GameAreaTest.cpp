/*
 * Tests drive yarrik::GameArea through a fake host framework, a scripted random source and the
 * host's string commands sent with Send. The Fixture queues each round's random picks so the
 * codes, the pair and the layout of a 2 × 2 grid are known in advance. Clicks are real press and
 * release events sent to the squircles, and the pause after an answer is ended either by calling
 * NextRoundTimer or by shortening the timer and running the event loop. Checks read the
 * framework's log of sounds, progress and "gameover", the marks shown, pixel colours of the drawn
 * faces, and the kel::Error a bad setting throws.
 */
#include "GameArea.h"
#include "Squircle.h"
#include "testing/FakeFramework.h"
#include "testing/Render.h"
#include "testing/ScriptedGame.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <cTransPictureBox.h>
#include <core/Error.h>
#include <gdi/Gdi.h>

#include <QApplication>
#include <cmath>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using kgame::testing::ScriptedRandom;
using kgame::testing::Send;
using yarrik::GameArea;

using kgame::testing::TickPixels;

namespace {

// The game's colours as a Windows editor writes the settings file: CRLF line ends.
QByteArray ColoursText(QMap<QString, QString> changes = {})
{
    // The defaults; each entry in changes replaces a value by key, and an empty value still writes
    // "key=" so the key is present but empty.
    QMap<QString, QString> colours{{"circle1", "0000FF"}, {"circle2", "00C000"}, {"circle3", "FF0000"},
                                   {"square1", "00FFFF"}, {"square2", "FF00FF"}, {"square3", "FFFF00"}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        colours[it.key()] = it.value();
    // QMap iterates in key order, so the file lists circle1, circle2, circle3, then square1 to
    // square3, whatever order the game reads them in.
    QByteArray text = "[config]\r\nname=Matching Pair\r\n\r\n[colours]\r\n";
    for (auto it = colours.begin(); it != colours.end(); ++it)
        text += (it.key() + "=" + it.value() + "\r\n").toUtf8();
    return text;
}

// The left button is the event's button throughout; only the buttons held change, being none on
// each release.
void MouseClick(QWidget *w, bool doubleClick = false)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // A double click is sent as Qt delivers one: press, release, then a MouseButtonDblClick in
    // place of the second press, and a release.
    if (doubleClick) {
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

// A 2 × 2 grid; each round's codes are 0, 1, 2, 3 and its pair (0, 2), so squircle 2
// takes code 0.
struct Fixture : kgame::testing::ScriptedGame<GameArea> {
    // numRounds and showWrongFor become the game's settings; rounds says how many rounds of picks
    // are queued, since each start or new round draws its own six.
    explicit Fixture(int numRounds, int rounds = 1, int showWrongFor = 900)
    {
        framework.SetSettingsText(ColoursText());
        framework.settings = {{"NumRounds", QString::number(numRounds)},
                              {"ShowWrongFor", QString::number(showWrongFor)},
                              {"Rows1", "2"}, {"Cols1", "2"}};
        // Per round, four picks with the 27 of the code range give the squircles' codes 0 to 3,
        // then two picks with the 4 of the grid's places give the pair's places 0 and 2.
        for (int i = 0; i < rounds; ++i) {
            for (int code : {0, 1, 2, 3})
                random->AddPick(code, 27);
            random->AddPick(0, 4);
            random->AddPick(2, 4);
        }
        Attach();
    }
    void Click(int k) { MouseClick(game->SquircleAt(k)); }
    // isVisibleTo(game) is used because the game widget itself is usually never shown, which would
    // make isVisible false for every child.
    bool Shown(QWidget *w) const { return w->isVisibleTo(game); }
};

} // namespace

TEST(YarrikGameArea, StartDealsTheFirstRound)
{
    Fixture t(5);
    // With no start yet there are no rounds, and the score is still 0.
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0); // before any start
    // The "start" command returns no value, so the QVariant is invalid.
    EXPECT_FALSE(Send(*t.game, "start", "0").isValid()); // level 0 plays level 1
    EXPECT_EQ(t.game->Level(), 1);
    // One seed is drawn and all six queued picks are used, so the first round takes exactly the
    // scripted draws.
    EXPECT_EQ(t.random->Seeds().size(), 1u);
    EXPECT_EQ(t.random->Left(), 0u);
    EXPECT_TRUE(t.framework.errors.isEmpty()) << t.framework.errors.join(" ").toStdString();
    EXPECT_GE(t.framework.drawBackgroundCalls, 1);
    // The four game settings are read first, then the colours in pairs, circle before square, for
    // each index.
    EXPECT_EQ(t.framework.settingReads.mid(0, 4), QStringList({"NumRounds", "ShowWrongFor", "Rows1", "Cols1"}));
    EXPECT_EQ(t.framework.settingReads.mid(4),
              QStringList({"circle1", "square1", "circle2", "square2", "circle3", "square3"}));

    ASSERT_EQ(t.game->SquircleCount(), 4);
    const yarrik::Look red{0x0000FF, 0x00FFFF, 0x0000FF};      // code 0
    // Code 1 differs from code 0 only in the outer circle, which takes circle2.
    const yarrik::Look code1{0x00C000, 0x00FFFF, 0x0000FF};    // circle 2 outside
    EXPECT_EQ(t.game->SquircleAt(0)->Colours(), red);
    EXPECT_EQ(t.game->SquircleAt(1)->Colours(), code1);
    EXPECT_EQ(t.game->SquircleAt(2)->Colours(), red); // the pair
    // The same Grid the game uses rebuilds each place, so every squircle's geometry is a square of
    // the place's size at its corner.
    const yarrik::Grid grid{2, 2, t.game->width(), t.game->height()};
    for (int k = 0; k < 4; ++k) {
        const yarrik::Place p = grid.PlaceOf(k);
        EXPECT_EQ(t.game->SquircleAt(k)->geometry(), QRect(p.left, p.top, p.size, p.size)) << k;
        EXPECT_TRUE(t.Shown(t.game->SquircleAt(k)));
        EXPECT_FALSE(t.game->SquircleAt(k)->Selected());
    }
    // Drawn: the outer circle's colour at the middle of the rim, the square's inside it.
    const QImage &face = t.game->SquircleAt(1)->image();
    // For a face 100 wide, c is 50 and corner is 50 - 30 = 20: (50, 7) lies on the outer circle
    // near its top, (20, 20) in the square's corner, and the centre in the inner circle.
    const int c = face.width() / 2, corner = c - c * 6 / 10; // a corner of the square
    EXPECT_EQ(gdi::FromPixel(face.pixel(c, 7)), 0x00C000u);
    EXPECT_EQ(gdi::FromPixel(face.pixel(corner, corner)), 0x00FFFFu);
    EXPECT_EQ(gdi::FromPixel(face.pixel(c, c)), 0x0000FFu);
}

TEST(YarrikGameArea, SecondPickAnswersTheRound)
{
    const struct {
        const char *name;
        int first, second;
        const char *sound;
        bool crossA, crossB;
        // A right answer pauses 500 ms, a wrong one for ShowWrongFor, 900 in the Fixture.
        int pause;
    } cases[] = {
        {"the pair", 0, 2, "playsound *ding", false, false, 500},
        {"the pair backwards", 2, 0, "playsound *ding", false, false, 500},
        {"first in the pair", 0, 3, "playsound *buzz", false, true, 900},
        {"second in the pair", 1, 2, "playsound *buzz", true, false, 900},
        {"neither", 1, 3, "playsound *buzz", true, true, 900},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture t(5);
        Send(*t.game, "start", 1);
        // Cleared after start so only the two clicks' sounds are compared.
        t.framework.log.clear();
        t.Click(c.first);
        EXPECT_EQ(t.game->FirstPick(), c.first);
        EXPECT_TRUE(t.game->SquircleAt(c.first)->Selected());
        t.Click(c.second);
        // Only the first pick plays a click; the second plays only the answer's sound.
        EXPECT_EQ(t.framework.log, QStringList({"playsound *click", c.sound}));
        EXPECT_TRUE(t.game->PauseTimer()->isActive());
        EXPECT_EQ(t.game->PauseTimer()->interval(), c.pause);
        // Ticks over the true pair, crosses over wrong picks.
        for (int i : {0, 1}) {
            const QWidget *over = t.game->SquircleAt(i == 0 ? 0 : 2);
            EXPECT_TRUE(t.Shown(t.game->RightMark(i)));
            EXPECT_EQ(t.game->RightMark(i)->geometry().center(), over->geometry().center());
        }
        // WrongMark(0) crosses the first pick and WrongMark(1) the second, each only when that
        // pick is outside the pair.
        EXPECT_EQ(t.Shown(t.game->WrongMark(0)), c.crossA);
        EXPECT_EQ(t.Shown(t.game->WrongMark(1)), c.crossB);
        if (c.crossB) {
            EXPECT_EQ(t.game->WrongMark(1)->geometry().center(), t.game->SquircleAt(c.second)->geometry().center());
        }

        // During the pause a click toggles the squircle, but nothing is counted.
        t.Click(1 + (c.first == 1 || c.second == 1));
        // The log stays at the two sounds, so a click during the pause plays nothing.
        EXPECT_EQ(t.framework.log.size(), 2);
        EXPECT_EQ(t.game->RightCount(), c.pause == 500 ? 1 : 0);
        EXPECT_EQ(t.game->RoundsPlayed(), 0); // counted when the pause ends
    }
}

TEST(YarrikGameArea, TheSamePickAgainOrADoubleClickUndoesIt)
{
    Fixture t(5);
    Send(*t.game, "start", 1);
    t.framework.log.clear();
    t.Click(1);
    // Clicking the picked squircle again deselects it with a second click sound, and no answer or
    // pause follows.
    t.Click(1);
    EXPECT_EQ(t.framework.log, QStringList({"playsound *click", "playsound *click"}));
    EXPECT_EQ(t.game->FirstPick(), -1);
    EXPECT_FALSE(t.game->SquircleAt(1)->Selected());
    EXPECT_FALSE(t.game->PauseTimer()->isActive());

    // The second press of a double click is a click of its own.
    MouseClick(t.game->SquircleAt(3), true);
    EXPECT_EQ(t.framework.log.size(), 4);
    EXPECT_EQ(t.game->FirstPick(), -1);
    EXPECT_FALSE(t.game->SquircleAt(3)->Selected());

    // A selected squircle shows its blue frame; unselected, the background is back.
    t.Click(3);
    const QImage &face = t.game->SquircleAt(3)->image();
    // 0xFF0000 as 0x00BBGGRR is the blue frame, two pixels below the top edge.
    EXPECT_EQ(gdi::FromPixel(face.pixel(face.width() / 2, 2)), 0xFF0000u);
    t.Click(3);
    EXPECT_NE(gdi::FromPixel(t.game->SquircleAt(3)->image().pixel(face.width() / 2, 2)), 0xFF0000u);
}

TEST(YarrikGameArea, ScoreAndProgressOverAGameEndingInsideGameOver)
{
    // The picks below are right, wrong, right: two of three, so the score is 200 / 3.
    Fixture t(3, 3);
    Send(*t.game, "start", 1);
    QVariant scoreInside;
    // Deleting the game inside the callback nulls t.game, which ends the event loop below and must
    // not crash the game's own call.
    t.framework.onGameOver = [&] {
        scoreInside = Send(*t.game, "score");
        Send(*t.game, "unload");
        delete t.game; // the host removes the control inside "gameover"
    };
    const int picks[3][2] = {{0, 2}, {1, 3}, {2, 0}};
    for (const auto &pick : picks) {
        t.Click(pick[0]);
        t.Click(pick[1]);
        ASSERT_TRUE(t.game->PauseTimer()->isActive());
        // A 1 ms pause lets the event loop end each round quickly; the loop waits until the played
        // count rises or the game is gone.
        t.game->PauseTimer()->setInterval(1);
        const int played = t.game->RoundsPlayed();
        while (t.game && t.game->RoundsPlayed() == played)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    EXPECT_TRUE(t.game.isNull());
    // Progress is the share of rounds played after each one: 33.33, 66.67, then 100.
    EXPECT_EQ(t.framework.log.filter("progress"),
              QStringList({"progress " + QString::number(100.0 / 3), "progress " + QString::number(200.0 / 3),
                           "progress 100"}));
    EXPECT_EQ(t.framework.log.last(), "gameover");
    EXPECT_EQ(scoreInside.typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(scoreInside.toDouble(), 200.0 / 3);
}

TEST(YarrikGameArea, ANewStartResetsTheCountersAndThePause)
{
    // Two rounds are queued because the second start deals a new round with its own six draws.
    Fixture t(5, 2);
    Send(*t.game, "start", 1);
    t.Click(0);
    t.Click(2);
    ASSERT_EQ(t.game->RightCount(), 1);
    // A right answer is pending in its pause; the new start must stop that timer, hide the ticks
    // and zero the count.
    Send(*t.game, "start", 1);
    EXPECT_FALSE(t.game->PauseTimer()->isActive());
    EXPECT_FALSE(t.Shown(t.game->RightMark(0)));
    EXPECT_EQ(t.game->RightCount(), 0);
    EXPECT_EQ(t.game->FirstPick(), -1);
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
}

TEST(YarrikGameArea, SettingsThatCannotMakeARoundFailTheStart)
{
    const struct {
        const char *name;
        QMap<QString, QString> settings;
        QMap<QString, QString> colours;
        const char *mentions;
    } cases[] = {
        {"no settings", {}, {}, "Rows1"},
        {"three places", {{"Rows1", "1"}, {"Cols1", "3"}}, {}, "Rows1"},
        {"28 places", {{"Rows1", "4"}, {"Cols1", "7"}}, {}, "Rows1"},
        {"huge", {{"Rows1", "100000"}, {"Cols1", "100000"}}, {}, "Rows1"},
        {"a colour missing", {{"Rows1", "2"}, {"Cols1", "2"}}, {{"square2", ""}}, "square2"},
        {"a colour not hexadecimal", {{"Rows1", "2"}, {"Cols1", "2"}}, {{"circle3", "red"}}, "circle3"},
        {"a colour with its own &H", {{"Rows1", "2"}, {"Cols1", "2"}}, {{"square1", "&H00FFFF"}}, "square1"},
        {"colours repeated", {{"Rows1", "3"}, {"Cols1", "4"}}, {{"circle2", "0000FF"}, {"circle3", "0000FF"}},
         "different"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A bare framework with no scripted random, so any failure must come before the game draws
        // a round.
        FakeFramework framework;
        framework.settings = c.settings;
        framework.SetSettingsText(ColoursText(c.colours));
        GameArea game;
        game.setQuorraFrameWork(&framework);
        // The error goes back to the host's "start", which says so and ends the game.
        QString error;
        try {
            Send(game, "start", 1);
        } catch (const kel::Error &e) {
            error = e.description();
        }
        EXPECT_TRUE(error.contains(c.mentions)) << error.toStdString();
        EXPECT_TRUE(error.endsWith("Check GameSettings.ini.")) << error.toStdString();
        // The error is reported only by throwing; the game shows no message of its own.
        EXPECT_TRUE(framework.errors.isEmpty()) << "no box of the game's own";
        for (int k = 0; k < game.SquircleCount(); ++k)
            EXPECT_FALSE(game.SquircleAt(k)->isVisibleTo(&game));
        EXPECT_EQ(Send(game, "score").toDouble(), 0.0);
    }
}

TEST(YarrikGameArea, AColourGoneBadBetweenRoundsKeepsTheLastGoodColours)
{
    const struct {
        const char *name;
        QMap<QString, QString> colours;
    } cases[] = {
        {"a colour missing", {{"square2", ""}}},
        {"a colour not hexadecimal", {{"circle3", "red"}}},
        {"colours repeated", {{"circle2", "0000FF"}, {"circle3", "0000FF"}, {"square2", "00FFFF"},
                              {"square3", "00FFFF"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Two rounds with identical scripted codes, so the second round's faces can be compared to
        // the first's.
        Fixture t(2, 2);
        Send(*t.game, "start", 1);
        // The outer circle, the square's corner and the inner circle of squircle k.
        const auto look = [&](int k) {
            const QImage &face = t.game->SquircleAt(k)->image();
            // For cx 50: r is 45 and sq is 32, so the samples are (50, 12) in the outer ring
            // between the rim and the square's corner, (20, 20) just inside the square's corner,
            // and the centre.
            const int cx = face.width() / 2, r = cx - 5, sq = int(std::lround(r / std::sqrt(2.0)));
            return std::vector<QRgb>{face.pixel(cx, cx - (r + sq) / 2), face.pixel(cx - sq + 2, cx - sq + 2),
                                     face.pixel(cx, cx)};
        };
        std::vector<std::vector<QRgb>> looks;
        for (int k = 0; k < 4; ++k)
            looks.push_back(look(k));
        t.Click(0);
        t.Click(2);
        // The settings go bad after the first answer, and NextRoundTimer ends the pause at once to
        // deal the second round.
        t.framework.SetSettingsText(ColoursText(c.colours));
        t.game->NextRoundTimer();
        // The second round is played with the first round's colours, and the game ends.
        EXPECT_TRUE(t.framework.errors.isEmpty());
        EXPECT_EQ(t.game->RoundsPlayed(), 1);
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(t.Shown(t.game->SquircleAt(k))) << k;
            EXPECT_EQ(look(k), looks[std::size_t(k)]) << k;
        }
        bool over = false;
        t.framework.onGameOver = [&] { over = true; };
        t.Click(0);
        t.Click(2);
        ASSERT_TRUE(t.game->PauseTimer()->isActive()) << "the round is answered";
        // Both rounds answered right: the game ends with a score of 100.
        t.game->NextRoundTimer();
        EXPECT_TRUE(over);
        EXPECT_EQ(Send(*t.game, "score").toDouble(), 100.0);
    }
}

TEST(YarrikGameArea, ASkinChangeRedrawsTheShapesOnTheNewBackground)
{
    // A host whose background is one plain colour, changed by the test.
    class PlainFramework : public FakeFramework {
    public:
        QColor colour = Qt::darkBlue;
        // The whole background is one colour, so any pixel outside the drawn shapes shows it.
        void DrawBackground(KelvaraHdc destHdc) override
        {
            QImage plain(800, 600, QImage::Format_RGB32);
            plain.fill(colour);
            gdi::DrawImage(destHdc, 0, 0, plain.width(), plain.height(), plain);
        }
    };
    PlainFramework framework;
    framework.SetSettingsText(ColoursText());
    framework.settings = {{"NumRounds", "5"}, {"ShowWrongFor", "900"}, {"Rows1", "2"}, {"Cols1", "2"}};
    GameArea game;
    game.setQuorraFrameWork(&framework);
    Send(game, "start", 1);
    // Pixel (1, 1) lies outside the outer circle, so it shows the background the face was drawn
    // on.
    const auto corner = [&] { return game.SquircleAt(0)->image().pixelColor(1, 1); };
    EXPECT_EQ(corner(), QColor(Qt::darkBlue));
    framework.colour = Qt::darkGreen;
    Send(game, "changeskin");
    EXPECT_EQ(corner(), QColor(Qt::darkGreen)); // the corner round the circle shows the new skin
    EXPECT_EQ(game.image().pixelColor(1, 1), QColor(Qt::darkGreen));
}

// The last round's ticks are up, painted over the pair, for the whole of the pause; only
// when it ends are they hidden and "gameover" sent.
TEST(YarrikGameArea, TheLastTicksAreUpForTheirPause)
{
    Fixture t(2, 2);
    // Shown for real here, so isVisible and the painted pixels of the ticks can be checked.
    t.game->show();
    Send(*t.game, "start", 1);
    t.Click(0);
    t.Click(2);
    t.game->NextRoundTimer();
    // The second round is answered right, backwards; being the last of two rounds, it starts the
    // pause that ends the game.
    t.Click(2);
    t.Click(0);
    cTransPictureBox *ticks[] = {t.game->RightMark(0), t.game->RightMark(1)};
    for (cTransPictureBox *tick : ticks) {
        ASSERT_TRUE(tick->isVisible());
        // More than 20 tick pixels inside each mark's rectangle show the ticks are painted over
        // the pair, not only flagged visible.
        EXPECT_GT(TickPixels(t.game, tick->geometry()), 20);
    }
    EXPECT_TRUE(t.game->PauseTimer()->isActive());
    EXPECT_EQ(t.game->PauseTimer()->interval(), 500);
    EXPECT_FALSE(t.framework.log.contains("gameover"));

    bool pauseOverAtGameOver = false, ticksHiddenAtGameOver = false;
    // Records the state at the moment "gameover" arrives, then deletes the game to end the loop
    // below.
    t.framework.onGameOver = [&] {
        pauseOverAtGameOver = !t.game->PauseTimer()->isActive();
        ticksHiddenAtGameOver = !ticks[0]->isVisible() && !ticks[1]->isVisible();
        delete t.game;
    };
    while (t.game) {
        // Every pass of the event loop until the game ends must still find both ticks up.
        ASSERT_TRUE(ticks[0]->isVisible() && ticks[1]->isVisible());
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    EXPECT_TRUE(pauseOverAtGameOver);
    EXPECT_TRUE(ticksHiddenAtGameOver);
    EXPECT_EQ(t.framework.log.last(), "gameover");
}
