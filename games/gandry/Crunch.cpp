#include "Crunch.h"

#include "Evaluate.h"

#include "core/Numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace gandry {

namespace {

// Where a row of n numbers starts on a control `width` wide.
int RowLeft(int width, int n) { return kel::RoundToInt32Clamped((width - (94.0 * n + 47)) / 2 - 30); }

// A whole number of any size, for the row's exact value: little-endian 32-bit limbs.
class Whole {
public:
    explicit Whole(unsigned long long v = 0)
    {
        for (; v != 0; v >>= 32)
            m_limbs.push_back(uint32_t(v));
    }
    Whole &operator*=(uint32_t f)
    {
        uint64_t carry = 0;
        for (uint32_t &limb : m_limbs) {
            carry += uint64_t(limb) * f;
            limb = uint32_t(carry);
            carry >>= 32;
        }
        if (carry != 0)
            m_limbs.push_back(uint32_t(carry));
        Trim();
        return *this;
    }
    Whole &operator+=(const Whole &other)
    {
        if (other.m_limbs.size() > m_limbs.size())
            m_limbs.resize(other.m_limbs.size(), 0);
        uint64_t carry = 0;
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            carry += uint64_t(m_limbs[i]) + (i < other.m_limbs.size() ? other.m_limbs[i] : 0);
            m_limbs[i] = uint32_t(carry);
            carry >>= 32;
        }
        if (carry != 0)
            m_limbs.push_back(uint32_t(carry));
        return *this;
    }
    bool operator==(const Whole &other) const { return m_limbs == other.m_limbs; }

private:
    void Trim()
    {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }
    std::vector<uint32_t> m_limbs;
};

} // namespace

int MaxNumbers(int width)
{
    int n = 0;
    while (RowLeft(width, n + 1) >= 0)
        ++n;
    return n;
}

void CheckSettings(const LevelSettings &s, int width)
{
    const int most = MaxNumbers(width);
    if (most < 1)
        throw CrunchError("The game area is too narrow for a row of numbers.");
    if (s.numbers > most)
        throw CrunchError("Numbers must be from 1 to " + std::to_string(most) + ", the numbers that fit the game area.");
    CheckSettings(s);
}

void CheckSettings(const LevelSettings &s)
{
    if (s.numbers < 1)
        throw CrunchError("Numbers must be 1 or more.");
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

bool HasValue(const std::vector<Item> &items, long long target)
{
    // The row is a sum of terms, each a run of numbers joined by X and ÷: the fraction
    // (product of the numbers multiplied) / (product of the numbers divided by). The value
    // is the target when the terms added over the common denominator make the target times
    // that denominator; plus and minus sides are kept apart so everything stays unsigned.
    struct Term {
        bool minus = false;
        std::vector<uint32_t> up, down;
    };
    if (items.empty())
        return target == 0; // as the evaluator takes an empty text
    std::vector<Term> terms(1);
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item &item = items[k];
        if (item.kind == OperatorKind) {
            if (item.value == 1 || item.value == 2)
                terms.push_back({item.value == 2, {}, {}});
            continue;
        }
        Term &term = terms.back();
        const bool divided = k > 0 && items[k - 1].kind == OperatorKind && items[k - 1].value == 4;
        if (item.value < 0)
            term.minus = !term.minus;
        const uint32_t size = uint32_t(item.value < 0 ? -int64_t(item.value) : item.value);
        if (divided && size == 0)
            return false; // a division by zero has no value
        (divided ? term.down : term.up).push_back(size);
    }
    Whole plus, minus;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        Whole part(1);
        for (uint32_t f : terms[i].up)
            part *= f;
        for (std::size_t j = 0; j < terms.size(); ++j)
            if (j != i)
                for (uint32_t f : terms[j].down)
                    part *= f;
        (terms[i].minus ? minus : plus) += part;
    }
    Whole goal(target < 0 ? 0ull - static_cast<unsigned long long>(target) : static_cast<unsigned long long>(target));
    for (const Term &term : terms)
        for (uint32_t f : term.down)
            goal *= f;
    // plus - minus = target x denominator, with the target's sign on its side.
    (target < 0 ? plus : minus) += goal;
    return plus == minus;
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
            // Doubles can round a value that is not whole to a whole one; such a row would
            // be judged wrong as dealt, so it is drawn again.
            if (!HasValue(m_items, (long long)value))
                continue;
            m_target = int(value);
            return;
        }
    }
}

void Crunch::LayoutSlots(int width)
{
    const int n = int(m_items.size() + 1) / 2;
    int x = RowLeft(width, n);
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
    for (const kgame::Slot &slot : m_board.Slots()) {
        if (slot.lying == 0)
            return NotFilled;
        const kgame::Tile &tile = m_board.TileAt(slot.lying);
        row.push_back({tile.kind, tile.value});
    }
    return HasValue(row, m_target) ? Right : Wrong;
}

} // namespace gandry
