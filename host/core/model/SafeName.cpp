#include "core/model/SafeName.h"

#include "core/FileName.h"

#include "core/Error.h"

bool IsSafeName(const QString &name)
{
    // An empty name joins no path here: it is refused (or defaulted) where it is read.
    return name.isEmpty() || kel::IsPlainFileName(name);
}

void CheckSafeName(const QString &name, const QString &what, const QString &folder)
{
    if (!IsSafeName(name))
        throw kel::Error(5, QStringLiteral("LoadUpdates"),
                         QStringLiteral("Game folder \"%1\": the %2 name \"%3\" may not contain a path separator "
                                        "or a NUL, nor be \".\" or \"..\"")
                             .arg(folder, what, name));
}
