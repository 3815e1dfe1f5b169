#pragma once
// For end-to-end plays of the tile games: finds the yellow tiles and the empty outlined
// slots on a game area's picture, as a player's eye does, and drags with the mouse.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <vector>

namespace kgame::testing {

// The bounding boxes of the yellow (255, 255, 0) areas: the tiles' faces.
inline std::vector<QRect> YellowTiles(const QImage &picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb yellow = qRgb(255, 255, 0);
    std::vector<char> seen(size_t(img.width()) * img.height(), 0);
    std::vector<QRect> out;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (seen[size_t(y) * img.width() + x] || img.pixel(x, y) != yellow)
                continue;
            // The face is a rectangle with a letter on it: its extent along the edges is enough.
            int right = x, bottom = y;
            while (right + 1 < img.width() && img.pixel(right + 1, y) == yellow)
                ++right;
            while (bottom + 1 < img.height() && img.pixel(x, bottom + 1) == yellow)
                ++bottom;
            for (int yy = y; yy <= bottom; ++yy)
                for (int xx = x; xx <= right; ++xx)
                    seen[size_t(yy) * img.width() + xx] = 1;
            if (right - x >= 20 && bottom - y >= 20)
                out.emplace_back(QPoint(x, y), QPoint(right, bottom));
        }
    }
    return out;
}

// Outlined slots whose top edge lies on row `top`: black runs `size` + 1 pixels long with
// nothing yellow inside.
inline std::vector<QRect> EmptySlots(const QImage &picture, int top, int size)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<QRect> out;
    int x = 0;
    while (x < img.width()) {
        if (qGray(img.pixel(x, top)) > 40) {
            ++x;
            continue;
        }
        int end = x;
        while (end + 1 < img.width() && qGray(img.pixel(end + 1, top)) <= 40)
            ++end;
        const QRect slot(x, top, size, size);
        // A filled slot shows a tile's face just inside its corner (its middle holds the text).
        if (end - x == size && img.pixel(x + 3, top + 3) != qRgb(255, 255, 0))
            out.push_back(slot);
        x = end + 1;
    }
    return out;
}

// A drag as the mouse makes it: press, a move once the redraw throttle allows, release.
inline void DragTo(QWidget *area, QPoint from, QPoint to)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, area->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(area, &press);
    QTest::qWait(60);
    QMouseEvent move(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(area, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, area->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(area, &release);
}

} // namespace kgame::testing
