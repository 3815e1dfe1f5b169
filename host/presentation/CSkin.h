#pragma once
// One skin: a folder of GIF pictures with "Skin.ini" (and, when it says so, "Custom.ini")
// giving colours, positions and the smallest screen it fits. Pictures load on first use
// and stay for the rest of the run.
#include "gdi/Gdi.h"

#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <array>
#include <future>
#include <optional>

namespace gdi { class PictureSurface; }

// The frame picture with its size, kept with one byte a pixel where that shows the same.
class CSkinPic {
public:
    // Loads the file the first time; later calls keep the first picture. A file that
    // cannot be read raises the loader's error, and the picture then stays empty.
    void Load(const QString &fileName);
    // Keeps a picture decoded elsewhere, as Load would have kept it.
    void Keep(const QImage &picture) { m_picture = picture; }
    int Width() const { return m_picture ? m_picture->width() : 1; }
    int Height() const { return m_picture ? m_picture->height() : 1; }
    QImage picture() const { return m_picture ? *m_picture : QImage(); }

private:
    std::optional<QImage> m_picture; // set once Load has run, even when it failed
};

class CSkin {
public:
    QString Name() const { return m_name; }
    // Sets the name and loads the skin; raises an error when it cannot be read.
    void setName(const QString &name);
    // Reads "Skin.ini", then "Custom.ini" when Customize is set.
    void LoadIniFile();
    QString SkinFolder() const;

    gdi::ColorRef MenuLabelColour() const { return m_menuLabelColour; }
    gdi::ColorRef DialogTextColour() const { return m_dialogTextColour; }
    bool Customize() const { return m_customize; }
    int GameAreaLeft() const { return m_gameAreaLeft; }
    int GameAreaTop() const { return m_gameAreaTop; }
    int GameAreaWidth() const { return m_gameAreaWidth; }
    int GameAreaHeight() const { return m_gameAreaHeight; }
    int LogoLeft() const { return m_logoLeft; }
    int LogoTop() const { return m_logoTop; }
    int MenuLeft() const { return m_menuLeft; }
    int MenuTop() const { return m_menuTop; }
    int MinScreenWidth() const { return m_minScreenWidth; }
    int MinScreenHeight() const { return m_minScreenHeight; }
    // Whether the skin fits the primary screen, or the given screen size, in the logical
    // pixels the main window is sized in: the screen is at least MinX by MinY, and the frame
    // (the main window) no larger than the screen.
    bool CanBeUsed() const;
    bool CanBeUsedOn(const QSizeF &screenPixels) const;
    // Why the main window cannot be laid out with this skin, naming the file and the key;
    // empty when it can. The frame picture must be readable and hold the game area. The
    // frame is checked, not kept: it is decoded when the skin is first shown.
    QString Unusable() const;
    // A value of "Skin.ini", read on first use and cached; "" when absent.
    QString Param(const QString &section, const QString &name);

    // Pictures: each loads its file on first read and raises the loader's error then;
    // later reads give the held (possibly empty) picture.
    QImage ButtonBackground() { return Held(0, "ButtonBackground.gif"); }
    QImage ButtonHighlight() { return Held(1, "ButtonHighlight.gif"); }
    QImage ButtonSelected() { return Held(2, "ButtonSelected.gif"); }
    QImage DialogPicture() { return Held(3, "DialogPicture.gif"); }
    QImage WideButton() { return Held(4, "WideButton.gif"); }
    QImage WideButtonPressed() { return Held(5, "WideButtonPressed.gif"); }
    QImage VeryWideButton() { return Held(6, "VeryWideButton.gif"); }
    QImage VeryWideButtonPressed() { return Held(7, "VeryWideButtonPressed.gif"); }
    CSkinPic &Frame();
    // Starts decoding the frame on a thread of its own, while the window is built; Frame()
    // takes the result. A frame that cannot be read is left as it was, to raise its error on
    // first use.
    void PreloadFrame();
    // The skin folder's picture `PicName` ".gif", cached by name without regard to case;
    // an empty picture (cached as well) when it is missing or the name is not plain.
    QImage Pic(const QString &picName);
    // Copies menu face 1 (background), 2 (highlight) or 3 (selected) into the box,
    // anchored at its top or bottom and its left or right edge.
    void PaintPic(gdi::PictureSurface *dest, int index, bool alignTop, bool alignLeft);
    // The same onto an image (the copy covers the whole image).
    void PaintPic(QImage &dest, int index, bool alignTop, bool alignLeft);
    QImage MenuFace(int index) const;

private:
    void ReadSkinIni(const QString &file);
    QSize FrameSize() const; // from the file's header; invalid when it cannot be read
    void LoadButtonPictures();
    QImage Held(int slot, const char *fileName);

    QString m_name;
    gdi::ColorRef m_menuLabelColour = 0;
    gdi::ColorRef m_dialogTextColour = 0;
    bool m_customize = false;
    int m_gameAreaLeft = 0, m_gameAreaTop = 0, m_gameAreaWidth = 0, m_gameAreaHeight = 0;
    int m_logoLeft = 0, m_logoTop = 0, m_menuLeft = 0, m_menuTop = 0;
    int m_minScreenWidth = 0, m_minScreenHeight = 0;
    QHash<QString, QString> m_params;
    std::array<std::optional<QImage>, 8> m_held;
    std::optional<CSkinPic> m_frame;
    std::future<std::optional<CSkinPic>> m_framePending;
    QHash<QString, QImage> m_pics; // keys in lower case
    std::array<QImage, 3> m_faces;
};

// Loads a picture file (GIF, JPEG, BMP, PNG): error 53 when it is missing, 481 when it is
// not a picture, is a GIF cut short or damaged in its image data, or would take more memory
// than the image reader allows. The description names the file.
QImage LoadPicture(const QString &path);
// The picture at one byte a pixel when it is 32-bit with at most 256 colours: drawn, it
// gives the same pixels in a quarter of the memory. Otherwise the picture itself.
QImage Palettized(const QImage &picture);
// The part of the picture under `area`, as a copy in 32 bits would show it. Of a 32-bit or
// palette picture that holds the area, no copy: the part keeps the picture's data alive, and
// whatever writes to it writes to a copy of its own.
QImage PicturePart(const QImage &picture, const QRect &area);
// Why the file cannot be loaded as a skin picture (naming it), from its header and, for a
// GIF, its image data; empty when it can be decoded.
QString PictureProblem(const QString &path);
