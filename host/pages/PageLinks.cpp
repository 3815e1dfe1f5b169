#include "pages/PageLinks.h"

#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

namespace PageLinks {

namespace {
MainWindow *gLinked = nullptr;
} // namespace

void SetMainWindow(MainWindow *window)
{
    gLinked = window;
}

QWidget *Window()
{
    return gLinked ? gLinked->Window() : nullptr;
}

void SetSkin()
{
    if (gLinked)
        gLinked->SetSkin();
}

QImage GameBackgroundUnder(const QWidget *page)
{
    if (!gLinked || !page)
        return QImage();
    const QImage &background = gLinked->GameBackground();
    if (background.isNull())
        return QImage();
    // Pages sit in the game area, whose picture the background is.
    return background.copy(QRect(page->pos(), page->size()));
}

void Instructions(const std::shared_ptr<CGame> &game, int level)
{
    if (gLinked)
        gLinked->Instructions(game, level);
}

void PlayGame(const std::shared_ptr<CGame> &game, int level)
{
    if (gLinked)
        gLinked->PlayGame(game, level);
}

bool StartGame(const std::shared_ptr<CGame> &game, int level)
{
    bool ok = false;
    if (gLinked)
        gLinked->StartGame(game, level, ok);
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
