// The real host plays the matching pair game: it creates "Yarrik.GameArea" by name in a
// temporary copy of the installation folder, a practice game is played to its end by
// clicking shapes, and the play is found in the database.
#include "HostHarness.h"
#include "GameEndToEnd.h"

#include "core/GameSession.h"
#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameInterface.h"

#include <ini/IniFile.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;

QList<QWidget *> Shown(QWidget *control, const char *className)
{
    QList<QWidget *> out;
    for (QWidget *w : control->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (QLatin1String(w->metaObject()->className()) == QLatin1String(className) && w->isVisible())
            out << w;
    return out;
}

// The two shapes that look alike, found as the player finds them: by their colours.
QPair<QWidget *, QWidget *> FindPair(const QList<QWidget *> &shapes)
{
    const auto look = [](QWidget *w) {
        return QList<uint>{w->property("Colour1").toUInt(), w->property("Colour2").toUInt(),
                           w->property("Colour3").toUInt()};
    };
    for (int i = 0; i < shapes.size(); ++i)
        for (int j = i + 1; j < shapes.size(); ++j)
            if (look(shapes[i]) == look(shapes[j]))
                return {shapes[i], shapes[j]};
    return {nullptr, nullptr};
}

void Click(QWidget *w)
{
    e2e::Click(w, QPointF(w->width() / 2.0, w->height() / 2.0));
}

} // namespace

using YarrikEndToEnd = e2e::GameEndToEnd;

TEST_F(YarrikEndToEnd, APracticeGameIsPlayedByClicksAndRecorded)
{
    ASSERT_TRUE(Configure("Yarrik", {{"NumRounds", "3"}, {"ShowWrongFor", "300"}}));
    ASSERT_TRUE(StartHost("Matching Pair"));
    ASSERT_NE(gMainWindow, nullptr);

    const e2e::Shots shot("yarrik");
    if (shot.On()) {
        gMainWindow->MenuClick("practice");
        gMainWindow->Instructions(game, 1);
        shot("instructions");
    }

    QPointer<QWidget> control = StartPractice(3);
    ASSERT_TRUE(control);
    EXPECT_NE(qobject_cast<IGameArea *>(control), nullptr);
    shot("start");

    const auto marksShown = [&] { return control && !Shown(control, "cTransPictureBox").isEmpty(); };
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(WaitFor([&] { return !control || !marksShown(); }));
        ASSERT_TRUE(control);
        const QList<QWidget *> shapes = Shown(control, "yarrik::Squircle");
        ASSERT_EQ(shapes.size(), 8); // level 3: two rows of four
        const auto [a, b] = FindPair(shapes);
        ASSERT_TRUE(a && b);
        // One of the pair with a shape outside it, then right twice.
        QWidget *second = b;
        if (round == 0)
            for (QWidget *w : shapes)
                if (w != a && w != b)
                    second = w;
        Click(a);
        EXPECT_TRUE(a->property("Selected").toBool());
        if (round == 0)
            shot("picked");
        const QImage before = control->grab().toImage();
        Click(second);
        ASSERT_TRUE(marksShown());
        // Two ticks, and a cross over the wrong shape.
        EXPECT_EQ(Shown(control, "cTransPictureBox").size(), round == 0 ? 3 : 2);
        shot(round == 0 ? "wrong" : "right");
        if (round == 2) {
            // The last ticks are painted over the pair, and the game goes on until their
            // pause ends: while they are up, the host has not ended it.
            const QImage after = control->grab().toImage();
            for (QWidget *tick : Shown(control, "cTransPictureBox"))
                EXPECT_NE(after.copy(tick->geometry()), before.copy(tick->geometry()));
            while (marksShown()) {
                ASSERT_EQ(gMainWindow->State(), session::PracticeGame);
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            }
        }
    }
    // After the last pause the game ends itself; the host shows the result and removes it.
    ASSERT_TRUE(e2e::PracticeEnded(control));
    shot("end");

    EXPECT_TRUE(PracticeRecorded(67, 3)); // two of three: 66.67, rounded

    e2e::CloseHost();
}

TEST_F(YarrikEndToEnd, ABadColourStopsTheStartWithTheReason)
{
    ASSERT_TRUE(ini::WriteString(install.Path() + "/Yarrik/GameSettings.ini", "colours", "circle2", "red"));
    ASSERT_TRUE(StartHost("Matching Pair"));
    EXPECT_TRUE(PracticeStartRefused("Matching Pair", "The colour circle2 in section colours", "Error setting up the shapes."));
    e2e::CloseHost();
}
