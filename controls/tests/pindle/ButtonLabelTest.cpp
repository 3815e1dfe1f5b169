// The picture button's push and toggle modes, and the see-through label.
#include "TransLabel.h"
#include "VarnelButton.h"
#include "cTransPictureBox.h"
#include "gdi/PictureSurface.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Solid 60 by 20 picture in one colour; each test gives the up and down faces different colours so
// that the two can be told apart.
QImage Face(QRgb colour)
{
    QImage img(60, 20, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

void Press(VarnelButton &b)
{
    // Only one face shows at a time, so the press goes to the face that is visible, as a user's
    // click would.
    cTransPictureBox *face = b.picUp()->isVisible() ? b.picUp() : b.picDown();
    emit face->MouseDown(1, 0, 5, 5);
}

} // namespace

TEST(Button, PushModeShowsTheDownFaceAtOnceAndClicksOnTheTimer)
{
    VarnelButton b;
    b.setPictureUp(Face(0xFF336699));
    b.setPictureDown(Face(0xFF224466));
    b.show();
    QSignalSpy clicks(&b, &VarnelButton::Click);
    // In push mode the press shows the down face at once, but Click waits for Timer1's 100 ms
    // tick. clicks.wait then allows up to 2000 ms for it, and by then the up face is back.
    Press(b);
    EXPECT_TRUE(b.picDown()->isVisible());
    EXPECT_FALSE(b.picUp()->isVisible());
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(b.Timer1()->isActive());
    EXPECT_EQ(b.Timer1()->interval(), 100);
    ASSERT_TRUE(clicks.wait(2000));
    EXPECT_TRUE(b.picUp()->isVisible());
    EXPECT_FALSE(b.Timer1()->isActive());
    // Value means nothing in push mode.
    b.setValue(1);
    // Value stays 0 and the face stays up, so a push button cannot be left showing its down face.
    EXPECT_EQ(b.Value(), 0);
    EXPECT_TRUE(b.picUp()->isVisible());
}

TEST(Button, DisabledButtonIgnoresPresses)
{
    VarnelButton b;
    b.show();
    b.setEnabled(false);
    Press(b);
    EXPECT_TRUE(b.picUp()->isVisible());
    EXPECT_FALSE(b.Timer1()->isActive());
    EXPECT_TRUE(b.isEnabled()); // the window itself stays enabled
}

TEST(Button, ToggleModeFlipsValueAndClicksAtOnce)
{
    VarnelButton b;
    b.show();
    b.setToggle(true);
    EXPECT_TRUE(b.picUp()->isVisible()); // switching mode changes no face
    QSignalSpy clicks(&b, &VarnelButton::Click);
    Press(b);
    // Each press flips Value (0 to 1, then 1 to 0), and the face follows it. Click fires during
    // the press itself, with no timer.
    EXPECT_EQ(b.Value(), 1);
    EXPECT_TRUE(b.picDown()->isVisible());
    EXPECT_EQ(clicks.count(), 1);
    Press(b);
    EXPECT_EQ(b.Value(), 0);
    EXPECT_TRUE(b.picUp()->isVisible());
    EXPECT_EQ(clicks.count(), 2);
}

TEST(Button, LoadedToggleValueKeepsTheUpFaceUntilThePress)
{
    PropertyBag bag;
    bag.WriteProperty("Caption", QStringLiteral("OK"));
    bag.WriteProperty("Toggle", true);
    bag.WriteProperty("Value", 1);
    VarnelButton b;
    b.show();
    b.ReadProperties(bag);
    EXPECT_EQ(b.Caption(), "OK");
    // A Value of 1 read from the bag does not show the down face, so the first press flips Value
    // to 0 while the face stays up.
    EXPECT_TRUE(b.picUp()->isVisible());
    QSignalSpy clicks(&b, &VarnelButton::Click);
    Press(b);
    EXPECT_EQ(b.Value(), 0);
    EXPECT_TRUE(b.picUp()->isVisible());
    EXPECT_EQ(clicks.count(), 1);

    PropertyBag saved;
    b.WriteProperties(saved);
    // With Value back at 0, only Caption and Toggle are written.
    EXPECT_EQ(saved.Keys(), QStringList({"Caption", "Toggle"}));
}

TEST(Button, BadBagValueStopsTheLoad)
{
    PropertyBag bag;
    bag.WriteProperty("Enabled", QStringLiteral("maybe"));
    bag.WriteProperty("Caption", QStringLiteral("never read"));
    VarnelButton b;
    EXPECT_ANY_THROW(b.ReadProperties(bag));
    // Enabled is read before Caption, so the throw leaves Caption at its empty default.
    EXPECT_EQ(b.Caption(), "");
}

TEST(Label, ShowsItsParentsPictureUnderItsCaption)
{
    gdi::PictureSurface parent;
    parent.resize(100, 60);
    parent.setBackColor(0x00203040);
    // The parent's left half (x 0 to 49) keeps the back colour and its right half (x 50 to 99) is
    // filled. The label spans x 40 to 69, so its pixel 0 sits over parent x 40 (back colour) and
    // its pixel 15 over x 55 (fill).
    gdi::FillRect(parent.hdc(), QRect(50, 0, 50, 60), 0x00C0A080);
    TransLabel label(&parent);
    label.setGeometry(40, 10, 30, 20);
    label.setForeColor(0x00FFFFFF);
    label.Draw();
    EXPECT_EQ(gdi::GetPixel(label.hdc(), 0, 0), 0x00203040u);
    EXPECT_EQ(gdi::GetPixel(label.hdc(), 15, 0), 0x00C0A080u);

    // Moving without a repaint keeps the old pixels; Draw picks up the new place.
    label.move(0, 10);
    EXPECT_EQ(gdi::GetPixel(label.hdc(), 15, 0), 0x00C0A080u);
    label.Draw();
    // After the move, label pixel 15 lies over parent x 15, which has the back colour.
    EXPECT_EQ(gdi::GetPixel(label.hdc(), 15, 0), 0x00203040u);

    // A caption, even of spaces only, is drawn; white letters show up.
    label.setCaption("Hi");
    bool white = false;
    for (int y = 0; y < 20 && !white; ++y)
        for (int x = 0; x < 30; ++x)
            white |= (gdi::GetPixel(label.hdc(), x, y) & 0xFF) > 0xC0;
    EXPECT_TRUE(white);
}

TEST(Label, BagKeepsForeColorAndCaption)
{
    TransLabel a;
    a.resize(90, 30);
    a.setForeColor(0x00112233);
    a.setAlign(1);
    a.setCaption("Score");
    PropertyBag bag;
    a.WriteProperties(bag);
    EXPECT_EQ(bag.Keys(), QStringList({"Enabled", "Width", "Height", "Font", "ScaleMode",
                                       "ForeColor", "Align", "Caption"}));
    TransLabel b;
    b.ReadProperties(bag);
    EXPECT_EQ(b.ForeColor(), 0x00112233u);
    EXPECT_EQ(b.Caption(), "Score");
    // The size comes back through the Width and Height keys.
    EXPECT_EQ(b.size(), QSize(90, 30));
}
