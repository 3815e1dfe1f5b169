// Draws the memory grid's sixteen shape pictures as PNG files into the folder given:
// "Shape1.png" to "Shape16.png", 70 × 70, each a different shape in its own colour with a
// dark outline on white, the see-through colour. Edges are smoothed against the shape's
// own colour only, so no pale fringe shows over the game's background.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr int Size = 70;
// The centre of the 70-pixel square, which most shapes are built around.
constexpr double C = Size / 2.0;

// Places the points on a circle round the centre, starting at angle turn; -π/2 is straight up
// because image y runs down. With inner set, the point count doubles and odd points use the inner
// radius, so Regular(5, 31, -π/2, 13) gives a ten-point star.
QPolygonF Regular(int corners, double radius, double turn = -M_PI / 2, double inner = 0)
{
    QPolygonF poly;
    const int points = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < points; ++i) {
        const double a = turn + i * 2 * M_PI / points;
        const double r = inner > 0 && i % 2 ? inner : radius;
        poly << QPointF(C + r * std::cos(a), C + r * std::sin(a));
    }
    return poly;
}

QPainterPath Shape(int k)
{
    QPainterPath path;
    // Any k outside 1 to 15, including 16, draws the house.
    switch (k) {
    case 1: path.addEllipse(QPointF(C, C), 27, 27); break;                     // circle
    case 2: path.addRoundedRect(QRectF(10, 10, 50, 50), 5, 5); break;          // square
    // The triangle spans y 4 to 50.5 around the centre; moving it 5 down sets it at 9 to 55.5.
    case 3: path.addPolygon(Regular(3, 31, -M_PI / 2)); path.translate(0, 5); break; // triangle
    case 4: path.addPolygon(Regular(4, 30)); break;                            // diamond
    case 5: path.addPolygon(Regular(5, 31, -M_PI / 2, 13)); path.translate(0, 2); break; // star
    case 6: {                                                                  // heart
        path.moveTo(C, 60);
        // Four curves go from the bottom point up the left lobe to the notch at (35, 22), then
        // down the right lobe back to the point.
        path.cubicTo(QPointF(6, 40), QPointF(4, 14), QPointF(22, 12));
        path.cubicTo(QPointF(30, 11), QPointF(C, 18), QPointF(C, 22));
        path.cubicTo(QPointF(C, 18), QPointF(40, 11), QPointF(48, 12));
        path.cubicTo(QPointF(66, 14), QPointF(64, 40), QPointF(C, 60));
        break;
    }
    case 7: path.addPolygon(QPolygonF({{26, 8}, {44, 8}, {44, 26}, {62, 26}, {62, 44}, {44, 44}, {44, 62}, {26, 62}, {26, 44}, {8, 44}, {8, 26}, {26, 26}})); break; // plus
    case 8: path.addPolygon(Regular(6, 29, 0)); break;                         // hexagon
    case 9: {                                                                  // crescent
        QPainterPath outer, inner;
        outer.addEllipse(QPointF(C, C), 27, 27);
        inner.addEllipse(QPointF(C + 13, C - 7), 22, 22);
        // Taking away a smaller circle shifted up and right leaves the crescent.
        path = outer.subtracted(inner);
        break;
    }
    case 10: path.addPolygon(QPolygonF({{8, 27}, {36, 27}, {36, 12}, {63, C}, {36, 58}, {36, 43}, {8, 43}})); break; // arrow
    case 11: {                                                                 // ring
        QPainterPath outer, inner;
        outer.addEllipse(QPointF(C, C), 27, 27);
        inner.addEllipse(QPointF(C, C), 13, 13);
        path = outer.subtracted(inner);
        break;
    }
    case 12: path.addPolygon(Regular(5, 29)); path.translate(0, 2); break;     // pentagon
    case 13: path.addPolygon(QPolygonF({{40, 5}, {14, 39}, {32, 39}, {26, 65}, {56, 27}, {37, 27}, {46, 5}})); break; // lightning
    case 14: {                                                                 // drop
        path.moveTo(C, 6);
        path.cubicTo(QPointF(C + 6, 20), QPointF(58, 32), QPointF(58, 44));
        // The arc starts at the right (58, 43) and sweeps clockwise on screen through the bottom
        // to (12, 43), which rounds the drop's base.
        path.arcTo(QRectF(12, 21, 46, 44), 0, -180);
        path.cubicTo(QPointF(12, 32), QPointF(C - 6, 20), QPointF(C, 6));
        break;
    }
    case 15: {                                                                 // clover
        path.addEllipse(QPointF(C, 20), 13, 13);
        path.addEllipse(QPointF(20, 38), 13, 13);
        path.addEllipse(QPointF(50, 38), 13, 13);
        path.addRect(QRectF(C - 3, 36, 6, 26));
        // Merges the three leaves and the stem into one outline, so the pen draws no lines where
        // they overlap.
        path = path.simplified();
        break;
    }
    default: path.addPolygon(QPolygonF({{C, 7}, {63, 32}, {54, 32}, {54, 62}, {16, 62}, {16, 32}, {7, 32}})); break; // house
    }
    // Closes open outlines such as the heart and the drop before they are stroked.
    path.closeSubpath();
    return path;
}

// Indexed by k - 1, one fill colour per shape.
const QColor Colours[] = {
    {220, 50, 50},  {45, 105, 215}, {50, 165, 75},  {245, 140, 30}, {245, 200, 35}, {230, 85, 150},
    {130, 70, 195}, {25, 160, 165}, {235, 175, 40}, {150, 95, 55},  {35, 60, 140},  {140, 195, 45},
    {250, 115, 45}, {45, 175, 230}, {30, 120, 60},  {180, 45, 85},
};

QImage Picture(int k)
{
    // Drawn smooth on a clear image, then laid on white by a hard threshold on coverage.
    QImage art(Size, Size, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = Colours[k - 1];
    const QPainterPath path = Shape(k);
    QLinearGradient g(0, 6, 0, 64);
    g.setColorAt(0, fill.lighter(125));
    g.setColorAt(1, fill.darker(115));
    // The outline uses darker(210), the same colour as edge below, so pixels moved to edge blend
    // into the outline.
    p.setPen(QPen(fill.darker(210), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(path);
    p.end();

    QImage out(Size, Size, QImage::Format_RGB32);
    const QColor edge = fill.darker(210);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const QColor c = QColor::fromRgba(art.pixel(x, y));
            // Pixels below 110 alpha become white, the see-through colour; those above 235 keep
            // their drawn colour, and all others take the outline colour.
            if (c.alpha() < 110) {
                out.setPixel(x, y, qRgb(255, 255, 255));
                continue;
            }
            // Partly covered pixels take the outline colour instead of a blend with white.
            const QColor solid = c.alpha() > 235 ? QColor(c.red(), c.green(), c.blue()) : edge;
            QRgb v = solid.rgb();
            // A pure white pixel inside a shape would be see-through in the game, so it becomes
            // 254, 254, 254.
            if ((v & 0xFFFFFF) == 0xFFFFFF)
                v = qRgb(254, 254, 254);
            out.setPixel(x, y, v);
        }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The folder comes from the first argument, or the current folder when none is given; mkpath
    // creates it if needed.
    const QDir out(argc > 1 ? argv[1] : ".");
    QDir().mkpath(out.path());
    for (int k = 1; k <= 16; ++k)
        Picture(k).save(out.filePath(QString("Shape%1.png").arg(k)));
    return 0;
}
