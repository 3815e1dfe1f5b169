#pragma once
// The one connection to "Kelvara.db" in the program folder and the query procedure every
// statement of the program runs through. Statements take positional "?" parameters bound
// in order; values are QVariant: integers, texts, QDateTime/QDate (stored as date text,
// see DbDate.h), bools (stored 0/1) and a null QVariant for Null.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class Connection;
namespace kel {
class Error;
}

// The rows of one statement, read one at a time. The statement runs when the recordset is
// made; a statement that returns no rows (insert, update, delete) is done by then.
// A statement that could not run gives a recordset that raises its error on first use.
class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    bool AtEnd() const;
    // True when the statement ran (a recordset that failed raises on every other call).
    bool Ran() const { return !m_failure; }
    void MoveNext();
    void Close();

    // The column's value; a null QVariant for Null. Column names match without regard to
    // case. An unknown column is an error.
    QVariant Value(const QString &column) const { return Value(Column(column)); }
    bool IsNull(const QString &column) const { return IsNull(Column(column)); }

    // Typed reads. Without a default a Null is an error ("Invalid use of Null"); with one,
    // Null reads as the default.
    qint32 Long(const QString &column) const { return Long(Column(column)); }
    qint32 Long(const QString &column, qint32 whenNull) const { return Long(Column(column), whenNull); }
    QString Text(const QString &column) const { return Text(Column(column)); }
    QString Text(const QString &column, const QString &whenNull) const { return Text(Column(column), whenNull); }
    // Yes/No: true for any value other than 0.
    bool YesNo(const QString &column, bool whenNull) const { return YesNo(Column(column), whenNull); }
    QDateTime Date(const QString &column) const { return Date(Column(column)); }

    // The same reads by column position, for loops over long results: look the position up
    // once with Column.
    int Column(const QString &name) const;
    QVariant Value(int column) const;
    bool IsNull(int column) const;
    qint32 Long(int column) const;
    qint32 Long(int column, qint32 whenNull) const;
    QString Text(int column) const;
    QString Text(int column, const QString &whenNull) const;
    bool YesNo(int column, bool whenNull) const;
    QDateTime Date(int column) const;
    // Long of the first `count` columns into `out`, for long reads of numbers alone.
    void Longs(qint32 *out, int count) const;
    // DbDate::ToDayNumber(Date(column)), without the date-time where the day allows.
    double DayNumber(int column) const;

private:
    friend class Connection;
    Recordset(Connection *owner, struct CachedStatement *stmt);
    explicit Recordset(std::unique_ptr<kel::Error> failure);
    void raiseFailure() const;
    sqlite3_stmt *current() const;
    void step();

    Connection *m_owner;
    struct CachedStatement *m_stmt;
    bool m_hasRow = false;
    std::unique_ptr<kel::Error> m_failure;
};

class Connection {
public:
    // Opens an existing database file read-write. Throws kel::Error when the file is
    // missing, read-only or not a database.
    explicit Connection(const QString &path);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Runs a statement with its parameters. When the number of values differs from the
    // number of "?" in the text nothing runs, and the recordset raises that error on first
    // use. Throws kel::Error for a bad statement or a database error.
    std::unique_ptr<Recordset> Execute(const QString &sql, const QVariantList &params);
    // Runs a statement binding no parameters.
    std::unique_ptr<Recordset> Execute(const QString &sql);
    // Runs a statement that takes no parameters (a pragma, a transaction word).
    void Exec(const QString &sql);
    // The key the database gave the row inserted last on this connection.
    qint32 LastInsertKey() const;
    sqlite3 *Handle() const { return m_db; }
    const QString &Path() const { return m_path; }
    // How many statements have failed on this connection so far, caught or not.
    quint64 Failures() const { return m_failures; }

private:
    friend class Recordset;
    CachedStatement *acquire(const QString &sql);
    void release(CachedStatement *stmt);
    [[noreturn]] void fail(const QString &what);
    // Gives a file made by an older build the indexes the schema has gained since.
    void addMissingIndexes();

    sqlite3 *m_db = nullptr;
    QString m_path;
    quint64 m_failures = 0;
    // Prepared statements by text, kept for reuse; one in use is not handed out twice.
    QHash<QString, QList<CachedStatement *>> m_cache;
};

// A run of saves that belong together; committed when Commit is called, rolled back when
// the object goes out of scope first.
class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    void Commit();
    // Commits only when no statement failed since the start (the saves inside catch and
    // report their own failures); otherwise rolls back. False when nothing was committed.
    // A commit the database refuses is rolled back and raised.
    bool CommitWhole();

private:
    Connection &m_connection;
    bool m_open = true;
    quint64 m_failuresAtStart = 0;
};

// A failure of the database file's disk or folder (SQLite's result code and the system's
// error number behind it) in the user's words, naming the file and the folder: empty when
// the failure is of another kind.
QString DescribeFileFailure(int rc, int systemError, const QString &path);

// The program's database file: the program folder followed by "/Kelvara.db".
QString DatabasePath();

// The one connection, opened by the first call. When it cannot be opened the error box
// "Could not open database, program exiting." is shown and the program ends at once.
Connection &GetConnection();
// Closes the connection so that the next GetConnection opens the file again. Used by tests
// that switch program folders.
void CloseConnection();

// Runs any statement through GetConnection(). With params absent no parameters are bound;
// with a list whose length differs from the number of "?" nothing runs and the recordset
// raises that error on first use. Errors of the database reach the caller as kel::Error.
std::unique_ptr<Recordset> OpenRecordset(const QString &sql);
std::unique_ptr<Recordset> OpenRecordset(const QString &sql, const QVariantList &params);

// The persistence pattern every entity's Save follows: selects the row whose key columns
// equal keyValues; updates it when present, else inserts a new row. Table and column names
// come from the program, never from outside input. Returns true when a row was inserted
// (its key is then GetConnection().LastInsertKey()). Errors reach the caller.
struct DbColumn {
    const char *name;
    QVariant value;
};
bool SaveRow(const QString &table, const QStringList &keyColumns, const QVariantList &keyValues,
             const QList<DbColumn> &columns);

// A null value for a parameter.
inline QVariant DbNull()
{
    return QVariant();
}
