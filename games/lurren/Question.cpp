/*
 * Builds a random arithmetic question by redrawing operands and operators until
 * kgame::EvaluateExpression gives a whole value from 1 to 999. It then draws three distinct
 * near-miss candidates and shuffles all four. The RandomSource is read in one fixed order: a, op1,
 * b, then op2 and c when there are three operands, then the candidate offsets, then four swap
 * draws. Scripted tests rely on that order.
 */
#include "Question.h"

#include "Evaluate.h"

#include <cmath>
#include <utility>

namespace lurren {

namespace {

using kgame::DrawBelow;

int DrawOperand(kgame::RandomSource &random, int maxValue)
{
    // A maxValue of 0 gives floor(0) + 1 = 1, so zero plays as 1; with maxValue 9, a draw of 0.5
    // gives floor(4.5) + 1 = 5.
    return int(std::floor(random.Uniform() * maxValue)) + 1;
}

} // namespace

std::string Question::Expression() const
{
    std::string text = std::to_string(a);
    text.append(kgame::OperatorSign(op1)).append(std::to_string(b));
    if (op2 != 0)
        text.append(kgame::OperatorSign(op2)).append(std::to_string(c));
    return text;
}

const char *OperatorCaption(int op)
{
    switch (op) {
    case 1: return "+";
    case 2: return "-";
    case 3: return "X";
    // Any code other than 1 to 3, 4 included, takes the division sign.
    default: return "\u00F7";
    }
}

void CheckSettings(const LevelSettings &settings)
{
    // Only a negative maximum is refused; 0 passes because operands then play as 1.
    if (settings.maxValue < 0)
        throw QuestionError("The largest number (MaxValue) is below 0, so no question can be made.");
}

Question MakeQuestion(kgame::RandomSource &random, const LevelSettings &settings)
{
    CheckSettings(settings);
    Question q;
    for (int draw = 0;; ++draw) {
        if (draw == MaxQuestionDraws)
            throw QuestionError("No question with a whole answer from 1 to 999 could be made from "
                                "the largest number (MaxValue).");
        q.a = DrawOperand(random, settings.maxValue);
        q.op1 = DrawBelow(random, 4) + 1;
        q.b = DrawOperand(random, settings.maxValue);
        if (settings.numValues == 3) {
            q.op2 = DrawBelow(random, 4) + 1;
            q.c = DrawOperand(random, settings.maxValue);
        } else {
            q.op2 = 0;
            q.c = 0;
        }
        // Operands are at least 1 and every divisor is a single operand, so this never
        // raises; a whole value from 1 to 999 is kept.
        const double value = kgame::EvaluateExpression(q.Expression());
        if (value == std::floor(value) && value > 0 && value < 1000) {
            q.value = int(value);
            break;
        }
    }

    q.candidates[0] = q.value;
    for (int c = 1; c < 4; ++c) {
        for (int n = 0;; ++n) {
            if (n == MaxCandidateDraws)
                throw QuestionError("No four different answers could be drawn.");
            // Offsets run from -4 to +4 around the value. Offset 0 is always rejected because
            // candidates[0] already holds the value, and negatives are rejected too: value 2 with
            // draw 0 gives -2.
            const int candidate = q.value + DrawBelow(random, 9) - 4;
            bool fresh = candidate >= 0;
            for (int k = 0; k < c && fresh; ++k)
                fresh = candidate != q.candidates[k];
            if (fresh) {
                q.candidates[c] = candidate;
                break;
            }
        }
    }

    q.rightIndex = 0;
    for (int j = 0; j < 4; ++j) {
        const int k = DrawBelow(random, 4);
        std::swap(q.candidates[j], q.candidates[k]);
        // rightIndex follows the right answer through each swap. Starting at 0, swapping 0 and 2
        // moves it to 2, and a later swap of 2 and 3 moves it to 3.
        if (q.rightIndex == j)
            q.rightIndex = k;
        else if (q.rightIndex == k)
            q.rightIndex = j;
    }
    return q;
}

} // namespace lurren
