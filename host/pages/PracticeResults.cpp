#include "pages/PracticeResults.h"

#include "core/DateText.h"

#include <cmath>

namespace {

// The number a text starts with (blanks skipped), 0 when it starts with none.
double LeadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    const int digitsFrom = i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t[i].isDigit())
            ++i;
    }
    if (i == digitsFrom || (i == digitsFrom + 1 && t[digitsFrom] == QLatin1Char('.')))
        return 0;
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

QString ShortTime(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

int PracticeResults::LevelCount(const QString &levelsSetting)
{
    const double v = std::nearbyint(LeadingNumber(levelsSetting)); // halves to even
    if (!(v >= 1) || v > 1e6)
        return 1;
    return int(v);
}

std::array<PracticeResults::Row, PracticeResults::kRows> PracticeResults::BestRows(
    const QVector<Play> &plays, const std::function<std::optional<QString>(int)> &playerName)
{
    std::array<Row, kRows> rows;
    const QString dash = QStringLiteral("-");
    for (int r = 0; r < kRows; ++r) {
        Row &row = rows[r];
        row = {dash, dash, dash, dash};
        if (r >= plays.size())
            continue;
        const Play &p = plays[r];
        row.name = playerName(p.player).value_or(QString());
        row.score = QString::number(p.score) + QLatin1Char('%');
        row.time = ShortTime(p.time);
        row.date = DateText::ShortDate(p.timestamp.date());
    }
    return rows;
}
