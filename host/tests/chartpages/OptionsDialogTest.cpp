// The options dialog: the skin list, and sound and background applied to the running host.
#include "PagesFixture.h"

#include "../road/FakeFrameworkHost.h"
#include "pages/PageLinks.h"
#include "pages/ctlGameList.h"
#include "pages/frmOptions.h"
#include "presentation/Presentation.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Copies a folder tree: each entry's path below from is appended to to, then folders are made and
// files copied. QFile::copy leaves existing files as they are.
void CopyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}

class OptionsTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        // Each test works on its own copy of the installed skins in the fixture's folder.
        const QString skins = Folder() + "/skins";
        CopyFolder(qEnvironmentVariable("KELVARA_APP_DIR") + "/skins", skins);
        // Plain lacks its frame picture and must be refused. Lower has it only in small letters
        // and must still be accepted. With the installed Harbour and Meadow, the first test
        // expects three skins.
        CopyFolder(skins + "/Harbour", skins + "/Plain");
        QFile::remove(skins + "/Plain/Frame.gif");
        // Written by a tool that keeps file names in small letters.
        CopyFolder(skins + "/Harbour", skins + "/Lower");
        QFile::rename(skins + "/Lower/Frame.gif", skins + "/Lower/frame.gif");
        // A fixed 1920 by 1080 screen, so which skins fit does not depend on the machine running
        // the test.
        gSkins = std::make_unique<colSkin>(skins, QSizeF(1920, 1080));
        // Meadow is the current skin at the start of each test; the cancel test checks that it
        // stays current.
        gSkin = gSkins->Item("Meadow");
        gSounds = std::make_unique<colSound>();
        // Two games whose sound collections GameSoundsOn checks.
        for (qint32 key : {1, 2})
            Game(key, QString("Game %1").arg(key), 1)->SetPath(Folder());
        // The settings globals are set by hand, so each test starts with sound on, no white
        // background and offline.
        gSoundOn = true;
        gWhiteBackground = false;
        gOnline = false;
    }
    void TearDown() override
    {
        // Emptied so that no catalogue, skin or sounds carry over into the next test.
        gSkins.reset();
        gSkin.reset();
        gSounds.reset();
        PagesTest::TearDown();
    }
    bool GameSoundsOn(bool on)
    {
        // True when every game's sounds match on, and also when there are no games.
        for (const auto &game : *gGames)
            if (game->Sounds().SoundOn() != on)
                return false;
        return true;
    }
};

} // namespace

TEST_F(OptionsTest, OkAppliesSkinSoundAndBackgroundToTheRunningHost)
{
    ASSERT_EQ(gSkins->Count(), 3); // a skin without its frame picture is refused
    frmOptions dialog;
    QStringList offered;
    for (int i = 0; i < dialog.SkinList()->count(); ++i)
        offered << dialog.SkinList()->itemText(i);
    // Every skin of the catalogue, in its order, whatever the letter case of its files.
    EXPECT_EQ(offered, (QStringList{"Harbour", "Lower", "Meadow"}));
    // The dialog opens on the current skin and sound setting; offline, the link is hidden.
    EXPECT_EQ(dialog.SkinList()->currentText(), "Meadow");
    EXPECT_TRUE(dialog.SoundBox()->isChecked());
    EXPECT_FALSE(dialog.Link()->isVisibleTo(&dialog));

    dialog.SkinList()->setCurrentText("Harbour");
    dialog.SoundBox()->setChecked(false);
    dialog.WhiteBackgroundBox()->setChecked(true);
    // OK applies everything at once: the skin, the sound flag, the host's sounds, each game's
    // sounds and the background.
    dialog.PressOK();
    EXPECT_EQ(gSkin->Name(), "Harbour");
    EXPECT_FALSE(gSoundOn);
    EXPECT_FALSE(gSounds->SoundOn());
    EXPECT_TRUE(GameSoundsOn(false));
    EXPECT_TRUE(gWhiteBackground);

    // Ticked again: every collection sounds again. Untouched: nothing else moves.
    frmOptions again;
    // A new dialog starts from what the last OK applied.
    EXPECT_EQ(again.SkinList()->currentText(), "Harbour");
    again.SoundBox()->setChecked(true);
    again.PressOK();
    EXPECT_TRUE(gSounds->SoundOn());
    EXPECT_TRUE(GameSoundsOn(true));
    EXPECT_EQ(gSkin->Name(), "Harbour");
    EXPECT_TRUE(gWhiteBackground);
}

TEST_F(OptionsTest, CancelChangesNothingAndTheLinkShowsOnlyOnline)
{
    gOnline = true;
    frmOptions dialog;
    EXPECT_TRUE(dialog.Link()->isVisibleTo(&dialog));
    dialog.SkinList()->setCurrentText("Harbour");
    dialog.SoundBox()->setChecked(false);
    dialog.WhiteBackgroundBox()->setChecked(true);
    // Cancel drops every change made in the dialog, so every global keeps its SetUp value.
    dialog.PressCancel();
    EXPECT_EQ(gSkin->Name(), "Meadow");
    EXPECT_TRUE(gSoundOn);
    EXPECT_TRUE(gSounds->SoundOn());
    EXPECT_TRUE(GameSoundsOn(true));
    EXPECT_FALSE(gWhiteBackground);
}

// Every part where the dialog's design puts it; the link in its colour, not underlined.
TEST_F(OptionsTest, PartsStandWhereTheDesignPutsThem)
{
    FrameworkFixture f; // captions "T601" and on
    frmOptions dialog;
    // Finds a label by its caption, or null when there is none; the ASSERT below reports a null.
    const auto label = [&](const QString &text) -> QWidget * {
        for (QLabel *l : dialog.findChildren<QLabel *>())
            if (l->text() == text)
                return l;
        return nullptr;
    };
    const std::pair<QWidget *, QRect> parts[] = {
        {label("T601"), {55, 6, 259, 38}},
        {label("T602"), {100, 60, 43, 16}},
        {dialog.SkinList(), {144, 59, 136, 21}},
        {dialog.Link(), {62, 83, 150, 13}},
        {label("for more skins"), {215, 83, 81, 13}},
        {dialog.SoundBox(), {31, 119, 14, 13}},
        {label("T603"), {50, 116, 304, 19}},
        {dialog.WhiteBackgroundBox(), {31, 148, 14, 13}},
        {label("T604"), {50, 146, 304, 19}},
    };
    for (const auto &[part, where] : parts) {
        ASSERT_TRUE(part);
        // The class name and position in the message show which part is out of place.
        EXPECT_EQ(part->geometry(), where) << part->metaObject()->className() << " " << where.x() << "," << where.y();
    }
    // Polished first, so the style's font and palette are in place before they are read.
    dialog.Link()->ensurePolished();
    EXPECT_FALSE(dialog.Link()->font().underline());
    EXPECT_EQ(dialog.Link()->palette().color(QPalette::WindowText), QColor(0, 0, 0xC0));
}

// The "for more skins" and "for more games" links open on a click with the left button,
// and nothing is said when no browser takes the address.
TEST_F(OptionsTest, ALinkOpensOnALeftClickAndFailsSilently)
{
    BoxNotingHost host;
    CQuorraFramework framework{&host};
    gFramework = &framework;
    gOnline = true;
    QStringList asked;
    // Clicks are recorded instead of starting a browser; the starter is reset at the end.
    PageLinks::SetBrowserStarter([&](const QString &address) { asked << address; });
    const auto send = [](QWidget *link, QEvent::Type type, Qt::MouseButton button, QPointF at = {2, 2}) {
        // The button state is the button itself on a press and none on a release, as a real mouse
        // reports.
        QMouseEvent event(type, at, link->mapToGlobal(at), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(link, &event);
    };
    const auto click = [&](QWidget *link, Qt::MouseButton button) {
        send(link, QEvent::MouseButtonPress, button);
        send(link, QEvent::MouseButtonRelease, button);
    };
    const QString address = "http://www.kelvara.example";
    frmOptions dialog;
    ctlGameList page;
    // The same checks run for the options dialog's link and the practice page's link.
    for (QWidget *link : {static_cast<QWidget *>(dialog.Link()), static_cast<QWidget *>(page.lblURL())}) {
        SCOPED_TRACE(link == dialog.Link() ? "options" : "practice");
        ASSERT_TRUE(link->isVisibleTo(link->parentWidget()));
        asked.clear();
        send(link, QEvent::MouseButtonPress, Qt::LeftButton); // a press alone is no click
        EXPECT_TRUE(asked.isEmpty());
        send(link, QEvent::MouseButtonRelease, Qt::LeftButton);
        EXPECT_EQ(asked, QStringList{address});
        // Right and middle clicks add nothing; the check below still finds only one address.
        click(link, Qt::RightButton);
        click(link, Qt::MiddleButton);
        // Let go of outside the link: no click.
        send(link, QEvent::MouseButtonPress, Qt::LeftButton);
        // Released 20 pixels past the link's right edge.
        send(link, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(link->width() + 20, 2));
        EXPECT_EQ(asked, QStringList{address});
    }
    // No message reached the host during any of the clicks.
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("|").toStdString();
    PageLinks::SetBrowserStarter({});
    gFramework = nullptr;
    gOnline = false;
}

// With no browser on the machine a click does nothing and says nothing, at once: the
// desktop's opener (there, but with nothing to open with) is not started.
TEST_F(OptionsTest, WithNoBrowserAClickDoesNothing)
{
    BoxNotingHost host;
    CQuorraFramework framework{&host};
    gFramework = &framework;
    gOnline = true;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An opener that finds nothing, slowly, as the desktop's does; it leaves a mark when run.
    const QString mark = dir.filePath("opened");
    QFile opener(dir.filePath("bin/xdg-open"));
    QDir().mkpath(dir.filePath("bin"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write(("#!/bin/sh\ntouch '" + mark + "'\nsleep 1\nexit 3\n").toUtf8());
    opener.close();
    opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
    // These variables are saved first and put back at the end, so the fake opener does not reach
    // later tests.
    const QStringList names = {"PATH", "BROWSER", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
    QMap<QString, QByteArray> saved;
    for (const QString &n : names)
        saved[n] = qgetenv(n.toLatin1());
    // Only the fake opener is on the path and no browser is named. Both data folders point at a
    // folder that does not exist, so no handler can be found.
    qputenv("PATH", dir.filePath("bin").toUtf8());
    qunsetenv("BROWSER");
    qputenv("XDG_DATA_HOME", dir.filePath("none").toUtf8());
    qputenv("XDG_DATA_DIRS", dir.filePath("none").toUtf8());
    // With an empty starter, the test goes through the default way of opening an address.
    PageLinks::SetBrowserStarter({});

    ctlGameList page;
    ASSERT_TRUE(page.lblURL()->isVisibleTo(&page));
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        const QPointF at(2, 2);
        // Only a release is sent, twice over, with no press before it.
        QMouseEvent up(QEvent::MouseButtonRelease, at, page.lblURL()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(page.lblURL(), &up);
    }
    // Events are run, then 100 ms pass, so an opener started by either click would have left its
    // mark before the check.
    QCoreApplication::processEvents();
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("|").toStdString();
    EXPECT_FALSE(QFile::exists(mark));

    for (const QString &n : names) {
        // A variable that was unset before comes back unset rather than empty.
        if (saved[n].isNull())
            qunsetenv(n.toLatin1());
        else
            qputenv(n.toLatin1(), saved[n]);
    }
    gFramework = nullptr;
    gOnline = false;
}
