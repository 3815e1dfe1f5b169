#include "core/HostPresentation.h"

#include "gdi/Gdi.h"

#include <QBitmap>
#include <QWidget>

namespace hostpres {

void StartSound(QWidget *) {}
void LoadSkins() {}
bool HasSkin() { return false; }
QString SkinName() { return QString(); }
QImage SkinPicture(const QString &) { return QImage(); }
QColor MenuLabelColour() { return QColor(); }
QImage SkinFrame() { return QImage(); }
QRect SkinGameArea() { return QRect(); }
QPoint SkinMenuPos() { return QPoint(); }
QPoint SkinLogoPos() { return QPoint(); }
QPoint SkinMinimizePos() { return QPoint(); }
void ApplyShape(QWidget *, const QImage &) {}
void PlayHostSound(const QString &, bool) {}
void LoopHostSound(const QString &, int) {}
void HaltHostSound(const QString &) {}
void PlayGameSound(const QString &, bool) {}
void SoundToWindow(QWidget *) {}
void DrawImageToDC(long long hdc, const QImage &image)
{
    gdi::DrawImage(gdi::Hdc(hdc), 0, 0, image.width(), image.height(), image);
}

} // namespace hostpres
