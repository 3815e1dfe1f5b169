#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <core/Error.h>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using kgame::testing::Send;
using mirrox::GameArea;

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

TEST(MirroxGameArea, GamesInARowSkipNoWordAndRepeatNone)
{
    // Seven words (a blank line among them), two per game: the games go through the list and
    // around again; the third game ends by the clock after one word.
    Folder folder(SevenWords);
    FakeFramework framework;
    ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
    QStringList shown;
    for (int g = 0; g < 6; ++g) {
        Game game(framework);
        Send(*game.area, "start", 1);
        shown << QString::fromStdString(game.Word());
        if (g == 2) {
            Send(*game.area, "timeup");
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
    }
    // BOX, on the board when the clock ran out, opens the next game.
    EXPECT_EQ(shown, QStringList({"CAT", "DOG", "SUN", "CUP", "BOX", "BOX", "HAT", "PEN", "CAT", "DOG", "SUN"}));
    // The stored value keeps its old meaning: the next game starts at word stored − 1.
    EXPECT_EQ(framework.PlayerGameInfo(1), "5");
}

TEST(MirroxGameArea, SavedPositionsAsPlayersHaveThem)
{
    const std::pair<QString, std::string> cases[] = {
        {"", "CAT"}, {"0", "CAT"}, {"2", "CAT"}, {"3", "DOG"}, {"junk", "CAT"}, {"15", "PEN"},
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

TEST(MirroxGameArea, TheWordOnTheBoardAtTimeUpComesFirstNextGame)
{
    // Stored 5: the game opens on the list's fourth word.
    const QByteArray words = "Things\r\nCAT\r\nDOG\r\nSUN\r\nBOOK\r\nFISH\r\nTREE\r\n";
    struct Case {
        const char *name;
        int answered; // words given up before the clock runs out
        bool pausing; // the clock runs out in the pause after the last of them
        QString stored;
        std::string next;
    } cases[] = {
        {"the first word unfinished", 0, false, "5", "BOOK"},
        {"in the pause after a word", 1, true, "6", "FISH"},
        {"the second word unfinished", 1, false, "6", "FISH"},
        {"the last word of the list unfinished", 2, false, "7", "TREE"},
        {"in the pause after the list's last word", 3, true, "2", "CAT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder(words);
        folder.Write("GAMESETTINGS.INI", "[config]\r\nNumRounds=10\r\nShowWrongFor=0\r\n");
        FakeFramework framework;
        ASSERT_TRUE(framework.UseGameFolder(folder.dir.path()));
        framework.SetPlayerGameInfo(1, "5");
        {
            Game game(framework);
            Send(*game.area, "start", 1);
            ASSERT_EQ(game.Word(), "BOOK");
            for (int i = 0; i < c.answered; ++i) {
                emit game.area->PassButton()->Click();
                if (i + 1 < c.answered || !c.pausing)
                    game.area->NextRoundTimer();
            }
            Send(*game.area, "timeup");
            EXPECT_EQ(framework.PlayerGameInfo(1), c.stored);
            // Nothing else changes: the pause still ends, while the host shows the
            // result, without a box over it.
            EXPECT_TRUE(game.area->ListOpen());
            if (c.pausing)
                game.area->NextRoundTimer();
            EXPECT_TRUE(framework.errors.isEmpty()) << framework.errors.join(' ').toStdString();
            EXPECT_EQ(framework.PlayerGameInfo(1), c.stored);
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

TEST(MirroxGameArea, ListsThatCannotMakeAGameGoBackToTheHost)
{
    // The host says why and closes the game: one without a word could never end.
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray(), "There is no word list words1.txt for level 1"},
        {QByteArray("Only a title\r\n"), "The word list words1.txt holds no words."},
        {QByteArray("Title\r\n\r\n , a clue for nothing\r\n"), "The word list words1.txt holds no words."},
        {QByteArray("Title\r\nCAT\r\n") + QByteArray(5000, 'A') + "\r\n", "Line 3 of the word list words1.txt holds a word too long"},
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
    // The longest word without blanks that fits is dealt inside the area; one letter more is
    // refused, naming the file, the line and the most that fit.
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
    EXPECT_EQ(game.area->CurrentWord(), 999999);
}
