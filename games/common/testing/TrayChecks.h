#pragma once
// For the level tests of the games on the tile board: where the tray puts the pieces.
#include "TileBoard.h"

#include <QList>
#include <QRect>
#include <gtest/gtest.h>

namespace kgame::testing {

// Every piece's tray place (side × side) lies inside the game area, clear of the board and
// of the other pieces' places.
inline void ExpectTrayClear(const kgame::TileBoard &board, QSize area, int side)
{
    const QRect inside(QPoint(0, 0), area);
    const QRect grid(int(board.GridLeft()), int(board.GridTop()), board.GridWidth(), board.GridHeight());
    QList<QRect> tray;
    for (int i = 1; i <= board.PieceCount(); ++i) {
        const kgame::BoardPiece &p = board.Piece(i);
        const QRect home(p.homeX, p.homeY, side, side);
        EXPECT_TRUE(inside.contains(home)) << i;
        EXPECT_FALSE(home.intersects(grid)) << i;
        for (const QRect &other : tray)
            EXPECT_FALSE(home.intersects(other)) << i;
        tray << home;
    }
}

} // namespace kgame::testing
