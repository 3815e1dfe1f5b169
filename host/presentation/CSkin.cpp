/*
 * Checks, decodes and caches skin pictures and reads a skin's settings. Before decoding, a picture
 * file must be a regular file with a readable header, a size within the memory allowance, and (for
 * a GIF) intact image data. Skin pictures become 8-bit with a palette when they have at most 256
 * opaque colours; otherwise they stay 32-bit. A CSkin reads "Skin.ini" from skins/<name> under the
 * program folder, then "Custom.ini" when Customize is set. It caches parameters, named pictures,
 * held pictures and the frame. PreloadFrame can decode the frame on another thread, and Frame
 * collects the result when it is first needed.
 */
#include "presentation/CSkin.h"

#include "core/Error.h"
#include "core/EventGuard.h"
#include "core/FileName.h"
#include "core/FileRead.h"
#include "core/Numbers.h"
#include "gdi/PictureSurface.h"
#include "presentation/AppPath.h"
#include "presentation/FileNames.h"
#include "presentation/GifPicture.h"
#include "presentation/Settings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

namespace {

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file gives empty bytes, which ProblemIn then reports as an invalid picture.
    return kel::OpenForReading(file) ? file.readAll() : QByteArray();
}

// The picture's size from its header; invalid when it is no picture or no regular file.
QSize PictureSizeIn(const QString &path)
{
    QFile file(path);
    return kel::OpenForReading(file) ? QImageReader(&file).size() : QSize();
}

// Why the bytes cannot be a skin picture, from the header and, for a GIF, the whole of its
// image data; empty when they can be decoded.
QString ProblemIn(const QByteArray &bytes, const QString &path)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // The size comes from the header alone; nothing is decoded yet.
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return QStringLiteral("Invalid picture: ") + QDir::toNativeSeparators(path);
    // Checked before decoding: a picture the reader would not make is refused, not allocated.
    if (!presentation::PictureMemoryAllowed(size))
        return QStringLiteral("Picture too large: %1 is %2 x %3 pixels, more than a picture may take (%4 MB).")
            .arg(QDir::toNativeSeparators(path))
            .arg(size.width())
            .arg(size.height())
            .arg(presentation::PictureBytesAllowed() >> 20);
    // Qt's decoder would fill what is missing with black or noise.
    if (presentation::GifDamaged(bytes))
        return QStringLiteral("Invalid picture: ") + QDir::toNativeSeparators(path);
    return QString();
}

// The file's bytes, once they passed the checks of a skin picture.
QByteArray ReadPictureFile(const QString &path)
{
    // A missing path gets the "File not found" text. Every other problem is thrown with the text
    // ProblemIn gave.
    if (!QFileInfo(path).isFile())
        throw kel::Error(kel::Error::FileNotFound, QStringLiteral("LoadPicture"), PictureProblem(path));
    QByteArray bytes = ReadBytes(path);
    const QString problem = ProblemIn(bytes, path);
    if (!problem.isEmpty())
        throw kel::Error(481, QStringLiteral("LoadPicture"), problem);
    return bytes;
}

// The picture in the form it is kept in: 32 bits, or one byte a pixel where that shows the
// same. A plain GIF is decoded straight to that form.
QImage DecodePictureBytes(QByteArray bytes, const QString &path, bool palette)
{
    // The plain-GIF decoder goes first, straight to the target format. Any other picture goes
    // through Qt's reader and RGB32, then through Palettized when a palette is asked for.
    if (auto gif = presentation::DecodeSimpleGif(bytes, palette ? QImage::Format_Indexed8 : QImage::Format_RGB32))
        return *gif;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    QImage img = reader.read();
    if (img.isNull())
        throw kel::Error(481, QStringLiteral("LoadPicture"),
                         QStringLiteral("Invalid picture: ") + QDir::toNativeSeparators(path));
    img = img.convertToFormat(QImage::Format_RGB32);
    return palette ? Palettized(img) : img;
}

QImage DecodePicture(const QString &path, bool palette) { return DecodePictureBytes(ReadPictureFile(path), path, palette); }

} // namespace

QString PictureProblem(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("File not found: ") + QDir::toNativeSeparators(path);
    return ProblemIn(ReadBytes(path), path);
}

// Pictures loaded this way keep 32 bits a pixel and get no palette.
QImage LoadPicture(const QString &path) { return DecodePicture(path, false); }

QImage Palettized(const QImage &picture)
{
    // Anything that is not RGB32 is returned as it came.
    if (picture.format() != QImage::Format_RGB32 || picture.isNull())
        return picture;
    // Colours are found through a small open table; runs of one colour skip it.
    constexpr unsigned Slots = 1024;
    std::array<QRgb, Slots> colours{};
    std::array<int, Slots> indices;
    indices.fill(-1);
    QList<QRgb> table;
    const auto indexOf = [&](QRgb c) -> int {
        // The 32-bit product shifted right by 22 keeps 10 bits, which gives a slot from 0 to 1023.
        // Collisions move to the next slot and wrap by mask. At most 256 slots ever fill, so a
        // free slot is always found.
        unsigned h = (c * 2654435761u) >> 22;
        while (indices[h] >= 0 && colours[h] != c)
            h = (h + 1) & (Slots - 1);
        if (indices[h] >= 0)
            return indices[h];
        // A pixel that is not opaque would be drawn otherwise from a table.
        if (table.size() == 256 || qAlpha(c) != 255)
            return -1;
        colours[h] = c;
        indices[h] = int(table.size());
        table.append(c);
        return indices[h];
    };
    QImage out(picture.size(), QImage::Format_Indexed8);
    if (out.isNull())
        return picture;
    const int width = picture.width(), height = picture.height();
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        uchar *dest = out.scanLine(y);
        QRgb last = 0;
        int lastIndex = -1;
        for (int x = 0; x < width; ++x) {
            // lastIndex starts at -1, so the first pixel of each line is looked up even when it
            // equals the initial 0.
            if (line[x] != last || lastIndex < 0) {
                last = line[x];
                lastIndex = indexOf(last);
                if (lastIndex < 0)
                    return picture;
            }
            dest[x] = uchar(lastIndex);
        }
    }
    out.setColorTable(table);
    return out;
}

QImage PicturePart(const QImage &picture, const QRect &area)
{
    const QImage::Format format = picture.format();
    const int depth = format == QImage::Format_RGB32 ? 4 : format == QImage::Format_Indexed8 ? 1 : 0;
    // A part that is empty, or that reaches outside the picture, or a picture in any other format,
    // is copied out of an RGB32 conversion instead of shared.
    if (depth == 0 || area.isEmpty() || !picture.rect().contains(area))
        return picture.convertToFormat(QImage::Format_RGB32).copy(area);
    // For RGB32 with 400 bytes a line, the area (10, 20) starts 20 * 400 + 10 * 4 = 8040 bytes in.
    const uchar *bits = picture.constBits() + qsizetype(area.y()) * picture.bytesPerLine() + area.x() * depth;
    QImage part(bits, area.width(), area.height(), picture.bytesPerLine(), format,
                [](void *held) { delete static_cast<QImage *>(held); }, new QImage(picture));
    if (depth == 1)
        part.setColorTable(picture.colorTable());
    return part;
}

// ---- CSkinPic ---------------------------------------------------------------------------

void CSkinPic::Load(const QString &fileName)
{
    // A picture is loaded once. Setting it empty first means a failed decode leaves it held and
    // empty, and it is not tried again.
    if (m_picture)
        return;
    m_picture = QImage();
    *m_picture = DecodePicture(fileName, true);
}

// ---- CSkin: settings --------------------------------------------------------------------

QString CSkin::SkinFolder() const
{
    // For a skin named "Blue", the folder is <program folder>/skins/Blue/ with the trailing slash.
    return QDir(AppPath()).filePath(QStringLiteral("skins/") + m_name) + QLatin1Char('/');
}

void CSkin::setName(const QString &name)
{
    m_name = name;
    LoadIniFile();
}

void CSkin::LoadIniFile()
{
    const QString folder = SkinFolder();
    // Customize is read from "Skin.ini", so that file decides whether "Custom.ini" is read over
    // it.
    ReadSkinIni(presentation::FindFile(folder, QStringLiteral("Skin.ini")));
    if (m_customize)
        ReadSkinIni(presentation::FindFile(folder, QStringLiteral("Custom.ini")));
}

void CSkin::ReadSkinIni(const QString &file)
{
    // Each key's default is the field's current value, so a key missing from
    // "Custom.ini" keeps what "Skin.ini" gave (and is written into "Custom.ini").
    auto leading = [&](const char *section, const char *key, gdi::ColorRef &field) {
        const QString v = ReadIni(section, key, QString::number(qint32(field)), file);
        // Only the leading number counts, so trailing text after a colour is ignored. The position
        // keys below refuse such text.
        field = gdi::ColorRef(kel::LeadingInt(v));
    };
    auto strict = [&](const char *section, const char *key, int &field) {
        const QString v = ReadIni(section, key, QString::number(field), file);
        try {
            field = kel::StrictInt(v);
        } catch (const kel::Error &e) {
            // The rethrow keeps the error's number and source but names the file, the section, the
            // key and the first 40 characters of the value.
            throw kel::Error(e.number(), e.source(),
                             QStringLiteral("%1: [%2] %3 is \"%4\", which is not a whole number.")
                                 .arg(QDir::toNativeSeparators(file), QLatin1String(section), QLatin1String(key),
                                      v.left(40)));
        }
    };
    leading("colours", "MenuLabel", m_menuLabelColour);
    leading("colours", "DialogText", m_dialogTextColour);
    m_customize = kel::StrToBool(ReadIni("Customize", "Customize",
                                         m_customize ? QStringLiteral("True") : QStringLiteral("False"), file));
    strict("Position", "GameAreaLeft", m_gameAreaLeft);
    strict("Position", "GameAreaTop", m_gameAreaTop);
    strict("Position", "GameAreaWidth", m_gameAreaWidth);
    strict("Position", "GameAreaHeight", m_gameAreaHeight);
    strict("Position", "LogoLeft", m_logoLeft);
    strict("Position", "LogoTop", m_logoTop);
    strict("Position", "MenuLeft", m_menuLeft);
    strict("Position", "MenuTop", m_menuTop);
    strict("Graphics", "MinY", m_minScreenHeight);
    strict("Graphics", "MinX", m_minScreenWidth);
    // The button faces are reloaded after each ini file, so twice when Custom.ini is read.
    LoadButtonPictures();
}

QSize CSkin::FrameSize() const
{
    return PictureSizeIn(presentation::FindFile(SkinFolder(), QStringLiteral("Frame.gif")));
}

bool CSkin::CanBeUsedOn(const QSizeF &screen) const
{
    // A frame larger than the screen would make a main window whose controls are out of reach.
    const QSize frame = FrameSize();
    // A missing or unreadable frame gives an invalid size of -1 x -1, which passes both frame
    // tests. Example: a 1024 x 768 screen passes MinX 1024 and MinY 768 with an 800 x 600 frame.
    return screen.width() >= m_minScreenWidth && screen.height() >= m_minScreenHeight && frame.width() <= screen.width()
        && frame.height() <= screen.height();
}

QString CSkin::Unusable() const
{
    const QString folder = SkinFolder();
    const QString frameFile = presentation::FindFile(folder, QStringLiteral("Frame.gif"));
    const QString problem = PictureProblem(frameFile);
    if (!problem.isEmpty())
        return problem;
    // The game area is checked against the frame only once the frame itself has no problem.
    const QSize frame = PictureSizeIn(frameFile);
    // The message names whichever ini file gave the values last.
    const QString ini = QDir::toNativeSeparators(
        presentation::FindFile(folder, m_customize ? QStringLiteral("Custom.ini") : QStringLiteral("Skin.ini")));
    // Width and height are checked before left and top. With a frame 800 wide and GameAreaWidth
    // 640, GameAreaLeft must be from 0 to 160.
    const struct {
        const char *key;
        int value, min, max;
        const char *bound;
    } checks[] = {
        {"GameAreaWidth", m_gameAreaWidth, 0, frame.width(), "the width of Frame.gif"},
        {"GameAreaHeight", m_gameAreaHeight, 0, frame.height(), "the height of Frame.gif"},
        {"GameAreaLeft", m_gameAreaLeft, 0, frame.width() - m_gameAreaWidth, "so the game area fits in Frame.gif"},
        {"GameAreaTop", m_gameAreaTop, 0, frame.height() - m_gameAreaHeight, "so the game area fits in Frame.gif"},
    };
    for (const auto &c : checks)
        if (c.value < c.min || c.value > c.max)
            return QStringLiteral("%1: [Position] %2 is %3; it must be from %4 to %5 (%6).")
                .arg(ini, QLatin1String(c.key))
                .arg(c.value)
                .arg(c.min)
                .arg(c.max)
                .arg(QLatin1String(c.bound));
    return QString();
}

bool CSkin::CanBeUsed() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen no skin counts as usable.
    if (!screen)
        return false;
    // The window is sized in logical pixels, so a scaled screen offers its logical size.
    return CanBeUsedOn(QSizeF(screen->size()));
}

QString CSkin::Param(const QString &section, const QString &name)
{
    // Values are cached per section and name, read from "Skin.ini" only. An entry equal to "qqq"
    // is read from the file on every call and is never replaced in the cache.
    const QString key = section + QLatin1Char('|') + name;
    const auto it = m_params.constFind(key);
    if (it != m_params.constEnd() && *it != QLatin1String("qqq"))
        return *it;
    const QString value = ReadIni(section, name, QString(), presentation::FindFile(SkinFolder(), QStringLiteral("Skin.ini")));
    if (it == m_params.constEnd())
        m_params.insert(key, value);
    return value;
}

// ---- CSkin: pictures --------------------------------------------------------------------

QImage CSkin::Held(int slot, const char *fileName)
{
    // Each slot loads once. If the first load throws, the error reaches the caller and later calls
    // return the empty picture.
    auto &held = m_held[size_t(slot)];
    if (!held) {
        held = QImage(); // held from now on, even when the load fails
        *held = LoadPicture(presentation::FindFile(SkinFolder(), QString::fromLatin1(fileName)));
    }
    return *held;
}

CSkinPic &CSkin::Frame()
{
    // get() can be called on the future only once. If the thread gave nothing, the frame is loaded
    // from the file here instead.
    if (!m_frame && m_framePending.valid()) {
        if (auto frame = m_framePending.get())
            m_frame = std::move(*frame);
    }
    if (!m_frame) {
        m_frame.emplace();
        m_frame->Load(presentation::FindFile(SkinFolder(), QStringLiteral("Frame.gif")));
    }
    return *m_frame;
}

void CSkin::PreloadFrame()
{
    // Does nothing once the frame is held or already on its way.
    if (m_frame || m_framePending.valid())
        return;
    // Read now, decoded on the thread: the frame is held from the choice on, whatever
    // becomes of the file.
    const QString file = presentation::FindFile(SkinFolder(), QStringLiteral("Frame.gif"));
    QByteArray bytes;
    try {
        // If the file fails its checks, nothing is preloaded, and Frame reports the problem when
        // it loads the file itself.
        bytes = ReadPictureFile(file);
    } catch (...) {
        return;
    }
    // The thread works only on its own copies of the bytes and the file name and touches no CSkin
    // state.
    m_framePending = std::async(std::launch::async, [bytes, file]() -> std::optional<CSkinPic> {
        try {
            CSkinPic frame;
            frame.Keep(DecodePictureBytes(bytes, file, true));
            return frame;
        } catch (...) {
            return std::nullopt;
        }
    });
}

QImage CSkin::Pic(const QString &picName)
{
    // Names are cached case-insensitively, so "Logo" and "logo" share one entry.
    const QString key = picName.toLower();
    const auto it = m_pics.constFind(key);
    if (it != m_pics.constEnd())
        return *it;
    QImage picture;
    // A name that is not a plain file name is never looked up on disk and is cached empty.
    if (kel::IsPlainFileName(picName)) {
        // A picture that cannot be read is cached empty: it is not tried again during this run.
        kel::Quietly([&] { picture = LoadPicture(presentation::FindFile(SkinFolder(), picName + QStringLiteral(".gif"))); });
    }
    m_pics.insert(key, picture);
    return picture;
}

void CSkin::LoadButtonPictures()
{
    m_faces[0] = ButtonBackground();
    m_faces[1] = ButtonHighlight();
    m_faces[2] = ButtonSelected();
}

QImage CSkin::MenuFace(int index) const
{
    // Faces are numbered 1 to 3; any other index gives an empty picture.
    return (index >= 1 && index <= 3) ? m_faces[size_t(index - 1)] : QImage();
}

void CSkin::PaintPic(QImage &dest, int index, bool alignTop, bool alignLeft)
{
    const QImage face = MenuFace(index);
    const int w = dest.width(), h = dest.height();
    // Anchored at an edge, never centred or stretched.
    const int sy = alignTop ? 0 : face.height() - h;
    const int sx = alignLeft ? 0 : face.width() - w;
    QPainter p(&dest);
    // Source mode makes the white fill replace every pixel, alpha included.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(dest.rect(), Qt::white);
    if (!face.isNull())
        p.drawImage(QPoint(0, 0), face, QRect(sx, sy, w, h));
}

void CSkin::PaintPic(gdi::PictureSurface *dest, int index, bool alignTop, bool alignLeft)
{
    if (!dest)
        return;
    dest->Cls();
    // The visible area is painted on a copy, which is then drawn back at the top left and
    // repainted.
    QImage area = dest->image().copy(0, 0, dest->width(), dest->height());
    PaintPic(area, index, alignTop, alignLeft);
    QPainter(&dest->image()).drawImage(0, 0, area);
    dest->update();
}
