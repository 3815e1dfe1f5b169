#include "core/HostArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace hostart {

namespace {
const QColor kDeep(0x16, 0x3a, 0x5f);
const QColor kTeal(0x1f, 0x7a, 0x8c);
const QColor kGold(0xf2, 0xb1, 0x34);

QImage Canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}
} // namespace

QRect PlainGameArea() { return QRect(180, 50, 600, 530); }
QPoint PlainMenuPos() { return QPoint(18, 150); }
QPoint PlainLogoPos() { return QPoint(18, 26); }
QPoint PlainMinimizePos() { return QPoint(738, 12); }

QImage PlainFrame()
{
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 800, 600);
    bg.setColorAt(0, kDeep);
    bg.setColorAt(1, kTeal);
    p.fillRect(image.rect(), bg);
    // Soft circles in the corner give the frame some depth.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(255, 255, 255, 10 + i * 4));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(90, 560), 260 - i * 55, 260 - i * 55);
    }
    const QRect area = PlainGameArea().adjusted(-4, -4, 4, 4);
    QPainterPath frame;
    frame.addRoundedRect(area, 10, 10);
    p.fillPath(frame, QColor(0xf7, 0xf9, 0xfc));
    p.setPen(QPen(QColor(255, 255, 255, 140), 2));
    p.drawPath(frame);
    p.fillRect(PlainGameArea(), QColor(0xf2, 0xf5, 0xfa));
    return image;
}

QImage PausePicture()
{
    QImage image = Canvas(PauseSize, PauseSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(60, 50, 70);
    g.setColorAt(0, kTeal.lighter(130));
    g.setColorAt(1, kDeep);
    p.setBrush(g);
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(QRectF(6, 6, 108, 108));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(40, 34, 14, 52), 4, 4);
    p.drawRoundedRect(QRectF(66, 34, 14, 52), 4, 4);
    return image;
}

QImage MinimizePicture()
{
    QImage image = Canvas(24, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255, 60));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.drawLine(QPointF(8, 15), QPointF(16, 15));
    return image;
}

QImage ClosePicture()
{
    QImage image = Canvas(24, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xd9, 0x4b, 0x3d));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
    p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
    return image;
}

QImage LogoPicture(const QString &title)
{
    QImage image = Canvas(150, 100);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Three stacked tiles: a number, a letter and a memory card.
    const QColor tiles[] = {kGold, QColor(0x5c, 0xc8, 0xb0), QColor(0xf2, 0x6d, 0x5b)};
    const char *marks[] = {"7", "K", "?"};
    for (int i = 0; i < 3; ++i) {
        const QRectF r(14 + i * 42, 8 + (i % 2) * 6, 36, 36);
        p.setBrush(tiles[i]);
        p.setPen(QPen(Qt::white, 2));
        p.drawRoundedRect(r, 7, 7);
        QFont f(QStringLiteral("Vennit"), 16, QFont::Bold);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, QString::fromLatin1(marks[i]));
    }
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Vennit"), 17, QFont::Bold);
    p.setFont(f);
    p.drawText(QRectF(0, 56, 150, 36), Qt::AlignCenter, title.isEmpty() ? QStringLiteral("Kelvara") : title);
    return image;
}

QImage PlatedLogo(const QImage &logo)
{
    if (logo.isNull())
        return logo;
    QImage plate(logo.size() + QSize(2 * LogoPlate, 2 * LogoPlate), QImage::Format_ARGB32_Premultiplied);
    plate.fill(Qt::transparent);
    QPainter p(&plate);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(QColor(0xf6, 0xf5, 0xf0));
    p.drawRoundedRect(QRectF(plate.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(LogoPlate, LogoPlate, logo.width(), logo.height()), 4, 4);
    p.setClipPath(inner);
    p.drawImage(LogoPlate, LogoPlate, logo);
    return plate;
}

QImage SplashPicture(const QString &title)
{
    QImage image(480, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 480, 300);
    bg.setColorAt(0, kDeep);
    bg.setColorAt(1, kTeal);
    p.fillRect(image.rect(), bg);
    p.drawImage(QPoint(165, 60), LogoPicture(title));
    p.setPen(QColor(255, 255, 255, 200));
    p.setFont(QFont(QStringLiteral("Vennit"), 11));
    p.drawText(QRectF(0, 200, 480, 30), Qt::AlignCenter, QStringLiteral("A few minutes of mental exercise every day"));
    p.setPen(QColor(255, 255, 255, 120));
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

} // namespace hostart
