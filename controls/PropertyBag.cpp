/*
 * Stores the bag as name/value pairs searched in order, with names matched without regard to case,
 * and converts bag values, throwing error 13 when a value will not convert. Writing removes any
 * earlier entry before deciding whether to store, so Keys follows the order of each name's latest
 * write.
 */
#include "PropertyBag.h"

#include "core/Error.h"

#include <QFont>
#include <QImage>

#include <cmath>

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const
{
    for (const auto &item : m_items)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return item.second;
    return defaultValue;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue)
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].first.compare(name, Qt::CaseInsensitive) == 0) {
            // Removed before the default test, so rewriting a key moves it to the end, and writing
            // its default erases it: with default 0, writing 0 leaves no entry.
            m_items.removeAt(i);
            break;
        }
    if (defaultValue.isValid() && value == defaultValue)
        return;
    m_items.append({name, value});
}

bool PropertyBag::Contains(const QString &name) const
{
    for (const auto &item : m_items)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList PropertyBag::Keys() const
{
    QStringList keys;
    for (const auto &item : m_items)
        keys << item.first;
    return keys;
}

namespace pindle {
namespace {
[[noreturn]] void Mismatch() { throw kel::Error(13, QStringLiteral("Pindle"), QStringLiteral("Type mismatch")); }
} // namespace

bool ToBool(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        Mismatch();
    }
    return d != 0;
}

int ToInt(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || d < -2147483648.0 || d > 2147483647.0)
        Mismatch();
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return int(std::nearbyint(d));
}

double ToDouble(const QVariant &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        Mismatch();
    return d;
}

quint32 ToColour(const QVariant &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || d < -2147483648.0 || d > 4294967295.0)
        Mismatch();
    const qint64 n = qint64(std::nearbyint(d));
    // Negative numbers are wrapped to the same 32 bits: -2147483633 becomes 2147483663, that is
    // 0x8000000F, and -1 becomes 0xFFFFFFFF.
    return quint32(n < 0 ? n + 4294967296LL : n);
}

QString ToText(const QVariant &v)
{
    if (!v.canConvert<QString>())
        Mismatch();
    return v.toString();
}

} // namespace pindle
