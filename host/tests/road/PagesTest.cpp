#include "FakeFrameworkHost.h"
#include "core/Error.h"
#include "pages/FaceButton.h"
#include "pages/ctlButtonPanel.h"
#include "pages/ctlGameInstructions.h"
#include "pages/ctlGamePlaySummary.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QApplication>
#include <QStyle>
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

// Without the skin's pictures for its faces the panel shows the faces' design colours:
// white, light yellow under the pointer, light green when selected.
TEST(ButtonPanel, FacesWithoutPicturesTakeTheDesignColours)
{
    struct NoFaces : FakeFrameworkHost {
        QImage SkinPicture(const QString &name) override
        {
            return name.startsWith("Button") ? QImage() : FakeFrameworkHost::SkinPicture(name);
        }
    };
    for (bool skin : {false, true}) {
        SCOPED_TRACE(skin ? "a skin without the faces" : "no skin");
        NoFaces host;
        host.skin = skin;
        CQuorraFramework framework{&host};
        gFramework = &framework;
        {
            ctlButtonPanel panel;
            panel.resize(150, 10);
            for (const char *id : {"a", "b", "c"})
                panel.Add(id, id);
            panel.UpdateButtons();
            panel.SetStickySelection(true);
            panel.SetSelection(3);
            const QPoint over = panel.ButtonRect(2).center();
            QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(panel.mapToGlobal(over)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&panel, &move);
            const QImage shown = panel.grab().toImage();
            const auto at = [&](int i) {
                const QRect r = panel.ButtonRect(i);
                return QColor(shown.pixel(r.right() - 3, r.center().y()));
            };
            EXPECT_EQ(at(1), QColor(0xFF, 0xFF, 0xFF)); // &HFFFFFF
            EXPECT_EQ(at(2), QColor(0xFF, 0xFF, 0x80)); // &H80FFFF
            EXPECT_EQ(at(3), QColor(0x80, 0xFF, 0x80)); // &H80FF80
        }
        gFramework = nullptr;
    }
}

// The skin's background lies once under the whole panel, from the top and by its right
// edge: each button shows the piece of it under the button.
TEST(ButtonPanel, BackgroundLiesOnceUnderAllButtons)
{
    // Three bands, one a button high, and a wider left part the panel never shows.
    struct Banded : FakeFrameworkHost {
        QImage SkinPicture(const QString &name) override
        {
            if (name != "ButtonBackground")
                return FakeFrameworkHost::SkinPicture(name);
            QImage face(200, 3 * ctlButtonPanel::ButtonHeight, QImage::Format_RGB32);
            const QRgb bands[] = {0xFFC00000, 0xFF00C000, 0xFF0000C0};
            for (int y = 0; y < face.height(); ++y)
                for (int x = 0; x < face.width(); ++x)
                    face.setPixel(x, y, x < 50 ? 0xFF808080 : bands[y / ctlButtonPanel::ButtonHeight]);
            return face;
        }
    } host;
    CQuorraFramework framework{&host};
    gFramework = &framework;
    {
        ctlButtonPanel panel;
        panel.resize(150, 10);
        for (const char *id : {"a", "b", "c"})
            panel.Add(QString(), id);
        panel.UpdateButtons();
        const QImage shown = panel.grab().toImage();
        const QColor bands[] = {QColor(0xC0, 0, 0), QColor(0, 0xC0, 0), QColor(0, 0, 0xC0)};
        for (int i = 1; i <= 3; ++i) {
            const QRect r = panel.ButtonRect(i);
            for (const QPoint at : {r.topLeft(), r.center(), r.bottomRight()})
                EXPECT_EQ(QColor(shown.pixel(at)), bands[i - 1]) << "button " << i << " at " << at.x() << "," << at.y();
        }
    }
    gFramework = nullptr;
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

// Instructions files are found in any letter case, as every other game file is, in the same
// order: the language's file first, then the plain one.
TEST(InstructionsPage, FilesAreFoundInAnyLetterCase)
{
    FrameworkFixture f;
    struct Case {
        QStringList files; // each holds its own name as its text
        const char *language;
        const char *shown;
    };
    const Case cases[] = {
        {{"INSTRUCTIONS.RTF"}, "0", "INSTRUCTIONS.RTF"},
        {{"instructions.rtf"}, "0", "instructions.rtf"},
        {{"Instructions.rtf", "instructions0.RTF"}, "0", "instructions0.RTF"},
        {{"INSTRUCTIONS0.rtf", "Instructions.Rtf"}, "1", "Instructions.Rtf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        QTemporaryDir dir;
        for (const QString &name : c.files) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("{\\rtf1\\ansi " + name.toUtf8() + "\\par\r\n}");
        }
        ctlGameInstructions page;
        page.resize(600, 400);
        page.ShowInstructions("Sums", 0, dir.path(), c.language);
        EXPECT_EQ(page.Text()->toPlainText().trimmed(), c.shown);
    }
}

// A file past the cap is refused before it is read, with an error that says why; the page
// keeps what it showed.
TEST(InstructionsPage, AFilePastTheCapIsRefusedSayingSo)
{
    FrameworkFixture f;
    QTemporaryDir dir;
    QFile file(dir.filePath("Instructions.rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 Small}");
    file.close();
    ctlGameInstructions page;
    page.resize(600, 400);
    page.ShowInstructions("Sums", 0, dir.path(), "0");
    ASSERT_EQ(page.Text()->toPlainText(), "Small");
    ASSERT_TRUE(file.resize(ctlGameInstructions::MaxFileBytes + 1)); // sparse: nothing is written
    try {
        page.ShowInstructions("Sums", 0, dir.path(), "0");
        ADD_FAILURE() << "no error";
    } catch (const kel::Error &e) {
        EXPECT_TRUE(e.description().contains("Instructions.rtf")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("larger than 16 MB")) << e.description().toStdString();
    }
    EXPECT_EQ(page.Text()->toPlainText(), "Small");
}

namespace {

// Where the bar's handle stands in its groove, from 0 (top) to 1 (bottom), and the grey of its
// middle and of the groove's middle outside it, as drawn.
struct BarLook {
    double at = 0;
    int handleGrey = 0;
    int grooveGrey = 0;
};

BarLook LookOf(QScrollBar *bar)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, bar);
    const QImage drawn = bar->grab().toImage();
    BarLook look;
    look.at = double(handle.top() - groove.top()) / std::max(1, groove.height() - handle.height());
    look.handleGrey = qGray(drawn.pixel(handle.center()));
    // The groove's middle on the side the handle is not.
    const int y = handle.center().y() < groove.center().y() ? (handle.bottom() + groove.bottom()) / 2
                                                             : (groove.top() + handle.top()) / 2;
    look.grooveGrey = qGray(drawn.pixel(groove.center().x(), y));
    return look;
}

} // namespace

// The bar's handle stands where the text is: at the top while the text shows its start, at the
// bottom at its end, and it is drawn so it reads as the handle.
TEST(InstructionsPage, ScrollBarHandleFollowsTheText)
{
    FrameworkFixture f;
    QTemporaryDir dir;
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 1; i <= 60; ++i)
        rtf += "Paragraph " + QByteArray::number(i) + " of the rules.\\par ";
    rtf += "The winning rule.}";
    QFile file(dir.filePath("Instructions.rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    file.close();
    QWidget window;
    window.resize(600, 400);
    ctlGameInstructions page(&window);
    page.hide(); // as the main window fills it before showing its pane
    page.ShowInstructions("Hex Spin", 0, dir.path(), "0");
    page.setGeometry(0, 0, 600, 400);
    page.show();
    window.show();
    QApplication::processEvents();
    QTextBrowser *text = page.Text();
    QScrollBar *bar = text->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(text->cursorForPosition(QPoint(20, 20)).block().text().startsWith("Paragraph 1 ")) << "text at its top";
    BarLook top = LookOf(bar);
    EXPECT_LT(top.at, 0.05) << "handle at the top";
    EXPECT_LT(top.handleGrey + 40, top.grooveGrey) << "the handle is the darker part";

    bar->setValue(bar->maximum());
    QApplication::processEvents();
    const QPoint bottom(20, text->viewport()->height() - 12);
    EXPECT_EQ(text->cursorForPosition(bottom).block().text(), "The winning rule.") << "text at its end";
    BarLook end = LookOf(bar);
    EXPECT_GT(end.at, 0.95) << "handle at the bottom";
    EXPECT_LT(end.handleGrey + 40, end.grooveGrey);
}
