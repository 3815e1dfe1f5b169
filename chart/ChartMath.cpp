/*
 * Turns chart values into what the chart shows: colour values into QColor, series into data
 * extents, extents into a Y range on whole spacings, button presses into an X view kept inside the
 * data, and axes and key into positions and cells. FormatLabel writes a value through a pattern.
 * IsDatePattern decides whether FormatDate or FormatNumber writes it. None of these functions
 * keeps state between calls.
 */
#include "ChartMath.h"

#include "core/Numbers.h"

#include "core/DateFormat.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <limits>

namespace plessa {

QColor ToQColor(OleColor colour)
{
    // The top bit marks a system colour; its low byte picks the entry, and any entry not listed
    // gives black.
    if (colour & 0x80000000u) {
        switch (colour & 0xFFu) {
        case 5: return QColor(255, 255, 255);   // window background
        case 8: return QColor(0, 0, 0);         // window text
        case 15: return QColor(240, 240, 240);  // button face
        case 18: return QColor(0, 0, 0);        // button text
        case 16: return QColor(160, 160, 160);  // button shadow
        case 20: return QColor(255, 255, 255);  // button highlight
        default: return QColor(0, 0, 0);
        }
    }
    // The low byte is red, the next green, the next blue: 0x0000FF80 gives red 128, green 255,
    // blue 0.
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

void AddToExtents(Extents &e, const std::vector<double> &x, const std::vector<double> &y,
                  int lowerBound, bool evenSpread)
{
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t k = 0; k < n; ++k) {
        // Under even spread a point's X is its position: lower bound 1 and k = 2 give X 3.
        const double cx = evenSpread ? double(lowerBound + int(k)) : x[k];
        if (cx < e.xmin)
            e.xmin = cx;
        if (cx > e.xmax)
            e.xmax = cx;
        if (y[k] > MissingLimit) {
            if (y[k] < e.ymin)
                e.ymin = y[k];
            if (y[k] > e.ymax)
                e.ymax = y[k];
        }
    }
}

std::optional<Range> AutoscaleY(double dataYmin, double dataYmax, double spacing)
{
    // A NaN bound also fails this test and returns nothing.
    if (!(dataYmin < dataYmax))
        return std::nullopt;
    // The arithmetic is on 32-bit whole numbers; values beyond them leave the range alone.
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // With Y from 3 to 47 and spacing 10, step is 10, a is 3 and b is 57. Whole-number division
    // gives 0 and 5, so the range is 0 to 50. A spacing of 0.5 rounds to step 0 and gives nothing.
    const double step = kel::RoundHalfEven(spacing);
    const double a = kel::RoundHalfEven(dataYmin), b = kel::RoundHalfEven(dataYmax + spacing);
    if (!(step >= lo && step <= hi && a >= lo && a <= hi && b >= lo && b <= hi) || step == 0)
        return std::nullopt;
    const auto s = std::int64_t(step);
    return Range{double(std::int64_t(a) / s) * spacing, double(std::int64_t(b) / s) * spacing};
}

std::optional<Range> Navigate(int index, Range view, double dataXmin, double dataXmax,
                              bool evenSpread)
{
    const double range = view.max - view.min;
    double newMin = view.min, newMax = view.max;
    switch (index) {
    case 0: newMin = dataXmin; newMax = dataXmin + range; break;
    case 1: newMin = view.min - range; newMax = view.min; break;
    case 2: newMin = view.max; newMax = view.max + range; break;
    case 3: newMax = dataXmax; newMin = dataXmax - range; break;
    case 4:
        // Zooming in takes a quarter off each side: 0..100 becomes 25..75. Zooming out by half a
        // range on each side undoes it.
        if (range > 4) {
            newMin = view.min + range / 4;
            newMax = view.max - range / 4;
        }
        break;
    case 5: newMin = view.min - range / 2; newMax = view.max + range / 2; break;
    default: return std::nullopt;
    }
    if (evenSpread) {
        // Snaps to whole positions, rounding up only from .6: 12.5 gives 12 and 12.6 gives 13.
        newMin = std::floor(newMin + 0.4);
        newMax = std::floor(newMax + 0.4);
    }
    // A view past the start slides right and keeps its width, cut at the data's end. With data
    // 0..100, "previous" from 10..30 gives -10..10, which becomes 0..20.
    if (newMin < dataXmin) {
        newMax += dataXmin - newMin;
        if (newMax > dataXmax)
            newMax = dataXmax;
        newMin = dataXmin;
    }
    if (newMax > dataXmax) {
        newMin -= newMax - dataXmax;
        if (newMin < dataXmin)
            newMin = dataXmin;
        newMax = dataXmax;
    }
    // Data narrower than any view (one position) would leave an empty view and nothing
    // drawn: the view that shows it stays. With no point at all the view takes the empty
    // extents, and the chart then shows no X labels.
    if (!(newMax > newMin) && view.max > view.min && dataXmin <= dataXmax)
        return view;
    return Range{newMin, newMax};
}

std::vector<double> AxisSteps(double from, double to, double step, int maxCount)
{
    std::vector<double> out;
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || step == 0)
        return out;
    if (step > 0 ? from > to : from < to)
        return out;
    // The count is checked before the loop, so a huge span costs no iterations.
    if ((to - from) / step > maxCount)
        return out;
    for (double v = from; step > 0 ? v <= to : v >= to; v += step) {
        // A step too small to move v, or one position too many, gives no steps at all rather than
        // a partial list.
        if (v + step == v || int(out.size()) >= maxCount)
            return {};
        out.push_back(v);
    }
    return out;
}

QRect KeyCell(int i, int n, double plotLeft, double plotRight)
{
    // Plot 50 to 450 with n = 4 and i = 2 gives left 150 and right 245. The 5 taken off the right
    // leaves a gap before the next cell.
    const int left = int(kel::RoundHalfEven((plotRight - plotLeft) * (i - 1) / n + plotLeft));
    const int right = int(kel::RoundHalfEven((plotRight - plotLeft) * i / n + plotLeft - 5));
    return QRect(QPoint(left, 10), QPoint(right, 30));
}

namespace {

bool IsDatePattern(const QString &p)
{
    bool quoted = false;
    for (QChar c : p) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && QString("dmyhnsDMYHNS").contains(c))
            return true;
    }
    return false;
}

QString FormatDate(double value, const QString &p)
{
    const QDate base(1899, 12, 30);
    const double whole = std::floor(value);
    // Day counts beyond three million give an empty label.
    if (!std::isfinite(value) || std::abs(whole) > 3e6)
        return QString();
    const QDate date = base.addDays(qint64(whole));
    // The fraction becomes seconds (0.5 gives 12:00). A fraction that rounds to a whole day wraps
    // to midnight of the same date.
    const QTime time = QTime(0, 0).addSecs(int(kel::RoundHalfEven((value - whole) * 86400.0)) % 86400);
    // English names, as every other date the program shows.
    return kel::FormatDateTime(date, time, p);
}

QString FormatNumber(double value, const QString &p)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (p.isEmpty())
        return QString::number(value, 'g', 15);
    // The digit body runs from the first 0 or # to the last of 0, #, '.' and ','. What lies before
    // it and after it is literal text.
    const int firstDigit = p.indexOf(QRegularExpression("[0#]"));
    if (firstDigit < 0)
        return p;
    int lastDigit = firstDigit;
    for (int i = firstDigit; i < p.size(); ++i)
        if (QString("0#.,").contains(p[i]))
            lastDigit = i;
    const QString body = p.mid(firstDigit, lastDigit - firstDigit + 1);
    QString prefix = p.left(firstDigit), suffix = p.mid(lastDigit + 1);
    prefix.remove('"');
    suffix.remove('"');
    if (suffix.contains('%'))
        value *= 100;
    const int dot = body.indexOf('.');
    // Commas after the point don't count as decimals: "#,##0.00" gives 2 decimals, with grouping.
    const int decimals = dot < 0 ? 0 : int(body.size() - dot - 1 - body.mid(dot + 1).count(','));
    const bool grouped = body.left(dot < 0 ? body.size() : dot).contains(',');
    // Halves go away from zero, as the platform's number formatting does.
    const double scale = std::pow(10.0, decimals);
    // The magnitude is rounded and the sign is added back later. With "0.00", -0.004 gives "0.00"
    // with no minus.
    const double rounded = std::round(std::abs(value) * scale) / scale;
    QString digits = QString::number(rounded, 'f', decimals);
    if (grouped) {
        const int intEnd = digits.indexOf('.') < 0 ? digits.size() : digits.indexOf('.');
        // A comma every three digits, counted back from the point: 1234567.891 with "#,##0.00"
        // gives "1,234,567.89".
        for (int i = intEnd - 3; i > 0; i -= 3)
            digits.insert(i, ',');
    }
    const bool negative = value < 0 && rounded != 0;
    // The minus goes before the prefix: -5 with "$0" gives "-$5".
    return (negative ? "-" : "") + prefix + digits + suffix;
}

} // namespace

QString FormatLabel(double value, const QString &pattern)
{
    return IsDatePattern(pattern) ? FormatDate(value, pattern) : FormatNumber(value, pattern);
}

} // namespace plessa
