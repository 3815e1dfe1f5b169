#pragma once
// The host's own pictures: the plain frame used before a skin is chosen, and the pause,
// minimise and close pictures.
#include <QImage>
#include <QPoint>
#include <QRect>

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

} // namespace hostart
