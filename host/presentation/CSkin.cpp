#include "presentation/CSkin.h"

#include "core/Error.h"
#include "core/EventGuard.h"
#include "core/FileName.h"
#include "core/Numbers.h"
#include "gdi/PictureSurface.h"
#include "presentation/AppPath.h"
#include "presentation/FileNames.h"
#include "presentation/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

QImage LoadPicture(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw kel::Error(kel::Error::FileNotFound, QStringLiteral("LoadPicture"), QStringLiteral("File not found"));
    QImageReader reader(path);
    QImage img = reader.read();
    if (img.isNull())
        throw kel::Error(481, QStringLiteral("LoadPicture"), QStringLiteral("Invalid picture"));
    return img.convertToFormat(QImage::Format_RGB32);
}

// ---- CSkinPic ---------------------------------------------------------------------------

void CSkinPic::Load(const QString &fileName)
{
    if (m_picture)
        return;
    m_picture = QImage();
    *m_picture = LoadPicture(fileName);
}

// ---- CSkin: settings --------------------------------------------------------------------

QString CSkin::SkinFolder() const
{
    return QDir(AppPath()).filePath(QStringLiteral("skins/") + m_Name) + QLatin1Char('/');
}

void CSkin::setName(const QString &name)
{
    m_Name = name;
    LoadIniFile();
}

void CSkin::LoadIniFile()
{
    const QString folder = SkinFolder();
    ReadSkinIni(presentation::FindFile(folder, QStringLiteral("Skin.ini")));
    if (m_Customize)
        ReadSkinIni(presentation::FindFile(folder, QStringLiteral("Custom.ini")));
}

void CSkin::ReadSkinIni(const QString &file)
{
    // Each key's default is the field's current value, so a key missing from
    // "Custom.ini" keeps what "Skin.ini" gave (and is written into "Custom.ini").
    auto leading = [&](const char *section, const char *key, gdi::ColorRef &field) {
        const QString v = ReadIni(section, key, QString::number(qint32(field)), file);
        field = gdi::ColorRef(kel::LeadingInt(v));
    };
    auto strict = [&](const char *section, const char *key, int &field) {
        field = kel::StrictInt(ReadIni(section, key, QString::number(field), file));
    };
    leading("colours", "MenuLabel", m_MenuLabelColour);
    leading("colours", "DialogText", m_DialogTextColour);
    m_Customize = kel::StrToBool(ReadIni("Customize", "Customize",
                                         m_Customize ? QStringLiteral("True") : QStringLiteral("False"), file));
    strict("Position", "GameAreaLeft", m_GameAreaLeft);
    strict("Position", "GameAreaTop", m_GameAreaTop);
    strict("Position", "GameAreaWidth", m_GameAreaWidth);
    strict("Position", "GameAreaHeight", m_GameAreaHeight);
    strict("Position", "LogoLeft", m_LogoLeft);
    strict("Position", "LogoTop", m_LogoTop);
    strict("Position", "MenuLeft", m_MenuLeft);
    strict("Position", "MenuTop", m_MenuTop);
    strict("Graphics", "MinY", m_MinScreenHeight);
    strict("Graphics", "MinX", m_MinScreenWidth);
    LoadButtonPictures();
}

bool CSkin::CanBeUsedOn(const QSizeF &screen) const
{
    return screen.width() >= m_MinScreenWidth && screen.height() >= m_MinScreenHeight;
}

bool CSkin::CanBeUsed() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QSizeF px = QSizeF(screen->size()) * screen->devicePixelRatio();
    return CanBeUsedOn(px);
}

QString CSkin::Param(const QString &section, const QString &name)
{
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
    auto &held = m_held[size_t(slot)];
    if (!held) {
        held = QImage(); // held from now on, even when the load fails
        *held = LoadPicture(presentation::FindFile(SkinFolder(), QString::fromLatin1(fileName)));
    }
    return *held;
}

CSkinPic &CSkin::Frame()
{
    if (!m_frame) {
        m_frame.emplace();
        m_frame->Load(presentation::FindFile(SkinFolder(), QStringLiteral("Frame.gif")));
    }
    return *m_frame;
}

QImage CSkin::Pic(const QString &picName)
{
    const QString key = picName.toLower();
    const auto it = m_pics.constFind(key);
    if (it != m_pics.constEnd())
        return *it;
    QImage picture;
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
    QImage area = dest->image().copy(0, 0, dest->width(), dest->height());
    PaintPic(area, index, alignTop, alignLeft);
    QPainter(&dest->image()).drawImage(0, 0, area);
    dest->update();
}
