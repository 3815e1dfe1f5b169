#pragma once
// Pictures of a game area for a person to look at; written only when KELVARA_RENDER_DIR
// names a folder, so the ordinary test run writes nothing.
#include <QDir>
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

} // namespace kgame::testing
