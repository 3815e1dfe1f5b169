#pragma once
// Coordinate scales of the platform's picture boxes: a scale mode, and for the user mode
// the number of units across the surface. Conversions take the surface's size in pixels.
#include <cstdint>

namespace gdi {

enum ScaleMode : std::int16_t {
    ScaleUser = 0,
    ScaleTwips = 1,
    ScalePoints = 2,
    ScalePixels = 3,
    ScaleCharacters = 4,
    ScaleInches = 5,
    ScaleMillimetres = 6,
    ScaleCentimetres = 7,
};

// Twips per pixel is fixed at 15 (96 pixels per inch).
constexpr double TwipsPerPixel = 15.0;

struct Scale {
    std::int16_t mode = ScaleTwips;
    double userWidth = 0; // units across the surface in the user mode
    double userHeight = 0;

    // Units per pixel along x and y for a surface of the given pixel size.
    double perPixelX(int pixelWidth) const { return per(true, pixelWidth); }
    double perPixelY(int pixelHeight) const { return per(false, pixelHeight); }
    double toUnitsX(double px, int pixelWidth) const { return px * perPixelX(pixelWidth); }
    double toUnitsY(double px, int pixelHeight) const { return px * perPixelY(pixelHeight); }

    // Setting a mode other than user drops the user scale.
    void setMode(std::int16_t m)
    {
        if (m != ScaleUser)
            userWidth = userHeight = 0;
        else if (mode != ScaleUser)
            userWidth = userHeight = 0; // filled by the caller from the current size
        mode = m;
    }

private:
    double per(bool horizontal, int pixels) const
    {
        switch (mode) {
        case ScaleUser: {
            const double u = horizontal ? userWidth : userHeight;
            return (pixels > 0 && u != 0) ? u / pixels : 1.0;
        }
        case ScaleTwips: return TwipsPerPixel;
        case ScalePoints: return TwipsPerPixel / 20.0;
        case ScaleCharacters: return TwipsPerPixel / (horizontal ? 120.0 : 240.0);
        case ScaleInches: return 1.0 / 96.0;
        case ScaleMillimetres: return 25.4 / 96.0;
        case ScaleCentimetres: return 2.54 / 96.0;
        default: return 1.0;
        }
    }
};

} // namespace gdi
