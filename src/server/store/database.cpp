/*
 * Opens the server's SQLite file, checks it, brings its tables up to date and runs SQL on it. The
 * constructor goes from connection to quick check to schema, then adds in one transaction whatever
 * an older file lacks. Afterwards queries go through `Run`, which `Text` and `Number` narrow to
 * one value, while `Transaction` groups calls on the same connection. SQLite errors end in `Fail`,
 * which reads the connection's last error and so has to come before another call replaces it.
 */
#include "server/store/database.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <utility>

namespace server {
namespace {

// Runs at each opening, so tables and indexes are made only if absent; an older `mapCache` stays
// without its newer columns until the constructor adds them. `recursive_triggers` belongs to the
// connection, not the file, and has to be set each time. With WAL and NORMAL a commit outlives a
// killed process, though a power cut may undo the latest ones.
constexpr const char* schema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA recursive_triggers = ON;
    CREATE TABLE IF NOT EXISTS users (
        id INTEGER PRIMARY KEY AUTOINCREMENT, ban INTEGER DEFAULT 0, session TEXT DEFAULT '');
    CREATE TABLE IF NOT EXISTS logins (outerId TEXT PRIMARY KEY, user INTEGER);
    CREATE INDEX IF NOT EXISTS loginsOfUser ON logins (user);
    CREATE TABLE IF NOT EXISTS formLogins (login TEXT PRIMARY KEY COLLATE NOCASE, hash TEXT, outerId TEXT);
    CREATE TABLE IF NOT EXISTS tokens (id INTEGER PRIMARY KEY, digest TEXT UNIQUE, user INTEGER);
    CREATE TABLE IF NOT EXISTS fields (user INTEGER, name TEXT, value TEXT, PRIMARY KEY (user, name));
    CREATE TABLE IF NOT EXISTS records (user INTEGER, name TEXT, value TEXT, PRIMARY KEY (user, name));
    CREATE TABLE IF NOT EXISTS maps (
        id INTEGER PRIMARY KEY AUTOINCREMENT, user INTEGER, slot INTEGER, value TEXT, UNIQUE (user, slot));
    CREATE TABLE IF NOT EXISTS votes (map INTEGER, user INTEGER, vote INTEGER, PRIMARY KEY (map, user));
    CREATE TABLE IF NOT EXISTS mapCache (id INTEGER PRIMARY KEY AUTOINCREMENT, value TEXT, user INTEGER, size INTEGER);
    CREATE TABLE IF NOT EXISTS friends (user INTEGER, other INTEGER, state INTEGER, PRIMARY KEY (user, other));
    CREATE TABLE IF NOT EXISTS news (id INTEGER PRIMARY KEY, value TEXT);
    CREATE TABLE IF NOT EXISTS log (id INTEGER PRIMARY KEY, user INTEGER, time TEXT, kind TEXT, value TEXT);
    CREATE INDEX IF NOT EXISTS logOfUser ON log (user, kind);
    CREATE TABLE IF NOT EXISTS unanswered (user INTEGER PRIMARY KEY, entry INTEGER);
    CREATE TABLE IF NOT EXISTS players (user INTEGER PRIMARY KEY);
)";

/// What each account's fields, records and map slots hold, in bytes, kept as they change by triggers on each of the
/// three tables. Replacing a row deletes the old one, which the triggers see because `recursive_triggers` is on.
std::string StoredBytesSql()
{
    // The cast makes `length` count bytes: "é" counts 2, where the text itself would count 1. NULL
    // counts 0. An account's first row makes its entry; later ones hit the conflict and add to it.
    const std::string added = "INSERT INTO storedBytes VALUES (new.user, ifnull(length(CAST(new.value AS BLOB)), 0)) "
                              "ON CONFLICT (user) DO UPDATE SET bytes = bytes + excluded.bytes;";
    const std::string removed =
        "UPDATE storedBytes SET bytes = bytes - ifnull(length(CAST(old.value AS BLOB)), 0) WHERE user = old.user;";
    std::string sql = "CREATE TABLE IF NOT EXISTS storedBytes (user INTEGER PRIMARY KEY, bytes INTEGER NOT NULL);";
    for (const auto& [table, row] : {std::pair{"fields", "field"}, {"records", "record"}, {"maps", "map"}}) {
        const std::string on = std::string(" ON ") + table + " BEGIN ";
        sql += std::string("CREATE TRIGGER IF NOT EXISTS ") + row + "Added AFTER INSERT" + on + added + " END;";
        sql += std::string("CREATE TRIGGER IF NOT EXISTS ") + row + "Removed AFTER DELETE" + on + removed + " END;";
        // Takes off and then adds, each for its own account, so an update that changes `user`
        // moves the bytes from the old account to the new. A value that grows from 10 to 25 bytes
        // raises the sum by 15.
        sql += std::string("CREATE TRIGGER IF NOT EXISTS ") + row + "Changed AFTER UPDATE" + on + removed + added
            + " END;";
    }
    return sql;
}

/// The count for a file from before it was kept.
constexpr const char* countStoredBytes = R"(
    INSERT INTO storedBytes SELECT user, sum(ifnull(length(CAST(value AS BLOB)), 0)) FROM
        (SELECT user, value FROM fields UNION ALL SELECT user, value FROM records UNION ALL SELECT user, value FROM maps)
        GROUP BY user
)";

/// The columns that a file of the first version lacks. Its cached maps keep no owner and count for no account.
constexpr const char* mapCacheColumnsAdded[][2] = {
    {"user", "ALTER TABLE mapCache ADD COLUMN user INTEGER"}, {"size", "ALTER TABLE mapCache ADD COLUMN size INTEGER"}};

int Bind(sqlite3_stmt* statement, int index, int64_t number) { return sqlite3_bind_int64(statement, index, number); }

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive until
// the statement is finished. An empty view may hold a null pointer, which would bind NULL; ""
// keeps it an empty text.
int Bind(sqlite3_stmt* statement, int index, std::string_view text)
{
    return sqlite3_bind_text64(
        statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

Database::Row ReadRow(sqlite3_stmt* statement)
{
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        // The text is asked for first because that converts a number to text, and the byte count
        // below is then that of the converted text. NULL becomes "", so callers cannot tell it
        // from an empty text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.columns.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
    }
    return row;
}

/// What the check found, without the heading of the database it looked at.
std::string OneLine(std::string_view found)
{
    std::string line;
    for (size_t start = 0; start < found.size();) {
        // After the last line break `find` gives npos, which `min` cuts to the end of the text.
        // The lines "*** in database main ***", "Page 3 bad" and "Page 4 bad" become "Page 3 bad;
        // Page 4 bad".
        const size_t end = std::min(found.find('\n', start), found.size());
        if (const std::string_view part = found.substr(start, end - start); !part.empty() && !part.starts_with("***"))
            line += (line.empty() ? "" : "; ") + std::string(part);
        start = end + 1;
    }
    return line;
}

/// The connection's last failure.
[[noreturn]] void Fail(sqlite3* connection)
{
    // Extended result codes are not switched on, so this is the plain code that the comparison
    // needs. The exception copies the message, which has to outlive the connection that the
    // constructor closes.
    const int kind = sqlite3_errcode(connection);
    if (kind == SQLITE_CORRUPT || kind == SQLITE_NOTADB)
        throw DamagedDatabaseError(sqlite3_errmsg(connection));
    throw DatabaseError(sqlite3_errmsg(connection));
}

} // namespace

// Text that is no number, such as the "" of a NULL, gives 0.
int64_t Database::Row::Number(size_t column) const { return std::strtoll(Text(column).c_str(), nullptr, 10); }

Database::Database(const std::string& path)
{
    try {
        if (sqlite3_open(path.c_str(), &connection) != SQLITE_OK)
            Fail(connection);
        Run("PRAGMA busy_timeout = 2000");
        // Of a damaged page every request would fail, and clients would repeat them for ever.
        const std::vector<Row> problems = Run("PRAGMA quick_check(1)");
        if (problems.empty() || problems.front().Text(0) != "ok")
            throw DamagedDatabaseError(
                problems.empty() ? "the check found nothing" : OneLine(problems.front().Text(0)));
        // Comes after the check because it may already write. It stands outside the transaction
        // below since SQLite cannot switch to WAL inside one, and uses `sqlite3_exec` since `Run`
        // takes a single statement.
        if (sqlite3_exec(connection, schema, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(connection);
        // All or nothing, and column by column: earlier servers added them one by one, and one that was killed in
        // between left a file with only the first. The last line writes, so that a read-only file is noticed at once.
        Transaction([this] {
            for (const auto& [column, adding] : mapCacheColumnsAdded) {
                if (Run("SELECT 1 FROM pragma_table_info('mapCache') WHERE name = ?", {column}).empty())
                    Run(adding);
            }
            Run("CREATE INDEX IF NOT EXISTS mapCacheOfUser ON mapCache (user)");
            const int64_t version = Number("PRAGMA user_version").value_or(0);
            const bool isCounted = version >= 3;
            if (sqlite3_exec(connection, StoredBytesSql().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                Fail(connection);
            if (!isCounted) {
                // Rows from before the triggers were never counted, so the sums are made anew.
                // Clearing first keeps the insert from clashing with entries already there. A new
                // file has version 0 and passes here too, with nothing to count.
                Run("DELETE FROM storedBytes");
                Run(countStoredBytes);
            }
            if (version < 4)
                Run("INSERT OR IGNORE INTO players SELECT DISTINCT user FROM log WHERE kind = 'BattleAction'");
            // The version is written in the same transaction: if a step fails, the old number
            // stays and the next opening repeats them.
            Run("PRAGMA user_version = 4");
        });
    } catch (const DatabaseError&) {
        // An object whose constructor throws gets no destructor call, so the connection is closed
        // here.
        sqlite3_close(connection);
        connection = nullptr;
        throw;
    }
}

Database::~Database() { sqlite3_close(connection); }

std::vector<Database::Row> Database::Run(const char* sql, Parameters parameters)
{
    const auto expect = [this](int result, int wanted) {
        if (result != wanted)
            Fail(connection);
    };

    sqlite3_stmt* statement = nullptr;
    expect(sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr), SQLITE_OK);
    // Finalizes the statement on every way out, also when `expect` throws; one left open would
    // make `sqlite3_close` refuse.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(statement, &sqlite3_finalize);

    int index = 0;
    // SQLite numbers parameters from 1, hence the increment before use. The type held by the
    // variant picks the `Bind`.
    for (const auto& parameter : parameters)
        expect(std::visit([&](auto value) { return Bind(statement, ++index, value); }, parameter), SQLITE_OK);

    std::vector<Row> rows;
    int result = SQLITE_ROW;
    // Anything but a row ends the loop, so a failure halfway is told from the normal end just
    // below, and the rows read so far are dropped with the exception.
    while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        rows.push_back(ReadRow(statement));
    expect(result, SQLITE_DONE);
    return rows;
}

std::optional<std::string> Database::Text(const char* sql, Parameters parameters)
{
    const std::vector<Row> rows = Run(sql, parameters);
    return rows.empty() ? std::nullopt : std::optional(rows.front().Text(0));
}

std::optional<int64_t> Database::Number(const char* sql, Parameters parameters)
{
    // No value means no row. `SELECT sum(...)` over nothing still gives one row with NULL, hence
    // 0.
    const std::vector<Row> rows = Run(sql, parameters);
    return rows.empty() ? std::nullopt : std::optional(rows.front().Number(0));
}

void Database::Transaction(const std::function<void()>& work)
{
    // SQLite does not nest BEGIN, so a `Transaction` inside `work` fails here, before its own
    // `try`, and leaves the rollback to the outer call.
    Run("BEGIN");
    try {
        work();
        Run("COMMIT");
    } catch (...) {
        // The result is ignored: after some errors SQLite has already rolled back, and this fails.
        // `Run` would then throw and hide the first exception.
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace server
