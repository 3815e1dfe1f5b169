#include "GameArea.h"
#include "testing/FakeFramework.h"

#include <VarnelButton.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using reading::GameArea;

namespace {

// A game folder with a books folder, per-player sections, a player key and a game clock.
class Framework : public FakeFramework {
public:
    QTemporaryDir folder;
    QMap<QString, QMap<QString, QString>> sections;
    int player = 1;
    int seconds = 0;
    bool online = false;
    Framework() { QDir(folder.path()).mkpath("books"); }
    QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override
    {
        if (cmd == "gamepath")
            return folder.path() + "/";
        if (cmd == "playerkey")
            return player;
        if (cmd == "timetaken")
            return seconds;
        return FakeFramework::Message(cmd, info1, info2);
    }
    QString GetSetting(const QString &section, const QString &name) override
    {
        return sections.value(section).value(name);
    }
    void SaveSetting(const QString &section, const QString &name, const QString &value) override
    {
        sections[section][name] = value;
    }
    bool OnlineFlag() override { return online; }
    // A book of `lines` lines of ten words each; line n starts with "Ln".
    void Book(const QString &name, int lines)
    {
        QFile file(folder.filePath("books/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int n = 1; n <= lines; ++n)
            file.write(QStringLiteral("L%1 two three four five six seven eight nine ten\r\n").arg(n).toLatin1());
    }
};

QVariant Send(GameArea &game, const QString &word, QVariant info1 = 0)
{
    QVariant info2 = 0;
    return game.Message(word, info1, info2);
}

struct Fixture {
    Framework framework;
    QPointer<GameArea> game = new GameArea;
    explicit Fixture(int numWords = 25)
    {
        framework.settings["NumWords1"] = QString::number(numWords);
        game->setQuorraFrameWork(&framework);
    }
    ~Fixture() { delete game; }
    QString FirstLine() const { return game->Text()->toPlainText().section('\n', 0, 0).section(' ', 0, 0); }
    // Plays one game to its end: start, read for `seconds`, finish.
    QString Play(int seconds)
    {
        if (!game) {
            game = new GameArea;
            game->setQuorraFrameWork(&framework);
        }
        Send(*game, "start", 1);
        const QString first = FirstLine();
        framework.seconds = seconds;
        framework.onGameOver = [this] { delete game; };
        game->Finish();
        return first;
    }
};

} // namespace

TEST(ReadingGameArea, EachPlayerKeepsABookmarkPerBookAndACurrentBook)
{
    Fixture t;
    t.framework.Book("Apple.txt", 10);
    t.framework.Book("Birch.TXT", 10);
    EXPECT_EQ(t.Play(60), "L1"); // player 1: lines 1 to 3, 30 words
    EXPECT_EQ(t.framework.sections["1"]["Apple"], "3");
    EXPECT_EQ(t.framework.sections["1"]["book"], "Apple");

    t.framework.player = 2;
    EXPECT_EQ(t.Play(60), "L1"); // a new player starts at the top
    t.framework.player = 1;
    EXPECT_EQ(t.Play(60), "L3"); // the last line read is read again as the next start
    EXPECT_EQ(t.framework.sections["1"]["Apple"], "5");

    // Player 2 switches to the other book: the switch is stored when the passage is done.
    t.framework.player = 2;
    t.game = new GameArea;
    t.game->setQuorraFrameWork(&t.framework);
    Send(*t.game, "start", 1);
    ASSERT_EQ(t.game->BookList()->count(), 2);
    t.game->ChooseBook("Birch");
    EXPECT_EQ(t.FirstLine(), "L1");
    t.framework.seconds = 30;
    t.framework.onGameOver = [&] { delete t.game; };
    t.game->Finish();
    EXPECT_EQ(t.framework.sections["2"]["book"], "Birch");
    EXPECT_EQ(t.framework.sections["2"]["Apple"], "3");
    EXPECT_EQ(t.framework.sections["2"]["Birch"], "3");
}

TEST(ReadingGameArea, ScoreIsHalfTheWordsPerMinuteAndAQuickFinishOnlyBeeps)
{
    Fixture t(250);
    t.framework.Book("Long.txt", 40);
    EXPECT_EQ(Send(*t.game, "score").toInt(), 0);
    Send(*t.game, "start", 1);
    EXPECT_EQ(t.game->CurrentPassage().words, 250);
    t.framework.log.clear();
    t.framework.seconds = 9;
    t.game->Finish();
    EXPECT_EQ(t.framework.log, QStringList{"playsound *lowbeep"});
    EXPECT_TRUE(t.framework.sections["1"].isEmpty());
    int score = -1;
    t.framework.onGameOver = [&] { score = Send(*t.game, "score").toInt(); };
    t.framework.seconds = 60;
    t.game->Finish();
    EXPECT_EQ(t.framework.log.mid(1), (QStringList{"playsound *ding", "gameover"}));
    EXPECT_EQ(score, 125);
}

TEST(ReadingGameArea, ABookThatIsGoneOrNotListedGivesTheFirstBook)
{
    const QString stored[] = {"Gone", "../GameSettings", "apple", ""};
    for (const QString &book : stored) {
        SCOPED_TRACE(book.toStdString());
        Fixture t;
        t.framework.Book("Apple.txt", 10);
        t.framework.Book("Cedar.txt", 10);
        t.framework.Book("odd=name.txt", 10); // could not be a settings key
        t.framework.sections["1"]["book"] = book;
        Send(*t.game, "start", 1);
        EXPECT_EQ(t.game->CurrentBook(), "Apple");
        EXPECT_EQ(t.game->BookList()->currentText(), "Apple");
        EXPECT_EQ(t.game->BookList()->count(), 2);
        EXPECT_TRUE(t.framework.errors.isEmpty());
    }
}

TEST(ReadingGameArea, NoBooksOrABookShorterThanAPassageShowAnError)
{
    Fixture none;
    Send(*none.game, "start", 1);
    EXPECT_EQ(none.framework.errors.size(), 2);
    none.framework.log.clear();
    none.game->Finish(); // nothing to finish
    EXPECT_TRUE(none.framework.log.isEmpty());
    EXPECT_EQ(Send(*none.game, "score").toInt(), 0);

    Fixture shortBook(500);
    shortBook.framework.Book("Short.txt", 10);
    shortBook.framework.Book("Tiny.txt", 0);
    Send(*shortBook.game, "start", 1);
    EXPECT_EQ(shortBook.framework.errors.size(), 2);
    shortBook.game->ChooseBook("Tiny");
    EXPECT_EQ(shortBook.framework.errors.size(), 4);
    shortBook.framework.seconds = 60;
    shortBook.game->Finish();
    EXPECT_FALSE(shortBook.framework.log.contains("gameover"));
}

TEST(ReadingGameArea, TheAddressShowsOnlyWhenOnline)
{
    for (bool online : {false, true}) {
        Fixture t;
        t.framework.Book("Apple.txt", 10);
        t.framework.online = online;
        t.framework.settings["BooksURL"] = "books.example.org";
        Send(*t.game, "start", 1);
        EXPECT_EQ(t.game->Url()->isVisibleTo(t.game), online);
        EXPECT_EQ(t.game->MoreBooks()->isVisibleTo(t.game), online);
        EXPECT_TRUE(t.game->Url()->text().contains("http://books.example.org"));
    }
}
