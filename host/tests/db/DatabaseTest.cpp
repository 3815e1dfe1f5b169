// The connection, the query procedure, the persistence pattern and the date form.
#include "DbFixture.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using DatabaseDeath = DbTest;

TEST_F(DbTest, SaveInsertsOnceThenUpdatesTheSameRow)
{
    CPlayer player;
    player.SetName(QStringLiteral("Ann"));
    player.Save();
    ASSERT_GT(player.Key(), 0);
    auto rs = OpenRecordset(QStringLiteral("select * from Player"));
    EXPECT_EQ(rs->Long(QStringLiteral("PlayerKey")), player.Key());
    rs.reset();

    player.SetName(QStringLiteral("Anna"));
    player.Save();
    EXPECT_EQ(Count(QStringLiteral("Player")), 1);
    rs = OpenRecordset(QStringLiteral("select * from Player where PlayerKey=?"), {player.Key()});
    EXPECT_EQ(rs->Text(QStringLiteral("PlayerName")), QStringLiteral("Anna"));

    // The pair of player and game is the key of PlayerGame.
    CPlayerGame record;
    record.SetPlayer(player.Key());
    record.SetGame(7);
    record.Save();
    record.SetLevel(3);
    record.Save();
    EXPECT_EQ(Count(QStringLiteral("PlayerGame")), 1);
    rs = OpenRecordset(QStringLiteral("select * from PlayerGame"));
    EXPECT_EQ(rs->Long(QStringLiteral("PlayerGameLevel")), 3);
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(DbTest, KeysOfDeletedPlayersAreNeverHandedOutAgain)
{
    gPlayers->Add();
    auto second = gPlayers->Add();
    gPlayers->Remove(second->Key());
    auto third = gPlayers->Add();
    EXPECT_GT(third->Key(), second->Key());
}

TEST_F(DbTest, ParameterCountMismatchRunsNothingAndFailsOnFirstUse)
{
    for (const QVariantList &params : {QVariantList{QStringLiteral("a"), 2}, QVariantList{}}) {
        auto rs = OpenRecordset(QStringLiteral("insert into Player (PlayerName) values (?)"), params);
        ASSERT_NE(rs, nullptr);
        EXPECT_FALSE(rs->Ran());
    }
    auto rs = OpenRecordset(QStringLiteral("select * from Player where PlayerKey=?"), {});
    ASSERT_NE(rs, nullptr);
    EXPECT_THROW(rs->AtEnd(), kel::Error);
    EXPECT_THROW(rs->MoveNext(), kel::Error);
    EXPECT_THROW(rs->Long("PlayerKey"), kel::Error);
    EXPECT_EQ(Count(QStringLiteral("Player")), 0);
    // No list at all: a statement without "?" runs as it stands.
    OpenRecordset(QStringLiteral("insert into Player (PlayerName) values ('b')"));
    EXPECT_EQ(Count(QStringLiteral("Player")), 1);
}

TEST_F(DbTest, BadStatementReachesTheCaller)
{
    EXPECT_THROW(OpenRecordset(QStringLiteral("select * from NoSuchTable")), kel::Error);
    EXPECT_THROW(OpenRecordset(QStringLiteral("select 1; select 2")), kel::Error);
    // A failed save keeps the object's fields and key 0 and shows its message.
    Sql(QStringLiteral("drop table Workout"));
    CWorkout workout;
    workout.SetTimestamp(m_now);
    workout.Save();
    EXPECT_EQ(workout.Key(), 0);
    EXPECT_EQ(m_errors, QStringList{QStringLiteral("Error saving Workout info.")});
}

TEST_F(DbTest, AFullDiskIsSaidInWordsNamingTheFileAndTheFolder)
{
    // The file may grow no further: every page a save needs is refused as on a full disk.
    auto pages = OpenRecordset(QStringLiteral("pragma page_count"));
    Sql(QStringLiteral("pragma max_page_count=%1").arg(pages->Long(0)));
    pages.reset();
    const QString file = QDir::toNativeSeparators(DatabasePath());
    const QString full = QStringLiteral("The database file \"%1\" could not be written: the disk holding the folder "
                                        "\"%2\" is full.")
                             .arg(file, QDir::toNativeSeparators(Folder()));
    CPlayer player;
    player.SetName(QString(3000, QLatin1Char('x')));
    for (int i = 0; i < 20 && m_errors.isEmpty(); ++i) {
        player.SetKey(0);
        player.Save();
    }
    ASSERT_EQ(m_errors, QStringList{QStringLiteral("Error saving player info.")});
    EXPECT_EQ(m_details, QStringList{full});   // no statement, no "database or disk is full"

    // The result codes of a failing disk or folder, and one that is not.
    const QString locked = QStringLiteral("The database file \"%1\" could not be written: the folder \"%2\" cannot be "
                                          "written to (it is read-only, or this user may not change it).")
                               .arg(file, QDir::toNativeSeparators(Folder()));
    const struct {
        int rc, systemError;
        QString words;
    } cases[] = {
        {SQLITE_FULL, 0, full},
        {SQLITE_IOERR_WRITE, ENOSPC, full},
        {SQLITE_IOERR, ENOSPC, full},
        {SQLITE_READONLY, EROFS, locked},
        {SQLITE_READONLY_CANTINIT, EACCES, locked},
        {SQLITE_CANTOPEN, EACCES, locked},
        {SQLITE_IOERR_READ, EIO, ""},   // a failing disk: the database's own words stay
        {SQLITE_CONSTRAINT, 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DescribeFileFailure(c.rc, c.systemError, DatabasePath()), c.words) << c.rc;
}

TEST_F(DbTest, NullColumnsReadAsTheirDefaults)
{
    Sql(QStringLiteral("insert into Game (GameKey) values (5)"));
    Sql(QStringLiteral("insert into PlayerGame (PlayerGamePlayer, PlayerGameGame) values (1, 5)"));
    Sql(QStringLiteral("insert into Workout (WorkoutKey, WorkoutPlayer, WorkoutStatus, WorkoutTimestamp) "
                       "values (3, 1, 0, '2026-03-01 00:00:00')"));
    Sql(QStringLiteral("insert into GamePlayed (GamePlayedKey, GamePlayedPlayer, GamePlayedGame, GamePlayedTimestamp, "
                       "GamePlayedScore, GamePlayedPoints, GamePlayedTime, GamePlayedLevel) "
                       "values (9, 1, 5, '2026-03-01 10:00:00', 80, 80, 30, 2)"));

    LoadData();
    ASSERT_EQ(gGames->Count(), 1);
    auto game = gGames->Item(5);
    EXPECT_EQ(game->Name(), QString());
    EXPECT_EQ(game->ComponentName(), QString());
    EXPECT_EQ(game->TimeLimit(), 0);
    EXPECT_EQ(game->Category(), 0);

    auto player = std::make_shared<CPlayer>();
    player->SetKey(1);
    auto record = player->GameData()->Item(5);
    EXPECT_EQ(record->GameData(), QString());
    EXPECT_EQ(record->Level(), 1);
    EXPECT_EQ(record->Awards(), 0);
    EXPECT_EQ(record->UnspentAwards(), 0);

    auto workout = player->Workouts()->Item(QStringLiteral("K3"));
    EXPECT_EQ(workout->Mode(), 0);

    auto play = player->GamesPlayed()->Item(QStringLiteral("K9"));
    EXPECT_EQ(play->Mode(), 0);
    EXPECT_EQ(play->Award(), 0);
    EXPECT_FALSE(play->Uploaded());
    EXPECT_EQ(play->Workout(), 0);
    EXPECT_EQ(play->Timestamp(), QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join('\n').toStdString();
}

// Numbers read a row at a time are those Long reads, and a Null among them is the same error.
TEST_F(DbTest, LongsReadAsLongDoes)
{
    auto rs = OpenRecordset(QStringLiteral("select ?, ?, ? union all select 1, null, 3"), {7, -2, 4000000000LL});
    qint32 v[3] = {};
    rs->Longs(v, 3);
    EXPECT_EQ(v[0], rs->Long(0));
    EXPECT_EQ(v[1], -2);
    EXPECT_EQ(v[2], rs->Long(2));
    rs->MoveNext();
    EXPECT_THROW(rs->Longs(v, 3), kel::Error);
    EXPECT_THROW(rs->Long(1), kel::Error);
    rs->MoveNext();
    EXPECT_THROW(rs->Longs(v, 1), kel::Error);   // past the end
}

TEST_F(DbTest, YesNoIsTrueForAnyValueButZero)
{
    Sql(QStringLiteral("insert into GamePlayed (GamePlayedKey, GamePlayedPlayer, GamePlayedGame, GamePlayedTimestamp, "
                       "GamePlayedScore, GamePlayedPoints, GamePlayedTime, GamePlayedLevel, GamePlayedUploaded) values "
                       "(1, 1, 1, '2026-03-01 10:00:00', 0, 0, 0, 1, -1), (2, 1, 1, '2026-03-01 10:00:01', 0, 0, 0, 1, 2), "
                       "(3, 1, 1, '2026-03-01 10:00:02', 0, 0, 0, 1, 0)"));
    colGamePlayed plays;
    plays.SetPlayer(1);
    plays.Load();
    ASSERT_EQ(plays.Count(), 3);
    EXPECT_TRUE(plays.Item(1)->Uploaded());
    EXPECT_TRUE(plays.Item(2)->Uploaded());
    EXPECT_FALSE(plays.Item(3)->Uploaded());
}

TEST_F(DbTest, NamesSortWithoutRegardToCase)
{
    Sql(QStringLiteral("insert into Game (GameName) values ('banana'), ('Cherry'), ('apple')"));
    Sql(QStringLiteral("insert into Category (CategoryName) values ('words'), ('Memory'), ('numbers')"));
    LoadData();
    QStringList games, categories;
    for (const auto &g : *gGames)
        games << g->Name();
    for (const auto &c : *gCategories)
        categories << c->Name();
    EXPECT_EQ(games, (QStringList{"apple", "banana", "Cherry"}));
    EXPECT_EQ(categories, (QStringList{"Memory", "numbers", "words"}));
}

TEST(DbDate, StoredTextAndDayNumbers)
{
    struct Case {
        const char *stored;
        double day;
    };
    const Case cases[] = {
        {"1899-12-30 00:00:00", 0.0},
        {"1900-01-01 12:00:00", 2.5},
        {"2024-03-01 18:00:00", 45352.75},
        {"2026-12-31 00:00:00", 46387.0},
    };
    for (const Case &c : cases) {
        const QDateTime when = DbDate::FromStored(QString::fromLatin1(c.stored));
        EXPECT_EQ(DbDate::ToStored(when), QString::fromLatin1(c.stored));
        EXPECT_DOUBLE_EQ(DbDate::ToDayNumber(when), c.day) << c.stored;
        EXPECT_EQ(DbDate::FromDayNumber(c.day), when) << c.stored;
    }
    EXPECT_THROW(DbDate::FromStored(QStringLiteral("yesterday")), kel::Error);
    // A field that is not all digits is no date, never a year or month of -1.
    for (const char *bad : {";999-12-31", "2024-+3-01", "2024-03-0x", "2024-03-01 1::00:00", "-001-12-31 00:00:00"})
        EXPECT_THROW(DbDate::FromStored(QString::fromLatin1(bad)), kel::Error) << bad;
}

namespace {
// Stored times of the given years read in the given zone, at midnight, in the night hour a
// clock change skips or repeats, at noon and at the day's last second, each compared with
// the system's own reading of that local time; a time the clock skipped reads as a time
// just after the change on the same day. Returns how many differ.
int WrongReadsIn(const char *zone, int firstYear, int lastYear)
{
    qputenv("TZ", zone);
    tzset();
    int wrong = 0;
    const QTime times[] = {QTime(0, 0), QTime(2, 30), QTime(12, 0), QTime(23, 59, 59)};
    for (QDate day(firstYear, 1, 1); day <= QDate(lastYear, 12, 31); day = day.addDays(1)) {
        for (const QTime &time : times) {
            const QDateTime system(day, time);
            const QString stored = day.toString(u"yyyy-MM-dd") + QLatin1Char(' ') + time.toString(u"HH:mm:ss");
            const QDateTime read = DbDate::FromStored(stored);
            // The day number read straight from the text is the one of the date-time read.
            const QByteArray text = stored.toLatin1();
            if (DbDate::StoredDayNumber(QLatin1StringView(text)) != DbDate::ToDayNumber(read)) {
                std::fprintf(stderr, "%s: %s as a day number\n", zone, qPrintable(stored));
                ++wrong;
            }
            if (!system.isValid()) {   // skipped by the clock: read just after the change
                if (!read.isValid() || read.date() != day || read.time() <= time) {
                    std::fprintf(stderr, "%s: %s skipped\n", zone, qPrintable(stored));
                    ++wrong;
                }
                continue;
            }
            if (read.toMSecsSinceEpoch() != system.toMSecsSinceEpoch() || read.date() != system.date() ||
                read.time() != system.time()) {
                std::fprintf(stderr, "%s: %s\n", zone, qPrintable(stored));
                ++wrong;
            }
        }
    }
    return wrong;
}
} // namespace

// Day offsets are kept six days at a time; a span with a clock change (at 02:00, at
// midnight, twice a month apart, or twice in one week) must still read every time as the
// system does. One process per zone: the zone and the kept offsets belong to the process.
TEST_F(DatabaseDeath, StoredTimesReadAsTheSystemReadsThemAcrossClockChanges)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Zone {
        const char *name;
        int firstYear, lastYear;
    };
    const Zone zones[] = {{"Europe/Berlin", 2018, 2021},
                          {"America/Santiago", 2018, 2021},
                          {"Africa/Casablanca", 2018, 2021},
                          {"America/Recife", 2000, 2000}};
    for (const Zone &z : zones)
        EXPECT_EXIT(std::exit(WrongReadsIn(z.name, z.firstYear, z.lastYear) == 0 ? 0 : 1),
                    ::testing::ExitedWithCode(0), "")
            << z.name;
}

// A file the build made before the progress chart's covering index gets it when opened,
// in place of the narrower index it replaced, and keeps every row.
TEST_F(DbTest, AnOlderFileGetsTheChartIndexAndKeepsEveryRow)
{
    CloseConnection();
    RawSql(DatabasePath(),
           QStringLiteral("drop index GamePlayedWorkoutPoints;"
                          "create index GamePlayedByWorkout on GamePlayed (GamePlayedWorkout, GamePlayedTimestamp);"
                          "insert into Player (PlayerName) values ('Ann');"
                          "insert into Workout (WorkoutPlayer, WorkoutPoints, WorkoutStatus, WorkoutMode, "
                          "WorkoutTimestamp) values (1, 0, 1, 1, '2026-03-01 00:00:00');"
                          "insert into GamePlayed (GamePlayedPlayer, GamePlayedGame, GamePlayedTimestamp, "
                          "GamePlayedScore, GamePlayedPoints, GamePlayedTime, GamePlayedLevel, GamePlayedWorkout) "
                          "values (1, 7, '2026-03-01 08:02:00', 5, 61, 30, 1, 1), "
                          "(1, 3, '2026-03-01 08:01:00', 5, 42, 30, 1, 1), "
                          "(1, 3, '2026-03-01 19:00:00', 5, 99, 30, 1, null);"));
    const auto indexes = [] {
        QStringList names;
        auto rs = OpenRecordset(QStringLiteral("select name from sqlite_master where type='index' and "
                                               "tbl_name='GamePlayed' and sql is not null order by name"));
        for (; !rs->AtEnd(); rs->MoveNext())
            names << rs->Text(0);
        return names;
    };
    const std::vector<WorkoutPlayPoints> plays = LoadWorkoutPlayPoints(1, {1});
    EXPECT_EQ(indexes(), (QStringList{"GamePlayedBest", "GamePlayedByPlayer", "GamePlayedWorkoutPoints"}));
    EXPECT_EQ(Count(QStringLiteral("GamePlayed")), 3);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].game, 3);
    EXPECT_EQ(plays[0].points, 42);
    EXPECT_EQ(plays[1].game, 7);
    EXPECT_EQ(plays[1].points, 61);

    // Opened again, nothing changes.
    CloseConnection();
    EXPECT_EQ(indexes(), (QStringList{"GamePlayedBest", "GamePlayedByPlayer", "GamePlayedWorkoutPoints"}));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join('\n').toStdString();
}

TEST_F(DatabaseDeath, MissingOrUnreadableFileEndsTheProgramWithTheMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    kel::SetErrorBox(nullptr);
    QFile::remove(DatabasePath());
    EXPECT_EXIT(GetConnection(), ::testing::ExitedWithCode(1), "Could not open database, program exiting\\.");
    EXPECT_FALSE(QFile::exists(DatabasePath())) << "the program must not make an empty database";

    QFile garbage(DatabasePath());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    EXPECT_EXIT(GetConnection(), ::testing::ExitedWithCode(1), "Could not open database, program exiting\\.");

    // An empty file, and a database of some other program, are not ours either; neither is
    // written to.
    QFile empty(DatabasePath());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.close();
    EXPECT_EXIT(GetConnection(), ::testing::ExitedWithCode(1), "Could not open database, program exiting\\.");
    EXPECT_EQ(QFileInfo(DatabasePath()).size(), 0);
    QFile::remove(DatabasePath());
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath().toUtf8().constData(), &other), SQLITE_OK);
    sqlite3_exec(other, "create table Notes (Text text); insert into Notes values ('mine');", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EXIT(GetConnection(), ::testing::ExitedWithCode(1), "Could not open database, program exiting\\.");
}
