#pragma once
// Pictures of a game area for a person to look at; written only when KELVARA_RENDER_DIR
// names a folder, so the ordinary test run writes nothing.
#include <QDir>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace kgame::testing {

inline QString RenderDir() { return qEnvironmentVariable("KELVARA_RENDER_DIR"); }

// Saves the widget as <name>.png in the render folder, when there is one.
inline void SaveRender(QWidget &widget, const QString &name)
{
    const QString dir = RenderDir();
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Pixels of the fake framework's green tick in `r` of what the widget shows.
inline int TickPixels(QWidget *w, QRect r)
{
    const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += shown.pixel(x, y) == qRgb(40, 170, 60) ? 1 : 0;
    return n;
}

} // namespace kgame::testing
