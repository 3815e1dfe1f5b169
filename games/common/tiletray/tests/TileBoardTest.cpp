#include "TileBoard.h"

#include <gtest/gtest.h>

using kgame::Slot;
using kgame::Tile;
using kgame::TileBoard;
using Drop = kgame::TileBoard::Drop;

namespace {

// Two 35-pixel slots at (100,100) and (139,100); tiles of `kinds` in a tray at y 200.
TileBoard Board(bool kindsMustMatch, std::vector<int> kinds = {1, 1, 1}, std::vector<int> slotKinds = {1, 1})
{
    std::vector<Slot> slots;
    for (std::size_t i = 0; i < slotKinds.size(); ++i) {
        Slot s;
        s.rect = {100 + 39 * int(i), 100, 35, 35};
        s.kind = slotKinds[i];
        s.belongs = int(i) + 1;
        slots.push_back(s);
    }
    std::vector<Tile> tiles;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        Tile t;
        t.homeLeft = t.left = 100 + 39 * int(i);
        t.homeTop = t.top = 200;
        t.width = t.height = 35;
        t.kind = kinds[i];
        tiles.push_back(t);
    }
    TileBoard board(kindsMustMatch);
    board.Reset(slots, tiles);
    return board;
}

// Picks the tile at its top-left corner plus (5, 5) and lets go at (x, y) plus the same offset.
Drop Drag(TileBoard &board, int tile, int x, int y)
{
    const Tile &t = board.TileAt(tile);
    EXPECT_TRUE(board.Press(t.left + 5, t.top + 5));
    board.Move(x + 5, y + 5);
    return board.Release(x + 5, y + 5);
}

} // namespace

TEST(TileBoard, DropDecidedByTheTilesCentre)
{
    struct Case {
        const char *name;
        int dropLeft, dropTop; // where the tile's corner ends
        Drop drop;
        int slot;
    };
    // The centre is the corner plus 17.5, whole with halves to even; slot 1 spans 100..135
    // with its edges.
    const Case cases[] = {
        {"on the slot", 100, 100, Drop::Placed, 1},
        {"centre on the left edge", 83, 90, Drop::Placed, 1},  // 100.5 -> 100
        {"centre just left", 81, 90, Drop::Outside, 0},        // 98.5 -> 98
        {"centre on the bottom edge", 110, 117, Drop::Placed, 1}, // 134.5 -> 134
        {"centre below", 110, 119, Drop::Outside, 0},          // 136.5 -> 136
        {"second slot", 140, 95, Drop::Placed, 2},
        {"gap between slots", 119, 100, Drop::Outside, 0},     // 136.5 -> 136
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TileBoard board = Board(false);
        EXPECT_EQ(Drag(board, 1, c.dropLeft, c.dropTop), c.drop);
        const Tile &t = board.TileAt(1);
        EXPECT_EQ(t.slot, c.slot);
        if (c.slot != 0) {
            EXPECT_EQ(board.SlotAt(c.slot).lying, 1);
            EXPECT_EQ(t.left, board.SlotAt(c.slot).rect.left);
        } else {
            EXPECT_EQ(t.left, t.homeLeft); // back home
            EXPECT_EQ(t.top, t.homeTop);
        }
        EXPECT_EQ(board.Dragged(), 0);
    }
}

TEST(TileBoard, FilledSlotsAndPickingUpAgain)
{
    TileBoard board = Board(false);
    EXPECT_EQ(board.Release(0, 0), Drop::NoDrag);
    EXPECT_FALSE(board.Press(10, 10)); // nothing there
    ASSERT_EQ(Drag(board, 1, 100, 100), Drop::Placed);
    // A second tile dropped on a filled slot sends the first one home.
    ASSERT_EQ(Drag(board, 2, 102, 98), Drop::Placed);
    EXPECT_EQ(board.SlotAt(1).lying, 2);
    EXPECT_EQ(board.TileAt(1).slot, 0);
    EXPECT_EQ(board.TileAt(1).left, board.TileAt(1).homeLeft);
    EXPECT_FALSE(board.AllFilled());
    ASSERT_EQ(Drag(board, 3, 139, 100), Drop::Placed);
    EXPECT_TRUE(board.AllFilled());
    // Picking a tile up empties its slot at once; dropping it outside sends it home.
    ASSERT_TRUE(board.Press(141, 101));
    EXPECT_EQ(board.SlotAt(2).lying, 0);
    EXPECT_FALSE(board.Press(101, 101)); // one tile at a time
    EXPECT_EQ(board.Release(400, 400), Drop::Outside);
    EXPECT_EQ(board.TileAt(3).left, board.TileAt(3).homeLeft);
}

TEST(TileBoard, KindsAndClues)
{
    // Slot 1 takes numbers (1), slot 2 operators (2); tile 3 is a clue fixed in slot 2.
    TileBoard board = Board(true, {1, 2, 2}, {1, 2});
    {
        std::vector<Slot> slots = board.Slots();
        std::vector<Tile> tiles = board.Tiles();
        tiles[2].fixed = true;
        tiles[2].slot = 2;
        tiles[2].left = slots[1].rect.left;
        tiles[2].top = slots[1].rect.top;
        slots[1].lying = 3;
        board.Reset(slots, tiles);
    }
    EXPECT_FALSE(board.Press(140, 101)); // a clue never moves
    EXPECT_EQ(Drag(board, 2, 100, 100), Drop::Refused); // operator on a number slot
    EXPECT_EQ(board.TileAt(2).left, board.TileAt(2).homeLeft);
    EXPECT_EQ(Drag(board, 2, 139, 100), Drop::Refused); // onto the clue
    EXPECT_EQ(board.SlotAt(2).lying, 3);
    EXPECT_EQ(Drag(board, 1, 100, 100), Drop::Placed);
    EXPECT_TRUE(board.AllFilled());
    EXPECT_EQ(board.Place(3, 1), Drop::Refused);
}
