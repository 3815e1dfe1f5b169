#pragma once
// Files from folders a user can change (settings, instructions, levels, pictures, sounds, a
// saved game) are opened one way: the open never waits, and only a regular file is taken. A
// named pipe would otherwise wait for a writer in the open and for more data in every read,
// and a device may never end.
#include "core/Api.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace kel {

// Opens the file named by file.fileName() for reading. False, with the file left closed,
// when it cannot be opened or is not a regular file (a named pipe, a device, a folder);
// why then says so in the user's words. The file is opened from its descriptor, so once open
// fileName() is empty: a caller that names the file keeps the name itself.
KPLATFORM_API bool OpenForReading(QFile &file, QString *why = nullptr);

// The same, as a descriptor for readers that are not Qt's: -1 when refused. The caller
// closes it.
KPLATFORM_API int OpenDescriptorForReading(const QString &path, QString *why = nullptr);

// The whole file, when it can be opened and holds at most maxBytes; nothing otherwise, also
// when it grew past the limit while it was read.
KPLATFORM_API std::optional<QByteArray> ReadFileUpTo(const QString &path, qint64 maxBytes);

} // namespace kel
