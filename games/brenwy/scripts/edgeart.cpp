// Draws the edge-matching game's pictures as PNG files into the folder given: for each
// colour c and side s (1 top, 2 right, 3 bottom, 4 left) "edge<c><s>.png", a 72 × 72
// triangle from that side to the centre, white elsewhere; and the two overlays "Tile.png"
// and "Clue.png" that frame the four sides. White is the see-through colour.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int Size = 72;

struct Colour {
    QColor fill;
    int motif;
};

// In the order the levels take them up: the first few far apart in hue.
const Colour Colours[] = {
    {{214, 52, 52}, 0},  {{48, 104, 214}, 5}, {{240, 200, 40}, 2},  {{52, 160, 72}, 3},
    {{134, 76, 196}, 6}, {{242, 142, 32}, 1}, {{30, 160, 170}, 4},  {{228, 92, 162}, 7},
    {{146, 96, 56}, 8},  {{112, 124, 138}, 9},
};

// A small mark near the side, different for each colour, so that colours can be told
// apart by shape as well.
void Motif(QPainter &p, int motif, QPointF c, QColor ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double r = 4.2;
    switch (motif) {
    case 0: p.drawEllipse(c, r, r); break;
    case 1: p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r)); break;
    case 2: p.drawPolygon(QPolygonF({c + QPointF(0, -r - 1), c + QPointF(r + 1, 0), c + QPointF(0, r + 1), c + QPointF(-r - 1, 0)})); break;
    case 3: p.drawRect(QRectF(c.x() - r - 1, c.y() - 1.6, 2 * r + 2, 3.2)); p.drawRect(QRectF(c.x() - 1.6, c.y() - r - 1, 3.2, 2 * r + 2)); break;
    case 4: p.setPen(QPen(ink, 2)); p.setBrush(Qt::NoBrush); p.drawEllipse(c, r, r); break;
    case 5: p.drawEllipse(c + QPointF(-3.5, 0), 2.6, 2.6); p.drawEllipse(c + QPointF(3.5, 0), 2.6, 2.6); break;
    case 6: p.drawPolygon(QPolygonF({c + QPointF(0, -r - 1), c + QPointF(r + 1, r), c + QPointF(-r - 1, r)})); break;
    case 7: {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double rr = i % 2 ? 2.4 : 5.6;
            star << c + QPointF(rr * std::cos(a), rr * std::sin(a));
        }
        p.drawPolygon(star);
        break;
    }
    case 8: p.drawRect(QRectF(c.x() - r - 1, c.y() - 1.6, 2 * r + 2, 3.2)); break;
    default: p.setPen(QPen(ink, 2)); p.setBrush(Qt::NoBrush); p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r)); break;
    }
}

QImage Edge(const Colour &colour, int side)
{
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The triangle is drawn for the top side and turned into place.
    p.translate(Size / 2.0, Size / 2.0);
    p.rotate(90.0 * (side - 1));
    p.translate(-Size / 2.0, -Size / 2.0);
    const QPolygonF triangle({QPointF(-1, -1), QPointF(Size + 1, -1), QPointF(Size / 2.0, Size / 2.0)});
    QLinearGradient g(0, 0, 0, Size / 2.0);
    g.setColorAt(0, colour.fill.lighter(118));
    g.setColorAt(1, colour.fill.darker(112));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPolygon(triangle); // not antialiased: no pale fringe against the white
    p.setRenderHint(QPainter::Antialiasing);
    Motif(p, colour.motif, QPointF(Size / 2.0, 11), QColor(250, 250, 246));
    p.end();
    return image;
}

// Pure black on white, pixel by pixel: the centre square (pixels 20 to 51 across and down)
// and a diagonal band 5 pixels wide (across a row or a column) from each corner to it.
// The clue overlay adds a small grey padlock inside the square.
QImage Overlay(bool clue)
{
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const bool square = x >= 20 && x <= 51 && y >= 20 && y <= 51;
            const bool band = std::abs(x - y) <= 2 || std::abs(x + y - (Size - 1)) <= 2;
            if (square || band)
                image.setPixel(x, y, black);
        }
    if (clue) {
        const QRgb grey = qRgb(168, 168, 168);
        for (int y = 28; y <= 46; ++y)
            for (int x = 29; x <= 42; ++x) {
                // Distances from the middle of the square, which lies between two pixels.
                const double dx = x - 35.5, dy = y - 33;
                const bool shackle = y < 36 && (y < 33 ? std::hypot(dx, dy) >= 3 && std::hypot(dx, dy) <= 5
                                                       : std::abs(dx) >= 3 && std::abs(dx) <= 5);
                const bool body = y >= 36;
                const bool keyhole = (y >= 39 && y <= 40 && x >= 34 && x <= 37) || (y >= 41 && y <= 43 && x >= 35 && x <= 36);
                if ((shackle || body) && !keyhole)
                    image.setPixel(x, y, grey);
            }
    }
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? argv[1] : ".");
    QDir().mkpath(out.path());
    for (int c = 1; c <= int(std::size(Colours)); ++c)
        for (int s = 1; s <= 4; ++s)
            Edge(Colours[c - 1], s).save(out.filePath(QString("edge%1%2.png").arg(c).arg(s)));
    Overlay(false).save(out.filePath("Tile.png"));
    Overlay(true).save(out.filePath("Clue.png"));
    return 0;
}
