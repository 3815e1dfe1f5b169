/*
 * Turns plain inputs into what the workout page shows: the heading texts and flags, one row per
 * category and one row per game. Each function is static and keeps no state. Every text comes from
 * the supplied lookup by number, so these functions run the same with any lookup.
 */
#include "pages/WorkOutRows.h"

#include "core/DateText.h"

WorkOutRows::Heading WorkOutRows::MakeHeading(const std::optional<QDate> &workoutDate,
    bool allDone, const QDate &today, bool fanfareAsked, const TextFn &text)
{
    Heading h;
    // With no workout only the Start button shows, and no date line is made.
    if (!workoutDate) {
        h.workout = text(4001);
        h.startShown = true;
        return h;
    }
    h.workout = text(4002) + DateText::DayMonthYear(*workoutDate);
    // Until every category is done, the next-due line shows and Start stays hidden. allDone is the
    // value MakeCategories works out.
    if (!allDone) {
        h.nextDueShown = true;
        h.nextDue = text(4004);
        return h;
    }
    // For a finished workout, a date before today offers a new start. A date of today or later
    // shows the following day instead: a workout dated 3 March gives 4 March.
    if (*workoutDate < today) {
        h.startShown = true;
    } else {
        // A finished workout can be followed by the next one from the day after its date.
        h.nextDueShown = true;
        h.nextDue = text(4003) + DateText::DayMonthYear(workoutDate->addDays(1));
    }
    h.messageShown = true;
    h.fanfare = fanfareAsked;
    return h;
}

WorkOutRows::Categories WorkOutRows::MakeCategories(const QVector<CategoryIn> &categories,
    int selectedKey, bool hasWorkout, const TextFn &text)
{
    Categories out;
    out.selectedKey = selectedKey;
    for (const CategoryIn &c : categories) {
        if (c.name == QLatin1String("zzz"))
            continue;
        // With nothing selected, the first category that gets a row is selected, so a "zzz" entry
        // is never the selection.
        if (out.selectedKey == 0)
            out.selectedKey = c.key;
        CategoryRow row;
        row.key = c.key;
        row.caption = c.localName;
        row.selected = c.key == out.selectedKey;
        row.awards = c.awards;
        if (hasWorkout) {
            row.scoreShown = true;
            if (c.points) {
                row.score = QString::number(*c.points);
                row.tick = true;
            } else {
                row.score = text(316);
                // Any unplayed category clears allDone; with no workout allDone stays true.
                out.allDone = false;
            }
        }
        out.rows.push_back(row);
    }
    return out;
}

QVector<WorkOutRows::GameRow> WorkOutRows::MakeGames(const QVector<GameIn> &games,
    bool hasWorkout, int dueKey, const std::optional<TodaysPlay> &todaysPlay, const TextFn &text)
{
    QVector<GameRow> rows;
    for (const GameIn &g : games) {
        GameRow row;
        row.name = g.name;
        row.level = text(4007) + QLatin1Char(' ') + QString::number(g.level);
        row.unspentAwards = g.unspentAwards;
        // Without a play today, only the due game gets buttons, and the others show text only when
        // there is a workout. With a play today, every game shows a text, but only the played game
        // shows its points and can show the star.
        if (!todaysPlay) {
            if (dueKey != 0 && g.key == dueKey) {
                row.buttons = true;
            } else if (hasWorkout) {
                row.pointsShown = true;
                row.points = text(4005);
            }
        } else {
            row.pointsShown = true;
            if (todaysPlay->game == g.key) {
                row.points = text(4006) + QLatin1Char(' ') + QString::number(todaysPlay->points);
                row.star = todaysPlay->award != 0;
            } else {
                row.points = text(4005);
            }
        }
        rows.push_back(row);
    }
    return rows;
}
