// The real host plays the sudoku: it creates "Tavish.GameArea" by name in a temporary copy
// of the installation folder, a 4x4 practice game is played to its end by clicks on the
// keypad and the board, and the play is found in the database.
#include "HostHarness.h"
#include "GameEndToEnd.h"

#include "core/GameSession.h"
#include "core/Globals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameInterface.h"

#include <cTransPictureBox.h>

#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;

using e2e::Click;

int Cell(const QVariant &grid, int x, int y) { return grid.toList().at(y - 1).toList().at(x - 1).toInt(); }

} // namespace

using TavishEndToEnd = e2e::GameEndToEnd;

TEST_F(TavishEndToEnd, AFourByFourGameIsPlayedByClicksAndRecorded)
{
    ASSERT_TRUE(StartHost("Sudoku"));

    const e2e::Shots shot("sudoku");
    shot.Instructions(game, 1);

    QPointer<QWidget> control = StartPractice(1);
    ASSERT_TRUE(control);
    EXPECT_NE(qobject_cast<IGameArea *>(control), nullptr);

    QWidget *board = control->findChild<QWidget *>("picDisplay");
    ASSERT_NE(board, nullptr);
    const QVariant puzzle = control->property("Puzzle"), solution = control->property("Solution");
    ASSERT_EQ(solution.toList().size(), 4);
    shot("start");

    const double cell = (board->width() - 1) / 4.0;
    int placed = 0;
    for (int y = 1; y <= 4 && control; ++y)
        for (int x = 1; x <= 4 && control; ++x) {
            if (Cell(puzzle, x, y) != 0)
                continue;
            auto *key = control->findChild<cTransPictureBox *>(QStringLiteral("picButton%1").arg(Cell(solution, x, y)));
            ASSERT_NE(key, nullptr);
            Click(key, QPointF(15, 15));
            if (placed == 2)
                shot("mid-play");
            Click(board, QPointF((x - 0.5) * cell, (y - 0.5) * cell));
            ++placed;
        }
    ASSERT_GT(placed, 0);
    // The last cell ends the game; the host shows the result and removes the control.
    ASSERT_TRUE(e2e::PracticeEnded(control));

    EXPECT_TRUE(PracticeRecorded(100, 1));

    e2e::CloseHost();
}
