// The installed lists make a fair game at every level and in every installed skin: each
// level has its list, every word's slots, tray and marks fit the game area without touching,
// and no list's name could be taken for another level's. With KELVARA_RENDER_DIR set, each
// level is drawn as a PNG: level 2 mid-drag, level 3 solved, level 4 wrong, level 8 passed.
#include "GameArea.h"
#include "WordList.h"
#include "testing/SkinnedFramework.h"
#include "testing/LevelChecks.h"
#include "testing/Render.h"
#include "testing/Send.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>

#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using kgame::testing::Send;
using kgame::testing::SkinnedFramework;
using kgame::testing::StartsWithoutError;
using kgame::testing::ReadsGameFolder;
using mirrox::GameArea;

namespace {

void Mouse(QWidget *w, QEvent::Type type, QPoint at)
{
    // The global position comes from mapToGlobal on the same point, so handlers that read either
    // coordinate agree. A release reports no buttons held; every other type reports the left
    // button held.
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    // sendEvent delivers the event at once, so the game has handled it before the next line runs.
    QApplication::sendEvent(w, &e);
}

// Integer centre, truncated: left 10 and width 25 give x = 10 + 12 = 22.
QPoint Centre(const kgame::TileRect &r) { return QPoint(r.left + r.width / 2, r.top + r.height / 2); }

QRect Rect(const kgame::TileRect &r) { return QRect(r.left, r.top, r.width, r.height); }

} // namespace

TEST(MirroxLevels, EveryWordFitsTheGameArea)
{
    const QString render = kgame::testing::RenderDir();
    for (const QString &skin : SkinnedFramework::InstalledSkins()) {
        SkinnedFramework framework(skin);
        int levels = 0;
        // ReadsGameFolder fills in the level count. If the folder cannot be read, the assert stops
        // this test there.
        ASSERT_TRUE(ReadsGameFolder(framework, KELVARA_GAME_DATA_DIR, "Mirrox", levels));
        EXPECT_EQ(framework.Setting("category"), "words");
        for (int level = 1; level <= levels; ++level) {
            // Each failure message below names the skin and level it happened in.
            SCOPED_TRACE(QString("%1 level %2").arg(framework.SkinName()).arg(level).toStdString());
            // "words" + level + language must not name another level's plain list.
            for (int other = 1; other <= levels; ++other)
                ASSERT_NE(kgame::LanguageListName(level, framework.Lang()), kgame::PlainListName(other));

            GameArea game;
            ASSERT_TRUE(StartsWithoutError(game, framework, framework.GameAreaSize(), level));
            ASSERT_GE(game.WordCount(), 10);
            const QRect area = game.rect();
            const QRect pass = game.PassButton()->geometry();
            for (int w = 0; w < game.WordCount(); ++w) {
                // The first word is current as soon as the game starts. Each later word is reached
                // by firing the next-round timer by hand, so the loop never waits on a real timer.
                if (w > 0)
                    game.NextRoundTimer();
                const mirrox::Anagram &round = game.Round();
                const QString word = QString::fromStdU32String(round.Text());
                // Read again for each word, after the round has changed, rather than once per
                // level.
                const QRect marks = game.RightMark()->geometry();
                for (const kgame::Slot &s : round.Board().Slots()) {
                    ASSERT_TRUE(area.contains(Rect(s.rect))) << word.toStdString();
                    ASSERT_FALSE(marks.intersects(Rect(s.rect))) << word.toStdString();
                    // the answer row, 100 pixels lower, stays clear of the pass button
                    ASSERT_FALSE(pass.intersects(Rect(s.rect).translated(0, 100))) << word.toStdString();
                }
                for (const kgame::Tile &t : round.Board().Tiles()) {
                    ASSERT_TRUE(area.contains(Rect(t.Rect()))) << word.toStdString();
                    ASSERT_FALSE(pass.intersects(Rect(t.Rect()))) << word.toStdString();
                }
                // Only a clue visible within the game is measured, in its own font, against the
                // game area's width.
                if (game.Clue()->isVisibleTo(&game)) {
                    ASSERT_LE(gdi::TextExtent(game.Clue()->Font(), game.Clue()->Caption()).width(), area.width())
                        << word.toStdString();
                }
            }

            if (!render.isEmpty()) {
                // The picture is drawn from the round the timer moves to after the words checked
                // above.
                game.NextRoundTimer();
                const kgame::TileBoard &b = game.Round().Board();
                if (level == 2) {
                    Mouse(&game, QEvent::MouseButtonPress, Centre(b.TileAt(1).Rect()));
                    Mouse(&game, QEvent::MouseButtonRelease, Centre(b.SlotAt(1).rect));
                    Mouse(&game, QEvent::MouseButtonPress, Centre(b.TileAt(2).Rect()));
                    // Waits past the drag redraw interval so the move that follows shows tile 2
                    // carried 30 pixels right and 40 up, while tile 1 already sits in slot 1.
                    QTest::qWait(kgame::TileGameArea::DragRedrawMs + 5);
                    Mouse(&game, QEvent::MouseMove, Centre(b.TileAt(2).Rect()) + QPoint(30, -40));
                } else if (level == 3 || level == 4) {
                    const int n = int(b.Tiles().size());
                    for (int i = 1; i <= n; ++i) {
                        // Tiles and slots count from 1. Level 3 puts tile i in slot i. Level 4
                        // shifts by one: with n = 5, slots 1 to 5 get tiles 2, 3, 4, 5, 1, so no
                        // tile lands in its own slot.
                        const int tile = level == 3 ? i : (i % n) + 1;
                        Mouse(&game, QEvent::MouseButtonPress, Centre(b.TileAt(tile).Rect()));
                        Mouse(&game, QEvent::MouseButtonRelease, Centre(b.SlotAt(i).rect));
                    }
                } else if (level == 8) {
                    Mouse(&game, QEvent::MouseButtonPress, Centre(b.TileAt(1).Rect()));
                    Mouse(&game, QEvent::MouseButtonRelease, Centre(b.SlotAt(1).rect));
                    // One tile is placed first, so the passed picture shows a partly filled board.
                    game.Pass();
                }
                // The level is padded to two digits: level 3 in a skin gives
                // "mirrox-<skin>-level03".
                kgame::testing::SaveRender(game,
                                           QString("mirrox-%1-level%2").arg(framework.SkinName()).arg(level, 2, 10, QChar('0')));
            }
        }
    }
}
