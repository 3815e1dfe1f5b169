/*
 * Checks the two standalone helpers behind the practice page. LevelCount turns a game's levels
 * setting into a number of levels. BestRows turns a list of plays into formatted table rows, takes
 * names from a lookup that may find none, and fills the unused places with dashes.
 */
#include "pages/PracticeResults.h"

#include <QMap>
#include <gtest/gtest.h>

TEST(PracticeResults, LevelCountFromSetting)
{
    struct Case {
        const char *setting;
        int levels;
    };
    // Leading digits are read and trailing text is ignored; a fraction rounds, with halves going
    // to the even neighbour (2.5 gives 2, 3.5 gives 4). Empty, zero, negative, non-numeric and
    // overflowing settings all give 1.
    const Case cases[] = {{"", 1}, {"0", 1}, {"3.5", 4}, {"2.5", 2}, {"2.6", 3}, {"4abc", 4},
        {"abc", 1}, {" 6", 6}, {"-3", 1}, {"12", 12}, {"99999999999999", 1}};
    for (const Case &c : cases)
        EXPECT_EQ(PracticeResults::LevelCount(c.setting), c.levels) << c.setting;
    EXPECT_EQ(PracticeResults::LevelCount(QString()), 1);
}

TEST(PracticeResults, BestRowsFormatsAndDashes)
{
    const QMap<int, QString> names = {{1, "Ann"}, {2, "Bob"}};
    // Returns no value for a key that is not in names, so the play by key 9 must take the fallback
    // name.
    const auto lookup = [&](int key) -> std::optional<QString> {
        if (!names.contains(key))
            return std::nullopt;
        return names.value(key);
    };
    const QVector<PracticeResults::Play> plays = {
        {1, 100, 75, QDateTime(QDate(2024, 3, 5), QTime(10, 0))},
        {9, 90, 5, QDateTime(QDate(2025, 12, 31), QTime(23, 59))}, // player deleted
        {2, 7, 3725, QDateTime(QDate(2009, 1, 1), QTime(0, 0))},
    };
    const auto rows = PracticeResults::BestRows(plays, lookup, "Former player");
    EXPECT_EQ(rows[0].name, "Ann");
    EXPECT_EQ(rows[0].score, "100%");
    EXPECT_EQ(rows[0].time, "1:15");
    EXPECT_EQ(rows[0].date, "05-Mar-24");
    EXPECT_EQ(rows[1].name, "Former player");
    EXPECT_EQ(rows[1].time, "0:05");
    EXPECT_EQ(rows[1].date, "31-Dec-25");
    EXPECT_EQ(rows[2].score, "7%");
    // 3725 seconds is 62 minutes and 5 seconds: the time stays in minutes and seconds with no hour
    // part.
    EXPECT_EQ(rows[2].time, "62:05");
    for (int r = 3; r < 5; ++r) {
        EXPECT_EQ(rows[r].name, "-");
        EXPECT_EQ(rows[r].score, "-");
        EXPECT_EQ(rows[r].time, "-");
        EXPECT_EQ(rows[r].date, "-");
    }
    for (const auto &row : PracticeResults::BestRows({}, lookup, "Former player"))
        EXPECT_EQ(row.name + row.score + row.time + row.date, "----");
}
