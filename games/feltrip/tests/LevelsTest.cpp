// The installed settings and word file make a fair game at every level, at both installed
// skins' game-area sizes: the grid is built, every word fits the list, cells are large
// enough to read. With KELVARA_RENDER_DIR set, each level is also saved as a PNG.
#include "GameArea.h"
#include "testing/FakeFramework.h"

#include <QDir>
#include <QPainter>
#include <QSettings>
#include <gtest/gtest.h>

using feltrip::GameArea;
using kgame::testing::FakeFramework;

namespace {

QString AppDir() { return qEnvironmentVariable("KELVARA_APP_DIR"); }

// The installed game folder, with the skin's background when a skin is named.
class InstalledFramework : public FakeFramework {
public:
    explicit InstalledFramework(QString skin) : m_skin(std::move(skin))
    {
        QSettings ini(AppDir() + "/Feltrip/GameSettings.ini", QSettings::IniFormat);
        ini.beginGroup("config");
        for (const QString &key : ini.childKeys())
            settings[key] = ini.value(key).toString();
    }
    QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override
    {
        if (cmd == "gamepath")
            return AppDir() + "/Feltrip/";
        return FakeFramework::Message(cmd, info1, info2);
    }
    void DrawBackground(KelvaraHdc destHdc) override
    {
        QSettings ini(m_skin + "/Skin.ini", QSettings::IniFormat);
        const QRect area(ini.value("Position/GameAreaLeft").toInt(), ini.value("Position/GameAreaTop").toInt(),
                         ini.value("Position/GameAreaWidth").toInt(), ini.value("Position/GameAreaHeight").toInt());
        const QImage part = QImage(m_skin + "/Frame.gif").copy(area);
        if (part.isNull())
            return FakeFramework::DrawBackground(destHdc);
        gdi::DrawImage(destHdc, 0, 0, part.width(), part.height(), part);
    }
    QSize AreaSize() const
    {
        QSettings ini(m_skin + "/Skin.ini", QSettings::IniFormat);
        return {ini.value("Position/GameAreaWidth").toInt(), ini.value("Position/GameAreaHeight").toInt()};
    }

private:
    QString m_skin;
};

QVariant Send(GameArea &game, const QString &word, QVariant info1 = 0)
{
    QVariant info2 = 0;
    return game.Message(word, info1, info2);
}

} // namespace

TEST(FeltripLevels, EveryLevelBuildsAReadableGridAtEverySkinSize)
{
    const QStringList skins = QDir(AppDir() + "/skins").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(skins.isEmpty());
    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    for (const QString &skin : skins) {
        InstalledFramework framework(AppDir() + "/skins/" + skin);
        const int levels = framework.settings.value("levels").toInt();
        ASSERT_GE(levels, 5);
        EXPECT_EQ(framework.settings.value("component"), "Feltrip");
        EXPECT_EQ(framework.settings.value("category"), "words");
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(QString("%1 level %2").arg(skin).arg(level).toStdString());
            GameArea game;
            game.resize(framework.AreaSize());
            game.setQuorraFrameWork(&framework);
            for (int round = 0; round < 20; ++round) {
                Send(game, "start", level);
                ASSERT_TRUE(framework.errors.isEmpty()) << framework.errors.join(" ").toStdString();
                const auto &words = game.Grid().Words();
                // Enough words hidden for a game, and all of them fit the list.
                EXPECT_GE(int(words.size()), game.Settings().words - 2);
                QFont listFont("Tahoma");
                listFont.setPixelSize(13);
                listFont.setBold(true);
                for (const auto &w : words)
                    EXPECT_LE(gdi::TextExtent(listFont, QString::fromStdString(w.Text)).width(), 147) << w.Text;
            }
            EXPECT_GE(game.CellSize(), 20);
            EXPECT_GE(game.ListRect().top(), 0);
            if (!render.isEmpty()) {
                // One found word and a pending pick on the picture.
                const auto w = game.Grid().Words()[0];
                game.ClickAt(game.CellCentre(w.StartColumn, w.StartRow));
                game.ClickAt(game.CellCentre(w.EndColumn, w.EndRow));
                const auto v = game.Grid().Words()[1];
                game.ClickAt(game.CellCentre(v.StartColumn, v.StartRow));
                QDir().mkpath(render);
                game.grab().save(QDir(render).filePath(QString("feltrip-%1-level%2.png").arg(skin).arg(level)));
            }
        }
    }
}
