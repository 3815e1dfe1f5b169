#include "core/PlayRecord.h"

#include "core/EventGuard.h"
#include "core/db/Database.h"
#include "core/model/GamePlayed.h"
#include "core/model/Player.h"
#include "core/model/PlayerGame.h"
#include "core/model/Workout.h"

namespace session {

namespace {

// Opens a transaction; when the database cannot start one (another program holds it), the
// box of `failure` is shown and there is none.
std::unique_ptr<Transaction> Begin(const QString &failure)
{
    try {
        return std::make_unique<Transaction>(GetConnection());
    } catch (const kel::Error &e) {
        kel::ShowError(failure, e.description());
        return nullptr;
    }
}

// Commits when every save inside succeeded. A refused commit shows the box of `failure`.
bool Finish(Transaction &t, const QString &failure)
{
    try {
        return t.CommitWhole();
    } catch (const kel::Error &e) {
        kel::ShowError(failure, e.description());
        return false;
    }
}

template <class Collection>
void DropLast(Collection &c, int countBefore)
{
    while (c.Count() > countBefore)
        c.Remove(c.Count());
}

} // namespace

RecordedWorkoutPlay RecordWorkoutPlay(CPlayer &player, std::shared_ptr<CWorkout> &workout, qint32 game,
                                      qint32 levels, const WorkoutScore &result)
{
    const QString failure = QStringLiteral("Error saving GamePlayed info.");
    // Loaded before anything is written, so a load that fails leaves nothing half done.
    auto workouts = player.Workouts();
    auto records = player.GameData();
    // A workout of another player is not this player's workout.
    std::shared_ptr<CWorkout> target = workout && workout->Player() == player.Key() ? workout : nullptr;
    std::shared_ptr<colGamePlayed> plays = target ? target->GamesPlayed() : nullptr;

    RecordedWorkoutPlay out;
    auto t = Begin(failure);
    if (!t)
        return out;
    const int workoutsBefore = workouts->Count();
    const int playsBefore = plays ? plays->Count() : 0;
    std::shared_ptr<CPlayerGame> record;
    Standing before;
    // Memory goes back to what the database holds once the transaction is rolled back.
    auto undo = [&] {
        t.reset();
        DropLast(*workouts, workoutsBefore);
        if (plays && target == workout)
            DropLast(*plays, playsBefore);
        if (record) {
            record->SetLevel(before.level);
            record->SetAwards(before.awards);
            record->SetUnspentAwards(before.unspentAwards);
        }
    };
    try {
        if (!target) {
            target = workouts->Add(ModeWorkout);
            plays = target->GamesPlayed();
        }
        target->SetMode(ModeWorkout);
        auto play = plays->Add(player.Key(), game, result.score, result.remaining, result.total, target->Mode(),
                               result.level, result.award ? 1 : 0);
        record = records->Item(game);
        before = {record->Level(), record->Awards(), record->UnspentAwards()};
        const Standing after = ApplyAward(before, result.award ? 1 : 0, levels);
        record->SetLevel(after.level);
        record->SetAwards(after.awards);
        record->SetUnspentAwards(after.unspentAwards);
        record->Save();
        if (target->Key() == 0 || play->Key() == 0 || !Finish(*t, failure)) {
            undo();
            return out;
        }
        out = {play, record};
    } catch (...) {
        undo();
        throw;
    }
    workout = target;
    return out;
}

std::shared_ptr<CGamePlayed> RecordPracticePlay(CPlayer &player, qint32 game, qint32 score, qint32 seconds,
                                                qint32 level)
{
    // One row: stored whole or not at all by itself.
    return player.AddPlay(game, score, seconds, score, ModePractice, level, 0);
}

std::shared_ptr<CWorkout> StartNextWorkout(CPlayer &player, const std::shared_ptr<CWorkout> &current)
{
    const QString failure = QStringLiteral("Error saving Workout info.");
    auto workouts = player.Workouts();
    auto t = Begin(failure);
    if (!t)
        return current;
    const int before = workouts->Count();
    const qint32 statusBefore = current ? current->Status() : 0;
    auto undo = [&] {
        t.reset();
        DropLast(*workouts, before);
        if (current)
            current->SetStatus(statusBefore);
    };
    try {
        if (current)
            current->Complete();
        auto next = workouts->Add(ModeWorkout);
        if (next->Key() == 0 || !Finish(*t, failure)) {
            undo();
            return current;
        }
        return next;
    } catch (...) {
        undo();
        throw;
    }
}

} // namespace session
