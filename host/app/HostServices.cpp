/*
 * Implements FrameworkHost by passing each call on to the main window, the current game or player,
 * the presentation helpers or the language resource. Calls that need the window, the game or the
 * player go through Window(), Game() and Player(). While the matching global is null, these throw
 * kel::Error 91 naming CQuorraFramework, so a framework call made too early ends in that error and
 * not in a null dereference.
 */
#include "app/HostServices.h"

#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/Error.h"
#include "core/Globals.h"
#include "core/HostPresentation.h"
#include "core/model/DataGlobals.h"
#include "pages/frmMsgBox.h"
#include "presentation/AppPath.h"
#include "presentation/resource/CResource.h"
#include "presentation/Settings.h"

namespace {

frmQuorra &Window()
{
    if (!gMainWindow)
        throw kel::Error(91, QStringLiteral("CQuorraFramework"), QStringLiteral("The main window is not there yet"));
    return *gMainWindow;
}

CGame &Game()
{
    if (!gGame)
        throw kel::Error(91, QStringLiteral("CQuorraFramework"), QStringLiteral("No game is being played"));
    return *gGame;
}

CPlayer &Player()
{
    if (!gPlayer)
        throw kel::Error(91, QStringLiteral("CQuorraFramework"), QStringLiteral("No player is chosen"));
    return *gPlayer;
}

} // namespace

// These calls need the window that StartKelvara creates in its last step; if they are called
// before that, they throw.
void HostServices::Progress(int percent) { Window().Progress(percent); }
void HostServices::GameOver() { Window().GameOver(); }
int HostServices::TimeTaken() { return Window().TimeTaken(); }
void HostServices::PauseTimer() { Window().PauseTimer(); }
void HostServices::ResumeTimer() { Window().ResumeTimer(); }

QString HostServices::GamePath() { return Game().Path(); }
int HostServices::PlayerKey() { return Player().Key(); }

QString HostServices::GameSetting(const QString &section, const QString &name)
{
    return Game().GetSetting(section, name);
}

void HostServices::SaveGameSetting(const QString &section, const QString &name, const QString &value)
{
    Game().SaveSetting(section, name, value);
}

QString HostServices::GameLangString(const QString &name) { return Game().LangString(name); }

// This needs both a player and a game: the text is kept per game key and level for the current
// player.
QString HostServices::PlayerGameInfo(int level) { return Player().GameInfo(Game().Key(), level); }

void HostServices::SetPlayerGameInfo(int level, const QString &text)
{
    Player().SetGameInfo(Game().Key(), level, text);
}

void HostServices::PlayHostSound(const QString &name, bool loop) { hostpres::PlayHostSound(name, loop); }

void HostServices::PlayGameSound(const QString &name, bool loop)
{
    // Called only for its check: when no game is being played, it throws before any sound plays.
    Game();
    hostpres::PlayGameSound(name, loop);
}

bool HostServices::HasSkin() { return hostpres::HasSkin(); }
QImage HostServices::SkinPicture(const QString &name) { return hostpres::SkinPicture(name); }
QColor HostServices::MenuLabelColour() { return hostpres::MenuLabelColour(); }

QString HostServices::Text(int number) { return gResource.GetString(int16_t(number), 256); }
QString HostServices::Language() { return gLanguage; }
bool HostServices::Online() { return gOnline; }

void HostServices::DrawBackground(KelvaraHdc destHdc)
{
    hostpres::DrawImageToDC(destHdc, Window().GameBackground());
}

QString HostServices::ProgramFolder() { return AppPath(); }
// Unlike the window calls above, this returns the global as it is, so it is null until the main
// window exists.
QWidget *HostServices::MainWindow() { return gMainWindow; }

int HostServices::AskMsgBox(const QString &message, int options, QWidget *parent, QString *answer, int fontSize)
{
    return RunMsgBox(message, options, parent, answer, fontSize);
}
