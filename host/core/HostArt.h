#pragma once
// The host's own pictures: the plain frame used before a skin is chosen, the pause, minimise
// and close pictures, and the logo and splash pictures shown when the language library has
// none.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace hostart {

QImage PlainFrame();
QRect PlainGameArea();
QPoint PlainMenuPos();
QPoint PlainLogoPos();
QPoint PlainMinimizePos();

// The pause picture is PauseSize pixels square.
constexpr int PauseSize = 120;
QImage PausePicture();
QImage MinimizePicture();
QImage ClosePicture();
QImage LogoPicture(const QString &title);
QImage SplashPicture(const QString &title);
// The logo on a light, neutral plate with rounded corners, so it sits as well on every
// skin's frame; the plate reaches LogoPlate pixels beyond the logo on each side.
constexpr int LogoPlate = 4;
QImage PlatedLogo(const QImage &logo);

} // namespace hostart
