#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace server {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file is not a whole database: a page is damaged, it was cut short, or it is some other file.
class DamagedDatabaseError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// The server's SQLite file, for one thread at a time. Every failure is a `DatabaseError`.
class Database {
public:
    using Parameters = std::initializer_list<std::variant<int64_t, std::string_view>>;

    struct Row {
        std::vector<std::string> columns;

        const std::string& Text(size_t column) const { return columns.at(column); }
        int64_t Number(size_t column) const;
    };

    /// Opens or creates the file, with all tables, once a quick check has found it whole; a damaged file throws
    /// `DamagedDatabaseError` and is left as it is. ":memory:" keeps nothing.
    explicit Database(const std::string& path);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    /// Runs one statement, whose "?" stand for the parameters.
    std::vector<Row> Run(const char* sql, Parameters parameters = {});

    /// The first column of the first row, if there is one.
    std::optional<std::string> Text(const char* sql, Parameters parameters = {});
    std::optional<int64_t> Number(const char* sql, Parameters parameters = {});

    /// When this returns, all that `work` wrote survives the death of the process; when it throws, none of it does.
    void Transaction(const std::function<void()>& work);

private:
    sqlite3* connection = nullptr;
};

} // namespace server
