#pragma once
// Every date the host shows or sends is written here, with English month names whatever
// the machine's locale; the names and patterns are those of kel::FormatDateTime
// (platform/core/DateFormat.h), which the chart library writes its axis labels with too.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace DateText {

// "Jan" .. "Dec"; empty outside 1..12.
QString MonthAbbrev(int month);
// "January" .. "December"; empty outside 1..12.
QString MonthName(int month);

// "5-Mar-2024": day without a leading zero, month abbreviation, four-digit year.
QString DayMonthYear(const QDate &date);
// "05-Mar-24": two-digit day, month abbreviation, two-digit year.
QString ShortDate(const QDate &date);
// "05-03-2024" with the given separator ('-' or '/').
QString NumericDate(const QDate &date, QChar separator);

// A date-time written with a pattern of the kind the chart's axis formats use, letters in
// any case: d dd ddd dddd, m mm mmm mmmm (minutes when they follow an hour), yy yyyy,
// h hh, n nn, s ss. Text in double quotes and every other character are copied as they are.
QString Format(const QDateTime &when, const QString &pattern);

} // namespace DateText
