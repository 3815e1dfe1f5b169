#pragma once
// Dates as the database stores them: text "YYYY-MM-DD HH:MM:SS", local time, to the second.
// Day numbers are what the charts use: days since 30 December 1899, with the time of day
// as the fraction. Every conversion between these forms is here.
#include <QDateTime>
#include <QLatin1StringView>
#include <QString>
#include <functional>

namespace DbDate {

QString ToStored(const QDateTime &when);
// An unreadable text is an error (kel::Error).
QDateTime FromStored(const QString &text);
QDateTime FromStored(QLatin1StringView text);

double ToDayNumber(const QDateTime &when);
// ToDayNumber(FromStored(text)), without making a date-time where the day allows.
double StoredDayNumber(QLatin1StringView text);
QDateTime FromDayNumber(double days);

// The clock new plays and workouts are stamped with; tests set their own. An empty
// function restores the system clock.
void SetClock(std::function<QDateTime()> clock);
QDateTime Now();
// Today's date at midnight.
QDateTime Today();

} // namespace DbDate
