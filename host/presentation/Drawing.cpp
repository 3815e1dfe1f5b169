/*
 * TransBlt hands the masked copy to gdi::MaskedBlt. DrawTextInPicture switches the box to pixel
 * scale, sets the font and colour, places the text rectangle, draws, and then restores the box's
 * scale.
 */
#include "presentation/Drawing.h"

#include "gdi/PictureSurface.h"
#include "presentation/Presentation.h"

#include <cmath>

void TransBlt(gdi::Hdc dest, int x, int y, int width, int height, gdi::Hdc src, int srcX,
              int srcY, gdi::ColorRef key)
{
    gdi::MaskedBlt(dest, x, y, width, height, src, srcX, srcY, key);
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
    // For example, a box 40 high with text 15 high gives 12.5, which nearbyint rounds to 12 in the
    // default rounding mode.
    int top = int(std::nearbyint((innerH - gdi::TextExtent(font, text).height()) / 2.0));
    if (useSkinColour && gSkin)
        gdi::SetTextColor(box->hdc(), gSkin->MenuLabelColour());
    if (flags & gdi::DT_WORDBREAK)
        top = 2;
    QRect rect(QPoint(left, top), QPoint(innerW - 1, innerH - 1));
    gdi::DrawText(box->hdc(), text, rect, flags);
    // Restored so that the caller's coordinates keep their own scale mode.
    box->scale() = saved;
}
