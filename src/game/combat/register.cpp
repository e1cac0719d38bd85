/*
 * Hands the combat component types to the registry, group by group. Each type is a template
 * argument, so its header has to be included above. The function keeps no state and only passes
 * types on, which means that a component added to this area also needs its name in one of the
 * lists.
 */
#include "game/combat/aim/auto_aim.h"
#include "game/combat/aim/autofire_controller.h"
#include "game/combat/aim/targetable_object.h"
#include "game/combat/effects/blocks_container.h"
#include "game/combat/effects/explosion_effects.h"
#include "game/combat/hud/consumable_button_controller.h"
#include "game/combat/hud/inventory.h"
#include "game/combat/hud/inventory_slot.h"
#include "game/combat/hud/killing_info.h"
#include "game/combat/hud/sight_controller.h"
#include "game/combat/pickups/pickups.h"
#include "game/combat/projectiles/arrow.h"
#include "game/combat/projectiles/velcro_grenade.h"
#include "game/combat/weapons/weapon_common.h"

void RegisterCombatComponents(ComponentRegistry& registry)
{
    registry.Add<WeaponController, WeaponParamsHelper, LeftHandWeapon, FlameParticleHelper>();
    // Whizzbang and StickingGrenade serve as bases and are left out; classes that derive from
    // them, such as MineGrenade, are named themselves.
    registry.Add<DontGoThroughThings, CheckCollidersObjects, Grenade, EvilGrenade, ExsplosionGrenade, VelcroGrenade,
        CannonGrenade, SphereGrenade, MineGrenade, GrenadeDamageGetter, Arrow, Leech, FlackArrow, Impulse,
        Basketball>();
    registry.Add<BlocksContainer, TimeToBlocksContainer, GunSetPrefab, GrenadeActivation, ExplosionForce,
        PhysicsExplosion, DetachOnDestroy, SetKinematicObject>();
    registry.Add<TargetableObject, TeamController, AutoAimGetter, AutoAimProxy, AutofireController>();
    registry.Add<SightController, HitLabelSpawner, KillingInfo, ConsumableButtonController, Inventory, InventorySlot,
        InventorySlotForBuild, IsContainBlocksButton>();
    registry.Add<Pickups, SceneObjectPlacer, ConsumablesController>();
}
