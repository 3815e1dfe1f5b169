#include "GameAreaBase.h"
#include "testing/FakeFramework.h"

#include <core/Error.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kgame::GameAreaBase;
using kgame::testing::FakeFramework;

namespace {

class ProbeGame : public GameAreaBase {
public:
    using GameAreaBase::GameAreaBase;
    using GameAreaBase::ReadGameSetting;
    QStringList calls;
    QVariant score = 0.0;

protected:
    void StartGame(int level) override { calls << QString("start %1").arg(level); }
    QVariant Score() override { return score; }
    void TimeUp() override { calls << "timeup"; }
    void ApplySkin() override { calls << "applyskin"; }
};

QVariant Send(GameAreaBase &game, const QString &word, QVariant info1 = 0)
{
    QVariant info2 = 0;
    return game.Message(word, info1, info2);
}

} // namespace

TEST(GameAreaBase, AnswersItsWordsExactly)
{
    ProbeGame game;
    FakeFramework framework;
    game.setQuorraFrameWork(&framework);
    game.score = 66.5;

    EXPECT_FALSE(Send(game, "start", 3).isValid());
    EXPECT_FALSE(Send(game, "timeup").isValid());
    EXPECT_FALSE(Send(game, "changeskin").isValid());
    const QVariant score = Send(game, "score");
    EXPECT_EQ(score.typeId(), QMetaType::Double);
    EXPECT_EQ(score.toDouble(), 66.5);
    for (const char *other : {"Start", "START", "start ", "keypress", "unload", "Score", ""})
        EXPECT_FALSE(Send(game, other, 2).isValid()) << other;
    EXPECT_EQ(game.calls, QStringList({"start 3", "timeup", "applyskin"}));
    EXPECT_TRUE(framework.log.isEmpty()) << framework.log.join(", ").toStdString();
}

TEST(GameAreaBase, LevelOfStartIsTheLeadingNumberHalvesToEven)
{
    const struct {
        QVariant info;
        int level;
    } cases[] = {
        {3, 3}, {QVariant(2.5), 2}, {QVariant(3.5), 4}, {QString("4 stars"), 4},
        {QString(), 0}, {QString("none"), 0}, {QString("  7"), 7}, {-1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GameAreaBase::LevelOf(c.info), c.level) << c.info.toString().toStdString();
}

TEST(GameAreaBase, ReadGameSettingReadsTheLeadingNumber)
{
    ProbeGame game;
    FakeFramework framework;
    game.setQuorraFrameWork(&framework);
    framework.settings = {{"A", "12abc"}, {"B", " 7"}, {"C", "2.5"}, {"D", "3.5"},
                          {"E", "&H10"}, {"F", "ten"}, {"MinMult2", "5"}, {"MinMult", "9"}};
    const struct {
        const char *key;
        int value;
    } cases[] = {{"A", 12}, {"B", 7}, {"C", 2}, {"D", 4}, {"E", 16}, {"F", 0}, {"Absent", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(game.ReadGameSetting(c.key), c.value) << c.key;
    EXPECT_EQ(game.ReadGameSetting("MinMult", 2), 5);
    EXPECT_EQ(game.ReadGameSetting("MinMult"), 9);
    EXPECT_EQ(GameAreaBase::LevelKey("MaxStart", 10), "MaxStart10");
}

TEST(GameAreaBase, FrameworkSetStoresOrAlsoSkins)
{
    FakeFramework framework;
    ProbeGame storing;
    storing.setQuorraFrameWork(&framework);
    EXPECT_TRUE(storing.calls.isEmpty());
    ProbeGame skinning(nullptr, GameAreaBase::OnFrameworkSet::StoreThenApplySkin);
    skinning.setQuorraFrameWork(&framework);
    EXPECT_EQ(skinning.calls, QStringList{"applyskin"});
}

TEST(GameAreaBase, CallsBeforeTheFrameworkIsSetFailInTheCall)
{
    ProbeGame game;
    EXPECT_THROW(game.ReadGameSetting("NumRounds"), kel::Error);
}

TEST(GameAreaBase, FileExistsOnlyForFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("words.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(GameAreaBase::FileExists(file.fileName()));
    EXPECT_FALSE(GameAreaBase::FileExists(dir.path()));
    EXPECT_FALSE(GameAreaBase::FileExists(dir.filePath("missing.txt")));
    EXPECT_FALSE(GameAreaBase::FileExists(QString()));
    EXPECT_FALSE(GameAreaBase::FileExists(QString::fromUtf8("bad\0name", 8)));
}

TEST(GameAreaBase, hDCIsWhatDrawBackgroundPaints)
{
    ProbeGame game;
    game.resize(505, 400);
    FakeFramework framework;
    framework.DrawBackground(game.hDC());
    EXPECT_EQ(game.image().copy(0, 0, 505, 400), FakeFramework::Background());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
