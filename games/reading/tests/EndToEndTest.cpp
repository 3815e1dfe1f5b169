// The real host plays the reading game: it creates "Reading.GameArea" by name in a temporary
// copy of the installation folder, a passage of the first book is "read" for ten seconds of
// the host's game clock and finished, and the play and the player's bookmark are stored.
#include "HostHarness.h"
#include "GameEndToEnd.h"

#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>

#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;

using e2e::ClickButton;

} // namespace

using ReadingEndToEnd = e2e::GameEndToEnd;

TEST_F(ReadingEndToEnd, APassageIsReadFinishedAndBookmarked)
{
    ASSERT_TRUE(StartHost("Reading Speed"));
    QPointer<QWidget> control = StartPractice(1);
    ASSERT_TRUE(control);

    auto *books = control->findChild<QComboBox *>();
    auto *text = control->findChild<QTextEdit *>();
    auto *finished = control->findChild<VarnelButton *>();
    ASSERT_TRUE(books && text && finished);
    EXPECT_EQ(books->count(), 3);
    EXPECT_EQ(books->currentText(), "A Walk Along the Canal");
    EXPECT_TRUE(text->toPlainText().startsWith("The canal leaves the town"));
    e2e::Shots("reading")();

    ClickButton(finished); // too soon: only a beep
    EXPECT_TRUE(control);
    ASSERT_TRUE(WaitFor([] { return gMainWindow->TimeTaken() >= 10; }));
    int words = 0;
    for (const QString &line : text->toPlainText().split('\n'))
        words += line.isEmpty() ? 0 : 1 + int(line.mid(1).count(' '));
    const int seconds = gMainWindow->TimeTaken();
    ClickButton(finished);
    ASSERT_TRUE(e2e::PracticeEnded(control));

    const QList<QVariantList> rows = e2e::Plays(install.Database());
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
