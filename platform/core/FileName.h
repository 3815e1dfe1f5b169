#pragma once
// Names read from settings and data files that become part of a path.
#include "core/Api.h"

#include <QString>

namespace kel {

// True when the name stays inside its folder: not empty, no "/" or "\" (files written on
// either system), and no "..".
KPLATFORM_API bool IsPlainFileName(const QString &name);

} // namespace kel
