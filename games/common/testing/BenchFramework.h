/*
 * Answers the host interface for benchmarks with fixed replies. "getsetting" reads one of two
 * public maps, and DrawBackground copies the pre-filled image into the target. Every other call
 * does nothing or returns an empty value.
 */
#pragma once
// The host's part for the benchmarks: settings from maps, a background made once and copied
// in as the host copies its skin's, and nothing logged.
#include <gdi/Gdi.h>
#include <kelvara/GameInterface.h>

#include <QImage>
#include <QMap>

namespace kgame::testing {

class BenchFramework : public IQuorraFramework {
public:
    QMap<QString, QString> config, colours;
    QImage background;

    explicit BenchFramework(QSize size) : background(size, QImage::Format_RGB32) { background.fill(0xF3F6F9); }
    void SkinButton(QObject *, const QString &) override {}
    void SkinPicbox(QObject *, const QString &) override {}
    // Every message box reads as answered with 1.
    int MsgBox(const QString &, int, QWidget *, QString *, int) override { return 1; }
    void ShowError(const QString &, const QString &, QWidget *) override {}
    QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override
    {
        // Info1 "config" picks the config map, and any other section picks colours. A missing key
        // gives an empty string.
        if (cmd == QLatin1String("getsetting"))
            return (info1.toString() == QLatin1String("config") ? config : colours).value(info2.toString());
        return {};
    }
    QString PlayerGameInfo(int) override { return {}; }
    void SetPlayerGameInfo(int, const QString &) override {}
    void DrawBackground(KelvaraHdc destHdc) override
    {
        gdi::DrawImage(destHdc, 0, 0, background.width(), background.height(), background);
    }
    // Every picture name gets the same plain white 32 by 32 image, built anew on each call.
    QImage GetPicture(const QString &) override
    {
        QImage mark(32, 32, QImage::Format_RGB32);
        mark.fill(Qt::white);
        return mark;
    }
    QString Lang() override { return QStringLiteral("0"); }
    QString GetString(int) override { return {}; }
    QString GetSetting(const QString &, const QString &) override { return {}; }
    void SaveSetting(const QString &, const QString &, const QString &) override {}
    QString LangString(const QString &) override { return {}; }
    bool OnlineFlag() override { return false; }
};

} // namespace kgame::testing
