// Draws the follow-the-lights game's pictures as PNG files: the lit lamps "k1" to "k4",
// the unlit ones "k1o" to "k4o" (70 × 70, see-through round the lamp) and the tick and
// cross marks. make_pictures.sh runs it.
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

constexpr int kSize = 70;

// Red, green, blue and amber: four lamps that stay apart for most kinds of colour sight,
// since they also differ in brightness.
const QColor kLamp[4] = {QColor(235, 50, 45), QColor(40, 190, 80), QColor(50, 120, 240), QColor(255, 200, 30)};

QImage Canvas()
{
    QImage img(kSize, kSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

QImage Lamp(QColor colour, bool lit)
{
    QImage img = Canvas();
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    const QPointF c(35, 35);
    if (lit) {
        // A halo round the lit glass.
        QRadialGradient halo(c, 35);
        QColor inner = colour;
        inner.setAlpha(150);
        QColor outer = colour;
        outer.setAlpha(0);
        halo.setColorAt(0.6, inner);
        halo.setColorAt(1, outer);
        g.setPen(Qt::NoPen);
        g.setBrush(halo);
        g.drawEllipse(c, 35, 35);
    }
    // The metal rim.
    QLinearGradient rim(0, 8, 0, 62);
    rim.setColorAt(0, QColor(235, 238, 242));
    rim.setColorAt(1, QColor(120, 126, 136));
    g.setPen(QPen(QColor(70, 74, 82), 1.5));
    g.setBrush(rim);
    g.drawEllipse(c, 26, 26);
    // The glass: bright and white-hot in the middle when lit, dark and dull when not.
    QRadialGradient glass(c - QPointF(5, 6), 24);
    if (lit) {
        glass.setColorAt(0, QColor(255, 255, 240));
        glass.setColorAt(0.35, colour.lighter(130));
        glass.setColorAt(1, colour);
    } else {
        glass.setColorAt(0, colour.darker(180));
        glass.setColorAt(1, colour.darker(330));
    }
    g.setPen(QPen(QColor(40, 40, 46), 1));
    g.setBrush(glass);
    g.drawEllipse(c, 21, 21);
    // A small reflection on the glass.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 255, 255, lit ? 170 : 80));
    g.drawEllipse(QPointF(28, 26), 6, 4);
    return img;
}

QImage Mark(bool right)
{
    QImage img = Canvas();
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (right) {
        path.moveTo(14, 38);
        path.lineTo(29, 54);
        path.lineTo(58, 16);
    } else {
        path.moveTo(16, 16);
        path.lineTo(54, 54);
        path.moveTo(54, 16);
        path.lineTo(16, 54);
    }
    // A white edge keeps the mark clear on any lamp.
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(Qt::white, 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPath(path);
    g.setPen(QPen(right ? QColor(30, 160, 60) : QColor(215, 35, 35), 10, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    g.drawPath(path);
    return img;
}

bool Save(const QImage &img, const QDir &out, const QString &name)
{
    if (img.save(out.filePath(name), "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(name)));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lampart <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        ok &= Save(Lamp(kLamp[i], true), out, QStringLiteral("k%1.png").arg(i + 1));
        ok &= Save(Lamp(kLamp[i], false), out, QStringLiteral("k%1o.png").arg(i + 1));
    }
    ok &= Save(Mark(true), out, QStringLiteral("Right.png"));
    ok &= Save(Mark(false), out, QStringLiteral("Wrong.png"));
    return ok ? 0 : 1;
}
