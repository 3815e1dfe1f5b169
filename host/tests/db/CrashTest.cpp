// A program killed while saving plays loses nothing whose save had returned, and leaves a
// sound database behind.
#include "DbFixture.h"

#include <csignal>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using CrashTest = DbTest;

namespace {
// The child: saves plays until it is killed, writing each returned key to the pipe.
[[noreturn]] void SavePlaysForever(int out)
{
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
        if (key == 0 || write(out, &key, sizeof key) != sizeof key)
            _exit(2);
    }
}
} // namespace

TEST_F(CrashTest, KilledWhileSavingLosesNoReturnedPlay)
{
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> keysBeforeKill(1, 12);
    std::set<qint32> returned;
    for (int round = 0; round < 20; ++round) {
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
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "seed " << seed << ": the child stopped by itself";
        while (read(pipeEnds[0], &key, sizeof key) == sizeof key)
            returned.insert(key);
        close(pipeEnds[0]);
    }

    auto check = OpenRecordset("PRAGMA integrity_check");
    EXPECT_EQ(check->Text("integrity_check"), "ok");
    std::set<qint32> stored;
    for (auto rs = OpenRecordset("select GamePlayedKey from GamePlayed"); !rs->AtEnd(); rs->MoveNext())
        stored.insert(rs->Long("GamePlayedKey"));
    std::vector<qint32> lost;
    std::set_difference(returned.begin(), returned.end(), stored.begin(), stored.end(), std::back_inserter(lost));
    EXPECT_TRUE(lost.empty()) << "seed " << seed << ": " << lost.size() << " returned plays are missing";
    EXPECT_GE(returned.size(), 20u);
}
