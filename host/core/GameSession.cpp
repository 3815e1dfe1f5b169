#include "core/GameSession.h"

#include "core/EventGuard.h"
#include "core/Numbers.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

namespace session {

WorkoutScore ScoreWorkout(int score, int timeLimit, int timeTaken, int level)
{
    WorkoutScore r;
    r.score = score;
    r.level = level;
    // A limit from a settings file may be near either end of 32 bits: the difference is
    // taken in 64.
    r.remaining = int(std::clamp<qint64>(qint64(timeLimit) - timeTaken, 0, INT_MAX));
    r.timeBonus = timeLimit == 0 ? 0 : kel::RoundToInt32Clamped(double(r.remaining) / double(timeLimit) * score);
    // A plug-in's score and a stored level may be any 32-bit number (a damaged or edited
    // record), so the bonus, the sum and the threshold are taken in 64 bits; the sheet and
    // the record get them clamped to 32.
    const qint64 levelBonus = (qint64(level) - 1) * 50;
    const qint64 total = qint64(score) + r.timeBonus + levelBonus;
    r.levelBonus = int(std::clamp<qint64>(levelBonus, INT_MIN, INT_MAX));
    r.total = int(std::clamp<qint64>(total, INT_MIN, INT_MAX));
    r.award = total >= qint64(level) * 50 + 50;
    return r;
}

Standing ApplyAward(Standing s, int award, int levels)
{
    s.awards += award;
    s.unspentAwards += award;
    if (s.unspentAwards >= 3 && s.level < levels) {
        s.unspentAwards -= 3;
        s.level += 1;
    }
    return s;
}

namespace {
double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

GameSession::GameSession(SessionHost &host, Clock clock)
    : m_host(host), m_clock(clock ? std::move(clock) : Clock(SteadySeconds))
{
}

void GameSession::SetGame(const GameRef &game, int level)
{
    m_game = game;
    m_Level = level;
}

bool GameSession::StartGame()
{
    const int from = m_State;
    // Whatever held the game area before is cleared; none of this may stop the start.
    kel::Quietly([&] {
        if (m_host.HasGameControl())
            m_host.RemoveGameControl();
    });
    kel::Quietly([&] { m_host.HideInstructions(); });
    try {
        m_host.CreateGameControl(m_game.component + QStringLiteral(".GameArea"));
        m_State = (m_State == PracticeList) ? PracticeGame : WorkoutGame;
        m_host.StripStart(m_game.name, m_State == PracticeGame ? 0 : m_game.timeLimit);
        m_host.MakePanel();
        m_host.Relayout();
        m_StartTime = Now();
        m_PausedSpan = 0;
        m_userPause = m_pluginPause = false;
        m_running = true;
        m_host.SetClockRunning(true);
        m_host.ShowPane(PaneGame);
        m_host.StartLoopSounds();
        SendGameMessage(QStringLiteral("start"), QVariant(qint32(m_Level)), QVariant(qint16(0)));
        return true;
    } catch (...) {
        const QString detail = kel::DescribeCurrentError();
        UnloadGame();
        m_host.ShowError(QStringLiteral("Error loading game: ") + m_game.name, detail);
        ReturnToPage(from == PracticeList ? PracticeGame : WorkoutGame);
        return false;
    }
}

void GameSession::CancelInstructions()
{
    if (m_State == PracticeList)
        m_host.ShowPane(PanePractice);
    else
        m_host.ShowWorkoutPane(false);
}

double GameSession::Elapsed() const
{
    if (m_userPause || m_pluginPause)
        return m_PausedSpan;
    return Now() - m_StartTime;
}

int GameSession::TimeTaken() const
{
    return kel::RoundToInt32Clamped(Elapsed());
}

void GameSession::Tick()
{
    if (!m_running)
        return;
    // A tick that fails is dropped; the next one tries again.
    kel::Quietly([&] {
        int left = 0;
        if (m_State == WorkoutGame)
            left = kel::RoundToInt32Clamped(m_game.timeLimit - Elapsed());
        else if (m_State == PracticeGame)
            left = kel::RoundToInt32Clamped(-Elapsed());
        m_host.StripTimeLeft(left);
        if (m_game.timeLimit >= 1 && left < 1 && m_State == WorkoutGame)
            TimeUp();
    });
}

void GameSession::SetPause(bool &flag, bool on)
{
    const bool before = m_userPause || m_pluginPause;
    flag = on;
    const bool after = m_userPause || m_pluginPause;
    if (!m_running || before == after)
        return;
    if (after) {
        m_PausedSpan = Now() - m_StartTime;
        m_host.SetClockRunning(false);
    } else {
        m_StartTime = Now() - m_PausedSpan;
        m_host.SetClockRunning(true);
    }
}

void GameSession::TogglePause(bool onlyPause)
{
    if (onlyPause && m_State == Paused)
        return;
    if (m_State == WorkoutGame || m_State == PracticeGame) {
        m_SavedState = m_State;
        m_State = Paused;
    } else if (m_State == Paused) {
        m_State = m_SavedState;
    }
    if (m_State == Paused) {
        m_host.ShowPane(PanePause);
        SetPause(m_userPause, true);
    } else if (m_State == WorkoutGame || m_State == PracticeGame) {
        m_host.ShowPane(PaneGame);
        SetPause(m_userPause, false);
    }
    m_host.MakePanel();
}

void GameSession::Progress(int percent)
{
    m_host.StripComplete(percent);
}

void GameSession::TimeUp()
{
    // The game ends whether or not the plug-in takes the word.
    kel::Quietly([&] { SendGameMessage(QStringLiteral("timeup"), QVariant(0), QVariant(0)); });
    GameOver();
}

void GameSession::GameOver()
{
    // A late "gameover" (from a plug-in on its way out, or after its game has ended) has no
    // game to end: it must record nothing.
    if (m_InGameOver || !m_running)
        return;
    m_InGameOver = true;
    // Cleared however this call is left, the error box failing included.
    struct ClearGuard {
        bool &flag;
        ~ClearGuard() { flag = false; }
    } clearGuard{m_InGameOver};
    // A game ended while paused is scored in the mode it was started in.
    const int mode = m_State == Paused ? m_SavedState : m_State;
    try {
        m_running = false;
        m_host.SetClockRunning(false);
        // The strip stops on the time the result is given with, not on the last tick's.
        const int t = TimeTaken();
        const qint64 left = mode == WorkoutGame ? qint64(m_game.timeLimit) - t : -qint64(t);
        m_host.StripTimeLeft(int(std::clamp<qint64>(left, INT_MIN, INT_MAX)));
        EndGame(mode, t);
    } catch (...) {
        const QString detail = kel::DescribeCurrentError();
        UnloadGame();
        m_host.ShowError(QStringLiteral("Error ending game: ") + m_game.name, detail);
        kel::Quietly([&] { ReturnToPage(mode); });
    }
}

void GameSession::EndGame(int mode, int t)
{
    const QVariant reply = SendGameMessage(QStringLiteral("score"), QVariant(0), QVariant(0));
    const int score = kel::LeadingIntClamped(reply.toString());
    m_host.HaltLoopSounds();
    // The play is stored before its box goes up: a program killed while the box waits for
    // the player keeps it.
    if (mode == WorkoutGame) {
        WorkoutScore result = ScoreWorkout(score, m_game.timeLimit, t, m_Level);
        // A play that could not be stored earned the player nothing: no award on its sheet.
        if (!m_host.RecordWorkoutPlay(m_game, result))
            result.award = false;
        m_host.ShowScoreSheet(result);
        UnloadGame();
        m_host.ShowWorkoutPane(true);
    } else if (mode == PracticeGame) {
        m_host.RecordPracticePlay(m_game, score, t, m_Level);
        m_host.ShowPracticeResult(score, t);
        UnloadGame();
        m_State = PracticeList;
        m_host.ShowBestTimes();
        m_host.ShowPane(PanePractice);
        m_host.MakePanel();
    }
}

void GameSession::UnloadGame()
{
    m_running = false;
    m_userPause = m_pluginPause = false;
    kel::Quietly([&] { m_host.SetClockRunning(false); });
    kel::Quietly([&] { m_host.HaltLoopSounds(); });
    kel::Quietly([&] { SendGameMessage(QStringLiteral("unload"), QVariant(0), QVariant(0)); });
    kel::Quietly([&] { m_host.RemoveGameControl(); });
    kel::Quietly([&] { m_host.StripHide(); });
}

void GameSession::Abandon()
{
    if (m_host.AskAbandon() != 6)
        return;
    // The game may have ended while the question was open.
    if (!m_host.HasGameControl())
        return;
    const int mode = m_State == Paused ? m_SavedState : m_State;
    UnloadGame();
    ReturnToPage(mode);
}

void GameSession::ReturnToPage(int mode)
{
    if (mode == WorkoutGame) {
        m_host.ShowWorkoutPane(false);
    } else {
        m_State = PracticeList;
        m_host.ShowPane(PanePractice);
        m_host.MakePanel();
    }
}

QVariant GameSession::SendGameMessage(const QString &word, const QVariant &info1,
                                      const QVariant &info2)
{
    if (!m_host.HasGameControl())
        return QVariant();
    QVariant a = info1;
    QVariant b = info2;
    return m_host.CallGame(word, a, b);
}

} // namespace session
