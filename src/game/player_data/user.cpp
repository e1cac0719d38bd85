/*
 * Moves sets of user fields between JSON records, the preferences and the legacy server. A
 * download waits for the send queue, asks for the fields, parses the answer into a `User` and
 * hands it to a callback. The `received` record marks such a user as downloaded, and makes
 * `SetUserToPrefs` skip absent fields and those with unsent changes. An upload builds the "set"
 * request from the readable fields and queues it as a field task, which reports no result to the
 * caller.
 */
#include "game/player_data/user.h"

#include "game/player_data/content.h"
#include "game/player_data/transfer_controller.h"
#include "platform/base/log.h"

#include <algorithm>
#include <map>

namespace DataTransfer {
namespace {

constexpr int visibleIdOffset = 15'681'925;

std::shared_ptr<User::Field> StoredField(std::string_view key)
{
    const std::shared_ptr<User::Field> field = User::Field::GetFieldByName(key);
    // An unknown key throws here instead of reading as 0.
    if (!field)
        throw std::invalid_argument(std::string(key) + " is not a user field");
    field->GetFromPrefs();
    return field;
}

} // namespace

User::User(int id, const std::vector<std::string>& names) : _fields(Field::GetFieldsByName(names)) {}
User::User(int id) : User(id, Field::GetAllFieldsNamesForRead()) {}

std::shared_ptr<User::Field> User::GetField(std::string_view name) const
{
    const auto found = std::ranges::find(_fields, name, &Field::Name);
    return found == _fields.end() ? nullptr : *found;
}

int User::GetCurrentUserId() { return Transport::Settings::Go::MyUserId(); }
// The sum is made in 64 bits, where it cannot overflow, and then cut to int.
int User::GetVisibleId() { return static_cast<int>(std::int64_t{GetCurrentUserId()} + visibleIdOffset); }

int User::GetFieldInt(std::string_view key) { return StoredField(key)->GetValue().AsInt(); }

void User::SetFieldInt(std::string_view key, int newValue)
{
    const std::shared_ptr<Field> field = StoredField(key);
    field->SetValue(newValue);
    field->SetToPrefs();
}

int User::GetPreferentialBattleCnt()
{
    // The first row that the level reaches wins, so the rows must stay in descending order: level
    // 10 misses 14 and 11 and gets 7 from the row of 9. Below level 1 the count is 0.
    constexpr std::pair<int, int> countsFromLevel[] = {{14, 12}, {11, 9}, {9, 7}, {6, 5}, {3, 3}, {1, 1}};
    const int level = GetFieldInt(content::Level);
    for (const auto& [lowestLevel, count] : countsFromLevel) {
        if (level >= lowestLevel)
            return count;
    }
    return 0;
}

std::string User::GetFieldsRequestString(const std::vector<int>& usersIds, const std::vector<std::string>& userFields)
{
    // `at` throws for an empty list, as the request needs a first user for its sender.
    return ToJson(FieldRequest{.sender = usersIds.at(0), .users = usersIds, .data = userFields});
}

Routine User::GetUserFromDbWait(Callback<const User*> done, int id, std::vector<std::string> userFields)
{
    // An answer can be older than a send that is under way before or during the request.
    TransferController& transfer = TransferController::Instance();
    co_await Until([&] { return transfer.IsIdle(); });
    std::map<std::string, int> sendsBefore;
    for (const std::string& name : userFields)
        sendsBefore[name] = transfer.SendCount(name);

    std::optional<std::string> answer;
    co_await TransferController::RequestToServerWait(GetFieldsRequestString({id}, userFields), answer);

    Json record = Json::ParseOrNull(answer.value_or(""))[CAP_USERS][0];
    for (const auto& [name, count] : sendsBefore) {
        // A count that moved, say from 2 to 3, means that the field was queued while the request
        // ran, so the answer's value may be the older one. Without it in the record,
        // `SetUserToPrefs` leaves the stored value alone. The counts concern the current account,
        // so another account's record stays whole.
        if (id == GetCurrentUserId() && transfer.SendCount(name) != count)
            record.Remove(name);
    }
    std::optional<User> user;
    if (record.IsObject())
        user = ReadAnswer(record, userFields);
    // The pointer leads to a local of this coroutine, so `done` must copy what it wants to keep.
    done(user ? &*user : nullptr);
}

std::optional<User> User::ReadAnswer(const Json& record, const std::vector<std::string>& userFields)
{
    try {
        return CreateUserFromJSON(record, userFields);
    } catch (const FormatError& error) {
        Log::Error("The server's answer about the player cannot be used: {}", error.what());
        return std::nullopt;
    }
}

std::vector<User> User::ParseUserFromData(std::string_view returnData, const std::vector<std::string>& userFields)
{
    std::vector<User> users;
    const Json answer = Json::ParseOrNull(returnData);
    for (const Json& record : answer[CAP_USERS].Elements()) {
        std::optional<User> user = ReadAnswer(record, userFields);
        // One unusable record discards the users parsed before it as well.
        if (!user)
            return {};
        users.push_back(std::move(*user));
    }
    return users;
}

User User::CreateUserFromJSON(const Json& userNode, const std::vector<std::string>& userFields)
{
    User user(userNode[CAP_ID].AsInt(), userFields);
    user.received = userNode;
    for (const std::shared_ptr<Field>& field : user._fields) {
        if (!userNode[field->Name].IsNull())
            field->SetValue(userNode[field->Name]);
    }
    return user;
}

User User::GetUserFromPrefs(int id, const std::vector<std::string>& namesFields)
{
    User user(id, namesFields);
    for (const std::shared_ptr<Field>& field : user._fields)
        field->GetFromPrefs();
    return user;
}

void User::SetUserToPrefs(const User& user)
{
    // Upgrade levels are capped by the stored player level as they are read, so that one goes first.
    if (const std::shared_ptr<Field> level = user.GetField(content::Level); level && user.received)
        user.StoreDownloaded(*level);
    // The level comes round again here and is simply handled a second time.
    for (const std::shared_ptr<Field>& field : user._fields) {
        if (user.received)
            user.StoreDownloaded(*field);
        else
            field->SetToPrefs();
    }
}

void User::StoreDownloaded(Field& field) const
{
    const Json& value = (*received)[field.Name];
    if (value.IsNull())
        return;
    if (TransferController::Instance().IsUnsent(field.Name)) {
        // Some fields hold a process-wide store, which has already taken the older value.
        return field.GetFromPrefs();
    }
    field.SetValue(value);
    field.SetToPrefs();
}

void User::SetUserToDb(const User& user) { SetUserToDb(GetCurrentUserId(), {user}); }

void User::SetUserToDb(int sender, const std::vector<User>& users)
{
    // What cannot be read is left out: sent, it would overwrite the server's value with a made-up one.
    const auto isSent = [](const std::shared_ptr<Field>& field) {
        if (field->IsUnreadable())
            Log::Warning("The stored {0} cannot be read. It is not sent, and the next load takes the server's value.",
                field->Name);
        return !field->IsUnreadable();
    };
    Json records = Json::Array();
    std::vector<std::string> names;
    for (const User& user : users) {
        Json record;
        for (const std::shared_ptr<Field>& field : user._fields) {
            if (!isSent(field))
                continue;
            record.Set(field->Name, field->GetValue());
            if (&user == &users[0])
                names.push_back(field->Name);
        }
        records.Add(record.Set(CAP_ID, GetCurrentUserId()));
    }
    // With fields but none readable there is nothing to send. A first user without fields still
    // goes out as a bare id, and an empty `users` throws at `at(0)`.
    if (names.empty() && !users.at(0)._fields.empty())
        return;
    const Json request =
        Json::Object({{CAP_TYPE, VALUE_SET}, {CAP_ENTITY, VALUE_USER}, {CAP_SENDER, sender}, {CAP_USERS, records}});
    // The names travel with the text because a failed field task is remembered by them alone, and
    // `IsUnsent` finds it by them.
    TransferController::Instance().EnqueueTask({names, request.ToString(), TransferController::TaskType::Field});
}

} // namespace DataTransfer
