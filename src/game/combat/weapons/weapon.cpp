/*
 * Carries a weapon through its life: Init binds it to a character and its data, Armed puts it in a
 * hand, and Disarmed returns it to a container and undoes what arming set up. Bullet counts are
 * kept in Ammo under the weapon's name, so the setters here write there and refresh the HUD.
 * Reloading, zoom and idle clips run as routines, which Disarmed stops together. Speed, camera and
 * perk are touched on arming and disarming just for the local player's weapon. Init has to come
 * first, since many methods use Controller without a check.
 */
#include "game/combat/weapons/weapon.h"

#include "game/battle_royale/gun_sets/gun_set_manager.h"
#include "game/character/input/action_buttons.h"
#include "game/character/player/player_speed_controller.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/combat/effects/blocks_container.h"
#include "game/combat/hud/sight_controller.h"
#include "game/combat/perks/perk.h"
#include "game/combat/weapons/ammo.h"
#include "game/combat/weapons/player_attack_controller.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/ui/hud/interface_controller.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "game/ui/scenery/trails.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/render/camera.h"
#include "platform/sdk/device.h"

using namespace WeaponAnimationStates;

namespace {

constexpr int armsLayer = 1; ///< Of the character's animator.
constexpr float normalFocalLength = 30, scopedFocalLength = 120;
constexpr float remoteReloadLag = 0.1f; ///< Seconds.

void SetSightSpread(float pixels)
{
    if (SightController::instance)
        SightController::instance->gunSpread = pixels;
}

void SetFocalLength(const PlayerManager_2& player, float millimetres)
{
    if (player.doFController)
        player.doFController->FocalLength = millimetres;
}

} // namespace

// Coming and going.

Ref<Weapon> Weapon::InHand()
{
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    return player ? player->currWeapon : nullptr;
}

void Weapon::OnEnable()
{
    // Either can still be absent if the object is enabled before Init. Later calls give the
    // animator the weapon's number again.
    if (!CharAnim() || !Controller)
        return;
    CharAnim()->SetInteger("weapon", Controller->CharacterAnimation);
    CrossFadeIdle();
}

void Weapon::OnDestroy()
{
    // Disarmed clears IsArmed, so a weapon that was already put away does not tell its perk a
    // second time.
    if (IsArmed)
        MyPerk()->OnDisarmed();
}

void Weapon::Init(Ref<Animator> characterAnimator, Ref<WeaponController> controller, Ref<PlayerManager_2> player)
{
    LayersToHit = ShotLayers();
    GunAnim = Object().GetInChildren<ClipPlayer>(Inactive::Include);
    charAnim = characterAnimator;
    Controller = controller;
    Player = player;
    // Needs Controller, set just above, because the upgrade's parameters are loaded into it.
    // ReInit passes the same references again and so picks up a new upgrade level.
    LoadWeaponController();
    IsDesktop =
        Device::CurrentPlatform() == Device::Platform::Desktop || Device::CurrentPlatform() == Device::Platform::Web;
    PrepareClips();
}

void Weapon::PrepareClips()
{
    // Init can run again through ReInit; without this the idle actions would be listed twice.
    _idleActions.clear();
    if (!GunAnim)
        return;
    for (const std::string& clip : GunAnim->ClipNames()) {
        // The three idle clips loop by exact name. An idle action matches by part of its name and
        // plays once, which lets RandomIdle queue the plain idle after it.
        GunAnim->SetLoop(clip, clip == IDLE || clip == IDLE_EMPTY || clip == IDLE_SPEC);
        if (clip.find(IDLE_ACTION_TEMPLATE) != std::string::npos)
            _idleActions.push_back(clip);
    }
}

void Weapon::LoadWeaponController() { Controller->LoadParamsByUpgrade(PropManager::GetBlockModification(Name())); }

void Weapon::Armed(Ref<SceneObject> hand)
{
    Object().SetParent(hand, Keep::LocalPose);
    Object().SetLocalPosition({});
    Object().SetLocalRotation({});
    if (CharAnim())
        CharAnim()->SetInteger("weapon", Controller->CharacterAnimation);
    // The call has a name so that Disarmed can cancel it when the weapon is put away within 0.03
    // seconds.
    CallAfter(0.03f, [this] { CrossFadeIdle(); }, "CrossFadeIdle");

    // Has to come before StopSound, which works on this source.
    Controller->AudioSource = Player ? Player->Get<SoundSource>() : Object().GetInParents<SoundSource>();
    StopSound();
    TurnOffScope();
    if (!Points()->flares.empty()) {
        CurrentGun = 0;
        UpdatePoints(0);
    }
    if (IsMine())
        SetUpOwner();
    else
        ShowOwnersGunSet();

    PlayGunIdle(0);
    if (!_idleActions.empty())
        Run(RandomIdle());
}

void Weapon::ShowOwnersGunSet()
{
    using BattleRoyale::GunSetManager;
    if (!ModeController::isBattleRoyale || !Player || !Player->View())
        return;
    const int setId = PropManager::GetPlayerInt(Player->View()->Owner(), GunSetManager::PLAYER_PROP);
    const GunSetManager::GunSet* set = GunSetManager::Instance().GetGunSet(setId);
    // A gun set counts slots from 0 and the game data from 1, so a set for slot 2 fits a weapon
    // whose "Slot" is 3.
    if (set && PropManager::GDEGetInt(Name(), "Slot") == set->slot + 1)
        GunSetManager::Instance().SpawnGunSet(Name(), &Object(), setId);
}

void Weapon::SetUpOwner()
{
    IsArmed = true;
    if (SpeedsUpHolder())
        PlayerSpeedController::SetMod(SpeedMods::MELEE, 1.2f);
    if (const Ref<InterfaceController> hud = InterfaceController::instance()) {
        hud->SniperRifleLoading(0);
        hud->activeScopeButton(Controller->IsScopeAvailable);
    }
    CameraController::LoadStateFromPrefs();
    if (FireButton::instance)
        FireButton::instance->SwitchFireIcon(Name());
    MyPerk()->OnArmed();
}

void Weapon::Disarmed(Ref<SceneObject> container, bool)
{
    // Ends a reload under way. If it is cut before nine tenths of its time, no bullets have moved
    // and both counts stay as they were.
    StopAllRoutines();
    CancelCalls("CrossFadeIdle");
    ShootingEnd();
    IsArmed = IsReload = false;
    UpdateFlares(false, -1);
    // Arming put the owner's model on the layer of his own meshes.
    Object().SetLayer(0);
    if (Object().Children().size() > 2)
        Object().Child(2)->SetLayer(0);
    Object().SetParent(container, Keep::LocalPose);
    Object().SetLocalPosition({});
    Object().SetLocalRotation({});
    TurnOffScope();
    StopSound();
    // What is above applies to every copy. Below, Player can be used unchecked, because IsMine is
    // false without one.
    if (!IsMine())
        return;
    GlobalVariables::isFireAuto = Player->isShoot = false;
    if (SpeedsUpHolder())
        PlayerSpeedController::RemoveMod(SpeedMods::MELEE);
    MyPerk()->OnDisarmed();
}

void Weapon::LowerArms(bool isMine)
{
    if (const Ref<Animator> animator = CharAnim()) {
        animator->SetInteger("weapon", 0);
        animator->CrossFade("Idle", 0, armsLayer);
    }
    if (const Ref<InterfaceController> hud = InterfaceController::instance(); hud && isMine)
        hud->SwitchAmmoDisplay(false);
}

bool Weapon::SpeedsUpHolder() const
{
    return ModeController::isBattleRoyale && PropManager::GDEGetInt(Name(), "Slot") == meleeSlot;
}

void Weapon::UpdateAim() { PlaceSight(true); }

void Weapon::PlaceSight(bool centered)
{
    if (const Ref<InterfaceController> hud = InterfaceController::instance())
        hud->SetSightPos(centered);
}

// A damage of 40 with multipliers of 1.5 and 1.2 gives 72.
float Weapon::ModifiedDamage() const { return Controller->Damage * PlayerAttackController::GetAttackCoef(); }

std::shared_ptr<ItemPerks::GunPerk> Weapon::MyPerk()
{
    // Looked up once and kept, so whatever state the perk holds lasts as long as the weapon.
    if (!_myPerk)
        _myPerk = ItemPerks::GunPerk::GetByGunName(Name());
    return _myPerk;
}

// The player's animator wins and is asked for anew on each call; the one given to Init serves a
// weapon without a player.
Ref<Animator> Weapon::CharAnim() const { return Player ? Player->anim() : charAnim; }
bool Weapon::IsMine() const { return Player && Player->IsMine(); }
bool Weapon::IsThirdPerson() const { return Player->camera_mode == PlayerManager_2::THIRD_PERSON; }
bool Weapon::IsTriggerPulled() { return GlobalVariables::isFire || GlobalVariables::isFireAuto; }

std::optional<RayHit> Weapon::Cast(Ray ray, float length) const
{
    // The root of the weapon's hierarchy counts as the shooter, so a shot passes through
    // everything under it, the holder included.
    return CastShot(ray, length, LayersToHit, Object().Root());
}

// Ammunition.

int Weapon::AmmoAll() const { return Ammo::CurrentInPocket(Name()); }
int Weapon::AmmoInClip() const { return Ammo::CurrentInClip(Name()); }

void Weapon::SetAmmoAll(int count)
{
    Ammo::Pockets()[Name()] = count;
    Ammo::UpdateAmmoDisplay();
}

void Weapon::SetAmmoInClip(int count)
{
    // Infinite bullets block just a decrease: 10 to 9 stays 10 and raises no event, while a reload
    // can still fill the clip.
    if (count < AmmoInClip() && MyPerk()->infiniteBullets)
        return;
    Ammo::Clips()[Name()] = count;
    Events::OnWeaponAmmoChanged(Name());
    Ammo::UpdateAmmoDisplay();
}

void Weapon::FillClip()
{
    // Fixed before either setter runs, as both change the numbers it is made from. With a clip
    // size of 30, 12 in the clip and 10 in the pocket, 10 move, leaving 22 and 0.
    const int moved = std::min(Controller->ClipSize - AmmoInClip(), AmmoAll());
    SetAmmoAll(AmmoAll() - moved);
    SetAmmoInClip(AmmoInClip() + moved);
}

void Weapon::Reload()
{
    if (Player)
        Player->isShoot = false;
}

bool Weapon::CanReload() const { return IsArmed && !IsReload && AmmoInClip() < Controller->ClipSize && AmmoAll() > 0; }

Routine Weapon::Reloading()
{
    // Set before the first wait, so that CanReload refuses a second reload and Scope refuses to
    // zoom in meanwhile.
    IsReload = true;
    TurnOffScope();
    ActivateFlare(false);
    Player->Reloading();
    ReloadAnimation();

    // A clip of 3 seconds at speed 1.5 takes 2: the bullets arrive after 1.8 and the last 0.2
    // follow. A gun without the clip gets 0 and skips both waits.
    const float seconds = ClipLength(RELOAD) / Controller->ReloadSpeed;
    if (seconds > 0)
        co_await Seconds(0.9f * seconds);
    FillClip();
    // Another player's copy lags a little behind the reload that he announced.
    if (!IsMine())
        co_await Seconds(remoteReloadLag);
    if (seconds > 0)
        co_await Seconds(0.1f * seconds);
    Ammo::UpdateAmmoDisplay();
    // Cleared before the perk is told, so AfterReload finds the reload finished.
    IsReload = false;
    MyPerk()->AfterReload();
}

// The scope.

void Weapon::Scope()
{
    // During a reload this can only come out as off, so the toggle then never zooms in.
    const bool on = !IsScopeEnabled && !IsReload;
    if (on)
        PlayerSpeedController::SetMod(SpeedMods::SCOPE, ScopeSpeedCoef);
    else
        PlayerSpeedController::RemoveMod(SpeedMods::SCOPE);
    IsScopeEnabled = on;
    // The earlier zoom must end first, or two routines would set the field of view in the same
    // frames.
    _zoom.Stop();
    _zoom = Run(on ? ZoomIn() : ZoomOut());
    Events::OnScopeActivated(on);
}

Routine Weapon::ZoomIn()
{
    // Takes about 0.2 seconds. The last step may jump past 1, so the exact end position is shown
    // after the loop, and the sight's spread and the scope factor change only then.
    for (float share = 0; share < 1; share += Time::Delta() * 5) {
        ShowZoom(share, Controller->separateWeaponCameraFov);
        co_await NextFrame();
    }
    ShowZoom(1, Controller->separateWeaponCameraFov);
    SetSightSpread(Controller->SpreadFactorInScope);
    CameraController::SetScopeCoef(Controller->ScopeFactor);
    SetFocalLength(*Player, scopedFocalLength);
}

Routine Weapon::ZoomOut()
{
    for (float share = 1; share > 0; share -= Time::Delta() * 7) {
        ShowZoom(share, false);
        co_await NextFrame();
    }
    // Sets the exact normal view, since the loop stops short of showing 0. Scope has already
    // cleared IsScopeEnabled, so no second event follows.
    TurnOffScope();
}

void Weapon::ShowZoom(float share, bool separateWeaponCamera)
{
    constexpr float normal = PlayerManager_2::FOV_NORMAL;
    Object().SetLocalPosition(Controller->WeaponPosInScope * share);
    Object().SetLocalEuler(Controller->WeaponRotInScope * share);
    Camera& eye = *Player->cam_fps;
    // If the normal angle were 60 and the scope factor 4, a full zoom would show 15 and a half
    // zoom 37.5.
    eye.fieldOfView = Lerp(normal, normal / Controller->ScopeFactor, share);
    const Ref<SceneObject> hands = eye.Object().Child(0);
    // The first child of the eye may carry a camera of its own. It follows the eye's angle unless
    // the weapon asks for a separate one.
    if (const Ref<Camera> camera = hands ? hands->Get<Camera>() : nullptr)
        camera->fieldOfView = separateWeaponCamera ? Lerp(normal, Controller->weaponCameraFov, share) : eye.fieldOfView;
}

void Weapon::TurnOffScope()
{
    // Armed, Disarmed and Reloading call this on every copy. The test keeps another player's
    // weapon from resetting the local camera and speed, and it guards the uses of Player below.
    if (!IsMine())
        return;
    _zoom.Stop();
    PlayerSpeedController::RemoveMod(SpeedMods::SCOPE);
    CameraController::SetScopeCoef(1);
    ShowZoom(0, false);
    SetFocalLength(*Player, normalFocalLength);
    SetSightSpread(Controller->SpreadFactor);
    // The event goes out just when the scope was on, so arming or reloading without a zoom stays
    // silent.
    if (std::exchange(IsScopeEnabled, false))
        Events::OnScopeActivated(false);
}

// Clips and sounds.

float Weapon::ClipLength(std::string_view clip) const { return GunAnim ? GunAnim->Length(clip) : 0; }

void Weapon::ShootAnimation()
{
    if (IsMultipleGun())
        MultipleShootAnimation();
    else
        SingleShootAnimation();
}

void Weapon::SingleShootAnimation()
{
    if (!CharAnim())
        return;
    PlayCharacterShot();
    // Off and then on, so that a flare still lit from the last shot is activated anew.
    ActivateFlare(false);
    ActivateFlare(true);
    // The upper bound is exclusive: a count of 3 picks from "shoot1" to "shoot3", and a count of 1
    // plays plain "shoot".
    const std::string variant = CountShoots < 2 ? "" : ToText(Random::Range(1, CountShoots + 1));
    PlayGunIdleAfterAnimation(SHOOT + variant, Controller->ShootSpeed);
    PlaySound(Controller->ShootSound);
}

void Weapon::MultipleShootAnimation()
{
    // Chosen first, because the flares, both animations and FirePoint go by this number. At -1 all
    // flares light up, and the gun plays "shoot" unless it has a clip "shoot-1".
    CurrentGun = GetCurrentGun();
    UpdatePoints(CurrentGun);
    UpdateFlares(true, CurrentGun);
    PlayCharacterShot("_" + ToText(CurrentGun));
    PlayGunIdleAfterAnimation(SHOOT + ToText(CurrentGun), Controller->ShootSpeed);
    PlaySound(Controller->ShootSound);
}

void Weapon::StopShootAnimation()
{
    if (Player)
        Player->isShoot = false;
}

void Weapon::ReloadAnimation()
{
    // A gun without the clip also gets no reload sound and no movement of the character.
    if (!GunAnim || !GunAnim->Has(RELOAD))
        return;
    if (const Ref<Animator> animator = CharAnim())
        animator->CrossFade("Reload_" + ToText(animator->GetInteger("weapon")), 0.1f);
    PlayGunIdleAfterAnimation(RELOAD, Controller->ReloadSpeed);
    StopSound();
    PlaySound(Controller->ReloadSound);
}

void Weapon::PlayCharacterShot(std::string_view suffix)
{
    if (const Ref<Animator> animator = CharAnim())
        animator->Play("Shoot_" + ToText(Controller->CharacterAnimation) + std::string(suffix), armsLayer);
}

void Weapon::CrossFadeIdle()
{
    if (const Ref<Animator> animator = CharAnim())
        animator->CrossFade("Idle_" + ToText(Controller->CharacterAnimation), 0.2f, armsLayer);
}

void Weapon::PlayGunIdle(float delay)
{
    // Drops an idle still waiting from an earlier clip, which would otherwise cut the newer clip
    // short.
    _idleCoroutine.Stop();
    if (GunAnim)
        _idleCoroutine = Run(Idle(delay));
}

void Weapon::PlayGunIdleAfterAnimation(const std::string& clip, float modifier)
{
    if (!GunAnim)
        return;
    const std::string played = GunAnim->Has(clip) ? clip : SHOOT;
    GunAnim->Restart(played);
    // A clip of 0.6 seconds with a modifier of 1.5 gives way to the idle after 0.4.
    PlayGunIdle(GunAnim->Length(played) / modifier);
}

Routine Weapon::Idle(float delay)
{
    if (delay > 0)
        co_await Seconds(delay);
    // The clip for a last bullet comes first and is shown to the owner alone; then the empty one,
    // then the plain idle. GunAnim needs no test, as PlayGunIdle starts this only when there is
    // one.
    if (IsMine() && AmmoInClip() == 1 && GunAnim->Has(IDLE_SPEC))
        GunAnim->Play(IDLE_SPEC);
    else
        GunAnim->Play(Player && Player->IsNoAmmo() && GunAnim->Has(IDLE_EMPTY) ? IDLE_EMPTY : IDLE);
}

Routine Weapon::RandomIdle()
{
    for (;;) {
        co_await Seconds(10);
        // While any other clip plays, the turn is skipped and another ten seconds pass.
        if (!GunAnim->IsPlaying(IDLE) || !Player || Player->dead)
            continue;
        // Needs a list that is not empty, which Armed checks before it starts this routine.
        const int action = Random::Range(0, static_cast<int>(_idleActions.size()));
        GunAnim->Play(_idleActions[action]);
        GunAnim->PlayQueued(IDLE);
        // The gun's actions count from 0 and the character's states from 1: action 0 of animation
        // 4 goes with "Idle_4_1".
        const std::string state = "Idle_" + ToText(Controller->CharacterAnimation) + "_" + ToText(action + 1);
        if (const Ref<Animator> animator = CharAnim())
            animator->CrossFade(state, 0);
        Log::Info(state);
    }
}

void Weapon::PlaySound(SoundClip sound)
{
    if (Controller->AudioSource)
        Controller->AudioSource->PlayOneShot(sound);
}

void Weapon::LoopSound(SoundClip sound)
{
    const Ref<SoundSource> source = Controller->AudioSource;
    // Lets a caller repeat the request while the sound runs without starting it over.
    if (!source || (source->loop && source->clip == sound && source->IsPlaying()))
        return;
    source->clip = sound;
    source->loop = true;
    source->Play();
}

void Weapon::StopSound()
{
    if (const Ref<SoundSource> source = Controller->AudioSource) {
        source->Stop();
        // Without this the source would keep its loop setting for whatever is played on it next.
        source->loop = false;
    }
}

// Barrels and effects.

Ref<WeaponParamsHelper> Weapon::Points() const
{
    // Found or added on first use and then kept; the field is mutable so that const methods can do
    // this.
    if (!_weaponParamsHelper)
        _weaponParamsHelper = Object().GetOrAdd<WeaponParamsHelper>();
    return _weaponParamsHelper;
}

bool Weapon::IsMultipleGun() const { return Points()->firePoints.size() > 1; }

int Weapon::GetCurrentGun() const
{
    switch (Controller->CurrnetRandomMode) {
    // With two flares this goes 0, 1, 0; from -1 it starts at 0.
    case RandomShootMode::Rotation: return CurrentGun + 1 < std::ssize(Points()->flares) ? CurrentGun + 1 : 0;
    case RandomShootMode::Random: return Random::Range(0, static_cast<int>(Points()->firePoints.size()) - 1);
    default: return -1;
    }
}

void Weapon::UpdatePoints(int gunNumber)
{
    if (gunNumber < 0)
        return;
    ActivateFlare(false);
    if (IsMultipleGun() && CharAnim())
        CharAnim()->SetInteger("gun_number", gunNumber);
}

Ref<SceneObject> Weapon::Flare()
{
    const std::vector<Ref<SceneObject>>& flares = Points()->flares;
    // A barrel number outside the list falls back to the first flare. A gun with no flares gets
    // one empty object, made once, so callers can switch it without a null test.
    if (!flares.empty())
        return flares[CurrentGun >= 0 && CurrentGun < std::ssize(flares) ? CurrentGun : 0];
    if (!_fakeFlare)
        _fakeFlare = SceneObject::Create("Flare", &Object());
    return _fakeFlare;
}

Ref<SceneObject> Weapon::FirePoint() const
{
    const std::vector<Ref<SceneObject>>& points = Points()->firePoints;
    if (points.empty())
        return &Object();
    return points[CurrentGun >= 0 && CurrentGun < std::ssize(points) ? CurrentGun : 0];
}

void Weapon::UpdateFlares(bool enable, int flare)
{
    const std::vector<Ref<SceneObject>>& flares = Points()->flares;
    if (flares.empty())
        return ActivateFlare(enable);
    for (int index = 0; index < std::ssize(flares); ++index) {
        // Flares that do not match keep their state; lighting one does not put out the others.
        if (flare < 0 || flare == index)
            flares[index]->SetActive(enable);
    }
}

void Weapon::SpawnTrail(Vec3 final, Quat desiredRot)
{
    if (!BlocksContainer::blocksContainer || Controller->WhizzbangPath.empty())
        return;
    const Vec3 muzzle = FirePoint()->Position();
    const bool aimed = final != Vec3(0);
    const Quat rotation = aimed ? Quat::Look(final - muzzle) : desiredRot;
    const Ref<SceneObject> trail = BlocksContainer::Spawn(Controller->WhizzbangPath, muzzle, rotation);
    // A line trail is also given its end: the target, or the point at attack distance straight
    // ahead of the muzzle.
    if (const Ref<LineTrail> line = trail ? trail->Get<LineTrail>() : nullptr)
        line->LifeTimer(aimed ? final : muzzle + rotation * Axis::forward * Controller->AttackDistance);
}

void Weapon::HitGround(const RayHit& hit)
{
    // The hole and the particles both look along the surface normal, away from what was struck.
    BlocksContainer::Spawn(Controller->HoleName, hit.point, Quat::Look(hit.normal), hit.object);
    BlocksContainer::Spawn(Controller->ParticesName, hit.point, Quat::Look(hit.normal));
    MyPerk()->OnHitObstacle(hit);
}

void Weapon::ShowBlood(const RayHit& hit)
{
    BlocksContainer::Spawn(bloodPrefabName, hit.point, Quat::Look(hit.normal));
}
