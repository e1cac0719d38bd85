/*
 * Holds the shared perk objects and the life cycle that gun and armour perks build on. Perks are
 * looked up by the type number in an item's record, and their figures are read from the perk's own
 * record at each call. Arming starts a regular update and subscribes to events; disarming takes
 * both back and may be repeated. Routines run on the `DateManager`, because perks are not
 * components of the scene.
 */
#include "game/combat/perks/perk.h"

#include "game/character/armor/armor_controller.h"
#include "game/combat/perks/armor_perks.h"
#include "game/combat/perks/gun_perks.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/time/date_manager.h"
#include "game/match/virtual_player.h"
#include "game/ui/hud/bars.h"
#include "platform/base/enum_names.h"
#include "platform/base/guid.h"
#include "platform/base/numbers.h"
#include "platform/realtime/room_client.h"
#include "platform/render/content/picture.h"
#include "platform/storage/texts.h"

namespace ItemPerks {
namespace {

Routine UpdateRegularly(Ref<Perk> perk)
{
    // The first update comes without a wait, and the reference is tested again after each pause,
    // before the perk is used.
    while (perk) {
        perk->OnUpdate();
        co_await Seconds(Perk::UPDATE_TIME);
    }
}

Routine RunLater(float seconds, Callback<> action)
{
    co_await RealSeconds(seconds);
    action();
}

template <class Family>
std::shared_ptr<Family> PerkOf(std::string_view item)
{
    const auto found = PerkList::All().find(static_cast<Perk::Type>(PropManager::GDEGetInt(item, "Perk")));
    const auto perk = found == PerkList::All().end() ? nullptr : std::dynamic_pointer_cast<Family>(found->second);
    // An unknown type, or a perk of the other family, yields a new plain object, so callers need
    // not test for null.
    return perk ? perk : std::make_shared<Family>();
}

} // namespace

const std::map<Perk::Type, std::shared_ptr<Perk>>& PerkList::All()
{
    // Never destroyed, as weapons may still be disarmed while the process ends.
    static const auto* const _all = [] {
        auto* perks = new std::map<Perk::Type, std::shared_ptr<Perk>>{{Perk::Type::None, std::make_shared<Perk>()}};
        for (const auto& family : {MakeGunPerks(), MakeArmorPerks()}) {
            for (const std::shared_ptr<Perk>& perk : family)
                perks->emplace(perk->type(), perk);
        }
        return perks;
    }();
    return *_all;
}

std::string Perk::RecordKey() const { return "ItemPerk_" + ToText(static_cast<int>(_type)); }
float Perk::Value() const { return PropManager::GDEGetFloat(RecordKey(), "Value"); }
float Perk::ExtraValue() const { return PropManager::GDEGetFloat(RecordKey(), "ExtraValue"); }
float Perk::TimeInSeconds() const { return PropManager::GDEGetFloat(RecordKey(), "Time"); }
std::string Perk::GetLocalizedTitle() const { return Texts::Get(RecordKey() + "Title"); }
std::string Perk::GetLocalizedDescription() const { return Texts::Get(EnumName(_type) + "Description"); }

std::shared_ptr<Texture> Perk::Icon() const
{
    return _type == Type::None ? nullptr : FindPicture(std::string(iconPath()) + ToText(static_cast<int>(_type)));
}

RoutineHandle Perk::Host(Routine routine)
{
    const Ref<DateManager> host = DateManager::Instance();
    // Without a `DateManager` the routine does not run and the handle is empty, though the events
    // subscribed in `OnArmed` still arrive.
    return host ? host->Run(std::move(routine)) : RoutineHandle();
}

void Perk::OnArmed()
{
    if (_type == Type::None)
        return;
    // Named with its class to bypass the overrides: `GunPerkWithFx` has already put its glow on by
    // now, and a virtual call would strip it. It also keeps a second arming from doubling the
    // updates and subscriptions.
    Perk::OnDisarmed();
    _updateRoutine = Host(UpdateRegularly(this));
    Events::OnPlayerKill.Subscribe(
        this, [this](const VirtualPlayerPtr& killer, const VirtualPlayerPtr&, const std::string& weapon) {
            // The killer's id is the room number as text. `CountsKillWith` then lets a gun perk
            // ignore kills made with a weapon that has another perk.
            if (killer && killer->Id == ToText(RoomClient::LocalPlayer()->number) && CountsKillWith(weapon))
                OnKill();
        });
}

// Covers the events that derived perks subscribe to as well, so a perk that uses a further event
// needs a line here. A pending `DoAfterTime` goes on.
void Perk::OnDisarmed()
{
    _updateRoutine.Stop();
    Events::OnPlayerKill.Unsubscribe(this);
    Events::onMyPlayerDeath.Unsubscribe(this);
    Events::onMyPlayerDamaged.Unsubscribe(this);
    Events::onArmorChanged.Unsubscribe(this);
    Events::onWeaponAmmoChanged.Unsubscribe(this);
}

void Perk::DoAfterTime(std::function<void()> action)
{
    _doAfterTimeRoutine.Stop();
    _doAfterTimeRoutine = Host(RunLater(TimeInSeconds(), {this, std::move(action)}));
}

std::shared_ptr<GunPerk> GunPerk::GetByGunName(std::string_view weaponName) { return PerkOf<GunPerk>(weaponName); }
// Compares types and not pointers, since the lookup may return a newly made object.
bool GunPerk::CountsKillWith(const std::string& weaponName) const { return GetByGunName(weaponName)->type() == type(); }

void GunPerk::OnDisarmed()
{
    Perk::OnDisarmed();
    infiniteBullets = false;
}

std::shared_ptr<ArmorPerk> ArmorPerk::GetBySetName(std::string_view setName) { return PerkOf<ArmorPerk>(setName); }

std::vector<std::shared_ptr<ArmorPerk>> ArmorPerk::ActivePerks()
{
    return ArmorSystem::ArmorController::Instance()->curSet().GetActivePerks();
}

float ArmorPerk::GetFullDamageCoef(std::string_view weaponName)
{
    // Coefficients multiply: 0.7 and 0.5 let 0.35 of the damage through, and a single 0 cancels
    // it. With no active perks the result is 1.
    float product = 1;
    for (const std::shared_ptr<ArmorPerk>& perk : ActivePerks())
        product *= perk->GetDamageCoef(weaponName);
    return product;
}

void ArmorPerk::DisarmAll()
{
    // Goes through the whole list and not just the active perks, so perks of a set no longer worn
    // are disarmed too. The virtual call lets them remove their multipliers.
    for (const auto& [type, perk] : PerkList::All()) {
        if (std::dynamic_pointer_cast<ArmorPerk>(perk))
            perk->OnDisarmed();
    }
}

float ArmorPerk::GetValue() const
{
    const ArmorSet worn = ArmorSystem::ArmorController::Instance()->curSet();
    // The full bonus is tested first and takes `ExtraValue` in place of `Value`, not on top of it.
    // With neither bonus the result is 0, which turns formulas such as 1 + value / 100 into a
    // neutral 1. The armour controller must exist.
    return worn.HaveFullBonus(type()) ? ExtraValue() : worn.HaveHalfBonus(type()) ? Value() : 0;
}

std::string ArmorPerk::GetLocalizedPower() const { return Texts::Get(EnumName(type()) + "Power"); }

void ArmorPerk::OnArmed()
{
    Perk::OnArmed();
    uid = "_" + Guid::New().ToString();
    // These follow `Perk::OnArmed`, which would drop them if they came earlier.
    Events::onMyPlayerDeath.Subscribe(this, &ArmorPerk::OnPlayerDeath);
    Events::onMyPlayerDamaged.Subscribe(this, &ArmorPerk::OnGetDamage);
}

void HealPlayer(float amount)
{
    using namespace GlobalVariables;
    // Healing stops at full health: 95 of 100 plus 10 gives 100.
    SetPlayerHealth(Clamp(playerHealth() + amount, 0, maxPlayerHealth));
    HPBar::UpdateHPBar();
}

bool IsPlayerHurt()
{
    // A dead player does not count as hurt, so perks that ask here first do not heal the dead.
    return !GlobalVariables::isDead && GlobalVariables::playerHealth() < GlobalVariables::maxPlayerHealth;
}

} // namespace ItemPerks
