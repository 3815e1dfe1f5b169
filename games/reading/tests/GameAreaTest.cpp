#include "GameArea.h"
#include "testing/FakeFramework.h"

#include <VarnelButton.h>
#include <core/Error.h>
#include <gdi/Gdi.h>
#include <ini/IniFile.h>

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
    // When set, the per-player sections live in this settings file, as the host keeps them.
    QString iniFile;
    QString GetSetting(const QString &section, const QString &name) override
    {
        return iniFile.isEmpty() ? sections.value(section).value(name) : ini::ReadString(iniFile, section, name);
    }
    void SaveSetting(const QString &section, const QString &name, const QString &value) override
    {
        if (iniFile.isEmpty())
            sections[section][name] = value;
        else
            ini::WriteString(iniFile, section, name, value);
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

// Names as people give their books: every name the settings file can hold as a key is
// listed, and chosen and bookmarked by that name from one game to the next. Only names it
// cannot hold are left out.
TEST(ReadingGameArea, BooksNamedWithSemicolonsOrBracketsKeepTheirPlace)
{
    Fixture t;
    t.framework.iniFile = t.framework.folder.filePath("GameSettings.ini");
    for (const char *name : {"Apple.txt", "Tom; Jerry.txt", "Poems [selected].txt", "[x].txt", "a=b.txt", " ;x.txt"})
        t.framework.Book(name, 10);
    const auto newGame = [&] {
        t.game = new GameArea;
        t.game->setQuorraFrameWork(&t.framework);
        Send(*t.game, "start", 1);
    };
    for (const QString book : {"Tom; Jerry", "Poems [selected]"}) {
        SCOPED_TRACE(book.toStdString());
        newGame();
        QStringList listed;
        for (int i = 0; i < t.game->BookList()->count(); ++i)
            listed << t.game->BookList()->itemText(i);
        EXPECT_EQ(listed, QStringList({"Apple", "Poems [selected]", "Tom; Jerry"}));
        t.game->ChooseBook(book);
        ASSERT_EQ(t.game->CurrentBook(), book);
        EXPECT_EQ(t.FirstLine(), "L1");
        t.framework.seconds = 60;
        t.framework.onGameOver = [&] { delete t.game; };
        t.game->Finish();
        ASSERT_TRUE(t.game.isNull());

        // The next game: the same book, from its bookmark.
        newGame();
        EXPECT_EQ(t.game->CurrentBook(), book);
        EXPECT_EQ(t.game->BookList()->currentText(), book);
        EXPECT_EQ(t.FirstLine(), "L3");
        delete t.game;
    }
    EXPECT_EQ(ini::ReadString(t.framework.iniFile, "1", "Tom; Jerry"), "3");
    EXPECT_EQ(ini::ReadString(t.framework.iniFile, "1", "Poems [selected]"), "3");
    EXPECT_EQ(ini::ReadString(t.framework.iniFile, "1", "book"), "Poems [selected]");
    EXPECT_TRUE(t.framework.errors.isEmpty()) << t.framework.errors.join(' ').toStdString();
}

TEST(ReadingGameArea, NoBooksOrABookShorterThanAPassageGoBackToTheHost)
{
    const auto Start = [](Fixture &t) {
        try {
            Send(*t.game, "start", 1);
        } catch (const kel::Error &error) {
            return error.description();
        }
        return QString();
    };
    Fixture none;
    EXPECT_EQ(Start(none), "There are no books (.txt files) in the game's books folder.");
    EXPECT_TRUE(none.framework.errors.isEmpty());
    none.framework.log.clear();
    none.game->Finish(); // nothing to finish
    EXPECT_TRUE(none.framework.log.isEmpty());
    EXPECT_EQ(Send(*none.game, "score").toInt(), 0);

    Fixture shortBook(500);
    shortBook.framework.Book("Short.txt", 10);
    shortBook.framework.Book("Tiny.txt", 0);
    EXPECT_EQ(Start(shortBook), "Short: This book holds fewer words than one passage (500).");
    // Chosen in the game, a book that gives no passage is the game's own message.
    shortBook.game->ChooseBook("Tiny");
    EXPECT_EQ(shortBook.framework.errors.size(), 2);
    shortBook.framework.seconds = 60;
    shortBook.game->Finish();
    EXPECT_FALSE(shortBook.framework.log.contains("gameover"));
}

TEST(ReadingGameArea, ALargeWordCountIsTakenAsGivenUpToThePassagesBounds)
{
    const struct {
        int numWords;
        int bookLines; // of ten words each
        int lastLine;  // of the passage shown
    } cases[] = {{10001, 1100, 1001}, {19000, 2100, 1900},
                 // Lines 1 to 1983 reach the passage's byte bound.
                 {2147483647, 2100, 1983}};
    for (const auto &c : cases) {
        Fixture t(c.numWords);
        t.framework.Book("Big.txt", c.bookLines);
        Send(*t.game, "start", 1);
        EXPECT_TRUE(t.framework.errors.isEmpty()) << c.numWords;
        const QStringList lines = t.game->Text()->toPlainText().split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), c.lastLine) << c.numWords;
        EXPECT_TRUE(lines.value(c.lastLine - 1).startsWith(QStringLiteral("L%1 ").arg(c.lastLine))) << c.numWords;
    }
}

TEST(ReadingGameArea, TheAddressAndMoreBooksFollowTheOnlineFlag)
{
    for (bool online : {false, true}) {
        for (const QString url : {"books.example.org", ""}) {
            Fixture t;
            t.framework.Book("Apple.txt", 10);
            t.framework.online = online;
            t.framework.settings["BooksURL"] = url;
            Send(*t.game, "start", 1);
            EXPECT_EQ(t.game->Url()->isVisibleTo(t.game), online);
            EXPECT_EQ(t.game->MoreBooks()->isVisibleTo(t.game), online);
            if (online) {
                EXPECT_TRUE(t.game->Url()->text().contains("http://" + url));
            }
        }
    }
}

TEST(ReadingGameArea, BooksAtTheCapWithOneLineOrManyLines)
{
    // 16 MB each: a book that is one line (taken in pieces broken at blanks) and one of many
    // short lines with the bookmark on its last line. Neither is held whole.
    const qint64 cap = 16 << 20;
    QByteArray oneLine;
    oneLine.reserve(cap);
    while (oneLine.size() + 6 <= cap)
        oneLine += "word, ";
    oneLine += QByteArray(cap - oneLine.size(), 'x');
    QByteArray manyLines;
    manyLines.reserve(cap);
    while (manyLines.size() + 30 <= cap)
        manyLines += "six words on every line here\r\n";
    manyLines += QByteArray(cap - manyLines.size(), 'y');
    ASSERT_EQ(oneLine.size(), cap);
    ASSERT_EQ(manyLines.size(), cap);

    Fixture t(100);
    for (const auto &[name, bytes] : {std::pair{"One", oneLine}, std::pair{"Many", manyLines}}) {
        QFile file(t.framework.folder.filePath(QStringLiteral("books/%1.txt").arg(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const int manyCount = int(cap / 30) + 1; // the last line is one word
    t.framework.sections["1"]["Many"] = QString::number(manyCount);
    t.framework.sections["1"]["book"] = "One";
    Send(*t.game, "start", 1);
    EXPECT_EQ(t.game->CurrentBook(), "One");
    const reading::Passage &one = t.game->CurrentPassage();
    EXPECT_EQ(one.firstLine, 1);
    EXPECT_EQ(one.lastLine, 1); // the first piece already holds 100 words
    EXPECT_LE(one.text.size(), reading::MaxPassageBytes + 1);
    EXPECT_GE(one.words, 100);

    t.game->ChooseBook("Many");
    const reading::Passage &many = t.game->CurrentPassage();
    EXPECT_TRUE(t.framework.errors.isEmpty());
    // The bookmark's passage runs out at the end of the book: one from the top instead.
    EXPECT_EQ(many.firstLine, 1);
    EXPECT_EQ(many.lastLine, 17); // 102 words
}

TEST(ReadingGameArea, ABookWithAParagraphALineKeepsItsParagraphsWhole)
{
    // Paragraphs of about 3,000 bytes (about 500 words), each on one line, as an editor
    // that wraps lines only on screen writes them.
    QByteArray book;
    for (int n = 1; n <= 6; ++n) {
        QByteArray paragraph = "Chapter " + QByteArray::number(n) + ".";
        while (paragraph.size() < 3000)
            paragraph += " The barge went slowly down the canal past the mill.";
        book += paragraph + "\r\n";
    }
    Fixture t(800);
    QFile file(t.framework.folder.filePath("books/Canal.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(book);
    file.close();
    t.framework.sections["1"]["Canal"] = "3";
    Send(*t.game, "start", 1);
    const reading::Passage &p = t.game->CurrentPassage();
    EXPECT_EQ(p.firstLine, 3);
    EXPECT_EQ(p.lastLine, 4);
    const QStringList lines = t.game->Text()->toPlainText().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Chapter 3.")) << lines[0].left(20).toStdString();
    EXPECT_TRUE(lines[1].startsWith("Chapter 4."));
    EXPECT_TRUE(lines[1].endsWith("mill."));
    t.framework.seconds = 120;
    t.game->Finish();
    EXPECT_EQ(t.framework.sections["1"]["Canal"], "4");
}

TEST(ReadingGameArea, ThousandsOfEmptyLinesMakeNoHugePassage)
{
    Fixture t(100);
    QFile file(t.framework.folder.filePath("books/Gaps.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1 << 20, '\n') + "one two three\n");
    file.close();
    Send(*t.game, "start", 1);
    EXPECT_EQ(t.game->CurrentPassage().text, std::string(reading::MaxPassageLines, '\n'));
    EXPECT_EQ(t.game->CurrentPassage().words, 0);
}

namespace {

// A background of one colour as large as the skin's game area; a new skin brings another.
class SkinFramework : public Framework {
public:
    QSize area;
    QColor colour;
    void DrawBackground(KelvaraHdc destHdc) override
    {
        QImage bg(area, QImage::Format_RGB32);
        bg.fill(colour);
        gdi::DrawImage(destHdc, 0, 0, bg.width(), bg.height(), bg);
    }
};

} // namespace

// The game keeps the skin it started in: "changeskin" changes nothing, the picture included.
TEST(ReadingGameArea, ASkinChangeInMidGameIsIgnored)
{
    SkinFramework framework;
    framework.settings["NumWords1"] = "25";
    framework.Book("Canal.txt", 40);
    framework.area = QSize(716, 602);
    framework.colour = QColor(240, 236, 220);
    framework.texts["finished"] = "Finished";
    GameArea game;
    game.setQuorraFrameWork(&framework);
    game.show();
    game.resize(framework.area);
    Send(game, "start", 1);
    const QImage before = game.image();
    framework.area = QSize(552, 434);
    framework.colour = QColor(40, 60, 90);
    framework.texts["finished"] = "Fertig";
    framework.log.clear();
    Send(game, "changeskin");
    EXPECT_TRUE(framework.log.isEmpty()) << framework.log.join(", ").toStdString();
    EXPECT_EQ(game.findChild<VarnelButton *>()->Caption(), "Finished");
    EXPECT_TRUE(game.image() == before);
}

TEST(ReadingGameArea, TheFinishCaptionIsTheLanguagesTextEvenWhenEmpty)
{
    for (const QString text : {"Fertig", ""}) {
        Fixture t;
        t.framework.Book("Apple.txt", 10);
        t.framework.texts["finished"] = text;
        Send(*t.game, "start", 1);
        EXPECT_EQ(t.game->findChild<VarnelButton *>()->Caption(), text);
    }
}
