#include "Card.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>
#include <vector>

namespace dabrix {

namespace {

// The system's button-text colour: the pen a picture box draws with unless told otherwise.
const QColor kOutline(0, 0, 0);
// The corner ellipse of the card's shape.
constexpr int kCorner = 20;
// Rows a card is painted in at a time: a paint under the rounded mask blends row by row, and
// the paint engine hands more rows than this to its worker threads, whose waking costs more
// than a card's blend.
constexpr int kPaintRows = 32;

// A card's shape follows from its size and colour alone, and a deal lays out many cards of
// one size in two colours: each shape is drawn once and shared, its mask made when first set.
struct Shape {
    int width = 0, height = 0;
    gdi::ColorRef fill = 0;
    QImage picture;
    gdi::ColorRef maskColor = 0;
    std::optional<QRegion> mask;
};

// The last few shapes (two colours at a size or two), newest last.
std::vector<Shape> &KnownShapes()
{
    static std::vector<Shape> shapes;
    return shapes;
}

Shape *FindShape(int w, int h, gdi::ColorRef fill)
{
    for (Shape &shape : KnownShapes())
        if (shape.width == w && shape.height == h && shape.fill == fill)
            return &shape;
    return nullptr;
}

Shape &KeepShape(Shape shape)
{
    std::vector<Shape> &shapes = KnownShapes();
    if (shapes.size() >= 4)
        shapes.erase(shapes.begin());
    shapes.push_back(std::move(shape));
    return shapes.back();
}

} // namespace

SymbolBox::SymbolBox(QWidget *parent) : QWidget(parent) {}

void SymbolBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void SymbolBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

Card::Card(QWidget *parent)
    : QWidget(parent), m_picSymbol(new SymbolBox(this)), m_picDest(new gdi::PictureSurface(this))
{
    m_picSymbol->setObjectName(QStringLiteral("picSymbol"));
    m_picDest->setObjectName(QStringLiteral("picDest"));
    // A click on the picture is a click on the card.
    m_picSymbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picSymbol->resize(SymbolSide, SymbolSide);
    m_picDest->setBackColor(MaskColour);
    m_picDest->hide();
    resize(SymbolSide, SymbolSide);
}

Card::~Card() = default;

void Card::setPic(const QImage &picture)
{
    m_Pic = picture;
}

void Card::setBackPic(const QImage &picture)
{
    m_BackPic = picture;
}

void Card::setCardFrontColour(gdi::ColorRef colour)
{
    m_CardFrontColour = colour;
    emit PropertyChanged(QStringLiteral("CardFrontColour"));
}

void Card::setCardBackColour(gdi::ColorRef colour)
{
    m_CardBackColour = colour;
    emit PropertyChanged(QStringLiteral("CardBackColour"));
}

void Card::InitProperties()
{
    m_CardFrontColour = DefaultColour;
    m_CardBackColour = DefaultColour;
}

void Card::ReadProperties(const PropertyBag &bag)
{
    m_CardFrontColour = pindle::ToColour(bag.ReadProperty(QStringLiteral("CardFrontColour"), uint(DefaultColour)));
    m_CardBackColour = pindle::ToColour(bag.ReadProperty(QStringLiteral("CardBackColour"), uint(DefaultColour)));
}

void Card::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("CardFrontColour"), uint(m_CardFrontColour), uint(DefaultColour));
    bag.WriteProperty(QStringLiteral("CardBackColour"), uint(m_CardBackColour), uint(DefaultColour));
}

void Card::Place()
{
    m_picDest->setGeometry(0, 0, width(), height());
    m_picSymbol->move((width() - m_picSymbol->width()) / 2, (height() - m_picSymbol->height()) / 2);
}

void Card::Draw()
{
    // A hidden card hears of a new size only when shown: its boxes follow here too.
    Place();
    const int w = std::max(width(), 1), h = std::max(height(), 1);
    const gdi::ColorRef fill = m_Shown ? m_CardFrontColour : m_CardBackColour;
    Shape *shape = FindShape(w, h, fill);
    if (!shape) {
        m_picDest->Cls();
        m_picture = QImage();
        {
            // Plain pixels, no smoothing: the corners are cut out by their exact colour.
            QPainter g(&m_picDest->image());
            g.setPen(kOutline);
            g.setBrush(gdi::ToQColor(fill));
            g.drawRoundedRect(QRectF(0, 0, w - 1, h - 1), kCorner / 2.0, kCorner / 2.0);
        }
        // Everything in the corners' colour is see-through, to the eye and to the mouse.
        const QImage &drawn = m_picDest->image();
        // Premultiplied: every pixel is opaque or cleared below, so the pixels are the same, and
        // a paint blends them as they are instead of converting each one.
        QImage picture = drawn.copy(0, 0, w, h).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QRgb key = drawn.pixel(0, 0);
        for (int y = 0; y < h; ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < w; ++x)
                if (line[x] == key)
                    line[x] = 0;
        }
        shape = &KeepShape(Shape{w, h, fill, std::move(picture), gdi::FromPixel(key), std::nullopt});
    }

    // The picture in the middle; the card shows through where the picture is see-through,
    // so a card narrower than the picture keeps its outline.
    m_picSymbol->setPicture(m_Shown ? m_Pic : m_BackPic);

    m_maskColor = shape->maskColor;
    m_picture = shape->picture;
    // The shape changes with the size alone, unless a fill takes the corners' colour.
    const bool solid = fill != m_maskColor;
    if (m_maskSize != QSize(w, h) || m_maskSolid != solid) {
        m_maskSize = QSize(w, h);
        m_maskSolid = solid;
        if (!shape->mask)
            shape->mask = QRegion(QBitmap::fromImage(m_picture.createAlphaMask()));
        setMask(*shape->mask);
    }
    update();
}

void Card::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect area = event->rect() & m_picture.rect();
    for (int top = area.top(); top <= area.bottom(); top += kPaintRows) {
        const QRect rows(area.left(), top, area.width(), std::min(kPaintRows, area.bottom() + 1 - top));
        p.drawImage(rows.topLeft(), m_picture, rows);
    }
}

void Card::resizeEvent(QResizeEvent *)
{
    Place();
    Draw();
}

void Card::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void Card::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        emit Click();
}

void Card::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_pressed = false;
    event->accept();
}

} // namespace dabrix
