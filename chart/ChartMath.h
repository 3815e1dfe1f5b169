#pragma once
// The chart's arithmetic: rounding, data extents, the Y autoscale, paging and zoom, axis
// steps, key cells and label texts. No widgets; the renderer and the control build on it.
#include "PlessaExport.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace plessa {

// A colour as the window toolkit stores it: 0x00BBGGRR, or a system colour when the top
// bit is set (0x8000000F button face, 0x80000012 button text, ...).
using OleColor = std::uint32_t;

// A Y value at or below this marks a missing point.
inline constexpr double MissingLimit = -1e36;
// What the host writes for a missing point.
inline constexpr double Missing = -1e37;

// The colour a colour value stands for; system colours get their classic values.
PLESSA_EXPORT QColor ToQColor(OleColor colour);

struct Extents {
    double xmin = 1e36, xmax = -1e36, ymin = 1e36, ymax = -1e36;
};

// Widens the extents by one series. Under even spread a point's X is its index.
// Missing Y values count for X only. Walks the indices both arrays have.
PLESSA_EXPORT void AddToExtents(Extents &e, const std::vector<double> &x,
                                const std::vector<double> &y, int lowerBound, bool evenSpread);

struct Range {
    double min = 0, max = 0;
    bool operator==(const Range &) const = default;
};

// The Y range fitted to the data on multiples of the spacing, with headroom above the
// largest value; nothing when there is no spread of values or the spacing rounds to 0.
PLESSA_EXPORT std::optional<Range> AutoscaleY(double dataYmin, double dataYmax, double spacing);

// The X view after a press on navigation button `index` (0 first page, 1 previous,
// 2 next, 3 last, 4 zoom in, 5 zoom out), kept inside the data; nothing for other indices.
PLESSA_EXPORT std::optional<Range> Navigate(int index, Range view, double dataXmin,
                                            double dataXmax, bool evenSpread);

// The label positions from `from` towards `to` in steps of `step`. A zero step, a step
// pointing away from `to`, one too small to move the value, or more than `maxCount`
// positions give none, so a bad spacing never loops.
PLESSA_EXPORT std::vector<double> AxisSteps(double from, double to, double step,
                                            int maxCount = 2000);

// Key cell i (1-based) of n across the plot from plotLeft to plotRight.
PLESSA_EXPORT QRect KeyCell(int i, int n, double plotLeft, double plotRight);

// A value written with a number or date pattern ("0", "0.0", "#,##0", "dd-mmm-yy", ...).
// Dates are day numbers: days since 30 December 1899, the time of day as the fraction.
PLESSA_EXPORT QString FormatLabel(double value, const QString &pattern);

} // namespace plessa
