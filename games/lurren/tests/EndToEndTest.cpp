// The real host plays the mental arithmetic game: it creates "Lurren.GameArea" by name in a
// temporary copy of the installation folder, a practice game is played to its end by
// clicking answers (two right, one wrong), and the play is found in the database.
#include "Evaluate.h"
#include "HostHarness.h"

#include "core/GameSession.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "core/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameArea.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <ini/IniFile.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;

void Click(VarnelButton *button)
{
    QWidget *face = button->picUp();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), face->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), face->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(face, &press);
    QApplication::sendEvent(face, &release);
}

} // namespace

TEST(LurrenEndToEnd, APracticeGameIsPlayedByClicksAndRecorded)
{
    const e2e::Installation install;
    ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString();
    ASSERT_TRUE(ini::WriteString(install.Path() + "/Lurren/GameSettings.ini", "config", "NumQuestions", "3"));
    install.Use();

    e2e::Answerer answerer;
    ASSERT_EQ(StartKelvara(false), 0) << answerer.failures.join("\n").toStdString();
    const auto game = gGames->GameByName("Mental Arithmetic");
    ASSERT_NE(game, nullptr);
    e2e::NewPlayer("Ann");
    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    const auto shot = [&](const char *name) {
        if (render.isEmpty())
            return;
        QDir().mkpath(render);
        QCoreApplication::processEvents();
        gMainWindow->grab().save(QDir(render).filePath(QStringLiteral("host-lurren-%1.png").arg(name)));
    };
    if (!render.isEmpty()) {
        gMainWindow->Instructions(game, 1);
        shot("instructions");
    }

    gMainWindow->MenuClick("practice");
    bool ok = false;
    gMainWindow->StartGame(game, 6, ok); // three numbers at a time
    ASSERT_TRUE(ok) << answerer.messages.join("\n").toStdString();
    QPointer<QWidget> control = gMainWindow->GameControl();
    ASSERT_TRUE(control);
    const auto buttons = control->findChildren<VarnelButton *>(QString(), Qt::FindDirectChildrenOnly);
    const auto boxes = control->findChildren<cTransPictureBox *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 4);
    ASSERT_EQ(boxes.size(), 9); // tick, cross, title, three numbers, two operators, "=   ?"
    cTransPictureBox *tick = boxes[0], *cross = boxes[1];
    EXPECT_FALSE(buttons[0]->PictureUp().isNull()); // skinned
    shot("start");

    int right = 0;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(WaitFor([&] { return control && !tick->isVisible(); }));
        // The sum as the player reads it: X is times, ÷ divides.
        QString sum;
        for (int i = 3; i < 8; ++i)
            sum += boxes[i]->Caption();
        sum.replace("X", "*").replace(QChar(0x00F7), "/");
        const double value = kgame::EvaluateExpression(sum.toStdString());
        int pick = -1;
        for (int i = 0; i < 4; ++i)
            if (buttons[i]->Caption().toDouble() == value)
                pick = i;
        ASSERT_GE(pick, 0) << sum.toStdString();
        Click(buttons[round < 2 ? pick : (pick + 1) % 4]);
        ASSERT_TRUE(WaitFor([&] { return !control || tick->isVisible(); }));
        if (!control)
            break;
        right += cross->isVisible() ? 0 : 1;
        if (round == 2)
            shot("marks");
    }
    ASSERT_TRUE(WaitFor([&] { return gMainWindow->GameControl() == nullptr; }));
    EXPECT_EQ(right, 2);
    const QList<QVariantList> rows =
        e2e::Rows(install.Database(), "select GamePlayedScore, GamePlayedMode, GamePlayedLevel from GamePlayed");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 67);
    EXPECT_EQ(rows[0][1].toInt(), session::ModePractice);
    EXPECT_EQ(rows[0][2].toInt(), 6);
    e2e::CloseHost();
}
int main(int argc, char **argv) { return e2e::RunTests(argc, argv); }
