#pragma once
// A game area set up as the host sets one up: the framework reads the game's folder, the
// area is sized and given the framework, and "start" is sent when the caller is ready.
#include "testing/FakeFramework.h"
#include "testing/Send.h"

#include <gdi/Gdi.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QResizeEvent>
#include <utility>

namespace kgame::testing {

// A game area on a framework of its own (the fake by default). The framework is declared
// first, so it outlives the area that calls it. An empty size takes the skin's game area,
// for a framework that has one.
template <class Area, class Framework = FakeFramework>
struct HostedGame {
    Framework framework;
    Area game;

    template <class... FrameworkArgs>
    HostedGame(const QString &gameFolder, QSize size, FrameworkArgs &&...frameworkArgs)
        : framework(std::forward<FrameworkArgs>(frameworkArgs)...)
    {
        framework.UseGameFolder(gameFolder);
        if constexpr (requires { framework.GameAreaSize(); }) {
            if (size.isEmpty())
                size = framework.GameAreaSize();
        }
        PlaceOn(game, framework, size);
    }

    QVariant Start(int level) { return Send(game, "start", level); }

    // The whole area drawn again into its picture, as a change of size makes it.
    void Redraw()
    {
        QResizeEvent resize(game.size(), game.size());
        QApplication::sendEvent(&game, &resize);
    }
    // Drawn again and then shown: what the screen gets.
    QPixmap Repaint()
    {
        Redraw();
        return game.grab();
    }
};

// The fake with the host's way of painting the background: a picture made once and copied
// in, rather than a new gradient each time that a benchmark would count as the game's.
class KeptBackground : public FakeFramework {
public:
    explicit KeptBackground(QSize size) : m_size(size) {}
    void DrawBackground(KelvaraHdc destHdc) override
    {
        if (m_background.isNull())
            m_background = Background(m_size.width(), m_size.height());
        gdi::DrawImage(destHdc, 0, 0, m_background.width(), m_background.height(), m_background);
    }

private:
    QSize m_size;
    QImage m_background;
};

} // namespace kgame::testing
