// Feeds arbitrary bytes as the installation folder's Registry.ini and asks it for the
// classes it names (and a few it may not): each one is made or refused with an error that
// says why. No crash or hang, and nothing outside the registry's folder is loaded.
#include "com/Com.h"
#include "core/Error.h"
#include "ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {
QTemporaryDir *gFolder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    gFolder = new QTemporaryDir(QStringLiteral("/dev/shm/kelvara-registry-fuzz-XXXXXX"));
    com::SetRegistryFolder(gFolder->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(com::RegistryFile(gFolder->path()));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    QStringList names = {QStringLiteral("Vostic.GameArea"), QStringLiteral("Pindle.VarnelButton"),
                         QStringLiteral("a.b")};
    // The names the file itself gives, as the fuzzer writes them.
    for (const QByteArray &line : bytes.split('\n').mid(0, 8)) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            names << QString::fromUtf8(line.left(equals)).trimmed();
    }
    for (const QString &name : names) {
        try {
            delete com::CreateObject(name, nullptr);
        } catch (const kel::Error &) {
        }
    }
    return 0;
}
