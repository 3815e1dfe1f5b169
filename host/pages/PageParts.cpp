/*
 * Builds the captions, headings and buttons the pages share, each in the font HostFont gives and
 * at a given geometry, draws the window background under a page, and measures or shrinks a font so
 * a caption fits a pixel width.
 */
#include "pages/PageParts.h"

#include "pages/FaceButton.h"
#include "pages/PageLinks.h"

#include "cTransPictureBox.h"
#include "gdi/PictureSurface.h"
#include "TransLabel.h"
#include "VarnelButton.h"

#include <QFontMetrics>
#include <QPainter>

namespace PageParts {

cTransPictureBox *Label(QWidget *parent, const QRect &geometry, double points, int align, bool bold)
{
    auto *l = new cTransPictureBox(parent);
    l->setBorderStyle(0);
    l->setFont(HostFont(points, bold));
    l->setAlign(align);
    l->setGeometry(geometry);
    return l;
}

TransLabel *Heading(QWidget *parent, const QRect &geometry, double points)
{
    auto *l = new TransLabel(parent);
    l->setFont(HostFont(points, true));
    l->setAlign(1);
    l->setGeometry(geometry);
    return l;
}

VarnelButton *Button(QWidget *parent, const QRect &geometry)
{
    auto *b = new VarnelButton(parent);
    b->setFont(HostFont(9.75, true));
    b->setGeometry(geometry);
    return b;
}

void PaintWindowBackground(gdi::PictureSurface *page)
{
    PageLinks::DrawGameBackgroundUnder(page->image(), page);
}

int TextWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

QFont FittedFont(QFont font, const QString &text, int width, double points, double minPoints)
{
    // Sizes are tried a quarter point apart from points downward, and the first that fits wins.
    // minPoints itself is never measured: with 12 and 11, it tries 12, 11.75, 11.5 and 11.25, then
    // returns 11 even if too wide.
    for (double size = points; size > minPoints; size -= 0.25) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            return font;
    }
    font.setPointSizeF(minPoints);
    return font;
}

} // namespace PageParts
