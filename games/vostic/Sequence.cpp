/*
 * Builds one puzzle round from a random source and three ranges. MakeSequence draws the kind once,
 * then calls TryTerms up to MaxRestarts times. TryTerms draws the multiplier, the addend, their
 * signs and a first term, and it rejects any set whose terms repeat or leave int. Once terms are
 * found, one term is hidden, three distinct near misses are drawn around it, and the four
 * candidates are shuffled while the answer's position is tracked.
 */
#include "Sequence.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace vostic {

namespace {

using kgame::DrawBelow;
using kgame::DrawBetween;

int Draw(kgame::RandomSource &random, const Range &range)
{
    // The result lies between min and max, so it fits.
    return int(DrawBetween(random, range.min, range.max));
}

bool FitsInt(double value)
{
    return value >= double(std::numeric_limits<int>::min()) &&
           value <= double(std::numeric_limits<int>::max());
}

// One attempt from the restart point. False when a term repeats (or leaves the whole
// numbers a label can show), or when an inner redraw runs past its bound.
bool TryTerms(kgame::RandomSource &random, const LevelSettings &s, Round &round)
{
    round.multiplier = Draw(random, s.multiplier);
    round.addend = Draw(random, s.addend);
    // An absolute multiplier of 1 with addend 0 gives terms that repeat, so only the addend is
    // redrawn. The test runs before the signs are drawn.
    for (int n = 0; std::abs(round.multiplier) == 1 && round.addend == 0; ++n) {
        if (n == MaxRedraws)
            return false;
        round.addend = Draw(random, s.addend);
    }
    // Each sign flips when its uniform draw is below 0.4, so 0.1 negates and 0.9 keeps.
    if (0.4 > random.Uniform())
        round.multiplier = -round.multiplier;
    if (0.4 > random.Uniform())
        round.addend = -round.addend;

    double term = Draw(random, s.start);
    // With addend 0, a first term of 0 would stay 0 for every term, and 1 is redrawn as well.
    for (int n = 0; (term == 0 || term == 1) && round.addend == 0; ++n) {
        if (n == MaxRedraws)
            return false;
        term = Draw(random, s.start);
    }

    std::array<double, 5> values{};
    values[0] = term;
    for (int i = 1; i < 5; ++i) {
        const double p = values[i - 1];
        // The terms are computed in double, so a step that leaves int is caught by FitsInt before
        // any conversion to int.
        values[i] = round.kind == 1 ? p * round.multiplier + round.addend
                                    : (p + round.addend) * round.multiplier;
        if (!FitsInt(values[i]))
            return false;
        for (int j = 0; j < i; ++j)
            if (values[j] == values[i])
                return false;
    }
    for (int i = 0; i < 5; ++i)
        round.terms[i] = int(values[i]);
    return true;
}

} // namespace

Round MakeSequence(kgame::RandomSource &random, const LevelSettings &settings)
{
    Round round;
    // The kind is drawn once, outside the restart loop, so every restart keeps it.
    round.kind = DrawBelow(random, 2) + 1;
    for (int restart = 0;; ++restart) {
        if (restart == MaxRestarts)
            throw SequenceError("No sequence of five different numbers can be made from "
                                "the multiplier, addend and first-term settings.");
        if (TryTerms(random, settings, round))
            break;
    }

    round.hidden = DrawBelow(random, 5) + 1;
    round.answer = round.terms[round.hidden - 1];

    // Near misses: within 4 of the answer, all different.
    round.candidates[0] = round.answer;
    for (int c = 1; c < 4; ++c) {
        for (int n = 0;; ++n) {
            if (n == MaxRedraws)
                throw SequenceError("No four different answers could be drawn.");
            // The offset runs from −4 to +4. The sum is taken in 64 bits so an answer near the int
            // limits cannot overflow, and FitsInt then rejects any value outside int.
            const std::int64_t value = std::int64_t(round.answer) + DrawBelow(random, 9) - 4;
            bool fresh = FitsInt(double(value));
            for (int k = 0; k < c && fresh; ++k)
                fresh = value != round.candidates[k];
            if (fresh) {
                round.candidates[c] = int(value);
                break;
            }
        }
    }

    round.rightIndex = 0;
    // Each pass swaps j with a random k and moves rightIndex if either end held the answer. For
    // example, candidates 12, 10, 15, 8 with picks 3, 1, 3, 0 end as 15, 10, 12, 8, while
    // rightIndex goes 0, 3, 3, 2, 2.
    for (int j = 0; j < 4; ++j) {
        const int k = DrawBelow(random, 4);
        std::swap(round.candidates[j], round.candidates[k]);
        if (round.rightIndex == j)
            round.rightIndex = k;
        else if (round.rightIndex == k)
            round.rightIndex = j;
    }
    return round;
}

} // namespace vostic
