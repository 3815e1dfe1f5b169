/*
 * Declares the host's side of the FrameworkHost interface. Each member overrides one of its
 * virtuals, and StartKelvara builds a single static HostServices and hands it to the
 * CQuorraFramework.
 */
#pragma once
// The framework object's view of the host: the current game, player and skin, the language
// texts, the sounds and the main window's game session.
#include "core/QuorraFramework.h"

// Holds no state of its own: each call reads the host's globals at the moment it is made, so its
// answers follow whatever the host has set by then.
class HostServices : public FrameworkHost {
public:
    void Progress(int percent) override;
    void GameOver() override;
    int TimeTaken() override;
    void PauseTimer() override;
    void ResumeTimer() override;
    QString GamePath() override;
    int PlayerKey() override;
    QString GameSetting(const QString &section, const QString &name) override;
    void SaveGameSetting(const QString &section, const QString &name, const QString &value) override;
    QString GameLangString(const QString &name) override;
    QString PlayerGameInfo(int level) override;
    void SetPlayerGameInfo(int level, const QString &text) override;
    void PlayHostSound(const QString &name, bool loop) override;
    void PlayGameSound(const QString &name, bool loop) override;
    bool HasSkin() override;
    QImage SkinPicture(const QString &name) override;
    QColor MenuLabelColour() override;
    QString Text(int number) override;
    QString Language() override;
    bool Online() override;
    void DrawBackground(KelvaraHdc destHdc) override;
    QString ProgramFolder() override;
    QWidget *MainWindow() override;
    int AskMsgBox(const QString &message, int options, QWidget *parent, QString *answer, int fontSize) override;
};
