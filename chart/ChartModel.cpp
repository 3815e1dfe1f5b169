#include "ChartModel.h"

#include "SeriesPainter.h"
#include "core/Numbers.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace plessa {

namespace {

// Pixel positions of far-off values are kept in a range the painter can take. Halves go
// to the even pixel, as kel::RoundHalfEven has it, written out here: every point of every
// series passes through.
int Pixel(double v)
{
    v = std::clamp(v, -1.0e6, 1.0e6);
    const double lower = std::floor(v), diff = v - lower;
    if (diff < 0.5)
        return int(lower);
    if (diff > 0.5)
        return int(lower) + 1;
    return std::fmod(lower, 2.0) == 0.0 ? int(lower) : int(lower) + 1;
}

// The smallest rectangle holding every pixel of `image` that is not fully clear.
QRect InkBox(const QImage &image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool HasSymbol(const CTimeSeries &s)
{
    return s.ShowSymbol() && s.Symbol() >= 1 && s.Symbol() <= 6;
}

// X labels start this far below the X axis; one written downwards starts this far right
// of its tick; Y labels end this far left of the Y axis.
constexpr int XLabelDrop = 7, DownLabelShift = 10, YLabelGap = 5;
// The widest pen the platform makes (its widths are 16-bit).
constexpr int MaxPenWidth = 32767;
// Symbols up to this far from their centre are painted once and stamped; larger ones are
// painted at each point, so no stamp needs more memory than the picture.
constexpr int MaxStampHalf = 64;

// The line of `text` with its top left at (0, 0), widened to where its glyphs reach.
QRect TextBox(const QFontMetrics &fm, const QString &text)
{
    const QRect line(0, 0, fm.horizontalAdvance(text), fm.height());
    return line.united(fm.boundingRect(text).translated(0, fm.ascent()));
}

// From a label's own frame to the picture's, for a label written downwards from `at`.
QTransform Downwards(QPoint at)
{
    QTransform t;
    t.translate(at.x(), at.y());
    t.rotate(90);
    return t;
}

} // namespace

std::shared_ptr<CTimeSeries> ChartModel::AddTimeSeries(const QString &title, const QString &key)
{
    auto series = std::make_shared<CTimeSeries>();
    series->SetTitle(title);
    const QString k = (key.isEmpty() ? title : key).toCaseFolded();
    std::erase_if(m_Series, [&](const Entry &e) { return e.key == k; });
    m_Series.push_back({k, series});
    return series;
}

Extents ChartModel::DataExtents() const
{
    Extents e;
    for (const Entry &entry : m_Series)
        AddToExtents(e, entry.series->XValues(), entry.series->YValues(),
                     entry.series->LowerBound(), f.EvenSpread);
    return e;
}

void ChartModel::AutoscaleAxes()
{
    const Range r = ShownYRange();
    f.Ymin = r.min;
    f.Ymax = r.max;
}

Range ChartModel::ShownYRange() const
{
    if (f.AutoscaleY) {
        const Extents e = DataExtents();
        if (const auto r = AutoscaleY(e.ymin, e.ymax, f.YGridSpacing))
            return *r;
    }
    return {f.Ymin, f.Ymax};
}

bool ChartModel::Navigate(int index)
{
    const Extents e = DataExtents();
    const auto r = plessa::Navigate(index, {f.Xmin, f.Xmax}, e.xmin, e.xmax, f.EvenSpread);
    if (!r)
        return false;
    f.Xmin = r->min;
    f.Xmax = r->max;
    return true;
}

bool ChartModel::KeyClick(int x, int y)
{
    for (const Entry &e : m_Series) {
        if (e.series->HitTest(x, y)) {
            e.series->SetShown(!e.series->Shown());
            return true;
        }
    }
    return false;
}

QPoint ChartModel::StripPosition(QSize stripSize, int clientWidth) const
{
    return QPoint(clientWidth - stripSize.width() - 3, Pixel(m_PlotBottom - stripSize.height() - 3));
}

LabelRoom ChartModel::RoomForLabels(const QStringList &xTexts) const
{
    const QImage probe = MakeSurface(QSize(1, 1));
    const QFontMetrics xfm(f.XAxisFont, &probe), yfm(f.YAxisFont, &probe);
    LabelRoom room;
    // Each label is measured where Draw puts it against an axis at 0, then given as much
    // space again beyond it as lies between it and its axis.
    const Range y = ShownYRange();
    if (y.min != y.max) {
        for (double v : AxisSteps(y.min, y.max, f.YGridSpacing)) {
            const QString text = FormatLabel(v, f.YAxisTextFormat);
            const QRect box = TextBox(yfm, text).translated(-YLabelGap - yfm.horizontalAdvance(text), 0);
            room.left = std::max(room.left, double(YLabelGap - box.left()));
        }
    }
    for (const QString &text : xTexts) {
        const QRect line = TextBox(xfm, text);
        const QRect box = f.XAxisVerticalText
                              ? Downwards(QPoint(DownLabelShift, XLabelDrop)).mapRect(line)
                              : line.translated(-line.width() / 2, XLabelDrop);
        room.bottom = std::max(room.bottom, double(box.bottom() + 1 + XLabelDrop));
        room.right = std::max(room.right, double(box.right() + 1 + XLabelDrop));
        room.left = std::max(room.left, double(XLabelDrop - box.left()));
    }
    return room;
}

void ChartModel::DrawText(QPainter &p, Texts_ &texts, DrawnText::Kind kind, const QString &text, QPoint at, bool down)
{
    if (text.isEmpty())
        return;
    const QFontMetrics fm(p.font(), p.device());
    const QRect line = TextBox(fm, text);
    if (down) {
        p.save();
        p.setTransform(Downwards(at), true);
        p.drawText(QPoint(0, fm.ascent()), text);
        p.restore();
        texts.push_back({kind, text, Downwards(at).mapRect(line)});
    } else {
        p.drawText(QPoint(at.x(), at.y() + fm.ascent()), text);
        texts.push_back({kind, text, line.translated(at)});
    }
}

ChartModel::DrawInputs ChartModel::Inputs(const QImage &image) const
{
    DrawInputs in;
    in.fields = f;
    in.series.reserve(m_Series.size());
    for (const Entry &e : m_Series) {
        const CTimeSeries &s = *e.series;
        in.series.push_back({e.key, s.Title(), s.XValues(), s.YValues(), s.LowerBound(), s.SymbolSize(),
                             s.LineThickness(), s.Symbol(), s.ShowSymbol(), s.Shown(), s.LineColour()});
    }
    in.size = image.size();
    in.format = image.format();
    in.dpmX = image.dotsPerMeterX();
    in.dpmY = image.dotsPerMeterY();
    in.ratio = image.devicePixelRatio();
    return in;
}

bool ChartModel::SameInputs(const DrawInputs &in, const QImage &image) const
{
    // Compared where they stand: copying ten years of points only to compare them would
    // cost more than the comparison.
    if (in.fields != f || in.series.size() != m_Series.size() || in.size != image.size() ||
        in.format != image.format() || in.dpmX != image.dotsPerMeterX() || in.dpmY != image.dotsPerMeterY() ||
        in.ratio != image.devicePixelRatio())
        return false;
    for (std::size_t i = 0; i < m_Series.size(); ++i) {
        const SeriesLook &l = in.series[i];
        const CTimeSeries &s = *m_Series[i].series;
        if (l.key != m_Series[i].key || l.title != s.Title() || l.lowerBound != s.LowerBound() ||
            l.symbolSize != s.SymbolSize() || l.lineThickness != s.LineThickness() || l.symbol != s.Symbol() ||
            l.showSymbol != s.ShowSymbol() || l.shown != s.Shown() || l.lineColour != s.LineColour() ||
            l.x != s.XValues() || l.y != s.YValues())
            return false;
    }
    return true;
}

bool ChartModel::HasPictureFor(const QImage &surface) const
{
    return !m_lastPicture.isNull() && SameInputs(m_lastInputs, surface);
}

void ChartModel::Draw(QImage &image)
{
    AutoscaleAxes();
    // A picture begun ahead for this very chart is finished, not begun again.
    if (m_ahead && SameInputs(m_ahead->inputs, image))
        while (!DrawAhead(image, true)) {
        }
    m_PlotRight = image.width() - double(f.RightMargin);
    m_PlotBottom = image.height() - double(f.BottomMargin);
    // Showing the same chart again (a page shown once more, or drawn ahead) costs no drawing.
    if (HasPictureFor(image)) {
        image = m_lastPicture;
        m_texts = m_lastTexts;
        if (!m_lastKeyDropped)
            PlaceKeyCells();
        return;
    }
    m_lastPicture = QImage();
    m_texts.clear();
    DrawFrame(image, m_texts, true);
    DrawXAxis(image, m_texts);
    m_lastKeyDropped = !DrawSeries(image, 0, m_Series.size());
    if (!m_lastKeyDropped)
        DrawKey(image, m_texts, true);
    m_lastInputs = Inputs(image);
    m_lastPicture = image;
    m_lastTexts = m_texts;
}

bool ChartModel::DrawAhead(const QImage &surface)
{
    return DrawAhead(surface, false);
}

bool ChartModel::DrawAhead(const QImage &surface, bool allSeries)
{
    AutoscaleAxes();
    if (HasPictureFor(surface)) {
        m_ahead.reset();
        return true;
    }
    if (m_ahead && !SameInputs(m_ahead->inputs, surface))
        m_ahead.reset();
    // The plot's edges belong to the picture shown; each piece here uses its own.
    const double shownRight = m_PlotRight, shownBottom = m_PlotBottom;
    m_PlotRight = surface.width() - double(f.RightMargin);
    m_PlotBottom = surface.height() - double(f.BottomMargin);
    if (!m_ahead) {
        m_ahead = std::make_unique<Ahead>();
        // Like the surface, pixels aside: new memory is touched a band at a time below.
        QImage &picture = m_ahead->picture;
        picture = QImage(surface.size().expandedTo(QSize(1, 1)), surface.format());
        picture.setDotsPerMeterX(surface.dotsPerMeterX());
        picture.setDotsPerMeterY(surface.dotsPerMeterY());
        picture.setDevicePixelRatio(surface.devicePixelRatio());
        picture.setColorTable(surface.colorTable());
        m_ahead->inputs = Inputs(picture);
    }
    Ahead &a = *m_ahead;
    bool done = false, advance = true;
    if (a.next == 0) {
        // The background in bands: the first touch of a new picture's memory costs a page
        // fault a page, too many for one slice.
        QImage &picture = a.picture;
        if (picture.depth() != 32) {
            picture.fill(ToQColor(f.BackColor));
            a.filledRows = picture.height();
        } else {
            if (a.filledRows == 0) {
                QImage one(1, 1, picture.format());
                one.fill(ToQColor(f.BackColor));
                a.fill = reinterpret_cast<const quint32 *>(one.constBits())[0];
            }
            const int band = std::max(1, int(256 * 1024 / picture.bytesPerLine()));
            const int last = std::min(picture.height(), a.filledRows + band);
            for (int y = a.filledRows; y < last; ++y)
                std::fill_n(reinterpret_cast<quint32 *>(picture.scanLine(y)), picture.width(), a.fill);
            a.filledRows = last;
        }
        if (a.filledRows < picture.height())
            advance = false;   // more of the background next time
        else
            DrawFrame(picture, a.texts, false);
    } else if (a.next == 1) {
        DrawXAxis(a.picture, a.texts);
    } else if (a.next <= m_Series.size() + 1) {
        // The series left in one piece when asked: what a later one covers is not drawn.
        const std::size_t last = allSeries ? m_Series.size() : a.next - 1;
        // A series that cannot be drawn ends the series and the key, as in one Draw.
        if (!DrawSeries(a.picture, a.next - 2, last))
            a.next = m_Series.size() + 1, a.keyDropped = true;
        else
            a.next = last + 1;
    } else {
        if (!a.keyDropped)
            DrawKey(a.picture, a.texts, false);
        m_lastInputs = std::move(a.inputs);
        m_lastPicture = std::move(a.picture);
        m_lastTexts = std::move(a.texts);
        m_lastKeyDropped = a.keyDropped;
        m_ahead.reset();
        done = true;
    }
    if (!done && advance)
        ++a.next;
    m_PlotRight = shownRight;
    m_PlotBottom = shownBottom;
    return done;
}

void ChartModel::DrawFrame(QImage &image, Texts_ &texts, bool fill)
{
    if (fill)
        image.fill(ToQColor(f.BackColor));
    QPainter p(&image);
    const int left = Pixel(f.LeftMargin), top = Pixel(f.TopMargin);
    p.fillRect(QRect(QPoint(left, top), QPoint(Pixel(m_PlotRight + 1) - 1, Pixel(m_PlotBottom) - 1)),
               ToQColor(f.PlotBackColour));

    const QColor axis = ToQColor(f.AxisColour);
    const double L = f.LeftMargin, T = f.TopMargin;
    p.setPen(QPen(axis, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPoint(Pixel(L), Pixel(m_PlotBottom)), QPoint(Pixel(m_PlotRight), Pixel(m_PlotBottom)));
    p.drawLine(QPoint(Pixel(L), Pixel(m_PlotBottom)), QPoint(Pixel(L), Pixel(T)));

    QPen thin(axis, 1);
    QPen dotted(axis, 1);
    dotted.setDashPattern({1, 2});
    p.setFont(f.YAxisFont);
    const QFontMetrics yfm(f.YAxisFont, p.device());
    if (f.Ymax != f.Ymin) {
        for (double y : AxisSteps(f.Ymin, f.Ymax, f.YGridSpacing)) {
            const QString text = FormatLabel(y, f.YAxisTextFormat);
            const double py = m_PlotBottom - (m_PlotBottom - T) * (y - f.Ymin) / (f.Ymax - f.Ymin);
            const double w = yfm.horizontalAdvance(text), h = yfm.height();
            p.setPen(thin);
            // Right-aligned in the box from L - 6 - w to L - 5, a pixel taller than the line
            // above and below py; the line stands at the box's top.
            DrawText(p, texts, DrawnText::YLabel, text,
                     QPoint(Pixel(L - YLabelGap) - int(w), Pixel(py - h / 2 - 1)));
            p.drawLine(QPoint(Pixel(L - 3), Pixel(py)), QPoint(Pixel(L) - 1, Pixel(py)));
            p.setPen(dotted);
            p.drawLine(QPoint(Pixel(L), Pixel(py)), QPoint(Pixel(m_PlotRight) - 1, Pixel(py)));
        }
    }
}

void ChartModel::PlaceKeyCells()
{
    if (!f.ShowKey)
        return;
    const int n = int(m_Series.size());
    for (int i = 1; i <= n; ++i) {
        const QRect cell = KeyCell(i, n, f.LeftMargin, m_PlotRight);
        m_Series[std::size_t(i - 1)].series->SetRect(cell.left(), 10, cell.right(), 30);
    }
}


void ChartModel::DrawXAxis(QImage &image, Texts_ &texts)
{
    if (f.Xmax == f.Xmin)
        return;
    QPainter p(&image);
    const double L = f.LeftMargin;
    p.setFont(f.XAxisFont);
    p.setPen(QPen(ToQColor(f.AxisColour), 1));
    const QFontMetrics xfm(f.XAxisFont, p.device());
    const CTimeSeries *first = m_Series.empty() ? nullptr : m_Series.front().series.get();
    for (double x : AxisSteps(f.Xmin, f.Xmax, f.XGridSpacing)) {
        QString text;
        if (!f.EvenSpread) {
            text = FormatLabel(x, f.XAxisTextFormat);
        } else if (first) {
            // A position past the first series' points gets no label.
            const double k = kel::RoundHalfEven(x) - first->LowerBound();
            if (k >= 0 && k < double(first->XValues().size()))
                text = FormatLabel(first->XValues()[std::size_t(k)], f.XAxisTextFormat);
        }
        const double px = L + (m_PlotRight - L) * (x - f.Xmin) / (f.Xmax - f.Xmin);
        const double w = xfm.horizontalAdvance(text);
        const int boxTop = Pixel(m_PlotBottom + XLabelDrop);
        if (f.XAxisVerticalText) {
            DrawText(p, texts, DrawnText::XLabel, text, QPoint(Pixel(px + DownLabelShift), boxTop), true);
        } else {
            const int boxLeft = Pixel(px - w / 2), boxRight = Pixel(px + w / 2);
            DrawText(p, texts, DrawnText::XLabel, text, QPoint(boxLeft + (boxRight - boxLeft - int(w)) / 2, boxTop));
        }
        p.drawLine(QPoint(Pixel(px), Pixel(m_PlotBottom + 3)), QPoint(Pixel(px), Pixel(m_PlotBottom) + 1));
    }
}

bool ChartModel::DrawSeries(QImage &image, std::size_t first, std::size_t last)
{
    // Without a spread on either axis no point has a place; the key still shows.
    if (f.Xmax == f.Xmin || f.Ymax == f.Ymin)
        return true;
    const double L = f.LeftMargin, T = f.TopMargin;
    const double sx = (m_PlotRight - L) / (f.Xmax - f.Xmin);
    const double sy = (m_PlotBottom - T) / (f.Ymax - f.Ymin);
    std::vector<SeriesStrokes> all;
    QList<QPoint> points;
    bool failed = false;
    for (std::size_t k = first; k < last && k < m_Series.size() && !failed; ++k) {
        const CTimeSeries &s = *m_Series[k].series;
        if (!s.Shown())
            continue;
        // A pen wider than the platform's 16 bits cannot be made: this series, the ones after
        // it and the key are not drawn this time.
        if (s.LineThickness() > MaxPenWidth) {
            failed = true;
            break;
        }
        const std::vector<double> &xs = s.XValues(), &ys = s.YValues();
        // The points run along the X array. A Y array that ends before it ends the drawing
        // there: this series up to its last Y value, then no other series and no key.
        const std::size_t n = std::min(xs.size(), ys.size());
        if (ys.size() < xs.size())
            failed = true;
        points.clear();
        points.reserve(qsizetype(n));
        for (std::size_t i = 0; i < n; ++i) {
            if (ys[i] <= MissingLimit)
                continue;
            const double xv = f.EvenSpread ? double(s.LowerBound() + int(i)) : xs[i];
            if (xv < f.Xmin || xv > f.Xmax)
                continue;
            points.append(QPoint(Pixel(sx * (xv - f.Xmin) + L), Pixel(m_PlotBottom - sy * (ys[i] - f.Ymin))));
        }
        SeriesStrokes &out = all.emplace_back();
        const QColor colour = ToQColor(s.LineColour());
        const int width = std::max(s.LineThickness(), 0);
        out.pen = QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        out.colour = colour;
        // Missing and skipped points are bridged: the line joins the drawn points. Points
        // that share a pixel column add only the column's span, so a long series is
        // stroked as a few segments per column, one by one (a single path with thousands
        // of crossings is far slower to fill). A span of an even, flat-ended width covers
        // whole pixels only, so it is filled as the rectangle it covers.
        const bool wholePixels = width > 0 && width % 2 == 0;
        out.steps.reserve(std::size_t(points.size()));
        for (qsizetype i = 0; i < points.size();) {
            qsizetype j = i;
            int lo = points[i].y(), hi = lo;
            while (j + 1 < points.size() && points[j + 1].x() == points[i].x()) {
                ++j;
                lo = std::min(lo, points[j].y());
                hi = std::max(hi, points[j].y());
            }
            if (i > 0)
                out.steps.push_back({QLineF(points[i - 1], points[i]), QRect()});
            if (lo != hi) {
                const int x = points[i].x();
                out.steps.push_back({QLineF(x, lo, x, hi),
                                     wholePixels ? QRect(x - width / 2, lo, width, hi - lo) : QRect()});
            }
            i = j + 1;
        }
        if (!HasSymbol(s) || points.isEmpty())
            continue;
        // A negative size turns the symbol's corners over as the coordinates give them.
        const int size = s.SymbolSize();
        const std::int64_t reach = std::abs(std::int64_t(size));
        out.at.reserve(std::size_t(points.size()));
        for (qsizetype i = 0; i < points.size(); ++i)
            if (i == 0 || points[i] != points[i - 1])
                out.at.push_back(points[i]);
        if (reach + width > MaxStampHalf) {
            out.bigSymbol = s.Symbol();
            out.bigSymbolSize = size;
            continue;
        }
        // One symbol is painted once and stamped at every point.
        const int half = int(reach) + width + 2;
        QImage stamp(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
        stamp.fill(Qt::transparent);
        {
            QPainter sp(&stamp);
            sp.setRenderHint(QPainter::Antialiasing, true);
            sp.setPen(out.pen);
            sp.setBrush(colour);
            DrawSymbol(sp, s.Symbol(), size, QPointF(half, half));
        }
        // Clear pixels leave the picture as it is: only the inked part is stamped.
        const QRect ink = InkBox(stamp);
        if (ink.isEmpty()) {
            out.at.clear();
            continue;
        }
        out.symbol = stamp.copy(ink);
        for (int y = 0; y < out.symbol.height(); ++y)
            for (int x = 0; x < out.symbol.width(); ++x)
                if (const quint32 argb = reinterpret_cast<const quint32 *>(out.symbol.constScanLine(y))[x])
                    out.symbolInk.push_back({x, y, argb});
        out.symbolOffset = ink.topLeft() - QPoint(half, half);
    }
    if (!all.empty())
        PaintSeries(image, all);
    return !failed;
}

void ChartModel::DrawKey(QImage &image, Texts_ &texts, bool placeCells)
{
    if (!f.ShowKey || m_Series.empty())
        return;
    QPainter p(&image);
    p.setFont(f.YAxisFont);
    const QFontMetrics keyFm(f.YAxisFont, p.device());
    const int n = int(m_Series.size());
    for (int i = 1; i <= n; ++i) {
        CTimeSeries &s = *m_Series[std::size_t(i - 1)].series;
        const QRect cell = KeyCell(i, n, f.LeftMargin, m_PlotRight);
        const int left = cell.left(), right = cell.right();
        if (placeCells)
            s.SetRect(left, 10, right, 30);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(s.Shown() ? QColor(255, 255, 0) : QColor(255, 255, 255));
        p.drawRect(QRect(left + 1, 11, right - left - 2, 18));
        const QColor colour = ToQColor(s.LineColour());
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(colour);
        p.drawLine(QPointF(left + 2, 20), QPointF(left + 22, 20));
        if (HasSymbol(s))
            DrawSymbol(p, s.Symbol(), s.SymbolSize(), QPointF(left + 12, 20));
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(ToQColor(f.XAxisTextColour));
        // Left-aligned and centred on the box from 13 to 20, running on past it.
        DrawText(p, texts, DrawnText::KeyTitle, s.Title(), QPoint(left + 24, 13 + (7 - keyFm.height()) / 2));
    }
}

QImage MakeSurface(QSize size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dots per inch, as a screen
    image.setDotsPerMeterY(3780);
    return image;
}

} // namespace plessa
