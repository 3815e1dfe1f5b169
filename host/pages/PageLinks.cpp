/*
 * Keeps the one main window and browser starter the pages use, and routes their requests through
 * them. Each window call does nothing while no window is set. Web addresses open through the
 * starter a test put in place, or else by finding a browser and launching it through xdg-open or
 * directly. The picture helpers cut out the game background under a page and make a picture's
 * top-left colour see-through.
 */
#include "pages/PageLinks.h"

#include "pages/WebBrowser.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace PageLinks {

namespace {
// Only stored, not owned; it stays as set until SetMainWindow is called again.
MainWindow *gLinked = nullptr;
BrowserStarter gStarter;

// What the desktop's applications must take to open the address.
QString MimeTypeOf(const QString &address)
{
    // A file address maps to text/html, and any other scheme maps to its handler type, so https
    // gives x-scheme-handler/https.
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == QLatin1String("file") ? QStringLiteral("text/html")
                                           : QStringLiteral("x-scheme-handler/") + scheme;
}

// Without a browser nothing is started: the desktop's opener would take seconds to find
// that out. With one, the opener starts it as the desktop prefers; without an opener the
// browser found is started here. Either outlives this program.
void StartSystemBrowser(const QString &address)
{
    const QStringList browser = WebBrowser::Find(address, MimeTypeOf(address));
    if (browser.isEmpty())
        return;
    // The browser's own command is used only when xdg-open is absent. Its first item is the
    // program and the rest are its arguments.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        QProcess::startDetached(browser.first(), browser.mid(1));
    else
        QProcess::startDetached(opener, {address});
}
} // namespace

QString SupportAddress()
{
    return QStringLiteral("http://") + QLatin1String(SiteAddress) + QStringLiteral("/support.htm");
}

void SetBrowserStarter(BrowserStarter starter)
{
    // An empty starter makes OpenWebAddress fall back to the system browser.
    gStarter = std::move(starter);
}

void OpenWebAddress(const QString &address)
{
    if (gStarter)
        gStarter(address);
    else
        StartSystemBrowser(address);
}

bool LeftClickOf(const QWidget *widget, const QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    // The release point is in the widget's own coordinates, so a press released outside the widget
    // is not counted as a click.
    return mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint());
}

void SetMainWindow(MainWindow *window)
{
    gLinked = window;
}

QWidget *Window()
{
    // Null when no window is set, so a dialog made with it has no owner.
    return gLinked ? gLinked->Window() : nullptr;
}

void SetSkin()
{
    if (gLinked)
        gLinked->SetSkin();
}

QImage GameBackgroundUnder(const QWidget *page)
{
    if (!gLinked || !page)
        return QImage();
    const QImage &background = gLinked->GameBackground();
    // The page's position relative to its parent picks the spot in the picture. A page at (10, 20)
    // sized 100 x 50 gets that 100 x 50 piece, and any part past the picture's edge is filled with
    // zero.
    if (background.isNull())
        return QImage();
    // Pages sit in the game area, whose picture the background is.
    return background.copy(QRect(page->pos(), page->size()));
}

void DrawGameBackgroundUnder(QImage &dest, const QWidget *page)
{
    if (!gLinked || !page)
        return;
    const QImage &background = gLinked->GameBackground();
    if (background.isNull())
        return;
    const QRect under(page->pos(), page->size());
    QPainter p(&dest);
    // When the page lies wholly inside the picture, drawing straight from the source rectangle
    // avoids a copy. Otherwise the copy supplies the pixels past the edge.
    if (background.rect().contains(under))
        p.drawImage(QPoint(0, 0), background, under);
    else
        p.drawImage(0, 0, background.copy(under)); // black past the picture's edge
}

void Instructions(const std::shared_ptr<CGame> &game, int level)
{
    if (gLinked)
        gLinked->Instructions(game, level);
}

void PlayGame(const std::shared_ptr<CGame> &game, int level)
{
    if (gLinked)
        gLinked->PlayGame(game, level);
}

bool StartGame(const std::shared_ptr<CGame> &game, int level)
{
    bool ok = false;
    if (gLinked)
        gLinked->StartGame(game, level, ok);
    // Returns false whenever no window is set, because ok starts out false.
    return ok;
}

void SizeSurface(QWidget *surface, int width, int height)
{
    const QSize old = surface->size();
    surface->resize(width, height);
    // A visible widget gets its resize event from resize itself. A hidden one is sent the event
    // now, with the new and old sizes.
    if (!surface->isVisible()) {
        QResizeEvent event(surface->size(), old);
        QCoreApplication::sendEvent(surface, &event);
    }
}

QImage KeyedOut(const QImage &picture)
{
    if (picture.isNull())
        return picture;
    // Converting to ARGB32 makes every pixel a 32-bit QRgb, so each scan line can be read as an
    // array of them and can hold transparency.
    QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced on both sides of the comparison, so only red, green and blue decide a match.
    // A pixel that differs from the corner only in alpha still counts as the key colour.
    const QRgb key = src.pixel(0, 0) | 0xFF000000u;
    for (int row = 0; row < src.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(src.scanLine(row));
        for (int col = 0; col < src.width(); ++col)
            if ((line[col] | 0xFF000000u) == key)
                line[col] = 0;
    }
    return src;
}

void DrawKeyed(QImage &dest, int x, int y, const QImage &picture)
{
    if (picture.isNull() || dest.isNull())
        return;
    QPainter p(&dest);
    // The picture is keyed afresh on every call; nothing is cached.
    p.drawImage(x, y, KeyedOut(picture));
}

} // namespace PageLinks
