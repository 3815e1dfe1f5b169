/*
 * Turns text into numbers and rounds doubles into 32-bit integers. readNumber is the single
 * parser: it reads &H and &O literals itself and hands any decimal run to ReadDecimal.
 * LeadingNumber, LeadingInt, LeadingIntClamped and StrictInt each skip leading blanks and call it;
 * they differ only in what they allow after the number and in what they do with a value out of
 * range. Every rounding goes through RoundHalfEven, after which RoundToInt32 throws Overflow and
 * RoundToInt32Clamped saturates.
 */
#include "core/Numbers.h"

#include "core/DecimalText.h"
#include "core/Error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace kel {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

int digitOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads a number starting at pos; returns false when there is none. On success pos is
// just past the last character that belongs to it.
bool readNumber(const QString &s, qsizetype &pos, double &out)
{
    const qsizetype n = s.size();
    qsizetype i = pos;
    // Only & followed by H or O, in either case, starts a literal here; & followed by any other
    // character is no number at all.
    if (i + 1 < n && s[i] == u'&') {
        const QChar kind = s[i + 1].toUpper();
        const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (base == 0)
            return false;
        i += 2;
        uint64_t v = 0;
        int digits = 0;
        bool tooBig = false;
        while (i < n) {
            const int d = digitOf(s[i]);
            if (d < 0 || d >= base)
                break;
            // Once v is above a sixteenth of the 64-bit maximum, one more digit may overflow, so
            // the value becomes infinity. The loop still consumes the remaining digits, so pos
            // ends past all of them.
            if (v > (std::numeric_limits<uint64_t>::max() >> 4))
                tooBig = true;
            v = v * base + d;
            ++digits;
            ++i;
        }
        if (digits == 0)
            return false;
        // Short hexadecimal and octal literals are signed 16- or 32-bit values, as the
        // settings files were written for.
        double value;
        // Worked cases: &HFFFF has four digits and value 65535, so it reads as the 16-bit value
        // -1, while &H0FFFF has five digits and gives 65535. &O177777 (six digits) also gives -1.
        // &HFFFFFFFF gives -1 through the 32-bit branch, and &H100000000 stays 4294967296.
        if (tooBig)
            value = std::numeric_limits<double>::infinity();
        else if (v <= 0xFFFF && (base == 16 ? digits <= 4 : digits <= 6))
            value = static_cast<int16_t>(static_cast<uint16_t>(v));
        else if (v <= 0xFFFFFFFFull)
            value = static_cast<int32_t>(static_cast<uint32_t>(v));
        else
            value = static_cast<double>(v);
        out = value;
        pos = i;
        return true;
    }

    // Hand the run of characters a decimal number can hold to the Qt-free reader.
    std::string ascii;
    constexpr std::string_view decimalChars("+-.0123456789eEdD");
    // Only ASCII characters from the set are gathered, and the first other character ends the run,
    // so "12abc" hands "12" to ReadDecimal. The run may hold characters ReadDecimal does not take;
    // used reports how far it got.
    for (qsizetype k = i; k < n && s[k].unicode() < 0x80; ++k) {
        if (decimalChars.find(char(s[k].unicode())) == decimalChars.npos)
            break;
        ascii += char(s[k].unicode());
    }
    std::size_t used = 0;
    if (!ReadDecimal(ascii, used, out))
        return false;
    pos = i + qsizetype(used);
    return true;
}

qsizetype skipBlanks(const QString &s, qsizetype pos)
{
    while (pos < s.size() && isBlank(s[pos]))
        ++pos;
    return pos;
}

Error overflow()
{
    return Error(Error::Overflow, QString(), QStringLiteral("Overflow"));
}

} // namespace

double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    // The fraction above the floor decides the result, and only an exact half is settled by
    // parity. For -2.5, lower is -3 and diff is 0.5; fmod(-3, 2) is -1, so the result is -2.
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

int32_t RoundToInt32(double value)
{
    const double r = RoundHalfEven(value);
    // The range test is negated so that NaN fails it too, because every comparison with NaN is
    // false. Infinities fail it as well.
    if (!(r >= static_cast<double>(std::numeric_limits<int32_t>::min())
          && r <= static_cast<double>(std::numeric_limits<int32_t>::max())))
        throw overflow();
    return static_cast<int32_t>(r);
}

int32_t RoundToInt32Clamped(double value)
{
    if (std::isnan(value))
        return 0;
    // NaN was handled above because clamp cannot order it; infinities saturate at the bounds.
    return static_cast<int32_t>(std::clamp(RoundHalfEven(value), static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

double LeadingNumber(const QString &text)
{
    qsizetype pos = skipBlanks(text, 0);
    double value = 0;
    // Text without a leading number, empty text included, gives 0.
    return readNumber(text, pos, value) ? value : 0.0;
}

int32_t LeadingInt(const QString &text)
{
    return RoundToInt32(LeadingNumber(text));
}

int32_t LeadingIntClamped(const QString &text)
{
    const double value = LeadingNumber(text);
    // An infinity here, such as from an over-long &H literal, gives 0 rather than the saturated
    // bound that RoundToInt32Clamped would give.
    return std::isfinite(value) ? RoundToInt32Clamped(value) : 0;
}

int32_t StrictInt(const QString &text)
{
    qsizetype pos = skipBlanks(text, 0);
    double value = 0;
    // Only blanks may follow the number: " 12 " passes, while "12x" and text with no number throw
    // TypeMismatch.
    if (!readNumber(text, pos, value) || skipBlanks(text, pos) != text.size())
        throw Error(Error::TypeMismatch, QString(), QStringLiteral("Type mismatch"));
    return RoundToInt32(value);
}

bool StrToBool(const QString &text)
{
    return text == QLatin1String("True") || text == QLatin1String("1");
}

} // namespace kel
