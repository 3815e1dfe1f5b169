#pragma once
// The resources of a Windows resource library (a PE file), read as data: string tables
// and custom resources. No code of the file is ever run. Every offset and size taken
// from the file is checked; a malformed file fails to parse and never crashes.
#include "core/Api.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace res {

constexpr int RT_STRING = 6;

class KPLATFORM_API PeResources {
public:
    // Reads the file's headers and resource tree. False, with the reason, when the data
    // is not a PE file or any part of its resource tree lies outside the file.
    bool Parse(const QByteArray &data, QString *why = nullptr);

    // String number id of the string tables (blocks of 16); "" when there is none.
    QString String(int id) const;

    // The bytes of a resource by type and number ("#1001" names the number 1001).
    // A named type is matched without regard to case. Empty when there is none.
    QByteArray Resource(const QString &typeName, int id) const;
    QByteArray Resource(int typeId, int id) const;

private:
    struct Span {
        qsizetype offset = 0;
        qsizetype size = 0;
    };
    QByteArray resource(const QString &typeKey, int id) const;

    QByteArray m_data;
    // Type key ("#6" for a numbered type, the upper-case name for a named one) to the
    // resources of that type by number; the first language of each wins.
    QHash<QString, QHash<int, Span>> m_types;
};

} // namespace res
