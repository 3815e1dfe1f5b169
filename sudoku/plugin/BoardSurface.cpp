#include "BoardSurface.h"

#include "Module.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace tavish {

namespace {
const QColor kWindow(255, 255, 255);
const QColor kGiven(0xC0, 0xC0, 0xC0);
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
    m_back = newImage(1, 1);
    m_shown = m_back;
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
                          QFontMetricsF(bold, &probe)});
}

int BoardSurface::side() const { return m_board ? m_board->side() : 0; }

void BoardSurface::layoutBoard()
{
    const int w = roundPx(side() * m_cellSize + Twips);
    m_back = newImage(w, w);
    m_shown = m_back;
    resize(w, w);
    drawGrid();
}

void BoardSurface::drawGrid()
{
    const int n = side();
    if (n == 0)
        return;
    const auto *type = m_board->CurGameType.get();
    QPainter p(&m_back);
    const double end = roundPx(n * m_cellSize);
    const auto lines = [&](int step, int width) {
        p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        for (int i = 0; i <= n; i += step) {
            const double at = roundPx(i * m_cellSize) + 0.5;
            p.drawLine(QPointF(at, 0), QPointF(at, end + 1));
        }
    };
    const auto rows = [&](int step, int width) {
        p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        for (int i = 0; i <= n; i += step) {
            const double at = roundPx(i * m_cellSize) + 0.5;
            p.drawLine(QPointF(0, at), QPointF(end + 1, at));
        }
    };
    lines(1, 1);
    rows(1, 1);
    // Box edges and the frame.
    lines(type->SubLenX, 3);
    rows(type->SubLenY, 3);
}

void BoardSurface::clearBackBuffer()
{
    m_back.fill(kWindow);
    drawGrid();
}

void BoardSurface::copyCellBackground(QPainter &p, int x, int y, bool given)
{
    const QRect r(roundPx((x - 1) * m_cellSize), roundPx((y - 1) * m_cellSize),
                  int(std::nearbyint(px(m_cellSize) + 0.5)), int(std::nearbyint(px(m_cellSize) + 0.5)));
    p.fillRect(r, given ? kGiven : kWindow);
}

void BoardSurface::drawCell(int x, int y, int value, const sudoku::CellStyle &style)
{
    const int n = side();
    if (n == 0 || m_cellSize <= 0)
        return;
    const sudoku::GameState &g = m_board->game;
    const QString symbol = QString::fromStdString(sudoku::Board::DigitText(value, n));
    QColor colour = Qt::black;
    QPainter p(&m_back);
    if (style.forceBackground || style.given)
        copyCellBackground(p, x, y, style.given);
    if (style.check && g.Guesses(x, y) != g.Solution(x, y)) {
        colour = kRed;
    } else if (value == style.highlightDigit && m_highlight && value > 0) {
        const double l = px((x - 1) * m_cellSize + Twips), t = px((y - 1) * m_cellSize + Twips);
        const double r = px(x * m_cellSize - Twips), b = px(y * m_cellSize - Twips);
        p.setPen(QPen(kBlue, 3));
        p.drawRect(QRectF(QPointF(l + 1, t + 1), QPointF(r - 1, b - 1)));
    }
    if (!symbol.isEmpty() && m_fonts) {
        const QFont &font = m_fonts->grid;
        const QFontMetricsF &fm = m_fonts->gridMetrics;
        const double w = fm.horizontalAdvance(symbol), h = fm.height();
        const double left = (px(m_cellSize) - w) / 2 + px((x - 1) * m_cellSize);
        const double top = (px(m_cellSize) - h) / 2 + px((y - 1) * m_cellSize) + px(Module::CellMargin);
        p.setFont(font);
        p.setPen(colour);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.drawText(QPointF(left, top + fm.ascent()), symbol);
    }
    p.end();
    drawPencilMarks(x, y);
}

void BoardSurface::drawPencilMarks(int x, int y)
{
    const sudoku::GameState &g = m_board->game;
    if (g.Guesses(x, y) > 0 || !m_fonts)
        return;
    const auto *type = m_board->CurGameType.get();
    const int n = side(), per = std::max(2, type->PencilNumPerRow), rows = std::max(2, type->PencilNumRows);
    const double m = Module::CellMargin;
    std::optional<QPainter> p;
    for (int d = 1; d <= n; ++d) {
        const sudoku::PencilMark &mark = m_board->pencil(x, y, d);
        if (!mark.Flag)
            continue;
        if (!p) {
            p.emplace(&m_back);
            p->setRenderHint(QPainter::TextAntialiasing);
        }
        const bool lit = d == m_board->ui.SelectedDigit && m_highlight;
        const QFont &font = lit ? m_fonts->pencilBold : m_fonts->pencil;
        const QFontMetricsF &fm = lit ? m_fonts->pencilBoldMetrics : m_fonts->pencilMetrics;
        const double w8 = fm.horizontalAdvance(QStringLiteral("8")) * Twips, h8 = fm.height() * Twips;
        const double left = (x - 1) * m_cellSize + m + ((m_cellSize - 2 * m - w8) / (per - 1)) * ((d - 1) % per);
        const double top = (y - 1) * m_cellSize + ((m_cellSize - h8) / (rows - 1)) * ((d - 1) / per);
        p->setFont(font);
        p->setPen(lit ? (mark.Kind == 0 ? kBlue : kRed) : QColor(Qt::black));
        p->drawText(QPointF(px(left), px(top) + fm.ascent()), QString::fromStdString(sudoku::Board::DigitText(d, n)));
    }
}

void BoardSurface::paint()
{
    drawGrid();
    m_shown = m_back;
    // Shown at the next pass of the event loop, so a generator painting after every step
    // costs one copy, not one screen update, per step.
    update();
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

void BoardSurface::selectionCleared() {}

void BoardSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kWindow);
    p.drawImage(0, 0, m_shown);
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
