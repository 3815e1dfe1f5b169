#pragma once
// The plug-in interface: what the host and every game library expect of each other.
//
// A game library offers one control, created by the host as "<Component>.GameArea" through
// the component layer. It is a QWidget that implements IGameArea. The host lends it the one
// framework object (IQuorraFramework) through setQuorraFrameWork, then drives it with
// lower-case message words; the game calls back through the framework object only.
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstdint>

// A device-context handle as the platform layer hands them out (platform/gdi).
using KelvaraHdc = std::intptr_t;

// The host's framework object, one per process. Member names follow the host's class
// CQuorraFramework; pictures are QImage values throughout the system.
class IQuorraFramework {
public:
    virtual ~IQuorraFramework() = default;

    // Gives a picture button (Pindle's VarnelButton) the current skin's faces; a face the
    // skin lacks leaves the button's face as it was.
    virtual void SkinButton(QObject *button, const QString &name = QString()) = 0;
    // Gives a picture box (Pindle's cTransPictureBox) a picture of the current skin; one the
    // skin lacks leaves the box as it was.
    virtual void SkinPicbox(QObject *pictureBox, const QString &name = QString()) = 0;
    // The host's skinned modal message box; returns 1 OK, 2 Cancel, 6 Yes, 7 No.
    virtual int MsgBox(const QString &message, int options, QWidget *parent = nullptr,
                       QString *answer = nullptr, int fontSize = 16) = 0;
    virtual void ShowError(const QString &message, const QString &errDesc,
                           QWidget *parent = nullptr) = 0;
    // Words from plug-in to host ("progress", "gameover", "playsound", ...).
    virtual QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) = 0;
    virtual QString PlayerGameInfo(int level) = 0;
    virtual void SetPlayerGameInfo(int level, const QString &text) = 0;
    // Copies the host's game-area background into the device context at 0,0.
    virtual void DrawBackground(KelvaraHdc destHdc) = 0;
    // A picture of the program folder's "Images" folder ("Right.gif", "Wrong.gif").
    virtual QImage GetPicture(const QString &picName) = 0;
    virtual QString Lang() = 0;
    virtual QString GetString(int index) = 0;
    virtual QString GetSetting(const QString &section, const QString &name) = 0;
    virtual void SaveSetting(const QString &section, const QString &name, const QString &value) = 0;
    virtual QString LangString(const QString &name) = 0;
    virtual bool OnlineFlag() = 0;
};

// The one public control of a game library.
class IGameArea {
public:
    virtual ~IGameArea() = default;
    // Set once per game, after creation and before "start". The framework outlives the game.
    virtual void setQuorraFrameWork(IQuorraFramework *framework) = 0;
    // Words from host to plug-in ("start", "score", "timeup", "unload", "keypress",
    // "changeskin"); the command is compared exactly. Info1 and Info2 are the host's copies.
    virtual QVariant Message(const QString &command, QVariant &info1, QVariant &info2) = 0;
};

#define KelvaraGameArea_iid "org.kelvara.GameArea/1.0"
Q_DECLARE_INTERFACE(IGameArea, KelvaraGameArea_iid)
