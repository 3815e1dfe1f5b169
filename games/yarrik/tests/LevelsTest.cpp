// The game's settings make a fair game at every level: a grid of 4 to 27 shapes from
// colours that give 27 different shapes, each large enough to tell apart on every skin.
// With KELVARA_RENDER_DIR set, the game is also written there as PNG pictures, in each
// state it passes, at the game-area size of each installed skin.
#include "GameArea.h"
#include "Squircle.h"
#include "testing/FakeFramework.h"
#include "testing/LevelChecks.h"
#include "testing/Render.h"
#include "testing/Send.h"

#include <cTransPictureBox.h>
#include <gdi/Gdi.h>
#include <ini/IniFile.h>

#include <QDir>
#include <QMouseEvent>
#include <QApplication>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using kgame::testing::Send;
using kgame::testing::StartsWithoutError;
using yarrik::GameArea;

namespace {

// The game's own settings and, given a skin folder, its game background and the program's
// tick and cross pictures.
class InstalledFramework : public FakeFramework {
public:
    QString skin;
    QSize areaSize{505, 400};

    InstalledFramework() { EXPECT_TRUE(UseGameFolder(KELVARA_GAME_DATA_DIR)); }
    void UseSkin(const QString &folder)
    {
        skin = folder;
        const QString ini = skin + "/Skin.ini";
        const auto value = [&](const char *key) { return ini::ReadString(ini, "Position", key).toInt(); };
        m_area = QRect(value("GameAreaLeft"), value("GameAreaTop"), value("GameAreaWidth"), value("GameAreaHeight"));
        areaSize = m_area.size();
    }
    void DrawBackground(KelvaraHdc destHdc) override
    {
        if (skin.isEmpty())
            return FakeFramework::DrawBackground(destHdc);
        const QImage part = QImage(skin + "/Frame.gif").copy(m_area);
        gdi::DrawImage(destHdc, 0, 0, part.width(), part.height(), part);
    }
    QImage GetPicture(const QString &name) override
    {
        const QImage picture(QDir(KELVARA_APP_DATA_DIR).filePath("Images/" + name));
        return picture.isNull() ? FakeFramework::GetPicture(name) : picture;
    }

private:
    QRect m_area;
};

void Click(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

QStringList Skins()
{
    QStringList skins{QString()}; // the design size on the fake background
    const QDir dir(QDir(KELVARA_APP_DATA_DIR).filePath("skins"));
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        skins << dir.filePath(name);
    return skins;
}

} // namespace

TEST(YarrikLevels, EveryLevelMakesAFairGridOnEverySkin)
{
    InstalledFramework installed;
    const int levels = installed.Setting("levels").toInt();
    ASSERT_GE(levels, 5);
    EXPECT_EQ(installed.Setting("component"), "Yarrik");
    EXPECT_EQ(installed.Setting("category"), "visual");

    yarrik::Palette palette;
    for (int i = 0; i < 3; ++i) {
        const auto circle = yarrik::ParseColour(installed.Setting(QString("circle%1").arg(i + 1), "colours").toStdString());
        const auto square = yarrik::ParseColour(installed.Setting(QString("square%1").arg(i + 1), "colours").toStdString());
        ASSERT_TRUE(circle && square) << i;
        palette.circle[std::size_t(i)] = *circle;
        palette.square[std::size_t(i)] = *square;
    }
    EXPECT_EQ(yarrik::DistinctLooks(palette), yarrik::CodeCount);

    const QStringList skins = Skins();
    EXPECT_EQ(skins.size(), 3) << "the design size and two installed skins";
    const QString render = kgame::testing::RenderDir();
    for (const QString &skin : skins) {
        InstalledFramework framework;
        if (!skin.isEmpty())
            framework.UseSkin(skin);
        const QString skinName = skin.isEmpty() ? QStringLiteral("design") : QFileInfo(skin).fileName();
        int lastCount = 0;
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(QString("%1 level %2").arg(skinName).arg(level).toStdString());
            GameArea game;
            ASSERT_TRUE(StartsWithoutError(game, framework, framework.areaSize, level));
            EXPECT_EQ(Send(game, "score").toDouble(), 0.0);
            // Harder levels never show fewer shapes; every shape is large enough to read.
            EXPECT_GE(game.SquircleCount(), lastCount);
            lastCount = game.SquircleCount();
            EXPECT_GE(game.SquircleAt(0)->width(), 45);
            for (int k = 0; k < game.SquircleCount(); ++k)
                EXPECT_TRUE(game.rect().contains(game.SquircleAt(k)->geometry())) << k;

            if (render.isEmpty() || (level != 1 && level != 5 && level != levels))
                continue;
            const auto shot = [&](const char *state) {
                kgame::testing::SaveRender(game,
                                           QString("yarrik-%1-level%2-%3").arg(skinName).arg(level, 2, 10, QChar('0')).arg(state));
            };
            shot("start");
            const yarrik::Round round = game.CurrentRound();
            Click(game.SquircleAt(round.pairA));
            shot("picked");
            if (level == levels) {
                // A wrong pick: ticks on the pair, a cross on the pick.
                int other = 0;
                while (other == round.pairA || other == round.pairB)
                    ++other;
                Click(game.SquircleAt(other));
                shot("wrong");
            } else {
                Click(game.SquircleAt(round.pairB));
                shot("right");
            }
        }
    }
}
