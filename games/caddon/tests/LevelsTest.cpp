// The installed lists make a fair game at every level: each line offers three different
// spellings that fit their buttons, and the game starts at both installed skins' sizes.
// With KELVARA_RENDER_DIR set, a wrong answer at each level is saved as a PNG.
#include "GameArea.h"
#include "ListLines.h"
#include "testing/FakeFramework.h"
#include "testing/LevelChecks.h"
#include "testing/Render.h"
#include "testing/Send.h"

#include <VarnelButton.h>
#include <gdi/Gdi.h>
#include <richtext/RtfReader.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <set>

using caddon::GameArea;
using kgame::testing::FakeFramework;
using kgame::testing::Send;
using kgame::testing::StartsWithoutError;

namespace {

// Reads the area's size from the skin's Skin.ini; a missing key gives 0 through toInt.
QSize SkinArea(const QString &skin)
{
    QSettings ini(skin + "/Skin.ini", QSettings::IniFormat);
    return {ini.value("Position/GameAreaWidth").toInt(), ini.value("Position/GameAreaHeight").toInt()};
}

} // namespace

// Checks the installed data: at least five levels, the "words" category, instructions that mention
// Spelling, and for each level a list of at least 100 lines, each giving three distinct spellings
// whose formatted text fits the width left on a button.
TEST(CaddonLevels, EveryListLineOffersThreeSpellingsThatFit)
{
    FakeFramework framework;
    ASSERT_TRUE(framework.UseGameFolder(KELVARA_GAME_DATA_DIR));
    const int levels = framework.Setting("levels").toInt();
    ASSERT_GE(levels, 5);
    EXPECT_EQ(framework.Setting("category"), "words");
    QTextDocument instructions;
    ASSERT_TRUE(richtext::LoadRtfFile(QString(KELVARA_GAME_DATA_DIR) + "/Instructions.rtf", &instructions));
    EXPECT_TRUE(instructions.toPlainText().contains("Spelling"));

    // Made only to borrow the answer buttons' font for measuring.
    GameArea game;
    QFont font = game.AnswerButton(0)->Font();
    // With a 300-pixel button and 56 pixels kept clear at each end, 300 - 112 leaves 188 pixels
    // for the text.
    const int room = 300 - 2 * 56; // centred text clear of a mark at either end
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE(level);
        QFile file(QString(KELVARA_GAME_DATA_DIR) + QString("/words%1.txt").arg(level));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The lines are split with kgame::SplitListLines, the same splitting of the file the game
        // uses.
        const auto lines = kgame::SplitListLines(file.readAll().toStdString());
        ASSERT_GE(lines.size(), 100u);
        for (const std::string &line : lines) {
            std::array<std::string, 3> f;
            ASSERT_TRUE(caddon::SplitSpellings(line, f)) << line;
            // The spellings are compared before FormatWord, so two that differ only in capitals
            // still count as different here.
            EXPECT_EQ(std::set<std::string>(f.begin(), f.end()).size(), 3u) << line;
            for (const std::string &s : f)
                EXPECT_LE(gdi::TextExtent(font, caddon::FormatWord(QString::fromStdString(s))).width(), room) << s;
        }
    }
}

// Starts every level at each skin's area size, for every folder under the app's skins directory,
// and checks that all three buttons fit. With a render folder set, each level's area is saved
// after a wrong answer.
TEST(CaddonLevels, EveryLevelStartsAtEverySkinSize)
{
    const QString app = qEnvironmentVariable("KELVARA_APP_DIR");
    const QString render = kgame::testing::RenderDir();
    // Lists only the skin subfolders; the "." and ".." entries are left out.
    const QStringList skins = QDir(app + "/skins").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(skins.isEmpty());
    for (const QString &skin : skins) {
        FakeFramework framework;
        ASSERT_TRUE(framework.UseGameFolder(KELVARA_GAME_DATA_DIR));
        for (int level = 1; level <= framework.Setting("levels").toInt(); ++level) {
            SCOPED_TRACE(QString("%1 level %2").arg(skin).arg(level).toStdString());
            GameArea game;
            ASSERT_TRUE(StartsWithoutError(game, framework, SkinArea(app + "/skins/" + skin), level));
            EXPECT_TRUE(game.AnswerButton(2)->isVisibleTo(&game));
            EXPECT_LE(game.AnswerButton(0)->geometry().right(), game.width());
            if (!render.isEmpty()) {
                // A click one button past the right one is always wrong, so the saved picture
                // shows both the tick and the cross.
                emit game.AnswerButton((game.RightIndex() + 1) % 3)->Click();
                kgame::testing::SaveRender(game, QString("caddon-%1-level%2").arg(skin).arg(level));
            }
        }
    }
}
