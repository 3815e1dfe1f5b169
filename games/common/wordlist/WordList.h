#pragma once
// Word-list files of the word games: plain text, one record a line, written by hand in any
// editor. Lines come back without their line ends (CRLF, LF or CR) and without a byte-order
// mark; the text is read as UTF-8, or as Latin-1 when it is not valid UTF-8.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

namespace kgame {

struct ListFile {
    bool ok = false;   // false: the file could not be read
    QStringList lines; // every line, blank ones too
};

// Lists are small; a larger file is not a word list and is not read whole.
constexpr qint64 MaxListBytes = 16 * 1024 * 1024;

ListFile ReadListFile(const QString &path, qint64 maxBytes = MaxListBytes);

// The bytes of a file of at most maxBytes; false when it cannot be read or is larger.
bool ReadListBytes(const QString &path, qint64 maxBytes, QByteArray &bytes);

// Text of a list file: UTF-8, or the 8-bit code page (Latin-1) when it is not valid UTF-8.
// A cut-off UTF-8 sequence at the end counts as not valid, so an 8-bit word ending in an
// accented letter keeps it.
QString DecodeText(const QByteArray &bytes);
inline QString DecodeText(const std::string &bytes) { return DecodeText(QByteArray::fromStdString(bytes)); }

// The list of a level: "words" + level + language code + ".txt", and the plain name to
// fall back on when the language's own list is missing.
QString LanguageListName(int level, const QString &lang);
QString PlainListName(int level);

} // namespace kgame
