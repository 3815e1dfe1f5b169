#pragma once
// Names read from settings and data files that become part of a path.
#include "core/Api.h"

#include <QString>

namespace kel {

// True when the name is a file of its own folder: not empty, not "." or "..", no "/" or
// "\" (files written on either system) and no NUL, which would cut the name short. Other
// dots are ordinary characters ("a..b", "memory...").
KPLATFORM_API bool IsPlainFileName(const QString &name);

} // namespace kel
