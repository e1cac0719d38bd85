#pragma once

#include "server/store/clock.h"
#include "server/store/database.h"
#include "server/store/message.h"

#include <map>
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

    /// The outer id is what a device or a sign-in platform calls its player. An account keeps its 32 latest: a newer
    /// link makes the oldest lead nowhere.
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

    /// Whether the user has played a battle: the game logs each.
    bool HasPlayed(UserId user);

    /// The id of the user's latest play session; empty before the first.
    std::string Session(UserId user);
    void SetSession(UserId user, std::string_view session);

    /// What one account's fields, records and map slots may hold together: eight maps of the largest size that the
    /// editor makes, with what the game keeps besides, and room to spare.
    static constexpr int64_t maxStoredBytes = 8 << 20;

    /// Refuses, so that the request's transaction stores nothing, when the user holds more than `maxStoredBytes`.
    void CheckStoredBytes(UserId user);

    /// Null stands for "none", in both directions. Setting one checks the user's stored bytes.
    Message Field(UserId user, std::string_view name);
    void SetField(UserId user, std::string_view name, const Message& value);
    /// The stored JSON of those of the named fields that the user has, as text.
    std::map<std::string, std::string> FieldTexts(UserId user, const std::vector<std::string>& names);
    Message Record(UserId user, std::string_view name);
    void SetRecord(UserId user, std::string_view name, const Message& value);

    /// The game log keeps only its latest entries. A client sends a log write again when its answer did not arrive,
    /// so a write that repeats one already stored is not stored again:
    /// - a "BattleAction" or "LevelAUP" entry is the same write as an identical one of that user, since it names its
    ///   battle, or its level and play session;
    /// - a "Currency" or "Event" entry names nothing of its own, and the game sends these one at a time, each only
    ///   after the one before was answered. So one is the same write only when it repeats the user's latest entry of
    ///   these kinds while that entry's answer is not known to have arrived: see `ExpectAnswer`.
    void Log(UserId user, std::string_view kind, const Message& entry);
    std::vector<std::string> LogEntries(UserId user, std::string_view kind);

    /// What a request stored, or found stored, whose answer is yet to reach the client.
    struct Receipt {
        UserId user = 0;
        int64_t entry = 0;
    };
    /// From here until `TakeReceipt`, log writes are a client's, whose answers may be lost; the stored mark that an
    /// answer is awaited is part of the write's transaction, so that it outlasts a crash before the answer.
    void ExpectAnswer();
    std::optional<Receipt> TakeReceipt();
    /// The answer has arrived: an identical entry that follows is a write of its own. Never throws.
    void Answered(const Receipt& receipt);

    static bool IsUserField(const std::string& name);
    static bool IsTextField(const std::string& name);

private:
    void GiveStartingFields(UserId user);
    bool IsStored(UserId user, std::string_view kind, std::string_view text);
    bool IsUnansweredRepeat(UserId user, std::string_view kind, std::string_view text);

    Database& database;
    const Clock& clock;
    bool expectingAnswer = false;
    std::optional<Receipt> receipt;
};

} // namespace server
