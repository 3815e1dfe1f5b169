/*
 * Split turns a count into base-3 digits for the four symbols, and Place lays the matching symbols
 * out left to right from the start point, one symbol width apart.
 */
#include "pages/AwardSymbols.h"

AwardSymbols::Counts AwardSymbols::Split(int awards)
{
    Counts c;
    if (awards <= 0)
        return c;
    // For 41 awards: 41/27 gives 1 crown, 14/9 gives 1 trophy, 5/3 gives 1 medal, and 2 stars are
    // left over.
    c.crowns = awards / 27;
    c.trophies = (awards % 27) / 9;
    c.medals = (awards % 9) / 3;
    c.stars = awards % 3;
    return c;
}

QVector<AwardSymbols::Placement> AwardSymbols::Place(int x, int y, int awards, int symbolWidth)
{
    const Counts c = Split(awards);
    QVector<Placement> out;
    const auto add = [&](Symbol s, int count) {
        for (int i = 0; i < count; ++i) {
            out.push_back({s, x, y});
            x += symbolWidth;
        }
    };
    add(Crown, c.crowns);
    add(Trophy, c.trophies);
    add(Medal, c.medals);
    add(Star, c.stars);
    return out;
}
