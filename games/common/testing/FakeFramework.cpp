/*
 * Implements the fake host. Setting reads and writes split between the test's map for section
 * "config" and settings-file bytes handled by the INI helpers. File-backed reads use whatever
 * bytes UseGameFolder or SetSettingsText left in m_ini. Message dispatches on the command word,
 * appending to log and recording setting keys and progress types. Static helpers paint the
 * pictures handed out.
 */
#include "testing/FakeFramework.h"

#include "GameFiles.h"

#include <gdi/Gdi.h>
#include <ini/IniFile.h>

#include <QFile>
#include <QLinearGradient>
#include <QPainter>

namespace kgame::testing {

bool FakeFramework::UseGameFolder(const QString &folder)
{
    // The game path is set even when no file is found, so "gamepath" still answers after a false
    // return. "a/x" becomes "a/x/", and "a/x/" is kept.
    m_gamePath = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const QString path = FindInFolder(folder, QStringLiteral("GameSettings.ini"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    m_ini = file.readAll();
    return true;
}

QString FakeFramework::Setting(const QString &key, const QString &section) const
{
    // The map wins only for section "config", matched case-blind. A key absent from it, or any
    // other section, falls through to the file text.
    if (section.compare(QLatin1String("config"), Qt::CaseInsensitive) == 0) {
        const auto it = settings.constFind(key);
        if (it != settings.constEnd())
            return *it;
    }
    return ini::ReadStringFromData(m_ini, section, key);
}

void FakeFramework::SaveSetting(const QString &section, const QString &name, const QString &value)
{
    // Writes follow the same split, so a "config" write never reaches the file bytes and is read
    // back from the map.
    if (section.compare(QLatin1String("config"), Qt::CaseInsensitive) == 0)
        settings[name] = value;
    else
        ini::WriteStringToData(m_ini, section, name, value);
}

QString FakeFramework::LangString(const QString &name)
{
    const auto it = texts.constFind(name);
    if (it != texts.constEnd())
        return *it;
    // An empty text in the player's language counts as missing and falls back to section
    // "default".
    const QString local = ini::ReadStringFromData(m_ini, language, name);
    return local.isEmpty() ? ini::ReadStringFromData(m_ini, QStringLiteral("default"), name) : local;
}

QVariant FakeFramework::Message(const QString &cmd, const QVariant &info1, const QVariant &info2)
{
    // Both words read the same store, with Info1 as the section and Info2 as the key. The key is
    // recorded before reading.
    if (cmd == QLatin1String("getsetting") || cmd == QLatin1String("globalsetting")) {
        settingReads << info2.toString();
        return Setting(info2.toString(), info1.toString());
    }
    if (cmd == QLatin1String("progress")) {
        log << "progress " + QString::number(info1.toDouble());
        // The type id lets a test see whether Info1 came as an int, a double or text, which the
        // logged number hides.
        progressTypes << info1.typeId();
        return {};
    }
    if (cmd == QLatin1String("playsound")) {
        log << "playsound " + info1.toString();
        return {};
    }
    if (cmd == QLatin1String("gameover")) {
        // This is logged before the hook runs, so anything the hook logs follows "gameover".
        log << "gameover";
        if (onGameOver)
            onGameOver();
        return {};
    }
    if (cmd == QLatin1String("gamepath"))
        return m_gamePath;
    if (cmd == QLatin1String("pausetimer") || cmd == QLatin1String("resumetimer")) {
        log << cmd;
        // Only "pausetimer" sets the flag, and "resumetimer" clears it.
        clockPaused = cmd == QLatin1String("pausetimer");
        return {};
    }
    if (cmd == QLatin1String("timetaken"))
        return timeTaken;
    if (cmd == QLatin1String("playerkey"))
        return playerKey;
    return QStringLiteral("unsupported");
}

int FakeFramework::MsgBox(const QString &message, int, QWidget *, QString *, int)
{
    log << "msgbox " + message;
    return 1;
}

void FakeFramework::ShowError(const QString &message, const QString &errDesc, QWidget *)
{
    log << "showerror " + message;
    // Each call adds two entries, the message and then the description.
    errors << message << errDesc;
}

void FakeFramework::DrawBackground(KelvaraHdc destHdc)
{
    ++drawBackgroundCalls;
    // A new gradient at the default 505 by 400 is painted on every call, whatever the target's
    // size.
    const QImage bg = Background();
    gdi::DrawImage(destHdc, 0, 0, bg.width(), bg.height(), bg);
}

void FakeFramework::SkinButton(QObject *button, const QString &name)
{
    log << QStringLiteral("skinbutton %1").arg(name);
    // Only widgets get faces, sized to the widget at this moment, so a button resized after
    // skinning keeps faces of its old size.
    if (auto *w = qobject_cast<QWidget *>(button)) {
        button->setProperty("PictureUp", ButtonFace(w->size(), false));
        button->setProperty("PictureDown", ButtonFace(w->size(), true));
    }
}

QImage FakeFramework::Background(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(38, 84, 124));
    g.setColorAt(1, QColor(18, 40, 66));
    p.fillRect(image.rect(), g);
    return image;
}

QImage FakeFramework::ButtonFace(QSize size, bool down)
{
    QImage image(size, QImage::Format_RGB32);
    // Magenta fills what the rounded rectangle leaves uncovered. The border is inset by 1 so the
    // 2-pixel pen stays inside the image.
    image.fill(Qt::magenta);
    QPainter p(&image); // not antialiased: the corners stay the pure key colour
    p.setPen(QPen(QColor(20, 40, 70), 2));
    p.setBrush(down ? QColor(150, 190, 225) : QColor(225, 236, 246));
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 9, 9);
    return image;
}

QImage FakeFramework::Mark(bool right)
{
    // A green tick or a red cross on white, which the marks show see-through.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(right ? QColor(40, 170, 60) : QColor(210, 40, 40), 5));
    if (right) {
        p.drawLine(6, 17, 13, 25);
        p.drawLine(13, 25, 27, 7);
    } else {
        p.drawLine(7, 7, 25, 25);
        p.drawLine(25, 7, 7, 25);
    }
    return image;
}

} // namespace kgame::testing
