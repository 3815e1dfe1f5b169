#include "core/Numbers.h"

#include "core/Error.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <limits>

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

    QByteArray text;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        text.append(char(s[i++].unicode()));
    qsizetype intDigits = 0, fracDigits = 0;
    while (i < n && s[i] >= u'0' && s[i] <= u'9') {
        text.append(char(s[i++].unicode()));
        ++intDigits;
    }
    if (i < n && s[i] == u'.') {
        qsizetype j = i + 1;
        QByteArray frac(".");
        while (j < n && s[j] >= u'0' && s[j] <= u'9') {
            frac.append(char(s[j++].unicode()));
            ++fracDigits;
        }
        if (intDigits > 0 || fracDigits > 0) {
            text.append(frac);
            i = j;
        }
    }
    if (intDigits == 0 && fracDigits == 0)
        return false;
    if (i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        qsizetype j = i + 1;
        QByteArray exp("e");
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            exp.append(char(s[j++].unicode()));
        qsizetype expDigits = 0;
        while (j < n && s[j] >= u'0' && s[j] <= u'9') {
            exp.append(char(s[j++].unicode()));
            ++expDigits;
        }
        if (expDigits > 0) {
            text.append(exp);
            i = j;
        }
    }
    // Never strtod: it follows the desktop's LC_NUMERIC, and a full stop is always the
    // decimal point here. from_chars takes no leading '+', which the sign step above may add.
    const char *first = text.constData();
    if (*first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, text.constData() + text.size(), out);
    if (ec == std::errc::result_out_of_range) {
        // Too large: an infinity of the right sign (Overflow when rounded); too small: 0.
        const bool tiny = text.contains("e-");
        out = tiny ? 0.0 : (text.startsWith('-') ? -HUGE_VAL : HUGE_VAL);
    }
    (void)end;
    pos = i;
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
    if (!(r >= static_cast<double>(std::numeric_limits<int32_t>::min())
          && r <= static_cast<double>(std::numeric_limits<int32_t>::max())))
        throw overflow();
    return static_cast<int32_t>(r);
}

int32_t RoundToInt32Clamped(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(std::clamp(RoundHalfEven(value), static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

double LeadingNumber(const QString &text)
{
    qsizetype pos = skipBlanks(text, 0);
    double value = 0;
    return readNumber(text, pos, value) ? value : 0.0;
}

int32_t LeadingInt(const QString &text)
{
    return RoundToInt32(LeadingNumber(text));
}

int32_t LeadingIntClamped(const QString &text)
{
    const double value = LeadingNumber(text);
    return std::isfinite(value) ? RoundToInt32Clamped(value) : 0;
}

int32_t StrictInt(const QString &text)
{
    qsizetype pos = skipBlanks(text, 0);
    double value = 0;
    if (!readNumber(text, pos, value) || skipBlanks(text, pos) != text.size())
        throw Error(Error::TypeMismatch, QString(), QStringLiteral("Type mismatch"));
    return RoundToInt32(value);
}

bool StrToBool(const QString &text)
{
    return text == QLatin1String("True") || text == QLatin1String("1");
}

} // namespace kel
