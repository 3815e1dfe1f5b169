// Two copies of the real host on one database, each in a process of its own (this program
// again, running the disabled child test). The child says "UP" once the host has started,
// or "REFUSED" when it ended at start, and describes every box it was shown on a line.
#include "HostHarness.h"

#include "app/Startup.h"
#include "com/Com.h"
#include "pages/frmMsgBox.h"
#include "presentation/AppPath.h"

#include "TransLabel.h"
#include "VarnelButton.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kFolder[] = "KELVARA_COPY_FOLDER";

// Child: one line per box, then the box is answered.
void DescribeAndAnswerBoxes()
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                std::printf("BOX system icon=%d ontop=%d buttons=%d | %s\n", int(box->icon()),
                            int(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)), int(box->standardButtons()),
                            qPrintable(box->text().replace(QLatin1Char('\n'), QLatin1String(" | "))));
                box->done(0);
            } else if (auto *own = qobject_cast<frmMsgBox *>(w)) {
                std::printf("BOX host | %s\n", qPrintable(own->MessageLabel()->Caption().remove(QChar(0x200B))));
                own->LeftButton()->isVisibleTo(own) ? own->PressLeft() : own->PressRight();
            }
            std::fflush(stdout);
        }
    });
    timer->start(20);
}

// A copy started in the folder; run as `user` when given (the test runs as the superuser,
// whom no folder's permissions stop).
std::unique_ptr<QProcess> StartCopy(const QString &folder, const passwd *user = nullptr)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kFolder, folder);
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    child->setProcessEnvironment(env);
    if (user) {
        const uid_t uid = user->pw_uid;
        const gid_t gid = user->pw_gid;
        child->setChildProcessModifier([uid, gid] {
            if (setgid(gid) != 0 || setuid(uid) != 0)
                _exit(99);
        });
    }
    child->setProcessChannelMode(QProcess::MergedChannels);
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=CopyChild.DISABLED_Start"), "--gtest_also_run_disabled_tests"});
    return child;
}

struct Copy {
    std::unique_ptr<QProcess> process;
    QString output;
    bool Up() const { return output.contains("\nUP\n") || output.startsWith("UP\n"); }
    bool Refused() const { return output.contains("REFUSED"); }
};

// Reads the copies' output until every one of them is up or refused (or a generous two
// minutes have passed).
void Settle(std::vector<Copy *> copies)
{
    QDeadlineTimer deadline(120000);
    const auto settled = [&] {
        for (Copy *c : copies)
            if (!c->Up() && !c->Refused() && c->process->state() != QProcess::NotRunning)
                return false;
        return true;
    };
    while (!settled() && !deadline.hasExpired()) {
        for (Copy *c : copies) {
            c->process->waitForReadyRead(50);
            c->output += QString::fromLocal8Bit(c->process->readAll());
        }
    }
}

void End(Copy &copy)
{
    copy.process->kill();
    copy.process->waitForFinished(30000);
    copy.output += QString::fromLocal8Bit(copy.process->readAll());
}

QByteArray Contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// What the refused copy must have said: a plain box above every window, OK alone.
QString RefusalLine(const QString &database)
{
    return QStringLiteral("BOX system icon=%1 ontop=1 buttons=%2 | The program is already running with the "
                          "database \"%3\".")
        .arg(int(QMessageBox::NoIcon))
        .arg(int(QMessageBox::Ok))
        .arg(QDir::toNativeSeparators(QFileInfo(database).canonicalFilePath()));
}

// A settings file with none of the keys a start writes: a copy that reads it adds them.
const QByteArray kBareSettings = "[Settings]\r\nEmail=ann@example.org\r\n";

} // namespace

TEST(CopyChild, DISABLED_Start)
{
    const QString folder = qEnvironmentVariable(kFolder);
    ASSERT_FALSE(folder.isEmpty());
    SetAppPath(folder);
    com::SetRegistryFolder(folder);
    DescribeAndAnswerBoxes();
    const bool up = StartKelvara(false) == 0;
    std::printf(up ? "UP\n" : "REFUSED\n");
    std::fflush(stdout);
    if (up) {
        QEventLoop running;   // until the test ends it
        running.exec();
    }
}

// Started in the same instant on one folder: one runs, the other says so above it and ends.
TEST(TwoCopies, StartedTogetherOneRunsTheOtherSaysSoAboveIt)
{
    const e2e::Installation install;
    ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString();
    Copy first{StartCopy(install.Path()), {}};
    Copy second{StartCopy(install.Path()), {}};
    Settle({&first, &second});
    Copy &up = first.Up() ? first : second;
    Copy &refused = first.Up() ? second : first;
    EXPECT_TRUE(up.Up()) << first.output.toStdString() << second.output.toStdString();
    EXPECT_TRUE(refused.Refused()) << refused.output.toStdString();
    EXPECT_TRUE(refused.output.contains(RefusalLine(install.Database()))) << refused.output.toStdString();
    EXPECT_FALSE(refused.output.contains("BOX host")) << refused.output.toStdString();
    End(first);
    End(second);
}

// A second installation whose database is the first one's by another name: refused, and
// it reads and writes nothing of its own folder on the way.
TEST(TwoCopies, ADatabaseReachedByALinkIsTheSameDatabase)
{
    const struct {
        const char *name;
        bool (*make)(const QString &target, const QString &link);
    } cases[] = {
        {"symbolic link", [](const QString &t, const QString &l) { return QFile::link(t, l); }},
        {"hard link",
         [](const QString &t, const QString &l) {
             return ::link(QFile::encodeName(t).constData(), QFile::encodeName(l).constData()) == 0;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const e2e::Installation first, second;
        ASSERT_TRUE(first.Error().isEmpty()) << first.Error().toStdString();
        ASSERT_TRUE(second.Error().isEmpty()) << second.Error().toStdString();
        ASSERT_TRUE(QFile::remove(second.Database()));
        ASSERT_TRUE(c.make(first.Database(), second.Database()));
        ASSERT_TRUE(second.WriteFile("Settings.ini", kBareSettings));
        const QString settings = second.Path() + "/Settings.ini";
        const QDateTime written = QFileInfo(settings).lastModified();

        Copy running{StartCopy(first.Path()), {}};
        Settle({&running});
        ASSERT_TRUE(running.Up()) << running.output.toStdString();
        Copy linked{StartCopy(second.Path()), {}};
        Settle({&linked});
        EXPECT_TRUE(linked.Refused()) << linked.output.toStdString();
        // Named as the copy reaches it: a symbolic link leads to the first one's file.
        EXPECT_TRUE(linked.output.contains(RefusalLine(second.Database()))) << linked.output.toStdString();
        EXPECT_EQ(Contents(settings), kBareSettings);
        EXPECT_EQ(QFileInfo(settings).lastModified(), written);
        EXPECT_EQ(QDir(second.Path()).entryList({"*Settings.ini?*"}, QDir::Files | QDir::Hidden), QStringList{});
        End(linked);
        End(running);
    }
}

// A folder its user may write and enter but not list (mode 0311) does not let a second
// copy past the claim.
TEST(TwoCopies, AFolderThatCannotBeListedStillHoldsOneCopy)
{
    const e2e::Installation install;
    ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString();
    const passwd *user = nullptr;
    if (geteuid() == 0) {
        user = getpwnam("nobody");
        ASSERT_NE(user, nullptr);
        ASSERT_EQ(QProcess::execute("chown", {"-R", QStringLiteral("%1:%2").arg(user->pw_uid).arg(user->pw_gid),
                                              install.Path()}),
                  0);
    }
    ASSERT_EQ(chmod(QFile::encodeName(install.Path()).constData(), 0311), 0);

    Copy first{StartCopy(install.Path(), user), {}};
    Settle({&first});
    ASSERT_TRUE(first.Up()) << first.output.toStdString();
    Copy second{StartCopy(install.Path(), user), {}};
    Settle({&second});
    EXPECT_TRUE(second.Refused()) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(RefusalLine(install.Database()))) << second.output.toStdString();
    End(second);
    End(first);
    chmod(QFile::encodeName(install.Path()).constData(), 0700);
}

int main(int argc, char **argv) { return e2e::RunTests(argc, argv); }
