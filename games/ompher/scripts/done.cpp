// Draws the map colouring game's completion picture (70 x 70): a gold medal with a white
// tick, four small patches of the map colours on its ribbon. Its corners are magenta, the
// see-through colour the picture box takes from a corner pixel; smoothed edges are blended
// onto white, what the picture mostly stands on, so no pink fringe shows.
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QImage Flatten(const QImage &argb, const QColor &key, const QColor &backdrop)
{
    QImage out(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = QColor::fromRgba(argb.pixel(x, y));
            const double a = c.alphaF();
            if (a < 0.4) {
                out.setPixel(x, y, key.rgb());
                continue;
            }
            auto mix = [&](int f, int b) { return int(f * a + b * (1 - a) + 0.5); };
            out.setPixel(x, y, qRgb(mix(c.red(), backdrop.red()), mix(c.green(), backdrop.green()),
                                    mix(c.blue(), backdrop.blue())));
        }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: done <out.png>\n");
        return 2;
    }
    QImage art(70, 70, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);

    // A soft shadow, then the medal with a darker rim and a lighter face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60, 110));
    p.drawEllipse(QRectF(6, 7, 60, 60));
    QRadialGradient face(QPointF(28, 24), 36);
    face.setColorAt(0, QColor(255, 236, 140));
    face.setColorAt(1, QColor(226, 168, 30));
    p.setBrush(face);
    p.setPen(QPen(QColor(150, 100, 10), 3));
    p.drawEllipse(QRectF(4, 4, 60, 60));
    p.setPen(QPen(QColor(255, 248, 205), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(11, 11, 46, 46));

    // The four map colours in the medal's lower arc.
    const QColor colours[] = {QColor(220, 40, 40), QColor(40, 80, 220), QColor(40, 170, 60), QColor(250, 215, 30)};
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(90, 60, 10), 1));
        p.setBrush(colours[i]);
        p.drawRoundedRect(QRectF(16 + i * 9.5, 45, 8, 7), 1.5, 1.5);
    }

    // The tick, white with a dark outline so it reads on the gold.
    QPainterPath tick;
    tick.moveTo(20, 29);
    tick.lineTo(30, 39);
    tick.lineTo(49, 18);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 70, 0), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.end();

    return Flatten(art, QColor(255, 0, 255), Qt::white).save(argv[1]) ? 0 : 1;
}
