#pragma once
// What the main window, the framework object and start-up use of the presentation
// services (skins, window shape, sounds), in one narrow place.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace hostpres {

// Start-up: the sound device (on the splash window), the host's sounds, the skins.
void StartSound(QWidget *splash);
// Starts finding the skins that fit the primary screen on a thread of its own: nothing of
// it shows, and LoadSkins takes the catalogue it found.
void FindSkinsAhead();
void LoadSkins();

// The current skin. Without one the main window uses its own plain layout.
bool HasSkin();
QString SkinName();
QImage SkinPicture(const QString &name);
QColor MenuLabelColour();
QImage SkinFrame();
QRect SkinGameArea();
QPoint SkinMenuPos();
QPoint SkinLogoPos();
QPoint SkinMinimizePos();
// Gives the window the frame picture's shape (the key colour is its bottom-left pixel).
void ApplyShape(QWidget *window, const QImage &frame);

// The host's own sounds (program folder) and the current game's.
void PlayHostSound(const QString &name, bool loop);
void LoopHostSound(const QString &name, int volume);
void HaltHostSound(const QString &name);
void PlayGameSound(const QString &name, bool loop);
// Copies a picture into a device context at 0,0 (plain copy).
void DrawImageToDC(long long hdc, const QImage &image);

} // namespace hostpres
