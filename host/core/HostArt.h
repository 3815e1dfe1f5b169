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

QImage PausePicture();
QImage MinimizePicture();
QImage ClosePicture();
QImage LogoPicture(const QString &title);
QImage SplashPicture(const QString &title);

} // namespace hostart
