// Feeds arbitrary bytes as a skin's Skin.ini, beside a real skin's pictures: the skin
// catalogue loads it (kept, or refused with its reason) and every value the host reads of a
// skin is read as the host reads it, the minimize button's place included. No crash or hang.
#include "core/Error.h"
#include "core/HostPresentation.h"
#include "presentation/AppPath.h"
#include "presentation/colSkin.h"
#include "presentation/CSkin.h"
#include "presentation/Presentation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {
QTemporaryDir *gFolder = nullptr;
QString gSkinFolder;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QApplication app(*argc, *argv);
    gFolder = new QTemporaryDir(QStringLiteral("/dev/shm/kelvara-skin-fuzz-XXXXXX"));
    SetAppPath(gFolder->path());
    gSkinFolder = gFolder->filePath(QStringLiteral("skins/Fuzz"));
    QDir().mkpath(gSkinFolder);
    const QDir source(QStringLiteral(KELVARA_SOURCE_DIR "/data/app/skins/Harbour"));
    for (const QString &name : source.entryList({QStringLiteral("*.gif")}, QDir::Files))
        QFile::copy(source.filePath(name), gSkinFolder + QLatin1Char('/') + name);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QFile::remove(gSkinFolder + QStringLiteral("/Custom.ini"));
    {
        QFile file(gSkinFolder + QStringLiteral("/Skin.ini"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    try {
        gSkins = std::make_unique<colSkin>(gFolder->filePath(QStringLiteral("skins")), QSizeF(1280, 1024));
    } catch (const kel::Error &) {
        return 0;
    }
    gSkin = gSkins->Contains(QStringLiteral("Fuzz")) ? gSkins->Item(QStringLiteral("Fuzz")) : nullptr;
    if (gSkin) {
        (void)hostpres::SkinGameArea();
        (void)hostpres::SkinMenuPos();
        (void)hostpres::SkinLogoPos();
        (void)hostpres::SkinMinimizePos();
        (void)hostpres::MenuLabelColour();
        (void)gSkin->Param(QStringLiteral("Position"), QStringLiteral("MinimizeTop"));
    }
    gSkin.reset();
    gSkins.reset();
    return 0;
}
