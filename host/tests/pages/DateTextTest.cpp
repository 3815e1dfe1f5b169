/*
 * Checks DateText's fixed date forms: DayMonthYear drops the day's leading zero, ShortDate uses a
 * two-digit year, and NumericDate takes the separator as an argument. Month and day names stay
 * English under any default locale. Format reads patterns with case-insensitive letters, takes "m"
 * after an hour as minutes, takes "nn" as minutes and copies quoted text.
 */
#include "core/DateText.h"

#include <gtest/gtest.h>

TEST(DateText, NamedForms)
{
    struct Case {
        QDate date;
        const char *dayMonthYear;
        const char *shortDate;
        const char *numeric;
    };
    const Case cases[] = {
        {QDate(2024, 3, 5), "5-Mar-2024", "05-Mar-24", "05-03-2024"},
        {QDate(2026, 12, 31), "31-Dec-2026", "31-Dec-26", "31-12-2026"},
        {QDate(2009, 1, 10), "10-Jan-2009", "10-Jan-09", "10-01-2009"},
        {QDate(2000, 9, 1), "1-Sep-2000", "01-Sep-00", "01-09-2000"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DateText::DayMonthYear(c.date), c.dayMonthYear);
        EXPECT_EQ(DateText::ShortDate(c.date), c.shortDate);
        EXPECT_EQ(DateText::NumericDate(c.date, '-'), c.numeric);
    }
    EXPECT_EQ(DateText::NumericDate(QDate(2024, 3, 5), '/'), "05/03/2024");
}

TEST(DateText, MonthNamesAreEnglishWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(DateText::ShortDate(QDate(2024, 5, 3)), "03-May-24");
    EXPECT_EQ(DateText::Format(QDateTime(QDate(2024, 10, 3), QTime(0, 0)), "dddd d mmmm"),
        "Thursday 3 October");
    // The C locale is restored so later tests do not run under German.
    QLocale::setDefault(QLocale::c());
    // Month numbers outside 1 to 12 give an empty abbreviation.
    EXPECT_EQ(DateText::MonthAbbrev(0), "");
    EXPECT_EQ(DateText::MonthAbbrev(13), "");
}

TEST(DateText, PatternsOfTheChartAxis)
{
    const QDateTime t(QDate(2025, 7, 4), QTime(9, 5, 7));
    EXPECT_EQ(DateText::Format(t, "dd-mmm-yy"), "04-Jul-25");
    EXPECT_EQ(DateText::Format(t, "DD-MMM-YYYY"), "04-Jul-2025");
    EXPECT_EQ(DateText::Format(t, "hh:mm:ss"), "09:05:07"); // m after an hour is minutes
    // Here "m" after "d/" is the month, "nn" gives the minutes 05, and "h" gives the hour without
    // a leading zero.
    EXPECT_EQ(DateText::Format(t, "h:nn \"on\" d/m"), "9:05 on 4/7");
}
