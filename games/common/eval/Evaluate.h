#pragma once
// Arithmetic expressions given as text: + - * / with the usual precedence, \ (whole-number
// quotient), % (remainder), ^ (power, grouping from the left), brackets, unary signs and the
// functions sin, cos, tan, sqr and factorial. Qt-free.
//
// Every value is a double. Arithmetic faults that C++ would let through as inf or NaN are
// raised as errors with the numbers and texts callers expect, so a caller can tell a
// division by zero from an overflow.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kgame {

class EvalError : public std::runtime_error {
public:
    EvalError(std::int32_t number, std::string source, std::string description);

    std::int32_t Number() const noexcept { return m_number; }
    const std::string &Source() const noexcept { return m_source; }
    const std::string &Description() const noexcept { return m_description; }

    // Error numbers callers can test for.
    static constexpr std::int32_t InvalidArgument = 5;
    static constexpr std::int32_t Overflow = 6;
    static constexpr std::int32_t DivisionByZero = 11;
    static constexpr std::int32_t TypeMismatch = 13;
    static constexpr std::int32_t OutOfStack = 28;
    // Errors of the evaluator itself: 0x800403E9 and 0x800403EA.
    static constexpr std::int32_t ObjectErrorBase = std::int32_t(0x80040000u);
    static constexpr std::int32_t TooManyClosing = ObjectErrorBase + 1001;
    static constexpr std::int32_t MissingClosing = ObjectErrorBase + 1002;
    static constexpr std::int32_t NotAnInteger = ObjectErrorBase + 1001;

private:
    std::int32_t m_number;
    std::string m_source;
    std::string m_description;
};

// The value of the expression; blanks (spaces) are ignored and an empty text is 0.
// Throws EvalError.
double EvaluateExpression(std::string_view text);

// The product of the whole numbers from 2 up to the value (1 for 0, 1 and negative whole
// numbers). Throws EvalError when the value is not a whole number or the product overflows.
double Factorial(double value);

// The sign the evaluator reads for the number games' operator codes: 1 "+", 2 "-", 3 "*",
// any other "/".
const char *OperatorSign(int op);

// A number as the evaluator quotes it: up to 15 significant digits, no trailing zeros
// ("2.5", "-3", "1E+20").
std::string GeneralText(double value);

} // namespace kgame
