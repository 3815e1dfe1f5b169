// The real host plays the follow-the-lights game: it creates "Sorvel.GameArea" by name in
// a temporary copy of the installation folder, the sequence is watched as it flashes and
// clicked back, and the play is found in the database.
#include "HostHarness.h"
#include "GameEndToEnd.h"

#include "core/Globals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameInterface.h"

#include <ini/IniFile.h>

#include <QDir>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

namespace {

using e2e::Click;

} // namespace

using SorvelEndToEnd = e2e::GameEndToEnd;

TEST_F(SorvelEndToEnd, APracticeGameIsWatchedRepeatedAndRecorded)
{
    // Two lamps and a goal of two: the sequence is one lamp and then the other.
    ASSERT_TRUE(Configure("Sorvel", {{"Rows1", "1"}, {"Cols1", "2"}, {"MinLength1", "2"}, {"TargetLength1", "2"},
                                     {"OnTime1", "400"}}));
    ASSERT_TRUE(StartHost("Follow the Lights"));
    QPointer<QWidget> control = StartPractice(1);
    ASSERT_TRUE(control);
    EXPECT_TRUE(answerer.messages.isEmpty()) << answerer.messages.join("\n").toStdString();

    // The two lamps' centres: cells of a 1 × 2 grid under the caption.
    const int cw = int(std::nearbyint(control->width() / 2.0 - 3));
    const int top0 = 43, ch = int(std::nearbyint(control->height() - top0 - 3.0));
    const QPoint lamp[2] = {QPoint(cw / 2, top0 + ch / 2), QPoint(cw * 3 / 2, top0 + ch / 2)};
    const auto lit = [&](int i) {
        const QColor c = control->grab().toImage().pixelColor(lamp[i]);
        return c.value() > 150;
    };

    // Watch which lamp lights first, then wait for the player's turn.
    int first = -1;
    ASSERT_TRUE(e2e::WaitFor([&] {
        if (lit(0))
            first = 0;
        else if (lit(1))
            first = 1;
        return first >= 0;
    }));
    e2e::Shots("sorvel")();
    ASSERT_TRUE(e2e::WaitFor([&] { return control->cursor().shape() != Qt::WaitCursor && !lit(0) && !lit(1); }));
    // The lamps are controls of their own: the click goes to the one under the point.
    const auto clickLamp = [&](int i) {
        QWidget *w = control->childAt(lamp[i]);
        ASSERT_NE(w, nullptr);
        Click(w, QPointF(w->mapFrom(control.data(), lamp[i])));
    };
    clickLamp(first);
    clickLamp(1 - first);

    ASSERT_TRUE(e2e::PracticeEnded(control));
    const QList<QVariantList> rows = e2e::Plays(install.Database());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 100);
    EXPECT_EQ(rows[0][2].toInt(), 1);
    e2e::CloseHost();
}
