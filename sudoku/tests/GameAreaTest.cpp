// The sudoku control on a fake framework: the host's words and their replies, the
// settings read once per start-up, a 4x4 game played to its end by presses on the board,
// "unload" in the middle of a generation, a saved game named on the command line and the
// solution export.
#include "BoardSurface.h"
#include "ControlPanel.h"
#include "GameArea.h"
#include "Module.h"
#include "NamedPipe.h"
#include "SavedGame.h"
#include "TestSupport.h"
#include "testing/FakeFramework.h"

#include <Dispatch.h>
#include <PropertyBag.h>
#include <VarnelButton.h>
#include <core/Error.h>
#include <cTransPictureBox.h>
#include <richtext/RtfReader.h>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaClassInfo>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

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

// Info1's leading number past 32 bits is an Overflow, for "start" and "keypress" alike:
// no grid type is looked up and no key pressed. Within 32 bits a number names no grid
// type or no key, as any other would.
TEST(TavishWords, AnInfo1Past32BitsIsAnOverflow)
{
    const struct {
        QVariant info1;
        bool overflow;
    } cases[] = {{2147483648.0, true},
                 {qint64(-2147483649LL), true},
                 {"99999999999abc", true},
                 {" 1e10", true},
                 {2147483647.5, true}, // halves to even: 2147483648
                 {2147483647, false},
                 {qint64(-2147483648LL), false},
                 {"2147483647abc", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.info1.toString().toStdString());
        Started unstarted(QVariant{});
        try {
            Send(*unstarted.game, "start", c.info1);
            ADD_FAILURE() << "started";
        } catch (const kel::Error &e) {
            EXPECT_TRUE(c.overflow);
            EXPECT_EQ(e.number(), kel::Error::Overflow);
            EXPECT_EQ(e.description(), "Overflow");
        } catch (const sudoku::EngineError &e) {
            EXPECT_FALSE(c.overflow);
            EXPECT_EQ(e.number(), sudoku::EngineError::InvalidCall);
        }
        EXPECT_FALSE(unstarted.board().game.m_PuzzleOn);

        Started s;
        Send(*s.game, "keypress", int('3'));
        if (c.overflow) {
            try {
                Send(*s.game, "keypress", c.info1);
                ADD_FAILURE() << "no error";
            } catch (const kel::Error &e) {
                EXPECT_EQ(e.number(), kel::Error::Overflow);
                EXPECT_EQ(e.description(), "Overflow");
            }
            EXPECT_EQ(s.board().ui.SelectedDigit, 3); // the keypad as it was
        } else {
            EXPECT_FALSE(Send(*s.game, "keypress", c.info1).isValid());
            EXPECT_EQ(s.board().ui.SelectedDigit, 0); // no such key
        }
    }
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

    // After "unload" the next board reads them again. A difficulty below 0 stays and the
    // generator refuses it; the start fails, as the host's failed start reports.
    Send(*s.game, "unload");
    s.framework.sections["Settings/Difficulty"] = "-3";
    s.game = std::make_unique<GameArea>();
    s.game->setQuorraFrameWork(&s.framework);
    try {
        Send(*s.game, "start", 1);
        ADD_FAILURE() << "a difficulty of -3 started";
    } catch (const sudoku::EngineError &e) {
        EXPECT_EQ(e.number(), sudoku::EngineError::SubscriptRange);
    }
    EXPECT_EQ(s.framework.settingReads.size(), 2 * expected.size());
    EXPECT_EQ(s.board().settings.Difficulty, -3);
}

// A difficulty past 32 bits is an Overflow, not 0. The module is then not started: every
// start reads the settings again and reports the same error until the setting is mended.
TEST(TavishWords, ADifficultyPast32BitsFailsEveryStartUntilMended)
{
    Started s;
    Send(*s.game, "unload");
    s.framework.sections["Settings/Difficulty"] = "99999999999";
    for (int round = 0; round < 2; ++round) {
        s.game = std::make_unique<GameArea>();
        try {
            s.game->setQuorraFrameWork(&s.framework);
            Send(*s.game, "start", 1);
            ADD_FAILURE() << "started";
        } catch (const kel::Error &e) {
            EXPECT_EQ(e.number(), kel::Error::Overflow) << round;
        }
    }
    s.framework.sections["Settings/Difficulty"] = "0";
    s.game = std::make_unique<GameArea>();
    s.game->setQuorraFrameWork(&s.framework);
    Send(*s.game, "start", 1);
    EXPECT_TRUE(s.board().game.m_PuzzleOn);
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

// A clock whose deadline passes as the removal of givens begins, so none goes: for the
// first `times` generations.
class RemovalOutOfTime : public sudoku::test::FakeClock {
public:
    RemovalOutOfTime(const sudoku::Board &board, int times) : m_board(board), m_times(times) {}
    double monotonicSeconds() override
    {
        const sudoku::Grid &givens = m_board.game.Puzzle;
        const int n = givens.side();
        const bool removing = m_board.isGenerating() && n > 0 && givens.countEmpty() < n * n;
        if (removing && !m_jumped && m_times > 0) {
            now += 31;
            m_jumped = true;
            --m_times;
        } else if (!removing) {
            m_jumped = false;
        }
        return FakeClock::monotonicSeconds();
    }
    int jumpsLeft() const { return m_times; }

private:
    const sudoku::Board &m_board;
    int m_times;
    bool m_jumped = false;
};

// A start whose puzzle leaves nothing to fill tries once more, then fails: no full grid of
// givens is offered as a game.
TEST(TavishPlay, APuzzleWithNothingToFillIsTriedAgainThenReported)
{
    for (const int times : {1, 2}) {
        Started s(QVariant{});
        RemovalOutOfTime clock(s.board(), times);
        s.board().setClock(&clock);
        if (times == 1) {
            EXPECT_NO_THROW(Send(*s.game, "start", 5));
            EXPECT_EQ(clock.jumpsLeft(), 0);
            EXPECT_TRUE(s.board().game.m_PuzzleOn);
            EXPECT_GT(s.board().game.EmptyAtStart, 0);
        } else {
            try {
                Send(*s.game, "start", 5);
                ADD_FAILURE() << "no error";
            } catch (const sudoku::EngineError &e) {
                EXPECT_EQ(e.number(), sudoku::EngineError::GenerationTimeout);
            }
            EXPECT_EQ(clock.jumpsLeft(), 0);
            EXPECT_FALSE(s.board().game.m_PuzzleOn);
        }
        s.board().setClock(nullptr);
    }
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
        int key, side;
    } bad[] = {// The state line names the grid type and holds before the bad grid line is read.
               {"Sudoku|1\r\n1|0|0|1|0|1\r\n0|3|1|4\r\n", "Error loading file: ", 5, 4},
               {"Sudoku|1\r\n1|0|0|1|0|5\r\n0|3|1|4\r\n", "Error loading file: ", 1, 9},
               {"Sudo|1\r\n", "File was created with a different version of  Tavish\r\nor it isn't a valid file.", 5, 9}};
    for (const auto &c : bad) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        Started s(c.key, {"kelvara", path});
        EXPECT_EQ(s.board().side(), c.side);
        EXPECT_TRUE(s.board().game.m_PuzzleOn); // and a new puzzle to play
        ASSERT_EQ(s.framework.messages.size(), 1);
        EXPECT_TRUE(s.framework.messages[0].startsWith(c.message)) << s.framework.messages[0].toStdString();
    }
    // Only options are skipped; the rest is the path, a path with spaces perhaps in pieces.
    const struct {
        QStringList arguments;
        QString path;
    } arguments[] = {{{"kelvara"}, ""},
                     {{"kelvara", "--gtest_filter=Tavish*", "-reverse", ""}, ""},
                     {{"kelvara", "/no/such/file"}, "/no/such/file"},
                     {{"kelvara", "-style", "\"/saved/a b.sud\""}, "/saved/a b.sud"},
                     {{"kelvara", "/saved/a", "b.sud", "--x"}, "/saved/a b.sud"}};
    for (const auto &c : arguments)
        EXPECT_EQ(tavish::SavedGameArgument(c.arguments), c.path) << c.arguments.join(',').toStdString();

    // A header without a version, or a state field that is no number, ends the start:
    // the error reaches the host.
    for (const QByteArray bytes : {QByteArray("Sudoku\r\n"), QByteArray("Sudoku|1\r\nx|0|0|1|0|1\r\n")}) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        Started s(QVariant{}, {"kelvara", path});
        EXPECT_THROW(Send(*s.game, "start", 5), std::exception) << bytes.constData();
        EXPECT_FALSE(s.board().game.m_PuzzleOn);
    }

    // So does a path that names no file, or names a folder; a path in pieces is read.
    for (const QString &missing : {dir.filePath("no such game.sud"), dir.path()}) {
        Started s(QVariant{}, {"kelvara", missing});
        try {
            Send(*s.game, "start", 5);
            ADD_FAILURE() << "no error for " << missing.toStdString();
        } catch (const std::exception &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(missing)) << e.what();
        }
        EXPECT_FALSE(s.board().game.m_PuzzleOn);
    }
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("Sudoku|1\r\n1|0|0|1|0|2\r\n");
    f.close();
    Started pieces(5, {"kelvara", dir.filePath("saved"), "game.sud"});
    EXPECT_EQ(pieces.board().side(), 6);
    EXPECT_TRUE(pieces.board().game.m_PuzzleOn);
}

// A saved game an editor added to plays whatever the file's size: only the game's own
// lines are read. A line it needs over the line bound fails as any bad line does: in the
// state line the start ends, in a grid line the load box shows.
TEST(TavishSavedGame, LinesAfterTheGameAreNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("saved game.sud");
    const QByteArray header = "Sudoku|1.0\r\n", state = "4242|0|12|True|False|1\r\n";
    const QByteArray givens = "1|4|1|4|1|2|3|4|3|4|1|2|2|1|4|3|4|3|2|1\r\n"
                              "1|4|1|4|1|2|0|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n";
    const QByteArray guesses = "1|4|1|4|1|2|3|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n\r\n";
    const QByteArray overBound(qsizetype(sudoku::MaxSavedLine) + 1, '0');
    QByteArray notes; // 100 KB, one line longer than any of a game
    notes += "Notes|" + QByteArray(3 * qsizetype(sudoku::MaxSavedLine), '-') + "\r\n";
    while (notes.size() < 100 * 1024)
        notes += "Tried 3 in the corner first, then the twos.\r\n";
    const struct {
        const char *name;
        QByteArray bytes;
        const char *error, *box;
    } cases[] = {
        {"the game, then notes", header + state + givens + guesses + notes, nullptr, nullptr},
        {"a state line over the bound", header + "4242|0|12|True|False|1|" + overBound + "\r\n" + givens + guesses + notes,
         "A line is too long.", nullptr},
        {"a grid line over the bound", header + state + givens + "1|4|1|4|" + overBound + "\r\n\r\n" + notes, nullptr,
         "Error loading file: A line is too long."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        ASSERT_GT(c.bytes.size(), 64 * 1024);
        Started s(QVariant{}, {"kelvara", path});
        if (c.error) {
            try {
                Send(*s.game, "start", 5);
                ADD_FAILURE() << "no error";
            } catch (const std::exception &e) {
                EXPECT_STREQ(e.what(), c.error);
            }
            EXPECT_FALSE(s.board().game.m_PuzzleOn);
            continue;
        }
        Send(*s.game, "start", 5);
        EXPECT_EQ(s.board().side(), 4); // the saved game's grid type
        EXPECT_TRUE(s.board().game.m_PuzzleOn);
        EXPECT_EQ(s.framework.messages, c.box ? QStringList{c.box} : QStringList{});
    }
}

// A saved game that is a named pipe or a device ends the start as a file that cannot be
// opened does, naming it, rather than waiting for a writer or reading without end.
TEST(TavishSavedGame, APipeOrADeviceEndsTheStartAtOnce)
{
    QTemporaryDir dir;
    testsupport::NamedPipe pipe(dir.filePath("saved game.sud"));
    ASSERT_TRUE(pipe.Made());
    const struct {
        QString path;
        const char *why;
    } cases[] = {{pipe.Path(), "named pipe"}, {"/dev/zero", "device"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        testsupport::PipeWatch watch(pipe.Path());
        Started s(QVariant{}, {"kelvara", c.path});
        try {
            Send(*s.game, "start", 5);
            ADD_FAILURE() << "no error";
        } catch (const kel::Error &e) {
            EXPECT_EQ(e.number(), kel::Error::FileNotFound);
            EXPECT_TRUE(e.description().startsWith("Cannot open " + c.path + ": ")) << e.what();
            EXPECT_TRUE(e.description().contains(c.why)) << e.what();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_FALSE(s.board().game.m_PuzzleOn);
        EXPECT_FALSE(watch.Waited());
    }
}

TEST(TavishWords, TheLanguageSettingNamesOnlyALibraryBesideThePlugIn)
{
    // ".dll" follows the name, so dots alone stay in the folder ("..": "...dll"); a NUL
    // would end the name there for the system, before ".dll".
    const QString nul(QChar(u'\0'));
    const struct {
        QString setting, file;
    } cases[] = {{"0", "0.dll"}, {"en-GB", "en-GB.dll"}, {"en.US", "en.US.dll"}, {"Deutsch (CH)", "Deutsch (CH).dll"},
                 {"..", "...dll"}, {"a..b", "a..b.dll"}, {"", ""}, {"../0", ""}, {"lang/0", ""}, {"C:\\0", ""},
                 {"..\\0", ""}, {"0" + nul + "x", ""}, {nul, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(tavish::LanguageFileName(c.setting).toStdString(), c.file.toStdString()) << c.setting.toStdString();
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

// ---- The control's public members by name ----

// A left click on a grey cell chooses its digit without showing it anywhere, and the
// instructions say so rather than promising a framed digit.
TEST(TavishData, TheInstructionsTellWhatAClickOnAGreyCellDoes)
{
    Started s(1);
    const sudoku::Grid &puzzle = s.board().game.Puzzle;
    int gx = 0, gy = 0, ex = 0, ey = 0;
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 4; ++x) {
            if (puzzle(x, y) != 0 && gx == 0)
                gx = x, gy = y;
            if (puzzle(x, y) == 0 && ex == 0)
                ex = x, ey = y;
        }
    ASSERT_NE(gx, 0);
    ASSERT_NE(ex, 0);
    const int given = puzzle(gx, gy), keyed = given % 4 + 1;
    Send(*s.game, "keypress", int('0' + keyed));
    Press(*s.game, gx, gy);
    tavish::DigitKeypad *k = s.game->ControlPanel1()->Keypad();
    EXPECT_TRUE(k->PressedButton(keyed)->isVisibleTo(k)); // the keypad still shows the key
    EXPECT_FALSE(k->PressedButton(given)->isVisibleTo(k));
    Press(*s.game, ex, ey);
    EXPECT_EQ(s.board().game.Guesses(ex, ey), given); // but the grey cell's digit is written
    // A press on the lit key chooses its number again.
    emit k->PressedButton(keyed)->Click();
    EXPECT_TRUE(k->PressedButton(keyed)->isVisibleTo(k));
    Press(*s.game, ex, ey);
    EXPECT_EQ(s.board().game.Guesses(ex, ey), keyed);

    QTextDocument doc;
    ASSERT_TRUE(richtext::LoadRtfFile(QStringLiteral(TAVISH_DATA_DIR "/Instructions.rtf"), &doc));
    const QString text = doc.toPlainText().simplified();
    EXPECT_FALSE(text.contains("Click a grey cell to choose its number: every cell holding it is framed"));
    EXPECT_TRUE(text.contains("Left-click a grey cell to choose its number without the keypad. Nothing shows this "
                              "choice: the keypad still shows the number chosen before and no cell is framed, but "
                              "your next left-click on an empty cell writes the grey cell's number."))
        << text.toStdString();
}

TEST(TavishByName, EveryPublicMemberIsReachedByNameAndNumber)
{
    Started s(5);
    GameArea &g = *s.game;
    const QMetaObject *meta = g.metaObject();
    const QList<QByteArray> members = {"m_PuzzleOn", "m_SolveMode", "Message", "OptionsScore", "SolveLog",
                                       "Difficulty", "Puzzle", "Solution", "ShowSolutions", "NewGame", "Undo",
                                       "Redo", "ShowGuesses", "ctlButtons1_DigitSelected", "SolveMode", "ClearGrid",
                                       "DrawGrid", "PaintPuzzle", "MouseWheel", "SaveCSV", "DigitText"};
    for (const QByteArray &name : members) {
        const int id = pindle::DispIdOf(meta, name);
        EXPECT_NE(id, 0) << name.constData();
        EXPECT_EQ(pindle::MemberOfDispId(meta, id), name);
        bool found = meta->indexOfProperty(name.constData()) >= 0;
        for (int m = 0; m < meta->methodCount() && !found; ++m)
            found = meta->method(m).name() == name;
        EXPECT_TRUE(found) << name.constData();
    }

    bool ok = false;
    EXPECT_TRUE(g.property("m_PuzzleOn").toBool());
    EXPECT_EQ(pindle::CallByName(&g, "DigitText", {10}, &ok).toString(), "X");
    EXPECT_TRUE(ok);
    EXPECT_EQ(pindle::CallByName(&g, "DigitText", {-1}).toString(), "*");
    const int rating = pindle::CallByName(&g, "Difficulty", {}, &ok).toInt();
    EXPECT_TRUE(ok);
    EXPECT_GE(rating, 0);
    EXPECT_LE(rating, 3);
    EXPECT_TRUE(pindle::CallByName(&g, "SolveLog", {}, &ok).canConvert<QStringList>());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(g.property("OptionsScore").isValid());
    EXPECT_EQ(pindle::CallByName(&g, "Message", {"score", 0, 0}, &ok).toDouble(), 0.0);
    EXPECT_TRUE(ok);

    pindle::CallByName(&g, "MouseWheel", {0, 0, 10, 10}, &ok); // down from nothing: n
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.board().ui.SelectedDigit, 9);
    pindle::CallByName(&g, "ctlButtons1_DigitSelected", {4}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.board().ui.SelectedDigit, 4);
    for (const char *plain : {"Undo", "Redo", "ShowGuesses", "DrawGrid", "PaintPuzzle"}) {
        pindle::CallByName(&g, plain, {}, &ok);
        EXPECT_TRUE(ok) << plain;
    }
    EXPECT_FALSE(pindle::CallByName(&g, "ClearGrid", {}, &ok).isValid()); // an empty reply
    EXPECT_TRUE(ok);

    pindle::CallByName(&g, "SolveMode", {true}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(g.property("m_SolveMode").toBool());
    EXPECT_TRUE(g.setProperty("m_SolveMode", false));
    EXPECT_FALSE(s.board().game.m_SolveMode);

    pindle::CallByName(&g, "ShowSolutions", {false}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(g.property("m_PuzzleOn").toBool());
    EXPECT_TRUE(g.setProperty("m_PuzzleOn", true));
    EXPECT_TRUE(s.board().game.m_PuzzleOn);

    pindle::CallByName(&g, "NewGame", {4242}, &ok); // the symmetry left out
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.board().game.GameNumber, 4242);
    const QVariant first = g.property("Puzzle");
    pindle::CallByName(&g, "NewGame", {4242, -1}, &ok);
    EXPECT_EQ(g.property("Puzzle"), first); // the same number makes the same puzzle

    QTemporaryDir dir;
    pindle::CallByName(&g, "SaveCSV", {dir.filePath("s.csv")}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(QFile::exists(dir.filePath("s.csv")));
}

// ---- Routines of the control nothing in the host calls ----

TEST(TavishPlay, CommandsRestartRevealAndChangeTheGridType)
{
    Started s(1);
    GameArea &g = *s.game;
    sudoku::Board &b = s.board();
    int ex = 0, ey = 0;
    for (int k = 0; k < 16 && !ex; ++k)
        if (b.game.Puzzle.cell(k) == 0) {
            ex = k % 4 + 1;
            ey = k / 4 + 1;
        }

    // The menu is built and never opened: a right click stays the board's own.
    ASSERT_NE(g.mnuPopup(), nullptr);
    EXPECT_EQ(g.mnuRevealSquare()->text(), "Reveal single square");
    EXPECT_EQ(g.mnuPencilSquare()->text(), "Pencil this square");
    Send(g, "keypress", int('0' + b.game.Solution(ex, ey) % 4 + 1)); // a wrong digit
    Press(g, ex, ey);
    EXPECT_NE(b.game.Guesses(ex, ey), 0);
    Press(g, ex, ey, Qt::RightButton);
    EXPECT_FALSE(g.mnuPopup()->isVisible());
    EXPECT_EQ(b.game.Guesses(ex, ey), 0); // erased by the right click

    // "Its cell" is the cell of the last press; help is confirmed first (Yes).
    g.mnuRevealSquare()->trigger();
    EXPECT_EQ(b.game.Guesses(ex, ey), b.game.Solution(ex, ey));
    EXPECT_FALSE(b.ui.HelpWarningPending);
    EXPECT_TRUE(s.framework.log.contains("playsound *click"));

    g.DoCommand("restart");
    EXPECT_EQ(b.game.Guesses(ex, ey), 0);
    EXPECT_TRUE(b.ui.HelpWarningPending);
    g.DoCommand("nonsense");
    g.DoCommand("showsol");
    EXPECT_FALSE(b.game.m_PuzzleOn);
    EXPECT_EQ(s.framework.log.filter("gameover").size(), 0);

    // Another grid type by its display index: the keypad follows it.
    g.ChangeGridType(4, true);
    EXPECT_EQ(b.side(), 9);
    EXPECT_EQ(g.ControlPanel1()->Keypad()->ButtonCount(), 9);
    EXPECT_EQ(tavish::module().CurGameType, b.CurGameType);
    EXPECT_THROW(g.ChangeGridType(99, false), std::exception);

    // A puzzle of the player's own: typed in solve mode, then taken.
    b.SetSolveMode(true);
    b.game.Guesses = sudoku::test::gridOf(9, "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");
    g.DoCommand("solve");
    EXPECT_TRUE(b.game.m_PuzzleOn);
    EXPECT_FALSE(b.game.m_SolveMode);
    EXPECT_EQ(b.game.EmptyAtStart, 51);

    g.DoCommand("exit"); // lets go of the host as at "unload"
    EXPECT_EQ(tavish::module().FrameworkRef, nullptr);
    EXPECT_FALSE(tavish::module().Started);
    s.game.reset();
}

TEST(TavishPlay, ClearingTheSelectionEmptiesTheFollowMouseCaption)
{
    Started s(1);
    s.game->lblFollowMouse()->setText("3");
    s.board().ClearSelection();
    EXPECT_TRUE(s.game->lblFollowMouse()->text().isEmpty());
    s.game->lblFollowMouse()->show();
    s.game->HideFollowMouse();
    EXPECT_TRUE(s.game->lblFollowMouse()->isHidden());
    s.board().pencil(1, 1, 1).Flag = true;
    s.game->ClearAllPencilMarks();
    EXPECT_FALSE(s.board().pencil(1, 1, 1).Flag);
    EXPECT_TRUE(s.framework.log.contains("playsound delete"));
}

// ---- Drawing ----

namespace {

// The grid lines as a painter draws them: 1-pixel lines, then 3-pixel box edges, each
// centred on its pixel, from the edge to one pixel past the last cell.
QImage PaintedLines(QSize size, int n, int cell, int subX, int subY)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const auto roundPx = [](double t) { return int(std::nearbyint(t / 15)); };
    const double end = roundPx(n * cell);
    const auto lines = [&](int step, int width, bool vertical) {
        p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        for (int i = 0; i <= n; i += step) {
            const double at = roundPx(i * cell) + 0.5;
            if (vertical)
                p.drawLine(QPointF(at, 0), QPointF(at, end + 1));
            else
                p.drawLine(QPointF(0, at), QPointF(end + 1, at));
        }
    };
    lines(1, 1, true);
    lines(1, 1, false);
    lines(subX, 3, true);
    lines(subY, 3, false);
    return image;
}

} // namespace

TEST(TavishDrawing, TheGridLinesAreThoseAPainterDraws)
{
    for (const QSize size : {QSize(552, 478), QSize(716, 646), QSize(600, 600)})
        for (int key = 1; key <= 5; ++key) {
            Started s(QVariant{});
            s.game->resize(size);
            Send(*s.game, "start", key);
            tavish::BoardSurface *surface = s.game->picDisplay();
            s.game->ClearGrid();
            const auto *t = s.board().CurGameType.get();
            const QImage expected =
                PaintedLines(surface->picPuzzle().size(), t->RowLen, surface->cellSize(), t->SubLenX, t->SubLenY);
            EXPECT_EQ(surface->picPuzzle(), expected) << key << " at " << size.width();
        }
}

TEST(TavishDrawing, HighlightFrameRedFrameAndACellPicture)
{
    Started s(5);
    tavish::BoardSurface *surface = s.game->picDisplay();
    sudoku::Board &b = s.board();
    surface->setMetrics(645, 27, 9); // 43-pixel cells
    surface->layoutBoard();
    // A given off the box edges, drawn with its digit highlighted.
    const int gx = 5, gy = 5;
    b.DrawCell(gx, gy, 7, sudoku::CellStyle{true, false, false, false, 7});
    b.PaintPuzzle();
    const QImage &img = surface->shown();
    const int left = (gx - 1) * 43, row = (gy - 1) * 43 + 20;
    const QRgb blue = qRgb(0, 0, 255);
    // Centred one pixel inside each edge: pixels 0-2 and 41-43, the lines on 0 and 43.
    EXPECT_EQ(img.pixel(left + 0, row), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(left + 1, row), blue);
    EXPECT_EQ(img.pixel(left + 2, row), blue);
    EXPECT_NE(img.pixel(left + 3, row), blue);
    EXPECT_NE(img.pixel(left + 40, row), blue);
    EXPECT_EQ(img.pixel(left + 41, row), blue);
    EXPECT_EQ(img.pixel(left + 42, row), blue);
    EXPECT_EQ(img.pixel(left + 20, (gy - 1) * 43 + 2), blue);
    EXPECT_NE(img.pixel(left + 20, (gy - 1) * 43 + 3), blue);

    // The same frame in red, painted at once.
    surface->FrameCellRed(2, 2);
    EXPECT_EQ(surface->shown().pixel(43 + 1, 43 + 20), qRgb(255, 0, 0));
    EXPECT_EQ(surface->shown().pixel(43 + 42, 43 + 20), qRgb(255, 0, 0));

    // A picture centred in a filled cell, its top-left colour see-through.
    QImage pic(5, 5, QImage::Format_RGB32);
    pic.fill(qRgb(255, 0, 255));
    pic.setPixel(2, 2, qRgb(0, 128, 0));
    surface->DrawCellPicture(2, 2, pic, 0x00FF0000); // blue as 0x00BBGGRR
    surface->paint();
    const QImage &shown = surface->shown();
    const int c = 43 + (44 - 5) / 2 + 2; // the picture's middle; the cell's rectangle is 44 pixels
    EXPECT_EQ(shown.pixel(c, c), qRgb(0, 128, 0));
    EXPECT_EQ(shown.pixel(c - 1, c), blue);
    EXPECT_EQ(shown.pixel(50, 50), blue);
    // ClearGrid clears the back buffer only; the screen keeps its picture until a paint.
    s.game->ClearGrid();
    EXPECT_EQ(surface->picPuzzle().pixel(c, c), qRgb(255, 255, 255));
    EXPECT_EQ(surface->shown().pixel(c, c), qRgb(0, 128, 0));
    s.game->PaintPuzzle();
    EXPECT_EQ(surface->shown().pixel(c, c), qRgb(255, 255, 255));
}

// ---- The keypad and the panel ----

TEST(TavishKeypad, PropertyBagDefaultsLoadAndSave)
{
    QWidget container;
    QFont ambient("Tahoma");
    ambient.setPointSize(11);
    container.setFont(ambient);
    tavish::DigitKeypad fresh(&container);
    EXPECT_EQ(fresh.NumButtons(), 9);
    EXPECT_EQ(fresh.NumAcross(), 4);
    EXPECT_EQ(fresh.Border(), 30.0f);
    EXPECT_EQ(fresh.BackStyle(), 1);
    EXPECT_EQ(fresh.BackColor(), tavish::DigitKeypad::SysButtonFace);
    EXPECT_EQ(fresh.Font().pointSize(), 11);

    QStringList changed;
    QObject::connect(&fresh, &tavish::DigitKeypad::PropertyChanged, [&](const QString &n) { changed << n; });
    const struct {
        const char *name;
        QVariant value;
    } writes[] = {{"BackColor", 0x00112233u}, {"ForeColor", 0x00445566u}, {"Enabled", false},
                  {"BackStyle", 0},           {"BorderStyle", 1},         {"NumButtons", 6},
                  {"DigitMode", 2},           {"NumAcross", 3},           {"NewHeight", 900.0f},
                  {"NewWidth", 1410.0f},      {"Border", 45.0f}};
    for (const auto &w : writes)
        EXPECT_TRUE(fresh.setProperty(w.name, w.value)) << w.name;
    QFont f("Arial");
    f.setPointSize(20);
    fresh.setProperty("Font", f);
    fresh.SetButtonSelected(2);
    EXPECT_EQ(changed.size(), 13);
    EXPECT_TRUE(changed.contains("ButtonSelected"));

    PropertyBag bag;
    fresh.WriteProperties(bag);
    tavish::DigitKeypad loaded(&container);
    int raised = 0;
    QObject::connect(&loaded, &tavish::DigitKeypad::DigitSelected, [&] { ++raised; });
    loaded.ReadProperties(bag);
    for (const auto &w : writes)
        EXPECT_EQ(loaded.property(w.name), fresh.property(w.name)) << w.name;
    EXPECT_EQ(loaded.Font().pointSize(), 20);
    EXPECT_EQ(loaded.ButtonSelected(), 2); // stored straight, nothing raised
    EXPECT_EQ(raised, 0);

    // Every key missing: the defaults, the container's font.
    tavish::DigitKeypad empty(&container);
    empty.ReadProperties(PropertyBag());
    EXPECT_EQ(empty.NumButtons(), 9);
    EXPECT_EQ(empty.Border(), 30.0f);
    EXPECT_EQ(empty.Font().pointSize(), 11);
    EXPECT_TRUE(empty.Enabled());
}

TEST(TavishKeypad, SurfaceEventsFacesAndTheGraphicLayer)
{
    QWidget container;
    tavish::DigitKeypad k(&container);
    k.setDigitMode(1);
    k.setNumButtons(4);
    k.LoadButtons();
    ASSERT_EQ(k.ButtonCount(), 4);
    QStringList events;
    QObject::connect(&k, &tavish::DigitKeypad::Click, [&] { events << "Click"; });
    QObject::connect(&k, &tavish::DigitKeypad::DblClick, [&] { events << "DblClick"; });
    QObject::connect(&k, &tavish::DigitKeypad::KeyDown, [&](short &code, short &) { events << QString("KeyDown %1").arg(code); });
    QObject::connect(&k, &tavish::DigitKeypad::KeyUp, [&](short &, short &) { events << "KeyUp"; });
    QObject::connect(&k, &tavish::DigitKeypad::MouseDown, [&] { events << "MouseDown"; });
    QObject::connect(&k, &tavish::DigitKeypad::MouseMove, [&] { events << "MouseMove"; });
    QObject::connect(&k, &tavish::DigitKeypad::MouseUp, [&](short b, short, float x, float) {
        events << QString("MouseUp %1 %2").arg(b).arg(x);
    });
    QObject::connect(&k, &tavish::DigitKeypad::DigitSelected, [&](int d) { events << QString("Digit %1").arg(d); });

    const QPointF at(2, 3);
    QMouseEvent press(QEvent::MouseButtonPress, at, k.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, at, k.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, k.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, k.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QKeyEvent three(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, "3");
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier, "3");
    for (QEvent *e : std::initializer_list<QEvent *>{&press, &move, &release, &twice, &three, &up})
        QApplication::sendEvent(&k, e);
    EXPECT_EQ(events, (QStringList{"MouseMove", "MouseUp 1 30", "Click", "DblClick",
                                   QString("KeyDown %1").arg(short(Qt::Key_3)), "Digit 3", "KeyUp"}));
    EXPECT_TRUE(k.PressedButton(3)->isVisibleTo(&k));
    EXPECT_EQ(k.PressedButton(3)->Caption(), "3");
    EXPECT_EQ(k.PressedButton(3)->pos(), k.Button(3)->pos());

    // The graphic layer chooses its button, and so does the lit (pressed) face.
    events.clear();
    ASSERT_NE(k.GraphicButton(2), nullptr);
    EXPECT_TRUE(k.GraphicButton(2)->isHidden());
    EXPECT_EQ(k.GraphicButton(2)->size(), QSize(16, 16));
    emit k.GraphicButton(2)->Click();
    EXPECT_EQ(events, QStringList{"Digit 2"});
    emit k.PressedButton(2)->Click();
    EXPECT_EQ(events, (QStringList{"Digit 2", "Digit 2"}));
    EXPECT_EQ(k.ButtonSelected(), 2);
    emit k.Button(4)->Click();
    EXPECT_EQ(k.ButtonSelected(), 4);
    EXPECT_FALSE(k.PressedButton(2)->isVisibleTo(&k));
}

// A keypad that cannot be built says so in a plain box: no icon, one OK button.
TEST(TavishKeypad, TheButtonsErrorBoxIsPlain)
{
    const auto box = tavish::DigitKeypad::ButtonsErrorBox(nullptr, "Out of memory");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->text(), "Error loading buttons: Out of memory");
}

// The keypad's boxes are drawn once, after all their writes: the same surfaces, see-through
// colours and shapes as boxes drawn after every write, before and after they are shown.
TEST(TavishKeypad, ButtonsDrawnOnceAreTheButtonsDrawnAfterEachWrite)
{
    QWidget container;
    container.resize(600, 100);
    tavish::DigitKeypad k(&container);
    k.setDigitMode(1);
    k.setNumButtons(9);
    k.LoadButtons();
    ASSERT_EQ(k.ButtonCount(), 9);
    const auto oneByOne = [&](QWidget *parent, bool pressed, const QString &caption) {
        auto *box = new cTransPictureBox(parent);
        box->hide();
        box->resize(30, 30);
        box->setBorderStyle(0);
        box->setStyle(0);
        box->setScaleMode(gdi::ScalePixels);
        box->setSyncTransparentColor(true);
        box->setUseSkinTextColour(false);
        box->setAlign(1);
        box->setPictureFile(tavish::DigitKeypad::Face(pressed));
        if (!caption.isEmpty()) {
            box->setFont(k.font());
            box->setCaption(caption);
        }
        return box;
    };
    const auto same = [](const cTransPictureBox *a, const cTransPictureBox *b) {
        EXPECT_EQ(a->Surface(), b->Surface());
        EXPECT_EQ(a->TransparentColor(), b->TransparentColor());
        EXPECT_EQ(a->mask(), b->mask());
    };
    QWidget plain;
    std::vector<cTransPictureBox *> faces, downs;
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        faces.push_back(oneByOne(&plain, false, k.DigitText(i)));
        downs.push_back(oneByOne(&plain, true, QString()));
        same(k.Button(i), faces.back());
        same(k.PressedButton(i), downs.back());
    }
    container.show();
    k.SetButtonSelected(4);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        faces[size_t(i - 1)]->show();
        if (i == 4) {
            downs[3]->setFont(k.font());
            downs[3]->setCaption(k.DigitText(4));
            downs[3]->show();
            same(k.PressedButton(4), downs[3]);
        }
        same(k.Button(i), faces[size_t(i - 1)]);
    }
    // Built again while shown: hidden, built, shown, then drawn.
    k.LoadButtons();
    ASSERT_TRUE(k.isVisible());
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(k.Button(i)->isVisible());
        same(k.Button(i), faces[size_t(i - 1)]);
        same(k.PressedButton(i), downs[size_t(i - 1)] == downs[3] ? oneByOne(&plain, true, QString()) : downs[size_t(i - 1)]);
    }
}

TEST(TavishKeypad, PanelStripAndUndoRedoFaces)
{
    Started s(5);
    s.game->show();
    tavish::ControlPanel *panel = s.game->ControlPanel1();
    EXPECT_EQ(panel->picButtons()->geometry(), QRect(0, 0, panel->width(), 36));
    panel->resize(500, panel->height());
    EXPECT_EQ(panel->picButtons()->width(), 500);
    EXPECT_EQ(panel->UndoButton()->PictureUp().size(), QSize(60, 24));
    EXPECT_EQ(panel->RedoButton()->PictureDown().size(), QSize(60, 24));
    EXPECT_EQ(panel->UndoButton()->size(), QSize(60, 23));
}

// A keypad click while the puzzle is made is dropped: the face shows what is chosen.
TEST(TavishKeypad, AClickDroppedDuringGenerationKeepsFaceAndDigitTogether)
{
    Started s(1);
    tavish::DigitKeypad *k = s.game->ControlPanel1()->Keypad();
    Send(*s.game, "keypress", int('2'));
    ASSERT_EQ(s.board().ui.SelectedDigit, 2);
    bool clicked = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(s.game->isGenerating());
        emit k->Button(3)->Click();
        clicked = true;
        const int chosen = s.board().ui.SelectedDigit;
        for (int i = 1; i <= k->ButtonCount(); ++i)
            EXPECT_EQ(k->PressedButton(i)->isVisibleTo(k), i == chosen) << i;
        EXPECT_EQ(k->ButtonSelected(), chosen);
    });
    Send(*s.game, "start", 1);
    EXPECT_TRUE(clicked);
    EXPECT_NE(s.board().ui.SelectedDigit, 3);
}

// While the puzzle is made, a rating, a new game and a second start raise an error, and the
// export shows its error box and writes no file; the puzzle being made is then played.
TEST(TavishPlay, RatingNewGameExportAndStartAreRefusedWhileAPuzzleIsMade)
{
    Started s(QVariant{});
    QTemporaryDir dir;
    const QString csv = dir.filePath("solution.csv");
    QStringList refused;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(s.game->isGenerating());
        const std::vector<std::pair<QString, std::function<void()>>> calls = {
            {"Difficulty", [&] { s.game->Difficulty(); }},
            {"NewGame", [&] { s.game->NewGame(7); }},
            {"start", [&] { Send(*s.game, "start", 1); }}};
        for (const auto &[name, call] : calls) {
            try {
                call();
            } catch (const sudoku::EngineError &e) {
                if (e.number() == sudoku::EngineError::PuzzleBeingMade)
                    refused << name;
            }
        }
        s.game->SaveCSV(csv);
        EXPECT_TRUE(s.game->isGenerating());
    });
    Send(*s.game, "start", 5);
    EXPECT_EQ(refused, (QStringList{"Difficulty", "NewGame", "start"}));
    EXPECT_EQ(s.framework.messages, QStringList{"Error saving CSV file\r\nA puzzle is being made."});
    EXPECT_FALSE(QFile::exists(csv));
    EXPECT_EQ(s.board().side(), 9);
    EXPECT_TRUE(s.board().game.m_PuzzleOn);
    EXPECT_EQ(s.board().game.EmptyAtStart, s.board().CountEmpty());
    EXPECT_GT(s.board().game.EmptyAtStart, 0);
    s.game->SaveCSV(csv); // and once it is made
    EXPECT_TRUE(QFile::exists(csv));
}

// Each paint brings only what changed to the screen; after a whole generation, a game
// half played and a resize, the screen is what one full redraw of the same board shows.
TEST(TavishDrawing, PartialPaintsShowWhatAFullRedrawShows)
{
    for (int key : {1, 5}) {
        Started s(key);
        sudoku::Board &b = s.board();
        const int n = b.side();
        int i = 0;
        for (int y = 1; y <= n; ++y)
            for (int x = 1; x <= n; ++x)
                if (b.game.Puzzle(x, y) == 0 && i++ % 3 == 0) {
                    Send(*s.game, "keypress", int('0' + b.game.Solution(x, y)));
                    Press(*s.game, x, y);
                } else if (b.game.Puzzle(x, y) == 0) {
                    Send(*s.game, "keypress", int('0' + (x % n) + 1));
                    Press(*s.game, x, y, Qt::RightButton);
                }
        s.game->Undo();
        const QImage shown = s.game->picDisplay()->shown().copy();
        s.game->ClearGrid();
        b.DisplayGrid(b.game.Guesses, false, false, b.ui.SelectedDigit);
        b.RedrawEmptyCells();
        EXPECT_EQ(s.game->picDisplay()->shown(), shown) << key;
    }
}

// A cell copied from the kept pixels is the cell drawn afresh: every symbol and mark the
// generator draws, on a plain and a given background, in black and in red, in every cell
// (kept pixels are shared by cells where the symbol sits alike), at two board sizes.
TEST(TavishDrawing, KeptCellsAreTheCellsDrawnAfresh)
{
    for (const int key : {5, 4}) {
        SCOPED_TRACE(key);
        Started s(key);
        sudoku::Board &b = s.board();
        const int n = b.side();
        tavish::BoardSurface *surface = s.game->picDisplay();
        const auto drawAll = [&](int shift, bool forgetEach) {
            s.game->ClearGrid();
            for (int y = 1; y <= n; ++y)
                for (int x = 1; x <= n; ++x) {
                    const int value = (x + y + shift) % (n + 4) - 2; // both marks, every digit, X
                    const bool given = (x * y + shift) % 3 == 0;
                    const bool check = (x + 2 * y) % 4 == 0;
                    if (forgetEach)
                        tavish::BoardSurface::ForgetKeptCells();
                    b.DrawCell(x, y, value, sudoku::CellStyle{given, check, false, true, 0});
                }
            b.PaintPuzzle();
            return surface->shown().copy();
        };
        // Every value in every cell, twice over: more cells than the store keeps, so full
        // stores hand a kept picture over to a new cell.
        std::vector<QImage> fresh;
        for (int shift = 0; shift < n + 4; ++shift)
            fresh.push_back(drawAll(shift, true));
        tavish::BoardSurface::ForgetKeptCells();
        for (int pass = 0; pass < 2; ++pass)
            for (int shift = 0; shift < n + 4; ++shift)
                ASSERT_EQ(drawAll(shift, false), fresh[size_t(shift)]) << "pass " << pass << ", shift " << shift;
        if (n == 9)
            EXPECT_EQ(tavish::BoardSurface::KeptCellCount(), tavish::BoardSurface::MostKeptCells());
    }
}
