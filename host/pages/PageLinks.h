#pragma once
// What the pages and dialogs ask of the main window: its game-area background under a page,
// the game session's Instructions, PlayGame and StartGame, the skin applied afresh, and the
// window itself as a dialog's owner. The main window lends itself through SetMainWindow;
// until then (a page shown on its own) each does nothing.
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class CGame;
class QEvent;
class QWidget;

namespace PageLinks {

// The main window as the pages see it.
class MainWindow {
public:
    virtual ~MainWindow() = default;
    virtual QWidget *Window() = 0;
    virtual const QImage &GameBackground() const = 0;
    virtual void Instructions(const std::shared_ptr<CGame> &game, int level) = 0;
    virtual void PlayGame(const std::shared_ptr<CGame> &game, int level) = 0;
    virtual void StartGame(const std::shared_ptr<CGame> &game, int level, bool &ok) = 0;
    virtual void SetSkin() = 0;
};

// The window the pages reach, or none.
void SetMainWindow(MainWindow *window);
// The main window, or null: the owner of a dialog asked for without one.
QWidget *Window();
// Lays the main window out on the current skin again.
void SetSkin();

// The product's and vendor's web site, without the scheme, as the links show it.
inline constexpr const char *SiteAddress = "www.kelvara.example";
// The vendor's page that helps with a failed score upload.
QString SupportAddress();

// Opens a web or file address in the user's browser. Nothing is said when there is no
// browser or it does not take the address; with none there at all the call returns at once.
void OpenWebAddress(const QString &address);
// What starts a browser with an address. Tests put their own in place; an empty one
// restores the system's.
using BrowserStarter = std::function<void(const QString &address)>;
void SetBrowserStarter(BrowserStarter starter);
// Whether the event ends a click of the widget with the left button: a left-button release
// over it (the release goes to the widget the press went to).
bool LeftClickOf(const QWidget *widget, const QEvent *event);

// The part of the main window's game-background picture that lies under the page.
QImage GameBackgroundUnder(const QWidget *page);
// Draws that part at the top left of `dest`, without copying it first.
void DrawGameBackgroundUnder(QImage &dest, const QWidget *page);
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
