#pragma once
// What the workout page shows, worked out from plain values so it can be checked without
// widgets or a database: the heading lines, one row per category and one per game of the
// selected category. Texts come through a lookup by language text number.
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class WorkOutRows
{
public:
    using TextFn = std::function<QString(int)>;

    // The heading, the next-due line, the Start Workout button and the completion message.
    struct Heading {
        QString workout;
        bool nextDueShown = false;
        QString nextDue;
        bool startShown = false;
        bool messageShown = false;
        bool fanfare = false;
    };
    // workoutDate is empty when the player has no current workout.
    static Heading MakeHeading(const std::optional<QDate> &workoutDate, bool allDone,
        const QDate &today, bool fanfareAsked, const TextFn &text);

    struct CategoryIn {
        int key = 0;
        QString name;      // stored name; "zzz" gets no row
        QString localName; // shown
        int awards = 0;    // the player's awards in the category
        std::optional<int> points; // today's points in the category, when played
    };
    struct CategoryRow {
        int key = 0;
        QString caption;
        bool selected = false;
        bool scoreShown = false;
        QString score;
        bool tick = false;
        int awards = 0;
    };
    struct Categories {
        QVector<CategoryRow> rows;
        int selectedKey = 0; // the selection after listing: the first row when none was set
        bool allDone = true;
    };
    // selectedKey 0 means nothing is selected yet.
    static Categories MakeCategories(const QVector<CategoryIn> &categories, int selectedKey,
        bool hasWorkout, const TextFn &text);

    struct GameIn {
        int key = 0;
        QString name;
        int level = 1;
        int unspentAwards = 0;
    };
    struct TodaysPlay {
        int game = 0;
        int points = 0;
        int award = 0;
    };
    struct GameRow {
        QString name;
        QString level;
        bool buttons = false; // Play and Instructions
        bool pointsShown = false;
        QString points;
        bool star = false; // the play of today earned an award
        int unspentAwards = 0;
    };
    // dueKey is the game due in the category (0 for none).
    static QVector<GameRow> MakeGames(const QVector<GameIn> &games, bool hasWorkout, int dueKey,
        const std::optional<TodaysPlay> &todaysPlay, const TextFn &text);
};
