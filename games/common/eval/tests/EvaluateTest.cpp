/*
 * Checks EvaluateExpression, Factorial and GeneralText against tables of texts with expected
 * values or errors. Each row runs under SCOPED_TRACE with its text, so a failure names its
 * expression. Error rows compare the number, source and description that the thrown EvalError
 * carries. Further tests cover the decimal-comma run, the edge of 32-bit whole-number division,
 * and texts built to exhaust the evaluator.
 */
#include "Evaluate.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

using kgame::EvalError;
using kgame::EvaluateExpression;

namespace {

// One expected value, compared with EXPECT_DOUBLE_EQ, so it must match to within a few units in
// the last place.
struct ValueCase {
    const char *text;
    double value;
};

// One expected failure: the error number and the two texts the thrown EvalError must hold.
struct ErrorCase {
    const char *text;
    std::int32_t number;
    // In this table only the whole-number check in factorial(2.5) names Factorial as its source,
    // while an overflow from factorial(171) still reports EvaluateExpression.
    const char *source;
    const char *description;
};

} // namespace

TEST(EvaluateExpression, Values)
{
    const ValueCase cases[] = {
        // precedence and grouping: equal ranks split at the rightmost operator
        {"2+3*4", 14}, {"2-3-4", -5}, {"8/4/2", 1}, {"8/4*2", 4}, {"2^3^2", 64},
        {"10%3*2", 4}, {"7\\2%3", 0}, {"1+7%4", 4}, {"2*3^2", 18}, {"9-2*3+1", 4},
        // brackets, blanks and unary signs
        {"( 1 + 2 ) * 3", 9}, {"((4))", 4}, {"2*-3", -6}, {"-(2+3)", -5}, {"+5", 5},
        {"2--3", 5}, {"-2^2", 4}, {"(-8)\\3", -2}, {"-7%3", -1}, {"7%-3", 1},
        // integer operators round their operands halves to even
        {"5\\2.5", 2}, {"7\\3.5", 1}, {"6.5%4", 2}, {"7.5%5", 3},
        // functions, names case-blind
        {"SQR(16)+1", 5}, {"factorial(5)", 120}, {"Sin(0)", 0}, {"cos(0)*3", 3},
        {"factorial(-3)", 1}, {"sqr(2*8)", 4},
        // constants and empty texts
        {"", 0}, {"   ", 0}, {"()", 0}, {"+", 0}, {"-", 0}, {"3.25", 3.25}, {".5", 0.5},
        {"1e3", 1000}, {"2.5", 2.5}, {"0.5+0.5", 1},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(EvaluateExpression(c.text), c.value);
    }
}

// ctest runs this program again on a desktop with a decimal comma (LC_ALL=de_DE.UTF-8,
// taken up by the test main's application object as by the program's); the values above
// must not change there, and the comma must really be in force.
TEST(EvaluateExpression, TheDecimalCommaRunHasItsLocale)
{
    // The variable marks the decimal-comma run. Elsewhere the locale is whatever the environment
    // gives, so the check is skipped.
    if (!std::getenv("KELVARA_DECIMAL_COMMA"))
        GTEST_SKIP() << "only in the decimal-comma run";
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

TEST(EvaluateExpression, Errors)
{
    // In "5/0+sqr(-1)" the right side of + fails first with the argument error. In "5\\0%sqr(-1)"
    // the left side's division by zero wins. "5%0.4" fails because 0.4 rounds to a divisor of 0.
    const ErrorCase cases[] = {
        {")1(", EvalError::TooManyClosing, "EvaluateExpression", "Too many )s in ')1('"},
        {"(1+2", EvalError::MissingClosing, "EvaluateExpression", "Missing ) in '(1+2'"},
        // the caller's text is quoted with its blanks; an inner part quotes itself
        {"( 1 + 2", EvalError::MissingClosing, "EvaluateExpression", "Missing ) in '( 1 + 2'"},
        {"1 + (2", EvalError::MissingClosing, "EvaluateExpression", "Missing ) in '1 + (2'"},
        {"2 * abc", EvalError::TypeMismatch, "EvaluateExpression", "Error evaluating 'abc' as a constant."},
        {"foo(2)", EvalError::TypeMismatch, "EvaluateExpression", "Error evaluating 'foo(2)' as a constant."},
        {"f(12)", EvalError::TypeMismatch, "EvaluateExpression", "Error evaluating 'f(12)' as a constant."},
        {"1e", EvalError::TypeMismatch, "EvaluateExpression", "Error evaluating '1e' as a constant."},
        {"1..2", EvalError::TypeMismatch, "EvaluateExpression", "Error evaluating '1..2' as a constant."},
        {"factorial(2.5)", EvalError::NotAnInteger, "Factorial", "Argument must be an integer in Factorial(2.5)"},
        // the platform's arithmetic errors
        {"5/0", EvalError::DivisionByZero, "EvaluateExpression", "Division by zero"},
        {"5\\0", EvalError::DivisionByZero, "EvaluateExpression", "Division by zero"},
        {"5%0.4", EvalError::DivisionByZero, "EvaluateExpression", "Division by zero"},
        {"0^-1", EvalError::DivisionByZero, "EvaluateExpression", "Division by zero"},
        {"0/0", EvalError::Overflow, "EvaluateExpression", "Overflow"},
        {"10^308*10", EvalError::Overflow, "EvaluateExpression", "Overflow"},
        {"1e999", EvalError::Overflow, "EvaluateExpression", "Overflow"},
        {"factorial(171)", EvalError::Overflow, "EvaluateExpression", "Overflow"},
        {"factorial(3000000000)", EvalError::Overflow, "EvaluateExpression", "Overflow"},
        {"3000000000\\2", EvalError::Overflow, "EvaluateExpression", "Overflow"},
        {"(0-2147483648)\\(0-1)", EvalError::Overflow, "EvaluateExpression", "Overflow"},
        {"sqr(-1)", EvalError::InvalidArgument, "EvaluateExpression", "Invalid procedure call or argument"},
        {"(-8)^(1/3)", EvalError::InvalidArgument, "EvaluateExpression", "Invalid procedure call or argument"},
        // the right operand is worked out first, except for \ and %
        {"5/0+sqr(-1)", EvalError::InvalidArgument, "EvaluateExpression", "Invalid procedure call or argument"},
        {"5\\0%sqr(-1)", EvalError::DivisionByZero, "EvaluateExpression", "Division by zero"},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.text);
        // A row that evaluates without throwing is a failure of its own, and an exception other
        // than EvalError escapes and fails the whole test.
        try {
            const double value = EvaluateExpression(c.text);
            ADD_FAILURE() << "no error, value " << value;
        } catch (const EvalError &e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_EQ(e.Source(), c.source);
            EXPECT_EQ(e.Description(), c.description);
        }
    }
    // The two evaluator errors must equal the bit patterns the header states.
    EXPECT_EQ(EvalError::TooManyClosing, std::int32_t(0x800403E9u));
    EXPECT_EQ(EvalError::MissingClosing, std::int32_t(0x800403EAu));
}

TEST(EvaluateExpression, SmallestIntegerDividedByMinusOne)
{
    // The smallest 32-bit integer divided by -1 gives the quotient 2147483648, outside the range,
    // yet its remainder 0 must come back. 2147483647\-1 fits as well.
    EXPECT_DOUBLE_EQ(EvaluateExpression("(0-2147483648)%(0-1)"), 0);
    EXPECT_DOUBLE_EQ(EvaluateExpression("2147483647\\(0-1)"), -2147483647.0);
}

TEST(EvaluateExpression, HostileTextsEndInErrorsNotCrashes)
{
    // Each text must end in EvalError rather than a crash: 5000 nested brackets, 5000 leading
    // signs, and a 40000-digit number.
    const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
    EXPECT_THROW(EvaluateExpression(deep), EvalError);
    const std::string signs = std::string(5000, '-') + "1";
    EXPECT_THROW(EvaluateExpression(signs), EvalError);
    EXPECT_THROW(EvaluateExpression(std::string(40000, '1')), EvalError);
    // a long flat sum is fine
    std::string sum = "1";
    // 500 operators at one bracket level evaluate to 501, so length alone is no error.
    for (int i = 0; i < 500; ++i)
        sum += "+1";
    EXPECT_DOUBLE_EQ(EvaluateExpression(sum), 501);
}

TEST(Factorial, WholeNumbersOnly)
{
    EXPECT_DOUBLE_EQ(kgame::Factorial(0), 1);
    EXPECT_DOUBLE_EQ(kgame::Factorial(10), 3628800);
    EXPECT_THROW(kgame::Factorial(-0.5), EvalError);
    // Whole values lose their point, and large ones switch to E notation with a signed exponent.
    EXPECT_EQ(kgame::GeneralText(2.5), "2.5");
    EXPECT_EQ(kgame::GeneralText(-3), "-3");
    EXPECT_EQ(kgame::GeneralText(1e20), "1E+20");
}
