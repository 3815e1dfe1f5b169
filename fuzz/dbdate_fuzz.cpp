// Feeds arbitrary bytes as a date text read back from the database (as a recordset reads
// it: the column's bytes) in a zone whose clocks change. No crash or hang; a text that is
// taken gives a date that is stored and read back as the same moment, and whose day number
// and shown forms can be made.
#include "core/DateText.h"
#include "core/db/DbDate.h"
#include "core/Error.h"

#include <QTimeZone>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A zone with clock changes, so the days that skip or repeat an hour are reached.
    setenv("TZ", "Europe/London", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QLatin1StringView text(reinterpret_cast<const char *>(data), qsizetype(size));
    QDateTime when;
    try {
        when = DbDate::FromStored(text);
    } catch (const kel::Error &) {
        return 0;
    }
    const QString stored = DbDate::ToStored(when);
    const QDateTime again = DbDate::FromStored(stored);
    if (again.toMSecsSinceEpoch() != when.toMSecsSinceEpoch() || DbDate::ToStored(again) != stored)
        std::abort();
    const double day = DbDate::ToDayNumber(when);
    (void)DbDate::FromDayNumber(day);
    (void)DateText::DayMonthYear(when.date());
    (void)DateText::ShortDate(when.date());
    (void)DateText::Format(when, QStringLiteral("dddd d mmmm yyyy hh:nn:ss"));
    return 0;
}
