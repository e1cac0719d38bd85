/*
 * Fires weapons whose damage travels with a projectile, thrown by hand or launched. For the local
 * player OnUpdate leads through HandleMine to StartThrow, a timed routine that takes the round and
 * calls ThrowGrenade. Another player's copy runs ShowThrow instead, which plays the animation and
 * creates nothing. `_risePower` marks a throw in progress on both paths and blocks a second one,
 * while `rapid` spaces the local player's throws.
 */
#include "game/combat/weapons/weapon_grenade.h"

#include "game/character/input/key_input_keeper.h"
#include "game/character/player_manager_2.h"
#include "game/combat/perks/armor_perks.h"
#include "game/combat/projectiles/whizzbang.h"
#include "game/combat/weapons/ammo.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/match/panels/pause_controller.h"
#include "game/player_data/items/user_consumables.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/story/training.h"
#include "platform/animation/clip_player.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/realtime/room_client.h"
#include "platform/render/camera.h"

void WeaponGrenade::Init(Ref<Animator> characterAnimator, Ref<WeaponController> controller, Ref<PlayerManager_2> player)
{
    Weapon::Init(characterAnimator, controller, player);
    _whizzbangPath = Controller->WhizzbangPath;
    _timeToSpawnWhizzbang = Controller->TimeToSpawnWhizzbang;
    SetEnabled(ModeController::IsInBattle);
    if (IsMine())
        GlobalVariables::isFire = false;
    // Used only for throws outside online mode; online, the room creates the projectile from its
    // path.
    _grenadePrefab = LoadTemplate(_whizzbangPath);
}

void WeaponGrenade::LoadWeaponController()
{
    if (!Player)
        return;
    int consumableId = -1;
    // Consumables take their level from what the player owns. Remote copies and ordinary weapons
    // load in the base class's way.
    if (!IsMine() || !CheckIsConsumable(consumableId)) {
        Weapon::LoadWeaponController();
        return;
    }
    // One that the player does not own keeps the parameters it has.
    if (const auto owned = UserConsumables::Instance().Get(consumableId))
        Controller->LoadParamsByUpgrade(owned->level);
}

// Gives -1 as the id when the weapon has no consumable key. IsConsumable is only ever raised here,
// never cleared.
bool WeaponGrenade::CheckIsConsumable(int& consumableId)
{
    const std::optional<std::string> key = UserConsumables::GetConsumableKey(Name());
    consumableId = key ? PropManager::GDEGetInt(*key, "ItemID") : -1;
    if (key)
        IsConsumable = true;
    return key.has_value();
}

void WeaponGrenade::Armed(Ref<SceneObject> hand)
{
    Weapon::Armed(hand);
    // A throw cut short by a change of weapon could leave this set, and no further throw would
    // start.
    _risePower = false;
    rapid = -1;
    if (!IsMine())
        return;
    UpdateAim();
    Ammo::UpdateAmmoDisplay();
}

void WeaponGrenade::Disarmed(Ref<SceneObject> container, bool isMine)
{
    Weapon::Disarmed(container, isMine);
    LowerArms(isMine);
}

float WeaponGrenade::ModifiedDamage() const
{
    return Weapon::ModifiedDamage() * ItemPerks::ArmorPerk::Product(&ItemPerks::Grenader::GetGrenadeDamageCoef);
}

void WeaponGrenade::Reload()
{
    Weapon::Reload();
    if (CanReload())
        Run(Reloading());
}

void WeaponGrenade::OnUpdate()
{
    if (IsMine())
        HandleMine();
    else if (Player && Player->currWeapon.Pointer() == this)
        HandleNotMine();
}

void WeaponGrenade::HandleMine()
{
    // Pause and death also stop the cooldown, which goes on from the same value afterwards.
    if (!IsArmed || PauseController::IsPaused || Player->dead)
        return;
    if (rapid > 0)
        rapid -= Time::Delta();
    const bool busy = IsReload || _risePower;
    if (AmmoInClip() > 0) {
        if (rapid > 0)
            return;
        // An automatic reload also waits for `busy` to end, so the throw that used the last round
        // finishes first. With the reserve empty too, nothing happens.
        if (IsTriggerPulled() && !busy)
            Run(StartThrow());
    } else if (!busy && AmmoAll() > 0 && Controller->AmmoMax != WeaponController::unlimitedAmmo) {
        Reload();
    }
    if (IsDesktop && Input::KeyDown(KeyInputKeeper::GetKeyCode("Reload")) && !Input::IsTextEntryOn())
        Reload();
}

void WeaponGrenade::HandleNotMine()
{
    using namespace WeaponAnimationStates;
    if (Player->isShoot && !_risePower)
        Run(ShowThrow());
    else if (GunAnim && GunAnim->Has(IDLE_EMPTY) && GunAnim->IsPlaying(Player->IsNoAmmo() ? IDLE : IDLE_EMPTY))
        PlayGunIdle(0);
}

// With a FireRate of 0.9 and a spawn time of 0.2, the projectile leaves at 0.2 seconds, isShoot
// falls at 0.29 and `_risePower` at 0.39. The next throw still waits for `rapid`, until about 0.9.
Routine WeaponGrenade::StartThrow()
{
    rapid = Controller->FireRate;
    Player->isShoot = _risePower = true;
    ShootAnimation();
    co_await Seconds(_timeToSpawnWhizzbang);
    // The round is taken when the projectile leaves, not when the trigger is pulled.
    SetAmmoInClip(AmmoInClip() - 1);
    ThrowGrenade();
    co_await Seconds(Controller->FireRate / 10);
    Player->isShoot = false;
    co_await Seconds(Controller->FireRate / 9);
    _risePower = false;
}

Routine WeaponGrenade::ShowThrow()
{
    _risePower = true;
    ShootAnimation();
    co_await Seconds(Controller->FireRate);
    _risePower = false;
}

void WeaponGrenade::ThrowGrenade()
{
    if (ModeController::isOnline && IsConsumable && !Training::BasicTrainingInProgress())
        SoftTasks::SoftTaskController::Instance().ProgressTask(SoftTasks::SoftTask::Type::ThrowGrenade, 1);

    // A muzzle may poke through a wall; the projectile must start on this side of it.
    const Vec3 eye = Player->cam_fps->Object().Position(), muzzle = FirePoint()->Position();
    // Casts from the eye just as far as the muzzle. If something lies between, the projectile
    // starts at the eye and follows the view, since a direction worked out from the muzzle would
    // no longer fit.
    const bool blocked = Cast({eye, Normalized(muzzle - eye)}, Distance(eye, muzzle)).has_value();
    const Vec3 start = blocked ? eye : muzzle;
    const Vec3 direction = blocked ? Player->ViewDirection() : AimDirection();
    const Quat facing = Quat::Look(direction);
    const Ref<SceneObject> object = ModeController::isOnline ? RoomClient::Instantiate(_whizzbangPath, start, facing)
        : _grenadePrefab                                     ? Instantiate(_grenadePrefab, start, facing)
                                                             : nullptr;
    if (!object)
        return;

    // Only the hand grenade counts as thrown; it carries no perk and flies in an arc.
    const bool byHand = Controller->CurrentGunType == GunType::Grenade;
    Whizzbang& projectile = *object->Get<Whizzbang>();
    projectile.layerzToHit = LayersToHit;
    projectile.nameWeapon = Name();
    projectile.MyPerk = byHand ? nullptr : MyPerk();
    // Fixed at launch, so the projectile carries the damage of this moment.
    projectile.damage = ModifiedDamage();
    // For a level throw with ThrowPower 4, a hand grenade gets 12 forward and 3.6 up, while a
    // launched projectile gets 20 straight along its direction.
    object->Get<Body>()->velocity =
        (byHand ? (direction + Axis::up * 0.3f) * 3 : direction * 5) * projectile.ThrowPower;
}

/// From the muzzle to what is under the sight.
Vec3 WeaponGrenade::AimDirection() const
{
    const SceneObject& camera = Camera::Main()->Object();
    // The muzzle sits beside the camera, so firing parallel to the view would miss what the sight
    // covers. The ray finds that point, and with nothing within 1000 units the view direction has
    // to do.
    const std::optional<RayHit> hit = Cast({camera.Position(), camera.Forward()}, 1000);
    if (!hit)
        return Player->ViewDirection();
    Vec3 target = hit->point;
    // Only sniper scopes scatter here. The spread moves the target point itself, by up to 0.5
    // units for a value of 50, however far away it is.
    if (Controller->IsScopeAvailable && Controller->IsSniperScope)
        target += Random::InsideUnitSphere()
            * (IsScopeEnabled ? Controller->SpreadFactorInScope : Controller->SpreadFactor) / 100;
    const Vec3 direction = Normalized(target - FirePoint()->Position());
    // A target closer than the muzzle would turn the shot back towards the holder, so beyond 90
    // degrees the view direction is used.
    const bool backwards = Angle(IsThirdPerson() ? Player->Object().Forward() : camera.Forward(), direction) > 90;
    return backwards ? Player->ViewDirection() : direction;
}
