/*
 * Checks the three builders in WorkOutRows that turn a day's workout state into what the page
 * shows: the heading, the category rows and the game rows. Each builder takes the plain facts as
 * arguments, including today's date and a lookup from text number to text. The tests pass Text, so
 * an expected string names the text number it came from. The cases mainly pin which parts are
 * shown or hidden for each combination of workout, finished and played-today.
 */
#include "pages/WorkOutRows.h"

#include <gtest/gtest.h>

namespace {

// Texts as "[N]" so a test sees which number was used.
QString Text(int n)
{
    return QStringLiteral("[%1]").arg(n);
}

// The fixed "today" every heading case is measured against, so the expectations never depend on
// the real clock.
const QDate kToday(2025, 3, 12);

} // namespace

TEST(WorkOutRows, HeadingStates)
{
    struct Case {
        const char *what;
        std::optional<QDate> date;
        bool allDone;
        bool fanfareAsked;
        const char *heading;
        const char *nextDue; // nullptr: hidden
        bool start, message, fanfare;
    };
    // Traced from the cases: the heading is text 4002 plus the date written without a leading zero
    // ("1-Mar-2025"). A finished workout shows text 4003 with the following day, but only while
    // that day is after today. For example, 11 Mar finished gives 12 Mar, which is today, so the
    // next-due line is hidden and Start shows again. The fanfare is shown only when the workout is
    // finished and a fanfare was asked for.
    const Case cases[] = {
        {"no workout", std::nullopt, true, true, "[4001]", nullptr, true, false, false},
        {"unfinished", QDate(2025, 3, 12), false, true, "[4002]12-Mar-2025", "[4004]", false, false,
            false},
        {"unfinished, old", QDate(2025, 3, 1), false, false, "[4002]1-Mar-2025", "[4004]", false,
            false, false},
        {"done today", QDate(2025, 3, 12), true, true, "[4002]12-Mar-2025", "[4003]13-Mar-2025",
            false, true, true},
        {"done today, no fanfare asked", QDate(2025, 3, 12), true, false, "[4002]12-Mar-2025",
            "[4003]13-Mar-2025", false, true, false},
        {"done, dated tomorrow", QDate(2025, 3, 13), true, false, "[4002]13-Mar-2025",
            "[4003]14-Mar-2025", false, true, false},
        {"done yesterday", QDate(2025, 3, 11), true, true, "[4002]11-Mar-2025", nullptr, true, true,
            true},
        {"done last month end", QDate(2025, 2, 28), true, false, "[4002]28-Feb-2025", nullptr,
            true, true, false},
    };
    for (const Case &c : cases) {
        // Argument order is date, finished, today, fanfare asked, then the text lookup; a swap of
        // the two bools would still compile.
        const auto h = WorkOutRows::MakeHeading(c.date, c.allDone, kToday, c.fanfareAsked, Text);
        EXPECT_EQ(h.workout, c.heading) << c.what;
        EXPECT_EQ(h.nextDueShown, c.nextDue != nullptr) << c.what;
        // The next-due text is compared only where it should be shown, since a hidden line's text
        // is not pinned.
        if (c.nextDue) {
            EXPECT_EQ(h.nextDue, c.nextDue) << c.what;
        }
        EXPECT_EQ(h.startShown, c.start) << c.what;
        EXPECT_EQ(h.messageShown, c.message) << c.what;
        EXPECT_EQ(h.fanfare, c.fanfare) << c.what;
    }
}

TEST(WorkOutRows, CategoryRowsSkipZzzAndMarkPlayed)
{
    // Each entry is key, name, caption, awards and today's score if any. The "zzz" entry is never
    // given a row.
    const QVector<WorkOutRows::CategoryIn> cats = {
        {4, "zzz", "Other", 5, std::nullopt},
        {2, "Words", "Words", 0, 310},
        {7, "Numbers", "Numbers", 31, std::nullopt},
    };
    // Key 0 asks for no particular selection, so the first listed row that remains is chosen. The
    // true flag says a workout exists, so scores and ticks are shown.
    auto c = WorkOutRows::MakeCategories(cats, 0, true, Text);
    ASSERT_EQ(c.rows.size(), 2);
    EXPECT_EQ(c.selectedKey, 2); // the first listed, "zzz" skipped
    EXPECT_TRUE(c.rows[0].selected);
    EXPECT_FALSE(c.rows[1].selected);
    EXPECT_EQ(c.rows[0].score, "310");
    EXPECT_TRUE(c.rows[0].tick);
    // An unplayed category shows text 316 in place of a score, with no tick. That is also why
    // allDone stays false.
    EXPECT_EQ(c.rows[1].score, "[316]");
    EXPECT_TRUE(c.rows[1].scoreShown);
    EXPECT_FALSE(c.rows[1].tick);
    EXPECT_EQ(c.rows[1].awards, 31);
    EXPECT_FALSE(c.allDone);

    // Without a workout no scores or ticks, awards still there, selection kept.
    c = WorkOutRows::MakeCategories(cats, 7, false, Text);
    EXPECT_EQ(c.selectedKey, 7);
    EXPECT_TRUE(c.rows[1].selected);
    for (const auto &row : c.rows) {
        EXPECT_FALSE(row.scoreShown);
        EXPECT_FALSE(row.tick);
    }
    EXPECT_EQ(c.rows[1].awards, 31);

    // Only "zzz", or nothing at all: no rows, no selection, nothing left to play.
    for (const auto &only : {QVector<WorkOutRows::CategoryIn>{cats[0]},
             QVector<WorkOutRows::CategoryIn>{}}) {
        // With no rows left there is nothing to play, so allDone is true rather than false.
        c = WorkOutRows::MakeCategories(only, 0, true, Text);
        EXPECT_TRUE(c.rows.isEmpty());
        EXPECT_EQ(c.selectedKey, 0);
        EXPECT_TRUE(c.allDone);
    }
}

TEST(WorkOutRows, GameRowsDueGameAndTodaysPlay)
{
    // Each entry is key, name, level and unspent awards.
    const QVector<WorkOutRows::GameIn> games = {
        {11, "Anagrams", 2, 1}, {12, "Spelling", 1, 0}, {13, "Word search", 4, 2}};

    // Category still to play: Play and Instructions only on the due game.
    auto rows = WorkOutRows::MakeGames(games, true, 12, std::nullopt, Text);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_FALSE(rows[0].buttons);
    EXPECT_EQ(rows[0].points, "[4005]");
    EXPECT_TRUE(rows[1].buttons);
    EXPECT_FALSE(rows[1].pointsShown);
    EXPECT_FALSE(rows[2].buttons);
    EXPECT_EQ(rows[2].level, "[4007] 4");
    EXPECT_EQ(rows[2].unspentAwards, 2);

    // Category played today: its game shows the points (and a star for an award), the
    // others text 4005, nobody has buttons.
    rows = WorkOutRows::MakeGames(games, true, 13, WorkOutRows::TodaysPlay{12, 245, 1}, Text);
    for (const auto &r : rows) {
        EXPECT_FALSE(r.buttons);
        EXPECT_TRUE(r.pointsShown);
    }
    EXPECT_EQ(rows[1].points, "[4006] 245");
    EXPECT_TRUE(rows[1].star);
    EXPECT_EQ(rows[0].points, "[4005]");
    EXPECT_FALSE(rows[0].star);
    rows = WorkOutRows::MakeGames(games, true, 13, WorkOutRows::TodaysPlay{12, 80, 0}, Text);
    EXPECT_FALSE(rows[1].star);

    // No workout: neither buttons nor points, levels still shown.
    rows = WorkOutRows::MakeGames(games, false, 0, std::nullopt, Text);
    for (const auto &r : rows) {
        EXPECT_FALSE(r.buttons);
        EXPECT_FALSE(r.pointsShown);
    }
    EXPECT_EQ(rows[0].level, "[4007] 2");
}
