/*
 * Tests the date helpers: month and day names stay English whatever the default locale is, and
 * numbers out of range give an empty string. FormatDateTime's pattern letters are checked against
 * one fixed date and time. LocaleDateSeparator is checked against several locales.
 */
#include "core/DateFormat.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace kel;

TEST(DateFormat, NamesAreEnglishAndOutOfRangeIsEmpty)
{
    // A German default locale shows that the names do not follow the locale; it is reset to C at
    // the end for later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(MonthName(9), "September");
    EXPECT_EQ(MonthAbbrev(9), "Sep");
    EXPECT_EQ(DayName(7), "Sunday");
    for (int bad : {0, 13, -1})
        EXPECT_EQ(MonthAbbrev(bad), "") << bad;
    EXPECT_EQ(DayName(0), "");
    EXPECT_EQ(DayName(8), "");
    QLocale::setDefault(QLocale::c());
}

TEST(DateFormat, Patterns)
{
    // 4 July 2025 is a Friday, so "DDD" gives "Fri" and "MMMM" gives "July".
    const QDate day(2025, 7, 4);
    const QTime time(9, 5, 7);
    struct Case { const char *pattern, *want; };
    const Case cases[] = {
        {"dd-mmm-yy", "04-Jul-25"}, {"d-mmm-yyyy", "4-Jul-2025"}, {"DDD d MMMM", "Fri 4 July"},
        {"hh:mm:ss", "09:05:07"},   // m after an hour is minutes
        {"h:nn \"on dd\" d/m", "9:05 on dd 4/7"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDateTime(day, time, c.pattern), QString(c.want)) << c.pattern;
}

TEST(DateFormat, LocaleDateSeparatorFollowsTheRegionalSettings)
{
    struct Case { QLocale locale; const char *want; };
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "."},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "/"},
        {QLocale(QLocale::Dutch, QLocale::Netherlands), "-"},
        {QLocale::c(), "/"},   // "d MMM yyyy": no mark between the fields
    };
    for (const Case &c : cases) {
        QLocale::setDefault(c.locale);
        // The locale's short date format is printed on failure, to show which mark the separator
        // was read from.
        EXPECT_EQ(LocaleDateSeparator(), QString(c.want)) << c.locale.dateFormat(QLocale::ShortFormat).toStdString();
    }
    QLocale::setDefault(QLocale::c());
}
