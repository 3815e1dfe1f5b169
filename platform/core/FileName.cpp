#include "core/FileName.h"

namespace kel {

bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QLatin1String(".."));
}

} // namespace kel
