#pragma once
// The pages the main window holds in its game area, as the main window sees them. Each page
// is made by one Create function; a page's own file defines it, so a page is replaced by
// giving its Create function a new home and nothing else changes. The main window calls
// only what is declared here; pages call back through the callbacks the main window sets
// and through the main window's public members (gMainWindow: PlayGame, StartGame,
// Instructions).
#include <QWidget>
#include <functional>

// The player chooser: pane 3.
class PlayerListPage {
public:
    virtual ~PlayerListPage() = default;
    virtual QWidget *Widget() = 0;
    virtual void SkinUp() = 0;
    // Lists the players afresh.
    virtual void ListPlayers() = 0;
    // A player was chosen (its key), or 0: the user asks for a new player.
    std::function<void(int key)> Player;
};

// The strip with the current player's name at the top of panes 0, 4 and 6.
class PlayerNamePage {
public:
    virtual ~PlayerNamePage() = default;
    virtual QWidget *Widget() = 0;
    virtual void SkinUp() = 0;
    // Shows the current player (gPlayer).
    virtual void ShowDetails() = 0;
    // The user confirmed deleting the current player.
    std::function<void()> DeletePlayer;
    // The current player's name has been changed and saved.
    std::function<void()> NameChanged;
};

// The practice page: pane 4.
class PracticePage {
public:
    virtual ~PracticePage() = default;
    virtual QWidget *Widget() = 0;
    virtual void SkinUp() = 0;
    virtual void LoadCatList() = 0;
    // Lists the best results of the chosen game and level again.
    virtual void ShowBestTimes() = 0;
};

// The workout page: pane 6.
class WorkoutPage {
public:
    virtual ~WorkoutPage() = default;
    virtual QWidget *Widget() = 0;
    virtual void SkinUp() = 0;
    virtual void ListCats(bool fanfare) = 0;
};

// The progress page: pane 0.
class ProgressPage {
public:
    virtual ~ProgressPage() = default;
    virtual QWidget *Widget() = 0;
    virtual void SkinUp() = 0;
    // Shows the current player's progress; what = 2 is the workout-history chart.
    virtual void ShowDetails(int what) = 0;
    // Prepares in idle time, a short slice at a time, what ShowDetails(2) will show for the
    // current player, so that showing it the first time costs what showing it again does.
    virtual void BuildAhead() = 0;
    virtual bool BuildingAhead() const = 0;
};

PlayerListPage *CreatePlayerListPage(QWidget *parent);
PlayerNamePage *CreatePlayerNamePage(QWidget *parent);
PracticePage *CreatePracticePage(QWidget *parent);
WorkoutPage *CreateWorkoutPage(QWidget *parent);
ProgressPage *CreateProgressPage(QWidget *parent);

// The options dialog, modal, owned by the main window.
void ShowOptionsDialog(QWidget *owner);
