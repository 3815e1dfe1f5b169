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
#include <initializer_list>

namespace {

constexpr int kSize = 70;
constexpr double kPi = 3.14159265358979;

// Tips at radius outer alternate with valleys at radius inner, giving 2 × points corners, each kPi
// / points further round from turn. So 5 points give 10 corners 36° apart, and the default turn
// puts the first tip straight up, since y grows downward.
QPainterPath Star(QPointF c, double outer, double inner, int points, double turn = -kPi / 2)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = turn + i * kPi / points;
        const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        // The first corner starts the path; each later one draws a line to it.
        i ? path.lineTo(p) : path.moveTo(p);
    }
    path.closeSubpath();
    return path;
}

// A closed outline through the points, in order.
QPainterPath Outline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    for (const QPointF &p : points)
        path.elementCount() ? path.lineTo(p) : path.moveTo(p);
    path.closeSubpath();
    return path;
}

// Cubic curves from a start point: each three points are one curve's two controls and end.
QPainterPath Curves(QPointF from, std::initializer_list<QPointF> points, bool closed = false)
{
    QPainterPath path(from);
    const QPointF *p = points.begin();
    // Points beyond the last full group of three are dropped.
    for (std::size_t i = 0; i + 2 < points.size(); i += 3)
        path.cubicTo(p[i], p[i + 1], p[i + 2]);
    if (closed)
        path.closeSubpath();
    return path;
}

// A solid body with a darker outline and a soft highlight, so the shapes look like
// stickers on the card.
void Fill(QPainter &g, const QPainterPath &path, QColor colour)
{
    // The highlight's centre sits 8 left of and 10 above the shape's middle, with a radius of 0.8
    // of its width. The upper left is therefore lighter, and the colour returns towards the far
    // edge.
    QRadialGradient shine(path.boundingRect().center() - QPointF(8, 10), path.boundingRect().width() * 0.8);
    shine.setColorAt(0, colour.lighter(135));
    shine.setColorAt(1, colour);
    g.setBrush(shine);
    g.setPen(QPen(colour.darker(160), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPath(path);
}

void Heart(QPainter &g)
{
    // Twelve points make four curves: up the left lobe from the tip at (35, 58), down into the
    // notch, up out of it, and down the right lobe back to the tip.
    const QPainterPath p = Curves({35, 58}, {{8, 40}, {8, 14}, {24, 13},
                                             {30, 13}, {34, 18}, {35, 23},
                                             {36, 18}, {40, 13}, {46, 13},
                                             {62, 14}, {62, 40}, {35, 58}});
    Fill(g, p, QColor(222, 45, 66));
}

void StarFace(QPainter &g) { Fill(g, Star({35, 37}, 28, 12, 5), QColor(250, 196, 30)); }

void Sun(QPainter &g)
{
    // The rays are a 12-point star drawn first; the disc is painted over their middle.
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
    // Taking the offset circle away from the full one leaves a crescent, open towards the upper
    // right.
    moon = full.subtracted(bite);
    Fill(g, moon, QColor(70, 110, 220));
}

void Leaf(QPainter &g)
{
    const QPainterPath p = Curves({12, 60}, {{10, 28}, {30, 10}, {60, 10}, {62, 40}, {44, 60}, {12, 60}});
    Fill(g, p, QColor(60, 170, 70));
    g.setPen(QPen(QColor(30, 100, 40), 2, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(14, 58), QPointF(50, 20));
}

void Diamond(QPainter &g)
{
    const QPainterPath p = Outline({{35, 6}, {60, 35}, {35, 64}, {10, 35}});
    Fill(g, p, QColor(150, 70, 200));
    g.setPen(QPen(QColor(220, 190, 250), 2));
    g.drawLine(QPointF(22, 35), QPointF(48, 35));
}

void Drop(QPainter &g)
{
    const QPainterPath p = Curves({35, 6}, {{44, 24}, {56, 34}, {56, 45},
                                            {56, 57}, {46, 64}, {35, 64},
                                            {24, 64}, {14, 57}, {14, 45},
                                            {14, 34}, {26, 24}, {35, 6}});
    Fill(g, p, QColor(20, 170, 190));
}

void Flower(QPainter &g)
{
    for (int i = 0; i < 5; ++i) {
        // Five petals sit 72° apart, starting straight up, each centred 15 from the middle; the
        // centre disc is drawn last, over their inner edges.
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
    const QPainterPath body = Curves({8, 35}, {{20, 14}, {44, 14}, {52, 35}, {44, 56}, {20, 56}, {8, 35}});
    const QPainterPath tail = Outline({{50, 35}, {64, 20}, {64, 50}});
    // The tail is drawn before the body, so the body covers the tail's joint at x 50.
    Fill(g, tail, QColor(240, 120, 40));
    Fill(g, body, QColor(250, 150, 50));
    g.setBrush(Qt::white);
    g.setPen(QPen(QColor(40, 40, 40), 1.5));
    // A white eye, then a smaller dark pupil set 1 pixel right of the eye's centre.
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
    // Winding fill makes the overlapping shapes one filled area, and simplified merges them into a
    // single outline so Fill's stroke draws no seams inside.
    p.setFillRule(Qt::WindingFill);
    Fill(g, p.simplified(), QColor(130, 175, 230));
}

void Bolt(QPainter &g)
{
    const QPainterPath p = Outline({{40, 4}, {14, 40}, {32, 40}, {26, 66}, {56, 28}, {38, 28}});
    Fill(g, p, QColor(255, 180, 0));
}

void House(QPainter &g)
{
    QPainterPath walls;
    walls.addRect(QRectF(16, 32, 38, 28));
    Fill(g, walls, QColor(235, 200, 140));
    const QPainterPath roof = Outline({{8, 34}, {35, 10}, {62, 34}});
    Fill(g, roof, QColor(200, 60, 50));
    QPainterPath door;
    door.addRect(QRectF(30, 42, 11, 18));
    Fill(g, door, QColor(120, 70, 40));
}

void Tree(QPainter &g)
{
    QPainterPath trunk;
    trunk.addRect(QRectF(31, 46, 8, 18));
    // The trunk goes first; the crown reaches down to y 52 and covers its top.
    Fill(g, trunk, QColor(130, 80, 40));
    const QPainterPath crown = Outline({{35, 4}, {58, 36}, {46, 36}, {62, 52}, {8, 52}, {24, 36}, {12, 36}});
    Fill(g, crown, QColor(30, 130, 80));
}

void Mushroom(QPainter &g)
{
    QPainterPath stem;
    stem.addRoundedRect(QRectF(26, 34, 18, 28), 6, 6);
    Fill(g, stem, QColor(245, 232, 205));
    // Closed, so the straight bottom edge from (62, 38) back to (8, 38) is part of the cap's
    // outline.
    const QPainterPath cap = Curves({8, 38}, {{8, 8}, {62, 8}, {62, 38}}, true);
    Fill(g, cap, QColor(210, 40, 40));
    // The spots get no outline.
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(24, 26), 5, 4);
    g.drawEllipse(QPointF(44, 22), 6, 5);
    g.drawEllipse(QPointF(36, 33), 3, 3);
}

void Bell(QPainter &g)
{
    const QPainterPath p = Curves({12, 52}, {{20, 46}, {16, 14}, {35, 12},
                                             {54, 14}, {50, 46}, {58, 52}}, true);
    Fill(g, p, QColor(225, 170, 40));
    QPainterPath clapper;
    clapper.addEllipse(QPointF(35, 57), 6, 6);
    Fill(g, clapper, QColor(160, 110, 20));
}

void Balloon(QPainter &g)
{
    g.setPen(QPen(QColor(90, 90, 90), 1.5));
    g.setBrush(Qt::NoBrush);
    // The string is drawn before the balloon, which covers its top end at y 50.
    const QPainterPath string = Curves({35, 50}, {{30, 56}, {40, 60}, {34, 67}});
    g.drawPath(string);
    QPainterPath b;
    b.addEllipse(QRectF(15, 4, 40, 46));
    Fill(g, b, QColor(40, 120, 230));
}

void Apple(QPainter &g)
{
    const QPainterPath p = Curves({35, 20}, {{50, 10}, {64, 22}, {60, 40},
                                             {57, 56}, {44, 66}, {35, 60},
                                             {26, 66}, {13, 56}, {10, 40},
                                             {6, 22}, {20, 10}, {35, 20}});
    Fill(g, p, QColor(120, 190, 40));
    const QPainterPath leaf = Curves({36, 18}, {{38, 8}, {46, 4}, {52, 6}, {50, 14}, {42, 18}, {36, 18}});
    Fill(g, leaf, QColor(40, 130, 50));
}

void Note(QPainter &g)
{
    QPainterPath p;
    p.addEllipse(QPointF(22, 54), 10, 8);
    p.addEllipse(QPointF(50, 48), 10, 8);
    p.addRect(QRectF(29, 14, 4, 40));
    p.addRect(QRectF(57, 8, 4, 40));
    const QPainterPath beam = Outline({{29, 14}, {61, 6}, {61, 15}, {29, 23}});
    p.addPath(beam);
    // As in Cloud, winding fill and simplified join the heads, stems and beam into one outlined
    // shape.
    p.setFillRule(Qt::WindingFill);
    Fill(g, p.simplified(), QColor(60, 60, 90));
}

// The back's emblem: a gold star in a ring, meant for a deep blue card.
void Back(QPainter &g)
{
    QPainterPath ring;
    ring.addEllipse(QPointF(35, 35), 24, 24);
    // The ring is filled solid and outlined 3 pixels wide, and then the star is drawn over it.
    g.setBrush(QColor(24, 52, 120));
    g.setPen(QPen(QColor(250, 210, 90), 3));
    g.drawPath(ring);
    Fill(g, Star({35, 36}, 17, 7.5, 5), QColor(250, 200, 60));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Without a folder argument the program prints its usage and exits with 2; a failed write
    // exits with 1.
    if (argc < 2) {
        std::fprintf(stderr, "usage: cardart <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and any missing parents.
    QDir().mkpath(out.path());
    // The order of the list gives the file names: Back becomes k0, and the faces follow as k1 to
    // k18.
    const std::function<void(QPainter &)> pictures[] = {
        Back, Heart, StarFace, Sun, Moon, Leaf, Diamond, Drop, Flower, Fish,
        Cloud, Bolt, House, Tree, Mushroom, Bell, Balloon, Apple, Note};
    int key = 0;
    for (const auto &draw : pictures) {
        QImage img(kSize, kSize, QImage::Format_ARGB32);
        // Filled with transparency first, so whatever a picture leaves unpainted stays
        // see-through.
        img.fill(Qt::transparent);
        {
            // The painter lives only in this block, so it has finished with the image before save
            // reads it.
            QPainter g(&img);
            g.setRenderHint(QPainter::Antialiasing);
            draw(g);
        }
        const QString path = out.filePath(QStringLiteral("k%1.png").arg(key++));
        // A failed save stops the run at once; files already written stay.
        if (!img.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
