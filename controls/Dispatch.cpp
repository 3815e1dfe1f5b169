#include "Dispatch.h"

#include <QList>
#include <QMetaClassInfo>

namespace pindle {
namespace {

// Calls `found(name, number)` for each entry of one class-information list until it
// returns true; the name of that entry is returned.
template <typename Match>
QByteArray Find(const QMetaObject *meta, const char *list, Match found)
{
    if (!meta)
        return {};
    const int index = meta->indexOfClassInfo(list);
    if (index < 0)
        return {};
    const QByteArray text = meta->classInfo(index).value();
    for (const QByteArray &entry : text.split(';')) {
        const int eq = entry.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray name = entry.left(eq).trimmed();
        bool ok = false;
        const int number = int(entry.mid(eq + 1).trimmed().toUInt(&ok, 0));
        if (ok && found(name, number))
            return name;
    }
    return {};
}

} // namespace

QByteArray MemberOfDispId(const QMetaObject *meta, int dispId)
{
    return Find(meta, "DispIds", [&](const QByteArray &, int n) { return n == dispId; });
}

QByteArray EventOfDispId(const QMetaObject *meta, int dispId)
{
    return Find(meta, "EventIds", [&](const QByteArray &, int n) { return n == dispId; });
}

int DispIdOf(const QMetaObject *meta, const QByteArray &name)
{
    int result = 0;
    auto match = [&](const QByteArray &entry, int n) {
        if (entry != name)
            return false;
        result = n;
        return true;
    };
    if (Find(meta, "DispIds", match).isEmpty())
        Find(meta, "EventIds", match);
    return result;
}

} // namespace pindle
