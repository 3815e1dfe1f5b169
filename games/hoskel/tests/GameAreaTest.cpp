// The cube net game area on the fake framework: rounds answered by clicks to "gameover",
// the colour settings, settings that cannot make a game, and the installed settings at
// every level (rendered with KELVARA_RENDER_DIR).
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/LevelChecks.h"
#include "testing/Mouse.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <core/Error.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using hoskel::GameArea;
using kgame::testing::FakeFramework;
using kgame::testing::ScriptedRandom;
using kgame::testing::Send;

namespace {

// Every click in these tests is a right-button press, and the tests that expect a ding or a buzz
// from it show the area answers to that button; `dbl` is handed on to Press for the double-click
// steps.
void ClickAt(QWidget &w, QPoint at, bool dbl = false)
{
    kgame::testing::Press(w, at, Qt::RightButton, dbl);
}

void ClickCube(GameArea &game, int place, bool dbl = false)
{
    // Places count from 1, like a round's rightPlace, while CubeRect counts from 0, so place 2
    // clicks the centre of CubeRect(1).
    ClickAt(game, game.CubeRect(place - 1).center(), dbl);
}

// One round's draws: the net as it stands, view "125", wrong cubes "132" and "463", and
// the right cube at `place` (1 to 3).
void ScriptRound(ScriptedRandom &r, int place)
{
    // Draws must be added in the order the game makes them: six picks over 6, with p at step p,
    // leave the net as it stands, as the comment above says.
    for (int p = 0; p < 6; ++p)
        r.AddPick(p, 6);
    // Pick 0 of 24 gives the view "125".
    r.AddPick(0, 24);
    // Each digit is scripted as one less than itself: 1 becomes pick 0 of 6 and 6 becomes pick 5
    // of 6, giving the wrong cubes "132" and "463".
    for (int digit : {1, 3, 2, 4, 6, 3})
        r.AddPick(digit - 1, 6);
    // Place 2 is scripted as pick 1 of 3; the first test later finds rightPlace equal to the place
    // scripted here.
    r.AddPick(place - 1, 3);
}

// Builds one game area on a fake framework, with the round count and wrong-answer pause as
// settings and a scripted random source that the test fills before "start".
struct Fixture {
    FakeFramework framework;
    // A QPointer, so a game removed by deleteLater, as the game-over handler in the first test
    // does, reads as null instead of dangling.
    QPointer<GameArea> game = new GameArea;
    // Borrowed: the game owns the source after SetRandomSource, so this pointer is usable only
    // while the game lives.
    ScriptedRandom *random = nullptr;

    // showWrongFor defaults to 900; the first test passes 0 to see a pause of 0 raised to
    // Quiz::NoWrongPause.
    explicit Fixture(int rounds, int showWrongFor = 900)
    {
        framework.UseGameFolder(KELVARA_GAME_DATA_DIR);
        // Settings are strings; tests overwrite single keys such as NumRounds before "start" to
        // try values the game must reject.
        framework.settings = {{"NumRounds", QString::number(rounds)},
                              {"ShowWrongFor", QString::number(showWrongFor)}};
        auto r = std::make_unique<ScriptedRandom>();
        // The raw pointer is taken before ownership moves into the game.
        random = r.get();
        game->SetRandomSource(std::move(r));
        game->resize(450, 434);
        // The size and the random source are in place before the framework is set.
        game->setQuorraFrameWork(&framework);
    }
    // If the game was already deleted the QPointer is null, and deleting a null pointer does
    // nothing.
    ~Fixture() { delete game; }

    // "start" as the host sends it; the description of the error it fails with, or empty.
    QString StartFails(int level = 1)
    {
        // A kel::Error thrown out of "start" is turned into its description, which tests check for
        // the name of the bad setting.
        try {
            Send(*game, "start", level);
        } catch (const kel::Error &e) {
            return e.description();
        }
        // Empty means the start went through; tests compare the result with "".
        return {};
    }
};

} // namespace

// Plays three rounds with ShowWrongFor 0 and checks the sounds, the progress, the round timer and
// the score the host reads when "gameover" arrives.
TEST(HoskelGameArea, RoundsAreAnsweredByClicksToGameOver)
{
    Fixture f(3, 0);
    double scoreAtEnd = -1;
    // The handler reads the score while the game still exists, then deletes it later; the wait at
    // the end finishes once the QPointer turns null.
    f.framework.onGameOver = [&] {
        scoreAtEnd = Send(*f.game, "score").toDouble();
        f.game->deleteLater();
    };
    ScriptRound(*f.random, 2);
    Send(*f.game, "start", 0);
    // framework.errors collects messages the game raised itself; any entry here fails the test
    // with its text.
    ASSERT_TRUE(f.framework.errors.isEmpty()) << f.framework.errors.join(" ").toStdString();
    EXPECT_EQ(f.game->CubeCount(), 3);
    EXPECT_EQ(Send(*f.game, "score").toDouble(), 0.0);

    // Clicks on the net and between cubes do nothing.
    ClickAt(*f.game, f.game->NetRect().center());
    ClickAt(*f.game, QPoint(f.game->CubeRect(1).left() - 2, f.game->CubeRect(1).center().y()));
    EXPECT_TRUE(f.framework.log.filter("playsound").isEmpty());

    // Right, then a double click on a wrong cube counted once, then right again.
    ClickCube(*f.game, 2);
    // The log filter below shows that this click, made before the next round starts, made no sound
    // and moved no progress.
    ClickCube(*f.game, 1); // during the pause
    // Progress after one answered round of three: 1 / 3 × 100 = 33.3333.
    EXPECT_EQ(f.framework.log.filter(QRegularExpression("^(playsound|progress)")),
              (QStringList{"playsound *ding", "progress 33.3333"}));
    // After a right answer the next round follows in 500 ms.
    EXPECT_EQ(f.game->NextRoundTimer().interval(), 500);
    // The next round's draws must be scripted before the timer fires, since the round is drawn
    // then.
    ScriptRound(*f.random, 3);
    // start(0) makes the timer fire on the next pass of the event loop instead of after its
    // interval; qWaitFor runs that loop until the timer is no longer active.
    f.game->NextRoundTimer().start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.game->NextRoundTimer().isActive(); }, 2000));
    EXPECT_EQ(f.game->CurrentRound().rightPlace, 3);

    ClickCube(*f.game, 1);
    // A double click on the same wrong cube; the count below expects a single buzz for both
    // clicks.
    ClickCube(*f.game, 1, true);
    EXPECT_EQ(f.framework.log.filter("playsound *buzz").size(), 1);
    EXPECT_EQ(f.game->NextRoundTimer().interval(), hoskel::Quiz::NoWrongPause) << "a pause of 0 is raised";
    ScriptRound(*f.random, 1);
    f.game->NextRoundTimer().start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.game->NextRoundTimer().isActive(); }, 2000));

    ClickCube(*f.game, 1);
    // Progress counts answered rounds, right or wrong, so the third of three gives 100.
    EXPECT_EQ(f.framework.log.last(), "progress 100");
    // Every scripted draw has been used: the three rounds took all three scripts and nothing more.
    EXPECT_EQ(f.random->Left(), 0u);
    f.game->NextRoundTimer().start(0);
    // The last timeout ends the game instead of drawing a fourth round, and the handler then
    // deletes the game.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.game.isNull(); }, 3000));
    EXPECT_EQ(f.framework.log.last(), "gameover");
    // The score counts right answers: rounds 1 and 3 of 3 give 2 / 3 × 100 = 66.6667.
    EXPECT_NEAR(scoreAtEnd, 66.6667, 1e-3);
}

// A colour setting is read with its last two digits as red, so col1 FF0000 paints blue and col2
// 0000ff paints red.
TEST(HoskelGameArea, ColoursAreReadAsBlueGreenRed)
{
    Fixture f(5);
    f.framework.SetSettingsText("[config]\r\nNumRounds=5\r\n[colours]\r\ncol1=FF0000\r\ncol2=0000ff\r\n"
                                "col3=00FF00\r\ncol4=000000\r\ncol5=FFFFFF\r\ncol6=808080\r\n");
    // Position 1 shows face 2 and position 2 face 1.
    f.random->AddPick(1, 6);
    for (int p = 1; p < 6; ++p)
        f.random->AddPick(p, 6);
    f.random->AddPick(0, 24);
    for (int digit : {1, 3, 2, 4, 6, 3})
        f.random->AddPick(digit - 1, 6);
    f.random->AddPick(0, 3);
    Send(*f.game, "start", 1);
    ASSERT_TRUE(f.framework.errors.isEmpty()) << f.framework.errors.join(" ").toStdString();
    // grab renders the widget into a picture, so the colours sampled are the ones actually
    // painted.
    const QImage shot = f.game->grab().toImage();
    const QRect net = f.game->NetRect();
    const auto centre = [&](int p) {
        // NetPlace gives a place's rectangle relative to the net, so the net's top-left is added
        // before sampling its middle.
        const hoskel::Rect r = hoskel::NetPlace(p, net.width(), net.height());
        return shot.pixelColor(net.left() + (r.left + r.right) / 2, net.top() + (r.top + r.bottom) / 2);
    };
    EXPECT_EQ(centre(1), QColor(255, 0, 0)) << "face 2 is 0000ff: red";
    EXPECT_EQ(centre(2), QColor(0, 0, 255)) << "face 1 is FF0000: blue";
}

TEST(HoskelGameArea, AColourSettingOfOneToEightDigitsPaintsItsLowThreeBytes)
{
    struct Case {
        const char *text;
        QColor painted;
    };
    // Only the low three bytes count, read from the top as blue, green, red: "1FF8040" keeps
    // FF8040 and paints red 0x40, green 0x80, blue 0xFF; "1000000" keeps 000000, black; "F" is
    // 00000F, red 15; "800000FF" keeps 0000FF, pure red.
    for (const Case &c : {Case{"F", QColor(15, 0, 0)}, Case{"1000000", QColor(0, 0, 0)},
                          Case{"1FF8040", QColor(0x40, 0x80, 0xFF)}, Case{"12345678", QColor(0x78, 0x56, 0x34)},
                          Case{"800000FF", QColor(255, 0, 0)}, Case{"ff00ff00", QColor(0, 255, 0)}}) {
        SCOPED_TRACE(c.text);
        Fixture f(5);
        f.framework.SetSettingsText(QByteArray("[config]\r\nNumRounds=5\r\n[colours]\r\ncol1=") + c.text +
                                    "\r\ncol2=3CB43C\r\ncol3=DC7828\r\ncol4=28D2F5\r\ncol5=B450A0\r\ncol6=1E82F0\r\n");
        ScriptRound(*f.random, 2); // the net as it stands: position 1 shows face 1
        // Comparing as std::string puts the failing description in the test message if the start
        // fails.
        ASSERT_EQ(f.StartFails().toStdString(), "");
        const QRect net = f.game->NetRect();
        const hoskel::Rect r = hoskel::NetPlace(1, net.width(), net.height());
        EXPECT_EQ(f.game->grab().toImage().pixelColor(net.left() + (r.left + r.right) / 2,
                                                      net.top() + (r.top + r.bottom) / 2),
                  c.painted);
        // The round timer is stopped before the fixture deletes the game.
        f.game->NextRoundTimer().stop();
    }
}

TEST(HoskelGameArea, NetAndCubesShowExactlyTheFaceColoursWithoutOutlines)
{
    // Two sizes, so the painting is checked at more than one scale.
    for (QSize size : {QSize(450, 434), QSize(716, 617)}) {
        Fixture f(5);
        f.game->resize(size);
        ScriptRound(*f.random, 2);
        Send(*f.game, "start", 1);
        ASSERT_TRUE(f.framework.errors.isEmpty()) << f.framework.errors.join(" ").toStdString();
        // RGB32, so pixels compare as opaque QRgb values against the expected colours.
        const QImage shot = f.game->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const hoskel::Round &round = f.game->CurrentRound();
        const auto faceColour = [&](int position) {
            // Colours() holds each face's value in blue-green-red order, indexed from 0, while
            // round.order holds faces from 1: face 3 reads Colours()[2].
            const std::uint32_t bgr = f.game->Colours()[std::size_t(round.order[std::size_t(position - 1)] - 1)];
            // Red comes from the low byte and blue from the third, as the colour tests above show.
            return QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF)).rgb();
        };
        // Each area, with the colour it must show; a pixel whose neighbours two pixels away
        // all lie in one area shows exactly its colour, and every pixel inside the whole
        // figure shows one of the figure's colours (no darker side, no seam, no outline).
        struct Area {
            QPolygon outline;
            QRgb colour;
        };
        // A pixel whose four neighbours two pixels away all lie inside one area must show that
        // area's colour exactly; a pixel whose four direct neighbours lie inside some area must
        // show one of the areas' colours.
        const auto check = [&](const std::vector<Area> &areas, const QRect &box, const char *what) {
            const auto inside = [&](const Area &a, QPoint p) { return a.outline.containsPoint(p, Qt::OddEvenFill); };
            const auto inAny = [&](QPoint p) {
                return std::any_of(areas.begin(), areas.end(), [&](const Area &a) { return inside(a, p); });
            };
            // The exact checks are counted; more than a third of the box must be checked, so
            // outlines that miss the picture cannot pass by checking nothing.
            int exact = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QPoint p(x, y);
                    const QRgb seen = shot.pixel(p);
                    for (const Area &a : areas)
                        if (inside(a, p) && inside(a, p + QPoint(2, 0)) && inside(a, p - QPoint(2, 0)) &&
                            inside(a, p + QPoint(0, 2)) && inside(a, p - QPoint(0, 2))) {
                            // ASSERT inside the lambda returns from it at the first wrong pixel,
                            // so one bad area does not flood the log.
                            ASSERT_EQ(QColor(seen), QColor(a.colour)) << what << " at " << x << "," << y;
                            ++exact;
                        }
                    if (inAny(p) && inAny(p + QPoint(1, 0)) && inAny(p - QPoint(1, 0)) && inAny(p + QPoint(0, 1)) &&
                        inAny(p - QPoint(0, 1))) {
                        const bool known = std::any_of(areas.begin(), areas.end(),
                                                       [&](const Area &a) { return a.colour == seen; });
                        ASSERT_TRUE(known) << what << ": " << QColor(seen).name().toStdString() << " at " << x
                                           << "," << y;
                    }
                }
            EXPECT_GT(exact, box.width() * box.height() / 3) << what;
        };

        const QRect net = f.game->NetRect();
        std::vector<Area> netAreas;
        for (int p = 1; p <= 6; ++p) {
            const hoskel::Rect r = hoskel::NetPlace(p, net.width(), net.height());
            // NetPlace's right and bottom mark the end of the place, so the width is right minus
            // left; adjusted trims one pixel off the outline's right and bottom.
            netAreas.push_back({QPolygon(QRect(net.left() + r.left, net.top() + r.top, r.right - r.left,
                                               r.bottom - r.top)
                                             .adjusted(0, 0, -1, -1)),
                                faceColour(p)});
        }
        check(netAreas, net, "net");

        for (int i = 0; i < f.game->CubeCount(); ++i) {
            const QRect box = f.game->CubeRect(i);
            // Face k of cube i shows net face t[k] and must carry that face's colour from the net.
            const hoskel::Triple &t = round.cubes[std::size_t(i)];
            // CubeFaces gives three polygons relative to the cube's box; each point is shifted by
            // the box's top-left below.
            const auto faces = hoskel::CubeFaces(box.width(), box.height());
            std::vector<Area> areas;
            for (int k = 0; k < 3; ++k) {
                QPolygon outline;
                for (const hoskel::Point &pt : faces[std::size_t(k)])
                    outline << QPoint(box.left() + pt.x, box.top() + pt.y);
                areas.push_back({outline, faceColour(t[std::size_t(k)])});
            }
            check(areas, box, "cube");
        }
    }
}

TEST(HoskelGameArea, SettingsThatCannotMakeAGameFailTheStart)
{
    // The error goes back to the host's "start", which says so and ends the game.
    for (const char *rounds : {"0", "-3", ""}) {
        Fixture f(1);
        // "0" and "-3" are too few rounds and "" is no number at all; each must fail the start
        // with a message naming NumRounds.
        f.framework.settings["NumRounds"] = rounds;
        EXPECT_TRUE(f.StartFails().contains("NumRounds")) << rounds;
        // The error only goes back to "start"; the game shows no box of its own.
        EXPECT_TRUE(f.framework.errors.isEmpty()) << "no box of the game's own";
        EXPECT_EQ(Send(*f.game, "score").toDouble(), 0.0);
        // (225, 360) lies in the cube row at 450 x 434, where cubes start at top 289 and are 136
        // high, so a started game would sound here.
        ClickAt(*f.game, QPoint(225, 360));
        EXPECT_TRUE(f.framework.log.filter("playsound").isEmpty());
    }
    // An empty value, "&h", non-hex digits and nine digits, one more than the eight a colour
    // takes, each fail the start; col4 carries the bad value.
    for (const char *colour : {"", "&h", "12zz34", "123456789"}) {
        Fixture f(1);
        f.framework.SetSettingsText(QByteArray("[colours]\ncol1=3C3CDC\ncol2=3CB43C\ncol3=DC7828\ncol4=") + colour +
                                    "\ncol5=B450A0\ncol6=1E82F0\n");
        EXPECT_TRUE(f.StartFails().contains("col1 to col6")) << colour;
        EXPECT_TRUE(f.framework.errors.isEmpty());
        ClickAt(*f.game, QPoint(225, 360));
        EXPECT_TRUE(f.framework.log.filter("playsound").isEmpty());
    }
}

TEST(HoskelGameArea, ManyRoundsArePlayed)
{
    // 2147483647 is the largest int, and every count up to it must be taken as it stands.
    for (const char *rounds : {"1001", "5000", "2147483647"}) {
        Fixture f(1);
        f.framework.settings["NumRounds"] = rounds;
        ScriptRound(*f.random, 2);
        EXPECT_EQ(f.StartFails(), "") << rounds;
        ClickCube(*f.game, 2);
        EXPECT_EQ(f.framework.log.filter("playsound").join(","), "playsound *ding");
        // After one right answer NumRounds still reports the setting unchanged, and with so many
        // rounds the game is not over.
        EXPECT_EQ(f.game->Counters().NumRounds(), QString(rounds).toInt());
        EXPECT_FALSE(f.game->Counters().Over());
        f.game->NextRoundTimer().stop();
    }
}

TEST(HoskelGameArea, TheNetAndTheCubesStandWhereTheGameSetsThem)
{
    // The net at 280 x 210 from top 45 and the cubes from top 289 at every size; the cubes
    // shrink only where they would reach past the bottom (the smaller skin's area).
    struct Case {
        QSize area;
        int netLeft, cubeSize, firstCube;
    };
    // The net stays 280 x 210 and centred: at 450 wide its left is (450 - 280) / 2 = 85, at 552 it
    // is 136 and at 716 it is 218.
    for (const Case &c : {Case{{450, 434}, 85, 136, 7}, Case{{552, 449}, 136, 160, 20}, Case{{716, 617}, 218, 217, 11}}) {
        SCOPED_TRACE(c.area.width());
        Fixture f(5);
        f.game->resize(c.area);
        ScriptRound(*f.random, 2);
        Send(*f.game, "start", 1);
        ASSERT_TRUE(f.framework.errors.isEmpty()) << f.framework.errors.join(" ").toStdString();
        EXPECT_EQ(f.game->NetRect(), QRect(c.netLeft, 45, 280, 210));
        // At 552 x 449 a cube of 160 from top 289 ends at row 448, the last row of the area.
        EXPECT_EQ(f.game->CubeRect(0), QRect(c.firstCube, 289, c.cubeSize, c.cubeSize));
        // The third cube must end inside the area on both axes.
        EXPECT_LE(f.game->CubeRect(2).right(), c.area.width() - 1);
        EXPECT_LE(f.game->CubeRect(2).bottom(), c.area.height() - 1);
        f.game->NextRoundTimer().stop();
    }
}

TEST(HoskelGameArea, AWhiteFaceShowsTheBackgroundThrough)
{
    Fixture f(5);
    // col1 is pure white and col5 one step below it in each channel; col2 0000FF paints red.
    f.framework.SetSettingsText("[config]\r\nNumRounds=5\r\n[colours]\r\ncol1=FFFFFF\r\ncol2=0000FF\r\n"
                                "col3=00FF00\r\ncol4=FF0000\r\ncol5=FEFEFE\r\ncol6=808080\r\n");
    ScriptRound(*f.random, 2); // the net as it stands, the right cube "125"
    Send(*f.game, "start", 1);
    ASSERT_TRUE(f.framework.errors.isEmpty()) << f.framework.errors.join(" ").toStdString();
    const QImage shot = f.game->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage background = f.framework.Background().convertToFormat(QImage::Format_RGB32);
    const QRect net = f.game->NetRect();
    const auto centre = [&](int p) {
        const hoskel::Rect r = hoskel::NetPlace(p, net.width(), net.height());
        return net.topLeft() + QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    // Face 1 is white: the background shows there; a face just off white is painted.
    ASSERT_NE(background.pixel(centre(1)), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(centre(1)), background.pixel(centre(1)));
    EXPECT_EQ(shot.pixel(centre(2)), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(centre(5)), qRgb(254, 254, 254));
    // The same on the right cube: its left face is face 1.
    const QRect cube = f.game->CubeRect(1);
    // Sample points on the cube's left and top faces, set as fractions of its box so they stay
    // away from the faces' edges.
    const QPoint left = cube.topLeft() + QPoint(cube.width() / 4, cube.height() * 5 / 8);
    const QPoint top = cube.topLeft() + QPoint(cube.width() / 2, cube.height() / 4);
    EXPECT_EQ(shot.pixel(left), background.pixel(left));
    // The top face shows face 5, whose FEFEFE is painted.
    EXPECT_EQ(shot.pixel(top), qRgb(254, 254, 254));
    f.game->NextRoundTimer().stop();
}

TEST(HoskelGameArea, HighLevelsPlayMoreCubesUntilTheyCannotBeClicked)
{
    {
        Fixture f(1);
        // A real random source replaces the script, so the right place is read from the round
        // before clicking it.
        f.game->SetRandomSource(std::make_unique<kgame::DefaultRandom>());
        Send(*f.game, "start", 12);
        ASSERT_TRUE(f.framework.errors.isEmpty()) << f.framework.errors.join(" ").toStdString();
        // Level 12 plays 14 cubes, level + 2, as the installed-levels test also expects.
        EXPECT_EQ(f.game->CubeCount(), 14);
        ClickCube(*f.game, f.game->CurrentRound().rightPlace);
        EXPECT_EQ(f.framework.log.filter("playsound").join(","), "playsound *ding");
    }
    {
        Fixture f(1);
        // Level 60 would need 62 cubes; the start fails with a message giving that count.
        const QString error = f.StartFails(60);
        EXPECT_TRUE(error.startsWith("Level 60 asks for 62 cubes")) << error.toStdString();
        EXPECT_TRUE(f.framework.errors.isEmpty());
        ClickAt(*f.game, QPoint(225, 360));
        EXPECT_TRUE(f.framework.log.filter("playsound").isEmpty());
    }
}

TEST(HoskelGameArea, TheMarksShowAtTheirOwnSizeCentredOnTheCubes)
{
    // Marks of 70 × 70: a black square inside a white (see-through) frame of one pixel.
    struct Framework : FakeFramework {
        // Every picture the game asks for comes back as this mark, so the tick and the cross look
        // the same in this test.
        QImage GetPicture(const QString &) override
        {
            QImage mark(70, 70, QImage::Format_RGB32);
            mark.fill(Qt::white);
            QPainter(&mark).fillRect(1, 1, 68, 68, Qt::black);
            return mark;
        }
    };
    for (QSize size : {QSize(450, 434), QSize(716, 617)}) {
        SCOPED_TRACE(size.width());
        Framework framework;
        framework.UseGameFolder(KELVARA_GAME_DATA_DIR);
        framework.settings = {{"NumRounds", "3"}, {"ShowWrongFor", "900"}};
        GameArea game;
        game.resize(size);
        auto random = std::make_unique<ScriptedRandom>();
        ScriptRound(*random, 2);
        game.SetRandomSource(std::move(random));
        game.setQuorraFrameWork(&framework);
        Send(game, "start", 1);
        ClickCube(game, 1); // wrong: a cross on cube 1, the tick on cube 2
        const QImage shot = game.grab().toImage();
        for (int place : {1, 2}) {
            const QRect cube = game.CubeRect(place - 1);
            // The mark is centred with the half pixel rounded by nearbyint: 136 - 70 = 66 gives
            // 33; 217 - 70 = 147 gives 73.5, which rounds to 74 in the default rounding mode.
            const QPoint from(cube.left() + int(std::nearbyint((cube.width() - 70) / 2.0)),
                              cube.top() + int(std::nearbyint((cube.height() - 70) / 2.0)));
            // Black exactly from one pixel in to one pixel short of 70, across and down.
            const auto black = [&](int dx, int dy) { return QColor(shot.pixel(from + QPoint(dx, dy))) == Qt::black; };
            // 1 and 68 are the first and last black pixels of the mark, and 35 its middle.
            for (int d : {1, 35, 68}) {
                EXPECT_TRUE(black(d, 35) && black(35, d)) << place << " at " << d;
            }
            // 70 is the first pixel past the mark, and -2 and 72 lie further out; none may be
            // black, so the mark was neither scaled up nor placed off centre.
            for (int d : {-2, 70, 72}) {
                EXPECT_FALSE(black(d, 35) || black(35, d)) << place << " at " << d;
            }
        }
        game.NextRoundTimer().stop();
    }
}

TEST(HoskelGameArea, TheMarkShowsBeforeItsSound)
{
    // A black tick and a magenta cross of 70 × 70, each in a white (see-through) frame; at
    // each sound the framework notes which mark stands on each cube of the area's picture.
    struct Framework : FakeFramework {
        GameArea *game = nullptr;
        QStringList heard;
        QImage GetPicture(const QString &name) override
        {
            QImage mark(70, 70, QImage::Format_RGB32);
            mark.fill(Qt::white);
            // Pictures whose names start with "Right" come back black and the rest magenta, so the
            // tick and the cross can be told apart by colour.
            QPainter(&mark).fillRect(1, 1, 68, 68, name.startsWith("Right") ? Qt::black : Qt::magenta);
            return mark;
        }
        QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override
        {
            if (cmd == "playsound") {
                // The area's picture is read at the moment the sound is asked for, so a mark drawn
                // only after the sound would be missed here.
                const QImage &shot = game->image();
                QStringList marks;
                for (int i = 0; i < game->CubeCount(); ++i) {
                    // Only cube centres are sampled; they lie inside the black or magenta square
                    // of a centred mark.
                    const QColor seen = shot.pixelColor(game->CubeRect(i).center());
                    marks << (seen == Qt::black ? "tick" : seen == Qt::magenta ? "cross" : "-");
                }
                heard << info1.toString() + " " + marks.join(",");
            }
            // The base framework still logs and handles every message.
            return FakeFramework::Message(cmd, info1, info2);
        }
    };
    Framework framework;
    framework.UseGameFolder(KELVARA_GAME_DATA_DIR);
    framework.settings = {{"NumRounds", "3"}, {"ShowWrongFor", "900"}};
    GameArea game;
    framework.game = &game;
    auto random = std::make_unique<ScriptedRandom>();
    ScriptedRandom &draws = *random;
    game.SetRandomSource(std::move(random));
    game.resize(450, 434);
    game.setQuorraFrameWork(&framework);
    ScriptRound(draws, 2);
    Send(game, "start", 1);
    ClickCube(game, 2);
    ScriptRound(draws, 3);
    // Emitting timeout directly runs the next-round step at once, without waiting for the event
    // loop.
    QMetaObject::invokeMethod(&game.NextRoundTimer(), "timeout", Qt::DirectConnection);
    ClickCube(game, 1);
    // First sound: the tick on cube 2. Second: the cross on the clicked cube 1 and the tick on the
    // right cube 3, both already shown.
    EXPECT_EQ(framework.heard.join(" | ").toStdString(), "*ding -,tick,- | *buzz cross,-,tick");
    game.NextRoundTimer().stop();
}

TEST(HoskelGameArea, TheTitleFillsItsBoxAtItsOwnSize)
{
    // The title's ink: where the area differs from one without a title.
    const auto shot = [](QSize size, const QString &title) {
        Fixture f(5);
        f.game->resize(size);
        f.framework.texts["title"] = title;
        Send(*f.game, "changeskin");
        return f.game->grab().toImage();
    };
    const auto ink = [&](QSize size, const QString &title) {
        const QImage with = shot(size, title);
        const QImage without = shot(size, "");
        QRect inked;
        // Every differing pixel joins the bounding box; uniting an empty QRect with a pixel's rect
        // gives that rect, so the first difference starts the box.
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    inked |= QRect(x, y, 1, 1);
        return inked;
    };
    // The font the title is measured in; the test expects the game to draw the title at this size.
    QFont font("Vennit");
    font.setPointSizeF(21.75);
    font.setBold(true);
    const QFontMetrics metrics(font);
    FakeFramework installed;
    installed.UseGameFolder(KELVARA_GAME_DATA_DIR);
    const QString title = installed.LangString("title");
    ASSERT_FALSE(title.isEmpty());
    const QString wide = QString("W").repeated(40);
    for (QSize size : {QSize(450, 434), QSize(716, 617)}) {
        SCOPED_TRACE(size.width());
        Fixture f(5);
        f.game->resize(size);
        // The title box is 432 x 38 from top 2, centred: at 450 wide its left is (450 - 432) / 2 =
        // 9.
        const QRect box((size.width() - 432) / 2, 2, 432, 38);
        EXPECT_EQ(f.game->TitleRect(), box);
        // The installed title fits its box in the title's font, and is drawn at that size.
        const QRect shown = ink(size, title);
        const QRect measured = metrics.boundingRect(title);
        EXPECT_LE(measured.width(), box.width());
        EXPECT_TRUE(box.contains(shown)) << shown.left() << "," << shown.top() << " " << shown.width() << " x "
                                         << shown.height();
        // Within 3 pixels of the measured width, so the title was not scaled to fill the box.
        EXPECT_NEAR(shown.width(), measured.width(), 3);
        EXPECT_NEAR(shown.center().x(), box.center().x(), 3) << "centred";
        // A title wider than the box keeps its size and is cut at the box's edges.
        const QRect cut = ink(size, wide);
        EXPECT_TRUE(box.contains(cut));
        // Forty W's overflow the box, so the ink reaches to within 4 pixels of both ends and no
        // further.
        EXPECT_GE(cut.width(), box.width() - 4);
    }
}

TEST(HoskelLevels, EveryInstalledLevelFitsItsArea)
{
    FakeFramework framework;
    int levels = 0;
    // Reads the installed game folder into the framework and sets `levels` to how many levels it
    // holds.
    ASSERT_TRUE(kgame::testing::ReadsGameFolder(framework, KELVARA_GAME_DATA_DIR, "Hoskel", levels, 3));
    // With KELVARA_RENDER_DIR set, each level is also saved as pictures at the two larger sizes.
    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    for (QSize size : {QSize(450, 434), QSize(552, 449), QSize(716, 617)}) {
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(level);
            GameArea game;
            game.resize(size);
            // One framework serves every level and size, so an error from any start stays in its
            // list and fails every later assert.
            game.setQuorraFrameWork(&framework);
            Send(game, "start", level);
            ASSERT_TRUE(framework.errors.isEmpty()) << framework.errors.join(" ").toStdString();
            // Level n plays n + 2 cubes.
            EXPECT_EQ(game.CubeCount(), level + 2);
            const QRect area(QPoint(0, 0), size);
            EXPECT_TRUE(area.contains(game.NetRect()));
            for (int i = 0; i < game.CubeCount(); ++i) {
                EXPECT_TRUE(area.contains(game.CubeRect(i)));
                // A cube narrower than 50 pixels fails even if it fits the area.
                EXPECT_GE(game.CubeRect(i).width(), 50);
                EXPECT_FALSE(game.CubeRect(i).intersects(game.NetRect()));
                if (i > 0) {
                    // Only cubes next to each other in order are compared.
                    EXPECT_FALSE(game.CubeRect(i).intersects(game.CubeRect(i - 1)));
                }
            }
            if (render.isEmpty() || size.width() == 450)
                continue;
            QDir().mkpath(render);
            const QString name = QStringLiteral("hoskel-%1-level%2").arg(size.width()).arg(level);
            game.grab().save(QDir(render).filePath(name + "-round.png"));
            // A place other than the right one: with 3 cubes, right place 3 gives 3 % 3 + 1 = 1,
            // and right place 1 gives 2.
            const int wrong = game.CurrentRound().rightPlace % game.CubeCount() + 1;
            // Odd levels are answered wrongly and even levels rightly, so both marks get rendered.
            ClickCube(game, level % 2 ? wrong : game.CurrentRound().rightPlace);
            game.grab().save(QDir(render).filePath(name + "-answered.png"));
            // Stops the next round before the game goes out of scope.
            game.NextRoundTimer().stop();
        }
    }
}
