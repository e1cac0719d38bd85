/*
 * Runs the firing cycle of guns that hit along a ray, and the melee, beam and flame variants that
 * replace single steps of it. Each frame OnUpdate takes the local player's weapon through
 * cooldown, ammunition and trigger checks to HandleShoot, while another player's current weapon
 * goes through HandleNotMine, which only shows the firing. A local shot passes from Shoot or Burst
 * to SingleShootCoroutine, and from there to DoDamage. Both paths share `rapid`, the seconds left
 * before the next shot; the beam also uses it to wait out its wind-up and wind-down.
 */
#include "game/combat/weapons/weapon_common.h"

#include "game/character/damage/damage_getter.h"
#include "game/character/input/key_input_keeper.h"
#include "game/character/player_manager_2.h"
#include "game/combat/hud/sight_controller.h"
#include "game/combat/perks/armor_perks.h"
#include "game/combat/weapons/ammo.h"
#include "game/core/config/config_readers.h"
#include "game/core/mode_controller.h"
#include "game/match/panels/pause_controller.h"
#include "game/player_data/items/weapon_data.h"
#include "platform/animation/clip_player.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/realtime/room_client.h"
#include "platform/render/camera.h"
#include "platform/render/lines.h"
#include "platform/render/particles.h"
#include "platform/render/screen.h"

#include <algorithm>

using namespace WeaponAnimationStates;

void WeaponCommon::Init(Ref<Animator> characterAnimator, Ref<WeaponController> controller, Ref<PlayerManager_2> player)
{
    Weapon::Init(characterAnimator, controller, player);
    hitChanceAtBigDistance = PropManager::GetConfigFloat("HitChanceAtBigDistance");
    ModeController::IsInBattle = true;
    // Counts the shot clips: one for the plain clip, plus one for each of the suffixes 2 to 4 that
    // the gun has. With "2" and "3" present the result is 3; without a GunAnim it stays 1.
    CountShoots = 1;
    for (int variant = 2; GunAnim && variant <= 4; ++variant)
        CountShoots += GunAnim->Has(SHOOT + ToText(variant));
}

void WeaponCommon::Armed(Ref<SceneObject> hand)
{
    Weapon::Armed(hand);
    // Drops any wait left from the last time the weapon was held. Remote copies need this too, so
    // it comes before the ownership check.
    rapid = -1;
    if (!IsMine())
        return;
    UpdateAim();
    // Measured from the eye once on arming; MuzzleObstacle later uses it as the length of its ray.
    _distanceToFlare = Distance(Player->cam_fps->Object().Position(), Flare()->Position());
    Ammo::UpdateAmmoDisplay();
}

void WeaponCommon::Disarmed(Ref<SceneObject> container, bool isMine)
{
    Weapon::Disarmed(container, isMine);
    LowerArms(isMine);
}

void WeaponCommon::Reload()
{
    Weapon::Reload();
    // During the cooldown the call starts no reload. HandleMine repeats it each frame while the
    // clip is empty, so an automatic reload begins as soon as the wait is over.
    if (rapid <= 0 && CanReload())
        Run(Reloading());
}

void WeaponCommon::OnUpdate()
{
    if (PauseController::IsPaused || !Player || !Player->View())
        return;
    if (IsMine())
        HandleMine();
    else if (Player->currWeapon.Pointer() == this)
        HandleNotMine();
}

void WeaponCommon::HandleMine()
{
    if (!IsArmed)
        return;
    // The shot sets `rapid` anew and does not add to it, so the overshoot is lost. With a FireRate
    // of 0.1 and frames of 0.04 it goes 0.06, 0.02, -0.02, and the next shot comes after 0.12
    // seconds.
    if (rapid > 0)
        rapid -= Time::Delta();
    // A weapon with unlimited ammunition never counts as empty here, whatever its clip says, so it
    // neither reloads by itself nor asks for another weapon.
    const bool clipEmpty = AmmoInClip() == 0 && Controller->AmmoMax != WeaponController::unlimitedAmmo;
    if (clipEmpty && AmmoAll() != 0)
        return Reload();
    // The reserve is empty as well at this point, or the line above would have returned.
    if (clipEmpty && IsTriggerPulled()) {
        StopShootAnimation();
        return WeaponData::Instance().CheckAutoChangeWeapon(Name());
    }
    // Leaving here during the cooldown also keeps StopShootAnimation from cutting off the shot
    // that is still playing.
    if (rapid > 0)
        return;

    if (IsTriggerPulled() && !IsReload && !Player->dead)
        HandleShoot();
    else
        StopShootAnimation();
    if (IsDesktop && Input::KeyDown(KeyInputKeeper::GetKeyCode("Reload")) && !Input::IsTextEntryOn())
        Reload();
}

// Replays the firing of another player from his isShoot flag, at the weapon's own FireRate. It
// never reaches DoDamage. `rapid` keeps falling while he holds fire, and any value of zero or less
// means ready.
void WeaponCommon::HandleNotMine()
{
    rapid -= Time::Delta();
    if (rapid > 0)
        return;
    if (!Player->isShoot)
        return StopShootAnimation();
    SpawnTrail({}, Player->rotator_head()->Rotation());
    ShootAnimation();
    rapid = Controller->FireRate;
}

void WeaponCommon::HandleShoot()
{
    Player->isShoot = true;
    if (Controller->NumberShots <= 1) {
        Shoot();
        // Set here for single shots only; Burst sets the cooldown itself after each of its rounds.
        rapid = Controller->FireRate;
    } else if (!IsShooting) {
        Run(Burst());
    }
}

void WeaponCommon::Shoot()
{
    constexpr int pellets = 8;
    SetAmmoInClip(AmmoInClip() - 1);
    Run(SingleShootCoroutine(true));
    if (SightController::instance)
        currentSpread = SightController::instance->currentSpread;
    // The first ray above plays the animation and these seven do not, which makes eight pellets
    // for one round of ammunition. Each pellet draws its own stray in GetRay.
    for (int pellet = 1; Controller->CurrentGunType == GunType::Shotgun && pellet < pellets; ++pellet)
        Run(SingleShootCoroutine(false));
}

Routine WeaponCommon::Burst()
{
    ShootingStart();
    // Fits the clip into one fire interval: a clip of 0.5 seconds at a FireRate of 0.1 plays at
    // speed 5. A FireRate of zero is kept out of the division.
    if (GunAnim && Controller->FireRate > 0)
        GunAnim->SetSpeed(SHOOT, ClipLength(SHOOT) / Controller->FireRate);
    for (int shot = 0; shot < Controller->NumberShots; ++shot) {
        // HandleMine does the counting down, so a burst stands still while the game is paused.
        co_await Until([this] { return rapid <= 0; });
        // Checked after the wait, since a reload may have begun or the clip run dry meanwhile.
        // With NumberShots 3 and two rounds left, the third pass ends the burst, and ShootingEnd
        // still runs.
        if (IsReload || (AmmoInClip() <= 0 && Controller->AmmoMax != WeaponController::unlimitedAmmo)) {
            Player->isShoot = false;
            break;
        }
        SetAmmoInClip(AmmoInClip() - 1);
        Run(SingleShootCoroutine(true));
        rapid = Controller->FireRate;
    }
    ShootingEnd();
}

Routine WeaponCommon::SingleShootCoroutine(bool startAnimation)
{
    if (startAnimation)
        ShootAnimation();
    // An obstacle at the muzzle takes the shot in place of whatever the camera sees, so DoDamage
    // is skipped.
    if (const std::optional<RayHit> obstacle = MuzzleObstacle())
        HitGround(*obstacle);
    else
        DoDamage();
    co_return;
}

/// In third person the camera may see past something that the gun is pressed against.
std::optional<RayHit> WeaponCommon::MuzzleObstacle() const
{
    if (!IsThirdPerson())
        return std::nullopt;
    // The ray leaves from 1.2 units above the holder's position, along the body's forward and not
    // along the view.
    const Vec3 chest = Player->Object().Position() + Axis::up * 1.2f;
    const std::optional<RayHit> hit = Cast({chest, Player->Object().Forward()}, _distanceToFlare);
    // Something that can be hurt is not an obstacle: the shot then goes on to DoDamage, which can
    // wound it.
    const bool alive = hit && (hit->object->Get<DamageGetter>() || hit->object->Get<PlayerManager_2>());
    return alive ? std::nullopt : hit;
}

Ray WeaponCommon::GetRay() const
{
    // Only x and y of the random point are used, as pixels. On a screen of 1920 by 1080 with a
    // spread of 20, the ray passes within 20 pixels of (960, 540).
    const Vec3 stray = Random::InsideUnitSphere() * currentSpread;
    return Camera::Main()->ScreenRay(Screen::Size() / 2 + Vec2(stray.x, stray.y));
}

void WeaponCommon::DoDamage()
{
    // With an AttackDistance of 50 the reach is 50, or 75 through the scope, and the ray is cast
    // to twice that. Unscoped, a target at 60 is hit only with the chance hitChanceAtBigDistance;
    // when that fails, neither trail nor mark appears.
    const float reach = Controller->AttackDistance * (IsScopeEnabled ? 1.5f : 1);
    const std::optional<RayHit> hit = Cast(GetRay(), 2 * reach);
    if (!hit)
        SpawnTrail({}, Camera::Main()->Object().Rotation());
    else if (hit->distance <= reach || Random::Value() <= hitChanceAtBigDistance)
        SendDamage(*hit);
}

void WeaponCommon::SendDamage(const RayHit& hit)
{
    const SceneObject& holder = Player->Object();
    // The third-person ray starts at the camera, so it can meet something behind the holder. Such
    // a hit is dropped before its trail is drawn.
    if (IsThirdPerson() && Angle(holder.Forward(), hit.point - holder.Position()) > 90)
        return;
    SpawnTrail(hit.point, Camera::Main()->Object().Rotation());
    if (const Ref<DamageGetter> zone = hit.object->Get<DamageGetter>())
        Hurt(zone, hit);
    else if (hit.object->Layer() != Layers::Find("Player"))
        HitGround(hit);
}

void WeaponCommon::Hurt(Ref<DamageGetter> zone, const RayHit& hit)
{
    // The perk's hook must come first, and the damage must be asked for again after it: a value
    // stored before the call would miss what the hook changed.
    MyPerk()->OnDealDamage(hit, ModifiedDamage(), zone);
    zone->TakeDeflectDamage(ModifiedDamage(), RoomClient::LocalPlayer(), hit, Name());
}

// Melee.

float WeaponMelee::ModifiedDamage() const
{
    return Weapon::ModifiedDamage() * ItemPerks::ArmorPerk::Product(&ItemPerks::DareDevil::GetMeleeCoef);
}

// A swing takes no ammunition and has no pellets, so the base version is replaced whole.
void WeaponMelee::Shoot()
{
    Run(SingleShootCoroutine(true));
    if (SightController::instance)
        SightController::instance->OnShoot();
}

Routine WeaponMelee::SingleShootCoroutine(bool)
{
    ShootAnimation();
    // The aim is read after this wait, so the blow lands where the holder looks at the moment of
    // the strike, not where he looked when the swing began.
    co_await Seconds(Controller->TimeToDamage);
    Player->isShoot = false;
    const SceneObject& eye = Player->cam_fps->Object();
    // Reaches 30 percent past AttackDistance, 2.6 for a distance of 2. Only a ray that meets
    // nothing falls back to StrikeAround; one stopped by something without a damage zone strikes
    // nothing.
    const std::optional<RayHit> hit = Cast({eye.Position(), eye.Forward()}, Controller->AttackDistance * 1.3f);
    if (!hit)
        StrikeAround();
    else if (const Ref<DamageGetter> zone = hit->object->Get<DamageGetter>())
        Strike(zone, *hit);
}

void WeaponMelee::StrikeAround()
{
    std::vector<Ref<Collider>> near =
        Physics::OverlapSphere(FirePoint()->Position(), Controller->RadiusDamage, LayersToHit);
    // A single strike takes the first suitable collider, so the shuffle leaves the choice among
    // several to chance.
    Random::Shared().Shuffle(near);
    const Vec3 eye = Camera::Main()->Object().Position();
    for (const Ref<Collider>& collider : near) {
        if (!collider && Controller->AreaDamage)
            return;
        const Ref<DamageGetter> zone = collider ? collider->Get<DamageGetter>() : nullptr;
        // A sweep strikes the holder's own zones too, which refuse the blow; a single strike looks past them.
        if (!zone || (!Controller->AreaDamage && zone->IsMine()))
            continue;
        // An overlap test gives no contact point, so the point of the collider's bounds nearest
        // the camera stands in for one.
        Strike(zone, {.point = collider->ClosestPointOnBounds(eye)});
        if (!Controller->AreaDamage)
            return;
    }
}

void WeaponMelee::Strike(Ref<DamageGetter> zone, const RayHit& hit)
{
    zone->TakeDeflectDamage(ModifiedDamage(), RoomClient::LocalPlayer(), hit, Name());
}

// The beam.

void WeaponRay::OnUpdate()
{
    // Drawn every frame, though damage falls once per interval. It comes before the base update so
    // that on a remote copy the line from HandleNotMine is drawn last and stays.
    if (IsArmed && running && !IsReload)
        SpawnBeam(GetRay());
    WeaponCommon::OnUpdate();
}

void WeaponRay::Disarmed(Ref<SceneObject> container, bool isMine)
{
    running = false;
    WeaponCommon::Disarmed(container, isMine);
}

void WeaponRay::Reload()
{
    // While the beam runs, this sets `rapid` to the length of the wind-down, which makes the base
    // Reload wait. With an empty clip HandleMine calls again each frame, and the reload starts
    // after the wind-down.
    StopShootAnimation();
    WeaponCommon::Reload();
}

// The first call only winds up. With a start clip of 0.5 seconds and a FireRate of 0.1, the first
// hit comes after about 0.5 seconds and the others about 0.1 apart.
void WeaponRay::HandleShoot()
{
    Player->isShoot = true;
    if (!running)
        return StartShoot();
    Shoot();
    rapid = Controller->FireRate;
}

void WeaponRay::HandleNotMine()
{
    if (Player->dead)
        return ActivateFlare(false);
    if (rapid > 0)
        rapid -= Time::Delta();
    if (!Player->isShoot)
        return StopShootAnimation();
    if (!running)
        return StartShoot();
    // The interval paces only the animation; the beam below is redrawn every frame to follow his
    // view.
    if (rapid <= 0) {
        rapid = Controller->FireRate;
        SingleShootAnimation();
    }
    // Aimed from his eye, as on his own screen: close before a block, his third-person muzzle can be inside it, and a
    // ray from there would find no face until it had passed under the floor.
    SpawnBeam({Player->cam_fps->Object().Position(), Player->rotator_head()->Forward()});
}

void WeaponRay::StartShoot()
{
    running = true;
    PlayShootAnimation("_start", false);
    rapid = ClipLength(SHOOT_START);
}

// Does not read the sight's spread as the base version does, so currentSpread keeps its initial 1
// and the beam strays by no more than a pixel.
void WeaponRay::Shoot()
{
    SetAmmoInClip(AmmoInClip() - 1);
    Run(SingleShootCoroutine(true));
}

void WeaponRay::PlayShootAnimation(const std::string& suffix, bool addIdle)
{
    PlayCharacterShot(suffix);
    if (!GunAnim)
        return;
    // Each clip of the beam spans one fire interval: played at that pace, or followed by the idle after it.
    const std::string clip = SHOOT + suffix;
    const float pace = Controller->FireRate > 0 ? ClipLength(clip) / Controller->FireRate : 1;
    // A clip of zero length gives pace 0, so the normal speed is passed on instead.
    if (addIdle)
        return PlayGunIdleAfterAnimation(clip, pace > 0 ? pace : 1);
    // An idle still queued from an earlier "_stop" must not break into the new clip.
    CancelGunIdle();
    GunAnim->SetSpeed(clip, pace);
    GunAnim->Restart(clip);
}

void WeaponRay::SingleShootAnimation()
{
    PlayShootAnimation("", false);
    ActivateFlare(true);
    LoopSound(Controller->ShootSound);
}

void WeaponRay::StopShootAnimation()
{
    // HandleMine calls this on every ready frame without fire, so clearing the flag in the same
    // step lets the wind-down start only once.
    if (!std::exchange(running, false))
        return;
    Player->isShoot = false;
    PlayShootAnimation("_stop", true);
    rapid = ClipLength(SHOT_STOP);
    StopSound();
    ActivateFlare(false);
}

void WeaponRay::SpawnTrail(Vec3 final, Quat desiredRot)
{
    DrawBeam(
        final != Vec3(0) ? final : FirePoint()->Position() + desiredRot * Axis::forward * Controller->AttackDistance);
}

void WeaponRay::SpawnBeam(Ray ray)
{
    // A beam that meets nothing reaches the weapon's full distance from its muzzle.
    const std::optional<RayHit> hit = Cast(ray, Controller->AttackDistance);
    DrawBeam(hit ? ray.At(hit->distance) : FirePoint()->Position() + ray.direction * Controller->AttackDistance);
}

void WeaponRay::DrawBeam(Vec3 end)
{
    // In the flare's own space, so that the beam stays on the muzzle however the arms move later in the frame.
    if (const Ref<LineRenderer> line = Flare()->Get<LineRenderer>()) {
        line->worldSpace = false;
        line->points = {Flare()->ToLocal(FirePoint()->Position()), Flare()->ToLocal(end)};
    }
}

// The flame.

void WeaponFlameThrower::OnCreate()
{
    SceneObject& emitter = *Object().FindDescendant("Emitter");
    myEmitter = emitter.Get<ParticleEmitter>();
    myEmitterParent = emitter.Parent();
    myEmitterPos = emitter.LocalPosition();
    myEmitterRot = emitter.LocalEuler();
}

void WeaponFlameThrower::UpdateFlares(bool enable, int)
{
    // Nothing happens unless the wanted state differs from the present one, which makes repeated
    // calls cheap and the toggle below correct. Without a Player the wanted state is always off.
    if (!myEmitter || _isFlameThrowerActive == (enable && Player))
        return;
    _isFlameThrowerActive = !_isFlameThrowerActive;
    SceneObject& emitter = myEmitter->Object();
    if (_isFlameThrowerActive) {
        // On the camera, from where the barrel held it, the flame follows the view and not the gun's kick. A copy's
        // camera may be off.
        if (IsMine() && Player->cam_fps->Object().IsActive())
            emitter.SetParent(&Player->cam_fps->Object(), Keep::WorldPose);
        myEmitter->Play();
        LoopSound(Controller->ShootSound);
    } else {
        myEmitter->Stop();
        StopSound();
        // The parent comes first, because the stored position and angles are relative to the
        // barrel and would be misplaced under the camera.
        emitter.SetParent(myEmitterParent);
        emitter.SetLocalPosition(myEmitterPos);
        emitter.SetLocalEuler(myEmitterRot);
    }
}

void WeaponFlameThrower::Reload()
{
    UpdateFlares(false, CurrentGun);
    WeaponCommon::Reload();
}

void WeaponFlameThrower::SingleShootAnimation()
{
    PlayCharacterShot();
    PlayGunIdleAfterAnimation(SHOOT, Controller->ShootSpeed);
    UpdateFlares(true, CurrentGun);
}

void WeaponFlameThrower::MultipleShootAnimation()
{
    Weapon::MultipleShootAnimation();
    UpdateFlares(true, CurrentGun);
}

void WeaponFlameThrower::StopShootAnimation()
{
    // Called on each ready frame without fire, so only the call that ends a burning flame goes
    // further.
    if (!_isFlameThrowerActive)
        return;
    UpdateFlares(false, CurrentGun);
    Player->isShoot = false;
}

void WeaponFlameThrower::DoDamage()
{
    constexpr float radius = 2.2f;
    const SceneObject& emitter = myEmitter->Object();
    // The sphere is centred a full AttackDistance ahead: for a distance of 3 it covers 0.8 to 5.2
    // units in front of the emitter. The spread plays no part.
    const Vec3 center = emitter.Position() + emitter.Forward() * Controller->AttackDistance;
    for (const auto& [collider, zone] : OnePerCharacter(Physics::OverlapSphere(center, radius)))
        Hurt(zone, {.point = collider->Object().Position()});
}

void FlameParticleHelper::OnCreate()
{
    myParent = Object().Parent();
    myPos = Object().LocalPosition();
    myRot = Object().LocalEuler();
}

void FlameParticleHelper::OnEnable()
{
    // Put off until the callback has returned, so that the parent does not change while the object
    // is still being switched on. OnDisable waits in the same way.
    CallAfter(0.01f, [this] { SetCamParent(); });
}

void FlameParticleHelper::OnDisable()
{
    CallAfter(0.01f, [this] { SetRealParent(); });
}

void FlameParticleHelper::SetCamParent()
{
    // Without a main camera the effect stays under its present parent.
    if (const Ref<Camera> camera = Camera::Main())
        Object().SetParent(&camera->Object());
}

void FlameParticleHelper::SetRealParent()
{
    Object().SetParent(myParent);
    Object().SetLocalPosition(myPos);
    Object().SetLocalEuler(myRot);
}
