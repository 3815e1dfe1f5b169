/*
 * Writes dates with fixed English name tables and a small pattern language, whatever the locale.
 * FormatDateTime scans the pattern once. It groups each run of one letter, case ignored, into a
 * single field and picks the field's form by the run's length; quoted text and other characters
 * are copied through. NumericDate builds its day-month-year text from three one-field patterns.
 * LocaleDateSeparator takes only the separator from the system locale.
 */
#include "core/DateFormat.h"

#include <QLocale>

#include <array>

namespace kel {

namespace {

constexpr std::array<const char *, 12> kMonths = {"January", "February", "March", "April", "May",
    "June", "July", "August", "September", "October", "November", "December"};
constexpr std::array<const char *, 7> kDays = {"Monday", "Tuesday", "Wednesday", "Thursday",
    "Friday", "Saturday", "Sunday"};

QString TwoDigits(int n)
{
    // Pads with zeros to at least two digits: 5 gives "05", while 123 stays "123".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString MonthName(int month)
{
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(kMonths[std::size_t(month - 1)]);
}

QString MonthAbbrev(int month)
{
    // An out-of-range month gives an empty name, and left(3) of that is still empty.
    return MonthName(month).left(3);
}

QString DayName(int dayOfWeek)
{
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return QString();
    return QString::fromLatin1(kDays[std::size_t(dayOfWeek - 1)]);
}

QString FormatDateTime(const QDate &date, const QTime &time, const QString &pattern)
{
    QString out;
    bool afterHour = false; // "m" right after an hour field means minutes
    int i = 0;
    const int n = int(pattern.size());
    while (i < n) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            // An unclosed quote copies the rest of the pattern and ends the scan. Two adjacent
            // quotes add nothing, so a quote mark itself cannot be written.
            const int end = int(pattern.indexOf(QLatin1Char('"'), i + 1));
            const int stop = end < 0 ? n : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lower = c.toLower();
        int run = 1;
        // Runs longer than four letters fall to the last branch: "ddddd" still gives the full day
        // name.
        while (i + run < n && pattern[i + run].toLower() == lower)
            ++run;
        switch (lower.unicode()) {
        case 'd':
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += TwoDigits(date.day());
            else if (run == 3)
                out += DayName(date.dayOfWeek()).left(3);
            else
                out += DayName(date.dayOfWeek());
            afterHour = false;
            break;
        case 'm':
            // In "hh:mm" the colon goes to the default case, which leaves afterHour set, so mm is
            // minutes. In "hh dd mm" the d run clears it, so mm is the month.
            if (afterHour && run <= 2) {
                out += run == 1 ? QString::number(time.minute()) : TwoDigits(time.minute());
            } else if (run == 1) {
                out += QString::number(date.month());
            } else if (run == 2) {
                out += TwoDigits(date.month());
            } else if (run == 3) {
                out += MonthAbbrev(date.month());
            } else {
                out += MonthName(date.month());
            }
            afterHour = false;
            break;
        case 'y':
            // Three or more y give the four-digit year; one or two give its last two digits, so
            // 2024 becomes "24".
            if (run >= 3)
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            else
                out += TwoDigits(date.year() % 100);
            afterHour = false;
            break;
        case 'h':
            out += run == 1 ? QString::number(time.hour()) : TwoDigits(time.hour());
            afterHour = true;
            break;
        case 'n':
            out += run == 1 ? QString::number(time.minute()) : TwoDigits(time.minute());
            afterHour = false;
            break;
        case 's':
            out += run == 1 ? QString::number(time.second()) : TwoDigits(time.second());
            afterHour = false;
            break;
        default:
            out += pattern.mid(i, run);
            break;
        }
        i += run;
    }
    return out;
}

QString NumericDate(const QDate &date, QChar separator)
{
    if (!date.isValid())
        return QString();
    // These patterns read no time field; midnight only fills the argument.
    const QTime midnight(0, 0);
    return FormatDateTime(date, midnight, QStringLiteral("dd")) + separator
        + FormatDateTime(date, midnight, QStringLiteral("mm")) + separator
        + FormatDateTime(date, midnight, QStringLiteral("yyyy"));
}

QString LocaleDateSeparator()
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    for (QChar c : format)
        if (!c.isLetterOrNumber() && !c.isSpace() && c != '\'')
            return QString(c);
    return QStringLiteral("/");
}

} // namespace kel
