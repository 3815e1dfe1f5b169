#pragma once
// The number crunch round: n different numbers and n − 1 operators make an expression with a
// whole, positive value, the target; its numbers and operators are dealt as tiles, some fixed
// in their slots as clues, and the player arranges the rest until the row has the target's
// value. Qt-free; every random number comes from the RandomSource, in a fixed order.
#include "Random.h"
#include "TileBoard.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace gandry {

enum Kind { NumberKind = 1, OperatorKind = 2 };

inline constexpr int NumberSize = 50;
inline constexpr int OperatorSize = 36;
inline constexpr int NumberTop = 100;
inline constexpr int OperatorTop = 107;
inline constexpr int TrayTop = 200;
// The most numbers whose row (94 x n + 47 pixels, where a round lays it out) lies inside a
// game area `width` pixels wide; 0 when not even one fits.
int MaxNumbers(int width);

struct LevelSettings {
    int numbers = 0;       // n
    int numberClues = 0;   // numbers fixed in their slots, from the left
    int operatorClues = 0; // operators fixed in their slots, from the left
    int maxValue = 0;      // numbers are drawn from 1 to maxValue
};

// The settings allow no round; the text names the setting.
class CrunchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws CrunchError when the settings cannot make a round.
void CheckSettings(const LevelSettings &settings);
// The same, and the row must fit a game area `width` wide (checked at the start of a game;
// a later skin only moves the row).
void CheckSettings(const LevelSettings &settings, int width);

// An item of the expression, in order: numbers at odd positions, operators between.
struct Item {
    int kind = NumberKind;
    int value = 0; // the number, or 1 plus, 2 minus, 3 times, 4 divide
};

// "+", "-", "X", "÷" (UTF-8) or the number.
std::string ItemText(const Item &item);
// The expression as the evaluator takes it ("2+3*4").
std::string Expression(const std::vector<Item> &items);
// The value of the items in order, times and divide before plus and minus.
double EvaluateItems(const std::vector<Item> &items);
// Whether the items' true value is `target`: worked in whole numbers, as a fraction, so
// that neither the rounding of a division (7 / 3 X 3 is 7) nor a large row (where doubles
// hold no units) decides it.
bool HasValue(const std::vector<Item> &items, long long target);

// Bound on the operator redraws; fair settings need a handful.
inline constexpr int MaxTargetDraws = 10000;

class Crunch {
public:
    // A new round on a game area `width` pixels wide. Throws CrunchError.
    void Deal(kgame::RandomSource &random, const LevelSettings &settings, int width);

    const std::vector<Item> &Items() const { return m_items; }
    int Target() const { return m_target; }
    // Where the tick and cross stand: 100 pixels past the row's last step.
    int MarksLeft() const { return m_marksLeft; }

    kgame::TileBoard &Board() { return m_board; }
    const kgame::TileBoard &Board() const { return m_board; }

    enum Check { NotFilled = 0, Right = 1, Wrong = 2 };
    // Any arrangement with the target's value is right.
    Check CheckAnswer() const;

private:
    void MakeTarget(kgame::RandomSource &random, const LevelSettings &settings);
    void LayoutSlots(int width);
    void DealTiles(kgame::RandomSource &random, const LevelSettings &settings);

    std::vector<Item> m_items;
    int m_target = 0;
    int m_marksLeft = 0;
    kgame::TileBoard m_board{true};
};

} // namespace gandry
