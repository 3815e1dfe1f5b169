#include "Dispatch.h"

#include <QList>
#include <QMetaClassInfo>
#include <QMetaMethod>
#include <QObject>

#include <array>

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
        // Hexadecimal or decimal; the standard numbers (Font's -512) are negative.
        const int number = int(entry.mid(eq + 1).trimmed().toLongLong(&ok, 0));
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

QVariant CallByName(QObject *object, const QByteArray &name, const QVariantList &args, bool *ok)
{
    if (ok)
        *ok = false;
    if (!object || args.size() > 10)
        return {};
    const QMetaObject *meta = object->metaObject();
    for (int m = meta->methodCount() - 1; m >= 0; --m) {
        const QMetaMethod method = meta->method(m);
        // A method with optional arguments has one entry per count of arguments given.
        if (method.name() != name || method.parameterCount() != args.size())
            continue;
        QList<QVariant> converted;
        for (int i = 0; i < args.size(); ++i) {
            QVariant v = args[i];
            const QMetaType type = method.parameterMetaType(i);
            // A variant parameter takes the argument as it is.
            if (type.id() == QMetaType::QVariant) {
                converted.append(QVariant::fromValue(v));
                continue;
            }
            if (!type.isValid() || !v.convert(type))
                return {};
            converted.append(v);
        }
        std::array<QGenericArgument, 10> a{};
        const QList<QByteArray> typeNames = method.parameterTypes(); // kept alive for the call
        for (int i = 0; i < converted.size(); ++i)
            a[std::size_t(i)] = QGenericArgument(typeNames[i].constData(), converted[i].constData());
        QVariant result;
        const QMetaType returns = method.returnMetaType();
        if (returns.isValid() && returns.id() != QMetaType::Void)
            result = QVariant(returns);
        QGenericReturnArgument back;
        if (result.isValid())
            back = QGenericReturnArgument(method.typeName(), result.data());
        if (!method.invoke(object, Qt::DirectConnection, back, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7],
                           a[8], a[9]))
            return {};
        if (ok)
            *ok = true;
        if (returns.id() == QMetaType::QVariant)
            return result.value<QVariant>(); // the method's own variant, not one around it
        return result;
    }
    return {};
}

} // namespace pindle
