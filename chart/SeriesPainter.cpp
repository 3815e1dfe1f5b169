#include "SeriesPainter.h"

#include "core/Numbers.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace plessa {

void DrawSymbol(QPainter &p, int symbol, int s, QPointF c)
{
    const double x = c.x(), y = c.y();
    switch (symbol) {
    case 1:
        p.drawLine(QPointF(x - s, y - s), QPointF(x + s, y + s));
        p.drawLine(QPointF(x - s, y + s), QPointF(x + s, y - s));
        break;
    case 2:
        p.drawLine(QPointF(x - s, y), QPointF(x + s, y));
        p.drawLine(QPointF(x, y - s), QPointF(x, y + s));
        break;
    // A box from corner to corner, whichever way round a negative size puts them.
    case 3: p.drawRect(QRectF(QPointF(x - s, y - s), QPointF(x + s, y + s)).normalized()); break;
    case 4: p.drawEllipse(QRectF(QPointF(x - s, y - s), QPointF(x + s, y + s)).normalized()); break;
    case 5:
    case 6: {
        const double tip = symbol == 5 ? y - s : y + s;
        const double base = kel::RoundHalfEven(symbol == 5 ? y + s * 0.5 : y - s * 0.5);
        const QPointF pts[3] = {{x, tip}, {x - s, base}, {x + s, base}};
        p.drawPolygon(pts, 3);
        break;
    }
    default: break;
    }
}

namespace {

// x times a / 255 on each of the four bytes of x, rounded as the painter rounds.
inline quint32 ByteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// The 32-bit pixels of a picture, written directly.
struct Pixels {
    uchar *bits;
    qsizetype stride;
    int width, height;
    quint32 *Line(int y) const { return reinterpret_cast<quint32 *>(bits + y * stride); }
};

// The symbol laid over the pixels with its top left at `at`, source over: the pixels the
// painter's drawImage gives, without its work per call.
void Stamp(const Pixels &picture, const std::vector<StampPixel> &stamp, QSize size, QPoint at)
{
    const bool inside = at.x() >= 0 && at.y() >= 0 && at.x() + size.width() <= picture.width &&
                        at.y() + size.height() <= picture.height;
    for (const StampPixel &px : stamp) {
        const int x = at.x() + px.dx, y = at.y() + px.dy;
        if (!inside && (x < 0 || y < 0 || x >= picture.width || y >= picture.height))
            continue;
        quint32 &dst = picture.Line(y)[x];
        dst = px.argb >= 0xff000000 ? px.argb : px.argb + ByteMul(dst, 255 - (px.argb >> 24));
    }
}

// `box` of the pixels in the opaque colour `rgb`.
void Fill(const Pixels &picture, const QRect &box, QRgb rgb)
{
    const QRect r = box & QRect(0, 0, picture.width, picture.height);
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(picture.Line(y) + r.left(), r.width(), rgb | 0xff000000u);
}

// The pixels a segment stroked `width` wide with flat ends may touch, a column at a time: a
// little more than its four corners enclose, wherever the painter snaps them.
class Footprint {
public:
    Footprint(const QLineF &line, double width, QSize picture)
        : m_p(line.p1()), m_d(line.p2() - line.p1()), m_size(picture)
    {
        const double length = std::sqrt(m_d.x() * m_d.x() + m_d.y() * m_d.y()), half = width / 2.0;
        if (!(length > 0))
            return;
        // How far the pen reaches past the line across and down.
        m_across = std::abs(m_d.y()) / length * half + Slack;
        m_down = std::abs(m_d.x()) / length * half + Slack;
        m_left = std::max(0, Floor(std::min(line.x1(), line.x2()) - m_across) - 1);
        m_right = std::min(picture.width() - 1, Floor(std::max(line.x1(), line.x2()) + m_across) + 1);
    }
    int Left() const { return m_left; }
    int Right() const { return m_right; }
    // The first and last row the stroke may touch in column x.
    std::pair<int, int> Rows(int x) const
    {
        const auto [a, b] = Along(m_d.x(), x - m_across - m_p.x(), x + 1 + m_across - m_p.x());
        const double ya = m_p.y() + a * m_d.y(), yb = m_p.y() + b * m_d.y();
        return {std::max(0, Floor(std::min(ya, yb) - m_down) - 1),
                std::min(m_size.height() - 1, Floor(std::max(ya, yb) + m_down) + 1)};
    }

private:
    static constexpr double Slack = 1.0 / 16;   // more than the painter's snapping moves a corner
    static int Floor(double v) { return int(std::floor(v)); }
    // The part of the line (0 its start, 1 its end) that moves from `from` to `to` along an
    // axis on which it runs `span`; all of it when it does not run along that axis.
    static std::pair<double, double> Along(double span, double from, double to)
    {
        if (span == 0)
            return {0.0, 1.0};
        return {std::clamp(from / span, 0.0, 1.0), std::clamp(to / span, 0.0, 1.0)};
    }
    QPointF m_p, m_d;
    QSize m_size;
    double m_across = 0, m_down = 0;
    int m_left = 0, m_right = -1;
};

// The pixels that later pieces paint over in an opaque colour, a bit each, a column at a
// time: a line's pieces are tall and narrow.
class Hidden {
public:
    explicit Hidden(QSize size)
        : m_words((size.height() + 63) / 64), m_size(size), m_bits(std::size_t(m_words) * std::size_t(size.width()))
    {
    }
    // Whether every pixel of column x from row y0 to y1 is covered; those off the picture are.
    bool Covers(int x, int y0, int y1) const
    {
        if (x < 0 || x >= m_size.width())
            return true;
        const quint64 *column = m_bits.data() + std::size_t(x) * std::size_t(m_words);
        y0 = std::max(y0, 0);
        y1 = std::min(y1, m_size.height() - 1);
        for (int w = y0 >> 6; y0 <= y1; ++w) {
            const int last = std::min(y1, (w << 6) + 63);
            const quint64 mask = Mask(y0 & 63, last & 63);
            if ((column[w] & mask) != mask)
                return false;
            y0 = last + 1;
        }
        return true;
    }
    void Cover(int x, int y0, int y1)
    {
        if (x < 0 || x >= m_size.width())
            return;
        quint64 *column = m_bits.data() + std::size_t(x) * std::size_t(m_words);
        y0 = std::max(y0, 0);
        y1 = std::min(y1, m_size.height() - 1);
        for (int w = y0 >> 6; y0 <= y1; ++w) {
            const int last = std::min(y1, (w << 6) + 63);
            column[w] |= Mask(y0 & 63, last & 63);
            y0 = last + 1;
        }
    }

private:
    // Bits a to b of a word.
    static quint64 Mask(int a, int b) { return (~quint64(0) >> (63 - b)) & (~quint64(0) << a); }
    int m_words;
    QSize m_size;
    std::vector<quint64> m_bits;
};

// A run of a symbol's pixels down one of its columns.
struct StampRun {
    int dx, y0, y1;
};

// The symbol's runs of pixels that are not clear, and of those that are opaque.
void StampRuns(std::vector<StampPixel> ink, std::vector<StampRun> &inked, std::vector<StampRun> &opaque)
{
    std::sort(ink.begin(), ink.end(), [](const StampPixel &a, const StampPixel &b) {
        return a.dx != b.dx ? a.dx < b.dx : a.dy < b.dy;
    });
    for (std::size_t i = 0; i < ink.size(); ++i) {
        const StampPixel &px = ink[i];
        const bool join = i > 0 && ink[i - 1].dx == px.dx && ink[i - 1].dy + 1 == px.dy;
        if (join)
            inked.back().y1 = px.dy;
        else
            inked.push_back({px.dx, px.dy, px.dy});
        if (px.argb < 0xff000000)
            continue;
        if (join && ink[i - 1].argb >= 0xff000000)
            opaque.back().y1 = px.dy;
        else
            opaque.push_back({px.dx, px.dy, px.dy});
    }
}

// Which pieces leave a trace in the finished picture: none does whose every pixel a later
// fill or opaque symbol pixel covers. Only the shown ones are drawn.
struct Shown {
    std::vector<std::vector<bool>> steps, at;   // by series, as in SeriesStrokes

    Shown(const std::vector<SeriesStrokes> &all, QSize size)
        : steps(all.size()), at(all.size())
    {
        Hidden hidden(size);
        std::vector<StampRun> inked, opaque;
        for (std::size_t k = all.size(); k-- > 0;) {
            const SeriesStrokes &s = all[k];
            at[k].assign(s.at.size(), true);
            steps[k].assign(s.steps.size(), true);
            if (!s.symbol.isNull()) {
                inked.clear();
                opaque.clear();
                StampRuns(s.symbolInk, inked, opaque);
                for (std::size_t i = s.at.size(); i-- > 0;) {
                    const QPoint o = s.at[i] + s.symbolOffset;
                    if (std::all_of(inked.begin(), inked.end(), [&](const StampRun &r) {
                            return hidden.Covers(o.x() + r.dx, o.y() + r.y0, o.y() + r.y1);
                        })) {
                        at[k][i] = false;
                        continue;
                    }
                    for (const StampRun &r : opaque)
                        hidden.Cover(o.x() + r.dx, o.y() + r.y0, o.y() + r.y1);
                }
            }
            // The painter strokes each segment of a wider pen on its own, so one left out
            // changes no other. A line one pixel wide is drawn a pixel at a time along it, in
            // one go with the lines before: all of it is drawn.
            const bool lines = s.pen.widthF() > 1 && !s.pen.isCosmetic() && s.pen.capStyle() == Qt::FlatCap;
            for (std::size_t i = s.steps.size(); i-- > 0;) {
                const SeriesStrokes::Step &step = s.steps[i];
                const QRect &r = step.fill;
                if (!r.isEmpty()) {
                    bool covered = true;
                    for (int x = r.left(); x <= r.right() && covered; ++x)
                        covered = hidden.Covers(x, r.top(), r.bottom());
                    if (covered) {
                        steps[k][i] = false;
                        continue;
                    }
                    for (int x = r.left(); x <= r.right(); ++x)
                        hidden.Cover(x, r.top(), r.bottom());
                } else if (lines) {
                    const Footprint foot(step.line, s.pen.widthF(), size);
                    bool covered = true;
                    for (int x = foot.Left(); x <= foot.Right() && covered; ++x) {
                        const auto [y0, y1] = foot.Rows(x);
                        covered = hidden.Covers(x, y0, y1);
                    }
                    steps[k][i] = !covered;
                }
            }
        }
    }
};

// Every piece through the painter (or onto the pixels), one after another; with `shown`
// those that show alone.
void PaintInTurn(QImage &picture, const std::vector<SeriesStrokes> &all, const Shown *shown)
{
    // Opaque fills and stamps go straight to 32-bit pixels; the painter's own calls cost
    // more per call than the few pixels each one lays.
    const bool own = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Taken once the painter holds the picture: it has its own pixels by then.
    const Pixels pixels{picture.bits(), picture.bytesPerLine(), picture.width(), picture.height()};
    QList<QLineF> run;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const SeriesStrokes &s = all[k];
        p.setPen(s.pen);
        p.setBrush(s.colour);
        run.clear();
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            const SeriesStrokes::Step &step = s.steps[i];
            if (shown && !shown->steps[k][i])
                continue;
            if (step.fill.isEmpty()) {
                run.append(step.line);
                continue;
            }
            if (!run.isEmpty()) {
                p.drawLines(run);
                run.clear();
            }
            if (own) {
                Fill(pixels, step.fill, s.colour.rgba());
            } else {
                p.setRenderHint(QPainter::Antialiasing, false);
                p.fillRect(step.fill, s.colour);
                p.setRenderHint(QPainter::Antialiasing, true);
            }
        }
        if (!run.isEmpty())
            p.drawLines(run);
        if (s.bigSymbol) {
            for (const QPoint &pt : s.at)
                DrawSymbol(p, s.bigSymbol, s.bigSymbolSize, pt);
            continue;
        }
        if (s.symbol.isNull())
            continue;
        for (std::size_t i = 0; i < s.at.size(); ++i) {
            if (shown && !shown->at[k][i])
                continue;
            const QPoint pt = s.at[i] + s.symbolOffset;
            if (own)
                Stamp(pixels, s.symbolInk, s.symbol.size(), pt);
            else
                p.drawImage(pt, s.symbol);
        }
    }
}

} // namespace

void PaintSeries(QImage &picture, const std::vector<SeriesStrokes> &all)
{
    // What shows is known where the fills and symbols are laid on the pixels directly.
    if (picture.devicePixelRatio() == 1 &&
        (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied)) {
        const Shown shown(all, picture.size());
        PaintInTurn(picture, all, &shown);
    } else {
        PaintInTurn(picture, all, nullptr);
    }
}

} // namespace plessa
