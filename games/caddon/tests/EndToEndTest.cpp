// The real host plays the spelling game: it creates "Caddon.GameArea" by name in a temporary
// copy of the installation folder, two practice games are played to their end by clicking
// spellings, and the plays and the player's place in the list are found in the database.
#include "HostHarness.h"
#include "GameEndToEnd.h"

#include "core/Globals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;

using e2e::ClickButton;

// Plays one practice game of three words: right, right, wrong. Returns the first word shown.
QString PlayGame(const std::shared_ptr<CGame> &game, const e2e::Answerer &answerer, const QStringList &rightSpellings,
                 bool shoot)
{
    QPointer<QWidget> control = e2e::StartPractice(game, 1, answerer);
    if (!control)
        return {};
    const auto buttons = control->findChildren<VarnelButton *>(QString(), Qt::FindDirectChildrenOnly);
    const auto boxes = control->findChildren<cTransPictureBox *>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(buttons.size(), 3);
    cTransPictureBox *tick = boxes[0], *cross = boxes[1];
    QString first;
    for (int word = 0; word < 3 && control; ++word) {
        EXPECT_TRUE(WaitFor([&] { return !control || !tick->isVisible(); }));
        if (!control)
            break;
        int right = -1;
        for (int i = 0; i < 3; ++i)
            if (rightSpellings.contains(buttons[i]->Caption().toLower()))
                right = i;
        EXPECT_GE(right, 0);
        if (word == 0)
            first = buttons[right]->Caption();
        ClickButton(buttons[word < 2 ? right : (right + 1) % 3]);
        EXPECT_TRUE(WaitFor([&] { return !control || tick->isVisible(); }));
        if (control && word == 2) {
            EXPECT_TRUE(cross->isVisible());
            if (shoot)
                e2e::Shots("caddon")();
        }
    }
    EXPECT_TRUE(e2e::PracticeEnded(control));
    return first;
}

} // namespace

using CaddonEndToEnd = e2e::GameEndToEnd;

TEST_F(CaddonEndToEnd, TwoGamesInARowGoOnThroughTheList)
{
    {
        QSettings ini(install.Path() + "/Caddon/GameSettings.ini", QSettings::IniFormat);
        ini.setValue("config/NumWords", 3);
        ini.setValue("config/ShowWrongFor", 200);
    }
    QFile list(install.Path() + "/Caddon/words1.txt");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QStringList lines, rights;
    for (const QByteArray &line : list.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) {
            lines << QString::fromLatin1(line.trimmed());
            rights << lines.last().section(',', 0, 0);
        }
    ASSERT_TRUE(StartHost("Spelling"));
    const QString first = PlayGame(game, answerer, rights, true);
    EXPECT_EQ(first.toLower(), rights[0]);
    const QString second = PlayGame(game, answerer, rights, false);
    EXPECT_EQ(second.toLower(), rights[3]); // the fourth word: none skipped, none repeated

    const QList<QVariantList> rows = e2e::Plays(install.Database());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toInt(), 67);
    EXPECT_EQ(rows[1][0].toInt(), 67);
    e2e::CloseHost();
}
