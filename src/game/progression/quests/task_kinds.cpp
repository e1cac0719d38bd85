/*
 * Turns reported game events into quest progress, one rule for each kind of quest. A report brings
 * a number and positional extras; AddProgress tests them and then either counts one success with
 * CountOne or stores a new total with SetProgress. Some kinds ignore the number and recount what
 * the player owns or has equipped. Describe adds a kind's own fields to those of its base, so that
 * they are kept with the record, and the title functions put the same goals into the localized
 * text. DailyBlock also reaches back into the controller to move on to the next block.
 */
#include "game/progression/quests/task_kinds.h"

#include "game/core/config/game_data_readers.h"
#include "game/core/time/date_manager.h"
#include "game/data_layer/legacy/builded_map_data.h"
#include "game/player_data/items/user_armors.h"
#include "game/player_data/items/weapon_data.h"
#include "game/player_data/maps.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/rewards/prize_manager.h"
#include "platform/base/log.h"
#include "platform/base/record.h"
#include "platform/sdk/device.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace SoftTasks {
namespace {

using PropManager::GDEGetInt;
using PropManager::GDEGetString;

// Lets a rule read an optional position without a bounds check: a short list gives an empty Json.
Json At(const Extras& extras, size_t position) { return position < extras.size() ? extras[position] : Json(); }

bool IsLegendary(std::string_view key) { return GDEGetInt(key, "Rank") == 1; }

// Looks at map 1 alone. Null means that there is no such map or that it is not finished, and
// callers treat both alike.
DataTransfer::UserMaps::MapPointer FinishedOwnMap()
{
    const auto map = DataTransfer::UserMaps::GetMapData(1);
    return map && map->IsFinished() ? map : nullptr;
}

} // namespace

// The table is built on the first call and shared afterwards. Names are plain strings, so renaming
// a class does not change the name paired with it. LevelTask is absent because it serves only as a
// base.
const std::vector<RecordSubtype<SoftTask>>& SoftTask::Subtypes()
{
    using Kind = RecordSubtype<SoftTask>;
    static const std::vector<Kind> kinds{
        Kind::Of<BattleRoyaleSoftTask>("SoftTasks.BattleRoyaleSoftTask"),
        Kind::Of<BuyGun>("SoftTasks.BuyGun"),
        Kind::Of<ChangeWeaponsInAllSlots>("SoftTasks.ChangeWeaponsInAllSlots"),
        Kind::Of<CompleteEveryMode>("SoftTasks.CompleteEveryMode"),
        Kind::Of<DailyBlock>("SoftTasks.DailyBlock"),
        Kind::Of<GetFullArmorSet>("SoftTasks.GetFullArmorSet"),
        Kind::Of<GetPlaceInMode>("SoftTasks.GetPlaceInMode"),
        Kind::Of<GetSpecificItem>("SoftTasks.GetSpecificItem"),
        Kind::Of<GoToWeb>("SoftTasks.GoToWeb"),
        Kind::Of<MarathonTask>("SoftTasks.MarathonTask"),
        Kind::Of<ReachLevel>("SoftTasks.ReachLevel"),
        Kind::Of<UpgradeArmor>("SoftTasks.UpgradeArmor"),
        Kind::Of<UpgradeBattleRoyalePrint>("SoftTasks.UpgradeBattleRoyalePrint"),
        Kind::Of<UpgradeGun>("SoftTasks.UpgradeGun"),
        Kind::Of<UpgradeSpecificArmor>("SoftTasks.UpgradeSpecificArmor"),
        Kind::Of<WinArenaWaves>("SoftTasks.WinArenaWaves"),
        Kind::Of<WinInMode>("SoftTasks.WinInMode"),
        Kind::Of<WinOnMap>("SoftTasks.WinOnMap"),
    };
    return kinds;
}

std::string BattleRoyaleSoftTask::GetLocalizedTitle() const
{
    // These two types are not tied to battle royale alone, so their titles go without its mark.
    const bool anyMode = type == Type::GetBattleChest || type == Type::CompleteEveryMode;
    return anyMode ? SoftTask::GetLocalizedTitle() : MarkRoyale(Text());
}

// The base goes first, and kinds derived from this one call it in turn, so desiredLvl is described
// in one place for all of them.
void LevelTask::Describe(RecordFields& fields)
{
    SoftTask::Describe(fields);
    fields.Add("desiredLvl", desiredLvl);
}

void BuyGun::AddProgress(int value, const Extras&)
{
    // The value is a threshold and is never added. With desiredLvl 5, a weapon that opens at 4 is
    // ignored and one that opens at 5 counts as one; 0 or less accepts every purchase.
    if (desiredLvl <= 0 || value >= desiredLvl)
        CountOne();
}

// A level of 0 or 1 is no real condition, so the title is then shown without a number.
std::string BuyGun::GetLocalizedTitle() const { return desiredLvl >= 2 ? Fill(Text(), desiredLvl) : Text(); }

// Recounts from zero, so putting a first weapon back lowers the progress. Each comparison adds 0
// or 1, and both arrays are indexed by slot.
void ChangeWeaponsInAllSlots::CheckUserGuns()
{
    progressCurrent = 0;
    for (size_t slot = 0; slot < WeaponData::SLOT_COUNT; ++slot)
        progressCurrent += WeaponData::Instance().currentWeapons[slot] != WeaponData::DEFAULT_GUNS[slot];
}

void ChangeWeaponsInAllSlots::AddProgress(int, const Extras&)
{
    CheckUserGuns();
    // CheckUserGuns has already written the field. Passing the number on sends the report through
    // the same setter that other kinds use.
    SetProgress(progressCurrent);
}

CompleteEveryMode::CompleteEveryMode()
{
    type = Type::CompleteEveryMode;
    progressWin = std::size(neededModes);
}

// The modes already won must be kept with the progress; without them a mode won before a reload
// would count a second time.
void CompleteEveryMode::Describe(RecordFields& fields)
{
    SoftTask::Describe(fields);
    fields.Add("winnedModes", winnedModes);
}

void CompleteEveryMode::AddProgress(int value, const Extras&)
{
    // Set again on each report, so a quest restored with another target follows the present list
    // of six modes.
    progressWin = std::size(neededModes);
    // Modes outside the list and repeated ones are dropped. Reports of 4, 4, 9 and -2 leave the
    // progress at 2.
    if (std::ranges::count(neededModes, value) == 0 || std::ranges::count(winnedModes, value) > 0)
        return;
    winnedModes.push_back(value);
    CountOne();
}

// Complete without further setup: the block list creates these directly and adds just id, level
// and prize.
DailyBlock::DailyBlock()
{
    type = Type::DailyBlock;
    level = 1;
    progressWin = 3;
    localization = "1012";
}

void DailyBlock::AddProgress(int value, const Extras& extras)
{
    SoftTask::AddProgress(value, extras);
    // The block advances only once the reward is granted. If GetReward fails, completedDailyBlocks
    // stays and the same block remains current.
    if (!IsReady() || !GetReward(false))
        return;
    ++SoftTaskController::Instance().data.completedDailyBlocks;
    const Ref<DateManager> timers = DateManager::Instance();
    // The prize window opens later, from a timer. The prize is captured by value, so the callback
    // does not depend on this quest still existing.
    timers->SetTimeCounter(3, {timers, [prize = GetPrize()] { PrizeManager::Show(prize); }});
}

void GetFullArmorSet::Describe(RecordFields& fields)
{
    LevelTask::Describe(fields);
    fields.Add("needLegendary", needLegendary);
}

void GetFullArmorSet::AddProgress(int, const Extras& extras)
{
    const std::string key = At(extras, 0).AsText();
    // Rank and level are tested on the reported piece; the other pieces only have to share its set
    // name.
    if ((needLegendary && !IsLegendary(key)) || GDEGetInt(key, "Level") < desiredLvl)
        return;
    // The reported key is skipped, so the result is the same whether or not the piece is already
    // in the list. Three others plus this one make the set of four.
    const auto otherPieces = std::ranges::count_if(UserArmors::Instance().ArmorsArray(), [&](const std::string& owned) {
        return owned != key && GDEGetString(owned, "SetName") == GDEGetString(key, "SetName");
    });
    if (otherPieces >= 3)
        CountOne();
}

std::string GetFullArmorSet::GetLocalizedTitle() const { return desiredLvl >= 2 ? Fill(Text(), desiredLvl) : Text(); }

void GetPlaceInMode::Describe(RecordFields& fields)
{
    SoftTask::Describe(fields);
    fields.Add("Mode", Mode).Add("PlaceForWin", PlaceForWin);
}

void GetPlaceInMode::AddProgress(int value, const Extras& extras)
{
    const int place = At(extras, 0).AsInt();
    Log::Info(
        "modeGame:{} == {}{}", value, Mode, extras.empty() ? "" : FormatText("  data:{0}<={1}", place, PlaceForWin));
    // Lower places are better: PlaceForWin 3 accepts places 1 to 3. Without extras there is no
    // place to judge, so the report does not count.
    if ((value == Mode || Mode == 0) && !extras.empty() && place <= PlaceForWin) {
        Log::Info("Progress");
        CountOne();
    }
    Log::Info("Fail");
}

std::string GetPlaceInMode::GetLocalizedTitle() const
{
    const std::string title = BattleRoyaleSoftTask::GetLocalizedTitle();
    return localization == "1250" ? Fill(title, PlaceForWin) : title;
}

// Looks for the word anywhere in the id, and the first match in table order wins. An id with none
// of the four words gives NONE.
GetSpecificItem::ItemType GetSpecificItem::GetArmorItemType(std::string_view itemId)
{
    constexpr std::pair<std::string_view, ItemType> parts[] = {{"Head", ItemType::ARMOR_HEAD},
        {"Body", ItemType::ARMOR_BODY}, {"Arms", ItemType::ARMOR_ARMS}, {"Legs", ItemType::ARMOR_LEGS}};
    for (const auto& [word, part] : parts) {
        if (Contains(itemId, word))
            return part;
    }
    return ItemType::NONE;
}

// The positions are a contract with AddProgress, which reads key, kind and chest flag from 0, 1
// and 2. Change both together.
Extras GetSpecificItem::Report(const std::string& key, ItemType kind, bool fromChest)
{
    return {key, static_cast<int>(kind), fromChest};
}

void GetSpecificItem::Describe(RecordFields& fields)
{
    LevelTask::Describe(fields);
    fields.Add("itemType", itemType).Add("legendary", legendary).Add("fromChest", fromChest);
}

void GetSpecificItem::AddProgress(int, const Extras& extras)
{
    const std::string key = At(extras, 0).AsText();
    const auto kind = static_cast<ItemType>(At(extras, 1).AsInt());
    // Weapons and other items keep their level under different configuration keys, so the kind has
    // to be read first.
    const int itemLevel = GDEGetInt(key, kind == ItemType::GUN ? "LevelToOpen" : "Level");
    // Apart from ALL, the kind must match exactly: a quest for ARMOR is not advanced by a report
    // of ARMOR_HEAD.
    if ((itemType != ItemType::ALL && itemType != kind) || itemLevel < desiredLvl)
        return;
    // Both flags only narrow the quest. When fromChest is unset, chest items count as well as
    // others.
    if ((!fromChest || At(extras, 2).AsBool()) && (!legendary || IsLegendary(key)))
        CountOne();
}

QuestPlace GetSpecificItem::GetPadType() const
{
    // Checked before fromChest, so a battle royale item leads to its own shop even if it must come
    // from a chest.
    if (IsForRoyale())
        return QuestPlace::BattleRoyaleShop;
    return fromChest ? QuestPlace::Chest : QuestPlace::Shop;
}

std::string GetSpecificItem::GetLocalizedTitle() const
{
    if (IsForRoyale())
        return MarkRoyale(Text());
    return itemType == ItemType::ARMOR_BODY ? FormatText(Text(), desiredLvl) : Fill(Text(), desiredLvl);
}

void GoToWeb::Describe(RecordFields& fields)
{
    SoftTask::Describe(fields);
    fields.Add("url", url);
}

void GoToWeb::AddProgress(int value, const Extras& extras)
{
    if (At(extras, 0).AsText() != url)
        return;
    // Progress is recorded before the link opens, so it is in place when the player leaves the
    // game.
    SoftTask::AddProgress(value, extras);
    Device::OpenLink(url);
}

MarathonTask::MarathonTask()
{
    type = Type::MarathonTask;
    progressWin = 1;
}

void ReachLevel::AddProgress(int value, const Extras&)
{
    // At or above, so a player who jumps past the level still finishes: with desiredLvl 7, a
    // report of 8 counts.
    if (value >= desiredLvl)
        CountOne();
}

int UpgradeArmor::CountUpgradedPieces() const
{
    return UserArmors::Instance().CountUserArmorOfLevelUpgrade(desiredLvl);
}

void UpgradeArmor::AddProgress(int, const Extras&)
{
    // Without a level each report adds one, so three upgrades of one piece give 3. With a level
    // the total is replaced by a fresh count of pieces, and repeated reports cannot inflate it.
    SetProgress(desiredLvl < 1 ? progressCurrent + 1 : CountUpgradedPieces());
}

// The level is filled in first. Two of the texts also show the target, one in place of "$" and the
// other through FormatText.
std::string UpgradeArmor::GetLocalizedTitle() const
{
    const std::string title = Fill(Text(), desiredLvl);
    if (localization == "0980")
        return Replace(title, "$", ToText(progressWin));
    return localization == "1261" ? FormatText(title, progressWin) : title;
}

void UpgradeBattleRoyalePrint::Describe(RecordFields& fields)
{
    SoftTask::Describe(fields);
    fields.Add("NeededUpgradeData", NeededUpgradeData);
}

void UpgradeBattleRoyalePrint::AddProgress(int value, const Extras&)
{
    // Only the first number of NeededUpgradeData is the goal. An empty list makes it 0, which any
    // level from 0 up meets.
    if (value >= NeededLevel())
        CountOne();
}

std::string UpgradeBattleRoyalePrint::GetLocalizedTitle() const
{
    const std::string title = BattleRoyaleSoftTask::GetLocalizedTitle();
    return localization == "1253" ? Fill(title, NeededLevel()) : title;
}

void UpgradeGun::AddProgress(int value, const Extras&)
{
    // As with weapon purchases, 0 or less accepts every upgrade. Each report that meets the level
    // adds one, even for a weapon counted before.
    if (desiredLvl <= 0 || value >= desiredLvl)
        CountOne();
}

// What is filled in depends on the text: "0959" shows the level, "0987" the level and the target,
// "0999" the target alone.
std::string UpgradeGun::GetLocalizedTitle() const
{
    if (localization == "0959")
        return Fill(Text(), desiredLvl);
    if (localization == "0987")
        return Replace(Fill(Text(), desiredLvl), "$", ToText(progressWin));
    return localization == "0999" ? Fill(Text(), progressWin) : Text();
}

void UpgradeSpecificArmor::Describe(RecordFields& fields)
{
    LevelTask::Describe(fields);
    fields.Add("ArmorLevel", ArmorLevel);
}

void UpgradeSpecificArmor::AddProgress(int value, const Extras& extras)
{
    // Decides only whether the report concerns this quest; UpgradeArmor then decides how it
    // counts. A report without extras is dropped, even when ArmorLevel is 0.
    if (!extras.empty() && extras.front().AsInt() == ArmorLevel)
        UpgradeArmor::AddProgress(value, extras);
}

std::string UpgradeSpecificArmor::GetLocalizedTitle() const
{
    if (localization != "1255" && localization != "1274")
        return UpgradeArmor::GetLocalizedTitle();
    // Fill handles the level first, then FormatText gets ArmorLevel as its first argument. The
    // second is the upgrade level for "1255" and the target for "1274".
    return FormatText(Fill(Text(), desiredLvl), ArmorLevel, localization == "1255" ? desiredLvl : progressWin);
}

void WinArenaWaves::Describe(RecordFields& fields)
{
    SoftTask::Describe(fields);
    fields.Add("desiredWave", desiredWave);
}

void WinArenaWaves::AddProgress(int value, const Extras&)
{
    if (value >= desiredWave)
        CountOne();
}

void WinInMode::Describe(RecordFields& fields)
{
    SoftTask::Describe(fields);
    fields.Add("desiredMode", desiredMode);
}

void WinInMode::AddProgress(int value, const Extras&)
{
    // The value is a mode number, not an amount, so each matching report is worth one win.
    if (value == desiredMode)
        CountOne();
}

void WinOnMap::Describe(RecordFields& fields)
{
    SoftTask::Describe(fields);
    fields.Add("mapName", mapName).Add("onMyMap", onMyMap);
}

void WinOnMap::AddProgress(int value, const Extras& extras)
{
    if (At(extras, 0).AsText() != mapName)
        return;
    // For the player's own map, the room's map name must also equal that of the finished map. An
    // unnamed map is compared as an empty name.
    if (onMyMap && (!FinishedOwnMap() || FinishedOwnMap()->mapName.value_or("") != At(extras, 1).AsText()))
        return;
    // Unlike most kinds here, the reported value is an amount and is added as it stands.
    SetProgress(progressCurrent + value);
}

QuestPlace WinOnMap::GetPadType() const
{
    if (!onMyMap)
        return mapName == "Builder" ? QuestPlace::CustomMapsBattle : QuestPlace::OnlineBattle;
    // With no finished map there is nothing to play on, so the player is sent to the editor first.
    if (!FinishedOwnMap())
        return QuestPlace::MapEditor;
    Log::Info("Selected pad type: MyMapBattle");
    return QuestPlace::MyMapBattle;
}

std::string WinOnMap::GetLocalizedTitle() const
{
    // This text is followed by the map's own localized name, whose text key comes from the map's
    // configuration entry.
    if (localization == "0537")
        return MarkOnline(Text() + " " + Texts::Get(GDEGetString(mapName, "LocalizationKey")));
    return MarkOnline(localization == "1004" ? Fill(Text(), progressWin) : Text());
}

} // namespace SoftTasks
