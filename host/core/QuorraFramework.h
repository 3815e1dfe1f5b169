#pragma once
// The framework object: the one object the host lends to every plug-in, and that the host's
// own pages use for skinned buttons, message boxes and error boxes. It keeps no state: every
// member reads the host's current skin, game and player at the moment of the call, through
// FrameworkHost.
#include "kelvara/GameInterface.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QVariant>
#include <filesystem>

class QWidget;

// What the framework object reaches of the host. The main window provides it; tests fake it.
class FrameworkHost {
public:
    virtual ~FrameworkHost() = default;

    // The game session ("progress", "gameover", "timetaken", "pausetimer", "resumetimer").
    virtual void Progress(int percent) = 0;
    virtual void GameOver() = 0;
    virtual int TimeTaken() = 0;
    virtual void PauseTimer() = 0;
    virtual void ResumeTimer() = 0;

    // The current game and player; errors (no current game) reach the caller.
    virtual QString GamePath() = 0;
    virtual int PlayerKey() = 0;
    virtual QString GameSetting(const QString &section, const QString &name) = 0;
    virtual void SaveGameSetting(const QString &section, const QString &name, const QString &value) = 0;
    virtual QString GameLangString(const QString &name) = 0;
    virtual QString PlayerGameInfo(int level) = 0;
    virtual void SetPlayerGameInfo(int level, const QString &text) = 0;

    // Sounds: the host's own (program folder) and the current game's (its folder).
    virtual void PlayHostSound(const QString &name, bool loop) = 0;
    virtual void PlayGameSound(const QString &name, bool loop) = 0;

    // The current skin; HasSkin is false before one is chosen.
    virtual bool HasSkin() = 0;
    virtual QImage SkinPicture(const QString &name) = 0;
    // The colour of the menu captions; invalid when there is no skin.
    virtual QColor MenuLabelColour() = 0;

    virtual QString Text(int number) = 0;
    virtual QString Language() = 0;
    virtual bool Online() = 0;
    // Copies the game area's background picture into a device context at 0,0.
    virtual void DrawBackground(KelvaraHdc destHdc) = 0;
    virtual QString ProgramFolder() = 0;
    virtual QWidget *MainWindow() = 0;
    // Shows the host's message box, owned by parent, and returns the pressed button's code.
    virtual int AskMsgBox(const QString &message, int options, QWidget *parent, QString *answer,
                          int fontSize) = 0;
};

// The faces SkinButton gives a button: the named pictures, or the wide or very wide faces by
// the button's width in pixels.
struct ButtonFaces {
    QString up;
    QString down;
};
ButtonFaces SkinButtonFaces(int widthPixels, const QString &name);

class CQuorraFramework : public IQuorraFramework {
public:
    explicit CQuorraFramework(FrameworkHost *host = nullptr) : m_host(host) {}
    void SetHost(FrameworkHost *host) { m_host = host; }
    FrameworkHost *Host() const { return m_host; }

    void SkinButton(QObject *button, const QString &name = QString()) override;
    void SkinPicbox(QObject *pictureBox, const QString &name = QString()) override;
    int MsgBox(const QString &message, int options, QWidget *parent = nullptr,
               QString *answer = nullptr, int fontSize = 16) override;
    void ShowError(const QString &message, const QString &errDesc, QWidget *parent = nullptr) override;
    QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override;
    QString PlayerGameInfo(int level) override;
    void SetPlayerGameInfo(int level, const QString &text) override;
    void DrawBackground(KelvaraHdc destHdc) override;
    QImage GetPicture(const QString &picName) override;
    QString Lang() override;
    QString GetString(int index) override;
    QString GetSetting(const QString &section, const QString &name) override;
    void SaveSetting(const QString &section, const QString &name, const QString &value) override;
    QString LangString(const QString &name) override;
    bool OnlineFlag() override;

private:
    FrameworkHost *m_host;
    // Pictures of the "Images" folder as last read, by path: a game takes its marks again
    // each time the skin is applied. Read again when the file's time or size changes.
    struct HeldPicture {
        std::filesystem::file_time_type modified;
        qint64 size = 0;
        QImage picture;
    };
    QHash<QString, HeldPicture> m_pictures;
};
