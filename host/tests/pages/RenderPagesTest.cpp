// Renders each page over a sample database to PNG files (in "page-renders" beside the test
// program) so a person can look at them.
#include "PagesFixture.h"
#include "pages/PlayerName.h"
#include "pages/ctlGameList.h"
#include "pages/ctlPlayerlist.h"
#include "pages/ctlWorkOut.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>

namespace {

// The installed skin's button faces, or a rounded gradient of the size the name implies.
struct RenderHost : FakeFrameworkHost {
    // Returns the installed skin's picture when one loads. Otherwise it draws a rounded gradient
    // button on a magenta ground, 120x24 by default.
    QImage SkinPicture(const QString &name) override
    {
        // The path is built from the KELVARA_APP_DIR environment variable, so without it, or
        // without the file, the drawn picture is used.
        const QImage installed(qEnvironmentVariable("KELVARA_APP_DIR") + "/skins/Harbour/" + name + ".gif");
        if (!installed.isNull())
            return installed;
        QSize size(120, 24);
        if (name.startsWith("Button300"))
            size = QSize(300, 50);
        else if (name.startsWith("WideButton"))
            size = QSize(60, 24);
        // Pressed faces take darker gradient colours at the top than at the bottom, so they look
        // different from raised ones in the renders.
        const bool down = name.endsWith("Down") || name.endsWith("Pressed");
        QImage img(size, QImage::Format_RGB32);
        img.fill(QColor(255, 0, 255));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, size.height());
        g.setColorAt(0, down ? QColor(0x3a, 0x6e, 0xa5) : QColor(0x9c, 0xc8, 0xf0));
        g.setColorAt(1, down ? QColor(0x6b, 0x9f, 0xd6) : QColor(0x4a, 0x86, 0xc5));
        p.setBrush(g);
        p.setPen(QColor(0x2a, 0x4e, 0x7a));
        p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
        return img;
    }
};

// Creates the output folder beside the test program when it is missing, and returns its path.
QString OutDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + "/page-renders";
    QDir().mkpath(dir);
    return dir;
}

} // namespace

class RenderPagesTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        // Installs the drawing host in the framework after the base setup, so the pages get their
        // skin pictures from RenderHost.
        m_framework.SetHost(&m_render);
        m_render.folder = Folder();
        // Gives the rendered pages readable captions for these text ids; text ids not listed here
        // show differently.
        m_render.texts = {{501, "Player:"}, {502, "Edit"}, {503, "Delete"}, {504, "Update"}, {1001, "New Player"},
                        {2005, "Play"}, {2006, "Instructions"}, {316, "to play"}, {4001, "No workout yet"},
                        {4002, "Workout of "}, {4003, "Next workout: "}, {4004, "Play one game in each category"},
                        {4005, "not today"}, {4006, "Points"}, {4007, "Level"}, {4008, "Start Workout"},
                        {4009, "Well done! Today's workout is complete."}, {9, "Level"},
                        {2001, "Practice"}, {2002, "Category"}, {2003, "Game"}, {2004, "Level"},
                        {2007, "Best Results"}, {2008, "Name"}, {2009, "Score"}, {2010, "Time"},
                        {2011, "Date"}};
    }
    void Save(QWidget &w, const QString &name)
    {
        // The widget is shown and pending events are processed before grab, so the picture has its
        // final layout. A failed save reports the path.
        w.show();
        QCoreApplication::processEvents();
        const QString path = OutDir() + "/" + name + ".png";
        EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
    }
    RenderHost m_render;
};

TEST_F(RenderPagesTest, WorkoutPlayerListAndNameStrip)
{
    SampleCatalogue();
    // Nine players, so the player list has a second page for ShowPage(1) to render.
    for (const char *name : {"Ann", "Bob", "Chris", "Dana", "Eve", "Frank", "Gus", "Hal", "Ida"})
        NewPlayer(name);
    gPlayer = gPlayers->Item(1);
    // Pairs is given 31 awards with 2 unspent, and Anagrams is given 8 awards with 1 unspent at
    // level 3, so award symbols appear in the renders.
    const auto pairs = gPlayer->GameData()->Item(GameNamed("Pairs")->Key());
    pairs->SetAwards(31);
    pairs->SetUnspentAwards(2);
    pairs->Save();
    const auto anagrams = gPlayer->GameData()->Item(GameNamed("Anagrams")->Key());
    anagrams->SetAwards(8);
    anagrams->SetLevel(3);
    anagrams->SetUnspentAwards(1);
    anagrams->Save();

    ctlWorkOut page;
    page.resize(552, 434);
    page.SkinUp();
    page.ListCats(false);
    Save(page, "workout-none");
    // Starts a workout and selects the category at index 2 before the first play is recorded.
    page.ClickNextWorkout();
    page.ClickCategory(2);
    gWorkout->GamesPlayed()->Add(gPlayer->Key(), GameNamed("Arithmetic")->Key(), 80, 30, 233, ModeWorkout, 1, 1);
    page.ListCats(false);
    Save(page, "workout-open");
    gWorkout->GamesPlayed()->Add(gPlayer->Key(), GameNamed("Anagrams")->Key(), 80, 30, 187, ModeWorkout, 3, 0);
    gWorkout->GamesPlayed()->Add(gPlayer->Key(), GameNamed("Pairs")->Key(), 80, 30, 120, ModeWorkout, 1, 0);
    // By now a play is recorded in each of the three sample categories, so this render shows the
    // finished workout.
    page.ListCats(true);
    Save(page, "workout-done");

    ctlPlayerlist list;
    list.resize(552, 478);
    list.SkinUp();
    list.ListPlayers();
    Save(list, "players-page1");
    list.ShowPage(1);
    Save(list, "players-page2");

    PlayerName strip;
    strip.resize(552, 44);
    strip.SkinUp();
    strip.ShowDetails();
    Save(strip, "name-strip");
    // The same strip is rendered a second time after ClickUpdate, which renders the name open for
    // editing.
    strip.ClickUpdate();
    Save(strip, "name-strip-editing");
}

TEST_F(RenderPagesTest, PracticePage)
{
    SampleCatalogue();
    const auto ann = NewPlayer("Ann");
    const auto bob = NewPlayer("Bob");
    gPlayer = ann;
    const auto anagrams = GameNamed("Anagrams")->Key();
    ann->GamesPlayed()->Add(ann->Key(), anagrams, 90, 40, 90, ModePractice, 1, 0);
    bob->GamesPlayed()->Add(bob->Key(), anagrams, 100, 75, 100, ModePractice, 1, 0);
    ann->GamesPlayed()->Add(ann->Key(), anagrams, 70, 102, 70, ModePractice, 1, 0);
    // Each pass builds a new page after setting gOnline, because whether the online parts are
    // shown is settled when the page is built.
    for (bool online : {false, true}) {
        gOnline = online;
        ctlGameList page;
        page.resize(552, 434);
        page.LoadCatList();
        Save(page, online ? "practice-online-start" : "practice-start");
        page.CategoryClick(QString::number(CategoryNamed("Words")->Key()));
        page.GameClick(QString::number(anagrams));
        Save(page, online ? "practice-online-game" : "practice-game");
    }
    // Resets the global so that later tests run offline.
    gOnline = false;
}
