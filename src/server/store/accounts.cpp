/*
 * Keeps player accounts in SQL tables: logins, tokens, fields, records and the game log. Fields
 * and records are stored as JSON text, and each set through this class is followed by a check of
 * the user's total size, which throws a Refusal when it is exceeded. Log writes use state shared
 * between calls: ExpectAnswer opens a client's request, Log stores or recognises the entry and
 * leaves a receipt, and TakeReceipt closes the request. Passing that receipt to Answered once the
 * answer has arrived lets an identical later entry count as new.
 */
#include "server/store/accounts.h"

#include "platform/base/codecs.h"
#include "platform/base/log.h"

namespace server {
namespace {

// Issuing a ninth token deletes the user's oldest.
constexpr int64_t tokensPerUser = 8;
/// Devices and sign-ins that lead to one account; a newer one makes the oldest lead nowhere.
constexpr int64_t outerIdsPerUser = 32;
// Counted over the entries of all users together, not for each.
constexpr int64_t logEntriesKept = 100'000;
// Measured on the entry's JSON text.
constexpr size_t maxLogEntryBytes = 2048;

/// Every user field, with the value that a new player has. The coins pay the tutorial's first gun upgrade (50) even
/// when its battle, and so the battle's reward, is skipped.
const Message& StartingFields()
{
    // Parsed once, at the first call. IsUserField and IsTextField read this table too, so adding a
    // field here also makes it a known user field, and the type of its value decides whether it
    // counts as text.
    static const Message fields = Message::parse(R"({
        "myName": "", "Gender": 0, "Level": 1, "Score": 0, "Coins": 100, "Energy": 0, "profile_id": 0, "Cheater": 0,
        "TrainingState": 1, "BRTrainingBuild": 0, "BRTrainingCraft": 0,
        "Wins": 0, "TeamBattleWins": 0, "DeathmatchWins": 0, "ChallengeWins": 0, "DuelWins": 0,
        "KillCounter": 0, "SpendCoinsCounter": 0, "MaxScoreArena": 0,
        "achieveProgress": "", "achieveProgressIOS": "",
        "Weapons": [
            {"Id": 23, "Level": 0, "Chance": 0, "EquipBattleCnt": 0},
            {"Id": 14, "Level": 0, "Chance": 0, "EquipBattleCnt": 0},
            {"Id": 1, "Level": 0, "Chance": 0, "EquipBattleCnt": 0}],
        "WeaponData": {"lastSlot": 0, "lastBuy": 99, "lastBuySlot": 0, "currentWeapons": [23, 14, 1]},
        "Armors": [], "ArmorData": {"used": []}, "Consumables": [], "ConsumableData": {"used": []},
        "Skin": 1, "Skins": [1], "CustomSkinApply": 0, "CustomSkins": [], "Emotions": [], "GunSales": [],
        "Chests": {"myKeys": 0, "rolls": 0, "dateLastKey": "2000-01-01 01:01:01", "lastPrize": 0, "history": []},
        "VipLevel": 0, "VipPoints": 0, "VipTimer": "2000-01-01 01:01:01",
        "LastDonate": "2000-01-01 01:01:01", "LastGame": "2000-01-01 01:01:01",
        "PromoDailyGiftsDate": "2000-01-01 01:01:01", "PromoDailyGiftsIndex": 0,
        "Info": {}
    })");
    return fields;
}

/// Records that a new player has. The build modules pay for the blocks of a first map, so that the map editor can be
/// tried before the level whose workshop tutorial pays more.
const Message& StartingRecords()
{
    static const Message records = Message::parse(R"({"NeoCraftInfoGet": {"Modules": 100}})");
    return records;
}

// A missing row and a stored JSON null both come out as null, so readers cannot tell them apart.
Message Stored(const std::optional<std::string>& text) { return text ? Message::parse(*text) : Message(); }

} // namespace

std::optional<UserId> Accounts::Find(std::string_view outerId)
{
    return database.Number("SELECT user FROM logins WHERE outerId = ?", {outerId});
}

UserId Accounts::Create(std::string_view outerId)
{
    const UserId user = database.Number("INSERT INTO users DEFAULT VALUES RETURNING id").value();
    Link(outerId, user);
    // Before the copies below, so that a default replaces a starting value of the same name: with
    // 500 "Coins" stored for `defaults`, a new player has 500 and not 100.
    GiveStartingFields(user);
    database.Run("REPLACE INTO fields SELECT ?, name, value FROM fields WHERE user = ?", {user, defaults});
    database.Run("REPLACE INTO records SELECT ?, name, value FROM records WHERE user = ?", {user, defaults});
    return user;
}

void Accounts::Link(std::string_view outerId, UserId user)
{
    // An outer id that already led to another account leads to this one from now on.
    database.Run("REPLACE INTO logins VALUES (?, ?)", {outerId, user});
    // Rows are ranked newest first. LIMIT -1 means no limit, so OFFSET skips the 32 latest and the
    // rest is deleted: of 33 logins, the one with the lowest rowid goes.
    database.Run("DELETE FROM logins WHERE rowid IN"
                 " (SELECT rowid FROM logins WHERE user = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
        {user, outerIdsPerUser});
}

bool Accounts::Exists(UserId user) { return database.Number("SELECT id FROM users WHERE id = ?", {user}).has_value(); }

std::vector<UserId> Accounts::All()
{
    std::vector<UserId> users;
    for (const Database::Row& row : database.Run("SELECT id FROM users ORDER BY id"))
        users.push_back(row.Number(0));
    return users;
}

void Accounts::Wipe(UserId user)
{
    database.Run("DELETE FROM records WHERE user = ?", {user});
    // Must run before the maps are deleted, because the votes are found through them.
    database.Run("DELETE FROM votes WHERE map IN (SELECT id FROM maps WHERE user = ?)", {user});
    database.Run("DELETE FROM maps WHERE user = ?", {user});
    // Last, since it sets records that the first delete would remove, and its size checks should
    // no longer count the old records and maps.
    GiveStartingFields(user);
}

void Accounts::GiveStartingFields(UserId user)
{
    for (const auto& field : StartingFields().items())
        SetField(user, field.key(), field.value());
    for (const auto& record : StartingRecords().items())
        SetRecord(user, record.key(), record.value());
    // Replaces the empty "Info" that the loop has just stored. The date comes from the server's
    // clock, including the operator's shift.
    SetField(user, "Info", {{"FirstSession", clock.Now()}});
}

int Accounts::BanType(UserId user)
{
    // An unknown user also gives 0, the same as one who is not banned.
    return static_cast<int>(database.Number("SELECT ban FROM users WHERE id = ?", {user}).value_or(0));
}

void Accounts::SetBanType(UserId user, int type)
{
    database.Run("UPDATE users SET ban = ? WHERE id = ?", {type, user});
    // Lifting a ban does not bring the tokens back; the user needs a new one.
    if (type != 0)
        database.Run("DELETE FROM tokens WHERE user = ?", {user});
}

std::string Accounts::IssueToken(UserId user)
{
    // 24 random bytes give a token of 48 hex digits. Only its digest is stored, so the text cannot
    // be read from the database later and the return value is the only copy.
    std::string token = ToHex(RandomBytes(24));
    database.Run("INSERT INTO tokens (digest, user) VALUES (?, ?)", {Sha256Hex(token), user});
    // Trims as Link does, here by token id.
    database.Run("DELETE FROM tokens WHERE id IN"
                 " (SELECT id FROM tokens WHERE user = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
        {user, tokensPerUser});
    return token;
}

std::optional<UserId> Accounts::UserOfToken(std::string_view token)
{
    // Digests the given text the same way as IssueToken, so the two must change together.
    return database.Number("SELECT user FROM tokens WHERE digest = ?", {Sha256Hex(token)});
}

bool Accounts::HasPlayed(UserId user)
{
    // Asks a table of its own rather than the log, whose old battle entries are deleted in time.
    return database.Number("SELECT 1 FROM players WHERE user = ?", {user}).has_value();
}

std::string Accounts::Session(UserId user)
{
    // An unknown user gives an empty text too.
    return database.Text("SELECT session FROM users WHERE id = ?", {user}).value_or("");
}

void Accounts::SetSession(UserId user, std::string_view session)
{
    database.Run("UPDATE users SET session = ? WHERE id = ?", {session, user});
}

Message Accounts::Field(UserId user, std::string_view name)
{
    return Stored(database.Text("SELECT value FROM fields WHERE user = ? AND name = ?", {user, name}));
}

void Accounts::SetField(UserId user, std::string_view name, const Message& value)
{
    // Written before the check, so that the total includes the new value. A null is stored as the
    // text "null" and does not delete the row.
    database.Run("REPLACE INTO fields VALUES (?, ?, ?)", {user, name, value.dump()});
    CheckStoredBytes(user);
}

// Fields without a row are left out of the map, while one stored as null appears with the text
// "null".
std::map<std::string, std::string> Accounts::FieldTexts(UserId user, const std::vector<std::string>& names)
{
    std::map<std::string, std::string> texts;
    for (const std::string& name : names) {
        if (std::optional<std::string> text =
                database.Text("SELECT value FROM fields WHERE user = ? AND name = ?", {user, name}))
            texts.emplace(name, std::move(*text));
    }
    return texts;
}

Message Accounts::Record(UserId user, std::string_view name)
{
    return Stored(database.Text("SELECT value FROM records WHERE user = ? AND name = ?", {user, name}));
}

void Accounts::SetRecord(UserId user, std::string_view name, const Message& value)
{
    // The same order as in SetField: the check has to see the new value.
    database.Run("REPLACE INTO records VALUES (?, ?, ?)", {user, name, value.dump()});
    CheckStoredBytes(user);
}

void Accounts::CheckStoredBytes(UserId user)
{
    // Exactly 8,388,608 bytes still pass; one more is refused. A user without a row counts as
    // holding nothing.
    if (database.Number("SELECT bytes FROM storedBytes WHERE user = ?", {user}).value_or(0) > maxStoredBytes)
        throw Refusal(Fault::IncorrectData, "the account would hold more than the server keeps of one");
}

void Accounts::Log(UserId user, std::string_view kind, const Message& entry)
{
    const std::string text = entry.dump();
    if (text.size() > maxLogEntryBytes)
        throw Refusal(Fault::IncorrectData, "the log entry is too long");
    const bool isNamed = kind == "BattleAction" || kind == "LevelAUP";
    // Kinds that name their battle or level are compared with all the user's kept entries. Others
    // are compared only with the latest unanswered one, as two equal purchases may both be real.
    if (isNamed ? IsStored(user, kind, text) : IsUnansweredRepeat(user, kind, text))
        return;

    const int64_t id = database
                           .Number("INSERT INTO log (user, time, kind, value) VALUES (?, ?, ?, ?) RETURNING id",
                               {user, clock.Now(), kind, text})
                           .value();
    // Works by distance between ids: storing entry 100,001 deletes entry 1.
    database.Run("DELETE FROM log WHERE id <= ?", {id - logEntriesKept});
    // The first battle adds the player, and later ones change nothing.
    if (kind == "BattleAction")
        database.Run("INSERT OR IGNORE INTO players VALUES (?)", {user});
    // Named kinds need no mark, as their repeats are recognised from the log itself.
    if (expectingAnswer && !isNamed) {
        database.Run("REPLACE INTO unanswered VALUES (?, ?)", {user, id});
        receipt = {user, id};
    }
}

bool Accounts::IsStored(UserId user, std::string_view kind, std::string_view text)
{
    // Finds a repeat only while the first copy is still among the kept entries.
    return database.Number("SELECT 1 FROM log WHERE user = ? AND kind = ? AND value = ? LIMIT 1", {user, kind, text})
        .has_value();
}

bool Accounts::IsUnansweredRepeat(UserId user, std::string_view kind, std::string_view text)
{
    // Writes outside a client's request are not resent, so equal ones are each stored.
    if (!expectingAnswer)
        return false;
    // Gives a row only if the user's marked entry is also the latest "Currency" or "Event" entry.
    // Say entry 7 is stored and its answer is lost: the same kind and text again matches 7 and is
    // not stored. Once Answered has removed the mark, the same text becomes a new entry.
    const std::vector<Database::Row> rows =
        database.Run("SELECT log.id, log.kind, log.value FROM unanswered JOIN log ON log.id = unanswered.entry"
                     " WHERE unanswered.user = ?"
                     " AND log.id = (SELECT max(id) FROM log WHERE user = ? AND kind IN ('Currency', 'Event'))",
            {user, user});
    if (rows.empty() || rows.front().Text(1) != kind || rows.front().Text(2) != text)
        return false;
    // Points to the entry stored earlier, so that the answer to the repeat clears the mark that
    // the first write left.
    receipt = {user, rows.front().Number(0)};
    return true;
}

void Accounts::ExpectAnswer()
{
    expectingAnswer = true;
    // Discards a receipt left by a request that ended before TakeReceipt.
    receipt.reset();
}

// Call it once when the request ends. It is empty if no entry was marked or recognised as an
// unanswered repeat.
std::optional<Accounts::Receipt> Accounts::TakeReceipt()
{
    expectingAnswer = false;
    return std::exchange(receipt, std::nullopt);
}

void Accounts::Answered(const Receipt& answered)
{
    // The entry id is part of the condition, so a late receipt for entry 7 does not clear the mark
    // of entry 8. If the delete fails, the mark stays, and an identical next write still counts as
    // a repeat.
    try {
        database.Run("DELETE FROM unanswered WHERE user = ? AND entry = ?", {answered.user, answered.entry});
    } catch (const DatabaseError& error) {
        ::Log::Warning("An answer could not be marked as arrived: {}", error.what());
    }
}

std::vector<std::string> Accounts::LogEntries(UserId user, std::string_view kind)
{
    std::vector<std::string> entries;
    // Oldest first, and only what the trimming in Log has left.
    for (const auto& row : database.Run("SELECT value FROM log WHERE user = ? AND kind = ? ORDER BY id", {user, kind}))
        entries.push_back(row.Text(0));
    return entries;
}

// Answers from the starting table and not from what any user has stored.
bool Accounts::IsUserField(const std::string& name) { return StartingFields().contains(name); }

// Judged by the starting value: "myName" starts as "" and is text, "Coins" starts as 100 and is
// not. Dates such as "VipTimer" are text as well.
bool Accounts::IsTextField(const std::string& name) { return Member(StartingFields(), name.c_str()).is_string(); }

} // namespace server
