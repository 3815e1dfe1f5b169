#include "FakeFrameworkHost.h"
#include "core/Error.h"
#include "pages/FaceButton.h"
#include "pages/ctlButtonPanel.h"
#include "pages/ctlGameInstructions.h"
#include "pages/ctlGamePlaySummary.h"

#include <QFile>
#include <QLabel>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

TEST(ButtonPanel, BuildsExactlyItsButtonsHigh)
{
    FrameworkFixture f;
    ctlButtonPanel panel;
    panel.resize(150, 300);
    EXPECT_EQ(panel.Count(), 0);
    panel.UpdateButtons();
    EXPECT_EQ(panel.height(), 300); // no captions: the size stays
    for (const char *id : {"options", "help", "exit"})
        panel.Add(QString("T ") + id, id);
    panel.UpdateButtons();
    EXPECT_EQ(panel.height(), 63);
    panel.SetBorderStyle(1);
    panel.UpdateButtons();
    EXPECT_EQ(panel.height(), 65); // the border stays, the inside is three buttons
    EXPECT_EQ(panel.NewHeight(), 0);
    panel.ClearButtons();
    EXPECT_EQ(panel.Count(), 0);
}

TEST(ButtonPanel, PressesAndSelection)
{
    FrameworkFixture f;
    ctlButtonPanel panel;
    panel.resize(150, 10);
    panel.Add("One", "a");
    panel.Add("Two", "b");
    panel.UpdateButtons();
    QStringList clicks;
    QObject::connect(&panel, &ctlButtonPanel::Click, [&](const QString &id) { clicks << id; });

    panel.SetEnabled(false);
    panel.SetSelection(2);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(panel.Selection(), 0);

    panel.SetEnabled(true);
    panel.SetStickySelection(true);
    panel.SetSelection(2);
    panel.SetSelection(2); // the selected button again: a second Click
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[1], "b");
    EXPECT_EQ(panel.SelectedShown(), 2);
    panel.UpdateButtons(); // a rebuild hides the face but keeps the selection
    EXPECT_EQ(panel.SelectedShown(), 0);
    EXPECT_EQ(panel.Selection(), 2);

    panel.SetStickySelection(false);
    panel.SetSelection(1);
    EXPECT_EQ(panel.SelectedShown(), 1);
    QElapsedTimer waited;
    waited.start();
    while (panel.SelectedShown() != 0 && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(panel.SelectedShown(), 0);
}

TEST(StatusStrip, CaptionsAndBars)
{
    FrameworkFixture f;
    f.host.texts[4500] = "Done";
    f.host.texts[4501] = "Left";
    f.host.texts[4502] = "Taken";
    const int w = ctlGamePlaySummary::BarWidth;
    struct Case {
        int limit, t;
        const char *caption;
        int green;
    };
    const Case cases[] = {
        {120, 30, "Left 30", w / 4}, {120, 0, "Left 0", 0},     {120, -5, "Left -5", 0},
        {120, 150, "Left 150", w},   {0, -75, "Taken 1:15", w}, {0, 0, "Taken 0:00", w},
        {0, -3725, "Taken 62:05", w},
    };
    for (const Case &c : cases) {
        ctlGamePlaySummary strip;
        strip.SetTimeLimit(c.limit);
        strip.SetTimeLeft(c.t);
        EXPECT_EQ(strip.TimeCaption(), c.caption);
        EXPECT_EQ(strip.TimeGreen(), c.green) << c.caption;
    }
    ctlGamePlaySummary strip;
    const std::pair<int, int> complete[] = {{0, 0}, {50, w / 2}, {100, w}, {130, w}};
    for (const auto &[p, green] : complete) {
        strip.SetComplete(p);
        EXPECT_EQ(strip.PercentCaption(), QString("Done %1%").arg(p));
        EXPECT_EQ(strip.CompleteGreen(), green);
    }
}

TEST(InstructionsPage, FileByLanguageThenPlain)
{
    FrameworkFixture f;
    f.host.texts[3001] = "You have <x> seconds, <x>!";
    f.host.texts[3002] = "No time limit";
    QTemporaryDir dir;
    auto write = [&](const char *name, const char *text) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    ctlGameInstructions page;
    page.resize(600, 400);
    EXPECT_THROW(page.ShowInstructions("Sums", 60, dir.path(), "0"), kel::Error);

    write("Instructions.rtf", "{\\rtf1 Plain file}");
    page.ShowInstructions("Sums", 60, dir.path(), "0");
    EXPECT_EQ(page.Text()->toPlainText(), "Plain file");
    EXPECT_EQ(page.TimeAllowedLabel()->text(), "You have 60 seconds, 60!");
    EXPECT_EQ(page.GameNameLabel()->text(), "Sums");

    write("Instructions0.rtf", "{\\rtf1 Language file}");
    page.ShowInstructions("Sums", 0, dir.path(), "0");
    EXPECT_EQ(page.Text()->toPlainText(), "Language file");
    EXPECT_EQ(page.TimeAllowedLabel()->text(), "No time limit");
    page.ShowInstructions("Sums", 0, dir.path(), "1");
    EXPECT_EQ(page.Text()->toPlainText(), "Plain file");

    int started = 0;
    QObject::connect(&page, &ctlGameInstructions::StartGame, [&] { ++started; });
    page.StartButton()->click();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(f.host.Sounds(), QStringList{"host sound highbeep"});
    // Laid out on the page: Cancel at the bottom right, Start to its left.
    EXPECT_EQ(page.CancelButton()->geometry().right(), 600 - 8 - 1);
    EXPECT_EQ(page.StartButton()->geometry().right(), page.CancelButton()->x() - 3 - 1);
}
