/*
 * Tests CQuorraFramework against FakeFrameworkHost: how Message maps words to host calls and
 * replies, how buttons and dialog pictures are skinned, the game path it reports, and how
 * GetPicture finds and caches pictures in the game's Images folder. Each test builds a
 * FrameworkFixture and reads back the fake's calls, or the "name" text the fake stamps on each
 * skin picture, to tell which host call the framework made.
 */
#include "FakeFrameworkHost.h"
#include "pages/FaceButton.h"
#include "core/Error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Framework, MessageWords)
{
    FrameworkFixture f;
    f.host.folder = "/games/Sums";
    f.host.settings["config/NumRounds"] = "10";
    struct Case {
        const char *cmd;
        QVariant info1, info2, reply;
        const char *call;
    };
    // Progress rounds 49.5 to 50 and "66.67" to 67; words must be lower case, so "Progress" and
    // "GAMEOVER" are unsupported; a leading "*" plays a host sound and any other name a game
    // sound; only "repeat" makes the sound loop.
    const Case cases[] = {
        {"progress", 49.5, 0, QVariant(), "progress 50"},
        {"progress", "66.67", 0, QVariant(), "progress 67"},
        {"Progress", 50, 0, "unsupported", nullptr},
        {"gameover", 0, 0, QVariant(), "gameover"},
        {"gamepath", 0, 0, "/games/Sums/", nullptr},
        {"playerkey", 0, 0, 9, nullptr},
        {"getsetting", "config", "NumRounds", "10", nullptr},
        {"globalsetting", "config", "NumRounds", "10", nullptr},
        {"getsetting", "config", "Missing", "", nullptr},
        {"timetaken", 0, 0, 42, nullptr},
        {"pausetimer", 0, 0, QVariant(), "pause"},
        {"resumetimer", 0, 0, QVariant(), "resume"},
        {"playsound", "*ding", 0, QVariant(), "host sound ding"},
        {"playsound", "*ding", "repeat", QVariant(), "host sound ding looping"},
        {"playsound", "Pencil", 0, QVariant(), "game sound Pencil"},
        {"playsound", "Pencil", 1, QVariant(), "game sound Pencil"},
        {"GAMEOVER", 0, 0, "unsupported", nullptr},
        {"", 0, 0, "unsupported", nullptr},
    };
    for (const Case &c : cases) {
        f.host.calls.clear();
        const QVariant reply = f.framework.Message(c.cmd, c.info1, c.info2);
        // The string and the validity are compared apart, because an invalid QVariant and "" both
        // turn into an empty string.
        EXPECT_EQ(reply.toString(), c.reply.toString()) << c.cmd;
        EXPECT_EQ(reply.isValid(), c.reply.isValid()) << c.cmd;
        // A null call means the word must reach no host action at all.
        EXPECT_EQ(f.host.calls, c.call ? QStringList{c.call} : QStringList{}) << c.cmd;
    }
}

TEST(Framework, SkinButtonFacesByWidthOrName)
{
    FrameworkFixture f;
    struct Case {
        int width;
        const char *name, *up, *down;
    };
    // Without a name, width 60 still gets WideButton and 61 gets VeryWideButton; a named face adds
    // "Down" for its pressed picture.
    const Case cases[] = {
        {60, "", "WideButton", "WideButtonPressed"},
        {61, "", "VeryWideButton", "VeryWideButtonPressed"},
        {30, "button50", "button50", "button50Down"},
        {200, "Button300", "Button300", "Button300Down"},
    };
    for (const Case &c : cases) {
        FaceButton button;
        button.resize(c.width, 23);
        f.framework.SkinButton(&button, c.name);
        EXPECT_EQ(button.pictureUp().text("name"), c.up);
        EXPECT_EQ(button.pictureDown().text("name"), c.down);
    }
    // Before a skin is chosen nothing changes.
    f.host.skin = false;
    FaceButton bare;
    f.framework.SkinButton(&bare);
    EXPECT_TRUE(bare.pictureUp().isNull());
}

namespace {

// A dialog's background: both pictures declared.
class DialogLike : public QObject {
    Q_OBJECT
    Q_PROPERTY(QImage PictureFile MEMBER pictureFile)
    Q_PROPERTY(QImage Picture MEMBER picture)
public:
    // The properties are MEMBER ones, so what SkinPicbox sets through them lands in these fields.
    QImage pictureFile, picture;
};

} // namespace

TEST(Framework, SkinPicboxGivesTheDialogPictureOrTheNamedOne)
{
    FrameworkFixture f;
    DialogLike plain, named, bare;
    f.framework.SkinPicbox(&plain);
    // Without a name both properties get DialogPicture; with a name only PictureFile is set.
    EXPECT_EQ(plain.pictureFile.text("name"), "DialogPicture");
    EXPECT_EQ(plain.picture.text("name"), "DialogPicture");
    f.framework.SkinPicbox(&named, "ButtonBackground");
    EXPECT_EQ(named.pictureFile.text("name"), "ButtonBackground");
    EXPECT_TRUE(named.picture.isNull());
    // A property the object does not declare is not made up.
    QObject undeclared;
    f.framework.SkinPicbox(&undeclared);
    // Setting an undeclared property would add a dynamic one, so an empty list shows nothing was
    // set.
    EXPECT_TRUE(undeclared.dynamicPropertyNames().isEmpty());
    // Before a skin is chosen nothing changes.
    f.host.skin = false;
    f.framework.SkinPicbox(&bare);
    EXPECT_TRUE(bare.pictureFile.isNull());
}

// A picture the skin lacks comes back empty: the button or box keeps what it showed.
TEST(Framework, APictureTheSkinLacksLeavesTheControlAsItWas)
{
    FrameworkFixture f;
    f.host.missing = {"Absent", "AbsentDown", "HalfDown", "DialogPicture", "WideButtonPressed"};
    struct Case {
        int width;
        const char *name, *up, *down; // the faces after skinning
    };
    // "Absent" is missing for both faces, so both stay; "Half" is found but "HalfDown" is not;
    // width 40 gets WideButton but lacks WideButtonPressed.
    const Case cases[] = {
        {80, "Absent", "Before", "BeforeDown"},
        {80, "Half", "Half", "BeforeDown"},
        {40, "", "WideButton", "BeforeDown"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FaceButton button;
        button.resize(c.width, 23);
        f.framework.SkinButton(&button, "Before");
        f.framework.SkinButton(&button, c.name);
        EXPECT_EQ(button.pictureUp().text("name"), c.up);
        EXPECT_EQ(button.pictureDown().text("name"), c.down);
    }
    DialogLike dialog, box;
    // The chained assignment gives each picture a non-null image, so keeping it can be told from
    // losing it.
    dialog.pictureFile = dialog.picture = box.pictureFile = QImage(2, 2, QImage::Format_RGB32);
    dialog.picture.setText("name", "before");
    f.framework.SkinPicbox(&dialog);
    f.framework.SkinPicbox(&box, "absent");
    EXPECT_EQ(dialog.picture.text("name"), "before");
    EXPECT_FALSE(dialog.pictureFile.isNull());
    EXPECT_FALSE(box.pictureFile.isNull());
}

TEST(Framework, GamePathIsTheCataloguesFolder)
{
    FrameworkFixture f;
    // The trailing slash is added once, and an empty folder stays empty.
    const std::pair<const char *, const char *> cases[] = {
        {"/games/Sums/", "/games/Sums/"},
        {"/games/Sums", "/games/Sums/"},
        {"", ""}, // a game whose folder is gone has none
    };
    for (const auto &[folder, reply] : cases) {
        f.host.folder = folder;
        EXPECT_EQ(f.framework.Message("gamepath", 0, 0).toString(), reply) << folder;
    }
}

TEST(Framework, GetPictureStaysInTheImagesFolder)
{
    FrameworkFixture f;
    QTemporaryDir dir;
    f.host.folder = dir.path();
    QDir(dir.path()).mkdir("Images");
    QImage(8, 8, QImage::Format_RGB32).save(dir.filePath("Images/Right.gif"), "PNG");
    QImage(8, 8, QImage::Format_RGB32).save(dir.filePath("Secret.png"), "PNG");
    EXPECT_FALSE(f.framework.GetPicture("Right.gif").isNull());
    // The name is matched without regard to case.
    EXPECT_FALSE(f.framework.GetPicture("RIGHT.GIF").isNull());
    EXPECT_FALSE(f.framework.GetPicture("right.gif").isNull());
    // Dots inside a name are part of it.
    QImage(8, 8, QImage::Format_RGB32).save(dir.filePath("Images/Right..gif"), "PNG");
    EXPECT_FALSE(f.framework.GetPicture("Right..gif").isNull());
    // Each of these names is either outside the Images folder or absent, and each must throw.
    for (const char *bad : {"Missing.gif", "../Secret.png", "..", ".", "/etc/passwd", "..\\Secret.png"})
        EXPECT_THROW(f.framework.GetPicture(bad), kel::Error) << bad;
}

// A picture taken again each time a skin is applied is read once; a file that changed is
// read again, and one that went is missing again.
TEST(Framework, GetPictureReadsAFileAgainOnlyWhenItChanged)
{
    FrameworkFixture f;
    QTemporaryDir dir;
    f.host.folder = dir.path();
    QDir(dir.path()).mkdir("Images");
    const QString file = dir.filePath("Images/Right.gif");
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(file, "PNG"));
    const QImage first = f.framework.GetPicture("Right.gif");
    // The same cacheKey shows the cached image came back instead of a fresh read.
    EXPECT_EQ(f.framework.GetPicture("right.gif").cacheKey(), first.cacheKey());
    // Another picture of another size, stamped a second later: it is read.
    QImage blue(9, 9, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(file, "PNG"));
    QFile stamp(file);
    ASSERT_TRUE(stamp.open(QIODevice::ReadWrite));
    // The modification time is put a second ahead, so it surely differs from the stamp of the
    // first read.
    ASSERT_TRUE(stamp.setFileTime(QDateTime::currentDateTime().addSecs(1), QFileDevice::FileModificationTime));
    stamp.close();
    const QImage second = f.framework.GetPicture("Right.gif");
    EXPECT_EQ(second.size(), QSize(9, 9));
    EXPECT_EQ(second.pixel(0, 0), QColor(Qt::blue).rgb());
    ASSERT_TRUE(QFile::remove(file));
    // Once the file is gone, the cached image is not returned and the call throws again.
    EXPECT_THROW(f.framework.GetPicture("Right.gif"), kel::Error);
}

#include "FrameworkTest.moc"
