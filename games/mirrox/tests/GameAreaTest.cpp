#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/Render.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <core/Error.h>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using kgame::testing::Send;
using mirrox::GameArea;

using kgame::testing::TickPixels;

namespace {

// A game folder as a player's editor leaves it: CRLF, a byte-order mark, a blank line, an
// upper-case settings file name, words in mixed case with blanks around them.
struct Folder {
    QTemporaryDir dir;
    explicit Folder(const QByteArray &words, const char *name = "words1.txt")
    {
        Write("GAMESETTINGS.INI", "[config]\r\nNumRounds=2\r\nShowWrongFor=0\r\n[0]\r\nPass=Pass\r\nclue=Clue:\r\n");
        if (!words.isNull())
            Write(name, words);
    }
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

const QByteArray SevenWords = "\xEF\xBB\xBFSmall words\r\n cat ,a pet\r\nDOG\r\n\r\nsun\r\nCUP\r\nBOX\r\nHAT\r\nPEN\r\n";

// A game whose every draw is 0: each place of the tray swaps with the first, so the tiles
// keep their numbers (tile i is letter i) and lie in a known order.
struct Game {
    QPointer<GameArea> area = new GameArea;
    kgame::testing::ScriptedRandom *random = new kgame::testing::ScriptedRandom;
    explicit Game(FakeFramework &framework)
    {
        for (int i = 0; i < 400; ++i)
            random->Add(0.0);
        area->SetRandomSource(std::unique_ptr<kgame::RandomSource>(random));
        area->setQuorraFrameWork(&framework);
    }
    ~Game() { delete area; }
    std::string Word() const
    {
        std::string out;
        for (char32_t c : area->Round().Letters())
            out.push_back(char(c));
        return out;
    }
    // Drags tile `tile` onto slot `slot` with the mouse.
    void Drag(int tile, int slot)
    {
        const kgame::Tile &t = area->Round().Board().TileAt(tile);
        const kgame::TileRect &s = area->Round().Board().SlotAt(slot).rect;
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(t.left + 3, t.top + 3));
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(s.left + 3, s.top + 3));
    }
    void Solve(bool right)
    {
        const int n = int(area->Round().Letters().size());
        for (int i = 1; i <= n; ++i)
            Drag(right ? i : n + 1 - i, i);
    }
};

} // namespace

TEST(MirroxGameArea, PlaysAWordRightAndOneWrong)
{
    Folder folder(SevenWords);
    FakeFramework framework;
    ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
    Game game(framework);
    EXPECT_EQ(Send(*game.area, "score").toDouble(), 0.0);
    Send(*game.area, "start", 1);
    EXPECT_EQ(game.area->Title()->Caption(), "Small words");
    EXPECT_EQ(game.Word(), "CAT");
    EXPECT_EQ(game.area->Clue()->Caption(), "Clue: a pet");
    EXPECT_TRUE(game.area->Clue()->isVisibleTo(game.area));
    EXPECT_EQ(game.area->PassButton()->Caption(), "Pass");

    framework.log.clear();
    game.Drag(1, 3); // C on T's slot
    game.Drag(3, 3); // T there sends C home
    EXPECT_EQ(game.area->Round().Board().TileAt(1).slot, 0);
    game.Drag(1, 1);
    game.Drag(2, 2);
    EXPECT_EQ(framework.log, QStringList({"playsound *highbeep", "playsound *highbeep", "playsound *highbeep",
                                          "playsound *ding", "progress 50"}));
    EXPECT_EQ(game.area->RightMark()->y(), 90);

    // While the pause runs, neither tiles nor the pass button do anything.
    game.Drag(1, 2);
    emit game.area->PassButton()->Click();
    EXPECT_EQ(game.area->RoundsAnswered(), 1);
    EXPECT_EQ(game.area->Round().Board().SlotAt(1).lying, 1);

    game.area->NextRoundTimer();
    EXPECT_EQ(game.Word(), "DOG");
    EXPECT_FALSE(game.area->Clue()->isVisibleTo(game.area));
    framework.log.clear();
    game.Solve(false); // GOD
    EXPECT_EQ(framework.log.mid(2), QStringList({"playsound *buzz", "progress 100"}));
    EXPECT_TRUE(game.area->WrongMark()->isVisibleTo(game.area));
    EXPECT_EQ(game.area->RightMark()->y(), 190);
    EXPECT_EQ(Send(*game.area, "score").toDouble(), 50.0);
}

TEST(MirroxGameArea, GamesInARowFollowTheStoredPosition)
{
    // Eight lines after the title (the third blank), two words a game; the third game ends by
    // the clock with HAT on the board. A start skips stored − 2 lines, each line read adds 1
    // and a normal end stores one more: after a game begun at a stored position the next one
    // leaves a line out (BOX after the second game).
    Folder folder(SevenWords);
    FakeFramework framework;
    ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
    QStringList shown, stored;
    for (int g = 0; g < 6; ++g) {
        Game game(framework);
        Send(*game.area, "start", 1);
        shown << QString::fromStdString(game.Word());
        if (g == 2) {
            Send(*game.area, "timeup");
            stored << framework.PlayerGameInfo(1);
            continue;
        }
        emit game.area->PassButton()->Click();
        game.area->NextRoundTimer();
        shown << QString::fromStdString(game.Word());
        emit game.area->PassButton()->Click();
        EXPECT_EQ(Send(*game.area, "score").toDouble(), 0.0);
        framework.onGameOver = [&] { delete game.area; };
        game.area->NextRoundTimer();
        EXPECT_TRUE(game.area.isNull());
        framework.onGameOver = nullptr;
        stored << framework.PlayerGameInfo(1);
    }
    // The blank line counts (SUN is read as the 4th line: 6); the fourth game goes round the
    // list, so its count starts again at 1 (CAT makes it 2).
    EXPECT_EQ(shown, QStringList({"CAT", "DOG", "SUN", "CUP", "HAT", "PEN", "CAT", "DOG", "SUN", "BOX", "HAT"}));
    EXPECT_EQ(stored, QStringList({"4", "8", "9", "3", "7", "10"}));
}

TEST(MirroxGameArea, SavedPositionsAsPlayersHaveThem)
{
    // The blank third line counts: stored 5 skips three lines and opens on SUN.
    const std::pair<QString, std::string> cases[] = {
        {"", "CAT"},  {"0", "CAT"},  {"2", "CAT"},  {"3", "DOG"}, {"junk", "CAT"},
        {"4", "SUN"}, {"5", "SUN"}, {"10", "CAT"}, {"15", "BOX"},
    };
    for (const auto &[stored, first] : cases) {
        Folder folder(SevenWords);
        FakeFramework framework;
        ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
        framework.SetPlayerGameInfo(1, stored);
        Game game(framework);
        Send(*game.area, "start", 1);
        EXPECT_EQ(game.Word(), first) << stored.toStdString();
    }
}

TEST(MirroxGameArea, TheClueIsTheRestOfTheLine)
{
    Folder folder("Title\r\nBOOK,   \r\nCAT , a pet, not wild \r\nDOG,\r\n");
    folder.Write("GAMESETTINGS.INI", "[config]\r\nNumRounds=3\r\nShowWrongFor=0\r\n[0]\r\nclue=Clue:\r\n");
    FakeFramework framework;
    ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
    Game game(framework);
    Send(*game.area, "start", 1);
    const struct {
        std::string word;
        QString clue; // empty: the clue line is hidden
    } rounds[] = {{"BOOK", "Clue:    "}, {"CAT", "Clue:  a pet, not wild "}, {"DOG", ""}};
    for (const auto &r : rounds) {
        ASSERT_EQ(game.Word(), r.word);
        EXPECT_EQ(game.area->Clue()->isVisibleTo(game.area), !r.clue.isEmpty()) << r.word;
        if (!r.clue.isEmpty()) {
            EXPECT_EQ(game.area->Clue()->Caption(), r.clue);
        }
        emit game.area->PassButton()->Click();
        game.area->NextRoundTimer();
    }
}

TEST(MirroxGameArea, TheLanguagesOwnListFirst)
{
    Folder folder(SevenWords);
    folder.Write("Words2EN.TXT", "Mots\r\nCHAT\r\n");
    folder.Write("words2.txt", "Plain\r\nDOG\r\n");
    FakeFramework framework;
    framework.language = "en";
    ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
    Game game(framework);
    Send(*game.area, "start", 2);
    EXPECT_EQ(game.Word(), "CHAT");
}

TEST(MirroxGameArea, TheEndAndTimeUpStoreThePosition)
{
    // Each line read adds 1 to the position; a normal end stores it + 1, "timeup" as it is.
    const QByteArray six = "Things\r\nCAT\r\nDOG\r\nSUN\r\nBOOK\r\nFISH\r\nTREE\r\n";
    const QByteArray eight = "Things\r\nCAT\r\nDOG\r\nSUN\r\nBOOK\r\nFISH\r\nTREE\r\nBIRD\r\nFROG\r\n";
    enum End { Normal, TimeUpOnBoard, TimeUpInPause };
    struct Case {
        const char *name;
        QByteArray words;
        QString before;
        int rounds;
        int answered; // words given up before the game ends
        End end;
        QString stored;
        std::string next;
    } cases[] = {
        {"two rounds from 5", eight, "5", 2, 2, Normal, "8", "BIRD"},
        {"the first word on the board", eight, "5", 2, 0, TimeUpOnBoard, "6", "FISH"},
        {"the pause after the first word", eight, "5", 2, 1, TimeUpInPause, "6", "FISH"},
        {"nothing stored, the pause after a word", eight, "", 2, 1, TimeUpInPause, "2", "CAT"},
        {"nothing stored, a normal end", eight, "", 2, 2, Normal, "4", "SUN"},
        {"the second word on the board", six, "5", 10, 1, TimeUpOnBoard, "7", "TREE"},
        {"the list's last word on the board", six, "5", 10, 2, TimeUpOnBoard, "8", "CAT"},
        {"the pause after the list's last word", six, "5", 10, 3, TimeUpInPause, "8", "CAT"},
        {"round the list: the count starts again", six, "5", 10, 3, TimeUpOnBoard, "2", "CAT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder(c.words);
        folder.Write("GAMESETTINGS.INI", QStringLiteral("[config]\r\nNumRounds=%1\r\nShowWrongFor=0\r\n").arg(c.rounds).toUtf8());
        FakeFramework framework;
        ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
        framework.SetPlayerGameInfo(1, c.before);
        {
            Game game(framework);
            Send(*game.area, "start", 1);
            for (int i = 0; i < c.answered; ++i) {
                emit game.area->PassButton()->Click();
                if (i + 1 < c.answered || c.end == TimeUpOnBoard) {
                    game.area->NextRoundTimer();
                }
            }
            if (c.end == Normal) {
                framework.onGameOver = [&] { delete game.area; };
                game.area->NextRoundTimer();
                ASSERT_TRUE(game.area.isNull());
                EXPECT_EQ(framework.PlayerGameInfo(1), c.stored);
            } else {
                Send(*game.area, "timeup");
                EXPECT_EQ(framework.PlayerGameInfo(1), c.stored);
                // Nothing else changes: the pause still ends, while the host shows the
                // result, without a box over it, and stores nothing more.
                EXPECT_TRUE(game.area->ListOpen());
                if (c.end == TimeUpInPause)
                    game.area->NextRoundTimer();
                EXPECT_TRUE(framework.errors.isEmpty()) << framework.errors.join(' ').toStdString();
                EXPECT_EQ(framework.PlayerGameInfo(1), c.stored);
            }
        }
        Game next(framework);
        Send(*next.area, "start", 1);
        EXPECT_EQ(next.Word(), c.next);
    }
}

TEST(MirroxGameArea, RunsOfBlanksInsideAPhraseAreKept)
{
    Folder folder("Title\r\n  ice  cream ,a treat\r\nTEA\r\n");
    FakeFramework framework;
    ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
    Game game(framework);
    Send(*game.area, "start", 1);
    EXPECT_EQ(game.area->Round().Text(), U"ICE  CREAM");
    EXPECT_EQ(game.Word(), "ICECREAM");
    // Two blanks leave a gap of two steps between E and C.
    const auto &board = game.area->Round().Board();
    EXPECT_EQ(board.SlotAt(4).rect.left - board.SlotAt(3).rect.left, 3 * mirrox::TileStep);
}

// A line whose word is too long for the game area is passed over like a blank one: it is no
// round, but it is a line of the list, so the position counts it.
TEST(MirroxGameArea, AWordTooLongForTheAreaIsPassedOver)
{
    Folder folder("Long and short\r\ncat\r\nSupercalifragilisticexpialidocious,a long one\r\ndog\r\n"
                  "The quick brown fox jumps over the lazy dog\r\n");
    FakeFramework framework;
    ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
    {
        Game game(framework);
        Send(*game.area, "start", 1);
        EXPECT_EQ(game.area->LineCount(), 4);
        EXPECT_EQ(game.area->WordCount(), 2);
        EXPECT_EQ(game.Word(), "CAT");
        game.Solve(true);
        game.area->NextRoundTimer();
        EXPECT_EQ(game.Word(), "DOG");
        EXPECT_FALSE(game.area->Clue()->isVisibleTo(game.area));
        emit game.area->PassButton()->Click();
        EXPECT_EQ(framework.log.filter("progress"), QStringList({"progress 50", "progress 100"}));
        EXPECT_EQ(Send(*game.area, "score").toDouble(), 50.0);
        framework.onGameOver = [&] { delete game.area; };
        game.area->NextRoundTimer();
        ASSERT_TRUE(game.area.isNull());
        framework.onGameOver = nullptr;
    }
    EXPECT_TRUE(framework.errors.isEmpty()) << framework.errors.join(' ').toStdString();
    // Three lines read and one for the end of the game. The next game skips three lines,
    // passes over the fox and goes round the list.
    EXPECT_EQ(framework.PlayerGameInfo(1), "5");
    Game next(framework);
    Send(*next.area, "start", 1);
    EXPECT_EQ(next.Word(), "CAT");
    EXPECT_EQ(next.area->Position(), 2);
}

TEST(MirroxGameArea, ListsThatCannotMakeAGameGoBackToTheHost)
{
    // The host says why and closes the game: one without a word could never end.
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray(), "There is no word list words1.txt for level 1"},
        {QByteArray("Only a title\r\n"), "The word list words1.txt holds no words."},
        {QByteArray("Title\r\n\r\n , a clue for nothing\r\n"), "The word list words1.txt holds no words."},
        // No line fits the game area: the first too long is named.
        {QByteArray("Title\r\n\r\n") + QByteArray(5000, 'A') + "\r\nTHE QUICK BROWN FOX JUMPS OVER THE LAZY DOG\r\n",
         "Line 3 of the word list words1.txt holds a word too long"},
        {QByteArray("Title\r\n") + QByteArray(GameArea::MaxListBytes - 6, 'A'), "cannot be read, or is larger than 16 MB"},
    };
    for (const auto &[words, why] : cases) {
        SCOPED_TRACE(why.toStdString());
        Folder folder(words);
        FakeFramework framework;
        ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
        framework.SetPlayerGameInfo(1, "4");
        Game game(framework);
        try {
            Send(*game.area, "start", 1);
            ADD_FAILURE() << "started";
        } catch (const kel::Error &error) {
            EXPECT_TRUE(error.description().contains(why)) << error.description().toStdString();
        }
        EXPECT_TRUE(framework.errors.isEmpty());
        EXPECT_FALSE(game.area->Playing());
        EXPECT_FALSE(game.area->PassButton()->isVisibleTo(game.area));
        EXPECT_EQ(framework.PlayerGameInfo(1), "4"); // the player's place is left alone
        EXPECT_EQ(Send(*game.area, "score").toDouble(), 0.0);
    }
}

// A skin change gives the control another width in mid-round: the row stands where a round
// dealt at the new width stands it (to the pixel the centring rounds to), the tiles keep
// their slots and tray places, and the tick of a right answer shows inside the control.
TEST(MirroxGameArea, ANewWidthCentresTheRoundAgain)
{
    const QSize meadow(716, 602), harbour(552, 434);
    for (const auto &[from, to] : {std::pair{meadow, harbour}, std::pair{harbour, meadow}}) {
        SCOPED_TRACE(to.width());
        Folder folder(SevenWords);
        FakeFramework framework;
        ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
        Game fresh(framework);
        fresh.area->resize(to);
        Send(*fresh.area, "start", 1);
        Game game(framework);
        game.area->show(); // as in the host: a hidden control hears of its size only when shown
        game.area->resize(from);
        Send(*game.area, "start", 1);
        game.Drag(1, 1);
        game.area->resize(to);
        Send(*game.area, "changeskin");
        const auto &now = game.area->Round().Board();
        const auto &dealt = fresh.area->Round().Board();
        ASSERT_EQ(now.Slots().size(), dealt.Slots().size());
        for (std::size_t i = 0; i < now.Slots().size(); ++i)
            EXPECT_LE(std::abs(now.Slots()[i].rect.left - dealt.Slots()[i].rect.left), 1) << "slot " << i + 1;
        EXPECT_EQ(now.SlotAt(1).lying, 1);
        EXPECT_EQ(now.TileAt(1).left, now.SlotAt(1).rect.left);
        EXPECT_LE(std::abs(now.TileAt(2).left - dealt.TileAt(2).left), 1);
        game.Drag(2, 2);
        game.Drag(3, 3);
        ASSERT_TRUE(game.area->RightMark()->isVisibleTo(game.area));
        EXPECT_TRUE(game.area->rect().contains(game.area->RightMark()->geometry()));
    }
}

TEST(MirroxGameArea, WordsAsLongAsTheGameAreaShows)
{
    // The longest word without blanks that fits is dealt inside the area; a list whose only
    // word is one letter longer is refused, naming the file, the line and the most that fit.
    const int longest = mirrox::LongestWordThatFits(538);
    EXPECT_GE(longest, 14); // the longest installed word
    for (int extra : {0, 1}) {
        Folder folder("Long\r\n" + QByteArray(longest + extra, 'B') + "\r\n");
        FakeFramework framework;
        ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
        Game game(framework);
        game.area->resize(538, 410);
        if (extra == 0) {
            Send(*game.area, "start", 1);
            for (const kgame::Tile &tile : game.area->Round().Board().Tiles()) {
                EXPECT_GE(tile.left, 0);
                EXPECT_LE(tile.left + tile.width, 538);
            }
            for (const kgame::Slot &slot : game.area->Round().Board().Slots()) {
                EXPECT_GE(slot.rect.left, 0);
                EXPECT_LE(slot.rect.left + slot.rect.width, 538);
            }
            continue;
        }
        try {
            Send(*game.area, "start", 1);
            ADD_FAILURE() << "started";
        } catch (const kel::Error &error) {
            EXPECT_TRUE(error.description().contains(QStringLiteral("at most %1 letters").arg(longest)))
                << error.description().toStdString();
            EXPECT_TRUE(error.description().contains("Line 2 of the word list words1.txt"));
        }
    }
}

TEST(MirroxGameArea, AListAtItsCapPlays)
{
    // 16 MB of short words: counted in one pass, never held whole.
    QByteArray words = "Many words\r\n";
    const QByteArray line = "CAT,a pet\r\n";
    words.reserve(GameArea::MaxListBytes);
    while (words.size() + line.size() <= GameArea::MaxListBytes)
        words += line;
    words += QByteArray(GameArea::MaxListBytes - words.size(), 'X');
    ASSERT_EQ(words.size(), GameArea::MaxListBytes);
    Folder folder(words);
    FakeFramework framework;
    ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
    framework.SetPlayerGameInfo(1, "1000000");
    Game game(framework);
    Send(*game.area, "start", 1);
    EXPECT_EQ(game.Word(), "CAT");
    EXPECT_EQ(game.area->WordCount(), (GameArea::MaxListBytes - 12) / 11 + 1);
    EXPECT_EQ(game.area->LineCount(), game.area->WordCount());
    EXPECT_EQ(game.area->CurrentLine(), 999999);
    EXPECT_EQ(game.area->Position(), 1000001);
}

// The last word's tick is up, painted over the board, for the whole of its pause; only when
// the pause ends are the marks hidden, the position stored and "gameover" sent.
TEST(MirroxGameArea, TheLastTickIsUpForItsPause)
{
    Folder folder(SevenWords);
    FakeFramework framework;
    ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
    Game game(framework);
    game.area->show();
    Send(*game.area, "start", 1);
    game.Solve(true);
    game.area->NextRoundTimer();
    game.Solve(true);
    cTransPictureBox *tick = game.area->RightMark();
    ASSERT_TRUE(tick->isVisible());
    EXPECT_TRUE(game.area->PauseTimer()->isActive());
    EXPECT_EQ(game.area->PauseTimer()->interval(), kgame::TileGameArea::RightPauseMs);
    EXPECT_FALSE(framework.log.contains("gameover"));
    EXPECT_EQ(framework.PlayerGameInfo(1), "");
    EXPECT_GT(TickPixels(game.area, tick->geometry()), 20);

    bool pauseOverAtGameOver = false, tickHiddenAtGameOver = false;
    framework.onGameOver = [&] {
        pauseOverAtGameOver = !game.area->PauseTimer()->isActive();
        tickHiddenAtGameOver = !tick->isVisible();
        delete game.area;
    };
    while (game.area) {
        ASSERT_TRUE(tick->isVisible());
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    EXPECT_TRUE(pauseOverAtGameOver);
    EXPECT_TRUE(tickHiddenAtGameOver);
    EXPECT_EQ(framework.log.last(), "gameover");
    EXPECT_EQ(framework.PlayerGameInfo(1), "4");
}
