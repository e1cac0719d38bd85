/*
 * Keeps all preferences in memory as text with a kind, and copies changes to a SQLite file.
 * Opening reads the whole file into the map; after that, getters and setters touch only the map,
 * and setters note the keys they changed. Flushing writes the noted keys in one transaction and
 * forgets them once that has succeeded. One mutex guards the whole state, and it is not recursive,
 * so a function that holds it must not call another that takes it.
 */
#include "platform/storage/preferences.h"

#include "platform/base/log.h"
#include "platform/base/text.h"

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

namespace {

/// Stored in the file by number.
enum class Kind { Whole = 0, Float = 1, Text = 2, Vector = 3 };

// Every kind is held as text, and the kind tells which getters may read it. Two values are equal
// only if both parts are.
struct Value {
    Kind kind;
    std::string text;

    bool operator==(const Value&) const = default;
};

using Values = std::map<std::string, Value, std::less<>>;

// Damage is what lets the file be set aside and begun anew; other errors refuse it. The comparison
// works with SQLite's primary result codes, which its calls return unless extended ones are turned
// on.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(int code, const char* message)
        : std::runtime_error(message),
          isDamage(code == SQLITE_CORRUPT || code == SQLITE_NOTADB),
          isFull(code == SQLITE_FULL)
    {
    }

    bool isDamage, isFull;
};

/// A second program that opens the file while the first is still making it waits this long for its lock, rather than
/// failing at once; then the first has it, and the second is refused.
constexpr int busyMilliseconds = 1500;

/// The SQLite file. It stays locked while open, so that two programs cannot overwrite each other's values.
class PreferenceFile {
public:
    explicit PreferenceFile(const std::string& path)
    {
        sqlite3* opened = nullptr;
        const int code = sqlite3_open(path.c_str(), &opened);
        // SQLite usually hands out a connection even when opening fails. It is taken over before
        // the check, so that the message can be read from it and it is closed when the check
        // throws.
        database.reset(opened);
        Check(code);
        // Set before the statements below, which are the first to need the lock.
        Check(sqlite3_busy_timeout(database.get(), busyMilliseconds));
        // With a write-ahead log a commit survives the end of the process without waiting for the disk.
        Execute("PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, kind INTEGER, value TEXT)");
    }

    Values Read()
    {
        // Runs before any value is read, so that a damaged file gives an error and not a part of
        // its values. A sound file answers with the single row "ok".
        if (const Statement check = Prepare("PRAGMA quick_check"); !Step(check) || Column(check, 0) != "ok")
            throw DatabaseError(SQLITE_CORRUPT, "the integrity check failed");
        Values values;
        for (const Statement rows = Prepare("SELECT key, kind, value FROM preferences"); Step(rows);)
            values[Column(rows, 0)] = {static_cast<Kind>(sqlite3_column_int(rows.get(), 1)), Column(rows, 2)};
        return values;
    }

    void Write(const std::set<std::string>& keys, const Values& values)
    {
        // All keys go into one transaction, so a failure at any of them leaves the file as it was
        // before the call.
        Execute("BEGIN");
        try {
            for (const std::string& key : keys) {
                const auto found = values.find(key);
                // A changed key that is no longer among the values has been deleted, so its row
                // goes too.
                WriteOne(key, found == values.end() ? nullptr : &found->second);
            }
            Execute("COMMIT");
        } catch (const DatabaseError&) {
            // The result is ignored: SQLite may have rolled back by itself already, as it can on a
            // full disk, and the first error is the one to report.
            sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    void WriteOne(const std::string& key, const Value* value)
    {
        const Statement statement =
            Prepare(value ? "REPLACE INTO preferences VALUES (?, ?, ?)" : "DELETE FROM preferences WHERE key = ?");
        Bind(statement, 1, key);
        if (value) {
            Check(sqlite3_bind_int(statement.get(), 2, static_cast<int>(value->kind)));
            Bind(statement, 3, value->text);
        }
        Step(statement);
    }

    int Check(int code) const
    {
        // The exception copies the message, which the next call on the connection may overwrite.
        if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
            throw DatabaseError(code, sqlite3_errmsg(database.get()));
        return code;
    }

    void Execute(const char* sql) { Check(sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr)); }
    bool Step(const Statement& statement) { return Check(sqlite3_step(statement.get())) == SQLITE_ROW; }

    Statement Prepare(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(database.get(), sql, -1, &statement, nullptr));
        return {statement, sqlite3_finalize};
    }

    void Bind(const Statement& statement, int index, const std::string& text)
    {
        // SQLITE_STATIC means that SQLite keeps the pointer and makes no copy. The text must
        // therefore outlive the statement, as the arguments of WriteOne do.
        Check(sqlite3_bind_text64(statement.get(), index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    }

    static std::string Column(const Statement& statement, int index)
    {
        // The text is asked for before its length, since that call may convert the value and
        // change the length. The length is used so that zero bytes inside a text survive; NULL
        // reads as the empty text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), index));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement.get(), index))) : "";
    }

    // sqlite3_close refuses while a statement is open, so each statement must be gone before this
    // is destroyed; they are all locals of the methods above.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database{nullptr, sqlite3_close};
};

struct Store {
    std::mutex mutex;
    Values values;
    // Keys whose value may differ from the file's, deleted ones included.
    std::set<std::string> changed;
    std::unique_ptr<PreferenceFile> file;
    bool isFailing = false; ///< A full disk is reported once, not every frame.
    Preferences::SaveTrouble trouble;
};

/// Never destroyed, so that other statics and threads can use it while the process ends.
Store& TheStore()
{
    static Store& store = *new Store;
    return store;
}

// Without a kind any value matches; with one, a value of another kind counts as absent. The text
// is returned as a copy because the lock ends with the call.
std::optional<std::string> Read(std::string_view key, std::optional<Kind> kind)
{
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    const auto found = store.values.find(key);
    if (found == store.values.end() || (kind && found->second.kind != kind))
        return std::nullopt;
    return found->second.text;
}

void Write(std::string_view key, Value value)
{
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    // Setting the value that is already there marks nothing, so code that sets it every frame
    // causes no writing.
    if (const auto found = store.values.find(key); found != store.values.end() && found->second == value)
        return;
    store.values.insert_or_assign(std::string(key), std::move(value));
    store.changed.emplace(key);
}

// The caller holds the lock. If opening or reading throws, the store is unchanged and the new file
// is closed again, which lets the caller rename it.
void Load(Store& store, const std::string& path)
{
    auto file = std::make_unique<PreferenceFile>(path);
    store.values = file->Read();
    store.changed.clear();
    store.file = std::move(file);
}

/// The nearest folder above the file that is there, or else the file, when that cannot be written to; empty when both
/// can.
std::optional<std::filesystem::path> ReadOnlyPart(const std::filesystem::path& file)
{
    const auto isReadOnly = [](const std::filesystem::path& part) {
        // errno means something only after access has failed. Other faults, such as a missing
        // file, do not count as read-only.
        return access(part.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES);
    };
    std::error_code ignored;
    const std::filesystem::path whole = std::filesystem::absolute(file, ignored);
    std::filesystem::path folder = whole.parent_path();
    // Climbs to a folder that exists: for /a/b/c/file with only /a there, it stops at /a. The root
    // has no relative part, which ends the loop.
    while (!std::filesystem::exists(folder, ignored) && folder.has_relative_path())
        folder = folder.parent_path();
    if (isReadOnly(folder))
        return folder;
    if (std::filesystem::exists(whole, ignored) && isReadOnly(whole))
        return whole;
    return std::nullopt;
}

/// A fault that the player can mend, said as such.
[[noreturn]] void RefuseReadOnly(const std::string& path, const std::filesystem::path& part)
{
    throw std::runtime_error(part == std::filesystem::absolute(path)
            ? FormatText("cannot open {0}: the file is read-only", path)
            : FormatText("cannot open {0}: {1} is read-only", path, part.string()));
}

/// Returns the new name, which no earlier damaged file has.
std::string SetAside(const std::string& path)
{
    std::string aside = path + ".damaged";
    // The names tried are .damaged, .damaged2, .damaged3 and so on, until one is free.
    for (int number = 2; std::filesystem::exists(aside); ++number)
        aside = path + ".damaged" + ToText(number);
    std::filesystem::rename(path, aside);
    // SQLite finds the log by the name of its file. Left behind, it would lie beside the new file
    // of the old name, and the damaged one would lose the commits still in it.
    if (std::filesystem::exists(path + "-wal"))
        std::filesystem::rename(path + "-wal", aside + "-wal");
    return aside;
}

} // namespace

namespace Preferences {

void Open(const std::string& path)
{
    // Saves what is pending to the old file and releases its lock before the new one is opened. It
    // takes the mutex itself, so it must come before the lock below.
    Close();
    try {
        std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    } catch (const std::filesystem::filesystem_error&) {
        if (const std::optional<std::filesystem::path> part = ReadOnlyPart(path))
            RefuseReadOnly(path, *part);
        throw;
    }
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    try {
        Load(store, path);
    } catch (const DatabaseError& error) {
        // Nor could a damaged file be set aside there.
        if (const std::optional<std::filesystem::path> part = ReadOnlyPart(path))
            RefuseReadOnly(path, *part);
        // Any other error, such as a lock held by another program, must not move a file that may
        // be sound.
        if (!error.isDamage)
            throw std::runtime_error(FormatText("cannot open {0} ({1}); is this profile in use?", path, error.what()));
        // The file is renamed while the arguments are evaluated, so the old path is free when the
        // second load creates an empty file there.
        Log::Warning("The preferences are damaged ({}). They were moved to {}, and empty ones begun.", error.what(),
            SetAside(path));
        Load(store, path);
    }
}

// Holds the mutex while it writes, so other threads wait for the disk. With no file open the list
// of changes is just emptied, and the values stay in memory.
void Flush()
{
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    try {
        if (store.file && !store.changed.empty())
            store.file->Write(store.changed, store.values);
        // Reached only when writing did not throw; after a failure the keys stay listed and are
        // tried again.
        store.changed.clear();
        store.isFailing = false;
    } catch (const DatabaseError& error) {
        // Only the first failure of a run is logged and counted. Failed, failed, saved, failed
        // gives a count of 2.
        if (!std::exchange(store.isFailing, true)) {
            Log::Error("The preferences cannot be saved: {}", error.what());
            ++store.trouble.times;
            store.trouble.isDiskFull = error.isFull;
        }
    }
}

SaveTrouble Trouble()
{
    const std::lock_guard lock(TheStore().mutex);
    return TheStore().trouble;
}

void Close()
{
    // Comes before the lock, because Flush takes the same mutex.
    Flush();
    const std::lock_guard lock(TheStore().mutex);
    TheStore().file.reset();
}

int GetInt(std::string_view key, int fallback) { return FindInt(key).value_or(fallback); }
// An absent key is parsed as the empty text, which is no number. A stored 5000000000 gives nothing
// here, though GetLong reads it.
std::optional<int> FindInt(std::string_view key) { return TryParseInt(Read(key, Kind::Whole).value_or("")); }
std::optional<std::string> FindString(std::string_view key) { return Read(key, Kind::Text); }

std::int64_t GetLong(std::string_view key, std::int64_t fallback)
{
    return TryParseLong(Read(key, Kind::Whole).value_or("")).value_or(fallback);
}

// A bool is stored as the whole number 0 or 1, and any other whole number reads as true.
bool GetBool(std::string_view key, bool fallback) { return GetLong(key, fallback) != 0; }

float GetFloat(std::string_view key, float fallback)
{
    return TryParseFloat(Read(key, Kind::Float).value_or("")).value_or(fallback);
}

std::string GetString(std::string_view key, std::string_view fallback)
{
    return FindString(key).value_or(std::string(fallback));
}

// The text "1.5 2" gives x from the first piece and y from the last. Each part falls back by
// itself if it cannot be parsed.
Vec2 GetVec2(std::string_view key, Vec2 fallback)
{
    const std::vector<std::string> pieces = Split(Read(key, Kind::Vector).value_or(""), ' ');
    return {TryParseFloat(pieces.front()).value_or(fallback.x), TryParseFloat(pieces.back()).value_or(fallback.y)};
}

void SetInt(std::string_view key, int value) { SetLong(key, value); }
// SetInt and SetBool also end here, so whole numbers share one kind and can be read by each
// other's getters.
void SetLong(std::string_view key, std::int64_t value) { Write(key, {Kind::Whole, ToText(value)}); }
void SetBool(std::string_view key, bool value) { SetLong(key, value); }
void SetFloat(std::string_view key, float value) { Write(key, {Kind::Float, ToText(value)}); }
void SetString(std::string_view key, std::string_view value) { Write(key, {Kind::Text, std::string(value)}); }
void SetVec2(std::string_view key, Vec2 value) { Write(key, {Kind::Vector, ToText(value.x) + " " + ToText(value.y)}); }

bool HasKey(std::string_view key) { return AsText(key).has_value(); }
std::optional<std::string> AsText(std::string_view key) { return Read(key, std::nullopt); }

void DeleteKey(std::string_view key)
{
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    // A key that was not there is not marked, so deleting it causes no write.
    if (store.values.erase(std::string(key)))
        store.changed.emplace(key);
}

void DeleteAll()
{
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    // The keys are noted before the values are cleared, since Flush needs them to delete the rows.
    for (const auto& [key, value] : store.values)
        store.changed.insert(key);
    store.values.clear();
}

std::vector<std::string> Keys()
{
    const std::lock_guard lock(TheStore().mutex);
    std::vector<std::string> keys;
    for (const auto& [key, value] : TheStore().values)
        keys.push_back(key);
    return keys;
}

} // namespace Preferences
