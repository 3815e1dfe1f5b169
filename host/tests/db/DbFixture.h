#pragma once
// A program folder of its own for each test: a fresh "Kelvara.db" made from the schema,
// the errors the data classes report caught in a list, and a clock the test sets.
#include "presentation/AppPath.h"
#include "core/EventGuard.h"
#include "presentation/Settings.h"
#include "core/db/Database.h"
#include "core/db/DbDate.h"
#include "core/model/DataGlobals.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

// Runs SQL straight on a database file, beside the program's own connection.
inline void RawSql(const QString &dbPath, const QString &sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.toUtf8().constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString message = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message.toStdString();
}

inline QString SchemaText()
{
    QFile f(QStringLiteral(KELVARA_SCHEMA));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "schema.sql not found";
    return QString::fromUtf8(f.readAll());
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetAppPath(m_dir.path());
        kel::SetErrorBox([this](const QString &message, const QString &detail) {
            m_errors << message;
            m_details << detail;
        });
        kel::SetPlainBox([this](const QString &, const QString &text, QMessageBox::Icon icon) {
            m_plainBoxes << PlainBox{text, icon};
        });
        DbDate::SetClock([this] { return m_now; });
        Reset();
    }
    // An empty program folder with a fresh database and fresh collections.
    void Reset()
    {
        CloseConnection();
        QDir folder(m_dir.path());
        folder.removeRecursively();
        folder.mkpath(QStringLiteral("."));
        RawSql(DatabasePath(), SchemaText());
        gLanguage = QStringLiteral("0");
        MakeCollections();
        gPlayer.reset();
        m_errors.clear();
        m_details.clear();
        m_plainBoxes.clear();
    }
    void TearDown() override
    {
        gPlayers.reset();
        gCategories.reset();
        gGames.reset();
        gPlayer.reset();
        CloseConnection();
        kel::SetErrorBox(nullptr);
        kel::SetPlainBox(nullptr);
        DbDate::SetClock({});
        SetAppPath(QString());
    }

    QString Folder() const { return m_dir.path(); }
    qint64 Count(const QString &table)
    {
        auto rs = OpenRecordset(QStringLiteral("select count(*) as n from ") + table);
        return rs->Value(QStringLiteral("n")).toLongLong();
    }
    void Sql(const QString &sql) { GetConnection().Exec(sql); }

    QStringList m_errors;
    QStringList m_details;
    // The system's own boxes shown, with their icons.
    struct PlainBox {
        QString text;
        QMessageBox::Icon icon;
    };
    QList<PlainBox> m_plainBoxes;
    QDateTime m_now = QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0));

private:
    QTemporaryDir m_dir;
};
