/*
 * Passes the call straight to gdi's MaskedBlt, with the source starting at its top-left corner.
 */
#include "Transparent.h"

namespace kgame {

using namespace gdi;

void TransparentBlt(Hdc dest, Hdc src, std::int16_t x, std::int16_t y, std::int16_t width,
                    std::int16_t height, ColorRef keyColour)
{
    MaskedBlt(dest, x, y, width, height, src, 0, 0, keyColour);
}

} // namespace kgame
