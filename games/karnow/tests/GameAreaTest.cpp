// The hexagon spin control on a fake framework: start, clicks, double clicks, the wheel,
// the swap button, the end of the game, and level files that cannot make a game.
#include "BoardSolver.h"
#include "GameArea.h"
#include "GameFolder.h"
#include "testing/ScriptedRandom.h"

#include <VarnelButton.h>

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>

using karnow::CHexCell;
using karnow::GameArea;
using karnow::testing::GameFolder;
using kgame::testing::ScriptedRandom;

namespace {

// One spinner at column 2, row 2 and a pair between (1, 1) and (2, 1).
const char *PairLevel = "0\n1,BT21,B,B\n2,R,KF,R\n3,Y,Y,Y\n";

QVariant Send(GameArea &game, const QString &word, QVariant info1 = 0)
{
    QVariant info2 = 0;
    return game.Message(word, info1, info2);
}

QPoint CentreOf(const CHexCell &cell)
{
    const auto &P = cell.Corners();
    return {(P[0].x + P[3].x) / 2, (P[0].y + P[3].y) / 2};
}

void Mouse(GameArea &game, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    QMouseEvent e(type, QPointF(at), game.mapToGlobal(QPointF(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(&game, &e);
}

void Click(GameArea &game, Qt::MouseButton button, QPoint at)
{
    Mouse(game, QEvent::MouseButtonPress, button, at);
    Mouse(game, QEvent::MouseButtonRelease, button, at);
}

void Wheel(GameArea &game, int delta, QPoint at)
{
    QWheelEvent e(QPointF(at), game.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&game, &e);
}

// A started game whose scramble turned the spinner once in each of its ten rounds.
struct Started {
    GameFolder framework;
    GameArea game;
    explicit Started(const char *level = PairLevel, int levelNo = 1)
    {
        framework.Write(QString("Level%1.txt").arg(levelNo), level);
        game.SetRandomSource(std::make_unique<ScriptedRandom>(std::vector<double>(10, 0.0)));
        game.setQuorraFrameWork(&framework);
        Send(game, "start", levelNo);
    }
    std::vector<karnow::Colour> Colours() const { return karnow::testing::Colours(*game.Board()); }
    int Sounds(const QString &name) const { return int(framework.log.count("playsound " + name)); }
};

} // namespace

TEST(KarnowGame, StartReadsTheLevelScramblesAndReportsTheScore)
{
    for (const QVariant &level : {QVariant(0), QVariant(-3), QVariant("x"), QVariant(1)}) {
        Started s(PairLevel, 1);
        s.framework.log.clear();
        s.game.SetRandomSource(std::make_unique<ScriptedRandom>(std::vector<double>(10, 0.0)));
        Send(s.game, "start", level);
        ASSERT_NE(s.game.Board(), nullptr) << level.toString().toStdString();
        EXPECT_EQ(s.game.Level(), 1);
        EXPECT_TRUE(s.framework.errors.isEmpty());
    }
    Started s;
    // Ten rounds of a swap and then one clockwise turn (draws of 0).
    karnow::CHexGrid expected;
    ASSERT_EQ(expected.LoadText(PairLevel), "");
    for (int i = 0; i < 10; ++i) {
        expected.SwapAll();
        expected.Rotate(*expected.Cell(2, 2), true);
    }
    EXPECT_EQ(s.Colours(), karnow::testing::Colours(expected));
    EXPECT_TRUE(s.framework.log.contains("progress " + QString::number(expected.Score())));
    EXPECT_EQ(Send(s.game, "score").toInt(), expected.Score());
    EXPECT_EQ(s.game.SwapButton()->Caption(), "Swap pairs");
    EXPECT_TRUE(s.framework.log.contains("skinbutton Button300"));
}

TEST(KarnowGame, ClicksTurnSpinnersOnlyAndEachTurnClicks)
{
    Started s;
    const QPoint centre = CentreOf(*s.game.Board()->Cell(2, 2));
    const auto start = s.Colours();
    karnow::CHexGrid model;
    ASSERT_EQ(model.LoadText(PairLevel), "");

    // Not a spinner, and outside every hexagon: nothing, and no sound.
    Click(s.game, Qt::LeftButton, CentreOf(*s.game.Board()->Cell(1, 2)));
    Click(s.game, Qt::LeftButton, QPoint(2, 2));
    EXPECT_EQ(s.Colours(), start);
    EXPECT_EQ(s.Sounds("*click"), 0);

    // A right click turns counterclockwise, a left one clockwise.
    Click(s.game, Qt::RightButton, centre);
    std::vector<karnow::CHexContent> tokens(start.size());
    const auto cells = model.Cells();
    for (std::size_t i = 0; i < cells.size(); ++i)
        tokens[i].colour = start[i], cells[i]->SetContent(&tokens[i]);
    model.Rotate(*model.Cell(2, 2), false);
    const auto once = karnow::testing::Colours(model);
    EXPECT_EQ(s.Colours(), once);
    Click(s.game, Qt::RightButton, centre);
    Click(s.game, Qt::LeftButton, centre);
    Click(s.game, Qt::LeftButton, centre);
    EXPECT_EQ(s.Colours(), start);
    EXPECT_EQ(s.Sounds("*click"), 4);
    EXPECT_FALSE(s.framework.log.contains("gameover"));
    EXPECT_EQ(s.Sounds("*highbeep"), 0); // turns neither test for a win nor report
}

TEST(KarnowGame, DoubleClicksTurnTwiceAndTheWheelTurnsByItsDirection)
{
    Started s;
    const QPoint centre = CentreOf(*s.game.Board()->Cell(2, 2));
    const auto start = s.Colours();
    // A fast double click: press, release, double click, release.
    Mouse(s.game, QEvent::MouseButtonPress, Qt::LeftButton, centre);
    Mouse(s.game, QEvent::MouseButtonRelease, Qt::LeftButton, centre);
    Mouse(s.game, QEvent::MouseButtonDblClick, Qt::LeftButton, centre);
    Mouse(s.game, QEvent::MouseButtonRelease, Qt::LeftButton, centre);
    EXPECT_EQ(s.Sounds("*click"), 2);
    // Two right double clicks' worth of turns bring it back.
    for (int i = 0; i < 2; ++i) {
        Mouse(s.game, QEvent::MouseButtonPress, Qt::RightButton, centre);
        Mouse(s.game, QEvent::MouseButtonRelease, Qt::RightButton, centre);
    }
    EXPECT_EQ(s.Colours(), start);

    Wheel(s.game, 120, centre);
    const auto forward = s.Colours();
    EXPECT_NE(forward, start);
    Wheel(s.game, -120, centre);
    EXPECT_EQ(s.Colours(), start);
    Wheel(s.game, 120, CentreOf(*s.game.Board()->Cell(3, 1))); // not a spinner
    EXPECT_EQ(s.Colours(), start);
    // Forward is clockwise: the same as a left click.
    Click(s.game, Qt::LeftButton, centre);
    EXPECT_EQ(s.Colours(), forward);
    EXPECT_EQ(s.Sounds("*click"), 7);
}

// A sideways scroll over a centre (a tilt wheel, a touchpad's sideways swipe) and a wheel
// event that turns neither way (the end of a swipe) turn nothing and make no sound.
TEST(KarnowGame, OnlyAVerticalWheelTurnTurnsACentre)
{
    Started s;
    const QPoint centre = CentreOf(*s.game.Board()->Cell(2, 2));
    const auto start = s.Colours();
    const struct {
        QPoint pixels, angle;
        Qt::ScrollPhase phase;
    } events[] = {
        {{}, {120, 0}, Qt::NoScrollPhase},
        {{}, {-120, 0}, Qt::NoScrollPhase},
        {{-12, 0}, {-36, 0}, Qt::ScrollUpdate},
        {{}, {0, 0}, Qt::NoScrollPhase},
        {{}, {0, 0}, Qt::ScrollEnd},
    };
    for (const auto &e : events) {
        QWheelEvent wheel(QPointF(centre), s.game.mapToGlobal(QPointF(centre)), e.pixels, e.angle, Qt::NoButton,
                          Qt::NoModifier, e.phase, false);
        QApplication::sendEvent(&s.game, &wheel);
    }
    EXPECT_EQ(s.Colours(), start);
    EXPECT_EQ(s.Sounds("*click"), 0);
    // Turned down and a little sideways, it is a turn back.
    QWheelEvent back(QPointF(centre), s.game.mapToGlobal(QPointF(centre)), QPoint(4, -12), QPoint(12, -36),
                     Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
    QApplication::sendEvent(&s.game, &back);
    Click(s.game, Qt::RightButton, centre);
    Click(s.game, Qt::LeftButton, centre);
    Click(s.game, Qt::LeftButton, centre);
    EXPECT_EQ(s.Colours(), start);
    EXPECT_EQ(s.Sounds("*click"), 4);
}

TEST(KarnowGame, OnlyASwapWinsAndTheGameOverComesLast)
{
    Started s;
    ASSERT_LT(s.game.Board()->Score(), 100);
    // Solve the board by turns alone, then the pair still needs its swap.
    karnow::CHexGrid model;
    ASSERT_EQ(model.LoadText(PairLevel), "");
    const auto plan = karnow::testing::Solve(model, s.Colours());
    ASSERT_TRUE(plan.has_value());
    const QPoint centre = CentreOf(*s.game.Board()->Cell(2, 2));
    // A swap that does not win: the pair moves, a high beep, the new score reported.
    s.framework.log.clear();
    emit s.game.SwapButton()->Click();
    EXPECT_EQ(s.framework.log.filter("playsound").join(","), "playsound *highbeep");
    EXPECT_TRUE(s.framework.log.contains("progress " + QString::number(s.game.Board()->Score())));
    emit s.game.SwapButton()->Click(); // back as it was

    bool gameOverSeen = false;
    s.framework.onGameOver = [&] {
        gameOverSeen = true;
        EXPECT_EQ(Send(s.game, "score").toInt(), 100);
    };
    for (const karnow::testing::Move &m : *plan) {
        if (m.centre)
            Click(s.game, m.clockwise ? Qt::LeftButton : Qt::RightButton, centre);
        else
            emit s.game.SwapButton()->Click();
    }
    ASSERT_TRUE(gameOverSeen);
    EXPECT_EQ(s.framework.log.last(), "gameover");
    EXPECT_EQ(s.framework.log[s.framework.log.size() - 2], "playsound *ding");
    EXPECT_EQ(s.framework.log[s.framework.log.size() - 3], "progress 100");
    // Every progress is the board's score, a whole number: at the start and after each swap.
    EXPECT_EQ(s.framework.progressTypes, QList<int>(s.framework.progressTypes.size(), QMetaType::Int));
    EXPECT_GE(s.framework.progressTypes.size(), 3);
    // The host removes the game; until it does, nothing more happens.
    const int logged = int(s.framework.log.size());
    emit s.game.SwapButton()->Click();
    Click(s.game, Qt::LeftButton, centre);
    EXPECT_EQ(s.framework.log.size(), logged);
}

TEST(KarnowGame, LevelsThatCannotMakeAGameFailTheStartSayingWhy)
{
    QByteArray garbage("0\n");
    for (int i = 0; i < 4096; ++i)
        garbage += char(i * 37 % 256 == '\n' ? 1 : i * 37 % 256);
    struct Case {
        const char *name;
        QByteArray text; // empty: no level file at all
        bool arrows;
        const char *says;
    };
    const Case cases[] = {
        {"missing level", {}, true, "Level 2 (Level2.txt): The file is missing from the game's folder."},
        {"centre short of neighbours", "0\n1,R,G,B\n2,Y,RF\n3,B,Y,R\n", true,
         "Level 2 (Level2.txt): The rotation centre at column 2, row 2 does not have six neighbours."},
        {"partner on a hole", "0\n1,R,-,B\n2,YT12,RF,G\n3,B,Y,R\n", true,
         "Level 2 (Level2.txt): The cell at column 2, row 1 (YT12) names a partner at column 1, row 2, where there "
         "is no cell."},
        {"blank last line", "0\r\n1,R,G,B\r\n2,Y,RF,G\r\n3,B,Y,R\r\n\r\n", true,
         "Level 2 (Level2.txt): Line 5 of the level file is blank."},
        {"nothing to scramble", "0\n1,R,G,B\n2,Y,R,G\n3,B,Y,R\n", true,
         "Level 2 (Level2.txt): The level has no cell to scramble (no code with F)."},
        {"no cell in row 1", "0\n1,-,R,G,B\n2,-,Y,RF,G,Y\n3,-,B,Y,R\n", true,
         "Level 2 (Level2.txt): The board cannot be laid out in 552 x 422 pixels: either no column has a cell in "
         "row 1, or its hexagons would be smaller than 4 pixels across."},
        {"garbage", garbage, true, nullptr},
        {"one line of 4 MB", QByteArray(4 << 20, '0'), true,
         "Level 2 (Level2.txt): Line 1 of the level file is too long: a line may hold at most 8192 characters."},
        {"arrows missing", PairLevel, false,
         "The picture arrow0.gif in the game's folder is missing or cannot be read."},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        GameFolder framework;
        if (!k.arrows)
            for (const QString &name : QDir(framework.dir.path()).entryList({"arrow*.gif"}))
                QFile::remove(framework.dir.filePath(name));
        if (!k.text.isEmpty())
            framework.Write("Level2.txt", k.text);
        GameArea game;
        EXPECT_EQ(Send(game, "score").toInt(), 0); // before any start
        game.setQuorraFrameWork(&framework);
        std::string said;
        try {
            Send(game, "start", 2);
        } catch (const karnow::StartError &e) {
            said = e.what();
        }
        if (k.says) {
            EXPECT_EQ(said, k.says);
        } else {
            // A short excerpt of the bad line, printable, not the file's raw bytes.
            EXPECT_TRUE(QString::fromStdString(said).startsWith("Level 2 (Level2.txt): Line 2 of the level file names "
                                                                "column \"")) << said;
            EXPECT_LT(said.size(), 200u) << said;
            EXPECT_TRUE(std::all_of(said.begin(), said.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) << said;
        }
        EXPECT_TRUE(framework.errors.isEmpty()) << "the host says it, not a box of the game's own";
        EXPECT_EQ(game.Board(), nullptr);
        EXPECT_EQ(Send(game, "score").toInt(), 0);
        Click(game, Qt::LeftButton, QPoint(100, 100));
        emit game.SwapButton()->Click();
        EXPECT_FALSE(framework.log.contains("gameover"));
    }
}

TEST(KarnowGame, ALongLevelFilePlaysAndItsLinesAreStillBound)
{
    // As an editor saves it: CRLF, a final line break. Column 1 named again and again (the
    // drafts kept above the board), past 64 KB, then the board the last lines make.
    const QByteArray board = "1,BT21,B,B\r\n2,R,KF,R\r\n3,Y,Y,Y\r\n";
    const QByteArray line = "1,G,G,G,G,G,G,G,G,G,G,G,G,G,G,G,G,G,G,G,G\r\n";
    QByteArray drafts = "0\r\n";
    while (drafts.size() < 80 * 1024)
        drafts += line;
    const int boardLine = int(drafts.count('\n')) + 1;
    {
        const QByteArray level = drafts + board;
        Started s(level.constData());
        ASSERT_NE(s.game.Board(), nullptr);
        EXPECT_TRUE(s.framework.errors.isEmpty());
        EXPECT_EQ(s.game.Board()->Cells().size(), 9u);
        EXPECT_EQ(s.game.Board()->Rows(1), 3);
        EXPECT_EQ(s.game.Board()->ScrambleList().size(), 1u);
    }
    // Past the drafts, a column or a line of rows beyond what the area can show is refused
    // as it is anywhere.
    const struct {
        QByteArray last;
        const char *says;
    } cases[] = {
        {"4" + QByteArray(200, ',') + "\r\n", "rows"},
        {"500,R,G,B\r\n", "column \"500\""},
    };
    for (const auto &c : cases) {
        GameFolder framework;
        framework.Write("Level1.txt", drafts + board + c.last);
        GameArea game;
        game.setQuorraFrameWork(&framework);
        std::string said;
        try {
            Send(game, "start", 1);
        } catch (const karnow::StartError &e) {
            said = e.what();
        }
        EXPECT_NE(said.find("Line " + std::to_string(boardLine + 3) + " of the level file"), std::string::npos) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(game.Board(), nullptr);
    }
}

TEST(KarnowGame, ABoardOfSmallHexagonsIsLaidOutAndPlayed)
{
    // 32 columns: hexagons of 10 pixels from centre to corner in the design's area.
    QByteArray text = "0\n";
    for (int c = 1; c <= 32; ++c)
        text += QByteArray::number(c) + (c == 31 ? ",R,RF,R\n" : c >= 30 ? ",R,R,R\n" : ",R\n");
    GameFolder framework;
    framework.Write("Level2.txt", text);
    GameArea game;
    game.setQuorraFrameWork(&framework);
    Send(game, "start", 2);
    ASSERT_NE(game.Board(), nullptr);
    EXPECT_EQ(game.Board()->HexSize(), 10);
    CHexCell *centre = game.Board()->Cell(31, 2);
    const auto before = centre->Touches(1, 1)->Content();
    Click(game, Qt::LeftButton, CentreOf(*centre));
    EXPECT_EQ(framework.log.filter("playsound").join(","), "playsound *click");
    EXPECT_NE(centre->Touches(1, 1)->Content(), before);
}

TEST(KarnowGame, ColumnsPastFortyArePlayedWhereTheAreaHoldsThem)
{
    // 48 columns: wider than any board of the installation, laid out on the larger skin.
    QByteArray text = "0\n";
    for (int c = 1; c <= 48; ++c)
        text += QByteArray::number(c) + (c == 47 ? ",R,RF,R\n" : c >= 46 ? ",R,R,R\n" : ",R\n");
    GameFolder framework;
    framework.Write("Level1.txt", text);
    GameArea game;
    game.resize(716, 617);
    game.setQuorraFrameWork(&framework);
    Send(game, "start", 1);
    ASSERT_NE(game.Board(), nullptr);
    EXPECT_EQ(game.Board()->Columns(), 48);
    EXPECT_EQ(game.Board()->HexSize(), 8);

    // An area too small for them refuses the level as it is read, saying how many fit.
    GameArea small;
    small.resize(120, 200);
    small.setQuorraFrameWork(&framework);
    std::string said;
    try {
        Send(small, "start", 1);
    } catch (const karnow::StartError &e) {
        said = e.what();
    }
    EXPECT_NE(said.find("columns run from 1 to 39, as many as fit 120 x 144 pixels"), std::string::npos) << said;
    EXPECT_EQ(small.Board(), nullptr);
}

TEST(KarnowGame, LevelFileNamesMatchWithoutRegardToCase)
{
    GameFolder framework;
    framework.Write("LEVEL4.TXT", PairLevel);
    GameArea game;
    game.setQuorraFrameWork(&framework);
    Send(game, "start", 4);
    EXPECT_TRUE(framework.errors.isEmpty()) << framework.errors.join(" ").toStdString();
    EXPECT_NE(game.Board(), nullptr);
}

TEST(KarnowGame, OtherWordsChangeNothing)
{
    Started s;
    const auto start = s.Colours();
    for (const char *word : {"Start", "START", "timeup", "keypress", "unload"})
        EXPECT_FALSE(Send(s.game, word, 3).isValid()) << word;
    EXPECT_EQ(s.Colours(), start);
    EXPECT_EQ(s.game.Level(), 1);
    const int backgrounds = s.framework.drawBackgroundCalls;
    Send(s.game, "changeskin");
    EXPECT_GT(s.framework.drawBackgroundCalls, backgrounds); // repainted at once
    EXPECT_EQ(s.Colours(), start);
}

// A skin change gives the control another size in mid-game: every hexagon stands where a
// game started at the new size stands it, so the board is centred and clear of the button.
TEST(KarnowGame, ANewSizeLaysTheBoardOutAgain)
{
    const QSize meadow(716, 602), harbour(552, 434);
    for (const auto &[from, to] : {std::pair{meadow, harbour}, std::pair{harbour, meadow}}) {
        SCOPED_TRACE(to.width());
        GameFolder framework;
        framework.Write("Level1.txt", PairLevel);
        GameArea fresh;
        fresh.setQuorraFrameWork(&framework);
        fresh.resize(to);
        Send(fresh, "start", 1);
        GameArea game;
        game.setQuorraFrameWork(&framework);
        game.show(); // as in the host: a hidden control hears of its size only when shown
        game.resize(from);
        Send(game, "start", 1);
        game.resize(to);
        Send(game, "changeskin");
        ASSERT_NE(game.Board(), nullptr);
        ASSERT_NE(fresh.Board(), nullptr);
        EXPECT_EQ(game.Board()->HexSize(), fresh.Board()->HexSize());
        for (int c = 1; c <= fresh.Board()->Columns(); ++c)
            for (int r = 1; r <= fresh.Board()->Rows(c); ++r) {
                const CHexCell *now = game.Board()->Cell(c, r), *dealt = fresh.Board()->Cell(c, r);
                if (dealt) {
                    EXPECT_EQ(now->Corners(), dealt->Corners()) << "cell " << c << "," << r;
                }
            }
        int bottom = 0;
        for (int c = 1; c <= game.Board()->Columns(); ++c)
            for (int r = 1; r <= game.Board()->Rows(c); ++r)
                if (const CHexCell *cell = game.Board()->Cell(c, r))
                    for (const auto &corner : cell->Corners())
                        bottom = std::max(bottom, corner.y);
        EXPECT_LT(bottom, game.SwapButton()->y());
    }
}
