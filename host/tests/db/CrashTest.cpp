// A program killed while saving plays loses nothing whose save had returned, and leaves a
// sound database behind.
#include "DbFixture.h"

#include "core/PlayRecord.h"
#include "core/model/GamePlayed.h"
#include "core/model/Player.h"
#include "core/model/Workout.h"

#include <csignal>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using CrashTest = DbTest;

namespace {
// The child: saves plays until it is killed, writing each returned key to the pipe.
[[noreturn]] void SavePlaysForever(int out)
{
    // Each key reaches the pipe only after Save has returned, so every key the parent reads is a
    // play the child was told was stored; game, score, points and time cycle so the rows differ.
    for (qint32 i = 0;; ++i) {
        CGamePlayed play;
        play.SetPlayer(1);
        play.SetGame(1 + i % 16);
        play.SetScore(i % 101);
        play.SetPoints(i % 101);
        play.SetTime(i % 300);
        play.SetMode(ModePractice);
        play.SetLevel(1);
        play.SetTimestamp(DbDate::Now());
        play.Save();
        const qint32 key = play.Key();
        // A zero key is taken as a failed save: the child exits with 2 instead of dying by the
        // signal, and the parent's WIFSIGNALED check then fails the round. A short pipe write ends
        // it the same way.
        if (key == 0 || write(out, &key, sizeof key) != sizeof key)
            _exit(2);
    }
}
} // namespace

TEST_F(CrashTest, KilledWhileSavingLosesNoReturnedPlay)
{
    // The seed is printed with each failure message, so the key counts a failing run used are
    // known.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // Each round reads 1 to 12 keys before the kill, so rounds stop at different depths of the
    // child's loop.
    std::uniform_int_distribution<int> keysBeforeKill(1, 12);
    std::set<qint32> returned;
    for (int round = 0; round < 20; ++round) {
        // The parent's connection is closed before each fork, so parent and child never start from
        // one open database handle.
        CloseConnection();
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SavePlaysForever(pipeEnds[1]);
        }
        close(pipeEnds[1]);
        const int target = keysBeforeKill(random);
        int seen = 0;
        qint32 key = 0;
        // The child goes on saving while the keys are read, so the kill lands anywhere in
        // its loop.
        while (seen < target && read(pipeEnds[0], &key, sizeof key) == sizeof key) {
            returned.insert(key);
            ++seen;
        }
        // SIGKILL gives the child no chance to finish a write or run any cleanup.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "seed " << seed << ": the child stopped by itself";
        // Keys written between the last read and the kill still sit in the pipe, and Save had
        // returned for them too. The parent's write end is closed and the child is dead, so these
        // reads end at end of file.
        while (read(pipeEnds[0], &key, sizeof key) == sizeof key)
            returned.insert(key);
        close(pipeEnds[0]);
    }

    // The checks run once, after all twenty rounds, on the database the children left behind.
    auto check = OpenRecordset("PRAGMA integrity_check");
    EXPECT_EQ(check->Text("integrity_check"), "ok");
    std::set<qint32> stored;
    for (auto rs = OpenRecordset("select GamePlayedKey from GamePlayed"); !rs->AtEnd(); rs->MoveNext())
        stored.insert(rs->Long("GamePlayedKey"));
    std::vector<qint32> lost;
    // Both sets are ordered, as set_difference needs; lost gets each returned key that has no row.
    std::set_difference(returned.begin(), returned.end(), stored.begin(), stored.end(), std::back_inserter(lost));
    EXPECT_TRUE(lost.empty()) << "seed " << seed << ": " << lost.size() << " returned plays are missing";
    // Every round reads at least one key, and each saved play gets its own key, so twenty rounds
    // give at least twenty.
    EXPECT_GE(returned.size(), 20u);
}

// ---------------------------------------------------------------------------------------
// A workout's end killed at each of its writes: the play, the workout and the player's
// standing in the game are all there or none of them.

namespace {

// A file layer over the platform's own that counts every write, truncation and sync of
// any file of the database (the file, its log, its shared index) once armed, and kills the
// process just before the one numbered `killAt`.
struct KillVfs {
    // real is the default file layer; vfs is a copy of it under a new name, and methods forwards
    // each file call to the real file's own methods.
    static inline sqlite3_vfs *real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};
    // Only while armed are calls counted; writes runs from 0, so a killAt of 0 is never reached
    // and lets every write through.
    static inline bool armed = false;
    static inline int writes = 0;
    static inline int killAt = 0;

    // base comes first so the sqlite3_file pointer the library hands over can be cast to File; the
    // real layer's file object sits right after it in the same block.
    struct File {
        sqlite3_file base;
        sqlite3_file *inner;
    };
    static sqlite3_file *Inner(sqlite3_file *f) { return reinterpret_cast<File *>(f)->inner; }
    // With killAt 3, the first two counted calls pass and the process dies at the start of the
    // third, before the real file sees it.
    static void Count()
    {
        if (!armed)
            return;
        if (++writes == killAt)
            raise(SIGKILL);
    }

    static void Install()
    {
        // A null name asks for the default layer.
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "killvfs";
        // Room for the wrapper and the real file object, which xOpen places right after the
        // wrapper.
        vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
        vfs.xOpen = [](sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags) {
            auto *file = reinterpret_cast<File *>(f);
            file->inner = reinterpret_cast<sqlite3_file *>(file + 1);
            const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
            // If the real open left no methods, the wrapper reports none too, so the library calls
            // no close through it for a file that never opened.
            file->base.pMethods = file->inner->pMethods ? &methods : nullptr;
            return rc;
        };
        // Version 3 because the shared-memory and fetch methods are filled in as well.
        methods.iVersion = 3;
        methods.xClose = [](sqlite3_file *f) { return Inner(f)->pMethods->xClose(Inner(f)); };
        methods.xRead = [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) {
            return Inner(f)->pMethods->xRead(Inner(f), b, n, o);
        };
        // Only writes, truncations and syncs are counted; reads, locks and shared-memory calls
        // pass through uncounted.
        methods.xWrite = [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
            Count();
            return Inner(f)->pMethods->xWrite(Inner(f), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file *f, sqlite3_int64 size) {
            Count();
            return Inner(f)->pMethods->xTruncate(Inner(f), size);
        };
        methods.xSync = [](sqlite3_file *f, int flags) {
            Count();
            return Inner(f)->pMethods->xSync(Inner(f), flags);
        };
        methods.xFileSize = [](sqlite3_file *f, sqlite3_int64 *size) {
            return Inner(f)->pMethods->xFileSize(Inner(f), size);
        };
        methods.xLock = [](sqlite3_file *f, int l) { return Inner(f)->pMethods->xLock(Inner(f), l); };
        methods.xUnlock = [](sqlite3_file *f, int l) { return Inner(f)->pMethods->xUnlock(Inner(f), l); };
        methods.xCheckReservedLock = [](sqlite3_file *f, int *out) {
            return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
        };
        methods.xFileControl = [](sqlite3_file *f, int op, void *arg) {
            return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file *f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); };
        methods.xDeviceCharacteristics = [](sqlite3_file *f) {
            return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
        };
        methods.xShmMap = [](sqlite3_file *f, int region, int size, int extend, void volatile **p) {
            return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, p);
        };
        methods.xShmLock = [](sqlite3_file *f, int offset, int n, int flags) {
            return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
        };
        methods.xShmBarrier = [](sqlite3_file *f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); };
        methods.xShmUnmap = [](sqlite3_file *f, int del) { return Inner(f)->pMethods->xShmUnmap(Inner(f), del); };
        methods.xFetch = [](sqlite3_file *f, sqlite3_int64 o, int n, void **p) {
            return Inner(f)->pMethods->xFetch(Inner(f), o, n, p);
        };
        methods.xUnfetch = [](sqlite3_file *f, sqlite3_int64 o, void *p) {
            return Inner(f)->pMethods->xUnfetch(Inner(f), o, p);
        };
        // Registered as the default, so a connection opened afterwards without naming a layer goes
        // through the counting one.
        sqlite3_vfs_register(&vfs, 1);
    }
};

// Games are chosen as 1 + round % 3; kLevels goes both to the recorder and to the replay in Check,
// so the two apply awards with the same level count.
constexpr int kGames = 3;
constexpr int kLevels = 4;

// The child: one workout game of player 1 ends with an award. With `inOpenWorkout` it joins
// the player's open workout, else it makes a new one. Reports its number of writes.
[[noreturn]] void EndOneWorkoutGame(int out, int killAt, bool inOpenWorkout, int round)
{
    // Installed before the child's first query, so the connection it opens, with the parent's
    // closed, goes through the counting layer.
    KillVfs::Install();
    KillVfs::killAt = killAt;
    gPlayers->Load();
    auto player = gPlayers->Item(1);
    // A null workout makes the recorder open a new one.
    std::shared_ptr<CWorkout> workout = inOpenWorkout ? player->Workouts()->Current() : nullptr;
    // Loaded before arming, so only the recording's own file calls are counted.
    player->GameData();
    session::WorkoutScore result;
    result.score = 90;
    result.remaining = 30;
    result.total = 120;
    result.level = 1;
    result.award = true;
    KillVfs::armed = true;
    const auto recorded = session::RecordWorkoutPlay(*player, workout, 1 + round % kGames, kLevels, result);
    KillVfs::armed = false;
    // -1 when no play came back, which the parent's ASSERT_GT counts as a failure.
    const int writes = recorded.play ? KillVfs::writes : -1;
    (void)!write(out, &writes, sizeof writes);
    // _exit leaves the process at once, with no destructors or exit handlers run.
    _exit(0);
}

// What the database says of player 1, and where its plays, workouts and standings disagree.
struct Agreement {
    int plays = 0;
    int workouts = 0;
    QStringList disagreements;
};

// Replays the player's plays in key order through ApplyAward to get each game's due standing,
// checks that each play's workout exists and that each workout has a play, then compares the
// stored PlayerGame rows with the replay.
Agreement Check()
{
    Agreement a;
    std::map<qint32, session::Standing> expected;
    std::set<qint32> workoutsWithPlays;
    for (auto rs = OpenRecordset("select GamePlayedGame, GamePlayedAward, GamePlayedWorkout from GamePlayed "
                                 "where GamePlayedPlayer=1 order by GamePlayedKey");
         !rs->AtEnd(); rs->MoveNext()) {
        ++a.plays;
        const qint32 game = rs->Long(0);
        // A game's first play starts from a default standing.
        auto &s = expected.try_emplace(game).first->second;
        s = session::ApplyAward(s, rs->Long(1), kLevels);
        // A null workout reads as 0, which no workout row has, so such a play is reported as in a
        // missing workout.
        const qint32 workout = rs->Long(2, 0);
        workoutsWithPlays.insert(workout);
        auto w = OpenRecordset("select count(*) from Workout where WorkoutKey=?", {workout});
        if (w->Long(0) != 1)
            a.disagreements << QStringLiteral("play of game %1 in missing workout %2").arg(game).arg(workout);
    }
    for (auto rs = OpenRecordset("select WorkoutKey from Workout where WorkoutPlayer=1"); !rs->AtEnd();
         rs->MoveNext()) {
        ++a.workouts;
        if (!workoutsWithPlays.count(rs->Long(0)))
            a.disagreements << QStringLiteral("workout %1 without its play").arg(rs->Long(0));
    }
    for (qint32 game = 1; game <= kGames; ++game) {
        // A game with no plays is due a default standing, and a missing PlayerGame row reads as
        // one, so no plays and no row agree.
        const session::Standing want = expected.count(game) ? expected[game] : session::Standing{};
        auto rs = OpenRecordset("select PlayerGameLevel, PlayerGameAwards, PlayerGameUnspentAwards from PlayerGame "
                                "where PlayerGamePlayer=1 and PlayerGameGame=?",
                                {game});
        const session::Standing have =
            rs->AtEnd() ? session::Standing{} : session::Standing{rs->Long(0, 1), rs->Long(1, 0), rs->Long(2, 0)};
        if (have.level != want.level || have.awards != want.awards || have.unspentAwards != want.unspentAwards)
            a.disagreements << QStringLiteral("game %1: stored level %2 awards %3 unspent %4, plays give %5 %6 %7")
                                   .arg(game)
                                   .arg(have.level)
                                   .arg(have.awards)
                                   .arg(have.unspentAwards)
                                   .arg(want.level)
                                   .arg(want.awards)
                                   .arg(want.unspentAwards);
    }
    return a;
}

// Runs one child; the writes it reports, or -2 when it was killed.
int RunChild(int killAt, bool inOpenWorkout, int round)
{
    CloseConnection();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -3;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        EndOneWorkoutGame(pipeEnds[1], killAt, inOpenWorkout, round);
    }
    close(pipeEnds[1]);
    // Stays -2 when the child died before writing its count, since the read then meets end of
    // file.
    int writes = -2;
    if (read(pipeEnds[0], &writes, sizeof writes) != sizeof writes)
        writes = -2;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A killed child counts as killed, whatever the pipe held.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return -2;
    return writes;
}

} // namespace

TEST_F(CrashTest, WorkoutEndKilledAtEachWriteKeepsPlayWorkoutAndStandingTogether)
{
    // The one player the children play as, player 1 in their queries.
    OpenRecordset("insert into Player (PlayerName) values ('Ann')");
    int kills = 0, writesCovered = 0;
    QStringList disagreements;
    for (const bool inOpenWorkout : {false, true}) {
        SCOPED_TRACE(inOpenWorkout ? "joining the open workout" : "opening a new workout");
        // A first game whose writes are all let through counts them.
        const int writes = RunChild(0, inOpenWorkout, 0);
        ASSERT_GT(writes, 0) << "the workout's end did not store its play";
        // One child is killed before each of the counted writes, from the first to the last.
        for (int killAt = 1; killAt <= writes; ++killAt) {
            // New workouts go round the games, so some kills land on a game's first record;
            // the open workout's games are all of one game, so levels are raised on the way.
            if (RunChild(killAt, inOpenWorkout, inOpenWorkout ? 0 : killAt) == -2)
                ++kills;
            // Checked after every child, so each disagreement carries the kill point that left it.
            for (const QString &d : Check().disagreements)
                disagreements << QStringLiteral("kill at write %1: %2").arg(killAt).arg(d);
        }
        writesCovered += writes;
    }
    const Agreement end = Check();
    auto check = OpenRecordset("PRAGMA integrity_check");
    EXPECT_EQ(check->Text("integrity_check"), "ok");
    EXPECT_TRUE(disagreements.isEmpty()) << disagreements.join('\n').toStdString();
    // Every child given a kill point must have died by it, so kills equal the writes counted
    // across both kinds.
    EXPECT_EQ(kills, writesCovered);
    auto level = OpenRecordset("select max(PlayerGameLevel) from PlayerGame");
    // A level of 2 or more shows the repeated awards reached the step that raises a game's level.
    EXPECT_GE(level->Long(0), 2);
    // The figures of the run, for the record.
    std::cout << "workout end: " << kills << " kills, one before each of " << writesCovered << " writes; "
              << end.plays << " plays and " << end.workouts << " workouts stored; " << disagreements.size()
              << " disagreements\n";
}
