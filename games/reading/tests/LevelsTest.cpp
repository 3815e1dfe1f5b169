// The installed books and settings make a fair game at every level: every book holds several
// passages of the longest level, and the game starts at every level.
#include "Book.h"
#include "GameArea.h"
#include "ListLines.h"
#include "testing/FakeFramework.h"
#include "testing/Render.h"
#include "testing/Send.h"

#include <richtext/RtfReader.h>

#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using kgame::testing::Send;

TEST(ReadingLevels, EveryBookHoldsSeveralPassagesOfEveryLevel)
{
    FakeFramework framework;
    ASSERT_TRUE(framework.UseGameFolder(KELVARA_GAME_DATA_DIR));
    // The level count comes from the installed settings. Each level n reads its passage length
    // from NumWords<n>.
    const int levels = framework.Setting("levels").toInt();
    ASSERT_GE(levels, 5);
    QTextDocument instructions;
    ASSERT_TRUE(richtext::LoadRtfFile(QString(KELVARA_GAME_DATA_DIR) + "/Instructions.rtf", &instructions));
    EXPECT_TRUE(instructions.toPlainText().contains("words per minute"));

    const QDir books(QString(KELVARA_GAME_DATA_DIR) + "/books");
    const QStringList files = books.entryList({"*.txt"}, QDir::Files);
    ASSERT_GE(files.size(), 3);
    for (const QString &name : files) {
        QFile file(books.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The book is split into lines once and reused for every level.
        const auto lines = kgame::SplitListLines(file.readAll().toStdString());
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(QString("%1 level %2").arg(name).arg(level).toStdString());
            const int numWords = framework.Setting(QString("NumWords%1").arg(level)).toInt();
            ASSERT_GT(numWords, 0);
            int bookmark = 1, passages = 0;
            for (;;) {
                const reading::Passage p = reading::LoadPassage(lines, bookmark, numWords);
                // A passage that begins before its bookmark means the loader went back to the top,
                // because the remaining lines hold no full passage.
                if (p.firstLine < bookmark)
                    break; // back at the top
                ++passages;
                bookmark = reading::NextBookmark(p);
            }
            EXPECT_GE(passages, 3);
        }
        // size() counts bytes of the std::string, so multibyte characters count more than once.
        for (const std::string &line : lines)
            EXPECT_LE(line.size(), 64u) << line; // hard-wrapped to fit the box
    }

    // Every level uses a fresh area but the same framework, so an error from one level is still in
    // framework.errors when later levels are checked.
    for (int level = 1; level <= levels; ++level) {
        reading::GameArea game;
        game.resize(552, 478);
        game.setQuorraFrameWork(&framework);
        Send(game, "start", level);
        EXPECT_TRUE(framework.errors.isEmpty()) << framework.errors.join(" ").toStdString();
        EXPECT_FALSE(game.Text()->toPlainText().isEmpty());
        const QString render = kgame::testing::RenderDir();
        // The render is saved only when a render directory is set, and only for the last level.
        if (!render.isEmpty() && level == levels) {
            kgame::testing::SaveRender(game, "reading-level5");
        }
    }
}
