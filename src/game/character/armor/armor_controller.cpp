/*
 * Builds a catalogue of armour pieces and sets from the game data, and tracks two loadouts: what
 * is worn and what was chosen. Outside a battle a choice is worn, saved and sent at once; during
 * one only `newSet` changes, and `ArmorChanged` marks it as waiting until `ApplyNewSet`. Readers
 * go through `curSet()`, which passes `_curSet` through the sales. The worn set is then turned
 * into global maxima, coefficients and armed perks, and only after that can current armour and
 * health be set as a share of those maxima.
 */
#include "game/character/armor/armor_controller.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/character/armor/armor_wearer.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/match/network_controller.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/user_armors.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/shop/sales/user_item_sale.h"
#include "game/ui/hud/bars.h"
#include "platform/base/enum_names.h"
#include "platform/scene/world.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"

#include <algorithm>

using namespace PropManager;

namespace ArmorSystem {
namespace {

// The higher jump needs two worn pieces of one set; see `ArmorSet::isHalf`.
constexpr float usualJump = 0.8f, jumpWithPair = 1.5f; ///< Metres.

struct Catalogue {
    ArmorController::Pieces pieces, royalePieces;
    std::vector<ArmorSetItem> sets;
};

Catalogue ReadCatalogue()
{
    Catalogue read;
    for (const std::string& key : GameData::Keys("ArmorSets")) {
        read.sets.push_back(
            {key, GDEGetString(key, "LocKey"), static_cast<ItemPerks::Perk::Type>(GDEGetInt(key, "Perk")),
                GDEGetInt(key, "BonusHalf"), GDEGetInt(key, "BonusFull")});
    }
    // `emplace_back` returns the stored pointer, so the price is written into the catalogue's own
    // piece.
    for (const std::string& key : GameData::Keys("Armor"))
        read.pieces.emplace_back(std::make_shared<ArmorItem>(key))->price = Price::GetPrice(key);
    for (const std::string& key : GameData::Keys("BR_Armor")) {
        const auto piece = read.royalePieces.emplace_back(std::make_shared<ArmorItem>(key));
        // The constructor has filled in points for the owned armour level. In the royale the
        // blueprint's upgrade level counts instead, so they are overwritten here.
        piece->armorPoints = TruncateToInt(
            GDEGetProperty(key, "AP", BattleRoyale::BlueprintController::Instance().GetUpgradeLevel(piece->ItemId)));
    }
    return read;
}

/// Read at the first use in a world, and gone with it: the royale's pieces depend on the player's blueprints.
Catalogue& Loaded()
{
    struct Read final : System {
        Catalogue catalogue = ReadCatalogue();
    };
    return World::Use<Read>().catalogue;
}

} // namespace

// `Find` and `ArmorSet::GetItemInSlot` search this list, so the same set names can resolve to
// other pieces, or to none, once the mode changes.
const ArmorController::Pieces& ArmorController::AllArmor()
{
    return ModeController::isBattleRoyale ? BRArmor() : Loaded().pieces;
}

const ArmorController::Pieces& ArmorController::BRArmor() { return Loaded().royalePieces; }
const std::vector<ArmorSetItem>& ArmorController::AllArmorSets() { return Loaded().sets; }
// Replaces the vectors as a whole: references to the old elements and pointers from
// `ArmorSetItem::Find` end here. A piece still held by a shared pointer lives on, but no longer
// compares equal to its successor in the new catalogue.
void ArmorController::LoadArmorList() { Loaded() = ReadCatalogue(); }

std::shared_ptr<ArmorItem> ArmorController::Find(std::string_view key)
{
    const auto found = std::ranges::find(AllArmor(), key, &ArmorItem::ItemId);
    return found == AllArmor().end() ? nullptr : *found;
}

int ArmorController::GetArmorLevel(std::string_view key)
{
    const std::shared_ptr<UserArmor> piece = UserArmors::Instance().GetArmorByName(key);
    return piece ? piece->level : 0;
}

std::string ArmorController::BonusLocalizationKey(ArmorItem::Bonus bonus)
{
    return bonus == ArmorItem::Bonus::HP ? "0682" : bonus == ArmorItem::Bonus::SPEED ? "0683" : "";
}

void ArmorController::OnCreate()
{
    PersistentSingleton::OnCreate();
    // From here on a changed item gets its points worked out again without a new reading of the
    // catalogue.
    Events::onItemChanged.Subscribe(this, &ArmorController::UpdateArmor);
}

void ArmorController::Init()
{
    ArmorChanged = false;
    // The pieces' armour points depend on the owned levels, so those are read first.
    LoadArmorData();
    LoadArmorList();
}

void ArmorController::LoadArmorData()
{
    UserArmors::Instance().LoadFromPrefs();
    ArmorData::Instance().LoadFromPrefs();
    // Read only after `ArmorData` has loaded. Both sets start alike, so the first choice builds on
    // what is worn.
    newSet = _curSet = ArmorData::Instance().GetUsedSet();
}

void ArmorController::SaveArmorData()
{
    const ArmorSet worn = curSet();
    // `Use` looks each name up among the "Armor" records, so a name without such a record leaves
    // its slot empty in the stored loadout. It has to come before `SaveToPrefs`, which writes what
    // `Use` left.
    ArmorData::Instance().Use(worn.setHead, worn.setBody, worn.setArms, worn.setLegs);
    UserArmors::Instance().SaveToPrefs();
    ArmorData::Instance().SaveToPrefs();
}

ArmorSet ArmorController::curSet() const { return ItemSale::ArmorSale::GetCurrentSet(_curSet); }

// Slots whose name has no piece in the current mode's catalogue are left out, so the result holds
// none to four pieces, in slot order.
ArmorController::Pieces ArmorController::GetEquippedItems() const
{
    Pieces worn;
    for (const ArmorSlot slot : {ArmorSlot::Head, ArmorSlot::Body, ArmorSlot::Arms, ArmorSlot::Legs}) {
        if (const std::shared_ptr<ArmorItem> piece = curSet().GetItemInSlot(slot))
            worn.push_back(piece);
    }
    return worn;
}

void ArmorController::EquipArmor(const ArmorItem& item)
{
    std::string previous;
    if (item.slot != ArmorSlot::None) {
        // Taking a piece off leaves this preference alone, so putting the same set's piece back on
        // does not count as a change for the task below.
        previous = Preferences::GetString("Last" + EnumName(item.slot));
        Preferences::SetString("Last" + EnumName(item.slot), item.setName);
    }
    if (item.setName != previous)
        SoftTasks::Report(SoftTasks::SoftTask::Type::ChangeArmor);
    // Builds on `newSet` and not on the worn set, so choices made in one battle add up: a head of
    // set A, then a body of set B, leaves both waiting.
    Choose(newSet.With(item.slot, item.setName));
}

void ArmorController::UnEquipArmor(ArmorSlot slot) { Choose(newSet.With(slot, ArmorSet::NONE)); }

void ArmorController::Choose(const ArmorSet& set)
{
    // Written in both cases, so that outside a battle the next `With` starts from the set that is
    // now worn.
    newSet = set;
    if (ModeController::IsInBattle)
        ArmorChanged = true;
    else
        ReplaceCurrentSet(set);
}

// Leaves `newSet` and the stored loadout as they are, so the next `ApplyNewSet` replaces what was
// put on here.
void ArmorController::EquipArmorNow(const ArmorItem& item)
{
    // Compares addresses: only the catalogue's own object counts as already worn, not a copy with
    // equal fields.
    if (curSet().GetItemInSlot(item.slot).get() == &item)
        return;
    _curSet = curSet().With(item.slot, item.setName);
    // The local character answers by redressing without a refill of armour and health.
    Events::BroadcastString(ArmorWearer::EVENT_WEAR_ARMOR_NOW);
}

// The order matters: `SaveArmorData` reads the set through `_curSet`, and the sending is given
// only the field's name, so the new text must be stored by then.
void ArmorController::ReplaceCurrentSet(const ArmorSet& set)
{
    _curSet = set;
    SaveArmorData();
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({ArmorData::FIELD_NAME});
}

void ArmorController::ApplyNewSet()
{
    // Returns before the flag is cleared, so the real loadout goes on waiting until the royale is
    // over.
    if (ModeController::isBattleRoyale)
        return;
    ReplaceCurrentSet(newSet);
    RecalculateAndRefill();
    ArmorChanged = false;
}

void ArmorController::UndressForBattleRoyale()
{
    // After an earlier royale the real loadout is waiting already, and what is worn was only found there.
    if (!std::exchange(ArmorChanged, true))
        newSet = curSet();
    // All four slots become "None". This is not saved, so the stored loadout survives the royale.
    _curSet = {};
}

void ArmorController::UpdateArmor(const std::string& armorName)
{
    const std::shared_ptr<ArmorItem> piece = Find(armorName);
    // The event names changed items; one that is not a piece of the current mode's catalogue ends
    // here.
    if (!piece)
        return;
    // Changes the shared piece itself, so every holder of the pointer sees the new points. Unless
    // the piece is worn in a battle, the maxima follow only at the next `CalculateArmorBonus`.
    piece->armorPoints = TruncateToInt(GDEGetProperty(armorName, "AP", GetArmorLevel(armorName)));
    if (ModeController::IsInBattle && curSet().HaveArmorPart(armorName))
        RecalculateAndRefill();
}

// The maxima come first, because the two calls after it multiply them by the fraction.
void ArmorController::RecalculateAndRefill()
{
    CalculateArmorBonus();
    ChangeCurrentPlayerArmor(1);
    ChangeCurrentPlayerHealth(1);
}

// Works everything out from the worn set, so it can be repeated after any change. It leaves the
// current armour and health to the caller.
void ArmorController::CalculateArmorBonus()
{
    // Back to 1 first, since the loop below adds to these and a second call would otherwise count
    // the same pieces twice.
    speedCoeff = bonusHealthCoeff = 1;
    jumpCoeff = curSet().isHalf() ? jumpWithPair : usualJump;
    GlobalVariables::maxPlayerArmor = 0;
    NetworkController::InitGlobalParams();

    // Disarming comes before arming, so the perk of a set that was taken off does not stay on.
    ItemPerks::ArmorPerk::DisarmAll();
    for (const auto& perk : curSet().GetActivePerks())
        perk->OnArmed();

    // Shares are added, not multiplied: health pieces of 0.05 and 0.1 give 1 + 0.05 + 0.1 = 1.15.
    for (const std::shared_ptr<ArmorItem>& piece : GetEquippedItems()) {
        GlobalVariables::maxPlayerArmor += static_cast<float>(piece->armorPoints);
        if (piece->bonus == ArmorItem::Bonus::SPEED)
            speedCoeff += piece->bonusCoeff;
        else if (piece->bonus == ArmorItem::Bonus::HP)
            bonusHealthCoeff += piece->bonusCoeff;
    }
    // Multiplies in place, so the plain maximum must be in `maxPlayerHealth` by now: 100 with a
    // coefficient of 1.15 becomes 115. The set-up above therefore has to stay ahead of this line.
    GlobalVariables::maxPlayerHealth *= bonusHealthCoeff;
    HPBar::UpdateHPBar();
}

// Needs an up-to-date maximum: 0.5 of a maximum of 80 sets 40.
void ArmorController::ChangeCurrentPlayerArmor(float fraction)
{
    GlobalVariables::SetPlayerArmor(GlobalVariables::maxPlayerArmor * fraction);
    HPBar::UpdateHPBar();
}

void ArmorController::ChangeCurrentPlayerHealth(float fraction)
{
    GlobalVariables::SetPlayerHealth(GlobalVariables::maxPlayerHealth * fraction);
    HPBar::UpdateHPBar();
}

} // namespace ArmorSystem
