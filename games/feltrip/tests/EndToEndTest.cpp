// The real host plays the word search game: it creates "Feltrip.GameArea" by name in a
// temporary copy of the installation folder, a practice game on a small grid is played to
// its end by clicking first and last letters, and the play is found in the database.
#include "HostHarness.h"
#include "GameEndToEnd.h"

#include "core/Globals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;

void Press(QWidget *control, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, control->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(control, &press);
}

} // namespace

using FeltripEndToEnd = e2e::GameEndToEnd;

TEST_F(FeltripEndToEnd, APracticeGameIsPlayedByClicksAndRecorded)
{
    {
        // A 4 × 4 grid of four-letter words that read down or across: every word runs from
        // an edge to the opposite edge, so the test knows where to look.
        QSettings ini(install.Path() + "/Feltrip/GameSettings.ini", QSettings::IniFormat);
        ini.setValue("config/GridX1", 4);
        ini.setValue("config/GridY1", 4);
        ini.setValue("config/GridWords1", 3);
        ini.setValue("config/GridDiff1", 2);
    }
    ASSERT_TRUE(install.WriteFile("Feltrip/Words.TXT", "Pond Life\r\nfrog\r\nnewt\r\ntoad\r\ngnat\r\nwasp\r\nmoth\r\n"
                                                       "pike\r\ncarp\r\nduck\r\nswan\r\n"));
    QFile::remove(install.Path() + "/Feltrip/words.txt");
    ASSERT_TRUE(StartHost("Word Search"));

    QPointer<QWidget> control = StartPractice(1);
    ASSERT_TRUE(control);
    e2e::Shots("feltrip")();

    // Where the game puts its grid: centred left of the 167-pixel list, below the title.
    const int w = control->width(), h = control->height();
    const int cell = std::min((h - 29) / 4, (w - 167 - 10) / 4);
    const QPoint origin((w - 167 - 4 * cell) / 2, 29 + (h - 29 - 4 * cell) / 2);
    const auto centre = [&](int column, int row) {
        return origin + QPoint((column - 1) * cell + cell / 2, (row - 1) * cell + cell / 2);
    };
    // Each pair of opposite edge cells, first letter then last; a miss is cleared by a
    // click outside the grid.
    QList<std::pair<QPoint, QPoint>> pairs;
    for (int i = 1; i <= 4; ++i) {
        pairs.append({centre(i, 1), centre(i, 4)});
        pairs.append({centre(1, i), centre(4, i)});
    }
    for (const auto &[first, last] : pairs) {
        if (!control)
            break;
        Press(control, first);
        Press(control, last);
        if (control)
            Press(control, QPoint(2, h - 2));
    }
    ASSERT_TRUE(e2e::PracticeEnded(control));

    const QList<QVariantList> rows = e2e::Plays(install.Database());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 100);
    EXPECT_EQ(rows[0][2].toInt(), 1);
    e2e::CloseHost();
}
