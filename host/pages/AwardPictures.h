#pragma once
// The small pictures of the workout page: the tick of a finished category (30 x 31) and the
// award symbols (20 x 20). Each is drawn on a key colour that fills its top-left pixel, so
// it is blitted see-through like any skin picture.
#include <QImage>

#include "pages/AwardSymbols.h"

class AwardPictures
{
public:
    static QImage Tick();
    static QImage Symbol(AwardSymbols::Symbol symbol);
};
