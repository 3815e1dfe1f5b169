#pragma once
// What the practice page works out from plain values: how many level buttons a game gets
// and the five rows of the best-results table.
#include <QDateTime>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

class PracticeResults
{
public:
    // Levels from a game's "levels" setting: its leading number rounded (halves to even),
    // and 1 when that is not a positive whole number.
    static int LevelCount(const QString &levelsSetting);

    struct Play {
        int player = 0;
        int score = 0;
        int time = 0; // seconds taken
        QDateTime timestamp;
    };
    struct Row {
        QString name;
        QString score;
        QString time;
        QString date;
    };
    static constexpr int Rows = 5;
    // playerName gives nothing for a player that no longer exists: the row then shows
    // formerPlayer, so a deleted player's result does not read as a blank.
    static std::array<Row, Rows> BestRows(const QVector<Play> &plays,
        const std::function<std::optional<QString>(int)> &playerName, const QString &formerPlayer);
};
