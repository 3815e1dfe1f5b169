#pragma once
// One card of the pairs game: a rounded card in its front or back colour, see-through in
// its corners, with a 70 × 70 picture centred on it (the face picture when shown, the back
// picture when not). A left-button click on the card or its picture raises Click on release.
#include <PropertyBag.h>
#include <gdi/Gdi.h>
#include <gdi/PictureSurface.h>

#include <QBitmap>
#include <QImage>
#include <QWidget>

namespace dabrix {

// The picture box in the middle of a card: the picture at its top-left, and where the
// picture is see-through, the card under it.
class SymbolBox : public QWidget {
    Q_OBJECT
public:
    explicit SymbolBox(QWidget *parent = nullptr);
    void setPicture(const QImage &picture);
    const QImage &Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

class Card : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Symbol READ Symbol WRITE setSymbol)
    Q_PROPERTY(bool Shown READ Shown WRITE setShown)
    Q_PROPERTY(uint CardFrontColour READ CardFrontColour WRITE setCardFrontColour)
    Q_PROPERTY(uint CardBackColour READ CardBackColour WRITE setCardBackColour)
    // Pic and BackPic are set only, through setPic and setBackPic.
    Q_CLASSINFO("DispIds",
                "Pic=0x68030005;BackPic=0x68030004;Symbol=0x68030003;Shown=0x68030002;"
                "CardFrontColour=0x68030001;CardBackColour=0x68030000;Draw=0x60030006")
    Q_CLASSINFO("EventIds", "Click=1")

public:
    // The colour of a card face and back unless set otherwise.
    static constexpr gdi::ColorRef DefaultColour = gdi::Rgb(255, 255, 255);
    // The side of the picture box in the middle of the card.
    static constexpr int SymbolSide = 70;
    // What the shape is drawn on: the colour left outside the rounded corners.
    static constexpr gdi::ColorRef MaskColour = gdi::Rgb(255, 0, 255);

    explicit Card(QWidget *parent = nullptr);
    ~Card() override;

    Q_INVOKABLE void setPic(const QImage &picture);
    Q_INVOKABLE void setBackPic(const QImage &picture);
    // Draws the card as it lies now: its shape in the front or back colour, the matching
    // picture in the middle.
    Q_INVOKABLE void Draw();

    int Symbol() const { return m_Symbol; }
    void setSymbol(int symbol) { m_Symbol = symbol; }
    bool Shown() const { return m_Shown; }
    void setShown(bool shown) { m_Shown = shown; }
    gdi::ColorRef CardFrontColour() const { return m_CardFrontColour; }
    void setCardFrontColour(gdi::ColorRef colour);
    gdi::ColorRef CardBackColour() const { return m_CardBackColour; }
    void setCardBackColour(gdi::ColorRef colour);

    // The design properties: both colours, left out of the bag while white.
    void InitProperties();
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    // The inner picture boxes: the picture on show, and the hidden surface the card's
    // shape is drawn on.
    SymbolBox *picSymbol() const { return m_picSymbol; }
    gdi::PictureSurface *picDest() const { return m_picDest; }
    // What the card shows: its shape, with the corners see-through (alpha 0).
    const QImage &Picture() const { return m_picture; }
    // The colour left see-through: the top-left pixel of the drawn shape.
    gdi::ColorRef MaskColor() const { return m_maskColor; }

signals:
    void Click();
    // A design property changed, so the container saves it again.
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The second press of a double click is no second click.
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // picDest over the whole card, picSymbol in its middle.
    void Place();

    SymbolBox *m_picSymbol;
    gdi::PictureSurface *m_picDest;
    QImage m_Pic;
    QImage m_BackPic;
    int m_Symbol = 0;
    bool m_Shown = false;
    gdi::ColorRef m_CardFrontColour = DefaultColour;
    gdi::ColorRef m_CardBackColour = DefaultColour;
    QImage m_picture;
    gdi::ColorRef m_maskColor = MaskColour;
    QSize m_maskSize;
    bool m_maskSolid = true;
    bool m_pressed = false;
};

} // namespace dabrix
