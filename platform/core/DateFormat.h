#pragma once
// Dates written with English month and day names whatever the machine's locale: the one
// table of names, and the date patterns the chart's axis and the pages use. The host's
// DateText and the chart library both write their dates here. The one thing taken from the
// user's regional settings is their date separator.
#include <QDate>
#include <QString>
#include <QTime>

namespace kel {

// "January" .. "December"; empty outside 1..12.
QString MonthName(int month);
// "Jan" .. "Dec"; empty outside 1..12.
QString MonthAbbrev(int month);
// "Monday" .. "Sunday" for 1..7 (Qt's day of the week); empty otherwise.
QString DayName(int dayOfWeek);

// A date and time written with a pattern, letters in any case: d dd ddd dddd, m mm mmm mmmm
// (minutes when they follow an hour), yy yyyy, h hh, n nn, s ss. Text in double quotes and
// every other character are copied as they are.
QString FormatDateTime(const QDate &date, const QTime &time, const QString &pattern);

// "05-03-2024": two-digit day, two-digit month, four-digit year joined by the separator;
// empty for an invalid date.
QString NumericDate(const QDate &date, QChar separator);

// The date separator of the user's regional settings: the first mark between the fields
// of the locale's short date format ("/" when it has none).
QString LocaleDateSeparator();

} // namespace kel
