/*
 * Keeps the local player's speed as a base with string-keyed multipliers, and drops temporary ones
 * when the weapon changes or the match ends. The enum overloads turn the value into its name and
 * forward to the string overloads, so both forms address the same entry. The constructor makes the
 * event subscriptions, so these resets begin once the first use has created the instance.
 */
#include "game/character/player/player_speed_controller.h"

#include "game/combat/hud/inventory_slot.h"
#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "platform/base/enum_names.h"
#include "platform/base/numbers.h"

PlayerSpeedController::PlayerSpeedController()
{
    const std::string coefficient = PropManager::GetConfigurationString("CharacterSpeedCoeff");
    // Text that does not parse gives 1, which leaves the base of 6 as it is; "1.5" alone would
    // give 9.
    _valueContainer.SetMultiplier(EnumName(SpeedMods::RARUDUZE), TryParseFloat(coefficient).value_or(1));
    for (Event<>* end : {&Events::onMyPlayerDeath, &Events::OnMatchAbandoned, &Events::OnMatchCompleted})
        end->Subscribe(this, &PlayerSpeedController::OnGameEnds);
    InventorySlot::onSelect.Subscribe(this, &PlayerSpeedController::OnWeaponChanged);
}

float PlayerSpeedController::GetPlayerSpeed() { return Instance()._valueContainer.Value(); }
void PlayerSpeedController::SetMod(SpeedMods type, float amount) { SetMod(EnumName(type), amount); }

void PlayerSpeedController::SetMod(std::string_view uid, float amount)
{
    Instance()._valueContainer.SetMultiplier(uid, amount);
}

void PlayerSpeedController::RemoveMod(SpeedMods type) { RemoveMod(EnumName(type)); }
void PlayerSpeedController::RemoveMod(std::string_view uid) { Instance()._valueContainer.RemoveMod(uid); }

void PlayerSpeedController::RemoveModsContains(std::string_view keyPart)
{
    Instance()._valueContainer.RemoveModsContains(keyPart);
}

void PlayerSpeedController::OnWeaponChanged()
{
    RemoveMod(SpeedMods::MELEE);
    RemoveMod(SpeedMods::SCOPE);
    // Matches by substring, so it takes both GUN_PERK_SPRINTER and GUN_PERK_BERSERK.
    RemoveModsContains("GUN_PERK");
}

void PlayerSpeedController::OnGameEnds()
{
    OnWeaponChanged();
    RemoveMod(SpeedMods::DRONE_PARASHUTE);
    RemoveMod(SpeedMods::DAMAGE_EFFECT_POISON);
    RemoveModsContains("ARMOR_PERK");
}
