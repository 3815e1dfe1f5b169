#include "EdgeTiles.h"

namespace brenwy {

using kgame::BoardPiece;
using kgame::TileBoard;

std::string CheckSettings(const Settings &s, int areaWidth, int areaHeight, int colourPictures)
{
    if (s.cols < 1 || s.rows < 1 || s.cols > 16 || s.rows > 16)
        return "The board needs at least one column and one row.";
    const int n = s.cols * s.rows; // only now: sizes from the settings file could overflow

    // The tray holds sixteen tiles, and five or seven would all pile up in one corner.
    if (n < 4 || n > 16 || n == 5 || n == 7)
        return "The board must have 4, 6 or from 8 to 16 tiles.";
    if (s.numColours < 1 || s.numColours > colourPictures)
        return "The number of colours must be from 1 to " + std::to_string(colourPictures) + ".";
    if (s.clues < 0 || s.clues >= n)
        return "The clues must be fewer than the tiles, and not negative.";
    // The board must leave room for the tray rows above and below it, and for the tray
    // columns at its sides once there are ten tiles or more.
    const int step = TileSize + 2;
    const int roomHigh = areaHeight - 2 * step;
    const int roomWide = n >= 10 ? areaWidth - 2 * step : areaWidth;
    const int trayWide = (n == 4 ? 2 : n <= 9 ? 5 : 4) * step;
    if (Pitch * s.rows > roomHigh || Pitch * s.cols > roomWide || trayWide > areaWidth ||
        (n >= 10 && 4 * step > areaHeight))
        return "The board and its tiles do not fit the game area.";
    return {};
}

void GenerateTiles(TileBoard &board, std::vector<Edges> &edges, kgame::RandomSource &random,
                   int numColours, int clues)
{
    const int X = board.Cols();
    const int Y = board.Rows();
    const int n = X * Y;
    edges.assign(std::size_t(n) + 1, Edges{});

    // Deal every tile onto a cell, in random order, fixed.
    for (int r = 1; r <= Y; ++r)
        for (int c = 1; c <= X; ++c) {
            int t = 0;
            do
                t = kgame::DrawBelow(random, n) + 1;
            while (board.Piece(t).used);
            board.Cell(r, c).answer = t;
            board.Piece(t).used = true;
            board.FixOn(t, {r, c});
        }

    // Colour the sides: top and left copy the neighbour's, so every inner edge matches.
    for (int r = 1; r <= Y; ++r)
        for (int c = 1; c <= X; ++c) {
            Edges &e = edges[std::size_t(board.Cell(r, c).answer)];
            for (int k = 1; k <= 4; ++k) {
                int colour = 0;
                if (k == 1 && r > 1)
                    colour = edges[std::size_t(board.Cell(r - 1, c).answer)].bottom;
                else if (k == 4 && c > 1)
                    colour = edges[std::size_t(board.Cell(r, c - 1).answer)].right;
                else
                    colour = kgame::DrawBelow(random, numColours) + 1;
                (k == 1 ? e.top : k == 2 ? e.right : k == 3 ? e.bottom : e.left) = colour;
            }
        }

    // Take all but the clues off into the tray; the cells keep their answers.
    for (int i = 0; i < n - clues; ++i) {
        int r = 0;
        int c = 0;
        do {
            r = kgame::DrawBelow(random, Y) + 1;
            c = kgame::DrawBelow(random, X) + 1;
        } while (board.Cell(r, c).occupant == 0);
        const int t = board.Cell(r, c).occupant;
        BoardPiece &p = board.Piece(t);
        p.used = false;
        p.fixed = false;
        p.curX = p.homeX;
        p.curY = p.homeY;
        board.Cell(r, c).occupant = 0;
    }
}

EdgeCount CountEdges(const TileBoard &board, const std::vector<Edges> &edges)
{
    EdgeCount count;
    const int X = board.Cols();
    const int Y = board.Rows();
    for (int r = 1; r <= Y; ++r)
        for (int c = 1; c <= X; ++c) {
            const int o = board.Cell(r, c).occupant;
            if (c < X) {
                ++count.inner;
                const int n = board.Cell(r, c + 1).occupant;
                if (o && n && edges.at(std::size_t(o)).right == edges.at(std::size_t(n)).left)
                    ++count.matches;
            }
            if (r < Y) {
                ++count.inner;
                const int n = board.Cell(r + 1, c).occupant;
                if (o && n && edges.at(std::size_t(o)).bottom == edges.at(std::size_t(n)).top)
                    ++count.matches;
            }
        }
    return count;
}

int ScoreEdges(const TileBoard &board, const std::vector<Edges> &edges)
{
    const EdgeCount count = CountEdges(board, edges);
    if (count.inner == 0)
        return 0;
    return kgame::RoundEven(count.matches * 100.0 / count.inner);
}

} // namespace brenwy
