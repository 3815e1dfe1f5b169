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

QImage Overlay(bool clue)
{
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QColor ink(22, 24, 30);
    // Diagonal bands 5 pixels wide from each corner to the centre square.
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(1, 1), QPointF(22, 22));
    p.drawLine(QPointF(70, 1), QPointF(49, 22));
    p.drawLine(QPointF(1, 70), QPointF(22, 49));
    p.drawLine(QPointF(70, 70), QPointF(49, 49));
    p.setPen(Qt::NoPen);
    // A thin frame round the tile so tiles in the tray stand apart from the background.
    p.fillRect(0, 0, Size, 1, ink);
    p.fillRect(0, Size - 1, Size, 1, ink);
    p.fillRect(0, 0, 1, Size, ink);
    p.fillRect(Size - 1, 0, 1, Size, ink);
    // The centre square, pixels 20 to 51, with a faint bevel.
    p.fillRect(20, 20, 32, 32, ink);
    p.fillRect(21, 21, 30, 1, QColor(70, 74, 84));
    p.fillRect(21, 21, 1, 30, QColor(70, 74, 84));
    if (clue) {
        // A small grey padlock: the tile is fixed.
        p.setRenderHint(QPainter::Antialiasing);
        const QColor grey(176, 178, 186);
        p.setPen(QPen(grey, 2.6));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(30, 25, 12, 14), 0, 180 * 16);
        p.drawLine(QPointF(30, 32), QPointF(30, 35));
        p.drawLine(QPointF(42, 32), QPointF(42, 35));
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        p.drawRoundedRect(QRectF(27, 34, 18, 13), 2, 2);
        p.setBrush(ink);
        p.drawEllipse(QPointF(36, 39.5), 1.8, 1.8);
        p.drawRect(QRectF(35.3, 40, 1.4, 4));
    }
    p.end();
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
