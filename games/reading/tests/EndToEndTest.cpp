// The real host plays the reading game: it creates "Reading.GameArea" by name in a temporary
// copy of the installation folder, a passage of the first book is "read" for ten seconds of
// the host's game clock and finished, and the play and the player's bookmark are stored.
#include "HostHarness.h"

#include "core/GameSession.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "core/frmQuorra.h"
#include "core/model/DataGlobals.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <QSettings>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;

void Click(VarnelButton *button)
{
    QWidget *face = button->picUp();
    ASSERT_NE(face, nullptr);
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, face->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, face->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(face, &press);
    QApplication::sendEvent(face, &release);
}

} // namespace

TEST(ReadingEndToEnd, APassageIsReadFinishedAndBookmarked)
{
    const e2e::Installation install;
    ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString();
    install.Use();

    e2e::Answerer answerer;
    ASSERT_EQ(StartKelvara(false), 0) << answerer.failures.join("\n").toStdString();
    const auto game = gGames->GameByName("Reading Speed");
    ASSERT_NE(game, nullptr);
    e2e::NewPlayer("Ann");
    gMainWindow->MenuClick("practice");
    bool ok = false;
    gMainWindow->StartGame(game, 1, ok);
    ASSERT_TRUE(ok) << answerer.messages.join("\n").toStdString();
    QPointer<QWidget> control = gMainWindow->GameControl();
    ASSERT_TRUE(control);

    auto *books = control->findChild<QComboBox *>();
    auto *text = control->findChild<QTextEdit *>();
    auto *finished = control->findChild<VarnelButton *>();
    ASSERT_TRUE(books && text && finished);
    EXPECT_EQ(books->count(), 3);
    EXPECT_EQ(books->currentText(), "A Walk Along the Canal");
    EXPECT_TRUE(text->toPlainText().startsWith("The canal leaves the town"));
    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    if (!render.isEmpty()) {
        QDir().mkpath(render);
        gMainWindow->grab().save(QDir(render).filePath("host-reading.png"));
    }

    Click(finished); // too soon: only a beep
    EXPECT_TRUE(control);
    ASSERT_TRUE(WaitFor([] { return gMainWindow->TimeTaken() >= 10; }));
    int words = 0;
    for (const QString &line : text->toPlainText().split('\n'))
        words += line.isEmpty() ? 0 : 1 + int(line.mid(1).count(' '));
    const int seconds = gMainWindow->TimeTaken();
    Click(finished);
    ASSERT_TRUE(WaitFor([&] { return gMainWindow->GameControl() == nullptr; }));

    const QList<QVariantList> rows = e2e::Rows(install.Database(), "select GamePlayedScore from GamePlayed");
    ASSERT_EQ(rows.size(), 1);
    const int score = rows[0][0].toInt();
    EXPECT_TRUE(score == qRound(words * 30.0 / seconds) || score == qRound(words * 30.0 / (seconds + 1)))
        << score << " for " << words << " words in " << seconds << " s";

    // The bookmark is in a section named after the player's key.
    QSettings ini(install.Path() + "/Reading/GameSettings.ini", QSettings::IniFormat);
    bool found = false;
    for (const QString &group : ini.childGroups())
        if (ini.value(group + "/book").toString() == "A Walk Along the Canal") {
            found = true;
            EXPECT_GT(ini.value(group + "/A Walk Along the Canal").toInt(), 1);
        }
    EXPECT_TRUE(found);
    e2e::CloseHost();
}

int main(int argc, char **argv) { return e2e::RunTests(argc, argv); }
