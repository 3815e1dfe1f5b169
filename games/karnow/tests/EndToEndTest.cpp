// The real host plays the hexagon spin game: it creates "Karnow.GameArea" by name in a
// temporary copy of the installation folder, level 1 is solved by clicks worked out from
// what the board shows on screen, and the play is found in the database with 100.
#include "BoardSolver.h"
#include "HexGrid.h"
#include "HostHarness.h"
#include "GameEndToEnd.h"

#include "core/GameSession.h"
#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameInterface.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;
using karnow::CHexCell;

QPoint CentreOf(const CHexCell &cell)
{
    const auto &P = cell.Corners();
    return {(P[0].x + P[3].x) / 2, (P[0].y + P[3].y) / 2};
}

// The colour each cell shows: at its centre, or for a spinner just inside its first
// corner, clear of the spin mark.
std::vector<karnow::Colour> ShownColours(QWidget *control, const karnow::CHexGrid &grid)
{
    const QImage shot = control->grab().toImage();
    std::vector<karnow::Colour> colours;
    for (const CHexCell *cell : grid.Cells()) {
        QPoint at = CentreOf(*cell);
        if (cell->Fixed())
            at = grid.Rotated() ? QPoint(cell->Corners()[0].x + 4, at.y()) : QPoint(at.x(), cell->Corners()[0].y + 4);
        const QColor c = shot.pixelColor(at);
        colours.push_back(karnow::Rgb(c.red(), c.green(), c.blue()));
    }
    return colours;
}

void Press(QWidget *target, Qt::MouseButton button, QPoint at, QEvent::Type type = QEvent::MouseButtonPress)
{
    QMouseEvent press(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, button, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), target->mapToGlobal(QPointF(at)), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

void Wheel(QWidget *target, int delta, QPoint at)
{
    QWheelEvent e(QPointF(at), target->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

} // namespace

using KarnowEndToEnd = e2e::GameEndToEnd;

TEST_F(KarnowEndToEnd, APracticeGameIsSolvedByClicksAndRecorded)
{
    ASSERT_TRUE(StartHost("Hex Spin"));
    ASSERT_NE(gMainWindow, nullptr);

    const e2e::Shots shot("karnow");
    shot.Instructions(game, 1);

    QPointer<QWidget> control = StartPractice(1);
    ASSERT_TRUE(control);
    EXPECT_NE(qobject_cast<IGameArea *>(control), nullptr);
    EXPECT_TRUE(answerer.messages.isEmpty()) << answerer.messages.join("\n").toStdString();

    // The board picture is the control's hidden picture; the board is laid out in it.
    QWidget *picture = nullptr;
    for (QWidget *w : control->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (QByteArray(w->metaObject()->className()) == "gdi::PictureSurface")
            picture = w;
    ASSERT_NE(picture, nullptr);
    const auto buttons = control->findChildren<VarnelButton *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->Caption(), "Swap pairs");
    EXPECT_FALSE(buttons[0]->PictureUp().isNull()); // skinned

    QFile file(install.Path() + "/Karnow/Level1.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    karnow::CHexGrid model;
    ASSERT_EQ(model.LoadText(file.readAll().toStdString()), "");
    ASSERT_TRUE(model.DefineDraw(picture->width(), picture->height()));
    shot("start");

    // The wheel forward and a right click cancel out; a double click turns twice.
    const CHexCell &spinner = *model.ScrambleList().front();
    const auto start = ShownColours(control, model);
    Wheel(control, 120, CentreOf(spinner));
    EXPECT_NE(ShownColours(control, model), start);
    Press(control, Qt::RightButton, CentreOf(spinner));
    EXPECT_EQ(ShownColours(control, model), start);
    Press(control, Qt::LeftButton, CentreOf(spinner));
    Press(control, Qt::LeftButton, CentreOf(spinner), QEvent::MouseButtonDblClick);
    shot("turned");

    const auto plan = karnow::testing::Solve(model, ShownColours(control, model));
    ASSERT_TRUE(plan.has_value());
    for (const karnow::testing::Move &m : *plan) {
        ASSERT_TRUE(control);
        if (m.centre)
            Press(control, m.clockwise ? Qt::LeftButton : Qt::RightButton, CentreOf(*m.centre));
        else
            Press(buttons[0]->picUp(), Qt::LeftButton, QPoint(5, 5));
    }
    // The winning swap ends the game; the host shows the result and removes it.
    ASSERT_TRUE(e2e::PracticeEnded(control));

    EXPECT_TRUE(PracticeRecorded(100, 1));

    e2e::CloseHost();
}
