/*
 * Binds one language library at a time. SetLibraryFilePath parses the whole file into a
 * res::PeResources held in m_library. GetString, LoadData and LoadJPEG then read from it by number
 * until CloseLibrary or the next bind drops it. Each of these readers returns an empty result when
 * nothing is bound.
 */
#include "CResource.h"

#include "core/Error.h"
#include "core/FileRead.h"
#include "res/PeResources.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {
// The platform's error numbers of a failed library load.
constexpr long kAccessDenied = 5;
} // namespace

CResource::CResource() = default;
CResource::~CResource() = default;

void CResource::SetLibraryFilePath(const QString &path)
{
    // The library is closed first, so after a throw below nothing is bound and LibraryFilePath is
    // empty.
    CloseLibrary();
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return;
    // A file that opens but does not parse keeps this code; a file that cannot be opened gets
    // kAccessDenied instead.
    long code = kel::Error::BadExeFormat;
    QFile file(path);
    if (kel::OpenForReading(file)) {
        auto library = std::make_unique<res::PeResources>();
        if (library->Parse(file.readAll())) {
            m_library = std::move(library);
            m_path = path;
            return;
        }
    } else {
        code = kAccessDenied;
    }
    throw kel::Error(code, QStringLiteral("cResource.LibraryFilePath_Let (") + path + u')',
                     QStringLiteral("The LoadLibrary API failed with the error number ")
                         + QString::number(code) + QStringLiteral(" while trying to load the file '")
                         + path + u'\'');
}

QString CResource::GetString(int16_t id, int32_t maxLen) const
{
    if (!m_library || id < 1 || maxLen < 1)
        return QString();
    QString text = m_library->String(id);
    // Example: with maxLen 5, "Hello!" becomes "Hell".
    if (text.size() > maxLen - 1)
        text.truncate(maxLen - 1);
    if (text.isEmpty())
        return QString();
    text.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
    return text;
}

QByteArray CResource::LoadData(int16_t id, const QString &type) const
{
    if (!m_library || id < 1)
        return QByteArray();
    return m_library->Resource(type, id);
}

QImage CResource::LoadJPEG(int16_t id) const
{
    const QByteArray bytes = LoadData(id, QStringLiteral("CUSTOM"));
    if (bytes.isEmpty())
        return QImage();
    // A JPEG goes straight to its reader: guessing would load and ask every picture
    // plug-in before it in turn.
    if (bytes.startsWith("\xFF\xD8\xFF")) {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, "jpeg");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (!picture.isNull())
            return picture;
    }
    return QImage::fromData(bytes);
}

void CResource::CloseLibrary()
{
    m_library.reset();
    m_path.clear();
}
