#include "pages/PageLinks.h"

#include "core/Globals.h"
#include "core/frmQuorra.h"

#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

namespace PageLinks {

QImage GameBackgroundUnder(const QWidget *page)
{
    if (!gMainWindow || !page)
        return QImage();
    const QImage &background = gMainWindow->GameBackground();
    if (background.isNull())
        return QImage();
    // Pages sit in the game area, whose picture the background is.
    return background.copy(QRect(page->pos(), page->size()));
}

void Instructions(const std::shared_ptr<CGame> &game, int level)
{
    if (gMainWindow)
        gMainWindow->Instructions(game, level);
}

void PlayGame(const std::shared_ptr<CGame> &game, int level)
{
    if (gMainWindow)
        gMainWindow->PlayGame(game, level);
}

bool StartGame(const std::shared_ptr<CGame> &game, int level)
{
    bool ok = false;
    if (gMainWindow)
        gMainWindow->StartGame(game, level, ok);
    return ok;
}

void SizeSurface(QWidget *surface, int width, int height)
{
    const QSize old = surface->size();
    surface->resize(width, height);
    if (!surface->isVisible()) {
        QResizeEvent event(surface->size(), old);
        QCoreApplication::sendEvent(surface, &event);
    }
}

QImage KeyedOut(const QImage &picture)
{
    if (picture.isNull())
        return picture;
    QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = src.pixel(0, 0) | 0xFF000000u;
    for (int row = 0; row < src.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(src.scanLine(row));
        for (int col = 0; col < src.width(); ++col)
            if ((line[col] | 0xFF000000u) == key)
                line[col] = 0;
    }
    return src;
}

void DrawKeyed(QImage &dest, int x, int y, const QImage &picture)
{
    if (picture.isNull() || dest.isNull())
        return;
    QPainter p(&dest);
    p.drawImage(x, y, KeyedOut(picture));
}

} // namespace PageLinks
