// The main window's side of the game session: the plug-in control, the status strip, the
// clock, the sounds, the result boxes and the records of a play.
#include "app/frmQuorra.h"

#include "com/Com.h"
#include "core/Error.h"
#include "core/EventGuard.h"
#include "core/Globals.h"
#include "core/HostPresentation.h"
#include "core/PlayRecord.h"
#include "core/model/DataGlobals.h"
#include "core/model/Game.h"
#include "core/QuorraFramework.h"
#include "kelvara/GameInterface.h"
#include "pages/ctlGameInstructions.h"
#include "pages/ctlGamePlaySummary.h"
#include "pages/frmScore.h"
#include "presentation/Settings.h"

#include <QTimer>
#include <optional>

using namespace session;

// The session sees a game only as this plain record. With no game, every field keeps its default,
// so the session gets an empty reference rather than a null.
GameRef frmQuorra::RefOf(const std::shared_ptr<CGame> &game) const
{
    GameRef ref;
    if (game) {
        ref.key = game->Key();
        ref.name = game->Name();
        ref.component = game->ComponentName();
        ref.timeLimit = game->TimeLimit();
    }
    return ref;
}

// Sets both the global game and the session's game and level before showing the instructions pane,
// so a later StartGame with no game starts this one. Any failure, a null game included, ends in an
// error box instead of leaving the call.
void frmQuorra::Instructions(const std::shared_ptr<CGame> &game, int level)
{
    try {
        if (!game)
            throw kel::Error::NotSet(QStringLiteral("frmQuorra.Instructions"));
        gGame = game;
        m_session.SetGame(RefOf(game), level);
        // Practice runs without a time limit, so its instructions say so.
        const int limit = State() == session::PracticeList ? 0 : game->TimeLimit();
        GameInstructions().ShowInstructions(game->Name(), limit, game->Path(), gLanguage);
        ShowPane(PaneInstructions);
    } catch (...) {
        gFramework->ShowError(QStringLiteral("Error showing instructions: ") + (game ? game->Name() : QString()),
                              kel::DescribeCurrentError());
    }
}

// Sets the game as Instructions does, then starts it at once through StartGame with no game, which
// keeps what was just set. The ok answer is dropped, and anything thrown becomes an error box.
void frmQuorra::PlayGame(const std::shared_ptr<CGame> &game, int level)
{
    try {
        gGame = game;
        m_session.SetGame(RefOf(game), level);
        bool ok = false;
        StartGame(nullptr, 0, ok);
    } catch (...) {
        gFramework->ShowError(QStringLiteral("Error starting game: ") + (game ? game->Name() : QString()),
                              kel::DescribeCurrentError());
    }
}

void frmQuorra::StartGame(const std::shared_ptr<CGame> &game, int level, bool &ok)
{
    // With a game, the global and session game are replaced first. Without one, the session starts
    // whatever it already holds, and ok carries its answer.
    if (game) {
        gGame = game;
        m_session.SetGame(RefOf(game), level);
    }
    ok = m_session.StartGame();
}

void frmQuorra::CreateGameControl(const QString &progId)
{
    // The new object is parented to the game area and must be both a widget and a game area.
    // Otherwise it is deleted and error 13 is thrown, with no control recorded.
    QObject *object = com::CreateObject(progId, m_picPrint);
    auto *widget = qobject_cast<QWidget *>(object);
    auto *area = qobject_cast<IGameArea *>(object);
    if (!widget || !area) {
        delete object;
        throw kel::Error(13, QStringLiteral("frmQuorra.StartGame"), progId + QStringLiteral(" is not a game area"));
    }
    widget->setObjectName(QStringLiteral("m_GameControl"));
    m_GameControl = widget;
    m_gameArea = area;
    // The framework is handed over before the widget is lowered beneath the host's own children in
    // the game area.
    area->setQuorraFrameWork(gFramework);
    widget->setParent(m_picPrint);
    widget->lower();
}

QVariant frmQuorra::CallGame(const QString &word, QVariant &info1, QVariant &info2)
{
    // With no control loaded, every word gets an empty answer.
    if (!m_GameControl || !m_gameArea)
        return QVariant();
    // A new skin only repaints: the game's settings file is read once for all it asks.
    const std::shared_ptr<CGame> game = gGame;   // kept should the game end inside the call
    // For "changeskin" the hold lasts until the return, so it covers the whole Message call; for
    // any other word nothing is held.
    std::optional<CGame::HeldSettings> held;
    if (game && word == QLatin1String("changeskin"))
        held.emplace(*game);
    return m_gameArea->Message(word, info1, info2);
}

void frmQuorra::RemoveGameControl()
{
    if (!m_GameControl)
        return;
    // The plug-in may be inside its own call ("gameover"): it goes when that call is over.
    QWidget *control = m_GameControl;
    // Clearing both pointers first makes HasGameControl false and CallGame a no-op from here on.
    // The control is hidden at once, and deleteLater frees it once control is back in the event
    // loop.
    m_GameControl = nullptr;
    m_gameArea = nullptr;
    control->hide();
    control->deleteLater();
}

void frmQuorra::HideInstructions()
{
    if (m_instructions)
        m_instructions->hide();
    update();
}

void frmQuorra::StripStart(const QString &gameName, int timeLimit)
{
    // Each new game resets the strip to its full time and zero percent, then raises it above the
    // game control.
    m_summary->SetPlayerName(gPlayer ? gPlayer->Name() : QString());
    m_summary->SetGameName(gameName);
    m_summary->SetTimeLimit(timeLimit);
    m_summary->SetTimeLeft(timeLimit);
    m_summary->SetComplete(0);
    m_summary->show();
    m_summary->raise();
}

void frmQuorra::StripTimeLeft(int seconds) { m_summary->SetTimeLeft(seconds); }
void frmQuorra::StripComplete(int percent) { m_summary->SetComplete(percent); }
void frmQuorra::StripHide() { m_summary->hide(); }

void frmQuorra::SetClockRunning(bool on)
{
    if (on)
        m_tmrShowTime->start();
    else
        m_tmrShowTime->stop();
}

void frmQuorra::StartLoopSounds()
{
    hostpres::LoopHostSound(QStringLiteral("hum"), -1000);
    hostpres::LoopHostSound(QStringLiteral("heart"), -1000);
}

void frmQuorra::HaltLoopSounds()
{
    hostpres::HaltHostSound(QStringLiteral("hum"));
    hostpres::HaltHostSound(QStringLiteral("heart"));
}

int frmQuorra::AskAbandon()
{
    // The framework's box gets these codes as they stand, and its answer goes back to the session
    // unchanged.
    return gFramework->MsgBox(LangText(301), 4, nullptr, nullptr, 16);
}

void frmQuorra::ShowScoreSheet(const WorkoutScore &r)
{
    frmScore::ShowScore(this, r.score, r.remaining, r.timeBonus, r.level, r.levelBonus, r.total, r.award);
}

void frmQuorra::ShowPracticeResult(int score, int seconds)
{
    // Text 303 holds the <score> and <time> placeholders; each is replaced, the time through
    // FormatTime. Text 304 is put above it after a CR LF.
    QString text = LangText(303);
    text.replace(QStringLiteral("<score>"), QString::number(score));
    text.replace(QStringLiteral("<time>"), FormatTime(seconds, true));
    gFramework->MsgBox(LangText(304) + QStringLiteral("\r\n") + text, 0, nullptr, nullptr, 16);
}

bool frmQuorra::RecordWorkoutPlay(const GameRef &game, const WorkoutScore &r)
{
    // Without a player, error 91 is thrown before anything is stored.
    if (!gPlayer)
        throw kel::Error(91, QStringLiteral("frmQuorra.GameOver"), QStringLiteral("No player is chosen"));
    // When no global game is set, the play is recorded as a one-level game.
    const int levels = gGame ? gGame->Levels() : 1;
    const RecordedWorkoutPlay recorded = session::RecordWorkoutPlay(*gPlayer, gWorkout, game.key, levels, r);
    // The global player-game record changes only when the recording returns one. A true result
    // means a play was stored.
    if (recorded.record)
        gPlayerGame = recorded.record;
    BuildProgressAhead();
    return recorded.play != nullptr;
}

void frmQuorra::RecordPracticePlay(const GameRef &game, int score, int seconds, int level)
{
    if (!gPlayer)
        throw kel::Error(91, QStringLiteral("frmQuorra.GameOver"), QStringLiteral("No player is chosen"));
    // Nothing is returned; like a workout play, it prepares the progress page after the present
    // event.
    session::RecordPracticePlay(*gPlayer, game.key, score, seconds, level);
    BuildProgressAhead();
}

void frmQuorra::ShowError(const QString &message, const QString &detail)
{
    // Goes straight to the framework, the same path Instructions and PlayGame use for their own
    // errors.
    gFramework->ShowError(message, detail);
}
