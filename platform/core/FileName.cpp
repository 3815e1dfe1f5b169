/*
 * Checks that a name from settings or data names a file in its own folder.
 */
#include "core/FileName.h"

namespace kel {

bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(u'\0'));
}

} // namespace kel
