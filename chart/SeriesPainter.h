#pragma once
// The chart's series laid onto its picture in order: each line as a run of segments and
// filled spans, then its symbol at each point. The pixels are those the painter gives when
// it draws each piece in turn.
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <vector>

class QPainter;

namespace plessa {

// Symbol 1 to 6 around `c`, reaching `s` pixels from it, with the painter's pen and brush.
// A negative `s` reaches as far with the corners the other way round (a triangle turns over).
void DrawSymbol(QPainter &p, int symbol, int s, QPointF c);

// The pixels of a symbol that are not clear, premultiplied, by their place in the symbol.
struct StampPixel {
    int dx, dy;
    quint32 argb;
};

// One series as it is painted: its line as steps in order (a segment, or a run of whole
// pixels where a thick line runs straight down a column), then its symbol at each point.
struct SeriesStrokes {
    struct Step {
        QLineF line;
        QRect fill;   // empty for a segment
    };
    QPen pen;
    QColor colour;
    std::vector<Step> steps;
    QImage symbol;
    std::vector<StampPixel> symbolInk;
    QPoint symbolOffset;
    std::vector<QPoint> at;
    // A symbol too large to stamp is painted at each point instead.
    int bigSymbol = 0, bigSymbolSize = 0;
};

// Paints the series in order, leaving out what later pieces cover.
void PaintSeries(QImage &picture, const std::vector<SeriesStrokes> &all);

} // namespace plessa
