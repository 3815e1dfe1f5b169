#pragma once
// INI files as the system's settings were written for: section and key names match
// without regard to case, names and values are trimmed, the first section and the first
// key of a name win, and a read value fits a buffer of a given size (size - 1 characters).
// Writes change one line in place and keep every other line byte for byte; a new key goes
// to the end of its section, a new section to the end of the file. A file is replaced
// through a temporary file and a rename, so a crash never leaves it cut short.
// Files are read as UTF-8.
#include <QByteArray>
#include <QString>
#include <optional>

namespace ini {

// The default buffer of the system's INI reads: values are cut to 999 characters.
constexpr int DefaultBufferSize = 1000;

// The largest file read or written; a larger one counts as unreadable.
constexpr qint64 MaxFileBytes = 1024 * 1024;

// The value of a key; empty when the file, the section or the key is missing, or the file
// cannot be read (or is larger than MaxFileBytes).
QString ReadString(const QString &path, const QString &section, const QString &key,
                   int bufferSize = DefaultBufferSize);

// Whether a name can stand as a key: not empty once trimmed, no line break, NUL or "=", and not
// read back as a section or a comment (a leading "[" or ";" once trimmed).
bool KeyAllowed(const QString &key);

// Writes one key, creating the file (not its folder) when needed. False when the file
// cannot be read or written (a file marked read-only is left as it is, even where the
// user could replace it), or when a name or the value would break the file's lines
// (line breaks or NULs anywhere, "=" or a leading "[" or ";" in the key, "]" in the section).
// A key that already holds the value is true and writes nothing.
bool WriteString(const QString &path, const QString &section, const QString &key,
                 const QString &value);

// Removes the temporary files a write of this file left behind when the program was killed
// between writing and renaming (ours only: ".<name>.tmp-" followed by six characters, older
// than a minute, so a write of another running copy is left alone). Every write does this too.
void RemoveStaleTemporaries(const QString &path);

// Removes one key; true when it is gone afterwards (also when it never was there).
bool DeleteKey(const QString &path, const QString &section, const QString &key);

// The whole file as ReadString reads it, for a caller that reads several keys: a missing
// file is empty, one that cannot be read (or is too large) none.
std::optional<QByteArray> ReadWholeFile(const QString &path);

// The same rules on a file's contents, for callers and tests that hold the bytes.
QString ReadStringFromData(const QByteArray &data, const QString &section, const QString &key,
                           int bufferSize = DefaultBufferSize);
// Returns false (and leaves data alone) when a name or the value is not allowed.
bool WriteStringToData(QByteArray &data, const QString &section, const QString &key,
                       const QString &value);
void DeleteKeyFromData(QByteArray &data, const QString &section, const QString &key);

} // namespace ini
