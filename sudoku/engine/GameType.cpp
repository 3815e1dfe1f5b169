/*
 * Implements the per-difficulty lookups of a grid type and the catalogue that holds the types. The
 * catalogue keeps keys and types in two vectors side by side, in the order they were added. Add
 * builds a type and stores it under "K" followed by its key. Item and Remove find an entry by text
 * or by position from 1, and throw an EngineError when nothing matches.
 */
#include "GameType.h"

#include <cmath>

namespace sudoku {

namespace {
// An entry's key: "K" followed by the grid type's key.
std::string keyText(const std::string &key)
{
    std::string k("K");
    k += key;
    return k;
}
} // namespace

int CGameType::RemoveCount(int index) const
{
    // Negative indexes and indexes past the end both give the subscript error.
    if (index < 0 || index >= int(m_removeCounts.size()))
        throw EngineError::subscript();
    return m_removeCounts[index];
}

int CGameType::Symmetry(int index, double secondsSinceMidnight) const
{
    if (index < 0 || index >= int(m_symmetries.size()))
        throw EngineError::subscript();
    const int mask = m_symmetries[index];
    // A zero mask returns 0 at once, so no bit is searched.
    if (mask == 0)
        return 0;
    // std::nearbyint rounds halves to even in the default rounding mode.
    const long s = long(std::nearbyint(secondsSinceMidnight)) % 10;
    // Bits are tried from s + 1 upward and wrap round to s last. With s = 7 and the HalfTurn mask
    // (bit 5), bits 8, 9, 0 to 4 miss and bit 5 returns 32. Mask bits above 9 are never tried.
    for (int k = 1; k <= 10; ++k) {
        const int bit = 1 << ((s + k) % 10);
        if ((bit & mask) > 0)
            return bit;
    }
    return 0;
}

GameTypePtr colGameType::Add(const std::string &name, int rowLen, int subLenX, int subLenY,
                             const std::string &size, int key, std::vector<int> removeCounts,
                             std::vector<int> symmetry, int pencilNumRows, int pencilNumPerRow)
{
    auto type = std::make_shared<CGameType>();
    type->Name = name;
    type->RowLen = rowLen;
    type->SubLenX = subLenX;
    type->SubLenY = subLenY;
    type->Size = size;
    type->PencilNumRows = pencilNumRows;
    type->PencilNumPerRow = pencilNumPerRow;
    type->SetRemoveCounts(std::move(removeCounts));
    type->SetSymmetries(std::move(symmetry));
    type->Key = key;
    // The position from 0 is the count of entries before this one.
    type->DisplayIndex = Count();
    const std::string k = keyText(std::to_string(key));
    // A duplicate key throws after the type is built, so nothing is stored.
    for (const auto &existing : m_keys)
        if (existing == k)
            throw EngineError(EngineError::DuplicateKey,
                              "This key is already associated with an element of this collection");
    // Keys and types are pushed together, so index i of one matches index i of the other.
    m_keys.push_back(k);
    m_types.push_back(type);
    return type;
}

GameTypePtr colGameType::Item(const std::string &key) const
{
    const std::string k = keyText(key);
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == k)
            return m_types[i];
    throw EngineError(EngineError::InvalidCall, "Invalid procedure call or argument");
}

GameTypePtr colGameType::Item(int position) const
{
    if (position < 1 || position > Count())
        throw EngineError::subscript();
    return m_types[position - 1];
}

void colGameType::Remove(const std::string &rawKey)
{
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == rawKey) {
            m_keys.erase(m_keys.begin() + long(i));
            m_types.erase(m_types.begin() + long(i));
            return;
        }
    throw EngineError(EngineError::InvalidCall, "Invalid procedure call or argument");
}

void colGameType::Remove(int position)
{
    if (position < 1 || position > Count())
        throw EngineError::subscript();
    m_keys.erase(m_keys.begin() + (position - 1));
    m_types.erase(m_types.begin() + (position - 1));
}

colGameType colGameType::Standard()
{
    colGameType c;
    c.Add("4x4", 4, 2, 2, "Large", 1, {16}, {AllSquareSymmetries}, 2, 2);
    c.Add("6x6", 6, 3, 2, "Large", 2, {16}, {AllSquareSymmetries}, 2, 3);
    // Both 6x6 entries share their shape and symmetry and differ only in key and removal target.
    c.Add("6x6", 6, 3, 2, "Large", 3, {999}, {AllSquareSymmetries}, 2, 3);
    c.Add("8x8", 8, 4, 2, "Medium", 4, {999}, {HalfTurn}, 3, 3);
    c.Add("9x9 ", 9, 3, 3, "Medium", 5, {60}, {HalfTurn}, 3, 3);
    return c;
}

} // namespace sudoku
