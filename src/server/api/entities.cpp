/*
 * Answers the entity protocol by the text of each request's "entity" member. Logins and relinks
 * are taken first, as they name outer ids; everything after them needs a sender that exists.
 * Features with logic of their own have a method each, and the rest fall through to a table that
 * pairs a reading and a writing entity over one stored record per user. Such a record is loaded,
 * changed in memory and stored whole, so a change that throws leaves the stored one as it was.
 * Refusals are thrown, so a returned message means success.
 */
#include "server/api/entities.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace server {
namespace {

constexpr size_t maxOuterIdBytes = 256;
// Bounds the items of one request as well as the entries that a stored list may grow to.
constexpr size_t maxListItems = 1000;
// Counts the ids as they were sent, before repeats are dropped.
constexpr size_t maxUsersPerGet = 16;
// Slots are numbered from 1, so 8 is still a valid one.
constexpr int64_t mapSlots = 8;
/// The largest field that the game writes is "CustomSkins": four painted skins, each up to about 44 KB of Base64.
constexpr size_t maxUserFieldBytes = 512 << 10;
/// Friends past this much of one answer are left out of it, so that a few with huge fields cannot make it huge; one
/// list of the most friends that the game shows, with ordinary names, takes a fraction.
constexpr size_t maxFriendInfoBytes = 1 << 20;
/// The same for the users of one request for user fields: twice what one account may hold, so that one's own are
/// always answered.
constexpr size_t maxUsersAnswerBytes = 2 * Accounts::maxStoredBytes;

/// A map is blocked once its dislikes outnumber its likes by this many.
constexpr int64_t dislikesThatBlock = 5;

// A pair with a text key makes an object, {"error":0}: the shared answer of requests that have
// nothing to return.
const Message accepted = {{"error", 0}};

// Counts the stored values alone; the names add nothing to the sum.
size_t TextBytes(const std::map<std::string, std::string>& texts)
{
    return std::accumulate(
        texts.begin(), texts.end(), size_t{0}, [](size_t sum, const auto& text) { return sum + text.second.size(); });
}

/// What a request carries besides its addressing.
Message Payload(Message request)
{
    // The request came by value, so the caller's copy keeps both members.
    request.erase("entity");
    request.erase("sender");
    return request;
}

// Nothing of the old record survives: a member that the request lacks is gone afterwards.
void Replace(Message& record, const Message& request) { record = Payload(request); }

/// The list of a record, which an operator may have stored in any shape.
Message::array_t& List(Message& record, const char* name)
{
    // A missing member and one of another type both become an empty array, so later steps can edit
    // the list without checking it.
    if (!Member(record, name).is_array())
        record[name] = Message::array();
    // The reference points into the record, so editing the list edits the record that is stored
    // afterwards.
    return record[name].get_ref<Message::array_t&>();
}

void Append(Message::array_t& list, Message item)
{
    // Checked before adding: a list of 999 takes one more, a list of 1000 refuses.
    if (list.size() >= maxListItems)
        throw Refusal(Fault::IncorrectData, "the list is full");
    list.push_back(std::move(item));
}

// Sets amounts rather than adding to them: with {"id":7,"amount":9} stored, a change of Id 7 to
// Amount 3 leaves 3. If a request names an id twice, the later change wins.
void MergeBlocks(Message& record, const Message& request)
{
    const Message& changes = ArrayMember(request, "items");
    if (changes.size() > maxListItems)
        throw Refusal(Fault::IncorrectData, "too many items");
    Message::array_t& blocks = List(record, "Items");
    for (const Message& change : changes) {
        const Message id = NumberMember(change, "Id");
        // Removing the old entry first makes room for the new one, so a full list still takes
        // changes to ids that it holds.
        std::erase_if(blocks, [&](const Message& block) { return Member(block, "id") == id; });
        Append(blocks, {{"id", id}, {"amount", NumberMember(change, "Amount")}});
    }
}

void AddChestPrize(Message& record, const Message& request)
{
    Message prize;
    for (const char* member : {"Prize", "Chest", "Order"})
        prize[member] = NumberMember(request, member);
    Message::array_t& prizes = List(record, "Items");
    // All three numbers are compared, so a repeated request adds nothing, while the same prize
    // with another order is a new entry.
    if (std::ranges::find(prizes, prize) == prizes.end())
        Append(prizes, prize);
}

// Removes each prize of the chest, whatever its order; a chest without prizes is no error, so the
// request can be repeated.
void ClearChest(Message& record, const Message& request)
{
    const Message chest = NumberMember(request, "Chest");
    std::erase_if(List(record, "Items"), [&](const Message& prize) { return Member(prize, "Chest") == chest; });
}

/// Keeps the best stars of the mission that the named session started.
void EndMission(Message& record, const Message& request)
{
    // Sessions are keyed by their number as text, as StartMission writes them. The session is not
    // removed here, so a repeated request finds the same mission again.
    const Message mission = Member(Member(record, "sessions"), std::to_string(NumberMember(request, "id")).c_str());
    if (mission.is_null())
        throw Refusal(Fault::NoSuchItem, "no such mission session");
    // Each nonzero flag counts as one star: 1, 0, 1 gives 2.
    int64_t stars = 0;
    for (const char* star : {"star1", "star2", "star3"})
        stars += NumberMember(request, star) != 0;

    // One entry per mission. With 2 stars stored, a new result of 1 leaves 2 and a result of 3
    // raises it.
    Message::array_t& results = List(record, "items");
    const auto best = std::ranges::find_if(results, [&](const Message& item) { return Member(item, "id") == mission; });
    if (best == results.end())
        Append(results, {{"id", mission}, {"stars", stars}});
    else
        (*best)["stars"] = std::max(stars, NumberMember(*best, "stars"));
}

/// A record of a user: one entity answers it, another changes it.
struct RecordKind {
    // Also the name under which the record is stored, whichever entity is used.
    std::string_view getter;
    std::string_view setter;
    // Edits the loaded record in place, and may throw to keep it from being stored.
    void (*change)(Message& record, const Message& request) = Replace;
    // JSON text for a user who has no such record yet; it must be an object, since the changes
    // index it by name.
    const char* whenNone = "{}";
};

// Rows may share a getter, and with it one record, as the two chest prize rows do. Reading finds
// the first of them, so their defaults must agree.
constexpr RecordKind recordKinds[] = {
    {"GetSuites", "SetSuites"},
    {"GetBR", "SetBR"},
    {"GetSoftTask", "SoftTask"},
    {"GetChatBauble", "SetChatBauble"},
    {"GetAnalyticsBattle", "SetAnalyticsBattle"},
    {"GetRoyaleTags", "SetRoyaleTags"},
    {"GetShards", "SetShards"},
    {"GetOffers", "SetOffers"},
    {"GetPurchases", "SetPurchases"},
    {"GetGemsMigration", "SetGemsMigration"},
    {"UpgradeSlotGet", "UpgradeSlotSet"},
    {"TryItemGet", "TryItemSet"},
    {"MarathonCrystalGet", "MarathonCrystalSet"},
    {"BattleChestGet", "BattleChestSet"},
    {"NeoCraftInfoGet", "NeoCraftInfoSet"},
    {"DemandBlocks", "NeoCraftSet", MergeBlocks, R"({"Items":[]})"},
    {"GetChestPrize", "AddChestPrize", AddChestPrize, R"({"Items":[]})"},
    {"GetChestPrize", "ClearChestPrize", ClearChest, R"({"Items":[]})"},
    {"StatQuest", "StatQuestEnd", EndMission, R"({"items":[]})"},
};

// Matches either name of a pair. The result points into the constant table and so stays valid; it
// is null for an unknown entity.
const RecordKind* FindKind(std::string_view entity)
{
    const auto kind = std::ranges::find_if(recordKinds,
        [&](const RecordKind& candidate) { return candidate.getter == entity || candidate.setter == entity; });
    return kind == std::end(recordKinds) ? nullptr : kind;
}

Message LoadRecord(Accounts& accounts, UserId user, const RecordKind& kind)
{
    const Message record = accounts.Record(user, kind.getter);
    // Anything stored that is not an object gives way to the default, so the change functions can
    // count on an object.
    return record.is_object() ? record : Message::parse(kind.whenNone);
}

// Returns a reference, so the request must outlive its use.
const std::string& OuterId(const Message& request, const char* member)
{
    const std::string& id = TextMember(request, member);
    if (id.empty() || id.size() > maxOuterIdBytes)
        throw Refusal(Fault::IncorrectData, "not an account id");
    return id;
}

} // namespace

// Both "GetBR" and "SetBR" give "GetBR".
std::string Entities::RecordName(std::string_view entity)
{
    const RecordKind* kind = FindKind(entity);
    return kind ? std::string(kind->getter) : "";
}

Message Entities::Answer(const Message& request, const std::string& client)
{
    const std::string& entity = TextMember(request, "entity");
    if (entity == "Auth")
        return LogIn(request, client);
    if (entity == "DemandLoginRelink")
        return Relink(request);

    // "Currency" names its user in another member than the other entities do.
    const UserId sender = Sender(request, entity == "Currency" ? "userId" : "sender");
    // Any type but "set" goes to GetUsers, which itself refuses all but "get".
    if (entity == "User")
        return TextMember(request, "type") == "set" ? SetUser(sender, request) : GetUsers(request);
    if (entity == "FriendInfo")
        return FriendInfo(request);
    if (entity == "DemandMapSet")
        return SaveMap(sender, request);
    if (entity == "DemandMap")
        return LoadMap(sender, request);
    if (entity == "DemandMapVoite")
        return VoteForMap(sender, request);
    // Starting has to hand back a session number, which the table's setters cannot do; the
    // matching "StatQuestEnd" is an ordinary row there.
    if (entity == "StatQuestStart")
        return StartMission(sender, request);
    if (entity == "DemandFullClear") {
        accounts.Wipe(sender);
        return accepted;
    }
    // These are only logged, never read back here. Payload strips "entity" and "sender", so a
    // "Currency" entry keeps its "userId".
    if (entity == "Currency" || entity == "Event") {
        accounts.Log(sender, entity, Payload(request));
        return accepted;
    }
    return AnswerForRecord(sender, entity, request);
}

// The methods behind this take the user's existence for granted, so an unknown number stops here.
UserId Entities::Sender(const Message& request, const char* member)
{
    const UserId sender = NumberMember(request, member);
    if (!accounts.Exists(sender))
        throw Refusal(Fault::NoSuchUser, "no such user");
    return sender;
}

Message Entities::AnswerForRecord(UserId sender, const std::string& entity, const Message& request)
{
    const RecordKind* kind = FindKind(entity);
    if (!kind)
        throw Refusal(Fault::UnknownRequest, "unknown entity");
    Message record = LoadRecord(accounts, sender, *kind);
    // Reading stores nothing, even when the answer is the default.
    if (entity == kind->getter)
        return record;
    kind->change(record, request);
    accounts.SetRecord(sender, kind->getter, record);
    return accepted;
}

Message Entities::LogIn(const Message& request, const std::string& client)
{
    const std::string& outerId = OuterId(request, "outerId");
    const std::optional<UserId> known = accounts.Find(outerId);
    // The order matters, because Take uses up part of the address's allowance: it is asked only
    // when an account would really be made and a client is named.
    if (!known && !client.empty() && !newAccounts.Take(client))
        throw Refusal(Fault::AccountNotMade, "this address has made too many accounts of late");
    const UserId user = known ? *known : accounts.Create(outerId);
    const int banType = accounts.BanType(user);
    // A banned user still gets an answer here, with "Ban" as a plain 0 or 1 and the kind of ban
    // beside it.
    return {{"error", 0}, {"Id", user}, {"exists", known || newAccountsAreKnown}, {"Ban", banType != 0 ? 1 : 0},
        {"BanId", 0}, {"BanTypeId", banType}};
}

/// Afterwards both ids lead to the account of the new one, and are its latest.
Message Entities::Relink(const Message& request)
{
    const std::string& keptId = OuterId(request, "outer_id");
    const std::optional<UserId> kept = accounts.Find(keptId);
    if (!kept)
        throw Refusal(Fault::NoSuchUser, "no such account");
    // The old id is checked before Link is called, so a bad one is refused with neither id linked.
    accounts.Link(OuterId(request, "outer_id_old"), *kept);
    // Linked again although it already leads there, so that it comes after the old id.
    accounts.Link(keptId, *kept);
    return accepted;
}

/// Each user once, in the order first named.
std::vector<UserId> Entities::DistinctUsers(const Message& ids)
{
    std::vector<UserId> users;
    for (const Message& id : ids) {
        // Each id is looked up among those before it, so [5, 9, 5] gives [5, 9]. The callers limit
        // the number of ids first, which keeps this search short.
        if (const UserId user = WholeNumber(id); std::ranges::find(users, user) == users.end())
            users.push_back(user);
    }
    return users;
}

Message Entities::GetUsers(const Message& request)
{
    const Message& ids = ArrayMember(request, "users");
    const Message& names = ArrayMember(request, "data");
    if (TextMember(request, "type") != "get" || ids.size() > maxUsersPerGet || names.size() > maxListItems)
        throw Refusal(Fault::IncorrectData, "not a request for user fields");

    // Repeated names are dropped, and "Id" too, since each answered user carries it anyway.
    std::vector<std::string> asked;
    for (const Message& name : names) {
        std::string text = name.is_string() ? name.get<std::string>() : "";
        if (text != "Id" && std::ranges::find(asked, text) == asked.end())
            asked.push_back(std::move(text));
    }

    Message users = Message::array();
    size_t bytes = 0;
    for (const UserId user : DistinctUsers(ids)) {
        // An unknown user is left out of the answer rather than failing the whole request.
        if (!accounts.Exists(user))
            continue;
        const std::map<std::string, std::string> stored = accounts.FieldTexts(user, asked);
        // A user who does not fit is skipped whole, never cut short; a smaller one further on may
        // still fit.
        if (bytes + TextBytes(stored) > maxUsersAnswerBytes)
            continue;
        bytes += TextBytes(stored);
        Message fields = {{"Id", user}};
        for (const auto& [name, text] : stored) {
            // A stored null is left out, so to the client it looks like a field that was never
            // set.
            if (Message value = Message::parse(text); !value.is_null())
                fields[name] = std::move(value);
        }
        users.push_back(std::move(fields));
    }
    return {{"error", 0}, {"users", users}};
}

Message Entities::SetUser(UserId sender, const Message& request)
{
    for (const Message& user : ArrayMember(request, "users")) {
        // Each entry is checked, as a request may hold several; all of them must name the sender.
        if (NumberMember(user, "Id") != sender)
            throw Refusal(Fault::WrongSender, "only one's own fields can be set");
        // Names that are not user fields, and "Info", are passed over without a refusal. The size
        // is that of the value written out as JSON, so quotes and escapes count too.
        for (const auto& field : user.items()) {
            if (!Accounts::IsUserField(field.key()) || field.key() == "Info")
                continue;
            // Refused whole, so that no part of the request is stored.
            if (field.value().dump().size() > maxUserFieldBytes)
                throw Refusal(Fault::IncorrectData, "the field " + field.key() + " is larger than the server stores");
            accounts.SetField(sender, field.key(), field.value());
        }
    }
    return accepted;
}

Message Entities::FriendInfo(const Message& request)
{
    const Message& ids = ArrayMember(request, "items");
    if (ids.size() > maxListItems)
        throw Refusal(Fault::IncorrectData, "too many items");

    // The game takes the first answer of each id, so it is answered once.
    Message friends = Message::array();
    size_t bytes = 0;
    for (const UserId user : DistinctUsers(ids)) {
        const std::map<std::string, std::string> stored = accounts.FieldTexts(user, {"Level", "myName", "Wins"});
        // With 1,000,000 bytes counted, a friend with 60,000 would pass the 1,048,576 allowed and
        // is left out, while a later one with 100 still gets in.
        if (!accounts.Exists(user) || bytes + TextBytes(stored) > maxFriendInfoBytes)
            continue;
        bytes += TextBytes(stored);
        // A field that was never stored is answered as null, so each friend has the same four
        // members.
        const auto field = [&](const char* name) {
            const auto found = stored.find(name);
            return found == stored.end() ? Message() : Message::parse(found->second);
        };
        // The answer's names differ from the stored ones: "myName" goes out as "MyName" and "Wins"
        // as "Rate".
        friends.push_back(
            {{"id", user}, {"Level", field("Level")}, {"MyName", field("myName")}, {"Rate", field("Wins")}});
    }
    return friends;
}

Message Entities::SaveMap(UserId sender, const Message& request)
{
    const int64_t slot = NumberMember(request, "id");
    // The map arrives as JSON text within the request, and has to be parsed before its id can be
    // set.
    Message map = ParseMessage(TextMember(request, "data"));
    if (slot < 1 || slot > mapSlots || !map.is_object())
        throw Refusal(Fault::IncorrectData, "not a map for a slot");

    // The row is made before its value, because the map must contain the row's id. A slot that
    // already has a row keeps it, and so the map keeps its id and its votes over later saves.
    database.Run("INSERT OR IGNORE INTO maps (user, slot) VALUES (?, ?)", {sender, slot});
    const int64_t id = database.Number("SELECT id FROM maps WHERE user = ? AND slot = ?", {sender, slot}).value();
    map["idMap"] = id;
    // Stored in the very shape that LoadMap answers, with the map turned back into text.
    const Message stored = {{"error", 0}, {"slot", slot}, {"name", Member(request, "name")},
        {"active", NumberMember(request, "active")}, {"data", map.dump()}};
    database.Run("UPDATE maps SET value = ? WHERE id = ?", {stored.dump(), id});
    // Comes after the update, when the new map is already among what the account stores.
    accounts.CheckStoredBytes(sender);
    return accepted;
}

// An empty slot and a number outside the range both find no row, and are answered with an empty
// object.
Message Entities::LoadMap(UserId sender, const Message& request)
{
    const int64_t slot = NumberMember(request, "id");
    return Message::parse(
        database.Text("SELECT value FROM maps WHERE user = ? AND slot = ?", {sender, slot}).value_or("{}"));
}

Message Entities::VoteForMap(UserId sender, const Message& request)
{
    const int64_t map = NumberMember(request, "id");
    // Zero counts as a dislike, like the negative numbers.
    const int64_t vote = NumberMember(request, "voite") > 0 ? 1 : -1;

    // A map that is played straight after its first save has no id yet: the vote counts for nothing.
    database.Run("REPLACE INTO votes SELECT id, ?, ? FROM maps WHERE id = ?", {sender, vote, map});
    // The sum has no value while nobody has voted, hence the 0. Two likes and seven dislikes give
    // -5, which blocks the map; three likes and seven dislikes give -4, which does not.
    const int64_t score = database.Number("SELECT SUM(vote) FROM votes WHERE map = ?", {map}).value_or(0);
    return {{"error", 0}, {"blocked", score <= -dislikesThatBlock ? 1 : 0}};
}

/// Session numbers travel as one byte, so they go round from 1 to 255.
Message Entities::StartMission(UserId sender, const Message& request)
{
    // Used without a null check, so "StatQuest" must stay in the table.
    const RecordKind& kind = *FindKind("StatQuest");
    Message record = LoadRecord(accounts, sender, kind);
    // A first session gets 1, after 254 comes 255, and 255 % 255 + 1 leads back to 1.
    const int session = record.value("lastSession", 0) % 255 + 1;
    record["lastSession"] = session;
    // Once the numbers have gone round, this overwrites the mission of the old session with the
    // same number.
    record["sessions"][std::to_string(session)] = NumberMember(request, "id");
    accounts.SetRecord(sender, kind.getter, record);
    return {{"error", 0}, {"outer_id", session}};
}

} // namespace server
