// Skins: settings read with their defaults written back, the catalogue, and pictures
// loaded once.
#include "presentation/AppPath.h"
#include "core/HostPresentation.h"
#include "core/Error.h"
#include "core/EventGuard.h"
#include "presentation/Settings.h"
#include "gdi/PictureSurface.h"
#include "presentation/Presentation.h"
#include "presentation/WindowShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QFile>
#include <QMap>
#include <QPainter>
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

// A PNG whose header gives the size and whose picture data is cut off: enough for a reader
// to tell the size, without a picture of that size being made to write it.
QByteArray PngHeaderOnly(quint32 width, quint32 height)
{
    const auto crc32 = [](const QByteArray &bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (char ch : bytes) {
            crc ^= quint8(ch);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    const auto be32 = [](quint32 v) {
        const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    QByteArray ihdr = QByteArray("IHDR") + be32(width) + be32(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += be32(13) + ihdr + be32(crc32(ihdr));
    const QByteArray idat = QByteArray("IDAT") + QByteArray("\x78\x9c", 2); // the data's start only
    png += be32(2) + idat + be32(crc32(idat));
    const QByteArray iend("IEND");
    png += be32(0) + iend + be32(crc32(iend));
    return png;
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class Skins : public ::testing::Test {
protected:
    QTemporaryDir m_app;
    void SetUp() override
    {
        SetAppPath(m_app.path());
        QDir(m_app.path()).mkpath("skins");
    }
    QString Folder(const QString &name) const { return m_app.path() + "/skins/" + name; }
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
            WritePicture(Folder(name) + "/Frame.gif", {700, 500}, 0xFF405060);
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
    QFile plain(m_app.path() + "/skins/readme.txt");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    colSkin narrow(m_app.path() + "/skins", QSizeF(1023, 768));
    QStringList names;
    for (const auto &s : narrow)
        names << s->Name();
    EXPECT_EQ(names, QStringList({"alpha", "Zeta"}));
    colSkin wide(m_app.path() + "/skins", QSizeF(1024, 768));
    EXPECT_EQ(wide.Count(), 3);
    EXPECT_EQ(wide.Item("LARGE")->Name(), "Large");
    EXPECT_EQ(wide.Item(2)->Name(), "Large");
    EXPECT_THROW(wide.Item("Broken"), kel::Error);
    EXPECT_THROW(wide.Item(4), kel::Error);
}

// Skins that cannot lay the main window out are left out of the catalogue with a reason that
// names the file and the key; the good skin beside them is kept.
TEST_F(Skins, UnusableSkinsAreRefusedNamingTheFileAndTheKey)
{
    struct Case {
        const char *name;
        std::function<void(const QString &)> spoil; // given the skin folder
        QStringList mentioned; // in the reason
    };
    const auto key = [](const char *k, const char *value) {
        return [k, value](const QString &f) { ini::WriteString(f + "/Skin.ini", "Position", k, value); };
    };
    const auto frame = [](const QByteArray &bytes) {
        return [bytes](const QString &f) { WriteBytes(f + "/Frame.gif", bytes); };
    };
    const auto installedFrameCut = [](const QString &f) {
        QFile installed(qEnvironmentVariable("KELVARA_APP_DIR") + "/skins/Harbour/Frame.gif");
        ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
        const QByteArray bytes = installed.readAll();
        WriteBytes(f + "/Frame.gif", bytes.left(bytes.size() / 2));
    };
    const Case cases[] = {
        {"HugeWidth", key("GameAreaWidth", "100000"), {"GameAreaWidth", "100000", "Frame.gif"}},
        {"NegativeLeft", key("GameAreaLeft", "-40"), {"GameAreaLeft", "-40"}},
        {"NegativeHeight", key("GameAreaHeight", "-400"), {"GameAreaHeight", "-400"}},
        {"PastTheFrame", key("GameAreaTop", "200"), {"GameAreaTop", "200", "fits in Frame.gif"}},
        {"TooLargeFor32Bits", key("GameAreaLeft", "99999999999"), {"Skin.ini", "GameAreaLeft", "99999999999"}},
        {"NotANumber", key("GameAreaTop", "12abc"), {"Skin.ini", "GameAreaTop", "12abc"}},
        {"GarbageFrame", frame("not a picture at all"), {"Invalid picture", "Frame.gif"}},
        {"CutFrame", installedFrameCut, {"Invalid picture", "Frame.gif"}},
        {"HugeFrame", frame(PngHeaderOnly(30000, 30000)), {"Picture too large", "Frame.gif", "30000 x 30000"}},
        {"NoFrame", [](const QString &f) { QFile::remove(f + "/Frame.gif"); },
         {"File not found", "Frame.gif"}},
        {"GarbageFace", [](const QString &f) { WriteBytes(f + "/ButtonHighlight.gif", "GIF89a??"); },
         {"Invalid picture", "ButtonHighlight.gif"}},
        {"CutFace",
         [](const QString &f) {
             QFile installed(qEnvironmentVariable("KELVARA_APP_DIR") + "/skins/Harbour/ButtonSelected.gif");
             ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
             WriteBytes(f + "/ButtonSelected.gif", installed.readAll().chopped(12));
         },
         {"Invalid picture", "ButtonSelected.gif"}},
    };
    MakeSkin("Good");
    for (const Case &c : cases) {
        MakeSkin(c.name);
        c.spoil(Folder(c.name));
    }
    colSkin skins(m_app.path() + "/skins", QSizeF(1920, 1080));
    ASSERT_EQ(skins.Count(), 1);
    EXPECT_EQ(skins.Item(1)->Name(), "Good");
    QMap<QString, QString> refused;
    for (const auto &r : skins.Refused())
        refused[r.skin] = r.reason;
    EXPECT_EQ(refused.size(), int(std::size(cases)));
    for (const Case &c : cases)
        for (const QString &word : c.mentioned)
            EXPECT_TRUE(refused.value(c.name).contains(word)) << c.name << ": " << refused.value(c.name).toStdString();
}

// A saved skin that is refused, needs a larger screen or is gone is passed over without a
// word: the first skin is used. With no skin left there is no box either.
TEST_F(Skins, ASavedSkinThatCannotBeUsedIsPassedOverWithoutAWord)
{
    MakeSkin("Amber");
    MakeSkin("Birch", {"Position|GameAreaWidth=-1"});
    MakeSkin("Cedar");
    QFile::remove(Folder("Cedar") + "/Frame.gif");
    MakeSkin("Dune", {"Graphics|MinX=4000"});
    gSettingsFile = m_app.path() + "/Settings.ini";
    const char *const saved[] = {"Birch", "CEDAR", "Dune", "Amber", nullptr, "Gone"};
    gSkins = std::make_unique<colSkin>(m_app.path() + "/skins", QSizeF(1920, 1080));
    ASSERT_EQ(gSkins->Count(), 1);
    QStringList shown;
    kel::SetErrorBox([&](const QString &message, const QString &detail) { shown << message << detail; });
    for (const char *name : saved) {
        SCOPED_TRACE(name ? name : "nothing saved");
        if (name)
            ini::WriteString(gSettingsFile, "Settings", "Skin", name);
        else
            ini::DeleteKey(gSettingsFile, "Settings", "Skin");
        LoadSkin();
        ASSERT_TRUE(gSkin);
        EXPECT_EQ(gSkin->Name(), "Amber");
    }
    ini::WriteString(gSettingsFile, "Settings", "Skin", "Birch");
    gSkin.reset();
    gSkins->Remove("Amber");
    LoadSkin();
    EXPECT_FALSE(gSkin);
    kel::SetErrorBox(nullptr);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
    gSkins.reset();
}

// The catalogue refuses a skin for what stops its window being made, not for a small game
// area: areas down to nothing are kept, as are skins whose settings are missing or not
// settings at all (every key then takes its start value).
TEST_F(Skins, ASmallGameAreaIsKept)
{
    const struct {
        const char *name;
        QStringList ini;
    } cases[] = {
        {"Small", {"Position|GameAreaWidth=319", "Position|GameAreaHeight=239"}},
        {"Tiny", {"Position|GameAreaWidth=40", "Position|GameAreaHeight=30"}},
        {"Line", {"Position|GameAreaWidth=600", "Position|GameAreaHeight=0"}},
        {"Nothing", {"Position|GameAreaWidth=0", "Position|GameAreaHeight=0"}},
    };
    for (const auto &c : cases)
        MakeSkin(c.name, c.ini);
    MakeSkin("Empty");
    WriteBytes(Folder("Empty") + "/Skin.ini", "");
    MakeSkin("Garbage");
    WriteBytes(Folder("Garbage") + "/Skin.ini", "\x01\xff garbage ]]][[ =\n\x7f==\n");
    colSkin skins(m_app.path() + "/skins", QSizeF(1920, 1080));
    EXPECT_TRUE(skins.Refused().isEmpty()) << skins.Refused().value(0).reason.toStdString();
    EXPECT_EQ(skins.Count(), int(std::size(cases)) + 2);
    EXPECT_EQ(skins.Item("Tiny")->GameAreaWidth(), 40);
    EXPECT_EQ(skins.Item("Empty")->GameAreaWidth(), 0);
    EXPECT_EQ(Ini("Empty", "Skin.ini", "Position", "GameAreaHeight"), "0");
}

// A readable picture larger than any screen is no reason to leave a skin out: a menu face
// 6000 pixels wide is loaded and kept.
TEST_F(Skins, AFaceWiderThan4096PixelsIsKept)
{
    MakeSkin("Wide");
    WritePicture(Folder("Wide") + "/ButtonBackground.gif", {6000, 21}, 0xFF102030);
    colSkin skins(m_app.path() + "/skins", QSizeF(1920, 1080));
    ASSERT_EQ(skins.Count(), 1) << skins.Refused().value(0).reason.toStdString();
    EXPECT_EQ(skins.Item(1)->MenuFace(1).width(), 6000);
}

// The frame is the main window: a skin whose frame is larger than the screen is left out as
// one whose MinX or MinY the screen does not reach, and is not counted among the refused.
TEST_F(Skins, AFrameLargerThanTheScreenLeavesTheSkinOut)
{
    const struct {
        const char *name;
        QSize frame, screen;
        bool kept;
    } cases[] = {
        {"Giant", {4096, 4096}, {1280, 1024}, false},
        {"GiantOnItsScreen", {4096, 4096}, {4096, 4096}, true},
        {"Exact", {1280, 1024}, {1280, 1024}, true},
        {"OneWider", {1281, 1024}, {1280, 1024}, false},
        {"OneTaller", {1280, 1025}, {1280, 1024}, false},
        {"Small", {780, 560}, {800, 600}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Folder("")).removeRecursively();
        QDir(m_app.path()).mkpath("skins");
        MakeSkin(c.name);
        WriteBytes(Folder(c.name) + "/Frame.gif", PngHeaderOnly(c.frame.width(), c.frame.height()));
        CSkin skin;
        skin.setName(c.name);
        EXPECT_EQ(skin.CanBeUsedOn(QSizeF(c.screen)), c.kept);
        colSkin skins(m_app.path() + "/skins", QSizeF(c.screen));
        EXPECT_EQ(skins.Count(), c.kept ? 1 : 0);
        EXPECT_TRUE(skins.Refused().isEmpty());
    }
}

namespace {
const char kScaledChild[] = "Skins.DISABLED_ScaledScreenChild";
} // namespace

// On a screen scaled by 2 the main window is sized in logical pixels, so a skin must fit the
// logical screen: one asking for a pixel more, or whose frame is a pixel larger, is left out.
// The scale factor is set when the application starts, so a copy of this program runs the
// check with it.
TEST_F(Skins, AScaledScreenIsMeasuredInLogicalPixels)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", "2");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString("--gtest_filter=") + kScaledChild, "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST_F(Skins, DISABLED_ScaledScreenChild)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->devicePixelRatio(), 2.0);
    const QSize logical = screen->size();
    const auto make = [&](const char *name, QSize minimum, QSize frame) {
        MakeSkin(name, {QString("Graphics|MinX=%1").arg(minimum.width()), QString("Graphics|MinY=%1").arg(minimum.height()),
                        "Position|GameAreaLeft=0", "Position|GameAreaTop=0", "Position|GameAreaWidth=100",
                        "Position|GameAreaHeight=100"});
        WritePicture(Folder(name) + "/Frame.gif", frame, 0xFF405060);
    };
    const QSize wider = logical + QSize(1, 0), taller = logical + QSize(0, 1);
    make("Exact", logical, logical);
    make("Wider", wider, logical);
    make("Taller", taller, logical);
    make("FrameWider", logical, wider);
    make("FrameTaller", logical, taller);
    for (const char *name : {"Exact", "Wider", "Taller", "FrameWider", "FrameTaller"}) {
        CSkin skin;
        skin.setName(name);
        EXPECT_EQ(skin.CanBeUsed(), QString(name) == "Exact") << name;
    }
    colSkin skins(m_app.path() + "/skins", std::nullopt);
    ASSERT_EQ(skins.Count(), 1);
    EXPECT_EQ(skins.Item(1)->Name(), "Exact");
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

TEST_F(Skins, MinimizePlaceReadsAnyNumberWithoutFailing)
{
    // The window applies a skin with this place; a number past 32 bits once stopped the start.
    const struct {
        const char *left, *top;
        QPoint place;
    } cases[] = {
        {"716", "14", {716, 14}},
        {"99999999999", "-99999999999", {2147483647, -2147483647 - 1}},
        {"12px", "&H10", {12, 16}},
        {"", "x", {0, 0}},
    };
    for (const auto &c : cases) {
        MakeSkin("M", {QStringLiteral("Position|MinimizeLeft=") + c.left, QStringLiteral("Position|MinimizeTop=") + c.top});
        gSkin = std::make_shared<CSkin>();
        gSkin->setName("M");
        EXPECT_EQ(hostpres::SkinMinimizePos(), c.place) << c.left << " " << c.top;
        gSkin.reset();
    }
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
    WritePicture(m_app.path() + "/skins/Outside.gif", {5, 5}, 0xFF0000FF);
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
    gSettingsFile = m_app.path() + "/Settings.ini";
    gSkins = std::make_unique<colSkin>(m_app.path() + "/skins", QSizeF(1920, 1080));
    ini::WriteString(gSettingsFile, "Settings", "Skin", "birch");
    LoadSkin();
    EXPECT_EQ(gSkin->Name(), "Birch");
    ini::WriteString(gSettingsFile, "Settings", "Skin", "Gone");
    LoadSkin();
    EXPECT_EQ(gSkin->Name(), "Amber");
    gSkin.reset();
    gSkins.reset();
}

// Start-up finds the skins while the splash shows: the catalogue it takes is the one found
// at its own step, for the primary screen, with the same refusals.
TEST_F(Skins, SkinsFoundAheadAreTheOnesFoundAtTheirStep)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    MakeSkin("Amber");
    MakeSkin("Birch");
    MakeSkin("Broken", {"Position|MenuTop=12abc"});
    MakeSkin("TooLarge", {QStringLiteral("Graphics|MinX=%1").arg(screen.width() + 1)});
    const colSkin direct;
    const auto names = [](const colSkin &skins) {
        QStringList n;
        for (const auto &s : skins)
            n << s->Name();
        for (const auto &r : skins.Refused())
            n << r.skin + ": " + r.reason;
        return n;
    };
    gSettingsFile = m_app.path() + "/Settings.ini";
    ini::WriteString(gSettingsFile, "Settings", "Skin", "birch");
    hostpres::FindSkinsAhead();
    hostpres::LoadSkins();
    ASSERT_NE(gSkins, nullptr);
    EXPECT_EQ(names(*gSkins), names(direct));
    EXPECT_EQ(names(*gSkins).mid(0, 2), QStringList({"Amber", "Birch"}));
    EXPECT_EQ(gSkins->Refused().size(), 1);
    EXPECT_EQ(hostpres::SkinName(), "Birch");
    // Taken once: the next catalogue is found at its step again.
    MakeSkin("Cedar");
    hostpres::LoadSkins();
    EXPECT_TRUE(gSkins->Contains("Cedar"));
    gSkin.reset();
    gSkins.reset();
}

// The chosen skin's frame is decoded when the skin is chosen; one that cannot be decoded
// raises its error when first used, as it did before.
TEST_F(Skins, LoadSkinDecodesTheFrameOrLeavesItsErrorForItsFirstUse)
{
    MakeSkin("Amber");
    MakeSkin("Birch");
    WriteBytes(Folder("Birch") + "/Frame.gif", PngHeaderOnly(700, 500)); // a header, no picture
    gSettingsFile = m_app.path() + "/Settings.ini";
    gSkins = std::make_unique<colSkin>(m_app.path() + "/skins", QSizeF(1920, 1080));
    ASSERT_EQ(gSkins->Count(), 2); // the header passes the catalogue's check
    LoadSkin();
    ASSERT_EQ(gSkin->Name(), "Amber");
    QFile::remove(Folder("Amber") + "/Frame.gif");
    EXPECT_EQ(gSkin->Frame().Width(), 700); // held since the choice
    EXPECT_EQ(gSkin->Frame().picture().format(), QImage::Format_Indexed8);
    ini::WriteString(gSettingsFile, "Settings", "Skin", "Birch");
    EXPECT_NO_THROW(LoadSkin());
    ASSERT_EQ(gSkin->Name(), "Birch");
    EXPECT_THROW(gSkin->Frame(), kel::Error);
    EXPECT_NO_THROW(gSkin->Frame()); // the failure is kept from then on
    EXPECT_TRUE(gSkin->Frame().picture().isNull());
    gSkin.reset();
    gSkins.reset();
}

// At exit the skin in use is written, whatever the file named: a skin too large for this
// screen, or one that is gone, gives way to the skin that stood in for it.
TEST_F(Skins, TheSkinInUseIsWhatIsSaved)
{
    MakeSkin("Amber");
    MakeSkin("Birch", {"Graphics|MinX=1280", "Graphics|MinY=1024"});
    MakeSkin("Cedar");
    gSettingsFile = m_app.path() + "/Settings.ini";
    gSkins = std::make_unique<colSkin>(m_app.path() + "/skins", QSizeF(800, 600));
    for (const char *saved : {"Birch", "NoSuchSkin", "cedar"}) {
        SCOPED_TRACE(saved);
        ini::WriteString(gSettingsFile, "Settings", "Skin", saved);
        LoadSkin();
        EXPECT_TRUE(SaveOptions());
        EXPECT_EQ(ini::ReadString(gSettingsFile, "Settings", "Skin"), QString(saved) == "cedar" ? "Cedar" : "Amber");
    }
    ChooseSkin(gSkins->Item("Cedar"));
    ChooseSkin(nullptr);
    EXPECT_TRUE(SaveOptions());
    EXPECT_EQ(ini::ReadString(gSettingsFile, "Settings", "Skin"), "Cedar");
    gSkin.reset();
    gSkins.reset();
}

// At exit the options are said to be lost only when what the next start would take from the
// settings file (its values with their defaults, the skin the name resolves to) is not what
// is in use, and the box says what the next start truly uses. A file too large to be read or
// a missing one gives the defaults and the first skin; a read-only one gives what it holds.
TEST_F(Skins, OptionsAreSaidToBeLostOnlyWhenTheNextStartWouldDiffer)
{
    MakeSkin("Amber");
    MakeSkin("Birch");
    gSkins = std::make_unique<colSkin>(m_app.path() + "/skins", QSizeF(1920, 1080));
    const QString large = m_app.path() + "/Settings.ini";
    const QByteArray largeText = "[Settings]\r\nSoundOn=0\r\n; " + QByteArray(1100 * 1024, 'x') + "\r\n";
    const QString gone = m_app.path() + "/gone/Settings.ini";
    const QString readOnly = m_app.path() + "/ro/Settings.ini";
    QDir(m_app.path()).mkpath("ro");
    const QByteArray shipped = "[Settings]\nLanguage=0\nSoundOn=1\nWhiteBackground=0\nOnline=0\nSkin=\nEmail=\n";
    const QByteArray edited = "[Settings]\r\nSoundOn=True\r\nskin = birch\r\nEmail=ann@example.org\r\n";
    const char *savedBefore = "The next start uses the options saved before.";
    const struct {
        const char *name;
        QString file;
        bool soundOn, whiteBackground;
        const char *skin;
        const char *next;         // what the box says the next start uses; nullptr: no box
        QByteArray text = {};     // what the read-only file holds
        const char *email = {};   // given to the score upload in this run
    } cases[] = {
        {"too large, defaults", large, true, false, "Amber", nullptr},
        {"too large, sound off", large, false, false, "Amber", "does not read it either: it uses the default skin"},
        {"too large, white", large, true, true, "Amber", "does not read it either"},
        {"too large, another skin", large, true, false, "Birch", "does not read it either"},
        {"too large, an e-mail address", large, true, false, "Amber", "does not read it either", {}, "ann@example.org"},
        {"missing, defaults", gone, true, false, "Amber", nullptr},
        {"missing, another skin", gone, true, false, "Birch", "The next start uses the default skin, sound and"},
        {"read-only as shipped, nothing changed", readOnly, true, false, "Amber", nullptr, shipped},
        {"read-only, its skin in other letters", readOnly, true, false, "Birch", nullptr, edited, "ann@example.org"},
        {"read-only, a skin that is gone", readOnly, true, false, "Amber", nullptr, "[Settings]\r\nSkin=Gone\r\n"},
        {"read-only, another skin", readOnly, true, false, "Birch", savedBefore, shipped},
        {"read-only, sound off", readOnly, false, false, "Amber", savedBefore, shipped},
        {"read-only, white", readOnly, true, true, "Birch", savedBefore, edited},
        {"read-only, a new e-mail address", readOnly, true, false, "Birch", savedBefore, edited, "bo@example.org"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gSettingsFile = c.file;
        WriteBytes(large, largeText);
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner);
        WriteBytes(readOnly, c.text);
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        gSoundOn = c.soundOn;
        gWhiteBackground = c.whiteBackground;
        gSkin = gSkins->Item(c.skin);
        gEmail.reset();
        if (c.email)
            SaveEmail(c.email);
        EXPECT_EQ(SaveOptions(), c.next == nullptr);
        if (c.next) {
            EXPECT_TRUE(SettingsNotSaved().contains(c.next)) << SettingsNotSaved().toStdString();
        }
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), largeText); // never written
        QFile kept(readOnly);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.text);
    }
    gSoundOn = true;
    gWhiteBackground = false;
    gEmail.reset();
    gSkin.reset();
    gSkins.reset();
}

// A skin whose folder name stands in quotes is written whole, and the file gives it back
// without them, as it would any value (here the name of another skin): the write took, so
// nothing is said to be lost.
TEST_F(Skins, ASkinNameWrittenWholeIsNotSaidToBeLost)
{
    MakeSkin("Amber");
    MakeSkin("Birch");
    MakeSkin("\"Birch\"");
    gSettingsFile = m_app.path() + "/Settings.ini";
    gSkins = std::make_unique<colSkin>(m_app.path() + "/skins", QSizeF(1920, 1080));
    ASSERT_TRUE(gSkins->Contains("\"Birch\""));
    gSkin = gSkins->Item("\"Birch\"");
    EXPECT_TRUE(SaveOptions());
    QFile file(gSettingsFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Skin=\"Birch\""));
    gSkin.reset();
    gSkins.reset();
}

namespace {

// A GIF as an image editor writes it: 5 x 3, two colours and a see-through one.
const unsigned char kSeeThroughGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x05, 0x00, 0x03, 0x00, 0xf1, 0x00, 0x00, 0x00, 0xff,
    0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00,
    0x00, 0x02, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x03, 0x00, 0x00, 0x02, 0x05,
    0x94, 0x1f, 0x77, 0x20, 0x05, 0x00, 0x3b};

// The picture drawn at (1, 1) onto a canvas of the given format, as a window or a page draws it.
QImage Drawn(const QImage &picture, QImage::Format canvas)
{
    QImage out(picture.width() + 2, picture.height() + 2, canvas);
    out.fill(QColor(12, 34, 56));
    QPainter(&out).drawImage(1, 1, picture);
    return out.convertToFormat(QImage::Format_RGB32);
}

QImage Colours(int count)
{
    QImage img(count, 2, QImage::Format_RGB32);
    for (int x = 0; x < count; ++x) {
        img.setPixel(x, 0, qRgb(x % 256, x / 256, 7));
        img.setPixel(x, 1, qRgb(0, 0, 7));
    }
    return img;
}

} // namespace

// The frame is kept with one byte a pixel where it has few enough colours, and shows the
// same pixels wherever it is drawn.
TEST(SkinPictures, APalettePictureDrawsTheSamePixels)
{
    QTemporaryDir dir;
    const QString seeThrough = dir.path() + "/SeeThrough.gif";
    WriteBytes(seeThrough, QByteArray(reinterpret_cast<const char *>(kSeeThroughGif), sizeof kSeeThroughGif));
    QStringList files = {seeThrough};
    const QString app = qEnvironmentVariable("KELVARA_APP_DIR");
    for (const char *skin : {"Harbour", "Meadow"})
        files << app + "/skins/" + skin + "/Frame.gif";
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const QImage full = LoadPicture(file);
        const QImage small = Palettized(full);
        EXPECT_EQ(small.format(), QImage::Format_Indexed8);
        for (auto canvas : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
            EXPECT_EQ(Drawn(small, canvas), Drawn(full, canvas));
        CSkinPic frame;
        frame.Load(file);
        EXPECT_EQ(Drawn(frame.picture(), QImage::Format_RGB32), Drawn(full, QImage::Format_RGB32));
        Region fromFull, fromSmall;
        fromFull.ScanPicture(full, 1);
        fromSmall.ScanPicture(small, 1);
        EXPECT_EQ(fromSmall.region(), fromFull.region());
    }
    // More than 256 colours, or a picture that is not 32-bit, is kept as it is.
    const QImage many = Colours(257);
    EXPECT_EQ(Palettized(many).constBits(), many.constBits());
    EXPECT_EQ(Palettized(Colours(256)).colorCount(), 256);
    const QImage argb = Colours(3).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(Palettized(argb).format(), QImage::Format_ARGB32);
}

// A part of the frame is a view of its pixels: it shows what a copy would, outlives the
// frame, and a write to it never reaches the frame.
TEST(SkinPictures, APartOfAPictureShowsWhatACopyWould)
{
    QImage full(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            full.setPixel(x, y, qRgb(x / 4 * 20, y / 5 * 30, (x + y) % 2 * 200)); // 120 colours
    const QImage small = Palettized(full);
    ASSERT_EQ(small.format(), QImage::Format_Indexed8);
    const QRect inside(5, 7, 20, 11), across(30, 20, 20, 20), whole = full.rect();
    for (const QImage &picture : {full, small}) {
        for (const QRect &area : {inside, across, whole}) {
            SCOPED_TRACE(std::to_string(picture.depth()) + " bits, x " + std::to_string(area.x()));
            QImage held = picture;
            QImage part = PicturePart(held, area);
            const QImage copy = full.copy(area);
            ASSERT_EQ(part.size(), copy.size());
            EXPECT_EQ(Drawn(part, QImage::Format_RGB32), Drawn(copy, QImage::Format_RGB32));
            const bool view = picture.rect().contains(area);
            const uchar *from = picture.constBits();
            EXPECT_EQ(part.constBits() >= from && part.constBits() < from + picture.sizeInBytes(), view);
            held = QImage(); // the part keeps what it shows
            EXPECT_EQ(Drawn(part, QImage::Format_RGB32), Drawn(copy, QImage::Format_RGB32));
            part.setPixel(0, 0, picture.depth() == 8 ? 0u : 0xFF010203u);
            EXPECT_EQ(Drawn(picture, QImage::Format_RGB32), Drawn(full, QImage::Format_RGB32));
        }
    }
}
