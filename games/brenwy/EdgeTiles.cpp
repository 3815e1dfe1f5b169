#include "EdgeTiles.h"

namespace brenwy {

using kgame::BoardPiece;
using kgame::TileBoard;

std::string CheckSettings(const Settings &s, int areaWidth, int areaHeight, int colourPictures)
{
    const std::string size = std::to_string(s.cols) + " x " + std::to_string(s.rows);
    if (s.cols < 1 || s.rows < 1)
        return "The board needs at least one column and one row (GridSizeX " + std::to_string(s.cols) +
               ", GridSizeY " + std::to_string(s.rows) + ").";
    const long long tiles = static_cast<long long>(s.cols) * s.rows;
    // With one tile there is no edge between two tiles to score.
    if (tiles < 2)
        return "A board of 1 x 1 has no edge between two tiles to match; it needs at least 2 tiles.";
    if (s.numColours < 1 || s.numColours > colourPictures)
        return "NumColours is " + std::to_string(s.numColours) + "; the number of colours must be from 1 to " +
               std::to_string(colourPictures) + ", the colours whose four edge pictures are installed.";
    // Clues up to every tile (or more): a board of clues only stays as it is dealt.
    if (s.clues < 0)
        return "Clues is " + std::to_string(s.clues) + "; it must be 0 or more.";
    // The tray is laid round the board and may overlap it: that hides only outer edges,
    // which are never scored. The board itself must lie inside the area.
    if (Pitch * static_cast<long long>(s.cols) > areaWidth || Pitch * static_cast<long long>(s.rows) > areaHeight)
        return "The board of " + size + " tiles does not fit the game area of " + std::to_string(areaWidth) +
               " x " + std::to_string(areaHeight) + " pixels.";
    return {};
}

void GenerateTiles(TileBoard &board, std::vector<EdgeTile> &edges, kgame::RandomSource &random,
                   int numColours, int clues)
{
    const int X = board.Cols();
    const int Y = board.Rows();
    const int n = X * Y;
    edges.assign(std::size_t(n) + 1, EdgeTile{});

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
            EdgeTile &e = edges[std::size_t(board.Cell(r, c).answer)];
            for (int k = 1; k <= 4; ++k) {
                int colour = 0;
                if (k == 1 && r > 1)
                    colour = edges[std::size_t(board.Cell(r - 1, c).answer)].edgeBottom;
                else if (k == 4 && c > 1)
                    colour = edges[std::size_t(board.Cell(r, c - 1).answer)].edgeRight;
                else
                    colour = kgame::DrawBelow(random, numColours) + 1;
                (k == 1 ? e.edgeTop : k == 2 ? e.edgeRight : k == 3 ? e.edgeBottom : e.edgeLeft) = colour;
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

EdgeCount CountEdges(const TileBoard &board, const std::vector<EdgeTile> &edges)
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
                if (o && n && edges.at(std::size_t(o)).edgeRight == edges.at(std::size_t(n)).edgeLeft)
                    ++count.matches;
            }
            if (r < Y) {
                ++count.inner;
                const int n = board.Cell(r + 1, c).occupant;
                if (o && n && edges.at(std::size_t(o)).edgeBottom == edges.at(std::size_t(n)).edgeTop)
                    ++count.matches;
            }
        }
    return count;
}

int ScoreEdges(const TileBoard &board, const std::vector<EdgeTile> &edges)
{
    const EdgeCount count = CountEdges(board, edges);
    if (count.inner == 0)
        return 0;
    return kgame::RoundEven(count.matches * 100.0 / count.inner);
}

} // namespace brenwy
