// Draws the pictures of the two skins and the tick and cross pictures as PNG files.
// make_skins.sh turns them into the GIF files of the installation folder.
//
// Pictures whose corners are see-through use magenta (#FF00FF) there: the controls take
// the see-through colour from a corner pixel. Smoothed edges are blended onto the colour
// the picture will stand on, never onto magenta, so no pink fringe shows.
#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

const QColor kKey(255, 0, 255);

struct Palette {
    QColor body, bodyEdge, header, panel, panelEdge, menu, menuLine, hover, hoverEdge, selected;
    QColor button, buttonLow, buttonEdge, buttonDown, accent, glyph;
};

// Flattens a drawing with coverage to opaque pixels: uncovered ones become the key,
// covered ones are blended onto `backdrop`.
QImage Flatten(const QImage &argb, const QColor &backdrop)
{
    QImage out(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = QColor::fromRgba(argb.pixel(x, y));
            const double a = c.alphaF();
            if (a < 0.5) {
                out.setPixel(x, y, kKey.rgb());
                continue;
            }
            auto mix = [&](int f, int b) { return int(f * a + b * (1 - a) + 0.5); };
            out.setPixel(x, y, qRgb(mix(c.red(), backdrop.red()), mix(c.green(), backdrop.green()),
                                    mix(c.blue(), backdrop.blue())));
        }
    return out;
}

QImage Canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

void Save(const QImage &img, const QString &path)
{
    if (!img.save(path, "PNG"))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QImage Button(int w, int h, const Palette &p, bool down, const QColor &backdrop, qreal radius)
{
    QImage img = Canvas(w, h);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, w - 1.0, h - 1.0);
    // A soft shadow under the up face; the pressed face sits lower and flatter.
    if (!down) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0, 0, 0, 40));
        g.drawRoundedRect(r.adjusted(0, 1.5, 0, 0), radius, radius);
    }
    const QRectF face = down ? r.adjusted(0, 1, 0, 0) : r.adjusted(0, 0, 0, -1.5);
    QLinearGradient grad(face.topLeft(), face.bottomLeft());
    grad.setColorAt(0, down ? p.buttonDown.darker(104) : p.button);
    grad.setColorAt(1, down ? p.buttonDown : p.buttonLow);
    g.setBrush(grad);
    g.setPen(QPen(p.buttonEdge, 1));
    g.drawRoundedRect(face, radius, radius);
    if (!down) {
        g.setPen(QPen(QColor(255, 255, 255, 150), 1));
        g.drawLine(QPointF(face.left() + radius, face.top() + 1.2), QPointF(face.right() - radius, face.top() + 1.2));
    }
    g.end();
    return Flatten(img, backdrop);
}

// A menu face: the menu colour, a rounded tab ending at the right for hover and
// selection. The panel shows the right-hand end of the face. The background lies once
// under the whole panel, so it is as tall as the longest list, a line under each button.
QImage MenuFace(int kind, const Palette &p)
{
    const int w = 240, h = 21, rows = 32;
    QImage img(w, kind == 0 ? h * rows : h, QImage::Format_RGB32);
    img.fill(p.menu);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    if (kind == 0) {
        g.setPen(QPen(p.menuLine, 1));
        for (int row = 1; row <= rows; ++row)
            g.drawLine(QPointF(0, row * h - 0.5), QPointF(w - 10, row * h - 0.5));
    } else {
        QPainterPath tab;
        tab.addRoundedRect(QRectF(-20, 1.5, w + 20 - 4, h - 3), 9, 9);
        g.setPen(kind == 1 ? QPen(p.hoverEdge, 1) : Qt::NoPen);
        g.setBrush(kind == 1 ? p.hover : p.selected);
        g.drawPath(tab);
        g.setPen(Qt::NoPen);
        g.setBrush(kind == 1 ? p.accent : p.selected.darker(115));
        g.drawRoundedRect(QRectF(w - 4 - 6, 5, 3, h - 10), 1.5, 1.5);
    }
    return img;
}

QImage Frame(int w, int h, const QRect &game, const QRect &menu, const Palette &p)
{
    QImage img = Canvas(w, h);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(0, 0, w, h);
    QLinearGradient body(0, 0, 0, h);
    body.setColorAt(0, p.body.lighter(106));
    body.setColorAt(0.12, p.body);
    body.setColorAt(1, p.body);
    g.setPen(Qt::NoPen);
    g.setBrush(body);
    g.drawRoundedRect(outer, 20, 20);
    // Header band with a thin accent line.
    g.setBrush(p.header);
    g.setClipRect(QRectF(0, 0, w, 52));
    g.drawRoundedRect(outer, 20, 20);
    g.setClipping(false);
    g.setBrush(p.accent);
    g.drawRect(QRectF(0, 50, w, 2));
    // The menu column is one flat colour, so the menu faces meet it without a seam.
    g.setBrush(p.menu);
    g.drawRoundedRect(QRectF(menu.adjusted(-8, -10, 8, 10)), 12, 12);
    // The game area: a light sheet with a soft edge.
    for (int i = 4; i >= 1; --i) {
        g.setBrush(QColor(0, 0, 0, 10 * (5 - i)));
        g.drawRoundedRect(QRectF(game).adjusted(-i, -i + 2, i, i + 2), 12, 12);
    }
    g.setBrush(p.panelEdge);
    g.drawRoundedRect(QRectF(game).adjusted(-1, -1, 1, 1), 11, 11);
    QLinearGradient sheet(0, game.top(), 0, game.bottom());
    sheet.setColorAt(0, p.panel.lighter(102));
    sheet.setColorAt(1, p.panel);
    g.setBrush(sheet);
    g.drawRoundedRect(QRectF(game), 10, 10);
    // Outline of the window.
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(p.bodyEdge, 1.5));
    g.drawRoundedRect(outer.adjusted(0.75, 0.75, -0.75, -0.75), 20, 20);
    g.end();
    return Flatten(img, p.bodyEdge);
}

QImage Dialog(int w, int h, const Palette &p)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter g(&img);
    QLinearGradient grad(0, 0, 0, h);
    grad.setColorAt(0, p.panel.lighter(103));
    grad.setColorAt(1, p.panel.darker(104));
    g.fillRect(img.rect(), grad);
    g.fillRect(QRect(0, 0, w, 6), p.accent);
    g.setPen(QPen(p.panelEdge, 1));
    g.drawRect(QRect(0, 0, w - 1, h - 1));
    return img;
}

QImage WindowButton(bool close, const Palette &p)
{
    QImage img = Canvas(24, 24);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(close ? QColor(0xD9, 0x6C, 0x5F) : p.accent);
    g.drawEllipse(QRectF(3, 3, 18, 18));
    g.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    if (close) {
        g.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
        g.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
    } else {
        g.drawLine(QPointF(8, 12), QPointF(16, 12));
    }
    g.end();
    return Flatten(img, p.header);
}

QImage Pause(const Palette &p)
{
    QImage img = Canvas(140, 140);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 0, 0, 30));
    g.drawEllipse(QRectF(6, 9, 128, 128));
    g.setBrush(Qt::white);
    g.setPen(QPen(p.panelEdge, 2));
    g.drawEllipse(QRectF(6, 5, 128, 128));
    g.setPen(Qt::NoPen);
    g.setBrush(p.accent);
    g.drawRoundedRect(QRectF(46, 39, 16, 60), 5, 5);
    g.drawRoundedRect(QRectF(78, 39, 16, 60), 5, 5);
    g.end();
    return Flatten(img, p.panel);
}

// The games' tick and cross boxes are 70 × 70 and are placed by that size; the mark is
// drawn on a 64-unit grid scaled to fill them.
QImage Mark(bool right)
{
    QImage img = Canvas(70, 70);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(70.0 / 64, 70.0 / 64);
    g.setPen(Qt::NoPen);
    g.setBrush(right ? QColor(0x3F, 0xA3, 0x6B) : QColor(0xD9, 0x5B, 0x50));
    g.drawEllipse(QRectF(4, 4, 56, 56));
    g.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (right) {
        QPainterPath tick;
        tick.moveTo(19, 33);
        tick.lineTo(28, 42);
        tick.lineTo(45, 23);
        g.drawPath(tick);
    } else {
        g.drawLine(QPointF(22, 22), QPointF(42, 42));
        g.drawLine(QPointF(42, 22), QPointF(22, 42));
    }
    g.end();
    return Flatten(img, QColor(0xF2, 0xF4, 0xF6));
}

struct Skin {
    const char *name;
    QSize frame;
    QRect game, menu;
    Palette p;
};

void WriteSkin(const QString &out, const Skin &s)
{
    const QString dir = out + "/skins/" + s.name;
    QDir().mkpath(dir);
    const Palette &p = s.p;
    Save(Frame(s.frame.width(), s.frame.height(), s.game, s.menu, p), dir + "/Frame.png");
    Save(MenuFace(0, p), dir + "/ButtonBackground.png");
    Save(MenuFace(1, p), dir + "/ButtonHighlight.png");
    Save(MenuFace(2, p), dir + "/ButtonSelected.png");
    Save(Dialog(640, 480, p), dir + "/DialogPicture.png");
    // Each face as large as the buttons that wear it: a button shows its face at the face's
    // own size, so a smaller face leaves a bare strip and a larger one loses its lower edge.
    Save(Button(60, 24, p, false, p.panel, 7), dir + "/WideButton.png");
    Save(Button(60, 24, p, true, p.panel, 7), dir + "/WideButtonPressed.png");
    Save(Button(120, 24, p, false, p.panel, 8), dir + "/VeryWideButton.png");
    Save(Button(120, 24, p, true, p.panel, 8), dir + "/VeryWideButtonPressed.png");
    Save(Button(300, 50, p, false, p.panel, 10), dir + "/Button300.png");
    Save(Button(300, 50, p, true, p.panel, 10), dir + "/Button300Down.png");
    Save(Button(50, 50, p, false, p.panel, 12), dir + "/button50.png");
    Save(Button(50, 50, p, true, p.panel, 12), dir + "/button50Down.png");
    Save(Pause(p), dir + "/Pause.png");
    Save(WindowButton(false, p), dir + "/Minimize.png");
    Save(WindowButton(true, p), dir + "/Close.png");
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("out");

    // Harbour: slate blue with a teal accent, for screens of 800 x 600.
    Palette harbour{QColor(0x2F, 0x41, 0x54), QColor(0x1F, 0x2D, 0x3A), QColor(0x27, 0x37, 0x48),
                    QColor(0xF3, 0xF6, 0xF8), QColor(0xC9, 0xD4, 0xDE), QColor(0x2F, 0x41, 0x54),
                    QColor(0x3B, 0x50, 0x66), QColor(0x3D, 0x55, 0x6D), QColor(0x4C, 0x66, 0x80),
                    QColor(0x2A, 0x9D, 0x8F), QColor(0xFF, 0xFF, 0xFF), QColor(0xE6, 0xEC, 0xF1),
                    QColor(0x9F, 0xB2, 0xC4), QColor(0xD3, 0xDE, 0xE7), QColor(0x2A, 0x9D, 0x8F),
                    QColor(0xFF, 0xFF, 0xFF)};
    WriteSkin(out, {"Harbour", QSize(780, 560), QRect(212, 66, 552, 478), QRect(18, 100, 176, 420), harbour});

    // Meadow: sage and cream with a green accent, for larger screens.
    Palette meadow{QColor(0xE4, 0xEA, 0xDD), QColor(0x9A, 0xA8, 0x8E), QColor(0x3D, 0x5A, 0x45),
                   QColor(0xFC, 0xFB, 0xF6), QColor(0xD5, 0xD9, 0xC8), QColor(0xE4, 0xEA, 0xDD),
                   QColor(0xD2, 0xDA, 0xC8), QColor(0xD4, 0xDF, 0xCA), QColor(0xBC, 0xCB, 0xAF),
                   QColor(0xF3, 0xD9, 0x9F), QColor(0xFF, 0xFE, 0xF9), QColor(0xF1, 0xEE, 0xE0),
                   QColor(0xB5, 0xBF, 0xA4), QColor(0xE6, 0xE2, 0xCF), QColor(0x5B, 0x8C, 0x5A),
                   QColor(0x3D, 0x5A, 0x45)};
    WriteSkin(out, {"Meadow", QSize(1000, 740), QRect(262, 72, 716, 646), QRect(22, 110, 214, 560), meadow});

    QDir().mkpath(out + "/Images");
    Save(Mark(true), out + "/Images/Right.png");
    Save(Mark(false), out + "/Images/Wrong.png");
    return 0;
}
