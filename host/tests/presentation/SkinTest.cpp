// Skins: settings read with their defaults written back, the catalogue, and pictures
// loaded once.
#include "presentation/AppPath.h"
#include "core/Error.h"
#include "presentation/Settings.h"
#include "gdi/PictureSurface.h"
#include "presentation/Presentation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ini/IniFile.h>

namespace {

// Pictures are read by content, so the fixture writes PNG data under GIF names.
void WritePicture(const QString &path, QSize size, QRgb colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    img.save(&f, "PNG");
}

class Skins : public ::testing::Test {
protected:
    QTemporaryDir app;
    void SetUp() override
    {
        SetAppPath(app.path());
        QDir(app.path()).mkpath("skins");
    }
    QString Folder(const QString &name) const { return app.path() + "/skins/" + name; }
    // A complete skin; `ini` holds "section|key=value" lines over the complete set.
    void MakeSkin(const QString &name, const QStringList &ini = {}, bool withFaces = true)
    {
        QDir().mkpath(Folder(name));
        const QString file = Folder(name) + "/Skin.ini";
        QStringList lines = {"colours|MenuLabel=16777215", "colours|DialogText=0", "Customize|Customize=0",
                             "Position|GameAreaLeft=10", "Position|GameAreaTop=20", "Position|GameAreaWidth=600",
                             "Position|GameAreaHeight=400", "Position|LogoLeft=5", "Position|LogoTop=6",
                             "Position|MenuLeft=7", "Position|MenuTop=8", "Graphics|MinX=800", "Graphics|MinY=600"};
        lines += ini;
        for (const QString &l : lines) {
            const QString section = l.section('|', 0, 0), rest = l.section('|', 1);
            const QString key = rest.section('=', 0, 0), value = rest.section('=', 1);
            if (value == "<none>")
                ini::DeleteKey(file, section, key);
            else
                ini::WriteString(file, section, key, value);
        }
        if (withFaces) {
            WritePicture(Folder(name) + "/ButtonBackground.gif", {20, 40}, 0xFF102030);
            WritePicture(Folder(name) + "/ButtonHighlight.gif", {20, 40}, 0xFF203040);
            WritePicture(Folder(name) + "/ButtonSelected.gif", {20, 40}, 0xFF304050);
        }
    }
    QString Ini(const QString &name, const QString &file, const QString &section, const QString &key)
    {
        return ini::ReadString(Folder(name) + "/" + file, section, key);
    }
};

} // namespace

TEST_F(Skins, MissingKeyTakesItsStartValueAndIsWrittenBack)
{
    MakeSkin("Plain", {"Position|MenuTop=<none>", "colours|MenuLabel=&HFF", "colours|DialogText=12abc"});
    CSkin skin;
    skin.setName("Plain");
    EXPECT_EQ(skin.MenuTop(), 0);
    EXPECT_EQ(Ini("Plain", "Skin.ini", "Position", "MenuTop"), "0");
    EXPECT_EQ(skin.MenuLabelColour(), 255u);
    EXPECT_EQ(skin.DialogTextColour(), 12u);
    EXPECT_EQ(skin.GameAreaWidth(), 600);
    EXPECT_EQ(skin.MinScreenWidth(), 800);
}

TEST_F(Skins, CustomIniIsReadOnlyWhenCustomizeIsTrue)
{
    for (const QString &flag : {QString("1"), QString("true")}) {
        const QString name = "C" + flag;
        MakeSkin(name, {"Customize|Customize=" + flag});
        ini::WriteString(Folder(name) + "/Custom.ini", "colours", "MenuLabel", "42");
        CSkin skin;
        skin.setName(name);
        if (flag == "1") {
            EXPECT_EQ(skin.MenuLabelColour(), 42u);
            EXPECT_EQ(skin.GameAreaLeft(), 10);
            // What "Custom.ini" lacked was written into it with the value "Skin.ini" gave.
            EXPECT_EQ(Ini(name, "Custom.ini", "Position", "GameAreaLeft"), "10");
        } else {
            EXPECT_EQ(skin.MenuLabelColour(), 16777215u);
            EXPECT_EQ(Ini(name, "Custom.ini", "Position", "GameAreaLeft"), "");
        }
    }
}

TEST_F(Skins, CatalogueKeepsUsableSkinsSortedByName)
{
    MakeSkin("Zeta");
    MakeSkin("alpha");
    MakeSkin("Large", {"Graphics|MinX=1024"});
    MakeSkin("Broken", {"Position|MenuTop=12abc"});
    MakeSkin("NoFaces", {}, false);
    MakeSkin(".hidden");
    QFile plain(app.path() + "/skins/readme.txt");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    colSkin narrow(app.path() + "/skins", QSizeF(1023, 768));
    QStringList names;
    for (const auto &s : narrow)
        names << s->Name();
    EXPECT_EQ(names, QStringList({"alpha", "Zeta"}));
    colSkin wide(app.path() + "/skins", QSizeF(1024, 768));
    EXPECT_EQ(wide.Count(), 3);
    EXPECT_EQ(wide.Item("LARGE")->Name(), "Large");
    EXPECT_EQ(wide.Item(2)->Name(), "Large");
    EXPECT_THROW(wide.Item("Broken"), kel::Error);
    EXPECT_THROW(wide.Item(4), kel::Error);
}

TEST_F(Skins, ParamIsReadOnceFromSkinIniOnly)
{
    MakeSkin("P", {"Position|MinimizeLeft=700"});
    ini::WriteString(Folder("P") + "/Custom.ini", "Position", "MinimizeTop", "9");
    CSkin skin;
    skin.setName("P");
    EXPECT_EQ(skin.Param("Position", "MinimizeLeft"), "700");
    ini::WriteString(Folder("P") + "/Skin.ini", "Position", "MinimizeLeft", "1");
    EXPECT_EQ(skin.Param("Position", "MinimizeLeft"), "700");
    EXPECT_EQ(skin.Param("Position", "MinimizeTop"), "");
    EXPECT_EQ(Ini("P", "Skin.ini", "Position", "MinimizeTop"), "");
}

TEST_F(Skins, PicturesLoadOnceAndMissingOnesStayMissing)
{
    MakeSkin("S");
    WritePicture(Folder("S") + "/WideButton.gif", {60, 30}, 0xFF00FF00);
    WritePicture(Folder("S") + "/Button300.gif", {300, 40}, 0xFF0000FF);
    CSkin skin;
    skin.setName("S");
    EXPECT_EQ(skin.WideButton().size(), QSize(60, 30));
    QFile::remove(Folder("S") + "/WideButton.gif");
    EXPECT_EQ(skin.WideButton().size(), QSize(60, 30));

    EXPECT_THROW(skin.VeryWideButton(), kel::Error);   // the first read reports the error
    EXPECT_TRUE(skin.VeryWideButton().isNull());       // later reads give the empty picture

    EXPECT_EQ(skin.Pic("button300").size(), QSize(300, 40)); // file named "Button300.gif"
    QFile::remove(Folder("S") + "/Button300.gif");
    EXPECT_EQ(skin.Pic("BUTTON300").size(), QSize(300, 40));
    EXPECT_TRUE(skin.Pic("button50").isNull());
    WritePicture(Folder("S") + "/button50.gif", {50, 50}, 0xFF0000FF);
    EXPECT_TRUE(skin.Pic("button50").isNull());
    // Names that would leave the skin folder are refused.
    WritePicture(app.path() + "/skins/Outside.gif", {5, 5}, 0xFF0000FF);
    EXPECT_TRUE(skin.Pic("../Outside").isNull());
    EXPECT_TRUE(skin.Pic("..\\Outside").isNull());

    WritePicture(Folder("S") + "/Frame.gif", {30, 20}, 0xFF000000);
    WritePicture(Folder("S") + "/Other.gif", {3, 3}, 0xFF000000);
    EXPECT_EQ(skin.Frame().Width(), 30);
    skin.Frame().Load(Folder("S") + "/Other.gif");
    EXPECT_EQ(skin.Frame().Height(), 20);
}

TEST_F(Skins, PaintPicAnchorsTheFaceAtAnEdge)
{
    MakeSkin("F");
    // Face 1 of 20 x 40 with its row number in the blue channel.
    QImage face(20, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            face.setPixel(x, y, qRgb(x, 0, y));
    QFile f(Folder("F") + "/ButtonBackground.gif");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    face.save(&f, "PNG");
    f.close();
    CSkin skin;
    skin.setName("F");
    QImage box(15, 30, QImage::Format_RGB32);
    skin.PaintPic(box, 1, false, false);
    EXPECT_EQ(qBlue(box.pixel(0, 0)), 10);
    EXPECT_EQ(qBlue(box.pixel(0, 29)), 39);
    EXPECT_EQ(qRed(box.pixel(0, 0)), 5);
    skin.PaintPic(box, 1, true, true);
    EXPECT_EQ(qBlue(box.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(box.pixel(0, 0)), 0);

    gdi::PictureSurface surface;
    surface.resize(15, 30);
    skin.PaintPic(&surface, 1, true, false);
    EXPECT_EQ(qBlue(surface.image().pixel(0, 29)), 29);
}

TEST_F(Skins, LoadSkinTakesTheNamedSkinOrTheFirst)
{
    MakeSkin("Amber");
    MakeSkin("Birch");
    gSettingsFile = app.path() + "/Settings.ini";
    gSkins = std::make_unique<colSkin>(app.path() + "/skins", QSizeF(1920, 1080));
    ini::WriteString(gSettingsFile, "Settings", "Skin", "birch");
    LoadSkin();
    EXPECT_EQ(gSkin->Name(), "Birch");
    ini::WriteString(gSettingsFile, "Settings", "Skin", "Gone");
    LoadSkin();
    EXPECT_EQ(gSkin->Name(), "Amber");
    gSkin.reset();
    gSkins.reset();
}

// On a small screen the saved skin that does not fit is stood in for, and still saved at the
// end unless the user picks another.
TEST_F(Skins, SavedChoiceOutlivesItsStandIn)
{
    MakeSkin("Amber");
    MakeSkin("Birch", {"Graphics|MinX=1280", "Graphics|MinY=1024"});
    MakeSkin("Cedar");
    gSettingsFile = app.path() + "/Settings.ini";
    ini::WriteString(gSettingsFile, "Settings", "Skin", "Birch");
    gSkins = std::make_unique<colSkin>(app.path() + "/skins", QSizeF(800, 600));
    LoadSkin();
    ASSERT_EQ(gSkin->Name(), "Amber");
    EXPECT_EQ(SkinToSave(), "Birch");
    ChooseSkin(gSkin); // the options confirmed with the stand-in shown
    EXPECT_EQ(SkinToSave(), "Birch");
    ChooseSkin(gSkins->Item("Cedar"));
    EXPECT_EQ(gSkin->Name(), "Cedar");
    EXPECT_EQ(SkinToSave(), "Cedar");

    // With nothing saved, the skin in use is what is saved.
    ini::DeleteKey(gSettingsFile, "Settings", "Skin");
    LoadSkin();
    EXPECT_EQ(SkinToSave(), "Amber");
    gSkin.reset();
    gSkins.reset();
}
