#pragma once
// What the end of one game writes: the play, and in a workout the workout (made when the
// player has none open) and the player's standing in the game. Each is written as one
// transaction, so a program killed on the way leaves all of it or none of it; the objects
// in memory follow what was stored.
#include "core/GameSession.h"

#include <memory>

class CGamePlayed;
class CPlayer;
class CPlayerGame;
class CWorkout;

namespace session {

struct RecordedWorkoutPlay {
    // Null when nothing was stored (the failing save has shown its box).
    std::shared_ptr<CGamePlayed> play;
    // The player's record for the game, holding the new standing when stored.
    std::shared_ptr<CPlayerGame> record;
};

// Records a workout play of `game` (with `levels` levels) for the player: in `workout`, or
// in a new open workout made for it when that is null or another player's (then `workout`
// is set to it); adds the award to the player's record and raises the level after three
// unspent awards. Errors of loading reach the caller, nothing being stored then.
RecordedWorkoutPlay RecordWorkoutPlay(CPlayer &player, std::shared_ptr<CWorkout> &workout, qint32 game,
                                      qint32 levels, const WorkoutScore &result);

// Records a practice play: time the seconds taken, points the score, no award, no workout.
std::shared_ptr<CGamePlayed> RecordPracticePlay(CPlayer &player, qint32 game, qint32 score, qint32 seconds,
                                                qint32 level);

// Closes the open workout (when there is one) and opens a new one of today: both or neither.
// Returns the workout now open; `current` when nothing could be stored.
std::shared_ptr<CWorkout> StartNextWorkout(CPlayer &player, const std::shared_ptr<CWorkout> &current);

} // namespace session
