/*
 * Gives the host one narrow face onto the presentation globals gSkin, gSkins, gSounds and gGame;
 * most calls check that their global exists and otherwise do nothing or return an empty value.
 * Skin finding can start early on a thread through FindSkinsAhead, and LoadSkins then takes that
 * result, or a default-constructed colSkin, before calling LoadSkin. Sounds need StartSound first:
 * until it runs gSounds is empty and every host sound call is silent.
 */
#include "core/HostPresentation.h"

#include "core/EventGuard.h"
#include "core/model/DataGlobals.h"
#include "core/Numbers.h"
#include "gdi/Gdi.h"
#include "presentation/AppPath.h"
#include "presentation/Presentation.h"
#include "presentation/Settings.h"
#include "presentation/WindowShape.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <future>

namespace hostpres {

namespace {
std::future<std::unique_ptr<colSkin>> &SkinsAhead()
{
    // A function-local static: it stays invalid until FindSkinsAhead starts the search, and get()
    // leaves it invalid again.
    static std::future<std::unique_ptr<colSkin>> skins;
    return skins;
}
} // namespace

void StartSound(QWidget *splash)
{
    InitDirectSound(splash);
    gSounds = std::make_unique<colSound>();
    gSounds->setPath(AppPath() + QStringLiteral("/"));
    gSounds->setSoundOn(gSoundOn);
    gSounds->Item(QStringLiteral("start")).Play(0);
}

void FindSkinsAhead()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen nothing starts, and a search already started is never replaced by a second
    // call.
    if (!screen || SkinsAhead().valid())
        return;
    // The screen is asked here: the thread reads files only.
    const QSizeF pixels(screen->size());
    const QString folder = QDir(AppPath()).filePath(QStringLiteral("skins"));
    // The lambda holds copies of folder and pixels, so the thread touches no GUI object;
    // launch::async runs it at once on its own thread.
    SkinsAhead() = std::async(std::launch::async, [folder, pixels] { return std::make_unique<colSkin>(folder, pixels); });
}

void LoadSkins()
{
    // get() waits for an unfinished search and rethrows anything the colSkin constructor threw
    // there.
    gSkins = SkinsAhead().valid() ? SkinsAhead().get() : std::make_unique<colSkin>();
    LoadSkin();
}

bool HasSkin() { return gSkin != nullptr; }
QString SkinName() { return gSkin ? gSkin->Name() : QString(); }

QImage SkinPicture(const QString &name)
{
    if (!gSkin)
        return QImage();
    // The eight named pictures match regardless of case; any other name goes to Pic with its case
    // unchanged.
    const QString n = name.toLower();
    if (n == QLatin1String("buttonbackground"))
        return gSkin->ButtonBackground();
    if (n == QLatin1String("buttonhighlight"))
        return gSkin->ButtonHighlight();
    if (n == QLatin1String("buttonselected"))
        return gSkin->ButtonSelected();
    if (n == QLatin1String("dialogpicture"))
        return gSkin->DialogPicture();
    if (n == QLatin1String("widebutton"))
        return gSkin->WideButton();
    if (n == QLatin1String("widebuttonpressed"))
        return gSkin->WideButtonPressed();
    if (n == QLatin1String("verywidebutton"))
        return gSkin->VeryWideButton();
    if (n == QLatin1String("verywidebuttonpressed"))
        return gSkin->VeryWideButtonPressed();
    return gSkin->Pic(name);
}

QColor MenuLabelColour() { return gSkin ? gdi::ToQColor(gSkin->MenuLabelColour()) : QColor(); }
QImage SkinFrame()
{
    // A frame that passed the catalogue's check but cannot be decoded is named, and the
    // plain frame stands in for it.
    QImage frame;
    if (gSkin)
        kel::Guarded(QStringLiteral("Error loading the skin's pictures."), [&] { frame = gSkin->Frame().picture(); });
    return frame;
}

QRect SkinGameArea()
{
    return gSkin ? QRect(gSkin->GameAreaLeft(), gSkin->GameAreaTop(), gSkin->GameAreaWidth(), gSkin->GameAreaHeight())
                 : QRect();
}

QPoint SkinMenuPos() { return gSkin ? QPoint(gSkin->MenuLeft(), gSkin->MenuTop()) : QPoint(); }
QPoint SkinLogoPos() { return gSkin ? QPoint(gSkin->LogoLeft(), gSkin->LogoTop()) : QPoint(); }

QPoint SkinMinimizePos()
{
    if (!gSkin)
        return QPoint();
    // A number past 32 bits in a skin's file must not stop the skin being applied.
    return QPoint(kel::LeadingIntClamped(gSkin->Param(QStringLiteral("Position"), QStringLiteral("MinimizeLeft"))),
                  kel::LeadingIntClamped(gSkin->Param(QStringLiteral("Position"), QStringLiteral("MinimizeTop"))));
}

void ApplyShape(QWidget *window, const QImage &frame)
{
    // A null frame or no skin leaves the window's shape as it is.
    if (frame.isNull() || !gSkin)
        return;
    // The shape lives in the window; no copy of the frame is kept.
    Region region;
    // The key colour is read at x 0, y height minus 1.
    region.ScanPicture(frame, gdi::FromPixel(frame.pixel(0, frame.height() - 1)));
    region.OffsetHeader(window);
    region.ApplyRgn(window);
}

void PlayHostSound(const QString &name, bool loop)
{
    // loop true becomes Play(1), false Play(0).
    if (gSounds)
        gSounds->Item(name).Play(loop ? 1 : 0);
}

void LoopHostSound(const QString &name, int volume)
{
    if (!gSounds)
        return;
    CSound &sound = gSounds->Item(name);
    // Volume is set before Play(1), so the loop starts at that volume.
    sound.setVolume(volume);
    sound.Play(1);
}

void HaltHostSound(const QString &name)
{
    if (gSounds)
        gSounds->Item(name).Halt();
}

void PlayGameSound(const QString &name, bool loop)
{
    // Without a loaded game, game sounds are dropped.
    if (gGame)
        gGame->Sounds().Item(name).Play(loop ? 1 : 0);
}

void DrawImageToDC(long long hdc, const QImage &image)
{
    // The image is drawn at its own width and height, so it is copied unscaled.
    gdi::DrawImage(gdi::Hdc(hdc), 0, 0, image.width(), image.height(), image);
}

} // namespace hostpres
