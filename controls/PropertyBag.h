#pragma once
// The property bag a container keeps for each placed control: named values in the order
// they were written. A value equal to the default given when writing is left out.
#include "PindleExport.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class PINDLE_EXPORT PropertyBag {
public:
    // The stored value, or `defaultValue` when the key is absent.
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = QVariant()) const;
    // Stores a value; with a valid default, a value equal to it is not stored (and a value
    // stored earlier under the key is removed).
    void WriteProperty(const QString &name, const QVariant &value,
                       const QVariant &defaultValue = QVariant());
    bool Contains(const QString &name) const;
    QStringList Keys() const;
    void Clear() { m_items.clear(); }

private:
    QList<QPair<QString, QVariant>> m_items;
};

// Conversions of bag values that refuse a value of the wrong kind with the platform's
// type-mismatch error (13).
namespace pindle {
PINDLE_EXPORT bool ToBool(const QVariant &v);
PINDLE_EXPORT int ToInt(const QVariant &v);
PINDLE_EXPORT double ToDouble(const QVariant &v);
PINDLE_EXPORT QString ToText(const QVariant &v);
// A colour number; negative 32-bit values are the same bits (system colours).
PINDLE_EXPORT quint32 ToColour(const QVariant &v);
} // namespace pindle
