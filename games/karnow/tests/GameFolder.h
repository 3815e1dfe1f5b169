#pragma once
// For the control's tests: the kit's fake framework with the game folder set to a temporary
// folder holding the game's arrow pictures (or to the game's data folder itself), and able
// to paint one of the product's skins' game background and buttons.
#include "testing/FakeFramework.h"

#include <ini/IniFile.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace karnow::testing {

inline QString DataFolder() { return QStringLiteral(KELVARA_GAME_DATA_DIR); }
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
    // The game area of the skin's frame.
    QRect SkinArea() const
    {
        const auto value = [&](const char *key) {
            return ini::ReadString(skin + "/Skin.ini", "Position", QString::fromLatin1(key)).toInt();
        };
        return {value("GameAreaLeft"), value("GameAreaTop"), value("GameAreaWidth"), value("GameAreaHeight")};
    }

    void DrawBackground(KelvaraHdc destHdc) override
    {
        if (skin.isEmpty())
            return FakeFramework::DrawBackground(destHdc);
        ++drawBackgroundCalls;
        const QImage part = QImage(skin + "/Frame.gif").copy(SkinArea());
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
