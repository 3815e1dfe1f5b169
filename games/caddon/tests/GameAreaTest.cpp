/*
 * Unit tests of the spelling game's area driven through a fake host. Framework serves the game
 * folder from a temporary directory, keeps saved positions per level and can run a hook when a
 * sound is asked for. Fixture wires a scripted random source and the ten-word list into a fresh
 * GameArea. The tests send host commands ("start", "timeup", "score") through Send, click answer
 * buttons and end each answer's pause by calling NextRoundTimer directly. They then check the
 * captions, the saved positions, the host's log and any kel::Error thrown.
 */
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/MarkLog.h"
#include "testing/ScriptedRandom.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <core/Error.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using caddon::GameArea;
using kgame::testing::FakeFramework;
using kgame::testing::MarkLog;
using kgame::testing::ScriptedRandom;

namespace {

// A fake host on top of FakeFramework: it answers "gamepath" itself and keeps PlayerGameInfo in
// memory, and hands every other message to the base class, whose log lines ("playsound *buzz",
// "progress …", "gameover") the tests read.
class Framework : public FakeFramework {
public:
    // Deleted with the Framework, so each test's list files vanish with it; Write puts files here
    // and "gamepath" hands out this path with a trailing slash.
    QTemporaryDir folder;
    QMap<int, QString> saved; // PlayerGameInfo per level
    std::function<void()> onSound; // run as a sound is asked for, before it is logged
    // Only "gamepath" gets its reply here; "playsound" first runs the hook and then still goes to
    // the base class, so the base class logs the sound after the hook has run.
    QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override
    {
        if (cmd == "gamepath")
            return folder.path() + "/";
        if (cmd == "playsound" && onSound)
            onSound();
        return FakeFramework::Message(cmd, info1, info2);
    }
    // QMap::value gives an empty string for a level never saved, which is what a first game reads.
    QString PlayerGameInfo(int level) override { return saved.value(level); }
    // Logged before it is stored, so a test can check that the save comes before "gameover".
    void SetPlayerGameInfo(int level, const QString &text) override
    {
        log << QStringLiteral("save %1 %2").arg(level).arg(text);
        saved[level] = text;
    }
    // ASSERT_TRUE in a void helper returns only from this helper: the test is marked failed but
    // the caller goes on without the file.
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// Ten words: line n reads "wordn,wurdn,werdn".
QByteArray TenWords()
{
    // Each line is spaced around the second spelling, has its third in capitals and ends in CRLF,
    // so the captions "Word5", "Wurd5", "Werd5" prove trimming, one-capital formatting and CRLF
    // splitting.
    QByteArray list;
    for (int n = 1; n <= 10; ++n)
        list += QStringLiteral("word%1, wurd%1 ,WERD%1\r\n").arg(n).toLatin1();
    return list;
}

// GameAreaBase::Message takes both infos as non-const references, so both are passed as locals;
// info1 defaults to 0 for commands that carry no level.
QVariant Send(GameArea &game, const QString &word, QVariant info1 = 0)
{
    QVariant info2 = 0;
    return game.Message(word, info1, info2);
}

// The game owns the random source once SetRandomSource takes it, so `random` can be used only
// while `game` lives.
struct Fixture {
    Framework framework;
    ScriptedRandom *random = new ScriptedRandom;
    QPointer<GameArea> game = new GameArea;
    // Each word's shuffle puts the right spelling on button `right`.
    Fixture(int numWords, std::vector<int> rights)
    {
        // The pause after an answer is never left to run out: tests end it by calling
        // NextRoundTimer.
        framework.settings = {{"NumWords", QString::number(numWords)}, {"ShowWrongFor", "800"}};
        framework.Write("words1.txt", TenWords());
        // Three picks with range 3 for each word; the first decides the right spelling's button,
        // as in the Shuffle cases: picks {2,1,2} put it on button 2.
        for (int right : rights) {
            random->AddPick(right, 3);
            random->AddPick(1, 3);
            random->AddPick(2, 3);
        }
        game->SetRandomSource(std::unique_ptr<kgame::RandomSource>(random));
        game->setQuorraFrameWork(&framework);
    }
    // Deleting the game also frees the ScriptedRandom it owns.
    ~Fixture() { delete game; }
    void Click(int i) { emit game->AnswerButton(i)->Click(); }
    // The word shown: the right spelling's caption.
    QString Word() const { return Caption(game->RightIndex()); }
    QString Caption(int i) const { return game->AnswerButton(i)->Caption(); }
};

} // namespace

// FormatWord trims and leaves one capital, at the start: "WEDNSDAY" becomes "Wednsday", "o'CLOCK "
// becomes "O'clock" and a blank entry becomes empty.
TEST(CaddonGameArea, SpellingsShowTrimmedWithOneCapital)
{
    const std::pair<QString, QString> cases[] = {
        {" wednesday", "Wednesday"}, {"WEDNSDAY", "Wednsday"}, {"  ", ""}, {"o'CLOCK ", "O'clock"}};
    for (const auto &[text, shown] : cases)
        EXPECT_EQ(caddon::FormatWord(text), shown) << text.toStdString();
}

TEST(CaddonGameArea, AGameGoesOnFromTheSavedPositionAndStoresThePlaceAfterIt)
{
    Fixture t(3, {0, 1, 2});
    t.framework.saved[1] = "5";
    QString gameOverScore;
    // Reads the score at the moment "gameover" is sent, so it checks the score the host sees on
    // ending.
    t.framework.onGameOver = [&] { gameOverScore = Send(*t.game, "score").toString(); };
    EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
    Send(*t.game, "start", 1);
    // "start" seeds the random source exactly once.
    EXPECT_EQ(t.random->Seeds().size(), 1u);
    EXPECT_EQ(t.game->Position(), 5);
    EXPECT_EQ(t.Caption(0), "Word5");
    EXPECT_EQ(t.Caption(1), "Wurd5");
    EXPECT_EQ(t.Caption(2), "Werd5");

    t.Click(0); // right
    // A click during the pause after an answer changes nothing; the next caption check shows the
    // round did not move on.
    t.Click(1); // during the pause: nothing
    t.game->NextRoundTimer();
    // The second word's picks {1,1,2} put its right spelling on button 1.
    EXPECT_EQ(t.Caption(1), "Word6");
    // Button 0 holds a wrong spelling of word 6.
    t.Click(0); // wrong
    t.game->NextRoundTimer();
    EXPECT_EQ(t.Caption(2), "Word7");
    t.Click(2);
    // The last answer alone does not save; the position is stored only when its pause ends.
    EXPECT_EQ(t.framework.saved[1], "5"); // stored when the last pause ends
    t.game->NextRoundTimer();
    EXPECT_EQ(t.framework.saved[1], "8");
    EXPECT_EQ(t.framework.log.mid(t.framework.log.size() - 2), QStringList({"save 1 8", "gameover"}));
    EXPECT_DOUBLE_EQ(gameOverScore.toDouble(), 200.0 / 3);
    EXPECT_EQ(t.framework.log.filter("progress"), (QStringList{"progress " + QString::number(100.0 / 3),
                                                                "progress " + QString::number(200.0 / 3), "progress 100"}));
}

// Word 1's picks {2,1,2} put the right spelling on button 2, so a click on 0 is wrong: the cross
// goes by button 0 and the tick by button 2, each flush with the button's right edge and centred
// on it vertically.
TEST(CaddonGameArea, MarksStandInsideTheButtonsRightEnds)
{
    Fixture t(5, {2, 0});
    Send(*t.game, "start", 1);
    t.framework.log.clear();
    t.Click(0);
    EXPECT_TRUE(t.framework.log.contains("playsound *buzz"));
    const auto inside = [&](cTransPictureBox *mark, int button) {
        const QRect b = t.game->AnswerButton(button)->geometry();
        EXPECT_TRUE(mark->isVisibleTo(t.game));
        EXPECT_EQ(mark->geometry().right(), b.right());
        EXPECT_EQ(mark->geometry().center().y(), b.center().y());
    };
    inside(t.game->WrongMark(), 0);
    inside(t.game->RightMark(), 2);
    t.game->NextRoundTimer();
    // Ending the pause hides the tick again.
    EXPECT_FALSE(t.game->RightMark()->isVisibleTo(t.game));
}

TEST(CaddonGameArea, TimeUpStoresThePositionAsItStands)
{
    // The word on the board when the clock runs out is offered again next time, answered
    // or not; only a game played to its end moves on past its last word.
    Fixture t(10, {0, 0, 0});
    t.framework.saved[1] = "9";
    Send(*t.game, "start", 1);
    Send(*t.game, "timeup");
    EXPECT_EQ(t.framework.saved[1], "9");
    t.Click(0);
    Send(*t.game, "timeup"); // in the pause after an answer
    EXPECT_EQ(t.framework.saved[1], "9");
    t.game->NextRoundTimer(); // the list's last word
    t.Click(1);
    Send(*t.game, "timeup");
    // Word 10 was on the board when time ran out, so 10 is stored and the next game offers it
    // again.
    EXPECT_EQ(t.framework.saved[1], "10");
    // Nothing else changes: the pause still ends, while the host shows the result, on the
    // next word and without a box.
    t.game->NextRoundTimer();
    EXPECT_TRUE(t.framework.errors.isEmpty());
    EXPECT_EQ(t.Word(), "Word1");
    EXPECT_EQ(t.framework.saved[1], "10");

    Fixture next(10, {0});
    next.framework.saved[1] = "10";
    Send(*next.game, "start", 1);
    EXPECT_EQ(next.Word(), "Word10");
}

TEST(CaddonGameArea, AGameEndingOnTheListsLastWordGoesOnFromItsTop)
{
    Fixture t(2, {0, 0});
    t.framework.saved[1] = "9";
    Send(*t.game, "start", 1);
    t.Click(0);
    t.game->NextRoundTimer();
    t.Click(0);
    t.game->NextRoundTimer();
    EXPECT_EQ(t.framework.saved[1], "11");

    Fixture next(10, {0});
    next.framework.saved[1] = "11";
    Send(*next.game, "start", 1);
    EXPECT_EQ(next.Word(), "Word1");
}

TEST(CaddonGameArea, AnAnswerIsCountedSoundedAndMarkedInItsOrder)
{
    // Right: counted, "*ding", then the tick. Wrong: the cross, the tick, then "*buzz".
    const struct {
        int click;
        QStringList events;
    } cases[] = {
        {0, {"score 100", "playsound *ding", "tick", "progress 100"}},
        {1, {"cross", "tick", "score 0", "playsound *buzz", "progress 100"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.click);
        Fixture t(1, {0});
        Send(*t.game, "start", 1);
        // MarkLog adds "tick" and "cross" to the host's log as the marks appear, so marks, sounds
        // and scores are ordered in one list.
        MarkLog marks(t.framework.log, t.game->RightMark(), t.game->WrongMark());
        // The hook logs the score as the sound is asked for, so "score 100" before "playsound
        // *ding" shows that the answer was counted first.
        t.framework.onSound = [&] { t.framework.log << "score " + Send(*t.game, "score").toString(); };
        t.framework.log.clear();
        t.Click(c.click);
        EXPECT_EQ(t.framework.log, c.events);
    }
}

// Each bad list throws kel::Error from "start" naming the reason. Afterwards no host error is
// logged, the buttons stay hidden, the score is 0 and "timeup" saves nothing.
TEST(CaddonGameArea, ListsThatCannotMakeAGameGoBackToTheHost)
{
    // The host says why and closes the game: one without a word could never end.
    const std::tuple<const char *, QByteArray, QString> cases[] = {
        {"empty", "", "needs at least two lines"},
        {"one line", "receive,recieve,receeve\r\n", "needs at least two lines"},
        {"short lines", "receive,recieve\r\nfriend\r\n\r\n", "(words1.txt)"},
        {"over the cap", QByteArray(GameArea::MaxListBytes + 1, 'a'), "words1.txt cannot be read, or is larger than 4 MB"},
    };
    for (const auto &[name, list, why] : cases) {
        SCOPED_TRACE(name);
        // No picks are scripted, because none of these lists reaches a shuffle; the Write below
        // replaces the good list.
        Fixture t(5, {});
        t.framework.Write("words1.txt", list);
        try {
            Send(*t.game, "start", 1);
            ADD_FAILURE() << "started";
        } catch (const kel::Error &error) {
            EXPECT_TRUE(error.description().contains(why)) << error.description().toStdString();
        }
        EXPECT_TRUE(t.framework.errors.isEmpty());
        EXPECT_FALSE(t.game->AnswerButton(0)->isVisibleTo(t.game));
        EXPECT_EQ(Send(*t.game, "score").toDouble(), 0.0);
        Send(*t.game, "timeup");
        EXPECT_TRUE(t.framework.saved.isEmpty());
    }
    // Level 2 looks for words2.txt, and only words1.txt was written.
    Fixture missing(5, {});
    EXPECT_THROW(Send(*missing.game, "start", 2), kel::Error); // there is no words2.txt
}

// Each pass makes one skin step throw kel::Error in turn; the expected log shows that all seven
// steps still ran in order: background, title, three buttons and two pictures.
TEST(CaddonGameArea, EachSkinStepIgnoresItsOwnError)
{
    // A skin without a tick picture (or any one part) still starts and plays.
    class Failing : public Framework {
    public:
        QString failing;
        void DrawBackground(KelvaraHdc hdc) override
        {
            Fail("background");
            Framework::DrawBackground(hdc);
        }
        QString LangString(const QString &key) override
        {
            Fail("title");
            return Framework::LangString(key);
        }
        void SkinButton(QObject *button, const QString &name) override
        {
            Fail("button");
            Framework::SkinButton(button, name);
        }
        QImage GetPicture(const QString &name) override
        {
            Fail(name);
            return Framework::GetPicture(name);
        }
        void Fail(const QString &step)
        {
            log << "step " + step;
            if (step == failing)
                throw kel::Error(53, "GetPicture", "File not found: Images/" + step);
        }
    };
    for (const QString step : {"background", "title", "button", "Right.gif", "Wrong.gif"}) {
        SCOPED_TRACE(step.toStdString());
        Failing framework;
        framework.failing = step;
        framework.settings = {{"NumWords", "2"}, {"ShowWrongFor", "800"}};
        framework.Write("words1.txt", TenWords());
        QPointer<GameArea> game = new GameArea;
        game->setQuorraFrameWork(&framework);
        framework.log.clear();
        Send(*game, "start", 1);
        // Every step ran, in order, and the first word is up.
        EXPECT_EQ(framework.log.filter("step "), QStringList({"step background", "step title", "step button", "step button",
                                                              "step button", "step Right.gif", "step Wrong.gif"}));
        EXPECT_TRUE(game->AnswerButton(0)->isVisibleTo(game));
        EXPECT_GE(game->RightIndex(), 0);
        // When LangString throws, the title falls back to the English question.
        if (step == "title") {
            EXPECT_EQ(game->Title()->Caption(), "Which of these is the correct spelling of the word?");
        }
        delete game;
    }
}

// The list is exactly MaxListBytes long and ends in a line of commas that SplitSpellings refuses.
TEST(CaddonGameArea, AListAtItsCapPlays)
{
    // 4 MB of lines, the saved place near the end: read a line at a time, never held whole.
    Fixture t(2, {0, 0});
    QByteArray list;
    list.reserve(GameArea::MaxListBytes);
    const QByteArray line = "word,wurd,werd\n";
    while (list.size() + line.size() <= GameArea::MaxListBytes)
        list += line;
    list += QByteArray(GameArea::MaxListBytes - list.size(), ','); // a last line without words
    ASSERT_EQ(list.size(), GameArea::MaxListBytes);
    t.framework.Write("words1.txt", list);
    // The full lines number MaxListBytes / 15 by integer division and the comma padding adds one
    // more line, so lines - 1 is the last full line.
    const int lines = int(GameArea::MaxListBytes / line.size()) + 1;
    t.framework.saved[1] = QString::number(lines - 1);
    Send(*t.game, "start", 1);
    EXPECT_EQ(t.game->Position(), lines - 1);
    EXPECT_EQ(t.Caption(0), "Word");
    t.Click(0);
    t.game->NextRoundTimer();
    EXPECT_EQ(t.game->Position(), 1); // the last line cannot be used: round to the top
}

// Unlike a throwing LangString, an empty language text is shown as it is, with no fallback.
TEST(CaddonGameArea, TheTitleIsTheLanguagesTextEvenWhenEmpty)
{
    for (const QString text : {"Welches Wort ist richtig geschrieben?", ""}) {
        Fixture t(5, {0});
        t.framework.texts = {{"title", text}};
        Send(*t.game, "start", 1);
        EXPECT_EQ(t.game->Title()->Caption(), text);
    }
}

// With both words1.txt and words10.txt in the folder, a level 1 game shows the first line of
// words10.txt.
TEST(CaddonGameArea, TheLanguageListComesFirst)
{
    Fixture t(5, {0});
    t.framework.Write("words10.txt", "colour,color,culour\ncentre,center,sentre\n");
    Send(*t.game, "start", 1);
    EXPECT_EQ(t.Caption(0), "Colour");
}
