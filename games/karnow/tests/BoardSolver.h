#pragma once
// For tests: the shortest play that wins a board, found by a breadth-first search over the
// colours the cells show. Only for small boards (a few spinners).
#include "HexGrid.h"

#include <map>
#include <optional>
#include <vector>

namespace karnow::testing {

struct Move {
    const CHexCell *centre = nullptr; // null: press the swap button
    bool clockwise = true;
};

// The colours of the cells, column by column and row by row.
inline std::vector<Colour> Colours(const CHexGrid &grid)
{
    std::vector<Colour> colours;
    for (const CHexCell *cell : grid.Cells())
        colours.push_back(cell->Content()->colour);
    return colours;
}

// Moves from the shown colours to a win; the last move is always a swap. Empty when no
// win is found within `limit` states. The grid's cells keep their tokens.
inline std::optional<std::vector<Move>> Solve(CHexGrid &grid, const std::vector<Colour> &shown,
                                              std::size_t limit = 200000)
{
    const std::vector<CHexCell *> cells = grid.Cells();
    std::vector<CHexContent *> own;
    for (CHexCell *cell : cells)
        own.push_back(cell->Content());
    std::vector<CHexContent> tokens(cells.size());
    const auto show = [&](const std::vector<Colour> &colours) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            tokens[i].colour = colours[i];
            cells[i]->SetContent(&tokens[i]);
        }
    };
    std::vector<Move> moves{Move{}};
    for (const CHexCell *cell : cells)
        if (cell->Fixed())
            moves.push_back({cell, true}), moves.push_back({cell, false});
    struct Node {
        std::vector<Colour> colours;
        std::size_t parent;
        std::size_t move;
    };
    std::vector<Node> nodes{{shown, 0, 0}};
    std::map<std::vector<Colour>, bool> seen{{shown, true}};
    std::optional<std::vector<Move>> found;
    for (std::size_t head = 0; head < nodes.size() && !found && nodes.size() < limit; ++head) {
        for (std::size_t m = 0; m < moves.size() && !found; ++m) {
            show(nodes[head].colours);
            if (moves[m].centre)
                grid.Rotate(*const_cast<CHexCell *>(moves[m].centre), moves[m].clockwise);
            else
                grid.SwapAll();
            if (!moves[m].centre && grid.Score() == 100) {
                std::vector<Move> path{moves[m]};
                for (std::size_t n = head; n != 0; n = nodes[n].parent)
                    path.insert(path.begin(), moves[nodes[n].move]);
                found = path;
            } else if (std::vector<Colour> next = Colours(grid); seen.emplace(next, true).second) {
                nodes.push_back({std::move(next), head, m});
            }
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i]->SetContent(own[i]);
    return found;
}

} // namespace karnow::testing
