// The skins shipped in the installation folder: both load, one fits 800 x 600, and every
// picture the host, the pages and the games ask for is there. With KELVARA_PREVIEW_DIR
// set, a mock of the main window in each skin is written there as a PNG to look at.
#include "TransLabel.h"
#include "VarnelButton.h"
#include "cTransPictureBox.h"
#include "presentation/AppPath.h"
#include "gdi/PictureSurface.h"
#include "presentation/Drawing.h"
#include "presentation/Presentation.h"
#include "presentation/WindowShape.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

QString AppDir() { return qEnvironmentVariable("KELVARA_APP_DIR"); }

// Builds a throwaway window the size of the skin's frame and paints the frame onto a back surface.
// On it, it stacks the menu faces, a question, answer and wide buttons, the right and wrong
// pictures, the pause picture and the minimize and close boxes. It then cuts the window to the
// frame's shape and saves a render in which everything outside that shape is grey.
void Preview(CSkin &skin, const QString &file)
{
    QWidget window;
    const QImage frame = skin.Frame().picture();
    window.resize(frame.size());
    // Every control is created with a Qt parent, so all of them are freed with the window when the
    // function returns.
    auto *back = new gdi::PictureSurface(&window);
    back->setGeometry(window.rect());
    QPainter(&back->image()).drawImage(0, 0, frame);
    const char *items[] = {"Practice", "Daily workout", "Progress", "Change player", "Exit"};
    for (int i = 0; i < 5; ++i) {
        auto *face = new gdi::PictureSurface(back);
        // Menu items stand 25 pixels apart, each a 176 x 21 face, starting at the skin's menu
        // position.
        face->setGeometry(skin.MenuLeft(), skin.MenuTop() + i * 25, 176, 21);
        // The second item gets face 3 and the third face 2, so one preview shows all three faces.
        skin.PaintPic(face, i == 1 ? 3 : i == 2 ? 2 : 1, true, false);
        QFont font;
        font.setPixelSize(13);
        // Text starts 10 pixels in, and flags 0 centre it vertically (as DrawTextInPicture is
        // tested to do).
        DrawTextInPicture(font, face, items[i], 10, 0, true);
    }
    const QRect area(skin.GameAreaLeft(), skin.GameAreaTop(), skin.GameAreaWidth(), skin.GameAreaHeight());
    auto *title = new TransLabel(back);
    title->setGeometry(area.left() + 20, area.top() + 20, 400, 30);
    QFont big;
    big.setPixelSize(20);
    title->setFont(big);
    // A dark grey with equal channels, so it reads the same whichever byte order the colour uses.
    title->setForeColor(0x00333333);
    title->setCaption("Which number comes next?");
    title->Draw();
    for (int i = 0; i < 3; ++i) {
        auto *b = new VarnelButton(back);
        b->setGeometry(area.left() + 20 + i * 60, area.top() + 70, 50, 50);
        b->setPictureUp(skin.Pic("button50"));
        b->setPictureDown(skin.Pic("button50Down"));
        b->setCaption(QString::number(12 + i * 7));
        if (i == 1)
            b->setValue(1), b->setToggle(true), b->setValue(1);
    }
    auto *wide = new VarnelButton(back);
    wide->setGeometry(area.left() + 20, area.top() + 140, 300, 50);
    wide->setPictureUp(skin.Pic("Button300"));
    wide->setPictureDown(skin.Pic("Button300Down"));
    wide->setCaption("receive");
    auto *ok = new VarnelButton(back);
    ok->setGeometry(area.left() + 20, area.top() + 206, 120, 24);
    ok->setPictureUp(skin.VeryWideButton());
    ok->setPictureDown(skin.VeryWideButtonPressed());
    ok->setCaption("OK");
    auto *small = new VarnelButton(back);
    small->setGeometry(area.left() + 150, area.top() + 206, 60, 24);
    small->setPictureUp(skin.WideButton());
    small->setPictureDown(skin.WideButtonPressed());
    small->setCaption("Pass");
    auto *right = new cTransPictureBox(back);
    right->setStyle(0);
    right->setBorderStyle(0);
    right->setGeometry(area.left() + 340, area.top() + 140, 70, 70);
    // These two pictures come from the installation's Images folder, not the skin. LoadPicture
    // throws kel::Error if one is missing or damaged, which fails the test.
    right->setPictureFile(LoadPicture(AppDir() + "/Images/Right.gif"));
    auto *wrong = new cTransPictureBox(back);
    wrong->setStyle(0);
    wrong->setBorderStyle(0);
    wrong->setGeometry(area.left() + 416, area.top() + 140, 70, 70);
    wrong->setPictureFile(LoadPicture(AppDir() + "/Images/Wrong.gif"));
    auto *pause = new cTransPictureBox(back);
    pause->setStyle(0);
    pause->setBorderStyle(0);
    pause->setGeometry(area.center().x() - 70, area.bottom() - 180, 140, 140);
    pause->setPictureFile(skin.Pic("Pause"));
    // The minimize place is read as raw text from Skin.ini. toInt gives 0 for anything that is not
    // a plain number, and the close box sits 24 pixels to its right.
    const int mx = skin.Param("Position", "MinimizeLeft").toInt(), my = skin.Param("Position", "MinimizeTop").toInt();
    for (const char *name : {"Minimize", "Close"}) {
        auto *box = new cTransPictureBox(back);
        box->setStyle(0);
        box->setBorderStyle(0);
        box->setGeometry(mx + (name[0] == 'C' ? 24 : 0), my, 24, 24);
        box->setPictureFile(skin.Pic(name));
    }
    Region shape;
    // Key 1 takes the see-through colour from the frame's bottom-left pixel, as the window shape
    // tests show.
    shape.ScanPicture(frame, 1);
    shape.ApplyRgn(&window);
    window.show();
    QImage shot(window.size(), QImage::Format_ARGB32);
    shot.fill(QColor(120, 120, 120));
    QPainter p(&shot);
    // The clip keeps the render inside the shape, so the grey fill shows where the window is cut
    // away.
    p.setClipRegion(shape.region());
    window.render(&p);
    p.end();
    shot.save(file);
}

} // namespace

TEST(InstalledSkins, BothLoadWithEveryPicture)
{
    ASSERT_FALSE(AppDir().isEmpty());
    SetAppPath(AppDir());
    // At 1920 x 1080 both installed skins are listed; at 800 x 600 only one fits.
    colSkin all(AppDir() + "/skins", QSizeF(1920, 1080));
    ASSERT_EQ(all.Count(), 2);
    colSkin small(AppDir() + "/skins", QSizeF(800, 600));
    EXPECT_EQ(small.Count(), 1);
    for (const auto &skin : all) {
        // A list of member function pointers lets one loop check each fixed picture accessor,
        // naming the skin on failure.
        for (auto read : {&CSkin::DialogPicture, &CSkin::WideButton, &CSkin::WideButtonPressed,
                          &CSkin::VeryWideButton, &CSkin::VeryWideButtonPressed})
            EXPECT_FALSE(((*skin).*read)().isNull()) << skin->Name().toStdString();
        for (const char *name : {"Button300", "Button300Down", "button50", "button50Down", "Pause", "Minimize", "Close"})
            EXPECT_FALSE(skin->Pic(name).isNull()) << name;
        const QImage frame = skin->Frame().picture();
        // The frame must fit the skin's own minimum screen, and the game area must lie inside the
        // frame.
        EXPECT_LE(frame.width(), skin->MinScreenWidth());
        EXPECT_LE(frame.height(), skin->MinScreenHeight());
        EXPECT_TRUE(QRect(QPoint(), frame.size()).contains(QRect(skin->GameAreaLeft(), skin->GameAreaTop(),
                                                                   skin->GameAreaWidth(), skin->GameAreaHeight())));
        const QString dir = qEnvironmentVariable("KELVARA_PREVIEW_DIR");
        if (!dir.isEmpty())
        {
            // gSkin is set for the preview because the text helper takes its colour from the
            // global skin. It is reset afterwards so later tests start with none.
            gSkin = skin;
            Preview(*skin, dir + "/" + skin->Name() + ".png");
            gSkin.reset();
        }
    }
}
