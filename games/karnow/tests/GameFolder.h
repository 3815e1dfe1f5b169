#pragma once
// For the control's tests: the kit's fake framework with the game folder set to a temporary
// folder holding the game's arrow pictures (or to the game's data folder itself), and able
// to paint one of the product's skins' game background and buttons.
#include "testing/FakeFramework.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace karnow::testing {

inline QString DataFolder() { return QStringLiteral(KARNOW_DATA_DIR); }
inline QString SkinsFolder() { return DataFolder() + "/../../../data/app/skins"; }

class GameFolder : public kgame::testing::FakeFramework {
public:
    QTemporaryDir dir;
    QString skin; // a skin's folder, or empty for the plain fakes

    // A temporary folder with the game's arrows; `data` uses the data folder as it is.
    explicit GameFolder(bool data = false)
    {
        const QDir source(DataFolder());
        UseGameFolder(data ? source.path() : dir.path());
        if (!data) {
            for (const QString &name : source.entryList({"arrow*.gif"}, QDir::Files))
                QFile::copy(source.filePath(name), dir.filePath(name));
            texts["swap"] = "Swap pairs";
        }
    }
    void Write(const QString &name, const QByteArray &text) const
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    // The game area's size in the skin.
    QSize SkinArea() const
    {
        QSettings ini(skin + "/Skin.ini", QSettings::IniFormat);
        return {ini.value("Position/GameAreaWidth").toInt(), ini.value("Position/GameAreaHeight").toInt()};
    }

    void DrawBackground(KelvaraHdc destHdc) override
    {
        if (skin.isEmpty())
            return FakeFramework::DrawBackground(destHdc);
        ++drawBackgroundCalls;
        QSettings ini(skin + "/Skin.ini", QSettings::IniFormat);
        const QRect area(ini.value("Position/GameAreaLeft").toInt(), ini.value("Position/GameAreaTop").toInt(),
                         ini.value("Position/GameAreaWidth").toInt(), ini.value("Position/GameAreaHeight").toInt());
        const QImage part = QImage(skin + "/Frame.gif").copy(area);
        gdi::DrawImage(destHdc, 0, 0, part.width(), part.height(), part);
    }
    void SkinButton(QObject *button, const QString &name) override
    {
        if (skin.isEmpty())
            return FakeFramework::SkinButton(button, name);
        log << QStringLiteral("skinbutton %1").arg(name);
        button->setProperty("PictureUp", QImage(skin + "/" + name + ".gif"));
        button->setProperty("PictureDown", QImage(skin + "/" + name + "Down.gif"));
    }
};

} // namespace karnow::testing
