#include "core/db/DbDate.h"

#include "core/Error.h"

#include <QHash>

#include <cmath>
#include <ctime>
#include <limits>
#include <optional>

namespace DbDate {

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QDate kDayZero(1899, 12, 30);

std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> c;
    return c;
}
constexpr int kChanging = std::numeric_limits<int>::min();
// Days whose offset is settled together; see DayOffset.
constexpr qint64 kSpan = 5;
constexpr qint64 kUnixDay = 2440588;   // the Julian day of 1 January 1970
constexpr qint64 kWidestOffset = 14 * 3600;

// The local offset from UTC at a moment, as the system's zone rules give it. Unlike making
// a local date-time, this asks nothing of the file system once the zone is read.
std::optional<int> OffsetAt(qint64 secsSinceEpoch)
{
    const std::time_t t = std::time_t(secsSinceEpoch);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return std::nullopt;
    return int(local.tm_gmtoff);
}

// One day's offset, asked of the system at the day's first and last second.
int OneDayOffset(const QDate &day)
{
    const int atStart = QDateTime(day, QTime(0, 0)).offsetFromUtc();
    const int atEnd = QDateTime(day, QTime(23, 59, 59)).offsetFromUtc();
    return atStart == atEnd ? atStart : kChanging;
}

// The local offset from UTC of a whole day, or kChanging for a day on which the clock
// changes. Making a local date-time asks the system for the time zone each time (a file
// check each time, too), which dominates loading a long history; so each day's offset is
// found once and kept, and five days at a time: the offset 14 hours before the first
// day's start in UTC and 14 hours after the last day's end holds for every local time of
// the five days when no change lies between, and since 1970 no clock anywhere has changed
// and changed back within less than seven days (the shortest, 167 hours, in Brazil in
// 2000), so equal offsets there mean none does. Only a span in which the clock changes is
// asked day by day.
int DayOffset(const QDate &day)
{
    if (!day.isValid())
        return OneDayOffset(day);
    // Steady spans are kept whole, by their first day; the days of a span in which the
    // clock changes one by one. A history is read day after day: the last span is at hand.
    static QHash<qint64, int> spans, days;
    static qint64 lastFirst = std::numeric_limits<qint64>::min();
    static int lastOffset = 0;
    const qint64 julianDay = day.toJulianDay();
    const qint64 first = julianDay - ((julianDay % kSpan) + kSpan) % kSpan;
    if (first == lastFirst)
        return lastOffset;
    auto it = spans.constFind(first);
    if (it == spans.constEnd()) {
        const std::optional<int> before = OffsetAt((first - kUnixDay) * 86400 - kWidestOffset);
        const std::optional<int> after = OffsetAt((first + kSpan - kUnixDay) * 86400 + kWidestOffset);
        const bool steady = before && after && *before == *after;
        if (!steady)
            for (qint64 d = first; d < first + kSpan; ++d)
                days.insert(d, OneDayOffset(QDate::fromJulianDay(d)));
        it = spans.insert(first, steady ? *before : kChanging);
    }
    if (it.value() != kChanging) {
        lastFirst = first;
        lastOffset = it.value();
        return lastOffset;
    }
    return days.value(julianDay);
}

// The offset in force at noon of the day before.
int DayOffsetBefore(const QDate &day)
{
    return QDateTime(day.addDays(-1), QTime(12, 0)).offsetFromUtc();
}

// Local time of a stored day and time, carried as a fixed offset where the day has one.
QDateTime LocalAt(const QDate &day, const QTime &time)
{
    const int offset = DayOffset(day);
    if (offset == kChanging)
        return QDateTime(day, time);
    return QDateTime(day, time, Qt::OffsetFromUTC, offset);
}

// The wall-clock date and time of a moment here.
QDateTime AsLocal(const QDateTime &when)
{
    if (when.timeSpec() == Qt::LocalTime)
        return when;
    const int offset = DayOffset(when.date());
    return offset != kChanging && when.offsetFromUtc() == offset ? when : when.toLocalTime();
}
} // namespace

QString ToStored(const QDateTime &when)
{
    return AsLocal(when).toString(kFormat);
}

namespace {

// The day and time of a stored text, read by fixed positions: "YYYY-MM-DD" with an optional
// " HH:MM:SS"; false (and invalid values) for any other text. Read by hand, as whole
// histories are loaded at once and the general parser is slow.
bool ReadStored(QLatin1StringView text, QDate &day, QTime &time)
{
    const QLatin1StringView t = text.trimmed();
    auto number = [&t](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char ch = t.at(i).toLatin1();
            if (ch < '0' || ch > '9')
                return -1;
            value = value * 10 + (ch - '0');
        }
        return value;
    };
    if ((t.size() != 10 && t.size() != 19) || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-'))
        return false;
    const int year = number(0, 4), month = number(5, 2), dayOfMonth = number(8, 2);
    // A field that is not all digits is -1, which QDate would take as a year before 1.
    day = year > 0 && month > 0 && dayOfMonth > 0 ? QDate(year, month, dayOfMonth) : QDate();
    time = QTime(0, 0);
    if (t.size() == 19) {
        const bool separators =
            t.at(10) == QLatin1Char(' ') && t.at(13) == QLatin1Char(':') && t.at(16) == QLatin1Char(':');
        time = separators ? QTime(number(11, 2), number(14, 2), number(17, 2)) : QTime();
    }
    return day.isValid() && time.isValid();
}

} // namespace

QDateTime FromStored(QLatin1StringView text)
{
    QDate day;
    QTime time;
    QDateTime when;
    if (ReadStored(text, day, time)) {
        when = LocalAt(day, time);
        // A time the clock skipped that day (a file written elsewhere, or a midnight
        // the clock jumped over): read with the offset of the day before, which lands
        // just after the change, on the same day.
        if (!when.isValid())
            when = QDateTime(day, time, Qt::OffsetFromUTC, DayOffsetBefore(day)).toLocalTime();
    }
    if (!when.isValid())
        throw kel::Error(13, QStringLiteral("DbDate"),
                         QStringLiteral("Type mismatch: '%1' is not a date").arg(QString(text)));
    return when;
}

double StoredDayNumber(QLatin1StringView text)
{
    // On a day the clock does not change, the stored wall-clock time is the local time as
    // it stands: no date-time need be made. Other days go the whole way.
    QDate day;
    QTime time;
    if (ReadStored(text, day, time) && DayOffset(day) != kChanging)
        return double(kDayZero.daysTo(day)) + time.msecsSinceStartOfDay() / 86400000.0;
    return ToDayNumber(FromStored(text));
}

QDateTime FromStored(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return FromStored(QLatin1StringView(bytes));
}

double ToDayNumber(const QDateTime &when)
{
    const QDateTime local = AsLocal(when);
    return double(kDayZero.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime FromDayNumber(double days)
{
    double whole = std::floor(days);
    qint64 msecs = std::llround((days - whole) * 86400000.0);
    if (msecs >= 86400000) {
        whole += 1;
        msecs = 0;
    }
    // Date and clock time are set apart so that a day with a daylight-saving change still
    // gives the clock time the fraction stands for.
    return QDateTime(kDayZero.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

void SetClock(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

QDateTime Now()
{
    const QDateTime now = clock() ? clock()() : QDateTime::currentDateTime();
    // Stored to the second; keep the object equal to what a reload gives.
    const QTime t = now.time();
    return QDateTime(now.date(), QTime(t.hour(), t.minute(), t.second()));
}

QDateTime Today()
{
    return Now().date().startOfDay();
}

} // namespace DbDate
