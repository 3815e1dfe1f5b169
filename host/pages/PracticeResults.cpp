/*
 * Derives a game's level-button count from its setting text and fills the best-results table from
 * plays in the order given.
 */
#include "pages/PracticeResults.h"

#include "core/DateText.h"
#include "core/Numbers.h"
#include "presentation/Settings.h"


int PracticeResults::LevelCount(const QString &levelsSetting)
{
    const double v = kel::RoundHalfEven(kel::LeadingNumber(levelsSetting));
    // A count no one could play through is taken as a mistyped setting.
    if (!(v >= 1) || v > 1e6)
        return 1;
    return int(v);
}

std::array<PracticeResults::Row, PracticeResults::kRows> PracticeResults::BestRows(
    const QVector<Play> &plays, const std::function<std::optional<QString>(int)> &playerName,
    const QString &formerPlayer)
{
    std::array<Row, kRows> rows;
    const QString dash = QStringLiteral("-");
    for (int r = 0; r < kRows; ++r) {
        Row &row = rows[r];
        row = {dash, dash, dash, dash};
        // Rows past the last play stay all dashes, and plays beyond the table's rows are left out.
        if (r >= plays.size())
            continue;
        const Play &p = plays[r];
        row.name = playerName(p.player).value_or(formerPlayer);
        row.score = QString::number(p.score) + QLatin1Char('%');
        row.time = FormatTime(p.time, false);
        row.date = DateText::ShortDate(p.timestamp.date());
    }
    return rows;
}
