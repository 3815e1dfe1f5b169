#include "core/Folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another process claiming the file: it says so through a pipe and then waits to be killed.
pid_t ClaimInAnotherProcess(const QString &file)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        const char answer = kel::ClaimFile(file) == kel::Claim::Taken ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        for (;;)
            pause();
    }
    char answer = 0;
    close(ready[1]);
    const bool claimed = read(ready[0], &answer, 1) == 1 && answer == 'y';
    close(ready[0]);
    return claimed ? child : -1;
}

bool MakeFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("SQLite format 3") > 0;
}

} // namespace

TEST(ClaimFile, OneProcessAtATimeAndFreedWhenItIsKilled)
{
    QTemporaryDir folder, other;
    const QString file = folder.filePath("Kelvara.db");
    const QString otherFile = other.filePath("Kelvara.db");
    ASSERT_TRUE(MakeFile(file));
    ASSERT_TRUE(MakeFile(otherFile));
    const pid_t first = ClaimInAnotherProcess(file);
    ASSERT_GT(first, 0);
    EXPECT_EQ(kel::ClaimFile(file), kel::Claim::HeldElsewhere);
    EXPECT_EQ(kel::ClaimFile(folder.path() + "/./Kelvara.db"), kel::Claim::HeldElsewhere);
    EXPECT_EQ(kel::ClaimFile(otherFile), kel::Claim::Taken);   // another database beside it
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    EXPECT_EQ(kel::ClaimFile(file), kel::Claim::Taken);
    EXPECT_EQ(kel::ClaimFile(file), kel::Claim::Taken);   // claimed twice by its own holder
    // Another process now finds the file taken (a lock of its own, as a second copy's is).
    const pid_t second = fork();
    if (second == 0) {
        const int fd = open(QFile::encodeName(file).constData(), O_RDONLY);
        _exit(flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(second, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);   // now this process holds it
}

// The claim is the file's, whatever the name it is reached by or the folder it stands in.
TEST(ClaimFile, EveryNameOfTheFileFindsTheClaim)
{
    QTemporaryDir folder, elsewhere;
    const QString file = folder.filePath("Kelvara.db");
    ASSERT_TRUE(MakeFile(file));
    const QString symbolic = elsewhere.filePath("Kelvara.db");
    const QString hard = elsewhere.filePath("Hard.db");
    ASSERT_TRUE(QFile::link(file, symbolic));
    ASSERT_EQ(link(QFile::encodeName(file).constData(), QFile::encodeName(hard).constData()), 0);
    const pid_t holder = ClaimInAnotherProcess(symbolic);
    ASSERT_GT(holder, 0);
    for (const QString &name : {file, symbolic, hard})
        EXPECT_EQ(kel::ClaimFile(name), kel::Claim::HeldElsewhere) << name.toStdString();
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
}

// A folder that cannot be listed (mode 0311) still lets its file be claimed, and a file
// that cannot be opened is a failed claim with its reason, never a claim let through.
TEST(ClaimFile, AFolderThatCannotBeListedAndAFileThatCannotBeOpened)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Kelvara.db");
    ASSERT_TRUE(MakeFile(file));
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0311), 0);
    const pid_t holder = ClaimInAnotherProcess(file);
    EXPECT_GT(holder, 0);
    EXPECT_EQ(kel::ClaimFile(file), kel::Claim::HeldElsewhere);
    if (holder > 0) {
        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
    }
    chmod(QFile::encodeName(folder.path()).constData(), 0700);

    int error = 0;
    EXPECT_EQ(kel::ClaimFile(folder.filePath("None.db"), &error), kel::Claim::Failed);
    EXPECT_EQ(error, ENOENT);
    const QString dangling = folder.filePath("Dangling.db");
    ASSERT_TRUE(QFile::link(folder.filePath("Gone.db"), dangling));
    error = 0;
    EXPECT_EQ(kel::ClaimFile(dangling, &error), kel::Claim::Failed);
    EXPECT_EQ(error, ENOENT);
}

TEST(WriteFailureReason, TheDiskOrTheFolderInWords)
{
    QTemporaryDir folder;
    const QString shown = QDir::toNativeSeparators(folder.path());
    const struct {
        int error;
        QString words;
    } cases[] = {
        {ENOSPC, "the disk holding the folder \"" + shown + "\" is full"},
        {EDQUOT, "the disk holding the folder \"" + shown + "\" is full"},
        {EROFS, "the folder \"" + shown + "\" cannot be written to (it is read-only, or this user may not change it)"},
        {EACCES, "the folder \"" + shown + "\" cannot be written to (it is read-only, or this user may not change it)"},
        {0, ""},   // a writable folder with room: nothing known against it
        {EIO, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kel::WriteFailureReason(folder.path(), c.error), c.words) << c.error;
}
