/*
 * Tests the component layer by registering a copy of the test library and creating its classes by
 * name. Each test copies the library into a fresh temporary folder and points the registry folder
 * there. Registration then writes each class name into the registry's "Classes" section with the
 * library's bare file name as its value. CreateObject reads those entries; every failure it
 * reports is a kel::Error, and createError turns that into a number and a text. The last tests
 * check the registration tool and that the library sees this process's registry folder, error box
 * and drawing objects.
 */
#include "com/Com.h"
#include "core/Error.h"
#include "core/EventGuard.h"
#include "gdi/Gdi.h"
#include "ini/IniFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test registers its own copy of the test library in a folder of its own, as the
// assembly step does in the installation folder.
class ComTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // argc and argv are static because QApplication keeps referring to them after its
        // constructor returns; the application object is made once and kept for every later test.
        static int argc = 1;
        static char arg0[] = "com_tests";
        static char *argv[] = {arg0, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        ASSERT_TRUE(m_dir.isValid());
        // The copy keeps the library's own file name, which is the value the registry entries are
        // checked against.
        m_lib = m_dir.filePath(QFileInfo(KEL_TEST_COMPONENT).fileName());
        ASSERT_TRUE(QFile::copy(KEL_TEST_COMPONENT, m_lib));
        // Registration and creation now use the temporary folder; TearDown sets an empty QString
        // back so no later test uses a deleted folder.
        com::SetRegistryFolder(m_dir.path());
    }
    void TearDown() override { com::SetRegistryFolder(QString()); }

    QString registry() const { return m_dir.filePath(com::RegistryFileName); }

    // Creates and at once deletes the object, returning the thrown kel::Error's number and, if
    // asked, its description; 0 means nothing was thrown.
    long createError(const QString &progId, QString *text = nullptr)
    {
        try {
            delete com::CreateObject(progId);
        } catch (const kel::Error &e) {
            if (text)
                *text = e.description();
            return e.number();
        }
        return 0;
    }

    // Removed with the fixture, so each test starts from its own empty registry and library copy.
    QTemporaryDir m_dir;
    QString m_lib;
};

} // namespace

TEST_F(ComTest, RegisteredClassesAreCreatedByName)
{
    com::RegisterLibrary(m_lib);
    const QString file = QFileInfo(m_lib).fileName();
    EXPECT_EQ(ini::ReadString(registry(), "Classes", "KelTest.Probe"), file);
    EXPECT_EQ(ini::ReadString(registry(), "Classes", "KelTest.Plain"), file);

    QWidget parent;
    QObject *probe = com::CreateObject("KelTest.Probe", &parent);
    ASSERT_NE(probe, nullptr);
    EXPECT_STREQ(probe->metaObject()->className(), "Probe");
    EXPECT_EQ(probe->parent(), &parent);
    EXPECT_EQ(probe->objectName(), "probe");

    // names are matched without regard to case, as the registry's are
    std::unique_ptr<QObject> plain(com::CreateObject("keltest.PLAIN"));
    EXPECT_STREQ(plain->metaObject()->className(), "Plain");

    // an error thrown inside the library is caught here as the same type
    QString text;
    // Failing's constructor throws inside the library; the number and text it threw arrive here
    // unchanged.
    EXPECT_EQ(createError("KelTest.Failing", &text), 380);
    EXPECT_EQ(text, "Invalid property value");
}

TEST_F(ComTest, UnregisterRemovesTheLibrarysClasses)
{
    // An entry belonging to another library is written first; unregistering must remove only this
    // library's names and leave it.
    ASSERT_TRUE(ini::WriteString(registry(), "Classes", "Other.Thing", "libother.so"));
    com::RegisterLibrary(m_lib);
    com::UnregisterLibrary(m_lib);
    EXPECT_EQ(ini::ReadString(registry(), "Classes", "KelTest.Probe"), QString());
    EXPECT_EQ(ini::ReadString(registry(), "Classes", "Other.Thing"), "libother.so");
    EXPECT_EQ(createError("KelTest.Probe"), kel::Error::CannotCreateObject);
}

TEST_F(ComTest, CreationErrorsAreClear)
{
    com::RegisterLibrary(m_lib);
    const QString file = QFileInfo(m_lib).fileName();
    // Each entry reaches a different failure: a class the library does not offer, a file that is
    // absent, a path leading out of the folder, and a file that is not a library.
    ASSERT_TRUE(ini::WriteString(registry(), "Classes", "KelTest.Missing", file));
    ASSERT_TRUE(ini::WriteString(registry(), "Classes", "Gone.Area", "libgone.so"));
    ASSERT_TRUE(ini::WriteString(registry(), "Classes", "Far.Area", "../elsewhere/libfar.so"));
    ASSERT_TRUE(ini::WriteString(registry(), "Classes", "Junk.Area", "libjunk.so"));
    {
        QFile junk(m_dir.filePath("libjunk.so"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a library");
    }
    // Each malformed or unknown name is paired with words its message must contain; every case
    // expects CannotCreateObject.
    const struct {
        const char *progId, *words;
    } cases[] = {
        {"", "letters and digits"},          {"NoDot", "letters and digits"},
        {"A.B.C", "letters and digits"},      {"A .B", "letters and digits"},
        {"../x.y", "letters and digits"},     {"K\xC3\xA9.Area", "letters and digits"},
        {"Vostic.GameArea", "not registered"}, {"Gone.Area", "missing"},
        {"Far.Area", "not a library of the program folder"},
        {"Junk.Area", "could not be loaded"}, {"KelTest.Missing", "does not offer that class"},
    };
    for (const auto &c : cases) {
        QString text;
        EXPECT_EQ(createError(QString::fromUtf8(c.progId), &text), kel::Error::CannotCreateObject)
            << c.progId;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.words))) << c.progId << ": " << text.toStdString();
    }
}

TEST_F(ComTest, RegistrationToolRegistersEveryLibraryItIsGiven)
{
    QProcess tool;
    // KEL_REGSVR is the tool's path, given by the build; it is given up to 60 seconds to finish.
    tool.start(KEL_REGSVR, {m_lib});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(ini::ReadString(registry(), "Classes", "KelTest.Probe"), QFileInfo(m_lib).fileName());

    // A library that does not exist must make the tool exit with a non-zero code.
    tool.start(KEL_REGSVR, {m_dir.filePath("libnothing.so")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_NE(tool.exitCode(), 0);
}

// The platform layer is one library in the process: what the program sets (the registry
// folder, the error box, drawing objects) is what a component library sees and uses.
TEST_F(ComTest, ComponentLibrariesShareThePlatformState)
{
    com::RegisterLibrary(m_lib);
    std::unique_ptr<QObject> state(com::CreateObject("KelTest.State"));
    QString folder;
    // DirectConnection calls the invokable method at once on this thread, so its return value is
    // filled before the next line.
    QMetaObject::invokeMethod(state.get(), "registryFolder", Qt::DirectConnection, Q_RETURN_ARG(QString, folder));
    EXPECT_EQ(folder.toStdString(), m_dir.path().toStdString());

    QStringList shown;
    // The box records message and detail in order; it is cleared straight after the call so no
    // later code reports into this lambda.
    kel::SetErrorBox([&](const QString &message, const QString &detail) { shown << message << detail; });
    bool ok = true;
    QMetaObject::invokeMethod(state.get(), "fail", Qt::DirectConnection, Q_RETURN_ARG(bool, ok));
    kel::SetErrorBox(nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(shown.join(u'|').toStdString(), "State failed.|Invalid procedure call");

    // A context made in the library is counted here and deleted here; a bitmap made here
    // is drawn on there.
    const int before = gdi::LiveObjectCount();
    qlonglong hdc = 0;
    QMetaObject::invokeMethod(state.get(), "createContext", Qt::DirectConnection, Q_RETURN_ARG(qlonglong, hdc));
    // With before at 10, creating the context gives 12: the context and its stock bitmap are
    // counted in this process's tally.
    EXPECT_EQ(gdi::LiveObjectCount(), before + 2); // the context and its stock bitmap
    EXPECT_TRUE(gdi::IsValidDC(gdi::Hdc(hdc)));
    EXPECT_TRUE(gdi::DeleteDC(gdi::Hdc(hdc)));
    EXPECT_EQ(gdi::LiveObjectCount(), before);
    // The 7 by 3 bitmap is made here and its handle is passed as a qlonglong; the library reads
    // its width back as 7.
    const gdi::HBitmap bitmap = gdi::CreateBitmap(7, 3);
    int width = 0;
    QMetaObject::invokeMethod(state.get(), "bitmapWidth", Qt::DirectConnection, Q_RETURN_ARG(int, width),
                              Q_ARG(qlonglong, qlonglong(bitmap)));
    EXPECT_EQ(width, 7);
    gdi::DeleteObject(bitmap);
}
