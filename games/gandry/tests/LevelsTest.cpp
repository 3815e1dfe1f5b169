// The installed settings make a fair game at every level and in every installed skin: a round
// can always be made, the row, "= target" and the marks fit the game area, and every number
// fits its tile. With KELVARA_RENDER_DIR set, each level is drawn as a PNG: level 2 mid-drag,
// level 3 answered right, level 4 answered wrong.
#include "GameArea.h"
#include "testing/SkinnedFramework.h"
#include "testing/LevelChecks.h"
#include "testing/Render.h"
#include "testing/Send.h"

#include <cTransPictureBox.h>
#include <gdi/Gdi.h>

#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using gandry::GameArea;
using kgame::testing::Send;
using kgame::testing::SkinnedFramework;
using kgame::testing::StartsWithoutError;
using kgame::testing::ReadsGameFolder;

namespace {

void Mouse(QWidget *w, QEvent::Type type, QPoint at)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(w, &e);
}

QPoint Centre(const kgame::TileRect &r) { return QPoint(r.left + r.width / 2, r.top + r.height / 2); }

// Drops every loose tile in the slot it belongs in; with `swapFirst` the first two loose
// numbers change places (a wrong row unless they make the same value).
void Solve(GameArea &game, bool swapFirst)
{
    const kgame::TileBoard &b = game.Round().Board();
    std::vector<int> order;
    for (int i = 1; i <= int(b.Tiles().size()); ++i)
        order.push_back(i);
    if (swapFirst) {
        std::vector<int> loose;
        for (int i = 1; i <= int(b.Tiles().size()); i += 2)
            if (!b.TileAt(i).fixed)
                loose.push_back(i);
        if (loose.size() >= 2)
            std::swap(order[loose[0] - 1], order[loose[1] - 1]);
    }
    for (int slot = 1; slot <= int(order.size()); ++slot) {
        const kgame::Tile &t = b.TileAt(order[slot - 1]);
        if (t.fixed)
            continue;
        Mouse(&game, QEvent::MouseButtonPress, Centre(t.Rect()));
        Mouse(&game, QEvent::MouseButtonRelease, Centre(b.SlotAt(slot).rect));
    }
}

} // namespace

TEST(GandryLevels, EveryLevelFitsTheGameArea)
{
    const QString render = kgame::testing::RenderDir();
    QStringList skins = SkinnedFramework::InstalledSkins();
    ASSERT_FALSE(skins.isEmpty());
    for (const QString &skin : skins) {
        SkinnedFramework framework(skin);
        int levels = 0;
        ASSERT_TRUE(ReadsGameFolder(framework, KELVARA_GAME_DATA_DIR, "Gandry", levels));
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(QString("%1 level %2").arg(framework.SkinName()).arg(level).toStdString());
            GameArea game;
            ASSERT_TRUE(StartsWithoutError(game, framework, framework.GameAreaSize(), level));
            ASSERT_TRUE(game.Playing());

            const int markWidth = game.RightMark()->width();
            const QFont font = QFont(QStringLiteral("Tahoma"), 22, QFont::Bold);
            ASSERT_LE(gdi::TextExtent(font, QString::number(game.Settings().maxValue)).width(), gandry::NumberSize - 4);
            kgame::DefaultRandom random;
            random.Seed(level);
            game.SetRandomSource(std::make_unique<kgame::DefaultRandom>());
            for (int i = 0; i < 300; ++i) {
                game.NextRoundTimer(); // a new round (the game has rounds to spare)
                const auto &row = game.Round().Board().Slots();
                ASSERT_GE(row.front().rect.left, 0);
                ASSERT_LE(game.TargetRect().right(), game.width()) << game.Round().Target();
                ASSERT_LE(game.MarksLeft() + markWidth, game.width()) << game.Round().Target();
                for (const kgame::Tile &t : game.Round().Board().Tiles()) {
                    ASSERT_GE(t.homeLeft, 0);
                    ASSERT_LE(t.homeLeft + t.width, game.width());
                }
            }

            if (!render.isEmpty()) {
                if (level == 2) { // a tile on its way
                    const kgame::Tile &t = game.Round().Board().TileAt(1);
                    Mouse(&game, QEvent::MouseButtonPress, Centre(t.Rect()));
                    QTest::qWait(kgame::TileGameArea::DragRedrawMs + 5);
                    Mouse(&game, QEvent::MouseMove, Centre(t.Rect()) + QPoint(40, -50));
                } else if (level == 3 || level == 4) {
                    Solve(game, level == 4);
                }
                kgame::testing::SaveRender(game,
                                           QString("gandry-%1-level%2").arg(framework.SkinName()).arg(level, 2, 10, QChar('0')));
            }
        }
    }
}
