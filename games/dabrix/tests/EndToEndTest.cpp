// The real host plays the pairs game: it creates "Dabrix.GameArea" by name in a temporary
// copy of the installation folder, the preview holds the clock, every pair is found by
// clicks, and the play is found in the database.
#include "HostHarness.h"
#include "GameEndToEnd.h"
#include "Pairs.h"

#include "core/GameSession.h"
#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameInterface.h"

#include <ini/IniFile.h>

#include <QDir>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using e2e::Click;

} // namespace

using DabrixEndToEnd = e2e::GameEndToEnd;

TEST_F(DabrixEndToEnd, APracticeGameIsPlayedToTheLastPairAndRecorded)
{
    // Four cards and a two-second preview keep the game short.
    ASSERT_TRUE(Configure("Dabrix", {{"Rows1", "2"}, {"Cols1", "2"}, {"ShowFor", "2"}}));
    ASSERT_TRUE(StartHost("Pairs"));
    QPointer<QWidget> control = StartPractice(1);
    ASSERT_TRUE(control);
    EXPECT_NE(qobject_cast<IGameArea *>(control), nullptr);
    EXPECT_TRUE(answerer.messages.isEmpty()) << answerer.messages.join("\n").toStdString();

    const e2e::Shots shot("dabrix");
    shot("preview");
    QTest::qWait(1500);
    EXPECT_EQ(gMainWindow->TimeTaken(), 0) << "the clock waits during the preview";
    QTest::qWait(800); // the rest of the preview: clicks wait for it

    const auto centre = [&](int i) {
        const dabrix::CardRect r = dabrix::CardPlace(i, 2, 2, control->width(), control->height());
        return QPoint(r.left + r.width / 2, r.top + r.height / 2);
    };
    // The card control at a card's place; none once its pair is taken away.
    const auto cardAt = [&](int i) {
        QWidget *w = control->childAt(centre(i));
        while (w && w->parentWidget() != control)
            w = w->parentWidget();
        return w;
    };
    const auto taken = [&](int i) { return cardAt(i) == nullptr; };
    const auto clickCard = [&](int i) {
        QWidget *card = cardAt(i);
        ASSERT_NE(card, nullptr);
        Click(card, QPointF(card->mapFrom(control.data(), centre(i))));
    };
    // White cards, front and back: the side of a card is white, its corner the area's.
    const QImage look = control->grab().toImage();
    const dabrix::CardRect r0 = dabrix::CardPlace(0, 2, 2, control->width(), control->height());
    EXPECT_EQ(look.pixelColor(r0.left + 4, r0.top + r0.height / 2), QColor(Qt::white));
    // Every pair of cards still on the table, in turn, until the game ends.
    for (int a = 0; a < 4 && control; ++a)
        for (int b = a + 1; b < 4 && control; ++b) {
            if (taken(a) || taken(b))
                continue;
            clickCard(a);
            clickCard(b);
            if (a == 0)
                shot("try");
            QTest::qWait(650);
        }
    ASSERT_TRUE(e2e::PracticeEnded(control));

    EXPECT_TRUE(PracticeRecorded(100, 1));
    e2e::CloseHost();
}

TEST_F(DabrixEndToEnd, SettingsThatCannotMakeAGameStopTheStartWithTheReason)
{
    // Nine cards: one would have no partner, so the game could never end.
    ASSERT_TRUE(Configure("Dabrix", {{"Rows1", "3"}, {"Cols1", "3"}, {"ShowFor", "2"}}));
    ASSERT_TRUE(StartHost("Pairs"));
    EXPECT_TRUE(PracticeStartRefused("Pairs", "odd number", "Error placing picture."));
    e2e::CloseHost();
}
