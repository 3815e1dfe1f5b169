/*
 * Tests for the word search control, driven through host messages ("start", "score", "changeskin")
 * and synthetic mouse presses. The fake framework's game folder is a temporary directory. Each
 * Fixture writes the fruit word file and the level 1 settings, then attaches the framework. A test
 * starts a level, reads the built puzzle through Grid() and clicks at CellCentre points. The
 * checks cover which word file is read, layout beside the list, the sounds and progress each click
 * reports, the end of the game, errors thrown back as kel::Error, the 500-line bound, a 1 MB file,
 * drawn colours and a skin change.
 */
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/ScriptedRandom.h"

#include <cTransPictureBox.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <core/Error.h>
#include <gtest/gtest.h>

using feltrip::GameArea;
using kgame::testing::FakeFramework;

namespace {

// The framework's game folder is a temporary one holding the word files a test writes.
class Framework : public FakeFramework {
public:
    // Lives as long as the framework; Write puts files here and "gamepath" hands out this path
    // with a trailing slash, so the game's file names resolve inside it.
    QTemporaryDir folder;
    QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override
    {
        if (cmd == "gamepath")
            return folder.path() + "/";
        // Every other command goes to the fake framework, whose log and errors lists are what the
        // tests read after each action.
        return FakeFramework::Message(cmd, info1, info2);
    }
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        // ASSERT_TRUE in a void helper returns from Write only; the calling test carries on with
        // the failure recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// Sixteen lines after the title, all at least three letters long and all but fig at least four,
// which several failure cases below rely on.
const QByteArray Fruit = "Fruit\r\napple\r\nbanana\r\ncherry\r\ndamson\r\nelder\r\nfig\r\ngrape\r\n"
                         "kiwi\r\nlemon\r\nlime\r\nmango\r\nmelon\r\nolive\r\npeach\r\npear\r\nplum\r\n";

// info1 carries the level for "start"; info2 is always zero here.
QVariant Send(GameArea &game, const QString &word, QVariant info1 = 0)
{
    QVariant info2 = 0;
    return game.Message(word, info1, info2);
}

struct Fixture {
    Framework framework;
    // A QPointer, so a test sees the control vanish when the host callback deletes it; the
    // destructor's delete is then a delete of null, which does nothing.
    QPointer<GameArea> game = new GameArea;
    Fixture(int x = 10, int y = 10, int words = 6, int diff = 8)
    {
        framework.settings = {{"GridX1", QString::number(x)}, {"GridY1", QString::number(y)},
                              {"GridWords1", QString::number(words)}, {"GridDiff1", QString::number(diff)}};
        // Settings and the word file are in place before the framework is attached, and the attach
        // itself draws the background once.
        framework.Write("words.txt", Fruit);
        game->setQuorraFrameWork(&framework);
    }
    ~Fixture() { delete game; }
    void Press(QPoint at)
    {
        // Press coordinates are in the control's own pixels, and sendEvent delivers the press
        // before returning, so its effects can be checked on the next line.
        QMouseEvent press(QEvent::MouseButtonPress, at, game->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(game, &press);
    }
    void Click(int column, int row) { Press(game->CellCentre(column, row)); }
};

} // namespace

TEST(FeltripGameArea, StartReadsTheLanguageFileElseThePlainOne)
{
    Fixture t;
    // One background draw comes from attaching the framework, before any "start".
    EXPECT_EQ(t.framework.drawBackgroundCalls, 1); // the skin goes on with the framework
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
    Send(*t.game, "start", 1);
    EXPECT_TRUE(t.framework.errors.isEmpty()) << t.framework.errors.join(" ").toStdString();
    EXPECT_EQ(t.game->Title()->Caption(), "Fruit");
    EXPECT_EQ(t.game->Grid().Words().size(), 6u);
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);

    // Once words0.txt exists it is read in preference to words.txt, so the title switches from
    // "Fruit" to "Fruits".
    t.framework.Write("words0.txt", "Fruits\nfig\ngrape\nkiwi\nlemon\nlime\nmango\nmelon\nolive\npeach\npear\nplum\n");
    Send(*t.game, "start", 1);
    EXPECT_EQ(t.game->Title()->Caption(), "Fruits");
}

TEST(FeltripGameArea, TheGridFillsTheRoomLeftOfTheList)
{
    Fixture t(15, 12);
    for (QSize size : {QSize(539, 373), QSize(552, 478), QSize(716, 646)}) {
        t.game->resize(size);
        Send(*t.game, "start", 1);
        const QRect grid = t.game->PuzzleRect();
        SCOPED_TRACE(size.width());
        // At every size the grid is a whole number of cells wide, sits below the 29-pixel title
        // band and leaves 167 pixels on the right for the list.
        EXPECT_EQ(grid.width(), 15 * t.game->CellSize());
        EXPECT_GE(grid.top(), 29);
        EXPECT_LE(grid.bottom(), size.height());
        EXPECT_LE(grid.right(), size.width() - 167);
        EXPECT_LE(t.game->ListRect().bottom(), size.height());
    }
    // A list taller than the room below the grid's top ends at the control's bottom edge.
    Fixture tall(10, 10, 14, 8);
    tall.framework.Write("words.txt", "Fruit\nfig\nkiwi\nlime\npear\nplum\nsloe\ndate\nlemon\nmango\nmelon\n"
                                      "olive\npeach\ngrape\nguava\nacai\nyuzu\nakee\nnoni\nugli\n");
    // A 100-pixel-high control leaves far less room than the 15-pixel-per-word list needs.
    tall.game->resize(539, 100);
    Send(*tall.game, "start", 1);
    ASSERT_TRUE(tall.framework.errors.isEmpty()) << tall.framework.errors.join(" ").toStdString();
    const int listHeight = 15 * int(tall.game->Grid().Words().size());
    ASSERT_GT(listHeight, 100 - tall.game->PuzzleRect().top());
    // For example, 14 hidden words make a 210-pixel list, which gives a top of 100 − 210 = −110;
    // QRect's bottom() is top + height − 1, hence 99.
    EXPECT_EQ(tall.game->ListRect().top(), 100 - listHeight);
    EXPECT_EQ(tall.game->ListRect().bottom(), 99);
}

TEST(FeltripGameArea, PicksSoundAndReportAndTheLastWordEndsTheGame)
{
    Fixture t(10, 10, 3, 8);
    double scoreAtEnd = -1;
    // The callback reads the score before deleting the control, so the final score is seen while
    // the control still exists.
    t.framework.onGameOver = [&] {
        scoreAtEnd = Send(*t.game, "score").toDouble();
        delete t.game; // the host removes the control inside "gameover"
    };
    Send(*t.game, "start", 1);
    const auto words = t.game->Grid().Words();
    ASSERT_EQ(words.size(), 3u);

    t.framework.log.clear();
    t.Press(QPoint(2, 2)); // outside the grid: no pick
    t.Click(words[0].EndColumn, words[0].EndRow);
    t.Click(words[0].StartColumn, words[0].StartRow); // the wrong way round
    t.Click(words[0].EndColumn, words[0].EndRow);
    // The outside press and the first end click are each a first pick (shortbeep). The start click
    // is a miss that becomes the new pick (lowbeep). The end click then finds the word: progress
    // at 1 of 3, then ding.
    EXPECT_EQ(t.framework.log, (QStringList{"playsound *shortbeep", "playsound *shortbeep", "playsound *lowbeep",
                                            "progress " + QString::number(100.0 / 3), "playsound *ding"}));
    EXPECT_DOUBLE_EQ(Send(*t.game, "score").toDouble(), 100.0 / 3);

    for (std::size_t i = 1; i < words.size(); ++i) {
        t.Click(words[i].StartColumn, words[i].StartRow);
        // The last word's end click ends the game and deletes the control, so the QPointer is
        // checked before each further click.
        if (t.game)
            t.Click(words[i].EndColumn, words[i].EndRow);
    }
    // The deletion inside "gameover" left the pointer null; gameover is the last entry logged, and
    // the score read then was 100.
    EXPECT_TRUE(t.game.isNull());
    EXPECT_EQ(t.framework.log.last(), "gameover");
    EXPECT_EQ(scoreAtEnd, 100.0);
}

// Every case must throw a kel::Error whose text names the level and both sources. Nothing may go
// to the framework's error list, the score must stay 0 and clicks must stay silent.
TEST(FeltripGameArea, FilesAndSettingsThatCannotMakeAPuzzleGoBackToTheHost)
{
    struct Case {
        const char *name;
        QByteArray file;
        int x, y, words, diff;
    } cases[] = {
        {"empty file", "", 10, 10, 3, 8},
        {"title only", "Fruit\r\n", 10, 10, 3, 8},
        {"too few words", "Fruit\napple\nkiwi\n", 10, 10, 3, 8},
        {"words longer than the grid", Fruit, 3, 3, 3, 8},
        {"no settings", Fruit, 0, 0, 0, 0},
        {"no direction", Fruit, 10, 10, 3, 0},
        {"over the cap", QByteArray((1 << 20) + 1, 'a'), 10, 10, 3, 8},
    };
    // "words longer than the grid": in a 3 × 3 grid only fig fits, one word against three asked.
    // "too few words" offers two lines for three, and "over the cap" is one byte past 1 MB.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture t(c.x, c.y, c.words, c.diff);
        t.framework.Write("words.txt", c.file);
        try {
            Send(*t.game, "start", 1);
            ADD_FAILURE() << "started";
        } catch (const kel::Error &error) {
            EXPECT_TRUE(error.description().endsWith("(level 1, GameSettings.ini and the word file)"))
                << error.description().toStdString();
        }
        EXPECT_TRUE(t.framework.errors.isEmpty());
        EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
        t.framework.log.clear();
        // No puzzle was built, so even a press inside the control's area makes no sound and
        // reports no progress.
        t.Press(QPoint(100, 100)); // nothing to pick
        EXPECT_TRUE(t.framework.log.isEmpty());
    }
    Fixture missing;
    QFile::remove(missing.framework.folder.filePath("words.txt"));
    // With words.txt removed, and no language file written, the start throws as well.
    EXPECT_THROW(Send(*missing.game, "start", 1), kel::Error);
}

TEST(FeltripGameArea, MoreThanFiveHundredLinesAfterTheTitleFailTheStart)
{
    // A list grown past the game's bound fails the start rather than playing part of it.
    for (const int words : {500, 501}) {
        SCOPED_TRACE(words);
        QByteArray file = "Fruit\r\n";
        for (int i = 0; i < words; ++i)
            file += i % 2 ? "apple\r\n" : "kiwi\r\n";
        Fixture t(10, 10, 3, 8);
        // With language "EN" the file read is wordsEN.txt, and the error message names that file.
        t.framework.language = "EN";
        t.framework.Write("wordsEN.txt", file);
        if (words == 500) {
            EXPECT_NO_THROW(Send(*t.game, "start", 1));
            continue;
        }
        try {
            Send(*t.game, "start", 1);
            ADD_FAILURE() << "started";
        } catch (const kel::Error &error) {
            // Error number 9 goes with the "Subscript out of range" text.
            EXPECT_EQ(error.number(), 9);
            EXPECT_TRUE(error.description().startsWith(
                "Subscript out of range: the word file wordsEN.txt has more than 500 lines after its title."))
                << error.description().toStdString();
        }
        EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
        // A failed start leaves no puzzle behind: no words and a zero score.
        EXPECT_TRUE(t.game->Grid().Words().empty());
    }
}

TEST(FeltripGameArea, AWordFileAtItsCapPlays)
{
    // 1 MB: the title and 500 word lines, the first and the last far longer than any grid.
    QByteArray file = "Fruit\r\n" + QByteArray(100000, 'Q') + "\r\n";
    for (int i = 0; i < 498; ++i)
        file += i % 2 ? "apple\r\n" : "kiwi\r\n";
    // Padding worked through: 7 title bytes + 100002 for the Q line + 249 × 7 + 249 × 6 = 103246
    // bytes, so 945330 Z bytes without a line end reach exactly 1048576. That makes 500 lines
    // after the title.
    file += QByteArray((1 << 20) - file.size(), 'Z');
    Fixture t(10, 10, 3, 8);
    t.framework.Write("words.txt", file);
    Send(*t.game, "start", 1);
    EXPECT_TRUE(t.framework.errors.isEmpty());
    ASSERT_EQ(t.game->Grid().Words().size(), 3u);
    for (const auto &word : t.game->Grid().Words())
        EXPECT_TRUE(word.Text == "APPLE" || word.Text == "KIWI") << word.Text;
}

TEST(FeltripGameArea, FoundWordsAreOutlinedAndThePickShows)
{
    // Eight by eight, with directions 1 to 3 only: down, right and down-right.
    Fixture t(8, 8, 4, 3);
    t.game->resize(552, 478);
    Send(*t.game, "start", 1);
    const auto words = t.game->Grid().Words();
    const feltrip::PlacedWord &w = words[0];
    t.Click(w.StartColumn, w.StartRow);
    t.Click(w.EndColumn, w.EndRow);
    ASSERT_TRUE(t.game->Grid().Words()[0].Found);
    t.Click(words[1].StartColumn, words[1].StartRow);

    const QImage shot = t.game->grab().toImage();
    const int cell = t.game->CellSize();
    const auto colourNear = [&](QPoint centre, QColor colour) {
        // Scans a cell-sized square around the centre for any pixel whose summed channel
        // difference from the colour is under 60. Anti-aliased edges therefore still match.
        for (int dy = -cell / 2; dy <= cell / 2; ++dy)
            for (int dx = -cell / 2; dx <= cell / 2; ++dx) {
                const QColor c = shot.pixelColor(centre + QPoint(dx, dy));
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) < 60)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(colourNear(t.game->CellCentre(w.StartColumn, w.StartRow), QColor(0, 0, 255)));
    EXPECT_TRUE(colourNear(t.game->CellCentre(w.EndColumn, w.EndRow), QColor(0, 0, 255)));
    EXPECT_TRUE(colourNear(t.game->CellCentre(words[1].StartColumn, words[1].StartRow), QColor(0, 255, 255)));
    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    if (!render.isEmpty()) {
        QDir().mkpath(render);
        shot.save(QDir(render).filePath("feltrip-picks.png"));
    }
}

TEST(FeltripGameArea, ANewSkinKeepsTheGridInView)
{
    Fixture t(8, 8, 4, 3);
    Send(*t.game, "start", 1);
    // Counted after the start, so the check below proves that "changeskin" itself drew the
    // background again.
    const int before = t.framework.drawBackgroundCalls;
    Send(*t.game, "changeskin");
    EXPECT_GT(t.framework.drawBackgroundCalls, before);
    // The board's white shows between the letters.
    const QRect grid = t.game->PuzzleRect();
    // The pixel 4 pixels inside the grid's left edge, at its vertical centre.
    EXPECT_EQ(t.game->grab().toImage().pixelColor(grid.left() + 4, grid.center().y()), QColor(Qt::white));
}
