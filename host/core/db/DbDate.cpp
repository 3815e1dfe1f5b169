#include "core/db/DbDate.h"

#include "core/Error.h"

#include <cmath>

namespace DbDate {

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QDate kDayZero(1899, 12, 30);

std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

QString ToStored(const QDateTime &when)
{
    return when.toLocalTime().toString(kFormat);
}

QDateTime FromStored(const QString &text)
{
    QDateTime when = QDateTime::fromString(text.trimmed(), kFormat);
    if (!when.isValid()) {
        // A day alone is a valid stored value too.
        const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            when = day.startOfDay();
    }
    if (!when.isValid())
        throw kel::Error(13, QStringLiteral("DbDate"), QStringLiteral("Type mismatch: '%1' is not a date").arg(text));
    return when;
}

double ToDayNumber(const QDateTime &when)
{
    const QDateTime local = when.toLocalTime();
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
