#include "Crunch.h"

#include "Evaluate.h"

#include <algorithm>
#include "core/Numbers.h"

#include <cmath>
#include <limits>
#include <utility>

namespace gandry {

void CheckSettings(const LevelSettings &s)
{
    if (s.numbers < 1 || s.numbers > MaxNumbers)
        throw CrunchError("Numbers must be from 1 to " + std::to_string(MaxNumbers) + ".");
    if (s.maxValue < s.numbers)
        throw CrunchError("MaxValue must be at least Numbers, so that the numbers can all differ.");
    if (s.numberClues < 0 || s.numberClues > s.numbers)
        throw CrunchError("NumberClues must be from 0 to Numbers.");
    if (s.operatorClues < 0 || s.operatorClues > s.numbers - 1)
        throw CrunchError("OperatorClues must be from 0 to Numbers - 1.");
    if (s.numberClues + s.operatorClues >= 2 * s.numbers - 1)
        throw CrunchError("NumberClues and OperatorClues leave no tile to place.");
}

std::string ItemText(const Item &item)
{
    if (item.kind == NumberKind)
        return std::to_string(item.value);
    switch (item.value) {
    case 1: return "+";
    case 2: return "-";
    case 3: return "X";
    default: return "\u00F7";
    }
}

double EvaluateItems(const std::vector<Item> &items)
{
    return kgame::EvaluateExpression(Expression(items));
}

std::string Expression(const std::vector<Item> &items)
{
    std::string text;
    for (const Item &item : items)
        text += item.kind == NumberKind ? std::to_string(item.value) : kgame::OperatorSign(item.value);
    return text;
}

bool SameValue(double value, double target, double scale)
{
    const double size = std::max({1.0, std::abs(target), std::abs(scale)});
    return std::abs(value - target) <= 16 * std::numeric_limits<double>::epsilon() * size;
}

void Crunch::Deal(kgame::RandomSource &random, const LevelSettings &settings, int width)
{
    CheckSettings(settings);
    MakeTarget(random, settings);
    LayoutSlots(width);
    DealTiles(random, settings);
}

void Crunch::MakeTarget(kgame::RandomSource &random, const LevelSettings &s)
{
    const int n = s.numbers;
    m_items.assign(2 * n - 1, Item{});
    // Numbers all differ; MaxValue of at least n keeps this loop short.
    for (int i = 0; i < n; ++i) {
        Item &item = m_items[2 * i];
        item.kind = NumberKind;
        for (bool fresh = false; !fresh;) {
            item.value = int(std::floor(random.Uniform() * s.maxValue)) + 1;
            fresh = true;
            for (int k = 0; k < i && fresh; ++k)
                fresh = m_items[2 * k].value != item.value;
        }
    }
    // Operators: never the same as the one before. Drawn again, numbers kept, until the value
    // is whole and above 0 (alternating + and X always gives one, so this ends).
    for (int draw = 0;; ++draw) {
        if (draw == MaxTargetDraws)
            throw CrunchError("No whole target above 0 could be made.");
        for (int i = 1; i < n; ++i) {
            Item &item = m_items[2 * i - 1];
            item.kind = OperatorKind;
            do
                item.value = kgame::DrawBelow(random, 4) + 1;
            while (i > 1 && item.value == m_items[2 * i - 3].value);
        }
        const double value = EvaluateItems(m_items);
        if (value == std::floor(value) && value > 0) {
            if (value > double(std::numeric_limits<int>::max()))
                throw CrunchError("The target is too large; lower MaxValue or Numbers.");
            m_target = int(value);
            return;
        }
    }
}

void Crunch::LayoutSlots(int width)
{
    const int n = int(m_items.size() + 1) / 2;
    int x = kel::RoundToInt32Clamped((width - (94.0 * n + 47)) / 2 - 30);
    std::vector<kgame::Slot> slotList;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        kgame::Slot slot;
        slot.belongs = int(i) + 1;
        if (i % 2 == 0) {
            slot.kind = NumberKind;
            slot.rect = {x, NumberTop, NumberSize, NumberSize};
            x += 54;
        } else {
            slot.kind = OperatorKind;
            slot.rect = {x, OperatorTop, OperatorSize, OperatorSize};
            x += 40;
        }
        slotList.push_back(slot);
    }
    m_marksLeft = x + 100;
    m_board.Reset(std::move(slotList), {});
}

void Crunch::DealTiles(kgame::RandomSource &random, const LevelSettings &s)
{
    std::vector<kgame::Slot> slotList = m_board.Slots();
    const int count = int(m_items.size()) - s.numberClues - s.operatorClues;
    int x = kel::RoundToInt32Clamped((slotList.back().rect.left - (count - 1) * 47) / 2.0 +
                                     slotList.front().rect.left);

    std::vector<kgame::Tile> tiles(m_items.size());
    std::vector<std::pair<int, int>> places; // tray place -> (left, top)
    std::vector<int> at;                     // tray place -> tile (0-based)
    int numbersFixed = 0, operatorsFixed = 0;
    for (std::size_t k = 0; k < m_items.size(); ++k) {
        const Item &item = m_items[k];
        kgame::Tile &tile = tiles[k];
        tile.kind = item.kind;
        tile.value = item.value;
        tile.text = ItemText(item);
        tile.width = tile.height = item.kind == NumberKind ? NumberSize : OperatorSize;
        const bool fixed = item.kind == NumberKind ? numbersFixed++ < s.numberClues
                                                   : operatorsFixed++ < s.operatorClues;
        if (fixed) {
            tile.fixed = true;
            tile.slot = int(k) + 1;
            tile.left = tile.homeLeft = slotList[k].rect.left;
            tile.top = tile.homeTop = slotList[k].rect.top;
            slotList[k].lying = int(k) + 1;
            slotList[k].shown = false;
            continue;
        }
        places.emplace_back(x, item.kind == NumberKind ? TrayTop : TrayTop + 7);
        at.push_back(int(k));
        x += tile.width + 10;
    }

    // Swap each place with a drawn place of the same kind (drawn again until it is one).
    // The place itself is of its kind, so a fair source finds one; the bound is for a
    // broken one.
    for (int j = 0; j < count; ++j) {
        int k = 0;
        for (int n = 0;; ++n) {
            k = kgame::DrawBelow(random, count);
            if (places[k].second == places[j].second)
                break;
            if (n == 100000)
                throw CrunchError("The tray could not be shuffled.");
        }
        std::swap(at[j], at[k]);
    }
    for (int p = 0; p < count; ++p) {
        kgame::Tile &tile = tiles[at[p]];
        tile.left = tile.homeLeft = places[p].first;
        tile.top = tile.homeTop = places[p].second;
    }
    m_board.Reset(std::move(slotList), std::move(tiles));
}

Crunch::Check Crunch::CheckAnswer() const
{
    std::vector<Item> row;
    double scale = 1;
    for (const kgame::Slot &slot : m_board.Slots()) {
        if (slot.lying == 0)
            return NotFilled;
        const kgame::Tile &tile = m_board.TileAt(slot.lying);
        row.push_back({tile.kind, tile.value});
        if (tile.kind == NumberKind)
            scale *= tile.value;
    }
    try {
        return SameValue(kgame::EvaluateExpression(Expression(row)), m_target, scale) ? Right : Wrong;
    } catch (const kgame::EvalError &) {
        return Wrong; // a division by zero cannot make the target
    }
}

} // namespace gandry
