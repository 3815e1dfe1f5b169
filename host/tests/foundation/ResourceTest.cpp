/*
 * Tests CResource, which binds a language library by file path and reads numbered texts, JPEG
 * pictures and typed raw data from it. The EnglishLibrary tests use the real library named 0.dll
 * in the folder given by KELVARA_APP_DIR, and the CResource tests use the KEL_TEST_LANG library. A
 * missing file unbinds without an error. A file that exists but cannot be loaded throws kel::Error
 * with a number, source and description and also leaves nothing bound. The picture tests first
 * call ensureApp, because decoding an image needs a QGuiApplication.
 */
#include "core/Error.h"
#include "presentation/resource/CResource.h"

#include "NamedPipe.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString appDir()
{
    return qEnvironmentVariable("KELVARA_APP_DIR");
}

// QGuiApplication keeps references to argc and argv for its whole life, so they are static. The
// application is created once, never deleted, and shared by every later test.
void ensureApp()
{
    static int argc = 1;
    static char arg0[] = "resource_tests";
    static char *argv[] = {arg0, nullptr};
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
}

} // namespace

// Every number the host and the sudoku ask for has a text in the English library.
TEST(EnglishLibrary, HasEveryTextTheProgramAsksFor)
{
    // The single ids are listed here, and the loops below add the ranges 1–9, 301–316, 501–505,
    // 601–604 and 4001–4009.
    QList<int> numbers = {100, 1001, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011,
                          3001, 3002, 4500, 4501, 4502, 4600, 4601, 4602, 4603,
                          1018, 1019, 1022, 1025, 1026, 1028, 1031, 1033};
    for (int n = 1; n <= 9; ++n)
        numbers << n;
    for (int n = 301; n <= 316; ++n)
        numbers << n;
    for (int n = 501; n <= 505; ++n)
        numbers << n;
    for (int n = 601; n <= 604; ++n)
        numbers << n;
    for (int n = 4001; n <= 4009; ++n)
        numbers << n;

    CResource r;
    r.SetLibraryFilePath(QDir(appDir()).filePath("0.dll"));
    ASSERT_FALSE(r.LibraryFilePath().isEmpty());
    for (int n : numbers)
        EXPECT_FALSE(r.GetString(int16_t(n), 256).isEmpty()) << "text " << n;
    // the logo is no link
    EXPECT_EQ(r.GetString(101, 256), QString());
    EXPECT_EQ(r.GetString(302, 256), "Close <name> now?");
}

TEST(EnglishLibrary, HasTheSplashAndTheLogo)
{
    ensureApp();
    CResource r;
    r.SetLibraryFilePath(QDir(appDir()).filePath("0.dll"));
    const QImage splash = r.LoadJPEG(1001);
    const QImage logo = r.LoadJPEG(1002);
    EXPECT_EQ(splash.size(), QSize(480, 300));
    EXPECT_EQ(logo.size(), QSize(150, 50));
    EXPECT_TRUE(r.LoadJPEG(1003).isNull());
    // LoadData returns the stored bytes undecoded, and a JPEG file always begins with the marker
    // FF D8.
    EXPECT_TRUE(r.LoadData(1001, "CUSTOM").startsWith("\xFF\xD8"));
    // decoded in memory: nothing is written beside the library
    EXPECT_FALSE(QFile::exists(QDir(appDir()).filePath("1001.jpg")));
}

TEST(CResource, Texts)
{
    CResource r;
    r.SetLibraryFilePath(KEL_TEST_LANG);
    // The text with id 20 is 300 characters long. Its limit counts one place for a terminator, so
    // maxLen 256 gives 255 characters, and 1000 gives all 300 (checked below).
    const QString longText = r.GetString(20, 256);
    const struct {
        int id, maxLen;
        QString text;
    } cases[] = {
        {1, 256, "OK"},
        {2, 256, "first\r\nsecond"},
        {3, 256, "capital\\Nstays"},
        {4, 256, "ends with a backslash\\"},
        {32767, 256, "the last number"},
        {1, 2, "O"},
        {1, 1, ""},
        {1, 0, ""},
        {0, 256, ""},
        {-1, 256, ""},
        {5, 256, ""},     // no such string in a block that exists
        {99, 256, ""},    // no such block
        {2, 7, "first\\"}, // cut before the break is made
    };
    // The same terminator rule cuts short texts too: maxLen 2 gives "O", and 1 or 0 give an empty
    // text. Only a lowercase \n escape becomes a line break. The cut is made on the stored text,
    // so id 2 with maxLen 7 keeps a lone backslash.
    for (const auto &c : cases)
        EXPECT_EQ(r.GetString(int16_t(c.id), c.maxLen), c.text) << c.id << "/" << c.maxLen;
    EXPECT_EQ(longText.size(), 255);
    EXPECT_TRUE(longText.startsWith("0123456789"));
    EXPECT_EQ(r.GetString(20, 1000).size(), 300);
}

TEST(CResource, PicturesByNumber)
{
    ensureApp();
    CResource r;
    r.SetLibraryFilePath(KEL_TEST_LANG);
    EXPECT_EQ(r.LoadJPEG(1001).size(), QSize(2, 1));
    EXPECT_TRUE(r.LoadJPEG(0).isNull());
    EXPECT_TRUE(r.LoadJPEG(-1001).isNull());
    EXPECT_TRUE(r.LoadData(1001, "custom").size() > 0); // the type is matched without regard to case
    EXPECT_TRUE(r.LoadData(1001, "OTHER").isEmpty());
}

TEST(CResource, MissingLibraryIsSilent)
{
    ensureApp();
    QTemporaryDir dir;
    CResource r;
    r.SetLibraryFilePath(KEL_TEST_LANG);
    // a second binding closes the first, even when nothing new is bound
    EXPECT_NO_THROW(r.SetLibraryFilePath(dir.filePath("7.dll")));
    EXPECT_EQ(r.LibraryFilePath(), QString());
    EXPECT_EQ(r.GetString(1, 256), QString());
    EXPECT_TRUE(r.LoadJPEG(1001).isNull());
    EXPECT_NO_THROW(r.SetLibraryFilePath(dir.path())); // a folder is no file
    EXPECT_EQ(r.LibraryFilePath(), QString());
    // Closing twice, with nothing bound, must not throw.
    r.CloseLibrary();
    r.CloseLibrary();
}

// A language library that is a named pipe is one that cannot be read, and is not waited on.
TEST(CResource, ANamedPipeIsALibraryThatCannotBeRead)
{
    QTemporaryDir dir;
    testsupport::NamedPipe pipe(dir.filePath("0.dll"));
    ASSERT_TRUE(pipe.Made());
    // Opening a named pipe for reading can block until a writer appears. The watch shows
    // afterwards that the bind failed with error 5 and did not wait.
    testsupport::PipeWatch watch(pipe.Path());
    CResource r;
    try {
        r.SetLibraryFilePath(pipe.Path());
        FAIL() << "no error";
    } catch (const kel::Error &e) {
        EXPECT_EQ(e.number(), 5);
    }
    EXPECT_EQ(r.LibraryFilePath(), QString());
    EXPECT_FALSE(watch.Waited());
}

TEST(CResource, FileThatIsNoLibraryGivesThePlatformError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("0.dll");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Language=0\n");
    }
    CResource r;
    // A good library is bound first, so the checks after the catch show that a failed bind also
    // drops the earlier binding.
    r.SetLibraryFilePath(KEL_TEST_LANG);
    try {
        r.SetLibraryFilePath(path);
        FAIL() << "no error";
    } catch (const kel::Error &e) {
        // The number is the one the platform loader reports, and the description and source quote
        // the path that was tried.
        EXPECT_EQ(e.number(), 193);
        EXPECT_EQ(e.source(), "cResource.LibraryFilePath_Let (" + path + ")");
        EXPECT_EQ(e.description(), "The LoadLibrary API failed with the error number 193 while "
                                   "trying to load the file '" + path + "'");
    }
    EXPECT_EQ(r.LibraryFilePath(), QString());
    EXPECT_EQ(r.GetString(1, 256), QString());
}
