/*
 * Answers web actions by their path; except for the login that issues a token, each needs a valid
 * one, which names the acting user. Form logins run in steps instead: StartFormLogin reads the
 * database and either answers or hands out a PasswordCheck, whose Run does the slow hashing
 * without a database, and FinishFormLogin turns its result into the answer. A friendship is kept
 * as two mirrored rows, one for each side. The map cache is trimmed at each save, so it needs no
 * clean-up of its own.
 */
#include "server/api/main_api.h"

#include "platform/base/codecs.h"
#include "platform/web/web_form.h"
#include "server/files/news_desk.h"
#include "server/store/passwords.h"

namespace server {
namespace {

/// Rooms clear their entries, except those that are abandoned; older ones than this many are dropped.
constexpr int64_t cachedMapsKept = 500;
/// Loot is never cleared, so an account's older entries give way to its newer ones beyond these.
constexpr int64_t cachedMapsPerAccount = 16;
// Works beside the count above: whichever of the two is passed first costs the account its older
// entries.
constexpr int64_t cachedBytesPerAccount = 4 << 20;
/// Past what a map within the editor's limits packs into, even if compressing gained nothing.
constexpr size_t maxCachedMapBytes = 1 << 20;

// Goes out as a plain number in "State", so the values are part of the protocol and must not
// shift.
enum class FormLoginState {
    UserExists = 1,
    WrongLoginOrPassword = 2,
    PasswordTooLong = 3,
    PasswordTooShort = 4,
    NameTooLong = 5,
    NameTooShort = 6,
    Success = 7,
};

// The state as one user sees it, stored as this number. NoLink stands for a missing row and is not
// stored.
enum Friendship : int64_t { NoLink = 0, InviteSent = 1, InviteReceived = 2, Friends = 3 };
// The numbers come straight from the request; one that is not listed, such as 4, ends in the
// refusal of AfterAct.
enum FriendshipAct : int64_t { SendInvite = 1, AcceptInvite = 2, CancelInvite = 3, DeleteLink = 5 };

/// What one account's friends list holds at most: its friends, and its invitations that wait for an answer in each
/// direction.
constexpr int64_t maxFriends = 200;
constexpr int64_t maxWaitingInvitations = 100;

/// The length as the client counts it, in UTF-16 units.
size_t TextUnits(std::string_view utf8)
{
    // Continuation bytes count nothing, other bytes one, and the first byte of a four-byte
    // character two, for its surrogate pair. So a two-byte letter counts 1 and a four-byte emoji
    // 2.
    size_t units = 0;
    for (const unsigned char byte : utf8)
        units += ((byte & 0xC0) != 0x80) + (byte >= 0xF0);
    return units;
}

// Gives the first fault found, the login's before the password's, or nothing if both fit: 3 to 35
// units for the login, 1 to 50 for the password.
std::optional<FormLoginState> LengthFault(std::string_view login, std::string_view password)
{
    if (TextUnits(login) > 35)
        return FormLoginState::NameTooLong;
    if (TextUnits(login) < 3)
        return FormLoginState::NameTooShort;
    if (TextUnits(password) > 50)
        return FormLoginState::PasswordTooLong;
    if (password.empty())
        return FormLoginState::PasswordTooShort;
    return std::nullopt;
}

/// The link as the acting user sees it afterwards. Every act can be repeated.
Friendship AfterAct(Friendship link, int64_t act)
{
    // Inviting someone whose invitation is waiting accepts it, so two users who invite each other
    // become friends.
    if (act == SendInvite)
        return link == InviteReceived || link == Friends ? Friends : InviteSent;
    if (act == AcceptInvite && (link == InviteReceived || link == Friends))
        return Friends;
    // Cancelling also turns down a received invitation, but does not end a friendship; only
    // DeleteLink does that. Without any link both still succeed, which lets them be repeated.
    if ((act == CancelInvite && link != Friends) || act == DeleteLink)
        return NoLink;
    throw Refusal(Fault::WrongFriendshipState, "that does not apply to this friendship");
}

} // namespace

Message MainApi::Answer(
    std::string_view action, const WebForm& form, const std::string& host, const std::string& client)
{
    // Parsed only when an action asks for them, so a form need not carry fields that its action
    // does not use.
    const auto data = [&] { return ParseMessage(form.Get("data")); };
    const auto number = [&](const char* field) { return ParseWholeNumber(form.Get(field)); };

    if (action == "Authorization/Force")
        return LogIn(data());

    const std::optional<UserId> user = accounts.UserOfToken(form.Get("token"));
    if (!user)
        throw Refusal(Fault::InvalidToken, "the token is not valid");

    if (action == "News/Get/Alone")
        return {{"Items", news.Items(number("lang"), host)}};
    if (action == "Friend/List")
        return FriendList(*user);
    if (action == "MapCache/Save")
        return CacheMap(*user, data());
    // This and the next action look up the same entries and differ only in the name of the field.
    if (action == "MapCache/Load")
        return CachedMap(number("itemId"));
    if (action == "MapCache/Load/FromType")
        return CachedMap(number("mapId"));

    // The actions from here on have nothing to tell, and share the empty answer at the end. A log
    // entry is named after the last part of the path, "BattleAction" for "GVO/Log/BattleAction".
    if (action == "Friend/Act")
        ChangeFriendship(*user, number("friendId"), number("act"));
    else if (action == "MapCache/Clear")
        ClearCachedMap(*user, number("itemId"));
    else if (action == "GVO/Log/BattleAction" || action == "GVO/Log/LevelAUP")
        accounts.Log(*user, action.substr(action.rfind('/') + 1), data());
    else
        throw Refusal(Fault::UnknownRequest, "unknown action");
    // An object rather than null, ready for the caller to add its "error".
    return Message::object();
}

Message MainApi::LogIn(const Message& request)
{
    const UserId user = NumberMember(request, "user_id");
    // An unknown account id yields no user, which equals no number, so it is refused just like a
    // wrong user.
    if (accounts.Find(TextMember(request, "account_uid")) != user)
        throw Refusal(Fault::WrongUser, "the account does not own that user");
    if (accounts.BanType(user) != 0)
        throw Refusal(Fault::WrongUser, "the user is banned");
    // "ban" can be a constant, since a banned user was refused above.
    return {{"token", accounts.IssueToken(user)}, {"user_id", user}, {"ban", false}};
}

void PasswordCheck::Run()
{
    // An exception is kept as text, for FinishFormLogin to throw again on its own side.
    // Registering fills in the hash, while entering only reads it.
    try {
        if (isRegistration)
            hash = HashPassword(password);
        else
            matches = PasswordMatches(hash, password);
    } catch (const std::exception& fault) {
        failure = fault.what();
    }
}

/// "UID" is the outer id with which the player then logs in like any other.
std::variant<Message, PasswordCheck> MainApi::StartFormLogin(
    const Message& request, bool isRegistration, const std::string& client)
{
    // The check holds copies of the texts, so it can outlive the request while it waits for its
    // run.
    PasswordCheck check{.isRegistration = isRegistration,
        .login = TextMember(request, "Login"),
        .password = TextMember(request, "Password")};
    if (const auto fault = LengthFault(check.login, check.password))
        return Message{{"State", *fault}};

    const auto known = database.Run("SELECT hash, outerId FROM formLogins WHERE login = ?", {check.login});
    if (!isRegistration) {
        // The same state as for a wrong password, so the answer does not tell which of the two was
        // wrong.
        if (known.empty())
            return Message{{"State", FormLoginState::WrongLoginOrPassword}};
        check.hash = known.front().Text(0);
        check.outerId = known.front().Text(1);
        return check;
    }

    // Comes before the pace is asked, so a login that is already taken uses up none of the
    // address's allowance.
    if (!known.empty())
        return Message{{"State", FormLoginState::UserExists}};
    if (!client.empty() && !newAccounts.Take(client))
        throw Refusal(Fault::AccountNotMade, "this address has made too many accounts of late");
    return check;
}

Message MainApi::FinishFormLogin(const PasswordCheck& check)
{
    // A failed check is an error of the server and not a wrong password, so it leaves as an
    // exception instead of a state.
    if (!check.failure.empty())
        throw std::runtime_error("the password could not be checked: " + check.failure);
    if (!check.isRegistration) {
        if (!check.matches)
            return {{"State", FormLoginState::WrongLoginOrPassword}};
        return {{"State", FormLoginState::Success}, {"UID", check.outerId}};
    }

    // Another registration may have taken the login while the password was hashed.
    if (database.Number("SELECT 1 FROM formLogins WHERE login = ?", {check.login}))
        return {{"State", FormLoginState::UserExists}};
    // Sixteen random bytes become 32 hex digits. No account is made here; Entities::LogIn makes it
    // when this id first logs in.
    const std::string outerId = ToHex(RandomBytes(16));
    database.Run("INSERT INTO formLogins VALUES (?, ?, ?)", {check.login, check.hash, outerId});
    return {{"State", FormLoginState::Success}, {"UID", outerId}};
}

// Reads only the user's own rows, so each state is already seen from that user's side.
Message MainApi::FriendList(UserId user)
{
    Message items = Message::array();
    for (const auto& row : database.Run("SELECT other, state FROM friends WHERE user = ? ORDER BY other", {user}))
        items.push_back({{"Id", row.Number(0)}, {"State", row.Number(1)}});
    return {{"Items", items}};
}

void MainApi::ChangeFriendship(UserId user, UserId other, int64_t act)
{
    if (other == user || !accounts.Exists(other))
        throw Refusal(Fault::NoSuchUser, "no such other user");

    // A missing row reads as NoLink, so the rules in AfterAct need no case for it.
    const auto stored = database.Number("SELECT state FROM friends WHERE user = ? AND other = ?", {user, other});
    const auto before = static_cast<Friendship>(stored.value_or(NoLink));
    const Friendship link = AfterAct(before, act);
    const auto count = [&](UserId of, Friendship state) {
        return database.Number("SELECT count(*) FROM friends WHERE user = ? AND state = ?", {of, state}).value_or(0);
    };
    // Looks at both lists, but only when a friendship is new: repeating an acceptance with 200
    // friends still succeeds, while a 201st friend is refused.
    if (link == Friends && before != Friends
        && (count(user, Friends) >= maxFriends || count(other, Friends) >= maxFriends))
        throw Refusal(Fault::FriendListFull, "the friends list is full");
    // An invitation takes a place on each side, among the sender's sent ones and the other's
    // received ones; either being full refuses it.
    if (link == InviteSent && before != InviteSent
        && (count(user, InviteSent) >= maxWaitingInvitations || count(other, InviteReceived) >= maxWaitingInvitations))
        throw Refusal(Fault::TooManyInvitations, "too many invitations are waiting");
    if (link == NoLink) {
        database.Run(
            "DELETE FROM friends WHERE (user = ?1 AND other = ?2) OR (user = ?2 AND other = ?1)", {user, other});
        return;
    }
    const Friendship reverse = link == InviteSent ? InviteReceived : link;
    // One statement writes both rows, so the two sides cannot come to differ. If user 5 invites
    // user 9, it stores (5, 9, 1) and (9, 5, 2).
    database.Run("REPLACE INTO friends VALUES (?1, ?2, ?3), (?2, ?1, ?4)", {user, other, link, reverse});
}

Message MainApi::CacheMap(UserId user, const Message& request)
{
    const std::string& map = TextMember(request, "MapData");
    if (map.size() > maxCachedMapBytes)
        throw Refusal(Fault::IncorrectData, "the map is larger than the map cache takes");
    const int64_t id = database
                           .Number("INSERT INTO mapCache (user, size, value) VALUES (?, ?, ?) RETURNING id",
                               {user, static_cast<int64_t>(map.size()), map})
                           .value();
    // The new id serves as the measure: after entry 1200, those up to 700 go.
    database.Run("DELETE FROM mapCache WHERE id <= ?", {id - cachedMapsKept});
    // Numbers the user's entries from the newest and sums their sizes along the way, so once one
    // is over a limit, all older ones are too. Of entries of 1 MiB each, four stay and the fifth
    // goes. The new entry comes first and is at most 1 MiB, so it always survives.
    database.Run("DELETE FROM mapCache WHERE id IN (SELECT id FROM"
                 " (SELECT id, row_number() OVER newest AS place, sum(size) OVER newest AS bytes"
                 " FROM mapCache WHERE user = ?1 WINDOW newest AS (ORDER BY id DESC))"
                 " WHERE place > ?2 OR bytes > ?3)",
        {user, cachedMapsPerAccount, cachedBytesPerAccount});
    return {{"MapId", id}};
}

/// An entry that is gone was cleared already, by this request's first sending. An entry of a file from before entries
/// had owners is nobody's, and stays until newer ones push it out.
void MainApi::ClearCachedMap(UserId user, int64_t id)
{
    const std::vector<Database::Row> rows = database.Run("SELECT user FROM mapCache WHERE id = ?", {id});
    if (rows.empty())
        return;
    // The first half catches entries without an owner, so that no user's number is taken to match
    // them.
    if (rows.front().Text(0).empty() || rows.front().Number(0) != user)
        throw Refusal(Fault::WrongSender, "only its owner clears a cached map");
    database.Run("DELETE FROM mapCache WHERE id = ?", {id});
}

// Loading leaves the entry in place, so it can be loaded again until it is cleared or pushed out.
Message MainApi::CachedMap(int64_t id)
{
    const std::optional<std::string> map = database.Text("SELECT value FROM mapCache WHERE id = ?", {id});
    if (!map)
        throw Refusal(Fault::NoSuchItem, "no such cached map");
    return {{"Map", *map}};
}

} // namespace server
