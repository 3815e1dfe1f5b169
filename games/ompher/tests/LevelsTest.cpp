// The game's settings make a fair game at every level: maps that grow with the level,
// whose cells stay large enough to click on every skin. With KELVARA_RENDER_DIR set, the
// game is also written there as PNG pictures, in each state it passes, on the game-area
// background of each installed skin.
#include "GameArea.h"
#include "MapView.h"
#include "testing/FakeFramework.h"
#include "testing/Render.h"
#include "testing/Send.h"

#include <cTransPictureBox.h>

#include <QDir>
#include <QLabel>
#include <ini/IniFile.h>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using kgame::testing::Send;
using ompher::GameArea;

namespace {

class InstalledFramework : public FakeFramework {
public:
    InstalledFramework() { EXPECT_TRUE(UseGameFolder(KELVARA_GAME_DATA_DIR)); }
};

// The host's game area as a skin shows it: the part of the skin's frame under the game.
struct Backdrop {
    QString name;
    QImage picture;
};
QList<Backdrop> Backdrops()
{
    QList<Backdrop> out{{"design", FakeFramework::Background(423, 312)}};
    const QDir dir(QDir(KELVARA_APP_DATA_DIR).filePath("skins"));
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString ini = dir.filePath(name + "/Skin.ini");
        const auto value = [&](const char *key) { return ini::ReadString(ini, "Position", key).toInt(); };
        const QRect area(value("GameAreaLeft"), value("GameAreaTop"), value("GameAreaWidth"), value("GameAreaHeight"));
        out.push_back({name, QImage(dir.filePath(name + "/Frame.gif")).copy(area)});
    }
    return out;
}

} // namespace

TEST(OmpherLevels, EveryLevelMakesAPlayableMapOnEverySkin)
{
    InstalledFramework framework;
    const int levels = framework.Setting("levels").toInt();
    ASSERT_GE(levels, 5);
    EXPECT_EQ(framework.Setting("component"), "Ompher");
    EXPECT_EQ(framework.Setting("category"), "visual");
    ASSERT_FALSE(QImage(QDir(KELVARA_GAME_DATA_DIR).filePath("Done.gif")).isNull());

    const QList<Backdrop> backdrops = Backdrops();
    EXPECT_EQ(backdrops.size(), 3) << "the design size and two installed skins";
    const QString render = kgame::testing::RenderDir();
    for (const Backdrop &backdrop : backdrops) {
        int lastSize = 0;
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(QString("%1 level %2").arg(backdrop.name).arg(level).toStdString());
            QLabel area;
            area.setPixmap(QPixmap::fromImage(backdrop.picture));
            area.resize(backdrop.picture.size());
            auto *game = new GameArea(&area);
            game->resize(area.size());
            game->setQuorraFrameWork(&framework);
            Send(*game, "start", level);
            EXPECT_GE(game->GridSize(), lastSize);
            lastSize = game->GridSize();
            EXPECT_LE(game->GridSize(), ompher::LargestGridSize(game->width(), game->height()));
            EXPECT_GE(game->CellSize(), 28); // a comfortable target for the mouse
            EXPECT_TRUE(game->rect().contains(game->Grid()->geometry()));
            EXPECT_FALSE(game->DoneMark()->PictureFile().isNull());

            if (render.isEmpty() || (level != 1 && level != 5 && level != levels))
                continue;
            const auto shot = [&](const char *state) {
                kgame::testing::SaveRender(area,
                                           QString("ompher-%1-level%2-%3").arg(backdrop.name).arg(level, 2, 10, QChar('0')).arg(state));
            };
            shot("start");
            // Mid-play: a few regions coloured, two neighbours alike.
            ompher::Map &map = game->CurrentMap();
            for (int region = 1; region <= map.RegionCount() / 2; ++region)
                map.SetColour(region, 1 + region % 4);
            map.SetColour(map.RegionAt(0, 0), ompher::Green);
            for (int c = 1; c < map.Size(); ++c)
                if (map.RegionAt(0, c) != map.RegionAt(0, 0)) {
                    map.SetColour(map.RegionAt(0, c), ompher::Green);
                    break;
                }
            game->DrawMap();
            shot("clash");
            // Solved: a greedy colouring, checked, then the last click.
            for (int region = 1; region <= map.RegionCount(); ++region)
                map.SetColour(region, ompher::None);
            bool coloured = true;
            for (int region = 1; region <= map.RegionCount() && coloured; ++region) {
                coloured = false;
                for (int colour = 1; colour <= 4 && !coloured; ++colour) {
                    map.SetColour(region, colour);
                    bool clash = false;
                    for (int r = 0; r < map.Size(); ++r)
                        for (int c = 0; c < map.Size(); ++c)
                            clash = clash || map.RightWall(r, c) == ompher::Wall::Clash ||
                                    map.DownWall(r, c) == ompher::Wall::Clash;
                    coloured = !clash;
                }
            }
            if (!coloured)
                continue; // a greedy colouring does not always find one; the picture is optional
            const int region = map.RegionAt(0, 0), colour = map.ColourOf(region);
            map.SetColour(region, (colour + 4) % 5); // one step back, so the click solves it
            game->MapPressed(QPointF(2, 2), Qt::LeftButton);
            EXPECT_EQ(game->MapsSolved(), 1);
            shot("solved");
        }
    }
}
