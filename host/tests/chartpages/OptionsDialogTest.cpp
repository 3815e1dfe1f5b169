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

namespace {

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
        const QString skins = Folder() + "/skins";
        CopyFolder(qEnvironmentVariable("KELVARA_APP_DIR") + "/skins", skins);
        CopyFolder(skins + "/Harbour", skins + "/Plain");
        QFile::remove(skins + "/Plain/Frame.gif");
        // Written by a tool that keeps file names in small letters.
        CopyFolder(skins + "/Harbour", skins + "/Lower");
        QFile::rename(skins + "/Lower/Frame.gif", skins + "/Lower/frame.gif");
        gSkins = std::make_unique<colSkin>(skins, QSizeF(1920, 1080));
        gSkin = gSkins->Item("Meadow");
        gSounds = std::make_unique<colSound>();
        for (qint32 key : {1, 2})
            Game(key, QString("Game %1").arg(key), 1)->SetPath(Folder());
        gSoundOn = true;
        gWhiteBackground = false;
        gOnline = false;
    }
    void TearDown() override
    {
        gSkins.reset();
        gSkin.reset();
        gSounds.reset();
        PagesTest::TearDown();
    }
    bool GameSoundsOn(bool on)
    {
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
    EXPECT_EQ(dialog.SkinList()->currentText(), "Meadow");
    EXPECT_TRUE(dialog.SoundBox()->isChecked());
    EXPECT_FALSE(dialog.Link()->isVisibleTo(&dialog));

    dialog.SkinList()->setCurrentText("Harbour");
    dialog.SoundBox()->setChecked(false);
    dialog.WhiteBackgroundBox()->setChecked(true);
    dialog.PressOK();
    EXPECT_EQ(gSkin->Name(), "Harbour");
    EXPECT_FALSE(gSoundOn);
    EXPECT_FALSE(gSounds->SoundOn());
    EXPECT_TRUE(GameSoundsOn(false));
    EXPECT_TRUE(gWhiteBackground);

    // Ticked again: every collection sounds again. Untouched: nothing else moves.
    frmOptions again;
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
    dialog.PressCancel();
    EXPECT_EQ(gSkin->Name(), "Meadow");
    EXPECT_TRUE(gSoundOn);
    EXPECT_TRUE(gSounds->SoundOn());
    EXPECT_TRUE(GameSoundsOn(true));
    EXPECT_FALSE(gWhiteBackground);
}

// The "for more skins" and "for more games" links: with no browser to take the address the
// user is told it, so it can be typed in; a browser that takes it leaves nothing to say.
TEST_F(OptionsTest, ALinkNoBrowserTakesTellsTheUserItsAddress)
{
    struct Host : FakeFrameworkHost {
        QStringList messages;
        int AskMsgBox(const QString &message, int, QWidget *, QString *, int) override
        {
            messages << message;
            return 1;
        }
    } host;
    CQuorraFramework framework{&host};
    gFramework = &framework;
    gOnline = true;
    QStringList asked;
    bool browser = false;
    PageLinks::SetBrowserStarter([&](const QString &address, std::function<void()> failed) {
        asked << address;
        if (!browser)
            failed();
    });
    const auto press = [](QWidget *link, QEvent::Type type) {
        const QPointF at(2, 2);
        QMouseEvent event(type, at, link->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(link, &event);
    };
    const QString address = "http://www.kelvara.example";
    for (bool taken : {false, true}) {
        browser = taken;
        host.messages.clear();
        asked.clear();
        {
            frmOptions dialog;
            ASSERT_TRUE(dialog.Link()->isVisibleTo(&dialog));
            press(dialog.Link(), QEvent::MouseButtonPress);
        }
        {
            ctlGameList page;
            ASSERT_TRUE(page.lblURL()->isVisibleTo(&page));
            press(page.lblURL(), QEvent::MouseButtonPress);
            press(page.lblURL(), QEvent::MouseButtonRelease);
        }
        EXPECT_EQ(asked, (QStringList{address, address}));
        if (taken) {
            EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("|").toStdString();
        } else {
            ASSERT_EQ(host.messages.size(), 2);
            for (const QString &m : host.messages) {
                EXPECT_EQ(m, PageLinks::NoBrowserText(address));
                EXPECT_TRUE(m.endsWith(address));
            }
        }
    }
    PageLinks::SetBrowserStarter({});
    gFramework = nullptr;
    gOnline = false;
}

// With no browser on the machine the box answers each click at once, inside the click: the
// desktop's opener (there, but with nothing to open with) is not left to find that out.
TEST_F(OptionsTest, WithNoBrowserEachClickIsAnsweredAtOnce)
{
    struct Host : FakeFrameworkHost {
        QStringList messages;
        int AskMsgBox(const QString &message, int, QWidget *, QString *, int) override
        {
            messages << message;
            return 1;
        }
    } host;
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
    const QStringList names = {"PATH", "BROWSER", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
    QMap<QString, QByteArray> saved;
    for (const QString &n : names)
        saved[n] = qgetenv(n.toLatin1());
    qputenv("PATH", dir.filePath("bin").toUtf8());
    qunsetenv("BROWSER");
    qputenv("XDG_DATA_HOME", dir.filePath("none").toUtf8());
    qputenv("XDG_DATA_DIRS", dir.filePath("none").toUtf8());
    PageLinks::SetBrowserStarter({});

    const QString address = "http://www.kelvara.example";
    ctlGameList page;
    ASSERT_TRUE(page.lblURL()->isVisibleTo(&page));
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        const QPointF at(2, 2);
        QMouseEvent up(QEvent::MouseButtonRelease, at, page.lblURL()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(page.lblURL(), &up);
        ASSERT_EQ(host.messages.size(), click);
        EXPECT_EQ(host.messages.last(), PageLinks::NoBrowserText(address));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(host.messages.size(), 2);
    EXPECT_FALSE(QFile::exists(mark));

    for (const QString &n : names) {
        if (saved[n].isNull())
            qunsetenv(n.toLatin1());
        else
            qputenv(n.toLatin1(), saved[n]);
    }
    gFramework = nullptr;
    gOnline = false;
}
