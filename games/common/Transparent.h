#pragma once
// The masked blit the games draw their pieces with: copies a picture onto a device context,
// leaving out every pixel of one key colour.
#include <gdi/Gdi.h>

#include <cstdint>

namespace kgame {

// Copies the width × height rectangle at 0,0 of src to x,y of dest, except the source
// pixels whose colour equals keyColour. Platform failures are not checked.
void TransparentBlt(gdi::Hdc dest, gdi::Hdc src, std::int16_t x, std::int16_t y,
                    std::int16_t width, std::int16_t height, gdi::ColorRef keyColour);

} // namespace kgame
