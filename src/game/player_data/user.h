#pragma once

#include "game/player_data/fields/field.h"
#include "platform/base/record.h"
#include "platform/scene/event.h"
#include "platform/scene/routine.h"

namespace DataTransfer {

/// A set of user fields of one account, and the legacy server's "get" and "set" requests for them.
class User {
public:
    using Field = SynchronizationDb::Field;

    static constexpr char CAP_TYPE[] = "type", CAP_ENTITY[] = "entity", CAP_SENDER[] = "sender", CAP_USERS[] = "users",
                          CAP_DATA[] = "data", CAP_ID[] = "Id";
    static constexpr char VALUE_GET[] = "get", VALUE_SET[] = "set", VALUE_USER[] = "User";

    /// The "get" request: which fields of which users.
    struct FieldRequest {
        std::string type = VALUE_GET;
        std::string entity = VALUE_USER;
        int sender = 0; ///< The first of `users`.
        std::vector<int> users;
        std::vector<std::string> data;

        void Describe(RecordFields& fields)
        {
            fields.Add(CAP_TYPE, type).Add(CAP_ENTITY, entity).Add(CAP_SENDER, sender);
            fields.Add(CAP_USERS, users).Add(CAP_DATA, data);
        }
    };

    /// Unknown names are dropped.
    User(int id, const std::vector<std::string>& names);
    /// With every field that a download of the whole account asks for.
    explicit User(int id);

    const Field::List& GetFields() const { return _fields; }
    /// Null when there is none.
    std::shared_ptr<Field> GetField(std::string_view name) const;

    /// The id at the legacy server.
    static int GetCurrentUserId();
    /// The id that players see.
    static int GetVisibleId();

    /// The stored value of an integer field; 0 when it is absent.
    static int GetFieldInt(std::string_view key);
    /// Stores it, and sends nothing.
    static void SetFieldInt(std::string_view key, int newValue);
    /// For how many battles, at the player's level, a new item counts as weaker than it is.
    static int GetPreferentialBattleCnt();

    static std::string GetFieldsRequestString(
        const std::vector<int>& usersIds, const std::vector<std::string>& userFields);
    /// `done` gets null when no user came back.
    static Routine GetUserFromDbWait(Callback<const User*> done, int id, std::vector<std::string> userFields);
    /// None for an answer that cannot be read, or that holds a value beyond its field's type.
    static std::vector<User> ParseUserFromData(std::string_view returnData, const std::vector<std::string>& userFields);
    /// Throws FormatError for a value beyond its field's type.
    static User CreateUserFromJSON(const Json& userNode, const std::vector<std::string>& userFields);

    static User GetUserFromPrefs(int id, const std::vector<std::string>& namesFields);
    /// Of a downloaded user this leaves alone the fields that the answer lacked, and those with unsent changes.
    static void SetUserToPrefs(const User& user);

    /// These queue the request and return at once.
    static void SetUserToDb(const User& user);
    static void SetUserToDb(int sender, const std::vector<User>& users);

private:
    /// Logs why when it gives nothing.
    static std::optional<User> ReadAnswer(const Json& record, const std::vector<std::string>& userFields);
    void StoreDownloaded(Field& field) const;

    Field::List _fields;
    std::optional<Json> received; ///< The answer's record, for a downloaded user.
};

} // namespace DataTransfer
