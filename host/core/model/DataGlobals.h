#pragma once
// The host's data: the roster, the catalogue and the records in play. They live from
// start-up (LoadData) to the end of the program.
#include "core/model/Category.h"
#include "core/model/Game.h"
#include "core/model/GamePlayed.h"
#include "core/model/Player.h"
#include "core/model/PlayerGame.h"
#include "core/model/Workout.h"

#include <memory>

extern std::shared_ptr<colPlayer> gPlayers;
extern std::shared_ptr<colCategory> gCategories;
extern std::shared_ptr<colGame> gGames;
// The current player; none until one is chosen or created.
extern std::shared_ptr<CPlayer> gPlayer;
// The game, workout and per-game record in play.
extern std::shared_ptr<CGame> gGame;
extern std::shared_ptr<CWorkout> gWorkout;
extern std::shared_ptr<CPlayerGame> gPlayerGame;

// Makes the three collections and lends the catalogue's lists to each other.
void MakeCollections();
// Makes the three collections first and then loads each on its own, so a failure in one
// leaves the others usable; a failure shows "Error loading data @" with the step in a
// plain box.
// The database is opened by the first load (GetConnection ends the program when it cannot).
void LoadData();
