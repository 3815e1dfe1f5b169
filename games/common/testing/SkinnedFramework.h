#pragma once
// A fake framework dressed in one of the installed skins, for pictures of a game area as a
// player sees it: the game-area part of the skin's frame as background, its button faces,
// the tick and cross of the installation. With no skin folder it is the plain fake.
#include "testing/FakeFramework.h"

#include <gdi/Gdi.h>
#include <ini/IniFile.h>

#include <QDir>
#include <QImage>
#include <QMap>
#include <QSize>

namespace kgame::testing {

class SkinnedFramework : public FakeFramework {
public:
    explicit SkinnedFramework(QString skinFolder = {}) : m_skin(std::move(skinFolder)) {}

    // The skin folders of the source tree's installation data ("Harbour", "Meadow", ...).
    static QStringList InstalledSkins()
    {
        QStringList out;
        const QDir skins(qEnvironmentVariable("KELVARA_SOURCE_DIR") + "/data/app/skins");
        for (const QString &name : skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            out << skins.filePath(name);
        return out;
    }

    // The game area's size in this skin (505 x 400 without one).
    QSize GameAreaSize() const
    {
        return m_skin.isEmpty() ? QSize(505, 400) : QSize(Value("GameAreaWidth"), Value("GameAreaHeight"));
    }
    QString SkinName() const { return m_skin.isEmpty() ? QStringLiteral("plain") : QDir(m_skin).dirName(); }

    void DrawBackground(KelvaraHdc destHdc) override
    {
        if (m_skin.isEmpty())
            return FakeFramework::DrawBackground(destHdc);
        ++drawBackgroundCalls;
        if (m_background.isNull()) {
            const QRect area(Value("GameAreaLeft"), Value("GameAreaTop"), Value("GameAreaWidth"), Value("GameAreaHeight"));
            m_background = QImage(m_skin + "/Frame.gif").copy(area);
        }
        gdi::DrawImage(destHdc, 0, 0, m_background.width(), m_background.height(), m_background);
    }
    void SkinButton(QObject *button, const QString &name) override
    {
        if (m_skin.isEmpty())
            return FakeFramework::SkinButton(button, name);
        log << QStringLiteral("skinbutton %1").arg(name);
        button->setProperty("PictureUp", Picture(m_skin + "/" + name + ".gif"));
        button->setProperty("PictureDown", Picture(m_skin + "/" + name + "Down.gif"));
    }
    QImage GetPicture(const QString &name) override
    {
        return m_skin.isEmpty() ? FakeFramework::GetPicture(name) : Picture(m_skin + "/../../Images/" + name);
    }

private:
    // Pictures are read once: the host keeps its skin in memory too.
    QImage Picture(const QString &path)
    {
        auto it = m_pictures.find(path);
        if (it == m_pictures.end())
            it = m_pictures.insert(path, QImage(path));
        return *it;
    }
    int Value(const char *key) const { return ini::ReadString(m_skin + "/Skin.ini", "Position", key).toInt(); }

    QString m_skin;
    QImage m_background;
    QMap<QString, QImage> m_pictures;
};

} // namespace kgame::testing
