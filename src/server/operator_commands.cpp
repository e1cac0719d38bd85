/*
 * Turns a typed line into a call of one handler from a table, and what the handler prints into the
 * reply. A Context carries the unread rest of the line and the output so far; handlers take
 * arguments from it left to right, so the order of their reads is the command's syntax. The
 * handler and the check for surplus arguments run within one database transaction, and a standard
 * exception from there becomes an error line that replaces the output.
 */
#include "server/operator_commands.h"

#include "platform/base/text.h"
#include "server/backend.h"

#include <algorithm>
#include <fmt/core.h>

namespace server {
namespace {

/// Takes a command's arguments one by one, and gathers its output.
class Context {
public:
    // The trimmed line is kept as a string of its own, so the caller's text need not outlive the
    // constructor.
    Context(Backend& backend, WebListener& listener, std::string_view line)
        : backend(backend), listener(listener), rest(Trim(line))
    {
    }

    bool HasMore() const { return !rest.empty(); }

    // Takes the text up to the next space, or all of it when there is none. From "set 7 myName Al"
    // it gives "set" and leaves "7 myName Al"; trimming again lets several spaces separate two
    // words.
    std::string Word()
    {
        if (rest.empty())
            throw std::invalid_argument("an argument is missing");
        const std::string word = rest.substr(0, rest.find(' '));
        rest = Trim(rest.substr(word.size()));
        return word;
    }

    // Both bounds are themselves allowed.
    int64_t Number(int64_t lowest, int64_t highest)
    {
        const int64_t number = ParseWholeNumber(Word());
        if (number < lowest || number > highest)
            throw std::invalid_argument(fmt::format("the number must be from {} to {}", lowest, highest));
        return number;
    }

    /// All that is left of the line; it may be empty.
    std::string Rest() { return std::exchange(rest, ""); }

    // Passes whenever Rest has been called before, since that leaves the line empty.
    void End() const
    {
        if (HasMore())
            throw std::invalid_argument("too many arguments");
    }

    // Takes an id or the word "last", which means the final entry of All(). Ids are compared as
    // text, so "07" does not find user 7. With no accounts the loop body never runs, and so back()
    // is not called on an empty list.
    UserId User()
    {
        const std::string word = Word();
        const std::vector<UserId> users = backend.accounts.All();
        for (const UserId user : users) {
            if (word == std::to_string(user) || (word == "last" && user == users.back()))
                return user;
        }
        throw std::invalid_argument("no user " + word);
    }

    UserId UserOrDefaults()
    {
        // The space belongs to the match, so that a longer word beginning with "default" is not
        // taken for it.
        if (!rest.starts_with("default "))
            return User();
        // Drops the word "default", so that the next read gets the argument behind it.
        Word();
        return Accounts::defaults;
    }

    UserId OnlineUser()
    {
        const UserId user = User();
        if (!backend.sessions.IsOnline(user))
            throw std::invalid_argument(fmt::format("user {} is not online", user));
        return user;
    }

    std::string FieldName()
    {
        const std::string name = Word();
        if (!Accounts::IsUserField(name))
            throw std::invalid_argument("no user field " + name);
        return name;
    }

    std::string RecordName()
    {
        const std::string entity = Word();
        const std::string name = Entities::RecordName(entity);
        if (name.empty())
            throw std::invalid_argument("no record is kept for " + entity);
        return name;
    }

    void Print(const std::string& line) { output += line + '\n'; }

    Backend& backend;
    WebListener& listener;
    std::string output;

private:
    std::string rest;
};

void ListUsers(Context& c)
{
    for (const UserId user : c.backend.accounts.All()) {
        // A ban is shown ahead of the connection: a banned user who is still connected reads as
        // banned.
        const bool banned = c.backend.accounts.BanType(user) != 0;
        const char* state = banned ? "banned" : c.backend.sessions.IsOnline(user) ? "online" : "offline";
        c.Print(fmt::format("{} {} {}", user, state, c.backend.accounts.Field(user, "myName").dump()));
    }
}

void FindOrCreateAccount(Context& c)
{
    const std::string outerId = c.Word();
    const std::optional<UserId> known = c.backend.accounts.Find(outerId);
    c.Print(std::to_string(known ? *known : c.backend.accounts.Create(outerId)));
}

void ChooseNewAccounts(Context& c)
{
    const std::string choice = c.Word();
    if (choice != "known" && choice != "new")
        throw std::invalid_argument("say known or new");
    c.backend.entities.newAccountsAreKnown = choice == "known";
}

void SetField(Context& c)
{
    const UserId user = c.UserOrDefaults();
    const std::string name = c.FieldName();
    const std::string value = c.Rest();
    // A text field may be typed without quotes: Al is stored as the text "Al". A value that starts
    // with a quote is parsed as JSON, and so is null, so the word null as a text has to be typed
    // as "null" with its quotes.
    const bool isBareText = Accounts::IsTextField(name) && !value.starts_with('"') && value != "null";
    c.backend.accounts.SetField(user, name, isBareText ? Message(value) : ParseMessage(value));
}

void GetField(Context& c)
{
    const UserId user = c.UserOrDefaults();
    c.Print(c.backend.accounts.Field(user, c.FieldName()).dump());
}

void SetRecord(Context& c)
{
    const UserId user = c.UserOrDefaults();
    const std::string name = c.RecordName();
    const Message record = ParseMessage(c.Rest());
    // Null passes as well as an object; a list, a number or a text is refused.
    if (!record.is_object() && !record.is_null())
        throw std::invalid_argument("a record is a JSON object");
    c.backend.accounts.SetRecord(user, name, record);
}

void GetRecord(Context& c)
{
    const UserId user = c.UserOrDefaults();
    c.Print(c.backend.accounts.Record(user, c.RecordName()).dump());
}

void SendEntity(Context& c)
{
    const UserId user = c.User();
    const std::string entity = c.Word();
    Message request = c.HasMore() ? ParseMessage(c.Rest()) : Message::object();
    // Set after the JSON has been parsed, so the entity and user named on the line win over the
    // same keys inside it.
    request["entity"] = entity;
    request["sender"] = user;
    c.Print(c.backend.entities.Answer(request).dump());
}

void ShowLog(Context& c)
{
    const UserId user = c.User();
    for (const std::string& entry : c.backend.accounts.LogEntries(user, c.Word()))
        c.Print(entry);
}

void Invite(Context& c)
{
    constexpr int sendInvite = 1;
    const UserId user = c.User();
    c.backend.mainApi.ChangeFriendship(user, c.User(), sendInvite);
}

void Ban(Context& c)
{
    // Not OnlineUser, so that someone who is away can be banned too.
    const UserId user = c.User();
    // Type 0 is outside the range because it means not banned: unban writes it, and ListUsers
    // tests for it.
    c.backend.accounts.SetBanType(user, c.HasMore() ? static_cast<int>(c.Number(1, 255)) : 1);
    c.backend.sessions.Send(user, SessionEvent::Kick);
}

void SendMessage(Context& c)
{
    const UserId user = c.OnlineUser();
    c.backend.sessions.Send(user, SessionEvent::FastMessage, c.Rest());
}

void SendSocketText(Context& c)
{
    const UserId user = c.OnlineUser();
    c.backend.sessions.SendText(user, c.Rest());
}

void ShiftClock(Context& c)
{
    // 3,153,600,000 seconds, more than a 32-bit int holds, hence the LL on the first factor.
    constexpr int64_t century = 100LL * 365 * 24 * 3600;
    Clock& clock = c.backend.clock;
    // The seconds add to the shift in force: "clock 60" given twice puts the clock two minutes
    // ahead. Without an argument the time is only printed.
    if (c.HasMore())
        clock.shift = clock.shift + TimeSpan::FromSeconds(static_cast<double>(c.Number(-century, century)));
    c.Print(clock.Now());
}

void SetConfiguration(Context& c)
{
    const std::string key = c.Word();
    // A command is a single line, so a line break in the value is typed as a backslash and an n.
    c.backend.files.SetConfiguration(key, Replace(c.Rest(), "\\n", "\n"));
}

void SetGameData(Context& c)
{
    // Each word is read in a statement of its own, because C++ does not fix the order in which the
    // arguments of one call are evaluated.
    const std::string record = c.Word();
    const std::string field = c.Word();
    c.backend.files.SetGameData(record, field, c.Rest());
}

void OfferUpdate(Context& c)
{
    const std::string version = c.Word();
    // The empty version that withdraws an offer cannot be typed as a word, so "none" stands for
    // it. The link may be left out.
    c.backend.files.OfferUpdate(version == "none" ? "" : version, c.Rest());
}

// One handler for all kinds, instantiated in the table below. After the pattern, Slow reads its
// delay and Answer takes the whole rest as its text, so an Answer never has a count.
template <Mishap::Kind Kind>
void AddMishap(Context& c)
{
    Mishap mishap{.pattern = c.Word(), .kind = Kind};
    if (Kind == Mishap::Kind::Slow)
        mishap.delayMs = static_cast<int>(c.Number(0, 600'000));
    if (Kind == Mishap::Kind::Answer)
        mishap.text = c.Rest();
    if (c.HasMore())
        mishap.remaining = c.Number(1, 1'000'000);
    // RunOperatorCommand checks this only after the handler has returned; checking here refuses a
    // surplus word before the mishap is added.
    c.End();
    c.backend.mishaps.Add(std::move(mishap));
}

void Mend(Context& c)
{
    c.backend.mishaps.Clear();
    c.listener.DropHeld();
}

// Declared ahead because the table names it, while its body walks the table.
void Help(Context& c);

struct Command {
    std::string_view name;
    std::string_view arguments;
    void (*run)(Context&);
};

// The arguments column is only shown, by help and in error lines. What a command accepts is
// decided by what its handler reads, so the two have to be changed together.
constexpr Command commands[] = {
    {"help", "", Help},
    {"users", "", ListUsers},
    {"account", "OUTER_ID", FindOrCreateAccount},
    {"new-accounts", "known|new", ChooseNewAccounts},
    {"set", "USER|default FIELD VALUE", SetField},
    {"get", "USER|default FIELD", GetField},
    {"set-record", "USER|default ENTITY JSON", SetRecord},
    {"get-record", "USER|default ENTITY", GetRecord},
    {"entity", "USER ENTITY [JSON]", SendEntity},
    {"log", "USER Currency|Event|BattleAction|LevelAUP", ShowLog},
    {"invite", "USER OTHER", Invite},
    {"ban", "USER [TYPE]", Ban},
    {"unban", "USER", [](Context& c) { c.backend.accounts.SetBanType(c.User(), 0); }},
    {"session", "USER", [](Context& c) { c.Print(c.backend.accounts.Session(c.OnlineUser())); }},
    {"kick", "USER", [](Context& c) { c.backend.sessions.Send(c.OnlineUser(), SessionEvent::Kick); }},
    {"refresh", "USER", [](Context& c) { c.backend.sessions.Send(c.OnlineUser(), SessionEvent::Refresh); }},
    {"message", "USER TEXT", SendMessage},
    {"socket", "USER TEXT", SendSocketText},
    {"disconnect", "USER", [](Context& c) { c.backend.sessions.Disconnect(c.OnlineUser()); }},
    {"news", "JSON", [](Context& c) { c.Print(std::to_string(c.backend.news.Add(ParseMessage(c.Rest())))); }},
    {"clock", "[SECONDS]", ShiftClock},
    {"config", "KEY [VALUE]", SetConfiguration},
    {"data", "RECORD FIELD VALUE", SetGameData},
    {"version", "VERSION|none [LINK]", OfferUpdate},
    {"fail", "REQUEST [COUNT]", AddMishap<Mishap::Kind::Fail>},
    {"hang", "REQUEST [COUNT]", AddMishap<Mishap::Kind::Hang>},
    {"lose", "REQUEST [COUNT]", AddMishap<Mishap::Kind::Lose>},
    {"slow", "REQUEST MILLISECONDS [COUNT]", AddMishap<Mishap::Kind::Slow>},
    {"answer", "REQUEST [TEXT]", AddMishap<Mishap::Kind::Answer>},
    {"mend", "", Mend},
    {"requests", "REQUEST", [](Context& c) { c.Print(std::to_string(c.backend.mishaps.CountRequests(c.Word()))); }},
};

void Help(Context& c)
{
    // Trimming removes the space left behind the name of a command without arguments.
    for (const Command& command : commands)
        c.Print(Trim(fmt::format("{} {}", command.name, command.arguments)));
}

} // namespace

std::string RunOperatorCommand(Backend& backend, WebListener& listener, std::string_view line)
{
    Context context(backend, listener, RepairUtf8(line));
    // An empty line gives an empty name, which matches no command. Calling Word on it would throw,
    // and that outside the try below.
    const std::string name = context.HasMore() ? context.Word() : "";
    const Command* command = std::ranges::find(commands, name, &Command::name);
    if (command == std::end(commands))
        return "error: unknown command; try help\n";

    try {
        // The surplus check runs inside the transaction, so its exception passes through
        // Transaction like one from the handler.
        backend.database.Transaction([&] {
            command->run(context);
            context.End();
        });
    } catch (const std::exception& fault) {
        // Whatever the handler printed before the fault is dropped; the command's usage follows
        // the reason.
        return fmt::format("error: {} ({} {})\n", fault.what(), command->name, command->arguments);
    }
    return context.output + "ok\n";
}

} // namespace server
