/*
 * Holds a round's slots and tiles and runs one drag at a time. Press picks a movable tile and
 * frees its slot, Move shifts it while keeping the pick offset, and Release works out the tile's
 * centre and passes it to DropAtCentre, which either places the tile in a slot or sends it home.
 * Place takes the same path by first making its tile the dragged one. Indices are 1-based with 0
 * for none, and each move here keeps a slot's lying and its tile's slot pointing at each other.
 */
#include "TileBoard.h"

#include "core/Numbers.h"

#include <utility>

namespace kgame {

void TileBoard::Reset(std::vector<Slot> slotList, std::vector<Tile> tiles)
{
    m_slots = std::move(slotList);
    m_tiles = std::move(tiles);
    m_dragged = 0;
}

bool TileBoard::Press(int x, int y)
{
    if (m_dragged != 0)
        return false;
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        Tile &tile = m_tiles[i];
        if (tile.fixed || !tile.Rect().Holds(x, y))
            continue;
        // Stored plus one so that 0 keeps meaning no drag.
        m_dragged = int(i) + 1;
        m_offsetX = x - tile.left;
        m_offsetY = y - tile.top;
        // The tile leaves its slot at pick-up, so AllFilled is false while the tile is in the air.
        if (tile.slot != 0) {
            m_slots.at(tile.slot - 1).lying = 0;
            tile.slot = 0;
        }
        return true;
    }
    return false;
}

bool TileBoard::Move(int x, int y)
{
    if (m_dragged == 0)
        return false;
    Tile &tile = m_tiles.at(m_dragged - 1);
    tile.left = x - m_offsetX;
    tile.top = y - m_offsetY;
    return true;
}

TileBoard::Drop TileBoard::Release(int x, int y)
{
    if (m_dragged == 0)
        return Drop::NoDrag;
    const Tile &tile = m_tiles.at(m_dragged - 1);
    // The centre is the pointer, minus the pick offset, plus half the size: a 35-wide tile whose
    // corner ends at 83 has its centre at 100.5, which is made whole here.
    return DropAtCentre(kel::RoundToInt32Clamped(x - m_offsetX + tile.width / 2.0),
                        kel::RoundToInt32Clamped(y - m_offsetY + tile.height / 2.0));
}

TileBoard::Drop TileBoard::Place(int tileIndex, int slotIndex)
{
    Tile &tile = m_tiles.at(tileIndex - 1);
    if (tile.fixed)
        return Drop::Refused;
    if (tile.slot != 0) {
        m_slots.at(tile.slot - 1).lying = 0;
        tile.slot = 0;
    }
    m_dragged = tileIndex;
    const TileRect &r = m_slots.at(slotIndex - 1).rect;
    return DropAtCentre(r.left + r.width / 2, r.top + r.height / 2);
}

TileBoard::Drop TileBoard::DropAtCentre(int cx, int cy)
{
    Tile &tile = m_tiles.at(m_dragged - 1);
    const int index = m_dragged;
    // Cleared before any return, so every outcome ends with no drag.
    m_dragged = 0;
    for (std::size_t s = 0; s < m_slots.size(); ++s) {
        Slot &slot = m_slots[s];
        if (!slot.rect.Holds(cx, cy))
            continue;
        if (m_kindsMustMatch && slot.kind != tile.kind) {
            SendHome(tile);
            return Drop::Refused;
        }
        if (slot.lying != 0) {
            Tile &other = m_tiles.at(slot.lying - 1);
            if (other.fixed) {
                SendHome(tile);
                return Drop::Refused;
            }
            SendHome(other);
        }
        slot.lying = index;
        tile.slot = int(s) + 1;
        tile.left = slot.rect.left;
        tile.top = slot.rect.top;
        return Drop::Placed;
    }
    SendHome(tile);
    return Drop::Outside;
}

void TileBoard::SendHome(Tile &tile)
{
    if (tile.slot != 0) {
        m_slots.at(tile.slot - 1).lying = 0;
        tile.slot = 0;
    }
    tile.left = tile.homeLeft;
    tile.top = tile.homeTop;
}

bool TileBoard::AllFilled() const
{
    for (const Slot &slot : m_slots)
        if (slot.lying == 0)
            return false;
    return true;
}

} // namespace kgame
