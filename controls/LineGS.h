#pragma once
// Anti-aliased lines, ellipses and elliptic arcs in one colour. Each shape has a
// device-context form (pixel by pixel on a context) and a pixel-array form that works on
// a copy of a bitmap: DIB reads the bitmap, the ...DIB methods draw into the copy and
// Array2Pic writes it back.
#include "PindleExport.h"

#include <QObject>
#include <cstdint>
#include <vector>

class PINDLE_EXPORT LineGS : public QObject {
    Q_OBJECT
    Q_CLASSINFO("DispIds", "DIB=0x60030001;CircleGP=0x60030003;ArcGP=0x60030004;CircleDIB=0x60030006;"
                           "ArcDIB=0x60030007;SetRGBComponents=0x60030008;LineGP=0x60030009;"
                           "LineDIB=0x6003000A;Array2Pic=0x6003000B")
public:
    using Hdc = std::intptr_t;
    using Handle = std::intptr_t;
    using Colour = std::uint32_t;   // 0x00BBGGRR, or a system colour with the top bit set
    static constexpr int Thin = 0, Thick = 1;

    explicit LineGS(QObject *parent = nullptr);

    // Reads the bitmap's rows into a W1 x H1 pixel array (no larger than the bitmap).
    // Throws kel::Error for a size below 1, one beyond 32 bits, or a bitmap it cannot read.
    Q_INVOKABLE void DIB(Hdc hdc, Handle bitmap, int W1, int H1);
    Q_INVOKABLE void CircleGP(Hdc hdc, int X1, int Y1, int RadiusX, int RadiusY, Colour Color,
                              int Thickness = Thick);
    // 0 degrees straight above the centre, angles growing clockwise.
    Q_INVOKABLE void ArcGP(Hdc hdc, int X1, int Y1, int RadiusX, int RadiusY, float StartAngle,
                           float StopAngle, Colour Color, int Thickness = Thick);
    // Without a pixel array from DIB these three show a box saying so and draw nothing.
    // CircleDIB with Fill then floods the device context (not the array) from the centre
    // with the context's brush, up to pixels of Color.
    Q_INVOKABLE void CircleDIB(int X1, int Y1, int RadiusX, int RadiusY, Colour Color,
                               int Thickness = Thick, bool Fill = false);
    // 0 degrees straight below the centre, angles growing counter-clockwise.
    Q_INVOKABLE void ArcDIB(int X1, int Y1, int RadiusX, int RadiusY, float StartAngle,
                            float StopAngle, Colour Color, int Thickness = Thick);
    Q_INVOKABLE void SetRGBComponents(Colour Color);
    // Coordinates are 16-bit; an end neighbour beyond that range throws an overflow error.
    Q_INVOKABLE void LineGP(Hdc hdc, int X1, int Y1, int X2, int Y2, Colour Color);
    Q_INVOKABLE void LineDIB(int X1, int Y1, int X2, int Y2, Colour Color);
    // Writes the array back into the bitmap once; without an array it does nothing.
    Q_INVOKABLE void Array2Pic();

    bool HaveDIB() const { return m_HaveDIB; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Element (x, y) of the array: byte 0 blue, 1 green, 2 red.
    std::uint32_t Pixel(int x, int y) const { return m_Pixels[std::size_t(y) * std::size_t(m_Width) + std::size_t(x)]; }

    // The angle step of the ellipses and arcs for a thickness and two radii.
    static float AngleStep(int thickness, int radiusX, int radiusY);

private:
    struct Target;
    void Ellipse(Target &t, int X1, int Y1, int RadiusX, int RadiusY, int Thickness);
    void Arc(Target &t, bool onScreenClockwise, int X1, int Y1, int RadiusX, int RadiusY,
             float StartAngle, float StopAngle, int Thickness);
    void Line(Target &t, int X1, int Y1, int X2, int Y2);
    void Splat(Target &t, float px, float py);
    void BlendPixelDIB(int x, int y, int a);
    void BlendPixelDC(Hdc hdc, int x, int y, int a);
    // Without a pixel array: tells the user so in a box and answers false.
    bool HaveArray(const char *method) const;
    void FloodFill(int x, int y, Colour border);

    Hdc m_hDC = 0;
    Handle m_hBitmap = 0;
    int m_Width = 0, m_Height = 0;
    std::vector<std::uint32_t> m_Pixels;
    bool m_HaveDIB = false;
    int m_Red = 0, m_Green = 0, m_Blue = 0;
    Colour m_Colour = 0;
};
