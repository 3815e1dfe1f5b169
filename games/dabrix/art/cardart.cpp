// Draws the pairs game's pictures as PNG files: the card back "k0" and the eighteen faces
// "k1" to "k18", 70 × 70 with see-through surroundings. make_pictures.sh runs it.
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kSize = 70;
constexpr double kPi = 3.14159265358979;

QPainterPath Star(QPointF c, double outer, double inner, int points, double turn = -kPi / 2)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = turn + i * kPi / points;
        const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i ? path.lineTo(p) : path.moveTo(p);
    }
    path.closeSubpath();
    return path;
}

// A solid body with a darker outline and a soft highlight, so the shapes look like
// stickers on the card.
void Fill(QPainter &g, const QPainterPath &path, QColor colour)
{
    QRadialGradient shine(path.boundingRect().center() - QPointF(8, 10), path.boundingRect().width() * 0.8);
    shine.setColorAt(0, colour.lighter(135));
    shine.setColorAt(1, colour);
    g.setBrush(shine);
    g.setPen(QPen(colour.darker(160), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPath(path);
}

void Heart(QPainter &g)
{
    QPainterPath p;
    p.moveTo(35, 58);
    p.cubicTo(8, 40, 8, 14, 24, 13);
    p.cubicTo(30, 13, 34, 18, 35, 23);
    p.cubicTo(36, 18, 40, 13, 46, 13);
    p.cubicTo(62, 14, 62, 40, 35, 58);
    Fill(g, p, QColor(222, 45, 66));
}

void StarFace(QPainter &g) { Fill(g, Star({35, 37}, 28, 12, 5), QColor(250, 196, 30)); }

void Sun(QPainter &g)
{
    Fill(g, Star({35, 35}, 30, 19, 12), QColor(255, 140, 20));
    QPainterPath disc;
    disc.addEllipse(QPointF(35, 35), 16, 16);
    Fill(g, disc, QColor(255, 206, 40));
}

void Moon(QPainter &g)
{
    QPainterPath full, bite, moon;
    full.addEllipse(QPointF(33, 35), 26, 26);
    bite.addEllipse(QPointF(46, 28), 22, 22);
    moon = full.subtracted(bite);
    Fill(g, moon, QColor(70, 110, 220));
}

void Leaf(QPainter &g)
{
    QPainterPath p;
    p.moveTo(12, 60);
    p.cubicTo(10, 28, 30, 10, 60, 10);
    p.cubicTo(62, 40, 44, 60, 12, 60);
    Fill(g, p, QColor(60, 170, 70));
    g.setPen(QPen(QColor(30, 100, 40), 2, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(14, 58), QPointF(50, 20));
}

void Diamond(QPainter &g)
{
    QPainterPath p;
    p.moveTo(35, 6);
    p.lineTo(60, 35);
    p.lineTo(35, 64);
    p.lineTo(10, 35);
    p.closeSubpath();
    Fill(g, p, QColor(150, 70, 200));
    g.setPen(QPen(QColor(220, 190, 250), 2));
    g.drawLine(QPointF(22, 35), QPointF(48, 35));
}

void Drop(QPainter &g)
{
    QPainterPath p;
    p.moveTo(35, 6);
    p.cubicTo(44, 24, 56, 34, 56, 45);
    p.cubicTo(56, 57, 46, 64, 35, 64);
    p.cubicTo(24, 64, 14, 57, 14, 45);
    p.cubicTo(14, 34, 26, 24, 35, 6);
    Fill(g, p, QColor(20, 170, 190));
}

void Flower(QPainter &g)
{
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        QPainterPath petal;
        petal.addEllipse(QPointF(35 + 15 * std::cos(a), 35 + 15 * std::sin(a)), 12, 12);
        Fill(g, petal, QColor(240, 110, 170));
    }
    QPainterPath centre;
    centre.addEllipse(QPointF(35, 35), 9, 9);
    Fill(g, centre, QColor(255, 214, 60));
}

void Fish(QPainter &g)
{
    QPainterPath body;
    body.moveTo(8, 35);
    body.cubicTo(20, 14, 44, 14, 52, 35);
    body.cubicTo(44, 56, 20, 56, 8, 35);
    QPainterPath tail;
    tail.moveTo(50, 35);
    tail.lineTo(64, 20);
    tail.lineTo(64, 50);
    tail.closeSubpath();
    Fill(g, tail, QColor(240, 120, 40));
    Fill(g, body, QColor(250, 150, 50));
    g.setBrush(Qt::white);
    g.setPen(QPen(QColor(40, 40, 40), 1.5));
    g.drawEllipse(QPointF(21, 31), 4, 4);
    g.setBrush(QColor(30, 30, 30));
    g.drawEllipse(QPointF(22, 31), 1.6, 1.6);
}

void Cloud(QPainter &g)
{
    QPainterPath p;
    p.addEllipse(QPointF(24, 40), 14, 13);
    p.addEllipse(QPointF(37, 30), 17, 17);
    p.addEllipse(QPointF(50, 40), 13, 12);
    p.addRoundedRect(QRectF(12, 38, 48, 16), 8, 8);
    p.setFillRule(Qt::WindingFill);
    Fill(g, p.simplified(), QColor(130, 175, 230));
}

void Bolt(QPainter &g)
{
    QPainterPath p;
    p.moveTo(40, 4);
    p.lineTo(14, 40);
    p.lineTo(32, 40);
    p.lineTo(26, 66);
    p.lineTo(56, 28);
    p.lineTo(38, 28);
    p.closeSubpath();
    Fill(g, p, QColor(255, 180, 0));
}

void House(QPainter &g)
{
    QPainterPath walls;
    walls.addRect(QRectF(16, 32, 38, 28));
    Fill(g, walls, QColor(235, 200, 140));
    QPainterPath roof;
    roof.moveTo(8, 34);
    roof.lineTo(35, 10);
    roof.lineTo(62, 34);
    roof.closeSubpath();
    Fill(g, roof, QColor(200, 60, 50));
    QPainterPath door;
    door.addRect(QRectF(30, 42, 11, 18));
    Fill(g, door, QColor(120, 70, 40));
}

void Tree(QPainter &g)
{
    QPainterPath trunk;
    trunk.addRect(QRectF(31, 46, 8, 18));
    Fill(g, trunk, QColor(130, 80, 40));
    QPainterPath crown;
    crown.moveTo(35, 4);
    crown.lineTo(58, 36);
    crown.lineTo(46, 36);
    crown.lineTo(62, 52);
    crown.lineTo(8, 52);
    crown.lineTo(24, 36);
    crown.lineTo(12, 36);
    crown.closeSubpath();
    Fill(g, crown, QColor(30, 130, 80));
}

void Mushroom(QPainter &g)
{
    QPainterPath stem;
    stem.addRoundedRect(QRectF(26, 34, 18, 28), 6, 6);
    Fill(g, stem, QColor(245, 232, 205));
    QPainterPath cap;
    cap.moveTo(8, 38);
    cap.cubicTo(8, 8, 62, 8, 62, 38);
    cap.closeSubpath();
    Fill(g, cap, QColor(210, 40, 40));
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(24, 26), 5, 4);
    g.drawEllipse(QPointF(44, 22), 6, 5);
    g.drawEllipse(QPointF(36, 33), 3, 3);
}

void Bell(QPainter &g)
{
    QPainterPath p;
    p.moveTo(12, 52);
    p.cubicTo(20, 46, 16, 14, 35, 12);
    p.cubicTo(54, 14, 50, 46, 58, 52);
    p.closeSubpath();
    Fill(g, p, QColor(225, 170, 40));
    QPainterPath clapper;
    clapper.addEllipse(QPointF(35, 57), 6, 6);
    Fill(g, clapper, QColor(160, 110, 20));
}

void Balloon(QPainter &g)
{
    g.setPen(QPen(QColor(90, 90, 90), 1.5));
    g.setBrush(Qt::NoBrush);
    QPainterPath string;
    string.moveTo(35, 50);
    string.cubicTo(30, 56, 40, 60, 34, 67);
    g.drawPath(string);
    QPainterPath b;
    b.addEllipse(QRectF(15, 4, 40, 46));
    Fill(g, b, QColor(40, 120, 230));
}

void Apple(QPainter &g)
{
    QPainterPath p;
    p.moveTo(35, 20);
    p.cubicTo(50, 10, 64, 22, 60, 40);
    p.cubicTo(57, 56, 44, 66, 35, 60);
    p.cubicTo(26, 66, 13, 56, 10, 40);
    p.cubicTo(6, 22, 20, 10, 35, 20);
    Fill(g, p, QColor(120, 190, 40));
    QPainterPath leaf;
    leaf.moveTo(36, 18);
    leaf.cubicTo(38, 8, 46, 4, 52, 6);
    leaf.cubicTo(50, 14, 42, 18, 36, 18);
    Fill(g, leaf, QColor(40, 130, 50));
}

void Note(QPainter &g)
{
    QPainterPath p;
    p.addEllipse(QPointF(22, 54), 10, 8);
    p.addEllipse(QPointF(50, 48), 10, 8);
    p.addRect(QRectF(29, 14, 4, 40));
    p.addRect(QRectF(57, 8, 4, 40));
    QPainterPath beam;
    beam.moveTo(29, 14);
    beam.lineTo(61, 6);
    beam.lineTo(61, 15);
    beam.lineTo(29, 23);
    beam.closeSubpath();
    p.addPath(beam);
    p.setFillRule(Qt::WindingFill);
    Fill(g, p.simplified(), QColor(60, 60, 90));
}

// The back's emblem: a gold star in a ring, meant for a deep blue card.
void Back(QPainter &g)
{
    QPainterPath ring;
    ring.addEllipse(QPointF(35, 35), 24, 24);
    g.setBrush(QColor(24, 52, 120));
    g.setPen(QPen(QColor(250, 210, 90), 3));
    g.drawPath(ring);
    Fill(g, Star({35, 36}, 17, 7.5, 5), QColor(250, 200, 60));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: cardart <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    const std::function<void(QPainter &)> pictures[] = {
        Back, Heart, StarFace, Sun, Moon, Leaf, Diamond, Drop, Flower, Fish,
        Cloud, Bolt, House, Tree, Mushroom, Bell, Balloon, Apple, Note};
    int key = 0;
    for (const auto &draw : pictures) {
        QImage img(kSize, kSize, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        {
            QPainter g(&img);
            g.setRenderHint(QPainter::Antialiasing);
            draw(g);
        }
        const QString path = out.filePath(QStringLiteral("k%1.png").arg(key++));
        if (!img.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
