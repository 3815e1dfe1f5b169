/*
 * Tests the settings module, which loads the globals gLanguage, gSoundOn, gWhiteBackground and
 * gOnline from the INI file named by gSettingsFile and writes values back with ReadIni, WriteIni
 * and SaveSettings. When a file is too large, unwritable, read-only or a named pipe, SaveSettings
 * fails and SettingsTooLarge or SettingsNotSaved give the reason in words. The fixture points
 * gSettingsFile at a fresh temporary folder for each test. The settings globals outlive each test,
 * so a test sets any value it checks. FormatTime, IsFile and Nz are tested here as well.
 */
#include "presentation/Settings.h"
#include "presentation/resource/CResource.h"

#include "NamedPipe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives "<missing>" for a file that cannot be opened, so a comparison with expected contents fails
// visibly instead of matching an empty result.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // ASSERT_TRUE in a void helper returns only from the helper; the calling test keeps running.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class SettingsTest : public ::testing::Test {
protected:
    // m_dir is a new empty folder for each test, and Settings.ini is not created here, so every
    // test starts with no settings file.
    void SetUp() override { gSettingsFile = m_dir.filePath("Settings.ini"); }
    // Once m_dir removes its folder, gSettingsFile no longer names a path inside it.
    void TearDown() override { gSettingsFile.clear(); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingsTest, MissingFileGivesTheDefaultsAndWritesThemBack)
{
    // The globals start opposite to their defaults, so the checks below prove ReadSettings assigns
    // every one of them.
    gSoundOn = false;
    gWhiteBackground = gOnline = true;
    ReadSettings();
    EXPECT_EQ(gLanguage, "0");
    EXPECT_TRUE(gSoundOn);
    EXPECT_FALSE(gWhiteBackground);
    EXPECT_FALSE(gOnline);
    // The defaults are written in a fixed key order with "\n" line endings.
    EXPECT_EQ(readAll(gSettingsFile), "[Settings]\nLanguage=0\nSoundOn=1\nWhiteBackground=0\nOnline=0\n");
    // A missing Skin key gives an empty string and adds no Skin line, as the unchanged file below
    // shows.
    EXPECT_EQ(ReadSkinSetting(), QString());
    EXPECT_EQ(readAll(gSettingsFile), "[Settings]\nLanguage=0\nSoundOn=1\nWhiteBackground=0\nOnline=0\n");
}

TEST_F(SettingsTest, BooleansAreTrueOnlyForTrueAndOne)
{
    const struct {
        const char *stored;
        bool soundOn;
    } cases[] = {{"True", true}, {"1", true}, {"true", false}, {"yes", false}, {"0", false}, {"", true}};
    for (const auto &c : cases) {
        writeAll(gSettingsFile, QByteArray("[Settings]\r\nSoundOn=") + c.stored + "\r\n");
        ReadSettings();
        EXPECT_EQ(gSoundOn, c.soundOn) << c.stored;
    }
    // the empty value was replaced by the default
    EXPECT_EQ(ReadIni("Settings", "SoundOn", "", gSettingsFile), "1");
}

// Reads use "\r\n" files here. A key's value is truncated to 999 characters, and only a non-empty
// default is written into the file.
TEST_F(SettingsTest, ReadIniWritesBackOnlyNonEmptyDefaults)
{
    EXPECT_EQ(ReadIni("S", "k", "", gSettingsFile), QString());
    EXPECT_FALSE(QFile::exists(gSettingsFile));

    writeAll(gSettingsFile, "; kept\n[S]\nk=\nother = x\n");
    // Section and key names match case-insensitively. The empty "k=" is filled in place, and the
    // comment and the "other = x" line stay byte for byte.
    EXPECT_EQ(ReadIni("s", "K", "dflt", gSettingsFile), "dflt");
    EXPECT_EQ(readAll(gSettingsFile), "; kept\n[S]\nk=dflt\nother = x\n");
    // Spaces around "=" are trimmed from the value read.
    EXPECT_EQ(ReadIni("S", "other", "y", gSettingsFile), "x");

    writeAll(gSettingsFile, "[S]\nk=" + QByteArray(1200, 'v') + "\n");
    // The 1200-character value comes back cut to its first 999 characters.
    EXPECT_EQ(ReadIni("S", "k", "d", gSettingsFile), QString(999, u'v'));

    // a folder that does not exist: the default, and no error
    EXPECT_EQ(ReadIni("S", "k", "d", m_dir.filePath("none/x.ini")), "d");
    // WriteIni takes the file before the value, unlike ReadIni, which takes the default before the
    // file.
    EXPECT_FALSE(WriteIni("S", "k", m_dir.filePath("none/x.ini"), "v"));
}

TEST_F(SettingsTest, SaveSettingsWritesSoundBackgroundAndSkin)
{
    // SaveSettings rewrites SoundOn ("True" becomes "1") and Skin where they stand, appends the
    // missing WhiteBackground key, and leaves Email and Online as they were.
    writeAll(gSettingsFile, "[Settings]\nLanguage=0\nSoundOn=True\nOnline=1\nSkin=Old\nEmail=a@b.c\n");
    ReadSettings();
    gWhiteBackground = true;
    SaveSettings("Ocean");
    EXPECT_EQ(readAll(gSettingsFile),
              "[Settings]\nLanguage=0\nSoundOn=1\nOnline=1\nSkin=Ocean\nEmail=a@b.c\nWhiteBackground=1\n");
    EXPECT_EQ(ReadSkinSetting(), "Ocean");
}

TEST_F(SettingsTest, SettingsThatCannotBeSavedOrReadAreSaidInWordsNamingTheFile)
{
    // Both messages show the path with the platform's native separators.
    const QString shown = QDir::toNativeSeparators(gSettingsFile);
    writeAll(gSettingsFile, "[Settings]\r\nSoundOn=1\r\n");
    EXPECT_TRUE(SaveSettings("Ocean"));
    EXPECT_EQ(SettingsTooLarge(), "");

    // Past the size a settings file may have: not read, and not written either.
    writeAll(gSettingsFile, "[Settings]\r\nSoundOn=0\r\n; " + QByteArray(1100 * 1024, 'x') + "\r\n");
    EXPECT_EQ(SettingsTooLarge(), "The settings file \"" + shown + "\" is 1.1 MB; a settings file larger than 1 MB is "
                                  "not read. The default skin, sound and background are used, and options you change "
                                  "cannot be saved until the file is removed or made smaller.");
    EXPECT_FALSE(SaveSettings("Ocean"));
    EXPECT_EQ(SettingsNotSaved(), "The options could not be saved in \"" + shown + "\": it is larger than 1 MB, which "
                                  "is more than a settings file may be. The next start does not read it either: it "
                                  "uses the default skin, sound and background.");

    // A folder that cannot take the file (gone since the start).
    gSettingsFile = m_dir.filePath("gone/Settings.ini");
    // A folder that does not exist gives the "could not be written" message, and SettingsTooLarge
    // is empty because no file is there to measure.
    EXPECT_FALSE(SaveSettings("Ocean"));
    EXPECT_EQ(SettingsNotSaved(), "The options could not be saved in \"" + QDir::toNativeSeparators(gSettingsFile) +
                                      "\": the file could not be written. The next start uses the default skin, sound "
                                      "and background.");
    EXPECT_EQ(SettingsTooLarge(), "");
}

TEST(FormatTime, ShortAndLongForms)
{
    // FormatTime takes its unit words from the language library found through the KELVARA_APP_DIR
    // environment variable.
    gResource.SetLibraryFilePath(QDir(qEnvironmentVariable("KELVARA_APP_DIR")).filePath("0.dll"));
    const struct {
        int seconds;
        bool longForm;
        const char *text;
    } cases[] = {
        {75, false, "1:15"},
        {5, false, "0:05"},
        {3725, false, "62:05"},
        {0, false, "0:00"},
        {60, true, "1 minute 0 seconds"},
        {61, true, "1 minute 1 second"},
        {59, true, "59 seconds"},
        {1, true, "1 second"},
        {125, true, "2 minutes 5 seconds"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatTime(c.seconds, c.longForm), QString::fromUtf8(c.text)) << c.seconds;
    gResource.CloseLibrary();
    // without a language library the words are empty
    EXPECT_EQ(FormatTime(61, true), "1  1 ");
}

TEST(Helpers, IsFileAndNz)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("f.txt");
    writeAll(file, "x");
    // A file readable only by its owner still counts as a file; a missing name, a folder or an
    // empty path does not.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    EXPECT_TRUE(IsFile(file));
    EXPECT_TRUE(IsFile(dir.filePath(".hidden")) == false);
    EXPECT_FALSE(IsFile(dir.path()));
    EXPECT_FALSE(IsFile(dir.filePath("missing")));
    EXPECT_FALSE(IsFile(QString()));

    // Nz gives the fallback for an invalid QVariant and for a typed null one. An empty string or a
    // zero is a real value and is kept.
    EXPECT_EQ(Nz(QVariant(), 7), QVariant(7));
    EXPECT_EQ(Nz(QVariant(QMetaType(QMetaType::Int)), 7), QVariant(7)); // a database Null
    EXPECT_EQ(Nz(QString(""), 7), QVariant(QString("")));
    EXPECT_EQ(Nz(0, 7), QVariant(0));
}

// A settings file marked read-only: WriteIni says it failed and the file stays as it was,
// the default a read would write back included.
TEST_F(SettingsTest, AReadOnlySettingsFileIsNotWritten)
{
    const QByteArray before = "[Settings]\r\nSoundOn=0\r\n";
    writeAll(gSettingsFile, before);
    // The file stays readable but not writable, so the ReadIni below returns its default "0"
    // without being able to write it back.
    ASSERT_TRUE(QFile::setPermissions(gSettingsFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    EXPECT_FALSE(WriteIni("Settings", "SoundOn", gSettingsFile, "1"));
    EXPECT_EQ(ReadIni("Settings", "Language", "0", gSettingsFile), "0");
    EXPECT_FALSE(SaveSettings("Blue"));
    EXPECT_EQ(readAll(gSettingsFile), before);
}

// A settings file that is a named pipe is a file that cannot be read: the start takes the
// defaults and writes nothing, exit says the options were not saved, and nothing waits for
// a writer on the way.
TEST_F(SettingsTest, ANamedPipeForASettingsFileGivesTheDefaultsWithoutWaiting)
{
    testsupport::NamedPipe pipe(gSettingsFile);
    ASSERT_TRUE(pipe.Made());
    // The watch is made before any settings call, so the final Waited check covers every read and
    // save below.
    testsupport::PipeWatch watch(gSettingsFile);
    gSoundOn = false;
    gWhiteBackground = gOnline = true;
    ReadSettings();
    EXPECT_EQ(gLanguage, "0");
    EXPECT_TRUE(gSoundOn);
    EXPECT_FALSE(gWhiteBackground);
    EXPECT_FALSE(gOnline);
    EXPECT_EQ(ReadSkinSetting(), QString());
    EXPECT_TRUE(SettingsTooLarge().isEmpty());
    gSoundOn = false;
    EXPECT_FALSE(SaveSettings("Amber"));
    // No options are stored in the pipe, so the comparison is against the defaults: sound off
    // differs from the default of on, and sound on matches it.
    EXPECT_FALSE(StoredOptionsAreInUse("Amber", [](const QString &, const QString &) { return true; }));
    gSoundOn = true;
    EXPECT_TRUE(StoredOptionsAreInUse("Amber", [](const QString &, const QString &) { return true; }));
    EXPECT_FALSE(watch.Waited());
}
