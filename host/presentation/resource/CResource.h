#pragma once
// The per-language resource library: texts and pictures by number. The library file is
// read as data; nothing in it is run.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

namespace res {
class PeResources;
}

class CResource {
public:
    CResource();
    ~CResource();
    CResource(const CResource &) = delete;
    CResource &operator=(const CResource &) = delete;

    // LibraryFilePath (write): closes any bound library, then binds the file at the path.
    // A missing file binds nothing, silently. A file that is not a valid library throws
    // kel::Error and leaves nothing bound.
    void SetLibraryFilePath(const QString &path);
    // The path of the bound library; "" when none is bound.
    QString LibraryFilePath() const { return m_path; }

    // String number id cut to maxLen - 1 characters, each "\n" made a line break; ""
    // when nothing is bound, id or maxLen is below 1, or there is no such string.
    QString GetString(int16_t id, int32_t maxLen) const;

    // The picture stored as a "CUSTOM" resource under that number; a null image when
    // there is none. Decoded from memory.
    QImage LoadJPEG(int16_t id) const;

    // The bytes of the resource of a type named "#" and the number; empty when none.
    QByteArray LoadData(int16_t id, const QString &type) const;

    void CloseLibrary();

private:
    std::unique_ptr<res::PeResources> m_library;
    QString m_path;
};
