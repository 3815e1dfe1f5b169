#pragma once
// The decimal reading under kel::LeadingNumber, free of Qt so that Qt-free code (the sudoku
// engine) reads numbers the same way. Never strtod: it follows the desktop's LC_NUMERIC,
// and a full stop is always the decimal point here.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace kel {

// Reads a decimal number at `pos`: an optional sign, digits with an optional full stop and
// more digits (at least one digit in all), an optional exponent (e, E, d or D, a sign,
// digits). Returns false when there is none there. On success `pos` is just past the last
// character that belongs to it; a value too large is an infinity of its sign, one too small 0.
inline bool ReadDecimal(std::string_view s, std::size_t &pos, double &out)
{
    const auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    std::size_t i = pos;
    std::string text;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        text += s[i++];
    // The power of ten of the first significant digit, when there is one: it alone tells
    // a value too large from one too small once the exponent is added.
    std::size_t intDigits = 0, fracDigits = 0;
    long long leadPower = 0;
    bool significant = false;
    for (; digit(i); ++i, ++intDigits) {
        text += s[i];
        if (significant)
            ++leadPower;
        else if (s[i] != '0')
            significant = true;
    }
    if (i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        std::string frac(".");
        for (; digit(j); ++j, ++fracDigits) {
            frac += s[j];
            if (!significant && s[j] != '0') {
                significant = true;
                leadPower = -static_cast<long long>(fracDigits) - 1;
            }
        }
        if (intDigits > 0 || fracDigits > 0) {
            text += frac;
            i = j;
        }
    }
    if (intDigits == 0 && fracDigits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exp("e");
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp += s[j++];
        const bool negative = exp.back() == '-';
        std::size_t expDigits = 0;
        long long power = 0;
        for (; digit(j); ++j, ++expDigits) {
            exp += s[j];
            if (power < 1'000'000'000)
                power = power * 10 + (s[j] - '0');
        }
        if (expDigits > 0) {
            text += exp;
            i = j;
            leadPower += negative ? -power : power;
        }
    }
    // from_chars takes no leading '+'.
    const char *first = text.data();
    if (*first == '+')
        ++first;
    const auto result = std::from_chars(first, text.data() + text.size(), out);
    if (result.ec == std::errc::result_out_of_range) {
        const bool tiny = leadPower < 0;
        out = tiny ? 0.0 : (text[0] == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    pos = i;
    return true;
}

} // namespace kel
