#pragma once

#include "server/store/clock.h"
#include "server/store/database.h"
#include "server/store/message.h"

#include <optional>

namespace server {

/// The same number on the entity protocol and the main API.
using UserId = int64_t;

/// The players: who they are, their user fields and their entity records.
class Accounts {
public:
    /// Not a player. Its fields and records are copied into every new account.
    static constexpr UserId defaults = 0;

    Accounts(Database& database, const Clock& clock) : database(database), clock(clock) {}

    /// The outer id is what a device or a sign-in platform calls its player.
    std::optional<UserId> Find(std::string_view outerId);
    UserId Create(std::string_view outerId);
    void Link(std::string_view outerId, UserId user);
    bool Exists(UserId user);
    std::vector<UserId> All();

    /// Back to the state of a new player. The logins, the ban and the friends stay.
    void Wipe(UserId user);

    /// 0 is not banned, 2 is banned for refunds. A ban ends the user's tokens.
    int BanType(UserId user);
    void SetBanType(UserId user, int type);

    /// Tokens outlast a restart of the server. A user's oldest ends when too many were issued.
    std::string IssueToken(UserId user);
    std::optional<UserId> UserOfToken(std::string_view token);

    /// The id of the user's latest play session; empty before the first.
    std::string Session(UserId user);
    void SetSession(UserId user, std::string_view session);

    /// Null stands for "none", in both directions.
    Message Field(UserId user, std::string_view name);
    void SetField(UserId user, std::string_view name, const Message& value);
    Message Record(UserId user, std::string_view name);
    void SetRecord(UserId user, std::string_view name, const Message& value);

    /// The game log keeps only its latest entries.
    void Log(UserId user, std::string_view kind, const Message& entry);
    std::vector<std::string> LogEntries(UserId user, std::string_view kind);

    static bool IsUserField(const std::string& name);
    static bool IsTextField(const std::string& name);

private:
    void GiveStartingFields(UserId user);

    Database& database;
    const Clock& clock;
};

} // namespace server
