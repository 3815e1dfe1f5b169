#include "pages/PageLinks.h"

#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

namespace PageLinks {

QImage GameBackgroundUnder(const QWidget *)
{
    return QImage();
}

void Instructions(const std::shared_ptr<CGame> &, int)
{
}

void PlayGame(const std::shared_ptr<CGame> &, int)
{
}

bool StartGame(const std::shared_ptr<CGame> &, int)
{
    return false;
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

void DrawKeyed(QImage &dest, int x, int y, const QImage &picture)
{
    if (picture.isNull() || dest.isNull())
        return;
    QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = src.pixel(0, 0) | 0xFF000000u;
    for (int row = 0; row < src.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(src.scanLine(row));
        for (int col = 0; col < src.width(); ++col)
            if ((line[col] | 0xFF000000u) == key)
                line[col] = 0;
    }
    QPainter p(&dest);
    p.drawImage(x, y, src);
}

} // namespace PageLinks
