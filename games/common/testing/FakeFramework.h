#pragma once
// A framework object for the games' tests: settings and texts from maps, every call
// written to a log in order, and a hook that plays the host's part in "gameover".
#include <gdi/Gdi.h>
#include <kelvara/GameArea.h>

#include <QColor>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QStringList>
#include <functional>

namespace kgame::testing {

class FakeFramework : public IQuorraFramework {
public:
    QMap<QString, QString> settings; // section "config"
    QMap<QString, QString> texts;    // LangString
    QStringList log;                 // "playsound *ding", "progress 50", "gameover", ...
    std::function<void()> onGameOver; // the host's end of game, run inside "gameover"
    int drawBackgroundCalls = 0;
    QStringList errors;              // ShowError: message and description, one line each
    QStringList settingReads;        // the keys of "getsetting", in order

    static QImage Background(int width = 505, int height = 400)
    {
        QImage image(width, height, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, 0, height);
        g.setColorAt(0, QColor(38, 84, 124));
        g.setColorAt(1, QColor(18, 40, 66));
        p.fillRect(image.rect(), g);
        return image;
    }

    // Plain rounded faces, so rendered games show their buttons.
    static QImage ButtonFace(QSize size, bool down)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image); // not antialiased: the corners stay the pure key colour
        p.setPen(QPen(QColor(20, 40, 70), 2));
        p.setBrush(down ? QColor(150, 190, 225) : QColor(225, 236, 246));
        p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 9, 9);
        return image;
    }
    void SkinButton(QObject *button, const QString &name) override
    {
        log << QStringLiteral("skinbutton %1").arg(name);
        if (auto *w = qobject_cast<QWidget *>(button)) {
            button->setProperty("PictureUp", ButtonFace(w->size(), false));
            button->setProperty("PictureDown", ButtonFace(w->size(), true));
        }
    }
    void SkinPicbox(QObject *, const QString &name) override { log << "skinpicbox " + name; }
    int MsgBox(const QString &message, int, QWidget *, QString *, int) override
    {
        log << "msgbox " + message;
        return 1;
    }
    void ShowError(const QString &message, const QString &errDesc, QWidget *) override
    {
        log << "showerror " + message;
        errors << message << errDesc;
    }
    QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override
    {
        if (cmd == "getsetting" || cmd == "globalsetting") {
            settingReads << info2.toString();
            return info1.toString() == "config" ? settings.value(info2.toString()) : QString();
        }
        if (cmd == "progress") {
            log << "progress " + QString::number(info1.toDouble());
            return {};
        }
        if (cmd == "playsound") {
            log << "playsound " + info1.toString();
            return {};
        }
        if (cmd == "gameover") {
            log << "gameover";
            if (onGameOver)
                onGameOver();
            return {};
        }
        return QStringLiteral("unsupported");
    }
    QString PlayerGameInfo(int) override { return {}; }
    void SetPlayerGameInfo(int, const QString &) override {}
    void DrawBackground(KelvaraHdc destHdc) override
    {
        ++drawBackgroundCalls;
        const QImage bg = Background();
        gdi::DrawImage(destHdc, 0, 0, bg.width(), bg.height(), bg);
    }
    QImage GetPicture(const QString &picName) override
    {
        // A green tick or a red cross on white, which the marks show see-through.
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const bool right = picName.startsWith("Right", Qt::CaseInsensitive);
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
    QString Lang() override { return QStringLiteral("0"); }
    QString GetString(int) override { return {}; }
    QString GetSetting(const QString &, const QString &name) override { return settings.value(name); }
    void SaveSetting(const QString &, const QString &name, const QString &value) override
    {
        settings[name] = value;
    }
    QString LangString(const QString &name) override { return texts.value(name); }
    bool OnlineFlag() override { return false; }
};

} // namespace kgame::testing
