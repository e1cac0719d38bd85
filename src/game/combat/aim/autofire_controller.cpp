/*
 * Pulls and releases the trigger for the player by writing GlobalVariables::isFireAuto. OnUpdate
 * checks the weapon and casts a ray; an enemy under it starts a routine that raises the flag after
 * a delay or, for sniper scopes, after a charge shown on the HUD. Losing the enemy or a suitable
 * weapon leads to CeaseFire, which lowers the flag and stops both routines.
 */
#include "game/combat/aim/autofire_controller.h"

#include "game/character/damage/damage_getter.h"
#include "game/character/player_manager_2.h"
#include "game/combat/aim/auto_aim.h"
#include "game/combat/perks/armor_perks.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/ui/hud/interface_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "platform/base/numbers.h"
#include "platform/render/camera.h"
#include "platform/storage/preferences.h"

namespace {

void ShowGauge(float progress)
{
    if (const Ref<InterfaceController> hud = InterfaceController::instance())
        hud->SniperRifleLoading(progress);
}

} // namespace

void AutofireController::LoadStateFromPrefs() { activated = Preferences::GetBool(PREFS_NAME); }

void AutofireController::SaveStateToPrefs(bool on)
{
    Preferences::SetBool(PREFS_NAME, on);
    activated = on;
}

void AutofireController::Describe(Fields& fields) { fields.Add("mask", mask); }

void AutofireController::OnCreate()
{
    LoadStateFromPrefs();
    Events::onMyPlayerDeath.Subscribe(this, [] { LoadStateFromPrefs(); });
    // Missing or unreadable text gives 0, which means no wait in RifleTimer.
    AutoFireDelay = TryParseFloat(PropManager::GetConfigurationString("AutoFireDelay")).value_or(0);
}

bool AutofireController::WeaponPass()
{
    const Ref<Weapon> weapon = Weapon::InHand();
    return weapon && weapon->autoFire && MenuController::Instance && MenuController::OpenedMenuCount() == 0;
}

void AutofireController::OnUpdate()
{
    // WeaponPass also guards the dereference of the weapon in hand further down.
    if (GlobalVariables::isDead || !activated || !WeaponPass())
        return CeaseFire();
    timer -= Time::Delta();
    const Ref<Camera> camera = Camera::Main();
    if (timer > 0 || !camera)
        return;

    const Weapon& weapon = *Weapon::InHand();
    const bool sniper = weapon.Controller->IsSniperScope;
    if ((sniper && !weapon.IsScopeEnabled) || !AimsAtEnemy(*camera, weapon))
        return CeaseFire();
    // The interval is not set on this path, so a sniper's aim is tested every frame and the charge
    // ends as soon as the aim slips.
    if (sniper) {
        if (!_sniperTimer)
            _sniperTimer = Run(SniperTimer());
        return;
    }
    if (!_rifleTimer && !GlobalVariables::isFireAuto)
        _rifleTimer = Run(RifleTimer());
    // While on target, other weapons cast the ray about ten times a second, and the trigger keeps
    // its state in between.
    timer = 0.1f;
}

bool AutofireController::AimsAtEnemy(const Camera& camera, const Weapon& weapon) const
{
    const PlayerManager_2& player = *weapon.Player;
    const float distance = weapon.Controller->AttackDistance;
    const float reach = weapon.IsScopeEnabled ? 1.5f * distance : distance;
    const bool shortRange = distance < 3 && player.camera_mode == PlayerManager_2::THIRD_PERSON;
    const Ray ray = shortRange ? Ray{player.Object().Position() + Axis::up, player.Object().Forward()}
                               : camera.ScreenRay(AutoAim::GetAimPoint());
    // An attack distance of 100 through a scope reaches 150, so the ray is (0.8 + 150) * 2 = 301.6
    // long. An unscoped distance of 2 in third person gives 2.3, measured from the player and not
    // from the camera.
    const float length = ((shortRange ? 0.3f : 0.8f) + reach) * (reach >= 3 ? 2.f : 1.f);
    const std::optional<RayHit> hit = CastShot(ray, length, mask, &player.Object());
    const Ref<DamageGetter> zone = hit ? hit->object->Get<DamageGetter>() : nullptr;
    return zone && zone->IsEnemy();
}

void AutofireController::CeaseFire()
{
    GlobalVariables::isFireAuto = false;
    // A delay still running would otherwise raise the flag after the enemy is lost.
    _sniperTimer.Stop();
    _rifleTimer.Stop();
    ShowGauge(0);
}

Routine AutofireController::RifleTimer()
{
    if (AutoFireDelay > 0)
        co_await Seconds(AutoFireDelay);
    GlobalVariables::isFireAuto = true;
}

Routine AutofireController::SniperTimer()
{
    const float speed = ItemPerks::ArmorPerk::Product(&ItemPerks::FastEye::GetSpeedCoef);
    // At speed 1 the charge takes one second, at speed 2 half a second.
    for (float progress = 0; progress < 1;) {
        progress += Time::Delta() * speed;
        ShowGauge(progress);
        co_await NextFrame();
    }
    ShowGauge(0);
    GlobalVariables::isFireAuto = true;
}
