// Every component library in the installation folder exports the four entry points and is
// registered; a plug-in library exports nothing else.
#include "com/Com.h"
#include "ini/IniFile.h"

#include <QDir>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The control libraries also export their public classes: forms link to them.
const QSet<QString> kControlLibraries = {"libPindle.so", "libPlessa.so"};
// The platform library and its sound library are no components: they export their interface,
// have no entry points and are not registered (the platform loads the sound library itself).
const QSet<QString> kPlatformLibraries = {"libkplatform.so", "libKelsound.so"};
// Symbols the linker adds to every shared library.
const QSet<QString> kLinkerSymbols = {"__bss_start", "_edata", "_end", "_init", "_fini"};
const QStringList kEntryPoints = {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject",
                                  "DllCanUnloadNow"};

QStringList exportedSymbols(const QString &library)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", "--format=posix", library});
    if (!nm.waitForFinished(60000) || nm.exitCode() != 0)
        return {"<nm failed: " + QString::fromLocal8Bit(nm.readAllStandardError()) + ">"};
    QStringList names;
    for (const QByteArray &line : nm.readAllStandardOutput().split('\n')) {
        const QString name = QString::fromLatin1(line.split(' ').value(0));
        if (!name.isEmpty() && !kLinkerSymbols.contains(name))
            names << name;
    }
    return names;
}

} // namespace

TEST(InstalledLibraries, ExportTheEntryPointsAndAreRegistered)
{
    const QDir app(qEnvironmentVariable("KELVARA_APP_DIR"));
    ASSERT_TRUE(app.exists());
    const QString registry = com::RegistryFile(app.path());
    QFile regFile(registry);
    const QByteArray regData = regFile.open(QIODevice::ReadOnly) ? regFile.readAll() : QByteArray();
    for (const QString &file : app.entryList({"*.so"}, QDir::Files)) {
        if (kPlatformLibraries.contains(file))
            continue;
        SCOPED_TRACE(file.toStdString());
        QStringList symbols = exportedSymbols(app.filePath(file));
        for (const QString &entry : kEntryPoints)
            EXPECT_TRUE(symbols.contains(entry)) << entry.toStdString() << " is not exported";
        if (!kControlLibraries.contains(file)) {
            for (const QString &entry : kEntryPoints)
                symbols.removeAll(entry);
            EXPECT_TRUE(symbols.isEmpty()) << "also exported: " << symbols.join(' ').toStdString();
        }
        EXPECT_TRUE(regData.contains("=" + file.toUtf8())) << "not registered in " << registry.toStdString();
    }
}

// The installed program and libraries find their libraries in their own folder only: an
// absolute path in a library search path would load whatever stands there (a build folder
// under /tmp, writable by anyone) when a library is missing from the installation.
TEST(InstalledBinaries, SearchOnlyTheirOwnFolder)
{
    const QDir app(qEnvironmentVariable("KELVARA_APP_DIR"));
    ASSERT_TRUE(app.exists());
    QStringList binaries = app.entryList({"*.so", "*.so.*"}, QDir::Files);
    binaries << "Kelvara";
    for (const QString &file : binaries) {
        SCOPED_TRACE(file.toStdString());
        QProcess readelf;
        readelf.start("readelf", {"-d", "-W", app.filePath(file)});
        ASSERT_TRUE(readelf.waitForFinished(60000));
        ASSERT_EQ(readelf.exitCode(), 0) << readelf.readAllStandardError().toStdString();
        for (const QByteArray &line : readelf.readAllStandardOutput().split('\n')) {
            if (!line.contains("(RUNPATH)") && !line.contains("(RPATH)"))
                continue;
            const QByteArray value = line.mid(line.indexOf('[') + 1).chopped(1);
            for (const QByteArray &entry : value.split(':'))
                EXPECT_TRUE(entry == "$ORIGIN" || entry.startsWith("$ORIGIN/")) << line.toStdString();
        }
    }
}
