#include "game/player_data/postpone_controller.h"

#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/storage/preferences.h"

#include <algorithm>
#include <mutex>

namespace DataTransfer::Postpone {
namespace {

using Entries = std::vector<std::string>;

/// What could be read of a stored list, and what could not.
struct StoredList {
    Entries entries;
    std::optional<std::string> dropped; ///< Set when the text is damaged; empty when it was empty itself.
};

/// The end of the JSON string that begins at `at`, just past its closing quote; npos when it is cut off.
std::size_t EndOfString(std::string_view text, std::size_t at)
{
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return std::string_view::npos;
}

/// The whole strings at the head of the member's array, as far as they go in a text that is not JSON.
StoredList Salvage(std::string_view text, std::string_view member)
{
    StoredList read;
    const std::string name = Json(member).ToCompactString();
    std::size_t at = text.find(name);
    at = at == std::string_view::npos ? at : text.find('[', at + name.size());
    if (at == std::string_view::npos) {
        read.dropped = std::string(text);
        return read;
    }
    for (++at;;) {
        at = text.find_first_not_of(" \t\r\n,", at);
        if (at == std::string_view::npos || text[at] != '"')
            break;
        const std::size_t end = EndOfString(text, at);
        if (end == std::string_view::npos)
            break;
        const Json entry = Json::ParseOrNull(text.substr(at, end - at));
        if (!entry.IsText())
            break;
        read.entries.push_back(entry.AsText());
        at = end;
    }
    read.dropped = std::string(text.substr(std::min(at, text.size())));
    return read;
}

/// A stored list, from its first stored element to its last.
StoredList ReadStored(std::string_view text, std::string_view member)
{
    const Json record = Json::ParseOrNull(text);
    if (!record.IsObject() && !record.IsArray())
        return Salvage(text, member);
    StoredList read;
    Json others = Json::Array();
    for (const Json& entry : record[member].Elements()) {
        if (entry.IsText())
            read.entries.push_back(entry.AsText());
        else
            others.Add(entry);
    }
    if (!record[member].IsArray())
        read.dropped = std::string(text);
    else if (others.Count() > 0)
        read.dropped = others.ToCompactString();
    return read;
}

/// A damaged text goes to a preference of its own, beside any that an earlier damage left.
std::string KeepAside(std::string_view key, const std::string& text)
{
    std::string aside = std::string(key) + ".damaged";
    for (int number = 2; Preferences::HasKey(aside); ++number)
        aside = std::string(key) + ".damaged" + ToText(number);
    Preferences::SetString(aside, text);
    return aside;
}

std::string Shown(const std::string& text)
{
    constexpr std::size_t longest = 200;
    if (text.empty())
        return "nothing, the text was empty";
    return Json(text.size() > longest ? text.substr(0, longest) + "..." : text).ToCompactString();
}

/// One list of the store. Its preference holds it from the last entry to the first.
class WaitingList {
public:
    enum class LoadOrder { AsStored, AsAdded };

    WaitingList(const char* key, const char* member, const char* emptyText, const char* saverLine, LoadOrder order)
        : key(key), member(member), emptyText(emptyText), saverLine(saverLine), order(order)
    {
    }

    /// Drops what is not written yet: the list is read from the preferences again at its next use, as in a new run.
    void Forget()
    {
        const std::lock_guard lock(mutex);
        entries.clear();
        needsSave = loaded = false;
    }

    void Add(const std::string& entry)
    {
        const std::unique_lock lock = Use();
        entries.push_back(entry);
        needsSave = true;
    }

    bool Holds(const std::string& entry) const
    {
        const std::unique_lock lock = Use();
        return std::ranges::count(entries, entry) > 0;
    }

    std::optional<std::string> First() const
    {
        const std::unique_lock lock = Use();
        return entries.empty() ? std::nullopt : std::optional(entries.front());
    }

    void RemoveFirst(const std::string& expected)
    {
        const std::unique_lock lock = Use();
        if (!entries.empty() && entries.front() == expected) {
            entries.erase(entries.begin());
            needsSave = true;
        }
    }

    Entries Drain()
    {
        const std::unique_lock lock = Use();
        const Entries drained = std::exchange(entries, {});
        Preferences::SetString(key, emptyText);
        needsSave = false;
        return drained;
    }

    void SaveChanges()
    {
        const std::unique_lock lock = Use();
        if (!needsSave)
            return;
        Log::Info(saverLine);
        Write();
    }

private:
    /// Locks the list, and reads it at its first use.
    std::unique_lock<std::mutex> Use() const
    {
        std::unique_lock lock(mutex);
        if (std::exchange(loaded, true))
            return lock;
        const std::optional<std::string> stored = Preferences::AsText(key);
        if (!stored)
            return lock;
        StoredList read = ReadStored(*stored, member);
        entries = std::move(read.entries);
        if (read.dropped) {
            // The rest of the list is lost, but what could be read still goes, and the text stays for a person.
            Log::Warning(
                "The waiting \"{}\" of the preferences were damaged. {} kept; dropped: {}. The damaged text is "
                "kept as the preference {}.",
                member, entries.size(), Shown(*read.dropped), KeepAside(key, *stored));
            needsSave = true;
        }
        if (order == LoadOrder::AsAdded)
            std::ranges::reverse(entries);
        return lock;
    }

    void Write()
    {
        const Json record = Json::Object({{member, Json::ArrayOf(Entries(entries.rbegin(), entries.rend()))}});
        Preferences::SetString(key, entries.empty() ? record.ToCompactString() : record.ToString());
        needsSave = false;
    }

    const char *key, *member, *emptyText, *saverLine;
    const LoadOrder order;
    mutable std::mutex mutex;
    mutable Entries entries;
    mutable bool loaded = false;
    mutable bool needsSave = false;
};

WaitingList& FieldNames()
{
    static WaitingList list(PostponeController::PREFS_FOR_FIELDS, PostponeController::CAP_FIELDS,
        PostponeController::DEFAULT_FIELDS_JSON, "<color=blue>PostponeVisorField yeld</color>",
        WaitingList::LoadOrder::AsStored);
    return list;
}

WaitingList& DirectLines()
{
    static WaitingList list(PostponeController::PREFS_DIRECT_LINE, PostponeController::CAP_DIRECT_LINE,
        PostponeController::DEFAULT_DIRECT_LINE, "<color=blue>PostponeVisor Direct Line yeld</color>",
        WaitingList::LoadOrder::AsAdded);
    return list;
}

void SaveChanges()
{
    FieldNames().SaveChanges();
    DirectLines().SaveChanges();
}

} // namespace

void PostponeController::AddToFieldToSync(const std::vector<std::string>& fields)
{
    for (auto field = fields.rbegin(); field != fields.rend(); ++field)
        FieldNames().Add(*field);
}

bool PostponeController::NeedFieldUpdate() { return FieldNames().First().has_value(); }
bool PostponeController::HoldsField(const std::string& field) { return FieldNames().Holds(field); }
std::vector<std::string> PostponeController::GetFieldsToSync() { return FieldNames().Drain(); }

void PostponeController::AddDirectLine(const std::string& command) { DirectLines().Add(command); }
bool PostponeController::NeedDirectLineUpdate() { return DirectLines().First().has_value(); }
std::vector<std::string> PostponeController::GetDirectLineToSync() { return DirectLines().Drain(); }
std::optional<std::string> PostponeController::OldestDirectLine() { return DirectLines().First(); }
void PostponeController::ConfirmDirectLine(const std::string& command) { DirectLines().RemoveFirst(command); }

void PostponeController::StopPostpone()
{
    SaveChanges();
    Preferences::Flush();
}

void PostponeController::Forget()
{
    FieldNames().Forget();
    DirectLines().Forget();
}

void PostponeController::OnLateUpdate() { SaveChanges(); }

} // namespace DataTransfer::Postpone
