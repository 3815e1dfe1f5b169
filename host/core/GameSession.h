#pragma once
// The game session: one game from its start to its record. It keeps the main window's state,
// the game clock and the pauses, ends the game once (from the plug-in or from the clock),
// scores it and hands every visible effect to the window through SessionHost. It knows no
// widgets, so the whole road can be driven from a test with a scripted clock.
#include <QString>
#include <QVariant>
#include <functional>

namespace session {

// Main-window states.
enum State {
    PlayerList = 0,
    PlayerDetails = 1,
    PracticeList = 2,
    WorkoutGame = 3,
    PracticeGame = 4,
    Paused = 5,
    WorkoutPage = 6,
};

// Panes of the game area, one shown at a time.
enum Pane {
    PaneProgress = 0,
    PaneInstructions = 1,
    PaneGame = 2,
    PanePlayers = 3,
    PanePractice = 4,
    PanePause = 5,
    PaneWorkout = 6,
};

// Play modes as the database stores them.
constexpr int ModeWorkout = 1;
constexpr int ModePractice = 3;

// The points of one workout game.
struct WorkoutScore {
    int score = 0;
    int remaining = 0; // seconds left on the clock, never below 0
    int timeBonus = 0;
    int level = 0;
    int levelBonus = 0;
    int total = 0;
    bool award = false;
};
WorkoutScore ScoreWorkout(int score, int timeLimit, int timeTaken, int level);

// A player's standing in one game.
struct Standing {
    int level = 1;
    int awards = 0;
    int unspentAwards = 0;
};
// Adds an award (0 or 1) and spends three unspent awards on one level, below the top level.
Standing ApplyAward(Standing standing, int award, int levels);

// What the session knows of the game it runs.
struct GameRef {
    int key = 0;
    QString name;
    QString component;
    int timeLimit = 0; // seconds allowed in a workout; 0 = no limit
};

// Everything the session does to the world outside it. The main window implements it.
class SessionHost {
public:
    virtual ~SessionHost() = default;

    // The plug-in control: created by "<component>.GameArea" (throws on failure), given the
    // framework object and placed in the game area; removed with deferred deletion.
    virtual void CreateGameControl(const QString &progId) = 0;
    virtual bool HasGameControl() const = 0;
    virtual QVariant CallGame(const QString &word, QVariant &info1, QVariant &info2) = 0;
    virtual void RemoveGameControl() = 0;

    virtual void HideInstructions() = 0;
    virtual void ShowPane(int pane) = 0;
    virtual void MakePanel() = 0;
    virtual void Relayout() = 0;
    virtual void ShowWorkoutPane(bool fanfare) = 0;
    // The practice page lists the best results again, the new play included.
    virtual void ShowBestTimes() = 0;

    virtual void StripStart(const QString &gameName, int timeLimit) = 0;
    virtual void StripTimeLeft(int seconds) = 0;
    virtual void StripComplete(int percent) = 0;
    virtual void StripHide() = 0;

    virtual void SetClockRunning(bool on) = 0;
    virtual void StartLoopSounds() = 0;
    virtual void HaltLoopSounds() = 0;

    virtual int AskAbandon() = 0; // the question's return code: 6 Yes, 7 No
    virtual void ShowScoreSheet(const WorkoutScore &result) = 0;
    virtual void ShowPracticeResult(int score, int seconds) = 0;
    // False when nothing was stored (the failing save has said why).
    virtual bool RecordWorkoutPlay(const GameRef &game, const WorkoutScore &result) = 0;
    virtual void RecordPracticePlay(const GameRef &game, int score, int seconds, int level) = 0;
    virtual void ShowError(const QString &message, const QString &detail) = 0;
};

class GameSession {
public:
    using Clock = std::function<double()>; // monotonic seconds

    explicit GameSession(SessionHost &host, Clock clock = {});

    int State() const { return m_State; }
    void SetState(int state) { m_State = state; }
    int Level() const { return m_Level; }
    const GameRef &Game() const { return m_game; }
    bool InGameOver() const { return m_InGameOver; }

    // Chooses the game and level that StartGame without a game will play.
    void SetGame(const GameRef &game, int level);
    // Starts the chosen game; false (after the error box) when it could not be started.
    bool StartGame();
    // The instructions page's Cancel.
    void CancelInstructions();

    void Tick();
    int TimeTaken() const;
    // Pauses from the plug-in; each source pauses the clock once, and it runs again only
    // when neither the user nor the plug-in holds a pause.
    void PauseTimer() { SetPause(m_pluginPause, true); }
    void ResumeTimer() { SetPause(m_pluginPause, false); }
    // Menu pause and continue (onlyPause: the window was minimised).
    void TogglePause(bool onlyPause);
    void Progress(int percent);

    void TimeUp();
    void GameOver();
    void UnloadGame();
    void Abandon();

    // Sends a word to the loaded plug-in; empty when none is loaded. Errors reach the caller.
    QVariant SendGameMessage(const QString &word, const QVariant &info1, const QVariant &info2);

private:
    double Now() const { return m_clock(); }
    double Elapsed() const;
    void SetPause(bool &flag, bool on);
    void ReturnToPage(int mode);
    void EndGame(int mode, int t);

    SessionHost &m_host;
    Clock m_clock;
    int m_State = PlayerList;
    int m_SavedState = WorkoutGame;
    int m_Level = 1;
    GameRef m_game;
    double m_StartTime = 0;
    double m_PausedSpan = 0;
    bool m_userPause = false;
    bool m_pluginPause = false;
    bool m_running = false;
    bool m_InGameOver = false;
};

} // namespace session
