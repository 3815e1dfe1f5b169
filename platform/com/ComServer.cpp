/*
 * Carries out the work behind a library's exported entry points. Registration finds the library's
 * own file from an anchor address inside it. It then writes each class as "Library.Class" into the
 * Classes section of the registry file in that file's folder, with the library's file name as the
 * value. Unregistration removes only the entries whose value still names this library. Class
 * lookup hands out one factory per class entry, made on first request and kept for later calls.
 */
#include "com/ComServer.h"

#include "ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <map>
#include <memory>

namespace com {

namespace {

const QString kSection = QStringLiteral("Classes");

class EntryFactory : public ClassFactory {
public:
    explicit EntryFactory(const ClassEntry *entry) : m_entry(entry) {}
    QObject *CreateInstance(QWidget *parent) override { return m_entry->create(parent); }

private:
    const ClassEntry *m_entry;
};

// The library file that holds the given address.
QFileInfo libraryOf(const void *anchor)
{
    Dl_info info{};
    // A null anchor or an address inside no loaded object gives an empty QFileInfo, which the
    // callers reject as not existing.
    if (!anchor || dladdr(anchor, &info) == 0 || !info.dli_fname)
        return QFileInfo();
    return QFileInfo(QFile::decodeName(info.dli_fname));
}

QString progIdOf(const char *library, const ClassEntry &entry)
{
    return QString::fromLatin1(library) + u'.' + QString::fromLatin1(entry.className);
}

} // namespace

int ServerRegister(const char *library, const ClassEntry *classes, int count, const void *anchor)
{
    const QFileInfo lib = libraryOf(anchor);
    if (!library || !lib.exists())
        return E_FAIL;
    const QString registry = RegistryFile(lib.absolutePath());
    for (int i = 0; i < count; ++i) {
        const QString progId = progIdOf(library, classes[i]);
        // The first bad name or failed write returns E_FAIL, and the classes entered before it
        // stay in the file.
        if (!IsValidProgId(progId) || !ini::WriteString(registry, kSection, progId, lib.fileName()))
            return E_FAIL;
    }
    return S_OK;
}

int ServerUnregister(const char *library, const ClassEntry *classes, int count, const void *anchor)
{
    const QFileInfo lib = libraryOf(anchor);
    if (!library || !lib.exists())
        return E_FAIL;
    const QString registry = RegistryFile(lib.absolutePath());
    for (int i = 0; i < count; ++i) {
        const QString progId = progIdOf(library, classes[i]);
        // Another library registered under the same name keeps its entry.
        if (ini::ReadString(registry, kSection, progId) != lib.fileName())
            continue;
        if (!ini::DeleteKey(registry, kSection, progId))
            return E_FAIL;
    }
    return S_OK;
}

int ServerGetClassObject(const ClassEntry *classes, int count, const char *className, void **factory)
{
    if (!factory)
        return E_FAIL;
    *factory = nullptr;
    if (!className)
        return CLASS_E_CLASSNOTAVAILABLE;
    // The factories belong to the library and live as long as it does.
    static std::map<const ClassEntry *, std::unique_ptr<EntryFactory>> factories;
    const QString wanted = QString::fromLatin1(className);
    for (int i = 0; i < count; ++i) {
        // Names match regardless of case, so "gamearea" finds GameArea; the first matching entry
        // wins.
        if (wanted.compare(QString::fromLatin1(classes[i].className), Qt::CaseInsensitive) != 0)
            continue;
        // Keyed by the entry's address, so each class gets one factory, created on its first
        // request.
        auto &f = factories[&classes[i]];
        if (!f)
            f = std::make_unique<EntryFactory>(&classes[i]);
        *factory = static_cast<ClassFactory *>(f.get());
        return S_OK;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

} // namespace com
