/*
 * Keeps the saved loadout as a list with at most one piece for each slot, and translates between
 * set names, catalogue numbers and stored JSON. Names come in through `Use`, which looks up the
 * matching game record; only the numbers are written out, and loading resolves them through the
 * records again. An empty slot simply has no entry and is reported as "None".
 */
#include "game/character/armor/armor_data.h"

#include "game/character/armor/armor_controller.h"
#include "game/player_data/items/user_armors.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/shop/add_to_player.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"

#include <algorithm>

namespace {

// Goes to the game data and not to the controller's catalogue, so the answer is the same in every
// mode and is available before the catalogue is read. The first record that passes the test wins.
template <class Test>
std::optional<ArmorDataItem> FindPiece(Test test)
{
    for (const std::string& key : GameData::Keys("Armor")) {
        const GameRecord& record = *GameData::Find(key);
        const ArmorSlot slot = ArmorItem::GetSlot(record.GetString(ArmorData::CAP_TYPE));
        if (const ArmorDataItem piece{
                record.GetInt(ArmorData::CAP_ITEM_ID), slot, record.GetString(ArmorData::CAP_SET_NAME)};
            test(piece))
            return piece;
    }
    return std::nullopt;
}

} // namespace

ArmorData& ArmorData::Instance()
{
    static ArmorData data;
    return data;
}

std::optional<ArmorDataItem> ArmorData::GetArmorDataItem(std::string_view setName, ArmorSlot slot)
{
    return FindPiece([&](const ArmorDataItem& piece) { return piece.SetName == setName && piece.Slot == slot; });
}

std::optional<ArmorDataItem> ArmorData::GetArmorDataItem(int id)
{
    return FindPiece([&](const ArmorDataItem& piece) { return piece.Id == id; });
}

void ArmorData::Use(std::string_view setName, ArmorSlot slot)
{
    // Erased before the lookup, so an unknown name still empties the slot and a known one never
    // leaves two pieces in it.
    std::erase_if(_used, [slot](const ArmorDataItem& piece) { return piece.Slot == slot; });
    if (const std::optional<ArmorDataItem> piece = GetArmorDataItem(setName, slot))
        _used.push_back(*piece);
}

void ArmorData::Use(
    std::string_view nameHead, std::string_view nameBody, std::string_view nameArms, std::string_view nameLegs)
{
    Use(nameHead, ArmorSlot::Head);
    Use(nameBody, ArmorSlot::Body);
    Use(nameArms, ArmorSlot::Arms);
    Use(nameLegs, ArmorSlot::Legs);
}

std::string ArmorData::GetArmor(ArmorSlot slot) const
{
    const auto worn = std::ranges::find(_used, slot, &ArmorDataItem::Slot);
    return worn == _used.end() ? "None" : worn->SetName;
}

ArmorSet ArmorData::GetUsedSet() const
{
    // The order has to follow the members of `ArmorSet`, which differs from that of `AllSetNames`.
    return {GetArmor(ArmorSlot::Head), GetArmor(ArmorSlot::Body), GetArmor(ArmorSlot::Arms), GetArmor(ArmorSlot::Legs)};
}

void ArmorData::Buy(const std::string& name)
{
    const std::shared_ptr<ArmorItem> piece = ArmorSystem::ArmorController::Find(name);
    // Stops before the report, so a piece already owned does not count for the task again.
    // Ownership is checked by number, while the grant below goes by key.
    if (!piece || UserArmors::IsUserHaveArmor(piece->id))
        return;
    SoftTasks::Report(SoftTasks::SoftTask::Type::BuyArmor, piece->OpenLevel);
    AddToPlayer::AddArmor(name);
}

Json ArmorData::GetJson() const
{
    Json ids = Json::Array();
    // Newest first: numbers 11 to 14 used in that order are stored as 14, 13, 12, 11. Loading does
    // not depend on the order, since each number's record names its slot.
    for (auto piece = _used.rbegin(); piece != _used.rend(); ++piece)
        ids.Add(piece->Id);
    return Json::Object({{CAP_USED, ids}});
}

void ArmorData::SetFromJson(const Json& node)
{
    _used.clear();
    for (const Json& id : node[CAP_USED].Elements()) {
        // Numbers without a record are skipped. If two numbers share a slot, the later one stays.
        if (const std::optional<ArmorDataItem> piece = GetArmorDataItem(id.AsInt()))
            Use(piece->SetName, piece->Slot);
    }
}

void ArmorData::LoadFromPrefs()
{
    const Json stored = Json::ParseOrNull(Preferences::GetString(FIELD_NAME));
    // Text that is no JSON object counts as nothing stored too. The four zeros name one piece, and
    // `Use` replaces it each time, so they end as a single entry, or as none if no record has the
    // number 0.
    SetFromJson(stored.IsObject() ? stored : Json::Object({{CAP_USED, Json::Array({0, 0, 0, 0})}}));
}

void ArmorData::SaveToPrefs() { Preferences::SetString(FIELD_NAME, GetJson().ToCompactString()); }
