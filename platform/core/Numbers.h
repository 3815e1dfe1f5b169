#pragma once
// Number reading and rounding shared by the host, the games and the sudoku.
#include <QString>
#include <cstdint>

namespace kel {

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// RoundHalfEven, then into 32 bits. Throws kel::Error (Overflow) outside that range.
int32_t RoundToInt32(double value);

// RoundHalfEven, then clamped into 32 bits; NaN gives 0. For pixel sizes and plug-in
// replies, where a wild value must not fail (RoundToInt32 raises Overflow instead).
int32_t RoundToInt32Clamped(double value);

// The leading number of a text: leading blanks skipped, then a decimal number (sign,
// digits, full stop, exponent) or &H / &O with hexadecimal / octal digits, read up to
// the first character that does not fit. Text without a leading number gives 0.
double LeadingNumber(const QString &text);

// LeadingNumber rounded into 32 bits, halves to even. Throws kel::Error (Overflow).
int32_t LeadingInt(const QString &text);

// A number another program sent (a score, a progress): LeadingNumber rounded halves to
// even and clamped into 32 bits; no finite number gives 0. Never fails.
int32_t LeadingIntClamped(const QString &text);

// Whole-text conversion: the text (blanks around it allowed) must be one number;
// rounded halves to even. Throws kel::Error (TypeMismatch or Overflow) otherwise.
int32_t StrictInt(const QString &text);

// True exactly for "True" and "1": case-sensitive, nothing trimmed.
bool StrToBool(const QString &text);

} // namespace kel
