// The language library's splash and logo pictures shown as they are, empty without the
// library, and help that fails without a word.
#include "PagesFixture.h"

#include "app/AppGlobals.h"
#include "app/Splash.h"
#include "app/frmQuorra.h"
#include "pages/PageLinks.h"
#include "presentation/resource/CResource.h"
#include "presentation/Settings.h"

#include <QFile>
#include <QLabel>
#include <QUrl>

namespace {

class BrandingTest : public PagesTest {
protected:
    void TearDown() override
    {
        // The library and the browser starter are reset before the base teardown, so neither
        // carries over into a later test.
        gResource.CloseLibrary();
        PageLinks::SetBrowserStarter({});
        PagesTest::TearDown();
    }
    // The installed language library, or none (a file that is not there).
    void BindLibrary(bool installed)
    {
        // With installed false, the path points at the test's own folder, where no 0.dll exists;
        // the check below shows that such a path leaves LibraryFilePath empty.
        gResource.SetLibraryFilePath(installed ? qEnvironmentVariable("KELVARA_APP_DIR") + "/0.dll"
                                               : Folder() + "/0.dll");
        ASSERT_EQ(gResource.LibraryFilePath().isEmpty(), !installed);
    }
    static QImage Shown(const QLabel *label)
    {
        // Both sides are converted to RGB32, so a comparison of pictures does not fail on pixel
        // format alone.
        return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

TEST_F(BrandingTest, SplashAndLogoAreTheLibrarysPicturesAsTheyAre)
{
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed library" : "no library");
        BindLibrary(installed);
        const QImage splashPicture = gResource.LoadJPEG(1001).convertToFormat(QImage::Format_RGB32);
        const QImage logoPicture = gResource.LoadJPEG(1002).convertToFormat(QImage::Format_RGB32);
        // Without the library both pictures are null, and the splash and logo must then be empty
        // too.
        EXPECT_EQ(splashPicture.isNull(), !installed);
        EXPECT_EQ(logoPicture.isNull(), !installed);

        frmSplash splash;
        const auto *picSplash = splash.findChild<QLabel *>();
        ASSERT_TRUE(picSplash);
        // The splash window takes the size of its picture.
        EXPECT_EQ(splash.size(), splashPicture.size());
        EXPECT_EQ(Shown(picSplash), splashPicture);

        frmQuorra window;
        window.SetAskBeforeClosing(false);
        window.ApplyBranding();
        EXPECT_EQ(Shown(window.Logo()), logoPicture);
        // The logo label's size is checked only when a picture exists to give it one.
        if (installed) {
            EXPECT_EQ(window.Logo()->size(), logoPicture.size());
        }
        // The title comes from language text 100 in both cases.
        EXPECT_EQ(gAppTitle, LangText(100));
    }
}

// A missing help file, or no browser to show it: the click does nothing and says nothing.
TEST_F(BrandingTest, HelpFailsSilently)
{
    BoxNotingHost host;
    CQuorraFramework framework{&host};
    // gFramework points at this framework only for the window's lifetime and is cleared at the
    // end.
    gFramework = &framework;
    QStringList asked;
    // Requested addresses are recorded instead of opening a browser.
    PageLinks::SetBrowserStarter([&](const QString &address) { asked << address; });
    {
        frmQuorra window;
        window.SetAskBeforeClosing(false);
        // No Help.html exists yet, so this click must request nothing.
        window.MenuClick("help");
        EXPECT_TRUE(asked.isEmpty());

        QFile help(Folder() + "/Help.html");
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.write("<html><body>Help</body></html>");
        help.close();
        window.MenuClick("help");
        // Once the file exists, the request is its file URL.
        EXPECT_EQ(asked, QStringList{QUrl::fromLocalFile(help.fileName()).toString()});
    }
    // The inner block destroys the window first, so this check covers both clicks and the window's
    // closing.
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("|").toStdString();
    gFramework = nullptr;
}
