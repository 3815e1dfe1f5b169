// Draws the language library's two branding pictures: the splash (1001) and the logo
// (1002). Run at build time: DrawPictures <output folder>.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

// The shared palette of both pictures, from the dark sky colours to the cream used for text.
const QColor kNight(18, 32, 71);
const QColor kDeep(28, 74, 120);
const QColor kTeal(42, 157, 143);
const QColor kSun(244, 162, 97);
const QColor kCoral(231, 111, 81);
const QColor kCream(250, 244, 230);

// The emblem: a 3 x 3 board of rounded tiles, a few of them lit, as the games are
// played on boards of tiles.
void drawEmblem(QPainter &p, QRectF box)
{
    // Only the width is used, so the board is square whatever the box's height. For the 160-wide
    // splash box, gap is 9.6, each tile is (160 − 19.2) / 3 ≈ 46.9, and the marks are int(46.9 ×
    // 0.55) = 25 pixels.
    const qreal gap = box.width() * 0.06;
    const qreal tile = (box.width() - 2 * gap) / 3;
    // Both arrays are read in row order, with tile i in column i % 3 and row i / 3: the corners
    // are sun and teal, the four side tiles deep blue and unmarked, and the centre coral.
    const QColor lit[9] = {kSun, kDeep, kTeal, kDeep, kCoral, kDeep, kTeal, kDeep, kSun};
    const char *marks[9] = {"7", "", "A", "", "?", "", "B", "", "3"};
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(tile * 0.55));
    p.setFont(f);
    for (int i = 0; i < 9; ++i) {
        const QRectF r(box.left() + (i % 3) * (tile + gap), box.top() + (i / 3) * (tile + gap), tile, tile);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, lit[i].lighter(125));
        g.setColorAt(1, lit[i]);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r, tile * 0.18, tile * 0.18);
        // An empty mark leaves its tile without text.
        if (*marks[i]) {
            p.setPen(kCream);
            p.drawText(r, Qt::AlignCenter, QString::fromLatin1(marks[i]));
        }
    }
}

QImage splash()
{
    // The format has no alpha and the pixels start undefined; the full-size sky fill below covers
    // every one.
    QImage img(480, 300, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, kNight);
    sky.setColorAt(1, kDeep);
    p.fillRect(img.rect(), sky);
    // The centre (120, 150) is close to the centre of the emblem drawn below at 44–204 × 70–230,
    // and the glow fades from alpha 90 to nothing over 170 pixels.
    QRadialGradient glow(QPointF(120, 150), 170);
    glow.setColorAt(0, QColor(42, 157, 143, 90));
    glow.setColorAt(1, QColor(42, 157, 143, 0));
    p.fillRect(img.rect(), glow);
    // faint dots, like a board seen from far away
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 18));
    // The dots start at x = 250, in a 22-pixel grid behind the text side.
    for (int y = 14; y < 300; y += 22)
        for (int x = 250; x < 480; x += 22)
            p.drawEllipse(QPointF(x, y), 2, 2);

    drawEmblem(p, QRectF(44, 70, 160, 160));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    title.setPixelSize(52);
    p.setFont(title);
    p.setPen(kCream);
    p.drawText(QRectF(222, 96, 250, 64), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kelvara"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(17);
    p.setFont(sub);
    p.setPen(kSun);
    p.drawText(QRectF(226, 160, 250, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Daily mental exercise"));
    p.setPen(QPen(kTeal, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(228, 196), QPointF(330, 196));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(250, 244, 230, 170));
    p.drawText(QRectF(226, 206, 250, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Numbers \u00b7 Words \u00b7 Memory \u00b7 Logic"));
    return img;
}

QImage logo()
{
    QImage img(150, 50, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 150, 50);
    bg.setColorAt(0, kNight);
    bg.setColorAt(1, kDeep);
    p.fillRect(img.rect(), bg);
    // At 36 wide, the tiles are about 10.6 pixels and the marks int(5.8) = 5 pixels.
    drawEmblem(p, QRectF(7, 7, 36, 36));
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    title.setPixelSize(21);
    p.setFont(title);
    p.setPen(kCream);
    p.drawText(QRectF(50, 4, 98, 42), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kelvara"));
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    // Exit status 2 means wrong usage and 1 means a picture could not be saved.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Created before any QFont or QPainter use, which text drawing needs.
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    // The || stops at the first failure, so a failed splash leaves the logo unwritten; 92 and 95
    // are the JPEG quality settings.
    if (!splash().save(out + QStringLiteral("/splash.jpg"), "JPEG", 92)
        || !logo().save(out + QStringLiteral("/logo.jpg"), "JPEG", 95)) {
        std::fprintf(stderr, "cannot write the pictures to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
