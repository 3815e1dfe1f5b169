#include "core/Folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another process claiming the folder: it says so through a pipe and then waits to be killed.
pid_t ClaimInAnotherProcess(const QString &folder)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        const char answer = kel::ClaimFolder(folder) ? 'y' : 'n';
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

} // namespace

TEST(ClaimFolder, OneProcessAtATimeAndFreedWhenItIsKilled)
{
    QTemporaryDir folder, other;
    const pid_t first = ClaimInAnotherProcess(folder.path());
    ASSERT_GT(first, 0);
    EXPECT_FALSE(kel::ClaimFolder(folder.path()));
    EXPECT_FALSE(kel::ClaimFolder(folder.path() + "/./"));   // the same folder by another name
    EXPECT_TRUE(kel::ClaimFolder(other.path()));              // another installation runs beside it
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    EXPECT_TRUE(kel::ClaimFolder(folder.path()));
    EXPECT_TRUE(kel::ClaimFolder(folder.path()));   // claimed twice by its own holder
    // Another process now finds the folder taken (a lock of its own, as a second copy's is).
    const pid_t second = fork();
    if (second == 0) {
        const int fd = open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY);
        _exit(flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(second, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);   // now this process holds it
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
