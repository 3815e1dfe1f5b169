// The real host plays the sudoku: it creates "Tavish.GameArea" by name in a temporary copy
// of the installation folder, a 4x4 practice game is played to its end by clicks on the
// keypad and the board, and the play is found in the database.
#include "HostHarness.h"

#include "core/GameSession.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "core/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameArea.h"

#include <cTransPictureBox.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;

void Click(QWidget *w, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

int Cell(const QVariant &grid, int x, int y) { return grid.toList().at(y - 1).toList().at(x - 1).toInt(); }

} // namespace

TEST(TavishEndToEnd, AFourByFourGameIsPlayedByClicksAndRecorded)
{
    const e2e::Installation install;
    ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString();
    install.Use();

    e2e::Answerer answerer;
    ASSERT_EQ(StartKelvara(false), 0) << answerer.failures.join("\n").toStdString();
    const auto game = gGames->GameByName("Sudoku");
    ASSERT_NE(game, nullptr);
    e2e::NewPlayer("Ann");

    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    const auto shot = [&](const char *name) {
        if (render.isEmpty())
            return;
        QDir().mkpath(render);
        QCoreApplication::processEvents();
        gMainWindow->grab().save(QDir(render).filePath(QStringLiteral("host-sudoku-%1.png").arg(name)));
    };
    if (!render.isEmpty()) {
        gMainWindow->Instructions(game, 1);
        shot("instructions");
    }

    gMainWindow->MenuClick("practice");
    bool ok = false;
    gMainWindow->StartGame(game, 1, ok);
    ASSERT_TRUE(ok) << answerer.messages.join("\n").toStdString();
    QPointer<QWidget> control = gMainWindow->GameControl();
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
    ASSERT_TRUE(WaitFor([&] { return gMainWindow->GameControl() == nullptr; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(control.isNull());
    EXPECT_EQ(gMainWindow->State(), session::PracticeList);

    const QList<QVariantList> rows = e2e::Rows(install.Database(),
        QStringLiteral("select GamePlayedScore, GamePlayedMode, GamePlayedLevel from GamePlayed"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 100);
    EXPECT_EQ(rows[0][1].toInt(), session::ModePractice);
    EXPECT_EQ(rows[0][2].toInt(), 1);

    e2e::CloseHost();
}

int main(int argc, char **argv) { return e2e::RunTests(argc, argv); }
