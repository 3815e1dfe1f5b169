#pragma once
// The mental arithmetic question: two or three whole numbers joined by + - × ÷ whose value,
// with the usual precedence, is a whole number from 1 to 999, and four candidate answers.
// Qt-free; every random number comes from the RandomSource, in a fixed order.
#include "Random.h"

#include <array>
#include <stdexcept>
#include <string>

namespace lurren {

struct LevelSettings {
    int maxValue = 0;  // operands are drawn from 1 to maxValue (0 plays as 1)
    int numValues = 2; // 3 gives three operands, anything else two
};

struct Question {
    int a = 0, b = 0, c = 0; // c is 0 with two operands
    int op1 = 1, op2 = 0;    // 1 plus, 2 minus, 3 times, 4 divide; op2 0 with two operands
    int value = 0;
    std::array<int, 4> candidates{};
    int rightIndex = 0;

    bool ThreeOperands() const { return op2 != 0; }
    // The expression as the evaluator takes it: "2+3*4".
    std::string Expression() const;
};

// The caption of an operator: "+", "-", "X" or "÷" (UTF-8).
const char *OperatorCaption(int op);

// The settings allow no question (a negative largest operand), or the draws ran past their
// bound without finding one.
class QuestionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fair settings find a question within a few dozen draws; the bound only stops settings
// under which none can be found from drawing for ever.
inline constexpr int MaxQuestionDraws = 100000;
inline constexpr int MaxCandidateDraws = 1000;

// Checks the settings before a game starts; throws QuestionError naming what is wrong.
void CheckSettings(const LevelSettings &settings);

Question MakeQuestion(kgame::RandomSource &random, const LevelSettings &settings);

} // namespace lurren
