// The real host plays the follow-the-lights game: it creates "Sorvel.GameArea" by name in
// a temporary copy of the installation folder, the sequence is watched as it flashes and
// clicked back, and the play is found in the database.
#include "HostHarness.h"

#include "core/GameSession.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "core/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameArea.h"

#include <ini/IniFile.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

namespace {

void Click(QWidget *w, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

} // namespace

TEST(SorvelEndToEnd, APracticeGameIsWatchedRepeatedAndRecorded)
{
    const e2e::Installation install;
    ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString();
    // Two lamps and a goal of two: the sequence is one lamp and then the other.
    const QString ini = install.Path() + "/Sorvel/GameSettings.ini";
    for (auto [key, value] : {std::pair{"Rows1", "1"}, std::pair{"Cols1", "2"}, std::pair{"MinLength1", "2"},
                              std::pair{"TargetLength1", "2"}, std::pair{"OnTime1", "400"}})
        ASSERT_TRUE(ini::WriteString(ini, "config", key, value));
    install.Use();

    e2e::Answerer answerer;
    ASSERT_EQ(StartKelvara(false), 0) << answerer.failures.join("\n").toStdString();
    const auto game = gGames->GameByName("Follow the Lights");
    ASSERT_NE(game, nullptr);
    e2e::NewPlayer("Ann");
    gMainWindow->MenuClick("practice");
    bool ok = false;
    gMainWindow->StartGame(game, 1, ok);
    ASSERT_TRUE(ok) << answerer.messages.join("\n").toStdString();
    QPointer<QWidget> control = gMainWindow->GameControl();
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
    if (!qEnvironmentVariable("KELVARA_RENDER_DIR").isEmpty()) {
        QDir().mkpath(qEnvironmentVariable("KELVARA_RENDER_DIR"));
        gMainWindow->grab().save(QDir(qEnvironmentVariable("KELVARA_RENDER_DIR")).filePath("host-sorvel.png"));
    }
    ASSERT_TRUE(e2e::WaitFor([&] { return control->cursor().shape() != Qt::WaitCursor && !lit(0) && !lit(1); }));
    Click(control, lamp[first]);
    Click(control, lamp[1 - first]);

    ASSERT_TRUE(e2e::WaitFor([&] { return gMainWindow->GameControl() == nullptr; }));
    const QList<QVariantList> rows =
        e2e::Rows(install.Database(), QStringLiteral("select GamePlayedScore, GamePlayedLevel from GamePlayed"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 100);
    EXPECT_EQ(rows[0][1].toInt(), 1);
    e2e::CloseHost();
}

int main(int argc, char **argv) { return e2e::RunTests(argc, argv); }
