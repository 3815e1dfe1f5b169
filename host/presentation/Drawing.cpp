#include "presentation/Drawing.h"

#include "gdi/PictureSurface.h"
#include "presentation/Presentation.h"

#include <cmath>

void TransBlt(gdi::Hdc dest, int x, int y, int width, int height, gdi::Hdc src, int srcX,
              int srcY, gdi::ColorRef key)
{
    using namespace gdi;
    if (width <= 0 || height <= 0)
        return;
    const Hdc maskDc = CreateCompatibleDC(dest);
    const Hdc workDc = CreateCompatibleDC(dest);
    const HBitmap mask = CreateBitmap(width, height, 1);
    const HBitmap work = CreateCompatibleBitmap(dest, width, height);
    const HBitmap oldMask = SelectObject(maskDc, mask);
    const HBitmap oldWork = SelectObject(workDc, work);

    // Mask: set where the source has the key colour.
    const ColorRef oldBk = SetBkColor(src, key);
    BitBlt(maskDc, 0, 0, width, height, src, srcX, srcY, SRCCOPY);
    SetBkColor(src, oldBk);
    // White where the key is, black elsewhere; the destination turns white where the
    // source is opaque.
    BitBlt(workDc, 0, 0, width, height, maskDc, 0, 0, SRCCOPY);
    BitBlt(dest, x, y, width, height, workDc, 0, 0, MERGEPAINT);
    // The source with its key pixels turned white, ANDed onto the destination.
    BitBlt(maskDc, 0, 0, width, height, maskDc, 0, 0, NOTSRCCOPY);
    BitBlt(workDc, 0, 0, width, height, src, srcX, srcY, SRCCOPY);
    BitBlt(workDc, 0, 0, width, height, maskDc, 0, 0, MERGEPAINT);
    BitBlt(dest, x, y, width, height, workDc, 0, 0, SRCAND);

    SelectObject(maskDc, oldMask);
    SelectObject(workDc, oldWork);
    DeleteObject(mask);
    DeleteObject(work);
    DeleteDC(maskDc);
    DeleteDC(workDc);
}

void DrawTextInPicture(const QFont &font, gdi::PictureSurface *box, const QString &text,
                       int left, unsigned flags, bool useSkinColour)
{
    if (!box)
        return;
    const gdi::Scale saved = box->scale();
    box->scale().setMode(gdi::ScalePixels);
    gdi::SetFont(box->hdc(), font);
    const int innerW = box->width(), innerH = box->height();
    int top = int(std::nearbyint((innerH - gdi::TextExtent(font, text).height()) / 2.0));
    if (useSkinColour && gSkin)
        gdi::SetTextColor(box->hdc(), gSkin->MenuLabelColour());
    if (flags & gdi::DT_WORDBREAK)
        top = 2;
    QRect rect(QPoint(left, top), QPoint(innerW - 1, innerH - 1));
    gdi::DrawText(box->hdc(), text, rect, flags);
    box->scale() = saved;
}
