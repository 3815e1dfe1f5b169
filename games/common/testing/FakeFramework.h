#pragma once
// A framework object for the games' tests. It answers the words the host answers, as the
// host does: "getsetting" from the game's settings (a map set by the test, over the text
// of a GameSettings.ini read with the product's own INI reader), "gamepath" with the game
// folder and a trailing separator, "pausetimer"/"resumetimer" on a clock flag, "timetaken"
// and "playerkey" from members, and "unsupported" to any other word. Every call is written
// to a log in order, and a hook plays the host's part in "gameover".
#include <kelvara/GameInterface.h>

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QStringList>
#include <functional>

namespace kgame::testing {

class FakeFramework : public IQuorraFramework {
public:
    QMap<QString, QString> settings; // section "config"; wins over the settings file
    QMap<QString, QString> texts;    // LangString; wins over the settings file
    QStringList log;                 // "playsound *ding", "progress 50", "pausetimer", "gameover", ...
    QList<int> progressTypes;        // the type of Info1 of each "progress" (QMetaType ids)
    std::function<void()> onGameOver; // the host's end of game, run inside "gameover"
    int drawBackgroundCalls = 0;
    QStringList errors;              // ShowError: message and description, one line each
    QStringList settingReads;        // the keys of "getsetting", in order
    bool clockPaused = false;        // between "pausetimer" and "resumetimer"
    int timeTaken = 0;               // the "timetaken" reply, in seconds
    int playerKey = 1;               // the "playerkey" reply
    QString language = QStringLiteral("0");

    // The game's folder: the "gamepath" reply (with a trailing "/"), and its GameSettings.ini
    // (found without regard to case) as the settings file. False when the folder holds no
    // settings file.
    bool UseGameFolder(const QString &folder);
    // The settings file as bytes, for fixtures written as real editors write them.
    void SetSettingsText(const QByteArray &text) { m_ini = text; }
    // What "getsetting" answers for a key.
    QString Setting(const QString &key, const QString &section = QStringLiteral("config")) const;

    // Pictures the fake hands out: a gradient background, plain button faces, a tick/cross.
    static QImage Background(int width = 505, int height = 400);
    static QImage ButtonFace(QSize size, bool down);
    static QImage Mark(bool right);

    void SkinButton(QObject *button, const QString &name) override;
    void SkinPicbox(QObject *, const QString &name) override { log << "skinpicbox " + name; }
    int MsgBox(const QString &message, int, QWidget *, QString *, int) override;
    void ShowError(const QString &message, const QString &errDesc, QWidget *) override;
    QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override;
    QString PlayerGameInfo(int level) override { return m_gameInfo.value(level); }
    void SetPlayerGameInfo(int level, const QString &text) override { m_gameInfo[level] = text; }
    void DrawBackground(KelvaraHdc destHdc) override;
    QImage GetPicture(const QString &picName) override { return Mark(picName.startsWith("Right", Qt::CaseInsensitive)); }
    QString Lang() override { return language; }
    QString GetString(int) override { return {}; }
    QString GetSetting(const QString &section, const QString &name) override { return Setting(name, section); }
    void SaveSetting(const QString &section, const QString &name, const QString &value) override;
    QString LangString(const QString &name) override;
    bool OnlineFlag() override { return false; }

private:
    QByteArray m_ini;
    QString m_gamePath;
    QMap<int, QString> m_gameInfo;
};

} // namespace kgame::testing
