/*
 * Writes the host's dates by handing each request to the kel date functions. DayMonthYear and
 * ShortDate are pattern calls with a midnight time, which their patterns never show; Format splits
 * a QDateTime into its date and time.
 */
#include "core/DateText.h"

#include "core/DateFormat.h"

#include <QTime>

namespace DateText {

QString MonthName(int month)
{
    return kel::MonthName(month);
}

QString MonthAbbrev(int month)
{
    return kel::MonthAbbrev(month);
}

QString DayMonthYear(const QDate &date)
{
    return kel::FormatDateTime(date, QTime(0, 0), QStringLiteral("d-mmm-yyyy"));
}

QString ShortDate(const QDate &date)
{
    return kel::FormatDateTime(date, QTime(0, 0), QStringLiteral("dd-mmm-yy"));
}

QString NumericDate(const QDate &date, QChar separator)
{
    return kel::NumericDate(date, separator);
}

QString Format(const QDateTime &when, const QString &pattern)
{
    return kel::FormatDateTime(when.date(), when.time(), pattern);
}

} // namespace DateText
