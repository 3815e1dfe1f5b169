#pragma once
// What the practice and workout pages build and do alike: their captions and buttons in the
// host's font, the skin step that copies the window background under the page, and captions
// fitted to the room they have.
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;
class TransLabel;
class VarnelButton;
class cTransPictureBox;
namespace gdi {
class PictureSurface;
}

namespace PageParts {

// A see-through caption without a border; align 0 left, 1 centred, 2 right.
cTransPictureBox *Label(QWidget *parent, const QRect &geometry, double points, int align = 0, bool bold = true);
// A centred heading drawn over the page's own picture.
TransLabel *Heading(QWidget *parent, const QRect &geometry, double points);
// A skinned text button in the pages' bold caption font.
VarnelButton *Button(QWidget *parent, const QRect &geometry);
// Copies the main window's background under the page onto the page's picture.
void PaintWindowBackground(gdi::PictureSurface *page);

// How wide `text` is drawn in `font`, in pixels.
int TextWidth(const QFont &font, const QString &text);
// The largest size from `points` down to `minPoints`, in quarter points, at which `text`
// fits `width` pixels on one line; `minPoints` when none does.
QFont FittedFont(QFont font, const QString &text, int width, double points, double minPoints);

} // namespace PageParts
