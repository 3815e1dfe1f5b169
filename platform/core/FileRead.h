#pragma once
// Files from outside the program (settings, instructions) are read whole, up to a limit: a
// file past it is refused rather than read into memory.
#include "core/Api.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kel {

// The whole file, when it can be opened and holds at most maxBytes; nothing otherwise, also
// when it grew past the limit while it was read.
KPLATFORM_API std::optional<QByteArray> ReadFileUpTo(const QString &path, qint64 maxBytes);

} // namespace kel
