#pragma once
// The host's main window: one page at a time in its game area, the menu for its state, the
// skin's shape and layout, and the game session that runs one game inside it.
#include "core/GameSession.h"
#include "pages/PageLinks.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

class CGame;
class IGameArea;
class QLabel;
class QTimer;
class ctlButtonPanel;
class ctlGameInstructions;
class ctlGamePlaySummary;
class PlayerListPage;
class PlayerNamePage;
class PracticePage;
class WorkoutPage;
class ProgressPage;

class frmQuorra : public QWidget, public session::SessionHost, public PageLinks::MainWindow {
    Q_OBJECT
public:
    explicit frmQuorra(QWidget *parent = nullptr);
    ~frmQuorra() override;

    // Prepares the window at start-up and shows it; holdSplash keeps the splash up for its
    // minimum time first.
    void Init(QWidget *splash, bool holdSplash = true);

    // Called by the pages.
    QWidget *Window() override { return this; }
    void Instructions(const std::shared_ptr<CGame> &game, int level) override;
    void PlayGame(const std::shared_ptr<CGame> &game, int level) override;
    void StartGame(const std::shared_ptr<CGame> &game, int level, bool &ok) override;

    // Called by the plug-ins through the framework object.
    void PauseTimer() { m_session.PauseTimer(); }
    void ResumeTimer() { m_session.ResumeTimer(); }
    int TimeTaken() const { return m_session.TimeTaken(); }
    void GameOver() { m_session.GameOver(); }
    void Progress(int percent) { m_session.Progress(percent); }
    QVariant SendGameMessage(const QString &word, const QVariant &info1, const QVariant &info2)
    {
        return m_session.SendGameMessage(word, info1, info2);
    }

    void ShowPlayer(int what, int playerKey);
    void MakePanel() override;
    void SetSkin() override;
    void MenuClick(const QString &id);

    int State() const { return m_session.State(); }
    session::GameSession &Session() { return m_session; }
    // The game area's background, handed to plug-ins by the framework object.
    const QImage &GameBackground() const override { return m_gameBackground; }
    QWidget *GameArea() const { return m_picPrint; }
    ctlButtonPanel *Menu() const { return m_buttonPanel; }
    // Title, logo link and logo picture from the language library (Init does it).
    void ApplyBranding();
    QLabel *Logo() const { return m_picLogo; }
    ctlGamePlaySummary *StatusStrip() const { return m_summary; }
    QWidget *GameControl() const { return m_GameControl; }

    // SessionHost.
    void CreateGameControl(const QString &progId) override;
    bool HasGameControl() const override { return !m_GameControl.isNull(); }
    QVariant CallGame(const QString &word, QVariant &info1, QVariant &info2) override;
    void RemoveGameControl() override;
    void HideInstructions() override;
    void ShowPane(int pane) override;
    void Relayout() override;
    void ShowWorkoutPane(bool fanfare) override;
    void ShowBestTimes() override;
    void StripStart(const QString &gameName, int timeLimit) override;
    void StripTimeLeft(int seconds) override;
    void StripComplete(int percent) override;
    void StripHide() override;
    void SetClockRunning(bool on) override;
    void StartLoopSounds() override;
    void HaltLoopSounds() override;
    int AskAbandon() override;
    void ShowScoreSheet(const session::WorkoutScore &result) override;
    void ShowPracticeResult(int score, int seconds) override;
    bool RecordWorkoutPlay(const session::GameRef &game, const session::WorkoutScore &result) override;
    void RecordPracticePlay(const session::GameRef &game, int score, int seconds, int level) override;
    void ShowError(const QString &message, const QString &detail) override;

    // Whether closing asks first (tests close without the question).
    void SetAskBeforeClosing(bool ask) { m_askBeforeClosing = ask; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ChangePlayer();
    void ShowPracticeList();
    void NewPlayer();
    void ChoosePlayer(int key);
    void DeletePlayer();
    void DrawGameAreaBackground();
    // The game area's background: a view of the frame, a 32-bit copy once a game was on.
    void SetGameBackground();
    void Layout();
    // The pages built when first needed.
    ctlGameInstructions &GameInstructions();
    PracticePage &Practice();
    WorkoutPage &Workout();
    ProgressPage &Progress();
    // Once the present event is done, the progress page is made if need be and built ahead.
    void BuildProgressAhead();
    void AdoptPage(QWidget *page, QWidget *below);
    void KeyTyped(int code);
    void ShowHelp();
    void Unload();
    session::GameRef RefOf(const std::shared_ptr<CGame> &game) const;

    session::GameSession m_session;
    QTimer *m_tmrShowTime;
    QImage m_FramePicture;
    QImage m_gameBackground;
    QWidget *m_picPrint;
    QLabel *m_picPause;
    QLabel *m_picLogo;
    QLabel *m_picMinimize;
    QLabel *m_picClose;
    QString m_logoLink;
    ctlButtonPanel *m_buttonPanel;
    ctlGamePlaySummary *m_summary;
    ctlGameInstructions *m_instructions = nullptr;
    std::unique_ptr<PlayerListPage> m_playerList;
    std::unique_ptr<PlayerNamePage> m_playerName;
    std::unique_ptr<PracticePage> m_practice;
    std::unique_ptr<WorkoutPage> m_workout;
    std::unique_ptr<ProgressPage> m_progress;
    QPointer<QWidget> m_GameControl;
    IGameArea *m_gameArea = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false; // the left button went down on the window's own surface
    bool m_askBeforeClosing = true;
    bool m_unloaded = false;
    bool m_skinSet = false; // SetSkin has run: a page built later is skinned at once
    bool m_backgroundForGames = false; // a game was on: the background is kept in 32 bits
};
