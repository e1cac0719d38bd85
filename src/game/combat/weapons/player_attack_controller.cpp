/*
 * Wraps one SmartFloat, shared by the whole process and starting at 1, whose multipliers are keyed
 * by text; the enum overloads use the enumerator's name as the key, so the event handlers can drop
 * whole groups by a part of that name.
 */
#include "game/combat/weapons/player_attack_controller.h"

#include "game/combat/hud/inventory_slot.h"
#include "game/core/events.h"
#include "game/core/util/smart_float.h"
#include "platform/base/enum_names.h"

namespace PlayerAttackController {
namespace {

void OnWeaponChanged() { RemoveModsContains("GUN_PERK"); }

// Armor perk multipliers outlast a change of weapon and are dropped here.
void OnGameEnds()
{
    RemoveModsContains("GUN_PERK");
    RemoveModsContains("ARMOR_PERK");
}

Quellbrook::SmartFloat& Coefficient()
{
    // The initializer runs once, on first use, so the events are subscribed a single time.
    static Quellbrook::SmartFloat coefficient = [] {
        for (Event<>* end : {&Events::onMyPlayerDeath, &Events::OnMatchAbandoned, &Events::OnMatchCompleted})
            end->Subscribe(Tracked::Process(), OnGameEnds);
        InventorySlot::onSelect.Subscribe(Tracked::Process(), OnWeaponChanged);
        return Quellbrook::SmartFloat(1);
    }();
    return coefficient;
}

} // namespace

void SetMod(AttackMods type, float amount) { SetMod(EnumName(type), amount); }
void SetMod(std::string_view uid, float amount) { Coefficient().SetMultiplier(uid, amount); }
void RemoveMod(AttackMods type) { RemoveMod(EnumName(type)); }
void RemoveMod(std::string_view uid) { Coefficient().RemoveMod(uid); }
void RemoveModsContains(std::string_view keyPart) { Coefficient().RemoveModsContains(keyPart); }
float GetAttackCoef() { return Coefficient().Value(); }

} // namespace PlayerAttackController
