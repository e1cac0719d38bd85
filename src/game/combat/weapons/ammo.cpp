/*
 * Keeps bullet counts per weapon in two maps, pocket and clip, held by a system of the world, and
 * takes their limits from the game data at the weapon's upgrade level. The functions that add
 * ammunition turn away invalid weapons, write the maps and then refresh the HUD. That refresh
 * shows the weapon in hand, whichever weapon was changed. The pocket's limit is applied in
 * AddToPocket, so code that writes through Pockets() or Clips() must keep the range itself.
 */
#include "game/combat/weapons/ammo.h"

#include "game/combat/weapons/weapon.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/global_variables.h"
#include "game/player_data/items/weapon_data.h"
#include "game/ui/hud/interface_controller.h"
#include "platform/base/numbers.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace Ammo {

namespace {

struct Counts final : System {
    std::map<std::string, int> pockets, clips;
};

int Size(const std::string& weaponName, std::string_view field)
{
    return TruncateToInt(PropManager::GDEGetProperty(weaponName, field, Upgrade(weaponName)));
}

// Uses find, not operator[], so asking about an unknown weapon gives 0 and leaves no entry behind.
int CountIn(const std::map<std::string, int>& counts, const std::string& weaponName)
{
    const auto found = counts.find(weaponName);
    return found == counts.end() ? 0 : found->second;
}

bool IsMelee(const std::string& weaponName) { return PropManager::GDEGetInt(weaponName, "Slot") == Weapon::meleeSlot; }

// Holds the pocket between 0 and its maximum: with 80 of 90 in it, adding 30 stores 90 and the
// other 20 are lost.
void AddToPocket(const std::string& weaponName, int count)
{
    Pockets()[weaponName] = std::max(0, std::min(CurrentInPocket(weaponName) + count, AmmoMax(weaponName)));
}

} // namespace

std::map<std::string, int>& Pockets() { return World::Use<Counts>().pockets; }
std::map<std::string, int>& Clips() { return World::Use<Counts>().clips; }

bool InvalidWeapon(const std::string& weaponName)
{
    return GlobalVariables::InGaragePlayer() || weaponName == WeaponData::none || !GlobalVariables::myPlayer;
}

int Upgrade(const std::string& weaponName) { return PropManager::GetBlockModification(weaponName); }
int AmmoAtStart(const std::string& weaponName) { return Size(weaponName, "AmmoAtStart"); }
int ClipSize(const std::string& weaponName) { return Size(weaponName, "AmmoClip"); }
int AmmoMax(const std::string& weaponName) { return Size(weaponName, "AmmoMax"); }
int CurrentInPocket(const std::string& weaponName) { return CountIn(Pockets(), weaponName); }
int CurrentInClip(const std::string& weaponName) { return CountIn(Clips(), weaponName); }

bool HaveAmmo(const std::string& weaponName)
{
    return IsMelee(weaponName) || CurrentInPocket(weaponName) > 0 || CurrentInClip(weaponName) > 0;
}

bool NeedAmmoPack()
{
    // Clips do not count: a gun with a full pocket and an empty clip needs no pack.
    return std::ranges::any_of(WeaponData::Instance().GetAllActiveWeapons(), [](const std::string& name) {
        return !InvalidWeapon(name) && !IsMelee(name) && CurrentInPocket(name) < AmmoMax(name);
    });
}

void AddAmmo(const std::string& weaponName, int addCount)
{
    if (InvalidWeapon(weaponName))
        return;
    // With a clip size of 30, 10 in the clip and 50 added, the total is 60: the clip gets 30 and
    // the pocket 30 more. A total below the clip size leaves the pocket alone.
    const int total = (addCount == 0 ? AmmoAtStart(weaponName) : addCount) + CurrentInClip(weaponName);
    const int clipSize = ClipSize(weaponName);
    Clips()[weaponName] = std::min(total, clipSize);
    if (total >= clipSize)
        AddToPocket(weaponName, total - clipSize);
    UpdateAmmoDisplay();
}

void AddStartAmmoPack(const std::string& weaponName)
{
    if (InvalidWeapon(weaponName))
        return;
    AddToPocket(weaponName, AmmoAtStart(weaponName));
    UpdateAmmoDisplay();
}

void AddAmmoByPickup(const std::string& weaponName) { AddStartAmmoPack(weaponName); }

void AddHalfAmmo(const std::string& weaponName)
{
    if (InvalidWeapon(weaponName))
        return;
    Clips()[weaponName] = ClipSize(weaponName);
    // A start pack of 90 with a clip of 30 leaves 60 here. A pack smaller than the clip still
    // gives a full clip, and max keeps the pocket from going negative.
    Pockets()[weaponName] = std::max(0, AmmoAtStart(weaponName) - ClipSize(weaponName));
    UpdateAmmoDisplay();
}

void UpdateAmmoDisplay()
{
    const Ref<InterfaceController> hud = InterfaceController::instance();
    if (GlobalVariables::InGaragePlayer() || !GlobalVariables::myPlayer || !hud)
        return;
    const Ref<Weapon> weapon = Weapon::InHand();
    const bool shown = weapon && weapon->Controller->NeedAmmoDisplay;
    hud->SwitchAmmoDisplay(shown);
    if (!shown)
        return;

    const WeaponController& sizes = *weapon->Controller;
    const int clip = weapon->AmmoInClip(), pocket = weapon->AmmoAll();
    // Low means at most a fifth of all the weapon can hold: 24 bullets when the pocket takes 90
    // and the clip 30. The casts avoid integer division.
    const bool low = static_cast<float>(clip + pocket) / static_cast<float>(sizes.AmmoMax + sizes.ClipSize) <= 0.2f;
    hud->SetAmmoDisplay(
        sizes.AmmoMax == WeaponController::unlimitedAmmo ? "" : ToText(clip) + "/" + ToText(pocket), low);
}

} // namespace Ammo
