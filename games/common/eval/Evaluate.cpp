/*
 * Evaluates an arithmetic text to a double by recursive splitting. Each call scans its own text
 * for the operator of lowest rank outside brackets, taking the rightmost among equals, and
 * evaluates both sides. A text with no such operator is read as a bracketed text, a signed text, a
 * named function call or a decimal constant. Every failure is thrown as an EvalError, and every
 * result that leaves the finite range becomes Overflow.
 */
#include "Evaluate.h"

#include <cctype>
#include "core/DecimalText.h"
#include "core/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kgame {

namespace {

constexpr const char *EvalSource = "EvaluateExpression";
// Positions were once counted in 16 bits; longer texts are refused rather than scanned.
constexpr std::size_t MaxLength = 32767;
// Each bracket, sign or operator level is one nested call; this keeps a hostile text from
// running the stack out.
constexpr int MaxDepth = 1000;

[[noreturn]] void Raise(std::int32_t number, const char *source, const std::string &description)
{
    throw EvalError(number, source, description);
}

[[noreturn]] void RaiseOverflow() { Raise(EvalError::Overflow, EvalSource, "Overflow"); }
[[noreturn]] void RaiseDivisionByZero() { Raise(EvalError::DivisionByZero, EvalSource, "Division by zero"); }
[[noreturn]] void RaiseInvalidArgument()
{
    Raise(EvalError::InvalidArgument, EvalSource, "Invalid procedure call or argument");
}

// Results that left the doubles' finite range are overflows, never silent infinities.
double Checked(double value)
{
    if (!std::isfinite(value))
        RaiseOverflow();
    return value;
}

// Halves round to even first, so 2.5 gives 2 and 3.5 gives 4. The negated test also sends NaN to
// Overflow.
std::int32_t ToInt32(double value)
{
    const double r = kel::RoundHalfEven(value);
    if (!(r >= double(std::numeric_limits<std::int32_t>::min()) &&
          r <= double(std::numeric_limits<std::int32_t>::max())))
        RaiseOverflow();
    return std::int32_t(r);
}

// A higher rank binds tighter. In 1+2*3 the '+' splits the text, and the product is worked inside
// its right side. A rank of 0 means the character is not an operator.
int Rank(char c)
{
    switch (c) {
    case '^': return 9;
    case '*': case '/': return 8;
    case '\\': return 6;
    case '%': return 5;
    case '+': case '-': return 4;
    default: return 0;
    }
}

// Digits with an optional decimal point and exponent, nothing else.
bool ParseConstant(std::string_view text, double &out)
{
    std::size_t i = 0, digits = 0;
    const auto digitRun = [&] {
        std::size_t n = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++n;
        }
        return n;
    };
    digits += digitRun();
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += digitRun();
    }
    // A lone '.' or an exponent with no mantissa, such as 'e5', is not a constant.
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        // Texts such as '1e' and '1e+' are refused.
        if (digitRun() == 0)
            return false;
    }
    if (i != text.size())
        return false;
    // Never strtod: a full stop is the decimal point whatever the desktop's locale says.
    std::size_t used = 0;
    return kel::ReadDecimal(text, used, out);
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "..." + std::string chains.
std::string Said(std::string_view before, std::string_view text, std::string_view after)
{
    std::string out;
    out.reserve(before.size() + text.size() + after.size() + 2);
    out.append(before).append(1, '\'').append(text).append(1, '\'').append(after);
    return out;
}

// 2^-1 gives 0.5. (-8)^0.5 is refused as an invalid argument, and 0^-1 is a division by zero.
double Power(double base, double exponent)
{
    if (base < 0 && exponent != std::floor(exponent))
        RaiseInvalidArgument();
    if (base == 0 && exponent < 0)
        RaiseDivisionByZero();
    return Checked(std::pow(base, exponent));
}

// 5/0 raises DivisionByZero, while 0/0 raises Overflow. A finite quotient too large for a double
// also becomes Overflow.
double Divide(double left, double right)
{
    if (right == 0) {
        if (left == 0)
            RaiseOverflow(); // 0/0 has no value at all
        RaiseDivisionByZero();
    }
    return Checked(left / right);
}

// `shown` is the text as this call's caller gave it, for the error descriptions.
double Evaluate(std::string_view expr, int depth, std::string_view shown);
double Evaluate(std::string_view expr, int depth) { return Evaluate(expr, depth, expr); }

double Apply(char op, std::string_view left, std::string_view right, int depth)
{
    // Both sides are rounded to 32-bit whole numbers first. So 7.6\2 is worked as 8\2 = 4, and
    // 7%-2 gives 1, because the remainder takes the sign of the left side.
    if (op == '\\' || op == '%') {
        const std::int32_t a = ToInt32(Evaluate(left, depth));
        const std::int32_t b = ToInt32(Evaluate(right, depth));
        if (b == 0)
            RaiseDivisionByZero();
        // Worked in 64 bits: the smallest 32-bit number divided by -1 leaves the range.
        const std::int64_t quotient = std::int64_t(a) / b;
        if (op == '%')
            return double(std::int64_t(a) % b);
        if (quotient > std::numeric_limits<std::int32_t>::max())
            RaiseOverflow();
        return double(quotient);
    }
    // The right side is evaluated before the left, so when both hold errors, the right one is
    // raised.
    const double b = Evaluate(right, depth);
    const double a = Evaluate(left, depth);
    switch (op) {
    case '^': return Power(a, b);
    case '*': return Checked(a * b);
    case '/': return Divide(a, b);
    case '+': return Checked(a + b);
    // Of the operators Rank knows, only '-' reaches this default.
    default: return Checked(a - b);
    }
}

bool Function(std::string_view name, double argument, double &out)
{
    // Names match without regard to case, so 'SQR(9)' gives 3. sin, cos and tan take their
    // argument in radians.
    std::string lower(name);
    for (char &c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "sin")
        out = std::sin(argument);
    else if (lower == "cos")
        out = std::cos(argument);
    else if (lower == "tan")
        out = Checked(std::tan(argument));
    else if (lower == "sqr") {
        if (argument < 0)
            RaiseInvalidArgument();
        out = std::sqrt(argument);
    } else if (lower == "factorial")
        out = Factorial(argument);
    else
        return false;
    return true;
}

double Evaluate(std::string_view expr, int depth, std::string_view shown)
{
    // An empty text reads 0, so '5+' gives 5 and '()' gives 0.
    if (expr.empty())
        return 0;
    // depth is passed by value, so it counts how deeply this call is nested, not how many calls
    // were made.
    if (++depth > MaxDepth)
        Raise(EvalError::OutOfStack, EvalSource, "Out of stack space");

    int level = 0;
    // unary means the next '+' or '-' is a sign, not an operator. It is true at the start, after
    // '(' and after any operator. In 2*-3 the '-' is not a split point, '*' splits, and the result
    // is -6.
    bool unary = true;
    // 11 is above every rank, so the first operator found always qualifies.
    int bestRank = 11;
    std::size_t split = std::string_view::npos;
    for (std::size_t i = 0; i < expr.size(); ++i) {
        const char c = expr[i];
        if (c == '(') {
            ++level;
            unary = true;
        } else if (c == ')') {
            if (--level < 0)
                Raise(EvalError::TooManyClosing, EvalSource, Said("Too many )s in ", shown, ""));
            unary = false;
        } else if (level > 0) {
            unary = false;
        } else if (const int rank = Rank(c); rank != 0) {
            const bool sign = c == '+' || c == '-';
            // Because of <=, a later operator of equal rank takes the split. So 8-3-2 works as
            // (8-3)-2 = 3, and 2^3^2 as (2^3)^2 = 64.
            if (!(sign && unary) && rank <= bestRank) {
                bestRank = rank;
                split = i;
            }
            unary = true;
        } else {
            unary = false;
        }
    }
    // An unclosed '(' is caught on the first scan over the whole text, before any splitting.
    if (level > 0)
        Raise(EvalError::MissingClosing, EvalSource, Said("Missing ) in ", shown, ""));

    if (split != std::string_view::npos)
        return Apply(expr[split], expr.substr(0, split), expr.substr(split + 1), depth);

    // This is reached only when no operator stands outside brackets, so '(1+2)' loses its outer
    // brackets and its inside is evaluated anew.
    if (expr.front() == '(' && expr.back() == ')')
        return Evaluate(expr.substr(1, expr.size() - 2), depth);
    // A leading sign skipped by the scan is handled here. '-(2+3)' gives -5 and '--4' gives 4.
    if (expr.front() == '-')
        return -Evaluate(expr.substr(1), depth);
    if (expr.front() == '+')
        return Evaluate(expr.substr(1), depth);
    // The name is the text before the first '(', and the argument runs from there to the final
    // ')'. 'sin(0)', at six characters, is the shortest text that qualifies.
    if (expr.back() == ')' && expr.size() > 5) {
        if (const std::size_t open = expr.find('('); open != std::string_view::npos) {
            // The argument is evaluated before the name is looked up, so an error inside it is
            // raised even under an unknown name.
            const double argument = Evaluate(expr.substr(open + 1, expr.size() - open - 2), depth);
            double value = 0;
            if (Function(expr.substr(0, open), argument, value))
                return value;
        }
    }
    double value = 0;
    // Texts such as 'x', '1,5' and 'foo(1)' end here as TypeMismatch.
    if (!ParseConstant(expr, value))
        Raise(EvalError::TypeMismatch, EvalSource, Said("Error evaluating ", shown, " as a constant."));
    return Checked(value);
}

} // namespace

// The description serves both as what() and as the error's own description.
EvalError::EvalError(std::int32_t number, std::string source, std::string description)
    : std::runtime_error(description), m_number(number), m_source(std::move(source)),
      m_description(std::move(description))
{
}

double EvaluateExpression(std::string_view text)
{
    // Only spaces are removed. A tab stays in the text and makes the part that holds it fail as a
    // constant.
    std::string expr;
    expr.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            expr.push_back(c);
    // The limit is checked after the spaces are removed, so a text counts only its other
    // characters.
    if (expr.size() > MaxLength)
        RaiseOverflow();
    // The top call quotes `text` as given, spaces included. Deeper calls quote only their own
    // part.
    return Evaluate(expr, 0, text);
}

double Factorial(double value)
{
    // Because ToInt32 rounds halves to even, 2.5 compares unequal to 2 and is refused. A value
    // beyond 32 bits raises Overflow before the whole-number test.
    if (value != double(ToInt32(value)))
        Raise(EvalError::NotAnInteger, "Factorial",
              std::string("Argument must be an integer in Factorial(").append(GeneralText(value)).append(")"));
    double result = 1;
    // 0, 1 and every negative whole number give 1. 170! stays finite, and 171! raises Overflow.
    while (value > 1) {
        result = Checked(result * value);
        value -= 1;
    }
    return result;
}

std::string GeneralText(double value)
{
    // As "%.15G" writes it, but with a full stop whatever the desktop's locale.
    char buffer[40];
    // Precision is 15 in general form. 0.1 writes as '0.1', and 1e20 as '1E+20' after
    // upper-casing.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char &c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// 1, 2 and 3 give '+', '-' and '*'. Every other value, including 0 and negatives, gives '/'.
const char *OperatorSign(int op)
{
    switch (op) {
    case 1: return "+";
    case 2: return "-";
    case 3: return "*";
    default: return "/";
    }
}

} // namespace kgame
