#pragma once
// For the control's tests: a fake framework whose game folder is a temporary folder holding
// the installed arrow pictures (or the installed game folder itself), and which can paint
// an installed skin's game background and buttons.
#include "testing/FakeFramework.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace karnow::testing {

inline QString InstalledGame() { return qEnvironmentVariable("KELVARA_APP_DIR") + "/Karnow"; }

class GameFolder : public kgame::testing::FakeFramework {
public:
    QTemporaryDir dir;
    QString path;  // the game folder "gamepath" answers
    QString skin;  // an installed skin's folder, or empty for the plain fakes

    // A temporary folder with the installed arrows; `installed` uses the installed folder.
    explicit GameFolder(bool installed = false)
    {
        const QDir game(InstalledGame());
        path = installed ? game.path() : dir.path();
        if (!installed)
            for (const QString &name : game.entryList({"arrow*.gif"}, QDir::Files))
                QFile::copy(game.filePath(name), dir.filePath(name));
        QSettings ini(game.filePath("GameSettings.ini"), QSettings::IniFormat);
        texts["swap"] = ini.value("0/swap").toString();
        for (const QString &key : {QString("name"), QString("levels"), QString("component")})
            settings[key] = ini.value("config/" + key).toString();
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

    QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override
    {
        if (cmd == "gamepath")
            return path + "/";
        return FakeFramework::Message(cmd, info1, info2);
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
