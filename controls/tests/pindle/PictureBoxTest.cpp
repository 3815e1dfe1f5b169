// The transparent picture box: property bag, styles, see-through and click-through,
// the caption, and the repaint guard.
#include "cTransPictureBox.h"
#include "core/Error.h"
#include "gdi/Gdi.h"

#include <gtest/gtest.h>

#include <functional>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr QRgb kKey = 0xFFFF00FF; // magenta corner: the see-through colour

// A 10 x 10 picture: magenta border of 2 pixels round a dark blue square.
QImage Framed()
{
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(kKey);
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x)
            img.setPixel(x, y, 0xFF203060);
    return img;
}

QImage TwoColourTile()
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(0xFF00FF00);
    img.setPixel(0, 0, 0xFFFF0000);
    return img;
}

} // namespace

TEST(PictureBox, NewInstanceSavesTheFixedKeysAndDefaults)
{
    cTransPictureBox box;
    box.InitProperties();
    PropertyBag bag;
    box.WriteProperties(bag);
    // The "always" keys, in order; the others equal their defaults and are left out
    // (ScaleMode is pixels after the first repaint, so it is saved).
    EXPECT_EQ(bag.Keys(), QStringList({"PictureFile", "TransparentColor", "BackColor", "Style",
                                       "SyncTransColor", "MouseIcon", "MousePointer", "Enabled",
                                       "Width", "Height", "ScaleMode", "ScaleWidth",
                                       "ScaleHeight"}));
    EXPECT_EQ(bag.ReadProperty("Style").toInt(), 1);
    EXPECT_TRUE(bag.ReadProperty("SyncTransColor").toBool());
    EXPECT_EQ(bag.ReadProperty("ScaleMode").toInt(), 3);
    EXPECT_TRUE(box.UseSkinTextColour());
    EXPECT_EQ(box.ForeColor(), 0x80000012u);
}

TEST(PictureBox, BagRoundTripsAndABadKeyIsSkipped)
{
    PropertyBag bag;
    bag.WriteProperty("Style", 7); // refused by the property, the load goes on
    bag.WriteProperty("Width", 1500.0f);
    bag.WriteProperty("Height", 450.0f);
    bag.WriteProperty("ForeColor", 0x00336699u);
    bag.WriteProperty("Align", 2);
    bag.WriteProperty("WordWrap", true);
    bag.WriteProperty("Caption", QStringLiteral("Hello"));
    bag.WriteProperty("SyncTransColor", "not a truth value");
    cTransPictureBox box;
    box.ReadProperties(bag);
    EXPECT_EQ(box.Style(), 1);
    EXPECT_EQ(box.size(), QSize(100, 30));
    EXPECT_EQ(box.ForeColor(), 0x00336699u);
    EXPECT_EQ(box.Align(), 2);
    EXPECT_TRUE(box.WordWrap());
    EXPECT_EQ(box.Caption(), "Hello");
    EXPECT_TRUE(box.SyncTransparentColor());
    PropertyBag saved;
    box.WriteProperties(saved);
    EXPECT_EQ(saved.ReadProperty("Caption").toString(), "Hello");
    EXPECT_EQ(saved.ReadProperty("Align").toInt(), 2);
}

// The saver leaves out a scale of 525 by 555, so a box loads that scale when the keys are
// missing, and a saved scale, whatever it is, comes back as it was.
TEST(PictureBox, SavedScaleIsAppliedAsSaved)
{
    struct Case {
        const char *what;
        QVariant width, height;
        float scaleWidth, scaleHeight;
    } cases[] = {
        {"left out", QVariant(), QVariant(), 525, 555},
        {"the defaults written", 525.0f, 555.0f, 525, 555},
        {"one default", 525.0f, 300.0f, 525, 300},
        {"both its own", 100.0f, 200.0f, 100, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PropertyBag bag;
        bag.WriteProperty("Style", 0);
        bag.WriteProperty("Width", 1500.0f);
        bag.WriteProperty("Height", 900.0f);
        if (c.width.isValid())
            bag.WriteProperty("ScaleWidth", c.width);
        if (c.height.isValid())
            bag.WriteProperty("ScaleHeight", c.height);
        cTransPictureBox box;
        box.ReadProperties(bag);
        EXPECT_FLOAT_EQ(box.ScaleWidth(), c.scaleWidth);
        EXPECT_FLOAT_EQ(box.ScaleHeight(), c.scaleHeight);
        PropertyBag saved;
        box.WriteProperties(saved);
        cTransPictureBox again;
        again.ReadProperties(saved);
        EXPECT_FLOAT_EQ(again.ScaleWidth(), c.scaleWidth);
        EXPECT_FLOAT_EQ(again.ScaleHeight(), c.scaleHeight);
    }
}

TEST(PictureBox, StyleOutOfRangeFailsWith380AndKeepsTheStyle)
{
    cTransPictureBox box;
    box.setStyle(2);
    try {
        box.setStyle(3);
        FAIL() << "no error";
    } catch (const kel::Error &e) {
        EXPECT_EQ(e.number(), 380);
    }
    EXPECT_EQ(box.Style(), 2);
}

// Every cursor kind shows its shape, whatever the kind before it; 0 is the default a new box
// has, and 99 is the MouseIcon once there is one.
TEST(PictureBox, EveryMousePointerKindShowsItsCursor)
{
    const struct {
        int kind;
        Qt::CursorShape shape;
    } cases[] = {
        {0, Qt::ArrowCursor},       {1, Qt::ArrowCursor},      {2, Qt::CrossCursor},
        {3, Qt::IBeamCursor},       {4, Qt::ArrowCursor},      {5, Qt::SizeAllCursor},
        {6, Qt::SizeBDiagCursor},   {7, Qt::SizeVerCursor},    {8, Qt::SizeFDiagCursor},
        {9, Qt::SizeHorCursor},     {10, Qt::UpArrowCursor},   {11, Qt::WaitCursor},
        {12, Qt::ForbiddenCursor},  {13, Qt::BusyCursor},      {14, Qt::WhatsThisCursor},
        {15, Qt::SizeAllCursor},    {99, Qt::ArrowCursor},     // no MouseIcon yet
    };
    for (const int before : {0, 11, 12}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.kind << " after " << before);
            QWidget form;
            cTransPictureBox box(&form);
            box.setMousePointer(before);
            box.setMousePointer(c.kind);
            EXPECT_EQ(box.MousePointer(), c.kind);
            EXPECT_EQ(box.cursor().shape(), c.shape);
            EXPECT_EQ(box.testAttribute(Qt::WA_SetCursor), c.kind >= 1 && c.kind <= 15);
        }
    }
    QWidget form;
    cTransPictureBox box(&form);
    box.setMousePointer(99);
    box.setMouseIcon(Framed());
    EXPECT_EQ(box.cursor().shape(), Qt::BitmapCursor);
    box.setMousePointer(7);
    EXPECT_EQ(box.cursor().shape(), Qt::SizeVerCursor);
    box.setMousePointer(99);
    EXPECT_EQ(box.cursor().shape(), Qt::BitmapCursor);
    box.setMouseIcon(QImage());
    EXPECT_EQ(box.cursor().shape(), Qt::ArrowCursor);
}

TEST(PictureBox, RepeatTilesFromTheCornerAndStretchFills)
{
    cTransPictureBox box;
    box.setSyncTransparentColor(false);
    box.setTransparentColor(0x00FFFFFF);
    box.resize(8, 8); // exactly two tiles wide
    box.setPictureFile(TwoColourTile());
    const QImage &s = box.Surface();
    for (int p : {0, 4})
        EXPECT_EQ(s.pixel(p, p), 0xFFFF0000u) << p;
    EXPECT_EQ(s.pixel(7, 7), 0xFF00FF00u);
    box.setStyle(0);
    EXPECT_EQ(box.Surface().pixel(2, 2), 0xFF00FF00u); // shown once at its size
    EXPECT_NE(box.Surface().pixel(4, 4), 0xFFFF0000u);
    box.setStyle(2);
    EXPECT_EQ(box.Surface().pixel(0, 0), 0xFFFF0000u); // one picture over the whole box
    EXPECT_EQ(box.Surface().pixel(7, 7), 0xFF00FF00u);
    EXPECT_NE(box.Surface().pixel(4, 4), 0xFFFF0000u);
}

TEST(PictureBox, NoPictureOrAnEmptyPictureDrawsNothing)
{
    for (const QImage &pic : {QImage(), QImage(0, 0, QImage::Format_RGB32)}) {
        cTransPictureBox box;
        box.resize(20, 20);
        box.setPictureFile(pic);
        EXPECT_TRUE(box.testAttribute(Qt::WA_TransparentForMouseEvents)); // all see-through
    }
}

TEST(PictureBox, CornerColourIsSeeThroughAndClickThrough)
{
    QWidget parent;
    parent.resize(40, 40);
    auto *box = new cTransPictureBox(&parent);
    box->setStyle(0);
    box->setBorderStyle(0);
    box->setGeometry(0, 0, 10, 10);
    box->setPictureFile(Framed());
    parent.show();
    EXPECT_EQ(box->TransparentColor(), 0x00FF00FFu);
    EXPECT_EQ(parent.childAt(5, 5), box);
    EXPECT_EQ(parent.childAt(1, 1), nullptr);
    QSignalSpy clicks(box, &cTransPictureBox::Click);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);

    // Without syncing, a new colour applies to the shown picture at once, no repaint.
    box->setSyncTransparentColor(false);
    box->setTransparentColor(gdi::FromPixel(0xFF203060));
    EXPECT_EQ(parent.childAt(5, 5), nullptr);
    EXPECT_EQ(parent.childAt(1, 1), box);
}

TEST(PictureBox, CaptionIsAlignedWrappedAndStaysClickable)
{
    struct Case {
        int align;
        bool wrap;
    } cases[] = {{0, false}, {1, false}, {2, false}, {0, true}};
    for (const Case &c : cases) {
        cTransPictureBox box;
        box.resize(120, 40);
        box.setForeColor(0x00000000);
        box.setAlign(c.align);
        box.setWordWrap(c.wrap);
        box.setCaption(c.wrap ? "one two three four five six seven" : "Wide");
        // No picture: everything but the caption is see-through.
        QRect ink;
        const QImage &s = box.Surface();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.pixel(x, y) == 0xFF000000u) {
                    EXPECT_TRUE(box.mask().contains(QPoint(x, y)));
                    ink |= QRect(x, y, 1, 1);
                }
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_FALSE(box.mask().contains(QPoint(0, 0)));
        const int lineHeight = int(box.TextHeight("W"));
        if (c.wrap) {
            EXPECT_LE(ink.top(), 2 + lineHeight / 2);
            EXPECT_GT(ink.height(), lineHeight);
        } else {
            EXPECT_NEAR(ink.center().y(), 20, lineHeight / 2);
            const int expectX[] = {ink.width() / 2, 60, 120 - ink.width() / 2};
            EXPECT_NEAR(ink.center().x(), expectX[c.align], 4) << c.align;
        }
    }
}

TEST(PictureBox, OnlyTheCaptionsInkTakesTheMouse)
{
    struct Case {
        const char *caption;
        int align;
        bool wrap;
    } cases[] = {{"I", 1, false}, {"ok", 0, false}, {"Go", 2, false}, {"a b", 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        QWidget parent;
        parent.resize(140, 60);
        auto *box = new cTransPictureBox(&parent);
        box->setBorderStyle(0);
        box->setGeometry(0, 0, 120, 40);
        box->setForeColor(0x00000000);
        box->setAlign(c.align);
        box->setWordWrap(c.wrap);
        box->setCaption(c.caption);
        parent.show();
        QRect ink;
        const QImage &s = box->Surface();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.pixel(x, y) == 0xFF000000u) {
                    EXPECT_EQ(parent.childAt(x, y), box);
                    ink |= QRect(x, y, 1, 1);
                }
        ASSERT_FALSE(ink.isEmpty());
        // The smoothed edges round the letters and nothing further.
        const QRect reach = ink.adjusted(-3, -3, 3, 3);
        EXPECT_TRUE(reach.contains(box->mask().boundingRect()));
        for (const QPoint p : {QPoint(1, 38), QPoint(118, 38), QPoint(ink.center().x(), 38), QPoint(1, ink.center().y()),
                               QPoint(118, ink.center().y())}) {
            if (!reach.contains(p)) {
                EXPECT_EQ(parent.childAt(p), nullptr) << p.x() << "," << p.y();
            }
        }
    }
}

TEST(PictureBox, WordWrapAndForeColorShowOnlyAtTheNextRepaint)
{
    cTransPictureBox box;
    box.resize(60, 30);
    box.setForeColor(0x000000FF);
    box.setCaption("Go");
    const QImage before = box.Surface().copy();
    box.setForeColor(0x00FF0000);
    box.setWordWrap(true);
    EXPECT_EQ(box.Surface(), before);
    box.setCaption("Go");
    EXPECT_NE(box.Surface(), before);
}

TEST(PictureBox, NestedRepaintDoesNotBlankTheControl)
{
    cTransPictureBox box;
    box.setStyle(0);
    box.resize(10, 10);
    // The sync's change notice arrives in the middle of a repaint; a handler that changes
    // the caption there starts a nested repaint.
    QObject::connect(&box, &cTransPictureBox::PropertyChanged, &box, [&](const QString &name) {
        if (name == "TransparentColor")
            box.setCaption("x");
    });
    box.setPictureFile(Framed());
    EXPECT_EQ(box.Surface().pixel(5, 5), 0xFF203060u);
}

// A skin applied again hands over the same picture: the surface is left as it is, unless
// something drew on it or changed what it is drawn from since the last repaint.
TEST(PictureBox, TheSamePictureAgainRedrawsOnlyWhatChanged)
{
    struct Case {
        const char *name;
        std::function<void(cTransPictureBox &)> between;
        bool redrawn;
    } cases[] = {
        {"nothing", [](cTransPictureBox &) {}, false},
        {"drawn on", [](cTransPictureBox &b) { gdi::FillRect(b.hdc(), QRect(0, 0, 4, 4), 0x0000FF00); }, true},
        {"fore colour", [](cTransPictureBox &b) { b.setForeColor(0x00FF0000); }, true},
        {"word wrap", [](cTransPictureBox &b) { b.setWordWrap(true); }, true},
        {"picture's pixels", [](cTransPictureBox &) {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cTransPictureBox box;
        box.resize(60, 30);
        box.setForeColor(0x000000FF);
        box.setCaption("Go Go Go");
        QImage picture = TwoColourTile();
        box.setPictureFile(picture);
        const qint64 key = box.Surface().cacheKey();
        const QImage drawn = box.Surface().copy();
        c.between(box);
        if (QByteArray(c.name) == "picture's pixels")
            picture.setPixel(1, 1, 0xFF0000FF);
        box.setPictureFile(picture);
        EXPECT_EQ(box.Surface().cacheKey() != key, c.redrawn);
        // Whatever was skipped or drawn, the box shows what a box built afresh shows.
        cTransPictureBox fresh;
        fresh.resize(60, 30);
        fresh.setForeColor(box.ForeColor());
        fresh.setWordWrap(box.WordWrap());
        fresh.setCaption("Go Go Go");
        fresh.setPictureFile(picture);
        EXPECT_EQ(box.Surface(), fresh.Surface());
        if (!c.redrawn) {
            EXPECT_EQ(box.Surface(), drawn);
        }
    }
}

// A face with many holes on every row, under a caption: each row shows the picture where it
// is not the key colour and the parent through the holes, away from the letters; the
// letters' own pixels keep the text colour or a blend towards it.
TEST(PictureBox, EveryRowOfAFaceWithManyHolesIsShown)
{
    constexpr QRgb parentColour = 0xFF30A050;
    constexpr QRgb faceColour = 0xFF203060;
    QImage picture(120, 90, QImage::Format_RGB32);
    // Key-colour cells of 3 by 3 pixels in a checker from the corner: 20 runs on every row.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, ((x / 3 + y / 3) % 2) ? faceColour : kKey);
    struct Case {
        const char *caption;
    } cases[] = {{""}, {"Go on"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        QWidget parent;
        parent.resize(140, 100);
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(parentColour));
        parent.setPalette(palette);
        auto *box = new cTransPictureBox(&parent);
        box->setStyle(0);
        box->setBorderStyle(0);
        box->setGeometry(0, 0, 120, 90);
        box->setForeColor(0x00FFFFFF);
        box->setCaption(c.caption);
        box->setPictureFile(picture);
        const QImage shown = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Where the caption's ink may reach (its own pixels, smoothed edges and all).
        QRect letters;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                if (box->Surface().pixel(x, y) != picture.pixel(x, y))
                    letters |= QRect(x, y, 1, 1);
        EXPECT_EQ(letters.isEmpty(), QByteArray(c.caption).isEmpty());
        if (!letters.isEmpty())
            letters.adjust(-2, -2, 2, 2);
        int checked = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) {
                if (letters.contains(x, y))
                    continue;
                const QRgb expected = picture.pixel(x, y) == kKey ? parentColour : faceColour;
                ASSERT_EQ(shown.pixel(x, y), expected) << x << "," << y;
                ++checked;
            }
        EXPECT_GT(checked, 120 * 90 / 2);
        // Beside the box only the parent shows.
        EXPECT_EQ(shown.pixel(130, 50), parentColour);
        EXPECT_EQ(shown.pixel(60, 95), parentColour);
    }
}
