// Draws the six transfer arrows of the hexagon spin game as 32 × 32 PNG files: arrow i
// lies along a line i × 30 degrees clockwise from horizontal and points both ways, since
// a swap moves tokens in both directions. make_arrows.sh turns them into GIF files.
//
// Pure red (#FF0000) is see-through. Shapes are drawn smoothly and then flattened: a pixel
// at least half covered takes the shape's colour, any other becomes red, so no pink
// fringe shows on the board.
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QImage Flatten(const QImage &argb)
{
    QImage out(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = QColor::fromRgba(argb.pixel(x, y));
            out.setPixel(x, y, c.alphaF() < 0.5 ? qRgb(255, 0, 0) : qRgb(c.red(), c.green(), c.blue()));
        }
    return out;
}

// A double-headed arrow along the x axis, centred on the origin.
QPainterPath Arrow()
{
    const qreal half = 14, head = 7, headWidth = 7, shaft = 2.2;
    QPainterPath path;
    path.moveTo(-half, 0);
    path.lineTo(-half + head, -headWidth);
    path.lineTo(-half + head, -shaft);
    path.lineTo(half - head, -shaft);
    path.lineTo(half - head, -headWidth);
    path.lineTo(half, 0);
    path.lineTo(half - head, headWidth);
    path.lineTo(half - head, shaft);
    path.lineTo(-half + head, shaft);
    path.lineTo(-half + head, headWidth);
    path.closeSubpath();
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    for (int i = 0; i < 6; ++i) {
        QImage img(32, 32, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter g(&img);
        g.setRenderHint(QPainter::Antialiasing);
        g.translate(16, 16);
        g.rotate(i * 30); // y grows downward, so a positive angle turns clockwise
        g.setPen(QPen(QColor(24, 32, 56), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(QColor(255, 255, 255));
        g.drawPath(Arrow());
        g.end();
        const QString name = QStringLiteral("%1/arrow%2.png").arg(out).arg(i * 30);
        if (!Flatten(img).save(name, "PNG"))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
    }
    return 0;
}
