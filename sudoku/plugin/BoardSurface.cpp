#include "BoardSurface.h"

#include "Module.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace tavish {

namespace {
const QColor kWindow(255, 255, 255);
// The board's two background images are solid, so each is kept as its colour.
const QColor picPuzzleBackground = kWindow;
const QColor picPuzzleBackgroundGiven(0xC0, 0xC0, 0xC0);
const QColor kRed(0xFF, 0, 0);
const QColor kBlue(0, 0, 0xFF);

double px(double twips) { return twips / BoardSurface::Twips; }
int roundPx(double twips) { return int(std::nearbyint(twips / BoardSurface::Twips)); }

// Pictures hold 96 dots an inch, so a point is the same size on every screen.
QImage newImage(int w, int h)
{
    QImage image(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(kWindow);
    return image;
}

QFont arial(int points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(std::max(1, points));
    f.setBold(bold);
    return f;
}

// Solid rectangles straight into the pixels: the grid lines are drawn at every paint.
void fillPixels(QImage &image, const QRect &r, QRgb colour)
{
    const QRect c = r & image.rect();
    if (c.isEmpty())
        return;
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = c.top(); y <= c.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bits + y * stride) + c.left();
        std::fill(line, line + c.width(), colour);
    }
}

void copyPixels(const QImage &from, QImage &to, const QRect &r)
{
    const QRect c = r & from.rect() & to.rect();
    if (c.isEmpty())
        return;
    const uchar *src = from.constBits();
    uchar *dst = to.bits();
    const qsizetype srcStride = from.bytesPerLine(), dstStride = to.bytesPerLine();
    for (int y = c.top(); y <= c.bottom(); ++y)
        std::memcpy(dst + y * dstStride + c.left() * 4, src + y * srcStride + c.left() * 4, size_t(c.width()) * 4);
}

// The images of boards that were closed, kept for the next board of the same size: the
// host makes a new board for every game, and fresh memory costs a page fault per page
// at its first touch, more than everything else the start draws.
std::vector<QImage> &spareImages()
{
    static std::vector<QImage> spares;
    return spares;
}

QImage boardImage(int w, int h)
{
    std::vector<QImage> &spares = spareImages();
    for (auto it = spares.begin(); it != spares.end(); ++it)
        if (it->width() == w && it->height() == h) {
            QImage image = std::move(*it);
            spares.erase(it);
            image.fill(kWindow);
            return image;
        }
    return newImage(w, h);
}

void spareImage(QImage &image)
{
    // Two boards' worth at most; small images are not worth keeping.
    std::vector<QImage> &spares = spareImages();
    if (image.width() * image.height() >= 64 * 64 && image.isDetached()) {
        if (spares.size() >= 4)
            spares.erase(spares.begin());
        spares.push_back(std::move(image));
    }
    image = QImage();
}

// Cells drawn on a restored background with a symbol and no frame, kept as their pixels:
// the generator draws the same marks into the same cells game after game, and a copy of
// the cell is the same pixels as drawing it again. Only a symbol whose ink stays inside
// its cell is kept, so the copy covers everything the drawing touched. The pixels depend on
// the symbol, its colour and background and where it sits inside the cell, not on which
// cell it is: cells of one size whose symbol lands at the same offset share them.
struct CellKey {
    int cellSize, font, n, value;
    bool red, given;
    int w, h;
    double dx, dy; // the symbol's origin from the cell's corner
    bool operator==(const CellKey &) const = default;
};

struct CellKeyHash {
    std::size_t operator()(const CellKey &k) const
    {
        std::size_t h = std::hash<double>()(k.dx) ^ (std::hash<double>()(k.dy) * 31u);
        for (const int v : {k.cellSize, k.font, k.n, k.value, int(k.red), int(k.given), k.w, k.h})
            h = h * 1000003u ^ std::size_t(std::uint32_t(v));
        return h;
    }
};

struct CellPixels {
    std::unordered_map<CellKey, QImage, CellKeyHash> cells;
    static constexpr std::size_t Most = 400;
};

CellPixels &cellPixels()
{
    static CellPixels kept;
    return kept;
}

int buttonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int shiftOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

BoardSurface::BoardSurface(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_picPuzzle = newImage(1, 1);
    m_shown = newImage(1, 1);
}

BoardSurface::~BoardSurface()
{
    spareImage(m_picPuzzle);
    spareImage(m_shown);
}

void BoardSurface::setMetrics(int cellSize, int gridFontSize, int pencilFontSize)
{
    m_cellSize = cellSize;
    m_gridFont = gridFontSize;
    m_pencilFont = pencilFontSize;
    const QImage probe = newImage(1, 1); // measures at the buffer's 96 dots an inch
    const QFont grid = arial(gridFontSize, false), pencil = arial(pencilFontSize, false),
                bold = arial(pencilFontSize, true);
    m_fonts.emplace(Fonts{grid, pencil, bold, QFontMetricsF(grid, &probe), QFontMetricsF(pencil, &probe),
                          QFontMetricsF(bold, &probe), {}});
    m_fonts->advances.fill(-1);
}

int BoardSurface::side() const { return m_board ? m_board->side() : 0; }

void BoardSurface::layoutBoard()
{
    const int w = roundPx(side() * m_cellSize + Twips);
    if (m_picPuzzle.size() == QSize(w, w)) {
        m_picPuzzle.fill(kWindow);
    } else {
        spareImage(m_picPuzzle);
        spareImage(m_shown);
        m_picPuzzle = boardImage(w, w);
        m_shown = boardImage(w, w);
    }
    // The whole board reaches the screen at the next paint.
    m_dirty.assign(1, m_picPuzzle.rect());
    resize(w, w);
    layoutGridLines();
    DrawGrid();
}

// Each line is a 1- or 3-pixel band centred on its pixel, from the top (left) edge to
// one pixel past the last cell.
void BoardSurface::layoutGridLines()
{
    m_gridLines.clear();
    const int n = side();
    if (n == 0)
        return;
    const auto *type = m_board->CurGameType.get();
    const int end = roundPx(n * m_cellSize);
    const auto bands = [&](int step, int width, bool vertical) {
        for (int i = 0; i <= n; i += std::max(1, step)) {
            const int at = roundPx(i * m_cellSize) - (width - 1) / 2;
            m_gridLines.push_back(vertical ? QRect(at, 0, width, end + 1) : QRect(0, at, end + 1, width));
        }
    };
    bands(1, 1, true);
    bands(1, 1, false);
    // Box edges and the frame.
    bands(type->SubLenX, 3, true);
    bands(type->SubLenY, 3, false);
}

void BoardSurface::DrawGrid()
{
    for (const QRect &r : m_gridLines)
        fillPixels(m_picPuzzle, r, qRgb(0, 0, 0));
}

void BoardSurface::dirty(const QRect &r)
{
    const QRect c = r & m_picPuzzle.rect();
    if (c.isEmpty())
        return;
    for (QRect &d : m_dirty)
        if (d.contains(c))
            return;
    if (m_dirty.size() >= 24) {
        QRect all = c;
        for (const QRect &d : m_dirty)
            all |= d;
        m_dirty.assign(1, all);
        return;
    }
    m_dirty.push_back(c);
}

void BoardSurface::clearBackBuffer()
{
    m_picPuzzle.fill(kWindow);
    m_dirty.assign(1, m_picPuzzle.rect());
    DrawGrid();
}

QRect BoardSurface::cellRect(int x, int y) const
{
    const int size = int(std::nearbyint(px(m_cellSize) + 0.5));
    return QRect(roundPx((x - 1) * m_cellSize), roundPx((y - 1) * m_cellSize), size, size);
}

void BoardSurface::CopyCellBackground(int x, int y, bool given)
{
    fillPixels(m_picPuzzle, cellRect(x, y), (given ? picPuzzleBackgroundGiven : picPuzzleBackground).rgb());
}

// A 3-pixel band centred one pixel inside each edge of the cell.
void BoardSurface::frameCell(int x, int y, const QColor &colour)
{
    const int l = roundPx((x - 1) * m_cellSize + Twips), t = roundPx((y - 1) * m_cellSize + Twips);
    const int r = roundPx(x * m_cellSize - Twips), b = roundPx(y * m_cellSize - Twips);
    const QRgb c = colour.rgb();
    fillPixels(m_picPuzzle, QRect(QPoint(l - 1, t - 1), QPoint(r + 1, t + 1)), c);
    fillPixels(m_picPuzzle, QRect(QPoint(l - 1, b - 1), QPoint(r + 1, b + 1)), c);
    fillPixels(m_picPuzzle, QRect(QPoint(l - 1, t - 1), QPoint(l + 1, b + 1)), c);
    fillPixels(m_picPuzzle, QRect(QPoint(r - 1, t - 1), QPoint(r + 1, b + 1)), c);
    dirty(QRect(QPoint(l - 1, t - 1), QPoint(r + 1, b + 1)));
}

void BoardSurface::drawCell(int x, int y, int value, const sudoku::CellStyle &style)
{
    const int n = side();
    if (n == 0 || m_cellSize <= 0)
        return;
    const sudoku::GameState &g = m_board->game;
    const QRect cell = cellRect(x, y) & m_picPuzzle.rect();
    dirty(cell);
    const bool background = style.forceBackground || style.given;
    const bool red = style.check && g.Guesses(x, y) != g.Solution(x, y);
    const bool framed = !red && value == style.highlightDigit && m_highlight && value > 0;
    const QString symbol = QString::fromStdString(sudoku::Board::DigitText(value, n));
    const bool keep = background && !framed && !symbol.isEmpty() && m_fonts;
    // Where the symbol goes: centred in the cell, its advance measured once per symbol.
    QPointF at;
    if (!symbol.isEmpty() && m_fonts) {
        const QFontMetricsF &fm = m_fonts->gridMetrics;
        const size_t slot = size_t(value + 2);
        double measured = -1;
        double &advance = slot < m_fonts->advances.size() ? m_fonts->advances[slot] : measured;
        if (advance < 0)
            advance = fm.horizontalAdvance(symbol);
        const double w = advance, h = fm.height();
        const double left = (px(m_cellSize) - w) / 2 + px((x - 1) * m_cellSize);
        const double top = (px(m_cellSize) - h) / 2 + px((y - 1) * m_cellSize) + px(Module::CellMargin);
        at = QPointF(left, top + fm.ascent());
    }
    const CellKey key{m_cellSize, m_gridFont, n, value, red, style.given, cell.width(), cell.height(),
                      at.x() - cell.left(), at.y() - cell.top()};
    if (keep) {
        const auto found = cellPixels().cells.find(key);
        if (found != cellPixels().cells.end() && found->second.size() == cell.size()) {
            const QImage &kept = found->second;
            const uchar *src = kept.constBits();
            uchar *dst = m_picPuzzle.bits();
            const qsizetype from = kept.bytesPerLine(), to = m_picPuzzle.bytesPerLine();
            for (int row = 0; row < cell.height(); ++row)
                std::memcpy(dst + (cell.top() + row) * to + cell.left() * 4, src + row * from,
                            size_t(cell.width()) * 4);
            drawPencilMarks(x, y);
            return;
        }
    }
    if (background)
        CopyCellBackground(x, y, style.given);
    if (framed)
        frameCell(x, y, kBlue);
    if (!symbol.isEmpty() && m_fonts) {
        const QFontMetricsF &fm = m_fonts->gridMetrics;
        {
            QPainter p(&m_picPuzzle);
            p.setFont(m_fonts->grid);
            p.setPen(red ? kRed : QColor(Qt::black));
            p.setRenderHint(QPainter::TextAntialiasing);
            p.drawText(at, symbol);
        }
        const QRect line = fm.boundingRect(symbol).translated(at).toAlignedRect().adjusted(-2, -2, 2, 2);
        dirty(line);
        CellPixels &kept = cellPixels();
        // The glyphs' own extent, with room for their smoothed edges.
        const QRect ink = keep ? fm.tightBoundingRect(symbol).translated(at).toAlignedRect().adjusted(-2, -2, 2, 2) : QRect();
        if (keep && cell.contains(ink)) {
            if (kept.cells.size() >= CellPixels::Most)
                // Full: cells of other board sizes go first.
                std::erase_if(kept.cells, [&](const auto &entry) {
                    return entry.first.cellSize != key.cellSize || entry.first.font != key.font;
                });
            if (kept.cells.size() < CellPixels::Most) {
                kept.cells.emplace(key, m_picPuzzle.copy(cell));
            } else {
                // Still full: one digit's cell makes room (a new game's givens are mostly new
                // cells; the generator's marks come back every game), and its picture takes
                // the new cell's pixels, so no memory is freed and taken again.
                auto victim = std::find_if(kept.cells.begin(), kept.cells.end(),
                                           [](const auto &entry) { return entry.first.value > 0; });
                auto node = kept.cells.extract(victim == kept.cells.end() ? kept.cells.begin() : victim);
                node.key() = key;
                QImage &pixels = node.mapped();
                if (pixels.size() == cell.size() && pixels.format() == m_picPuzzle.format()) {
                    const uchar *src = m_picPuzzle.constBits();
                    uchar *dst = pixels.bits();
                    const qsizetype from = m_picPuzzle.bytesPerLine(), to = pixels.bytesPerLine();
                    for (int row = 0; row < cell.height(); ++row)
                        std::memcpy(dst + row * to, src + (cell.top() + row) * from + cell.left() * 4,
                                    size_t(cell.width()) * 4);
                } else {
                    pixels = m_picPuzzle.copy(cell);
                }
                kept.cells.insert(std::move(node));
            }
        }
    }
    drawPencilMarks(x, y);
}

void BoardSurface::drawPencilMarks(int x, int y)
{
    const sudoku::GameState &g = m_board->game;
    if (g.Guesses(x, y) > 0 || !m_fonts)
        return;
    std::optional<QPainter> p;
    for (int d = 1; d <= side(); ++d) {
        if (!m_board->pencil(x, y, d).Flag)
            continue;
        if (!p) {
            p.emplace(&m_picPuzzle);
            p->setRenderHint(QPainter::TextAntialiasing);
            dirty(cellRect(x, y).adjusted(-2, -2, 2, 2));
        }
        DrawPencilMark(*p, x, y, d, d != m_board->ui.SelectedDigit);
    }
}

void BoardSurface::DrawPencilMark(QPainter &p, int x, int y, int d, bool notSelected)
{
    const sudoku::PencilMark &mark = m_board->pencil(x, y, d);
    if (!mark.Flag)
        return;
    const auto *type = m_board->CurGameType.get();
    const int per = std::max(2, type->PencilNumPerRow), rows = std::max(2, type->PencilNumRows);
    const double m = Module::CellMargin;
    const bool lit = !notSelected && m_highlight;
    const QFont &font = lit ? m_fonts->pencilBold : m_fonts->pencil;
    const QFontMetricsF &fm = lit ? m_fonts->pencilBoldMetrics : m_fonts->pencilMetrics;
    const double w8 = fm.horizontalAdvance(QStringLiteral("8")) * Twips, h8 = fm.height() * Twips;
    const double left = (x - 1) * m_cellSize + m + ((m_cellSize - 2 * m - w8) / (per - 1)) * ((d - 1) % per);
    const double top = (y - 1) * m_cellSize + ((m_cellSize - h8) / (rows - 1)) * ((d - 1) / per);
    p.setFont(font);
    p.setPen(lit ? (mark.Kind == 0 ? kBlue : kRed) : QColor(Qt::black));
    p.drawText(QPointF(px(left), px(top) + fm.ascent()), QString::fromStdString(sudoku::Board::DigitText(d, side())));
}

void BoardSurface::FrameCellRed(int x, int y)
{
    const int n = side();
    if (x < 1 || x > n || y < 1 || y > n)
        throw sudoku::EngineError::subscript();
    frameCell(x, y, kRed);
    paint();
}

void BoardSurface::DrawCellPicture(int x, int y, const QImage &pic, quint32 fillColour)
{
    const int n = side();
    if (x < 1 || x > n || y < 1 || y > n)
        throw sudoku::EngineError::subscript();
    const QRect cell = cellRect(x, y);
    QPainter p(&m_picPuzzle);
    if (fillColour != 0) {
        const QColor fill(int(fillColour & 0xFF), int((fillColour >> 8) & 0xFF), int((fillColour >> 16) & 0xFF));
        p.fillRect(cell, fill);
        p.setPen(QPen(fill, 1));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    dirty(cell);
    if (pic.isNull())
        return;
    // The picture goes through a scratch copy whose top-left colour becomes see-through.
    QImage picTempCopy = pic.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = picTempCopy.pixel(0, 0) | 0xFF000000u;
    for (int py = 0; py < picTempCopy.height(); ++py) {
        auto *line = reinterpret_cast<QRgb *>(picTempCopy.scanLine(py));
        for (int px2 = 0; px2 < picTempCopy.width(); ++px2)
            if ((line[px2] | 0xFF000000u) == key)
                line[px2] = 0;
    }
    const QPoint at(cell.left() + (cell.width() - pic.width()) / 2, cell.top() + (cell.height() - pic.height()) / 2);
    p.drawImage(at, picTempCopy);
    dirty(QRect(at, pic.size()));
}

void BoardSurface::ForgetKeptCells() { cellPixels().cells.clear(); }
std::size_t BoardSurface::KeptCellCount() { return cellPixels().cells.size(); }
std::size_t BoardSurface::MostKeptCells() { return CellPixels::Most; }

void BoardSurface::paint()
{
    // The grid lines again, only where something was drawn since the last paint: they
    // were never covered anywhere else. Then those pixels reach the shown copy and the
    // screen.
    std::vector<QRect> changed;
    changed.swap(m_dirty);
    for (const QRect &d : changed) {
        for (const QRect &line : m_gridLines)
            fillPixels(m_picPuzzle, line & d, qRgb(0, 0, 0));
        copyPixels(m_picPuzzle, m_shown, d);
        // Shown at the next pass of the event loop, so a generator painting after every
        // step costs a copy of what changed, not one screen update, per step.
        update(d);
    }
}

void BoardSurface::setBusy(bool busy)
{
    if (QWidget *top = parentWidget()) {
        if (busy)
            top->setCursor(Qt::WaitCursor);
        else
            top->unsetCursor();
    }
}

void BoardSurface::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect r = event->rect();
    if (!m_shown.rect().contains(r))
        p.fillRect(r, kWindow);
    p.drawImage(r.topLeft(), m_shown, r);
}

void BoardSurface::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    emit MouseDown(buttonOf(event->button()), shiftOf(event->modifiers()), int(std::nearbyint(at.x() * Twips)),
                   int(std::nearbyint(at.y() * Twips)));
}

// A double click is two presses on the board.
void BoardSurface::mouseDoubleClickEvent(QMouseEvent *event) { mousePressEvent(event); }

void BoardSurface::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(int(std::nearbyint(event->position().x() * Twips)), int(std::nearbyint(event->position().y() * Twips)));
}

} // namespace tavish
