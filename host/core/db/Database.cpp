/*
 * Wraps one SQLite file behind a recordset interface. A Connection prepares each SQL text once and
 * keeps it in a cache, lending out a free statement per Execute. A Recordset steps its statement
 * at construction and gives it back through release when closed. A read failure is raised as
 * kel::Error with the number callers test for. Failures are counted on the connection, which lets
 * Transaction::CommitWhole refuse to commit a transaction during which any statement failed. The
 * program's single connection is opened lazily by GetConnection.
 */
#include "core/db/Database.h"

#include "core/db/DbDate.h"
#include "core/Error.h"
#include "core/EventGuard.h"
#include "core/Folder.h"
#include "presentation/AppPath.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <sqlite3.h>

// One prepared statement in the connection's cache, lent to at most one Recordset at a time while
// inUse is set.
struct CachedStatement {
    sqlite3_stmt *stmt = nullptr;
    QString sql;
    bool inUse = false;
    // Lower-case column name -> index, filled on first use; and the names as callers
    // spell them, so a row's reads skip the case folding.
    QHash<QString, int> columns;
    // Exact spelling to index, filled after the first folded lookup of that spelling succeeds.
    QHash<QString, int> asAsked;
};

namespace {

const QString kSource = QStringLiteral("Database");

// Error numbers the callers see for the failures of a read.
constexpr long kInvalidUseOfNull = 94;
constexpr long kItemNotFound = 3265;
// The number the platform gives a statement run without all its parameters.
constexpr long kMissingParameters = -2147217904;

// Thrown when a non-null read meets a NULL column, e.g. Long without a default.
[[noreturn]] void ThrowNull()
{
    throw kel::Error(kInvalidUseOfNull, kSource, QStringLiteral("Invalid use of Null"));
}

// A stored date's text, as the column holds it.
QLatin1StringView StoredText(sqlite3_stmt *stmt, int column)
{
    // The view points into SQLite's memory for the row, and it stays valid only until the
    // statement steps or is reset.
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        ThrowNull();
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    return QLatin1StringView(text, sqlite3_column_bytes(stmt, column));
}

void bind(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    // An invalid or null QVariant binds SQL NULL.
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QDateTime:
        // Date-times are stored as DbDate's text form; SQLITE_TRANSIENT makes SQLite copy the
        // temporary string before it goes away.
        sqlite3_bind_text16(stmt, index, DbDate::ToStored(value.toDateTime()).utf16(), -1, SQLITE_TRANSIENT);
        break;
    case QMetaType::QDate:
        // A date is stored as the date-time at its start of day.
        sqlite3_bind_text16(stmt, index, DbDate::ToStored(value.toDate().startOfDay()).utf16(), -1,
                            SQLITE_TRANSIENT);
        break;
    default: {
        const QString text = value.toString();
        // The length is given in bytes: a 5-character string passes 10.
        sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

QVariant columnValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
        const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(stmt, i));
        const int bytes = sqlite3_column_bytes16(stmt, i);
        // The byte count is halved to get UTF-16 units.
        return QVariant(QString::fromUtf16(text, bytes / 2));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, i));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, i)));
    }
    default:
        return QVariant();
    }
}

// The error of a failed call: the disk or the folder in words when they are the cause,
// else the database's own words followed by what was run.
kel::Error Failure(sqlite3 *db, int rc, const QString &path, const QString &what)
{
    // The disk wording is tried first, using the OS errno the handle saw; with no handle, the text
    // comes from the result code alone.
    const QString disk = DescribeFileFailure(rc, db ? sqlite3_system_errno(db) : 0, path);
    if (!disk.isEmpty())
        return kel::Error(rc, kSource, disk);
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    return kel::Error(rc, kSource, what.isEmpty() ? message : QStringLiteral("%1 (%2)").arg(message, what));
}

} // namespace

QString DescribeFileFailure(int rc, int systemError, const QString &path)
{
    QString why;
    const QString folder = QFileInfo(path).absolutePath();
    // Masking with 0xff reduces an extended result code to its primary code, so every I/O error
    // variant lands in SQLITE_IOERR.
    switch (rc & 0xff) {
    case SQLITE_FULL:
        why = kel::WriteFailureReason(folder, ENOSPC);
        break;
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        why = kel::WriteFailureReason(folder, systemError);
        break;
    default:
        break;
    }
    // An empty reason means no disk or folder cause was found, and Failure then falls back to
    // SQLite's message.
    if (why.isEmpty())
        return QString();
    return QStringLiteral("The database file \"%1\" could not be written: %2.")
        .arg(QDir::toNativeSeparators(path), why);
}

// ---------------------------------------------------------------------------------------
// Recordset

Recordset::Recordset(Connection *owner, CachedStatement *stmt) : m_owner(owner), m_stmt(stmt)
{
    // Construction runs the statement at once: after it, AtEnd tells whether the first row exists,
    // and statements that return no rows have already done their work.
    step();
}

Recordset::Recordset(std::unique_ptr<kel::Error> failure)
    : m_owner(nullptr), m_stmt(nullptr), m_failure(std::move(failure))
{
}

Recordset::~Recordset()
{
    Close();
}

void Recordset::raiseFailure() const
{
    // A copy is thrown each time, so every read of a failed recordset throws again.
    if (m_failure)
        throw kel::Error(*m_failure);
}

bool Recordset::AtEnd() const
{
    raiseFailure();
    return !m_hasRow;
}

void Recordset::Close()
{
    if (m_stmt) {
        m_owner->release(m_stmt);
        m_stmt = nullptr;
    }
    m_hasRow = false;
}

void Recordset::step()
{
    const int rc = sqlite3_step(m_stmt->stmt);
    if (rc == SQLITE_ROW) {
        m_hasRow = true;
        return;
    }
    m_hasRow = false;
    // Any result other than a row or done counts as a failure and gives the statement back before
    // throwing.
    if (rc != SQLITE_DONE) {
        ++m_owner->m_failures;
        const kel::Error error = Failure(m_owner->Handle(), rc, m_owner->Path(), QString());
        Close();
        throw error;
    }
}

void Recordset::MoveNext()
{
    raiseFailure();
    if (!m_hasRow)
        throw kel::Error(3021, kSource, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    step();
}

sqlite3_stmt *Recordset::current() const
{
    // Reads require a current row; past the end, this throws error 3021.
    if (m_stmt && m_hasRow)
        return m_stmt->stmt;
    raiseFailure();   // a recordset that failed has no statement
    throw kel::Error(3021, kSource, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

int Recordset::Column(const QString &name) const
{
    current();
    // The exact spelling is tried first. The folded map is built once per cached statement and
    // lasts as long as the statement, across every recordset that borrows it.
    const auto asked = m_stmt->asAsked.constFind(name);
    if (asked != m_stmt->asAsked.constEnd())
        return asked.value();
    if (m_stmt->columns.isEmpty()) {
        const int n = sqlite3_column_count(m_stmt->stmt);
        for (int i = 0; i < n; ++i) {
            const QString key = QString::fromUtf8(sqlite3_column_name(m_stmt->stmt, i)).toLower();
            // The first column of a name wins (a view may repeat one).
            if (!m_stmt->columns.contains(key))
                m_stmt->columns.insert(key, i);
        }
    }
    // Names match without regard to case: "playerkey" finds PlayerKey. An unknown name throws
    // 3265.
    const auto it = m_stmt->columns.constFind(name.toLower());
    if (it == m_stmt->columns.constEnd())
        throw kel::Error(kItemNotFound, kSource,
                         QStringLiteral("Item cannot be found in the collection corresponding to the requested name: %1").arg(name));
    m_stmt->asAsked.insert(name, it.value());
    return it.value();
}

QVariant Recordset::Value(int column) const
{
    return columnValue(current(), column);
}

bool Recordset::IsNull(int column) const
{
    return sqlite3_column_type(current(), column) == SQLITE_NULL;
}

qint32 Recordset::Long(int column) const
{
    sqlite3_stmt *stmt = current();
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        ThrowNull();
    // The 64-bit value is cut down to qint32.
    return qint32(sqlite3_column_int64(stmt, column));
}

qint32 Recordset::Long(int column, qint32 whenNull) const
{
    sqlite3_stmt *stmt = current();
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return whenNull;
    return qint32(sqlite3_column_int64(stmt, column));
}

QString Recordset::Text(int column) const
{
    const QVariant v = Value(column);
    if (!v.isValid())
        ThrowNull();
    return v.toString();
}

QString Recordset::Text(int column, const QString &whenNull) const
{
    const QVariant v = Value(column);
    return v.isValid() ? v.toString() : whenNull;
}

bool Recordset::YesNo(int column, bool whenNull) const
{
    const QVariant v = Value(column);
    if (!v.isValid())
        return whenNull;
    // Text counts as a number when it parses: "0" is false, "2.5" is true. Other text is true
    // unless empty.
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        return ok ? d != 0 : !v.toString().isEmpty();
    }
    return v.toDouble() != 0;
}

QDateTime Recordset::Date(int column) const
{
    return DbDate::FromStored(StoredText(current(), column));
}

void Recordset::Longs(qint32 *out, int count) const
{
    sqlite3_stmt *stmt = current();
    // Reads columns 0 to count-1 of the current row; any NULL among them throws, possibly after
    // earlier entries of out are already written.
    for (int column = 0; column < count; ++column) {
        // One call of the interface a column: its value answers the rest.
        sqlite3_value *v = sqlite3_column_value(stmt, column);
        if (sqlite3_value_type(v) == SQLITE_NULL)
            ThrowNull();
        out[column] = qint32(sqlite3_value_int64(v));
    }
}

double Recordset::DayNumber(int column) const
{
    return DbDate::StoredDayNumber(StoredText(current(), column));
}

// ---------------------------------------------------------------------------------------
// Connection

Connection::Connection(const QString &path) : m_path(path)
{
    const QFileInfo info(path);
    // A missing file, or a folder by that name, fails before SQLite is asked.
    if (!info.exists() || !info.isFile())
        throw kel::Error(kel::Error::FileNotFound, kSource, QStringLiteral("Could not find file '%1'.").arg(path));
    // Opened without the create flag: the program never makes an empty database by itself.
    // Only the interface thread uses the connection, so its calls need no lock of their own.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const kel::Error error = Failure(m_db, rc, path, QStringLiteral("'%1'").arg(path));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw error;
    }
    try {
        // A file that opens but only read-only is refused at once, rather than failing on its
        // first write.
        if (sqlite3_db_readonly(m_db, "main") == 1) {
            // Said of the folder when it is the cause (a read-only disk), else of the file.
            const QString folder = DescribeFileFailure(SQLITE_READONLY, 0, path);
            throw kel::Error(SQLITE_READONLY, kSource,
                             folder.isEmpty() ? QStringLiteral("The database file '%1' is read-only.").arg(path) : folder);
        }
        // Waits up to 5000 ms for another holder of the file's lock before a statement reports
        // busy.
        sqlite3_busy_timeout(m_db, 5000);
        // Reading the schema proves the file is a database, and the program's tables prove
        // it is ours: an empty file or another program's database is refused, never filled.
        {
            auto rs = Execute(QStringLiteral("select count(*) from sqlite_master where type='table' and name in "
                                             "('Player','Category','Game','GamePlayed','PlayerGame','Workout')"));
            // All six tables must exist; a count of five, say, refuses the file.
            if (rs->AtEnd() || rs->Long(0) != 6)
                throw kel::Error(SQLITE_NOTADB, kSource,
                                 QStringLiteral("'%1' is not the program's database.").arg(path));
        }
        // WAL with FULL sync means a committed transaction survives a crash of the program or the
        // system.
        Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        Exec(QStringLiteral("PRAGMA synchronous=FULL"));
        // A player's whole history is read at once by the charts: keep the file's pages
        // in memory rather than reading them again for every query.
        Exec(QStringLiteral("PRAGMA cache_size=-32000"));
        // A negative cache_size is in KiB, about 32 MB; mmap_size maps up to 256 MiB of the file.
        Exec(QStringLiteral("PRAGMA mmap_size=268435456"));
        // Without it the progress chart is slow, never wrong: a file that cannot take it
        // now (another program holds it, the disk is full) is tried again next time.
        kel::Quietly([this] { addMissingIndexes(); });
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

void Connection::addMissingIndexes()
{
    {
        auto rs = Execute(QStringLiteral("select count(*) from sqlite_master where type='index' and name=?"),
                          {QStringLiteral("GamePlayedWorkoutPoints")});
        // The index's presence is the marker: once it exists, nothing below runs again.
        if (rs->Long(0) != 0)
            return;
    }
    // A file made before the index: it takes the place of the narrower one, which it
    // serves for. Indexes only; every row stays as it is.
    Transaction t(*this);
    // Creating the new index and dropping the old one happen in one transaction, so a file never
    // ends up with neither.
    Exec(QStringLiteral("CREATE INDEX IF NOT EXISTS GamePlayedWorkoutPoints ON GamePlayed (GamePlayedWorkout, "
                        "GamePlayedTimestamp, GamePlayedKey, GamePlayedGame, GamePlayedPoints)"));
    Exec(QStringLiteral("DROP INDEX IF EXISTS GamePlayedByWorkout"));
    t.Commit();
}

Connection::~Connection()
{
    // Only the destructor finalizes statements, so every Recordset must be destroyed before its
    // connection is.
    for (const QList<CachedStatement *> &list : std::as_const(m_cache)) {
        for (CachedStatement *s : list) {
            sqlite3_finalize(s->stmt);
            delete s;
        }
    }
    m_cache.clear();
    sqlite3_close(m_db);
}

void Connection::fail(const QString &what)
{
    ++m_failures;
    throw Failure(m_db, sqlite3_errcode(m_db), m_path, what);
}

CachedStatement *Connection::acquire(const QString &sql)
{
    // Statements are cached by their exact SQL text. A second open recordset of the same text gets
    // a second prepared statement, not a shared one.
    QList<CachedStatement *> &list = m_cache[sql];
    for (CachedStatement *s : list) {
        if (!s->inUse) {
            s->inUse = true;
            return s;
        }
    }
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK)
        fail(sql);
    if (!stmt)
        throw kel::Error(SQLITE_MISUSE, kSource, QStringLiteral("Empty statement"));
    // Text after the first statement, other than whitespace, is refused rather than silently
    // ignored.
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(stmt);
        throw kel::Error(SQLITE_MISUSE, kSource, QStringLiteral("Only one statement may run at a time: %1").arg(sql));
    }
    auto *cached = new CachedStatement;
    cached->stmt = stmt;
    cached->sql = sql;
    cached->inUse = true;
    list.append(cached);
    return cached;
}

// Reset and unbound, the statement is ready for the next borrower of the same SQL.
void Connection::release(CachedStatement *stmt)
{
    sqlite3_reset(stmt->stmt);
    sqlite3_clear_bindings(stmt->stmt);
    stmt->inUse = false;
}

std::unique_ptr<Recordset> Connection::Execute(const QString &sql)
{
    // No list: nothing is bound.
    return std::unique_ptr<Recordset>(new Recordset(this, acquire(sql)));
}

std::unique_ptr<Recordset> Connection::Execute(const QString &sql, const QVariantList &params)
{
    CachedStatement *stmt = acquire(sql);
    const int expected = sqlite3_bind_parameter_count(stmt->stmt);
    // A count mismatch does not throw here. The recordset carries the error and throws it on first
    // read, and the failure count also makes CommitWhole refuse.
    if (expected != params.size()) {
        ++m_failures;
        release(stmt);
        return std::unique_ptr<Recordset>(new Recordset(std::make_unique<kel::Error>(
            kMissingParameters, kSource,
            QStringLiteral("No value given for one or more required parameters."))));
    }
    for (int i = 0; i < expected; ++i)
        bind(stmt->stmt, i + 1, params.at(i));
    return std::unique_ptr<Recordset>(new Recordset(this, stmt));
}

// Runs the statement and drops the recordset, which releases it; errors of the first step still
// throw.
void Connection::Exec(const QString &sql)
{
    Execute(sql);
}

qint32 Connection::LastInsertKey() const
{
    // The row id is cut down to qint32.
    return qint32(sqlite3_last_insert_rowid(m_db));
}

// ---------------------------------------------------------------------------------------
// Transaction

Transaction::Transaction(Connection &connection) : m_connection(connection)
{
    // IMMEDIATE takes the write lock at the start, so a busy file fails here and not halfway
    // through. The failure count is read only after BEGIN succeeded.
    m_connection.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    m_failuresAtStart = m_connection.Failures();
}

Transaction::~Transaction()
{
    if (m_open) {
        try {
            // An uncommitted transaction is rolled back, including when an exception unwinds past
            // it.
            m_connection.Exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // Nothing left to undo: the database already ended the transaction.
        }
    }
}

void Transaction::Commit()
{
    m_connection.Exec(QStringLiteral("COMMIT"));
    m_open = false;
}

bool Transaction::CommitWhole()
{
    // Any statement failure counted since BEGIN, even one a caller caught, keeps the transaction
    // from committing.
    if (m_connection.Failures() != m_failuresAtStart)
        return false;   // the destructor rolls back
    Commit();
    return true;
}

// ---------------------------------------------------------------------------------------
// The program's connection

namespace {
std::unique_ptr<Connection> &connection()
{
    static std::unique_ptr<Connection> c;
    return c;
}
} // namespace

QString DatabasePath()
{
    return AppPath() + QStringLiteral("/Kelvara.db");
}

Connection &GetConnection()
{
    // Opened on first use; after CloseConnection the next call opens the file again.
    if (!connection()) {
        try {
            connection() = std::make_unique<Connection>(DatabasePath());
        } catch (const kel::Error &e) {
            kel::ShowError(QStringLiteral("Could not open database, program exiting."), e.description());
            // Ends at once: no settings are written and nothing else runs.
            std::_Exit(1);
        }
    }
    return *connection();
}

void CloseConnection()
{
    // Destroys the connection, so no Recordset may outlive this call.
    connection().reset();
}

std::unique_ptr<Recordset> OpenRecordset(const QString &sql)
{
    return GetConnection().Execute(sql);
}

std::unique_ptr<Recordset> OpenRecordset(const QString &sql, const QVariantList &params)
{
    return GetConnection().Execute(sql, params);
}

// Updates the row whose key columns match, else inserts one; the return value is true only for an
// insert. Table and column names are joined into the SQL text, and only values are bound.
bool SaveRow(const QString &table, const QStringList &keyColumns, const QVariantList &keyValues,
             const QList<DbColumn> &columns)
{
    QStringList where;
    for (const QString &k : keyColumns)
        where << k + QStringLiteral("=?");
    const QString condition = where.join(QStringLiteral(" and "));
    bool present = false;
    {
        auto rs = OpenRecordset(QStringLiteral("select * from %1 where %2").arg(table, condition), keyValues);
        present = !rs->AtEnd();
    }
    QStringList names;
    QVariantList values;
    for (const DbColumn &c : columns) {
        names << QString::fromLatin1(c.name);
        values << c.value;
    }
    if (present) {
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral("=?");
        // The bound values go in placeholder order: the set values first, then the key values of
        // the where clause.
        OpenRecordset(QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(','), condition),
                      values + keyValues);
        return false;
    }
    // Makes one "?" per column: three columns give "?,?,?".
    const QString marks = QStringList(QList<QString>(names.size(), QStringLiteral("?"))).join(',');
    OpenRecordset(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(','), marks), values);
    return true;
}
