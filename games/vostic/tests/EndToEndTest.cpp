// The real host plays the number sequence game: it creates "Vostic.GameArea" by name in a
// temporary copy of the installation folder, a practice game is played to its end by
// clicking answers, and the play is found in the database.
#include "HostHarness.h"
#include "GameEndToEnd.h"

#include "core/GameSession.h"
#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameInterface.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <ini/IniFile.h>

#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;

// The missing number: the candidate with which the five terms follow p × m + a or
// (p + a) × m for some whole m and a.
int Solve(const QStringList &terms, const QList<int> &candidates)
{
    for (int c = 0; c < candidates.size(); ++c) {
        QList<long long> t;
        for (const QString &s : terms)
            t << (s == "?" ? candidates[c] : s.toLongLong());
        for (int kind = 1; kind <= 2; ++kind)
            for (int m = -12; m <= 12; ++m)
                for (int a = -30; a <= 30; ++a) {
                    bool fits = true;
                    for (int i = 1; i < 5 && fits; ++i)
                        fits = t[i] == (kind == 1 ? t[i - 1] * m + a : (t[i - 1] + a) * m);
                    if (fits)
                        return c;
                }
    }
    return -1;
}

int PracticeScore(const QString &dbPath, int &mode, int &level)
{
    const QList<QVariantList> rows = e2e::Plays(dbPath);
    if (rows.isEmpty())
        return -1;
    mode = rows[0][1].toInt();
    level = rows[0][2].toInt();
    return rows[0][0].toInt();
}

} // namespace

using VosticEndToEnd = e2e::GameEndToEnd;

TEST_F(VosticEndToEnd, APracticeGameIsPlayedByClicksAndRecorded)
{
    // Three rounds keep the game short.
    ASSERT_TRUE(Configure("Vostic", {{"NumRounds", "3"}}));
    ASSERT_TRUE(StartHost("Number Sequence"));
    ASSERT_NE(gMainWindow, nullptr);

    // With KELVARA_RENDER_DIR set, the window is saved as a picture in each state it passes.
    const e2e::Shots shot;
    if (shot.On()) {
        for (const char *page : {"progress", "exercise", "practice"}) {
            gMainWindow->MenuClick(page);
            shot(page);
        }
        gMainWindow->Instructions(game, 1);
        shot("instructions");
    }

    QPointer<QWidget> control = StartPractice(1);
    ASSERT_TRUE(control);
    EXPECT_NE(qobject_cast<IGameArea *>(control), nullptr);

    const auto buttons = control->findChildren<VarnelButton *>(QString(), Qt::FindDirectChildrenOnly);
    const auto boxes = control->findChildren<cTransPictureBox *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 4);
    ASSERT_EQ(boxes.size(), 8); // tick, cross, title, five terms
    cTransPictureBox *tick = boxes[0], *cross = boxes[1];
    EXPECT_FALSE(boxes[2]->Caption().isEmpty());
    EXPECT_FALSE(buttons[0]->PictureUp().isNull()); // skinned

    shot("vostic");
    if (shot.On()) {
        gMainWindow->MenuClick("pause");
        shot("paused");
        gMainWindow->MenuClick("continue");
        gMainWindow->SetSkin(); // the game repaints itself on "changeskin"
        shot("changeskin");
    }

    int right = 0;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(WaitFor([&] { return control && !tick->isVisible(); }));
        QStringList terms;
        for (int i = 3; i < 8; ++i)
            terms << boxes[i]->Caption();
        QList<int> candidates;
        for (VarnelButton *b : buttons)
            candidates << b->Caption().toInt();
        const int solved = Solve(terms, candidates);
        ASSERT_GE(solved, 0) << terms.join(" ").toStdString();
        // Right twice, then a wrong pick.
        const int pick = round < 2 ? solved : (solved + 1) % 4;
        e2e::ClickButton(buttons[pick]);
        ASSERT_TRUE(WaitFor([&] { return !control || tick->isVisible(); }));
        if (!control)
            break;
        right += cross->isVisible() ? 0 : 1;
        if (round == 2)
            shot("marks");
        EXPECT_EQ(cross->isVisible(), round == 2);
    }
    // After the last pause the game ends itself; the host shows the result and removes it.
    ASSERT_TRUE(e2e::PracticeEnded(control));
    EXPECT_EQ(right, 2);

    int mode = 0, level = 0;
    EXPECT_EQ(PracticeScore(install.Database(), mode, level), 67); // 66.67, rounded
    EXPECT_EQ(mode, session::ModePractice);
    EXPECT_EQ(level, 1);

    e2e::CloseHost();
}

TEST_F(VosticEndToEnd, ALevelWithoutSettingsStopsTheStartAndRecordsNothing)
{
    // A catalogue of 50 levels whose last has no settings: no sequence can be made there.
    ASSERT_TRUE(Configure("Vostic", {{"levels", "50"}}));
    ASSERT_TRUE(StartHost("Number Sequence"));
    for (const bool workout : {false, true}) {
        SCOPED_TRACE(workout ? "workout" : "practice");
        answerer.messages.clear();
        gMainWindow->MenuClick(workout ? QStringLiteral("exercise") : QStringLiteral("practice"));
        if (workout) {
            gMainWindow->PlayGame(game, 50);
        } else {
            bool ok = true;
            gMainWindow->StartGame(game, 50, ok);
            EXPECT_FALSE(ok);
        }
        ASSERT_TRUE(e2e::WaitFor([&] { return !answerer.messages.isEmpty(); }));
        const QString said = answerer.messages.join("\n");
        EXPECT_TRUE(said.contains("Error loading game: Number Sequence")) << said.toStdString();
        EXPECT_TRUE(said.contains("MinMult50")) << said.toStdString();
        EXPECT_FALSE(said.contains("Error making a sequence.")) << said.toStdString();
        EXPECT_EQ(gMainWindow->GameControl(), nullptr) << "no empty game runs";
        EXPECT_NE(gMainWindow->State(), session::WorkoutGame);
        EXPECT_NE(gMainWindow->State(), session::PracticeGame);
    }
    EXPECT_TRUE(e2e::Plays(install.Database()).isEmpty());
    e2e::CloseHost();
}
