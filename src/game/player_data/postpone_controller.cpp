#include "game/player_data/postpone_controller.h"

#include "platform/base/json.h"
#include "platform/storage/preferences.h"

#include <algorithm>
#include <mutex>

namespace DataTransfer::Postpone {
namespace {

using Entries = std::vector<std::string>;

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
        const Json stored = Json::ParseOrNull(Preferences::GetString(key));
        for (const Json& entry : stored[member].Elements())
            entries.push_back(entry.AsText());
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
    bool needsSave = false;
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
