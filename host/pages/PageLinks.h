#pragma once
// What the player, practice and workout pages ask of the main window: its game-area
// background under a page, and the game session's Instructions, PlayGame and StartGame.
// Each does nothing while there is no main window (a page shown on its own).
#include <QImage>
#include <memory>

class CGame;
class QWidget;

namespace PageLinks {

// The part of the main window's game-background picture that lies under the page.
QImage GameBackgroundUnder(const QWidget *page);
void Instructions(const std::shared_ptr<CGame> &game, int level);
void PlayGame(const std::shared_ptr<CGame> &game, int level);
bool StartGame(const std::shared_ptr<CGame> &game, int level);

// Sizes a picture surface at once, also while it is hidden (a hidden window gets its
// resize event only when it is shown, and its picture would stay small until then).
void SizeSurface(QWidget *surface, int width, int height);

// The picture with every pixel of its top-left pixel's colour made see-through, as the
// picture button shows its faces.
QImage KeyedOut(const QImage &picture);
// Draws a picture see-through: pixels of its top-left pixel's colour are left out.
void DrawKeyed(QImage &dest, int x, int y, const QImage &picture);

} // namespace PageLinks
