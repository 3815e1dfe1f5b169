#pragma once
// The tile template's board: a row of slots and a tray of tiles (letters, numbers or
// operators) that the player drags into the slots. Qt-free: the widget hands it pointer
// positions and draws what it holds.
//
// Slots and tiles are numbered from 1, as the rounds build them; 0 means "none".
#include <string>
#include <vector>

namespace kgame {

struct TileRect {
    int left = 0, top = 0, width = 0, height = 0;
    // Edges included.
    bool Holds(int x, int y) const { return x >= left && x <= left + width && y >= top && y <= top + height; }
};

struct Slot {
    TileRect rect;
    int kind = 0;
    int lying = 0;   // the tile lying in it
    int belongs = 0; // the tile that belongs in it
    bool shown = true; // outlined
};

struct Tile {
    int homeLeft = 0, homeTop = 0; // its place in the tray
    int left = 0, top = 0;
    int width = 0, height = 0;
    int kind = 0;
    int value = 0;
    std::string text; // what the tile shows (UTF-8)
    bool fixed = false; // a clue: lies in its slot and never moves
    int slot = 0;

    TileRect Rect() const { return {left, top, width, height}; }
};

class TileBoard {
public:
    enum class Drop {
        NoDrag,  // nothing was being dragged
        Placed,  // the tile lies in a slot
        Outside, // no slot under the tile's centre: back home
        Refused, // a slot of another kind, or one holding a clue: back home
    };

    // With `kindsMustMatch`, a slot takes only tiles of its own kind.
    explicit TileBoard(bool kindsMustMatch = false) : m_kindsMustMatch(kindsMustMatch) {}

    // A new round's slots and tiles; nothing is dragged. Fixed tiles must already lie in
    // their slots (slot and tile pointing at each other).
    void Reset(std::vector<Slot> slots, std::vector<Tile> tiles);

    const std::vector<Slot> &Slots() const { return m_slots; }
    const std::vector<Tile> &Tiles() const { return m_tiles; }
    const Slot &SlotAt(int i) const { return m_slots.at(i - 1); }
    const Tile &TileAt(int i) const { return m_tiles.at(i - 1); }
    int Dragged() const { return m_dragged; }

    // The first movable tile, in index order, under the pointer becomes the dragged one and
    // leaves its slot. Returns whether a tile was picked. Ignored while a tile is dragged.
    bool Press(int x, int y);
    // The dragged tile follows the pointer, keeping the offset it was picked at.
    bool Move(int x, int y);
    // Drops the dragged tile: the first slot holding the tile's centre takes it, sending any
    // tile lying there home; otherwise the tile goes home.
    Drop Release(int x, int y);
    // Places a tile in a slot as a drop would (for tests and scripted play).
    Drop Place(int tile, int slot);

    bool AllFilled() const;

private:
    Drop DropAtCentre(int cx, int cy);
    void SendHome(Tile &tile);

    bool m_kindsMustMatch;
    std::vector<Slot> m_slots;
    std::vector<Tile> m_tiles;
    int m_dragged = 0;
    int m_offsetX = 0, m_offsetY = 0;
};

} // namespace kgame
