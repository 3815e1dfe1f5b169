/*
 * Creates component objects by class name from libraries listed in a registry INI file kept in the
 * program folder. CreateObject checks the name's form, reads the library's file name from the
 * Classes section and loads it with dlopen. It then asks the library's DllGetClassObject for a
 * factory, which makes the object. Loaded libraries are kept by absolute path and never closed, so
 * each is opened once per process. RegisterLibrary and UnregisterLibrary call a library's own
 * entry point, and every failure throws a kel::Error.
 */
#include "com/Com.h"

#include "core/Error.h"
#include "ini/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <dlfcn.h>

namespace com {

namespace {

// The registry file's one section: "Library.Class=<library file in the same folder>".
const QString kSection = QStringLiteral("Classes");

QString &registryOverride()
{
    // Empty until SetRegistryFolder sets it; while empty, RegistryFolder falls back to the
    // program's own folder.
    static QString folder;
    return folder;
}

// Libraries stay loaded while the program runs, so handles are only ever added.
QHash<QString, void *> &loadedLibraries()
{
    static QHash<QString, void *> libs;
    return libs;
}

kel::Error createError(const QString &progId, const QString &why)
{
    return kel::Error(kel::Error::CannotCreateObject, QStringLiteral("CreateObject"),
                      QStringLiteral("Cannot create \"%1\": %2").arg(progId, why));
}

QString lastDlError()
{
    // dlerror gives null when no error happened since the last call.
    const char *e = dlerror();
    return e ? QString::fromLocal8Bit(e) : QStringLiteral("unknown reason");
}

void *openLibrary(const QString &path, QString *error)
{
    // Keyed by absolute path, so relative and absolute spellings of one file share a handle.
    const QString key = QFileInfo(path).absoluteFilePath();
    if (void *h = loadedLibraries().value(key))
        return h;
    // RTLD_NOW resolves every symbol at load, so an unresolved one fails here instead of at a
    // later call; RTLD_LOCAL keeps the library's symbols out of the global namespace.
    void *h = dlopen(QFile::encodeName(key).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        *error = lastDlError();
        return nullptr;
    }
    loadedLibraries().insert(key, h);
    return h;
}

using EntryPoint = int (*)();
using GetClassObjectFn = int (*)(const char *, void **);

void callServerEntry(const QString &libraryPath, const char *entry)
{
    const QString source = QString::fromLatin1(entry);
    QString error;
    void *h = openLibrary(libraryPath, &error);
    if (!h)
        throw kel::Error(kel::Error::CannotCreateObject, source,
                         QStringLiteral("Cannot load the library %1: %2").arg(libraryPath, error));
    auto fn = reinterpret_cast<EntryPoint>(dlsym(h, entry));
    if (!fn)
        throw kel::Error(kel::Error::CannotCreateObject, source,
                         QStringLiteral("%1 is not a component library.").arg(libraryPath));
    const int hr = fn();
    // The error carries hr itself as its code; the message shows it as eight hex digits, so 5
    // reads "0x00000005".
    if (hr != S_OK)
        throw kel::Error(hr, source,
                         QStringLiteral("%1 of %2 failed with 0x%3.")
                             .arg(source, libraryPath)
                             .arg(static_cast<unsigned>(hr), 8, 16, QLatin1Char('0')));
}

} // namespace

bool IsValidProgId(const QString &progId)
{
    // "Maze.Board" matches; "Maze", "A.B.C" and "Maze_1.Board" do not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]+\\.[A-Za-z0-9]+$"));
    return re.match(progId).hasMatch();
}

void SetRegistryFolder(const QString &folder)
{
    registryOverride() = folder;
}

QString RegistryFolder()
{
    // Order: the set folder, then the application's folder, then the folder of /proc/self/exe when
    // no application object exists.
    if (!registryOverride().isEmpty())
        return registryOverride();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // section(u'/', 0, -2) drops the last segment: "/opt/app/host" gives "/opt/app".
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

QString RegistryFile(const QString &folder)
{
    return QDir(folder).filePath(QString::fromLatin1(RegistryFileName));
}

QObject *CreateObject(const QString &progId, QWidget *parent)
{
    if (!IsValidProgId(progId))
        throw createError(progId, QStringLiteral("a class name is made of letters and digits "
                                                 "with one full stop, as in Library.Class."));
    const QString folder = RegistryFolder();
    const QString registry = RegistryFile(folder);
    const QString file = ini::ReadString(registry, kSection, progId);
    // An empty value also covers a missing registry file or key.
    if (file.isEmpty())
        throw createError(progId, QStringLiteral("the class is not registered in %1.").arg(registry));
    // The registry may only name a library of its own folder. Not kel::IsPlainFileName: the
    // registration tool writes these names itself, and on this system "\" and ".." inside a
    // name are ordinary characters of a library's file name.
    if (file.contains(u'/') || file == QLatin1String(".") || file == QLatin1String(".."))
        throw createError(progId, QStringLiteral("the registry names \"%1\", which is not a "
                                                 "library of the program folder.").arg(file));
    const QString path = QDir(folder).filePath(file);
    if (!QFileInfo(path).isFile())
        throw createError(progId, QStringLiteral("its library %1 is missing.").arg(path));
    QString error;
    void *h = openLibrary(path, &error);
    if (!h)
        throw createError(progId,
                          QStringLiteral("its library %1 could not be loaded (%2).").arg(path, error));
    auto getClassObject = reinterpret_cast<GetClassObjectFn>(dlsym(h, "DllGetClassObject"));
    if (!getClassObject)
        throw createError(progId, QStringLiteral("%1 is not a component library.").arg(path));
    // The class name is the part after the dot: "Maze.Board" passes "Board". The library comes
    // from the registry, not from the first part.
    const QByteArray className = progId.section(u'.', 1).toLatin1();
    void *factory = nullptr;
    if (getClassObject(className.constData(), &factory) != S_OK || !factory)
        throw createError(progId, QStringLiteral("its library %1 does not offer that class.").arg(path));
    // The parent goes to the factory; the object is returned to the caller.
    QObject *object = static_cast<ClassFactory *>(factory)->CreateInstance(parent);
    if (!object)
        throw createError(progId, QStringLiteral("its library %1 did not make the object.").arg(path));
    return object;
}

void RegisterLibrary(const QString &libraryPath)
{
    callServerEntry(libraryPath, "DllRegisterServer");
}

void UnregisterLibrary(const QString &libraryPath)
{
    callServerEntry(libraryPath, "DllUnregisterServer");
}

} // namespace com
