// The sudoku control on a fake framework: the host's words and their replies, the
// settings read once per start-up, a 4x4 game played to its end by presses on the board,
// "unload" in the middle of a generation, a saved game named on the command line and the
// solution export.
#include "BoardSurface.h"
#include "ControlPanel.h"
#include "GameArea.h"
#include "Module.h"
#include "TestSupport.h"
#include "testing/FakeFramework.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using tavish::GameArea;

namespace {

// The sudoku reads its own sections of the settings file.
class SudokuFramework : public kgame::testing::FakeFramework {
public:
    QMap<QString, QString> sections; // "Settings/Difficulty" -> value
    QStringList messages;            // MsgBox texts
    SudokuFramework()
    {
        sections = {{"Settings/HighlightSelectedNumber", "True"}, {"Settings/Language", "0"}};
        texts = {{"undo", "Undo"}, {"redo", "Redo"}};
    }
    QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override
    {
        if (cmd == "getsetting") {
            settingReads << info2.toString();
            return sections.value(info1.toString() + "/" + info2.toString());
        }
        return FakeFramework::Message(cmd, info1, info2);
    }
    int MsgBox(const QString &message, int style, QWidget *, QString *, int) override
    {
        messages << message;
        return (style & 4) ? 6 : 1;
    }
};

QVariant Send(GameArea &game, const QString &word, QVariant info1 = 0)
{
    QVariant info2 = 0;
    return game.Message(word, info1, info2);
}

struct Started {
    SudokuFramework framework;
    std::unique_ptr<GameArea> game = std::make_unique<GameArea>();
    explicit Started(QVariant key = 1, QStringList args = {"test"})
    {
        game->resize(552, 478);
        game->SetArguments(args);
        game->setQuorraFrameWork(&framework);
        if (key.isValid())
            Send(*game, "start", key);
    }
    ~Started()
    {
        if (game)
            Send(*game, "unload");
    }
    sudoku::Board &board() { return game->board(); }
};

void Press(GameArea &game, int x, int y, Qt::MouseButton button = Qt::LeftButton)
{
    tavish::BoardSurface *s = game.picDisplay();
    const double cell = s->cellSize() / 15.0;
    const QPointF at((x - 0.5) * cell, (y - 0.5) * cell);
    QMouseEvent press(QEvent::MouseButtonPress, at, s->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(s, &press);
}

} // namespace

TEST(TavishWords, StartPicksTheGridTypeByKey)
{
    const struct {
        QVariant key;
        int side;
    } cases[] = {{"1", 4}, {2.5, 6}, {"3", 6}, {"4", 8}, {5, 9}};
    for (const auto &c : cases) {
        Started s(c.key);
        EXPECT_EQ(s.board().side(), c.side) << c.key.toString().toStdString();
        EXPECT_TRUE(s.board().game.m_PuzzleOn);
        EXPECT_GT(s.board().game.EmptyAtStart, 0);
        EXPECT_EQ(s.game->ControlPanel1()->Keypad()->ButtonCount(), c.side);
        EXPECT_EQ(Send(*s.game, "score").toDouble(), 0.0);
    }
    for (const QVariant &key : {QVariant("6"), QVariant("0"), QVariant("four")}) {
        Started s(QVariant{});
        EXPECT_THROW(Send(*s.game, "start", key), std::exception) << key.toString().toStdString();
    }
}

TEST(TavishWords, OtherWordsRepliesAndKeys)
{
    Started s;
    EXPECT_FALSE(Send(*s.game, "changeskin").isValid());
    EXPECT_FALSE(Send(*s.game, "timeup").isValid());
    EXPECT_FALSE(Send(*s.game, "keypress", int('3')).isValid());
    EXPECT_EQ(s.board().ui.SelectedDigit, 3);
    EXPECT_TRUE(s.game->ControlPanel1()->Keypad()->PressedButton(3)->isVisibleTo(s.game.get()));
    Send(*s.game, "keypress", int('7')); // no such digit on a 4x4 grid
    EXPECT_EQ(s.board().ui.SelectedDigit, 0);
    EXPECT_EQ(s.game->ControlPanel1()->UndoButton()->Caption(), "Undo");
}

TEST(TavishWords, SettingsAreReadOncePerStartUp)
{
    Started s;
    const QStringList expected = {"Difficulty", "Language", "SoundOn", "ClickPencilledNumbers",
                                  "HighlightSelectedNumber", "NumberFollowsMouse", "NextNumber", "ShowAtStartup"};
    EXPECT_EQ(s.framework.settingReads, expected);
    Send(*s.game, "start", 1);
    EXPECT_EQ(s.framework.settingReads.size(), expected.size());
    EXPECT_TRUE(s.board().settings.HighlightSelectedNumber);

    // After "unload" the next board reads them again; a bad difficulty is kept in range.
    Send(*s.game, "unload");
    s.framework.sections["Settings/Difficulty"] = "-3";
    s.game = std::make_unique<GameArea>();
    s.game->setQuorraFrameWork(&s.framework);
    Send(*s.game, "start", 1);
    EXPECT_EQ(s.framework.settingReads.size(), 2 * expected.size());
    EXPECT_EQ(s.board().settings.Difficulty, 0);
}

TEST(TavishPlay, AFourByFourGameIsPlayedToTheEndByPresses)
{
    Started s;
    bool unloadedInside = false;
    s.framework.onGameOver = [&] {
        // The host asks for the score and unloads inside "gameover".
        s.framework.log << "score " + QString::number(Send(*s.game, "score").toDouble());
        Send(*s.game, "unload");
        unloadedInside = true;
    };
    sudoku::Board &b = s.board();
    const int empty = b.game.EmptyAtStart;
    // A pencil mark first, then undo it.
    Send(*s.game, "keypress", int('2'));
    int px = 0, py = 0;
    for (int k = 0; k < 16 && !px; ++k)
        if (b.game.Puzzle.cell(k) == 0) {
            px = k % 4 + 1;
            py = k / 4 + 1;
        }
    Press(*s.game, px, py, Qt::RightButton);
    EXPECT_TRUE(b.pencil(px, py, 2).Flag);
    s.game->Undo();
    EXPECT_FALSE(b.pencil(px, py, 2).Flag);

    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 4; ++x)
            if (b.game.Puzzle(x, y) == 0) {
                Send(*s.game, "keypress", int('0' + b.game.Solution(x, y)));
                Press(*s.game, x, y);
            }
    EXPECT_TRUE(unloadedInside);
    EXPECT_EQ(s.framework.log.filter("playsound *Click").size(), empty - 1); // the last one rings instead
    EXPECT_TRUE(s.framework.log.contains("playsound *ding"));
    EXPECT_TRUE(s.framework.log.contains("score 100"));
    EXPECT_EQ(s.framework.log.filter("gameover").size(), 1);
    EXPECT_TRUE(s.framework.log.contains("progress 100"));
    s.game.reset(); // already unloaded
}

TEST(TavishPlay, UnloadDuringGenerationStopsTheSearch)
{
    auto framework = std::make_unique<SudokuFramework>();
    auto *game = new GameArea;
    QPointer<GameArea> alive(game);
    game->resize(552, 478);
    game->setQuorraFrameWork(framework.get());
    int wordsDuring = 0;
    // The host's stop arrives while the 9x9 puzzle is being made: words, presses, then
    // "unload" and the removal of the control, as the host does it.
    QTimer::singleShot(0, [&] {
        ++wordsDuring;
        EXPECT_TRUE(game->isGenerating());
        EXPECT_EQ(Send(*game, "score").toDouble(), 0.0);
        Send(*game, "keypress", int('5'));
        Press(*game, 1, 1);
        Send(*game, "timeup");
        Send(*game, "unload");
        game->deleteLater();
    });
    EXPECT_NO_THROW(Send(*game, "start", 5));
    EXPECT_EQ(wordsDuring, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(tavish::module().FrameworkRef, nullptr);
    EXPECT_FALSE(tavish::module().Started);
}

TEST(TavishPlay, ASearchOutOfTimeIsTriedAgainThenReported)
{
    Started s(QVariant{});
    sudoku::test::FakeClock clock;
    clock.stepPerRead = 1.0; // every reading a second later: the deadline passes in the search
    s.board().setClock(&clock);
    try {
        Send(*s.game, "start", 5);
        FAIL() << "no error";
    } catch (const sudoku::EngineError &e) {
        EXPECT_EQ(e.number(), sudoku::EngineError::GenerationTimeout);
    }
    EXPECT_FALSE(s.board().game.m_PuzzleOn); // no half-made board to play
    EXPECT_EQ(s.board().game.Puzzle.countEmpty(), 81);
    s.board().setClock(nullptr);
}

TEST(TavishSavedGame, TheCommandLineGameSetsTheTypeAndANewPuzzleFollows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("saved game.sud");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Sudoku|1.0\r\n4242|0|12|True|False|1\r\n"
            "1|4|1|4|1|2|3|4|3|4|1|2|2|1|4|3|4|3|2|1\r\n"
            "1|4|1|4|1|2|0|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n"
            "1|4|1|4|1|2|3|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n\r\n");
    f.close();
    {
        Started s(5, {"kelvara", "--not-a-file", '"' + path + '"'});
        EXPECT_EQ(s.board().side(), 4); // the saved game's grid type
        EXPECT_NE(s.board().game.GameNumber, 4242); // and a puzzle made anew
        EXPECT_TRUE(s.framework.messages.isEmpty());
    }
    const struct {
        QByteArray bytes;
        const char *message;
    } bad[] = {{"Sudoku|1\r\n1|0|0|1|0|1\r\n0|3|1|4\r\n", "Error loading file: "},
               {"Sudo|1\r\n", "File was created with a different version of  Tavish\r\nor it isn't a valid file."}};
    for (const auto &c : bad) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        Started s(5, {"kelvara", path});
        EXPECT_EQ(s.board().side(), 9); // nothing of the file taken over
        ASSERT_EQ(s.framework.messages.size(), 1);
        EXPECT_TRUE(s.framework.messages[0].startsWith(c.message)) << s.framework.messages[0].toStdString();
    }
    EXPECT_EQ(tavish::SavedGameArgument({"kelvara", "", "/no/such/file"}), QString());
}

TEST(TavishWords, TheLanguageSettingNamesOnlyALibraryBesideThePlugIn)
{
    const struct {
        const char *setting, *file;
    } cases[] = {{"0", "0.dll"}, {"en-GB", "en-GB.dll"}, {"", ""}, {"../0", ""}, {"lang/0", ""},
                 {"C:\\0", ""}, {"0\n", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(tavish::LanguageFileName(c.setting), c.file) << c.setting;
}

TEST(TavishSavedGame, SolutionExport)
{
    Started s;
    QTemporaryDir dir;
    const QString path = dir.filePath("solution.csv");
    s.game->SaveCSV(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count(','), 15);
    EXPECT_EQ(bytes.left(1).toInt(), s.board().game.Solution(1, 1));

    s.game->SaveCSV(dir.filePath("no/such/folder/x.csv"));
    ASSERT_EQ(s.framework.messages.size(), 1);
    EXPECT_TRUE(s.framework.messages[0].startsWith("Error saving CSV file\r\n"));
}

// The installed settings make a fair game of every grid type at both skins' game-area
// sizes: a puzzle with empty cells, the board clear of the panel and inside the area. With
// KELVARA_RENDER_DIR set, each board is written there as a picture, part played: entries,
// pencil marks of both kinds, the chosen digit highlighted, a mistake shown by the check.
TEST(TavishData, EveryLevelFitsBothSkins)
{
    QSettings ini(QDir(TAVISH_DATA_DIR).filePath("GameSettings.ini"), QSettings::IniFormat);
    ASSERT_EQ(ini.value("config/component").toString(), "Tavish");
    const int levels = ini.value("config/levels").toInt();
    ASSERT_EQ(levels, 5);
    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    for (const QSize size : {QSize(552, 478), QSize(716, 646)})
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(QStringLiteral("level %1 at %2x%3").arg(level).arg(size.width()).arg(size.height()).toStdString());
            Started s(QVariant{});
            for (const QString &group : {QStringLiteral("Settings"), QStringLiteral("Tips")}) {
                ini.beginGroup(group);
                for (const QString &key : ini.childKeys())
                    s.framework.sections[group + "/" + key] = ini.value(key).toString();
                ini.endGroup();
            }
            tavish::module().Release(); // read the installed settings
            s.game->setQuorraFrameWork(&s.framework);
            s.game->resize(size);
            s.game->show(); // a hidden control would take its resize only when grabbed
            Send(*s.game, "start", level);
            sudoku::Board &b = s.board();
            ASSERT_GT(b.game.EmptyAtStart, 0);
            const QRect board = s.game->picDisplay()->geometry(), panel = s.game->ControlPanel1()->geometry();
            EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(board));
            EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(panel));
            EXPECT_LT(board.bottom(), panel.top());
            EXPECT_GE(s.game->picDisplay()->cellSize() / 15, 30); // room for the pencil marks
            if (render.isEmpty())
                continue;
            // Part of a game: two right entries, a wrong one, marks of both kinds, 2 chosen.
            const int n = b.side();
            std::vector<std::pair<int, int>> empty;
            for (int y = 1; y <= n; ++y)
                for (int x = 1; x <= n; ++x)
                    if (b.game.Puzzle(x, y) == 0)
                        empty.emplace_back(x, y);
            for (size_t i = 0; i < empty.size() && i < 3; ++i) {
                const auto [x, y] = empty[i];
                Send(*s.game, "keypress", int('0' + (i == 2 ? b.game.Solution(x, y) % n + 1 : b.game.Solution(x, y))));
                Press(*s.game, x, y);
            }
            for (size_t i = 3; i < empty.size() && i < 7; ++i)
                for (int d = 1; d <= n; d += (i % 2 ? 1 : 2)) {
                    Send(*s.game, "keypress", int('0' + d));
                    b.BoardClick(sudoku::Board::RightButton, d % 3 == 0 ? 1 : 0, empty[i].first, empty[i].second, 1);
                }
            Send(*s.game, "keypress", int('2'));
            QDir().mkpath(render);
            const QString name = QStringLiteral("sudoku-%1-%2x%3").arg(level).arg(size.width()).arg(size.height());
            s.game->grab().save(QDir(render).filePath(name + ".png"));
            if (level == 5) {
                b.ShowSolutions(false);
                s.game->grab().save(QDir(render).filePath(name + "-check.png"));
            }
        }
}
