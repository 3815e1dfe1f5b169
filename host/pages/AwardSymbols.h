#pragma once
// A count of awards drawn as symbols: crowns (27), trophies (9), medals (3) and stars (1),
// largest first on one line, like the digits of the count in base 3.
#include <QVector>

class AwardSymbols
{
public:
    enum Symbol { Crown, Trophy, Medal, Star };

    struct Counts {
        int crowns = 0;
        int trophies = 0;
        int medals = 0;
        int stars = 0;
    };

    struct Placement {
        Symbol symbol;
        int x;
        int y;
    };

    static Counts Split(int awards);
    // Where each symbol lands when the row starts at (x, y); every symbol advances x by its
    // own width (all four pictures are 20 pixels wide).
    static QVector<Placement> Place(int x, int y, int awards, int symbolWidth = 20);
};
