#include "core/Globals.h"

#include "core/EventGuard.h"
#include "core/QuorraFramework.h"

CQuorraFramework *gFramework = nullptr;

QString LangText(int number)
{
    if (!gFramework || !gFramework->Host())
        return QString();
    try {
        return gFramework->GetString(number);
    } catch (...) {
        return QString();
    }
}

void HostSound(const QString &name)
{
    if (!gFramework || !gFramework->Host())
        return;
    // A sound that cannot be played is not worth an error box.
    kel::Quietly([&] { gFramework->Host()->PlayHostSound(name, false); });
}
