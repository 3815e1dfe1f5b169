#include "Transparent.h"

namespace kgame {

using namespace gdi;

void TransparentBlt(Hdc dest, Hdc src, std::int16_t x, std::int16_t y, std::int16_t width,
                    std::int16_t height, ColorRef keyColour)
{
    const Hdc maskDc = CreateCompatibleDC(dest);
    const Hdc workDc = CreateCompatibleDC(dest);
    const HBitmap mask = CreateBitmap(width, height, 1);
    const HBitmap work = CreateCompatibleBitmap(dest, width, height);
    const HBitmap oldMask = SelectObject(maskDc, mask);
    const HBitmap oldWork = SelectObject(workDc, work);

    // The mask: key-colour pixels set, all others clear.
    const ColorRef oldBack = SetBkColor(src, keyColour);
    BitBlt(maskDc, 0, 0, width, height, src, 0, 0, SRCCOPY);
    SetBkColor(src, oldBack);

    // Whiten the destination where the picture will stand.
    BitBlt(workDc, 0, 0, width, height, maskDc, 0, 0, SRCCOPY);
    BitBlt(dest, x, y, width, height, workDc, 0, 0, MERGEPAINT);

    // Whiten the picture's key-colour pixels, then AND it in.
    BitBlt(maskDc, 0, 0, width, height, maskDc, 0, 0, NOTSRCCOPY);
    BitBlt(workDc, 0, 0, width, height, src, 0, 0, SRCCOPY);
    BitBlt(workDc, 0, 0, width, height, maskDc, 0, 0, MERGEPAINT);
    BitBlt(dest, x, y, width, height, workDc, 0, 0, SRCAND);

    SelectObject(maskDc, oldMask);
    SelectObject(workDc, oldWork);
    DeleteObject(mask);
    DeleteObject(work);
    DeleteDC(maskDc);
    DeleteDC(workDc);
}

} // namespace kgame
