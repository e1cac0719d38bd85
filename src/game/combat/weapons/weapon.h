#pragma once

#include "game/combat/weapons/shots.h"
#include "game/combat/weapons/weapon_controller.h"

#include <memory>

class ClipPlayer;
namespace ItemPerks {
class GunPerk;
}

/// The names of a gun's own clips.
namespace WeaponAnimationStates {
inline constexpr char IDLE[] = "idle", IDLE_EMPTY[] = "idle_empty", IDLE_SPEC[] = "idle_spec";
inline constexpr char IDLE_ACTION_TEMPLATE[] = "idle_action";
inline constexpr char SHOOT[] = "shoot", SHOOT_START[] = "shoot_start", SHOT_STOP[] = "shoot_stop";
inline constexpr char RELOAD[] = "reload";
} // namespace WeaponAnimationStates

/// What every weapon in a hand can do; the subclasses fire. It exists on every client, but only the owner's copy reads
/// input, spends ammunition and deals damage. The others replay what the character announces.
class Weapon : public Component {
public:
    static constexpr float SCOPE_SPEED_COEF_DEFAULT = 0.5f;
    static constexpr int meleeSlot = 2; ///< In the game data's "Slot".

    /// The weapon in the local player's hand.
    static Ref<Weapon> InHand();

    void OnEnable() override;
    void OnDestroy() override;

    /// `player` is absent for a bot's weapon.
    virtual void Init(Ref<Animator> characterAnimator, Ref<WeaponController> controller, Ref<PlayerManager_2> player);
    void ReInit() { Init(CharAnim(), Controller, Player); }
    virtual void LoadWeaponController();
    virtual void Armed(Ref<SceneObject> hand);
    /// Also ends a reload, a burst or a zoom.
    virtual void Disarmed(Ref<SceneObject> container, bool isMine);
    /// Places the HUD's sight.
    virtual void UpdateAim();

    /// With the local player's bonuses.
    virtual float ModifiedDamage() const;
    /// Never null.
    virtual std::shared_ptr<ItemPerks::GunPerk> MyPerk();
    Ref<Animator> CharAnim() const;
    /// In the local player's hands or pockets.
    bool IsMine() const;

    int AmmoAll() const;
    void SetAmmoAll(int count);
    int AmmoInClip() const;
    void SetAmmoInClip(int count);
    /// From the pocket, at once.
    void FillClip();
    /// Each kind starts `Reloading` when it may.
    virtual void Reload();
    /// Lasts as long as the clip "reload"; the bullets arrive after nine tenths of it.
    virtual Routine Reloading();

    /// Toggles the zoom.
    void Scope();
    /// At once. Does nothing on another player's weapon.
    void TurnOffScope();

    void ShootingStart() { IsShooting = true; }
    void ShootingEnd() { IsShooting = false; }
    void ShootAnimation();
    virtual void MultipleShootAnimation();
    virtual void SingleShootAnimation();
    virtual void StopShootAnimation();
    virtual void ReloadAnimation();
    void PlayGunIdle(float delay);
    /// `modifier` divides the wait for the idle clip, not the clip's speed.
    void PlayGunIdleAfterAnimation(const std::string& clip, float modifier);
    void CrossFadeIdle();

    bool IsMultipleGun() const;
    /// Of the barrel in use. Never absent.
    Ref<SceneObject> Flare();
    Ref<SceneObject> FirePoint() const;
    /// A negative `flare` means all.
    virtual void UpdateFlares(bool enable, int flare);
    void ActivateFlare(bool on) { Flare()->SetActive(on); }
    /// Toward `final`, or along `desiredRot` when that is zero.
    virtual void SpawnTrail(Vec3 final, Quat desiredRot);
    void HitGround(const RayHit& hit);
    void ShowBlood(const RayHit& hit);

    bool autoAim = true, autoFire = true; ///< Whether those aids work with it.
    LayerMask LayersToHit;
    bool IsArmed = false; ///< In the local player's hand.
    bool IsReload = false;
    bool IsShooting = false; ///< A burst is under way, or a bot is firing.
    bool IsScopeEnabled = false;
    bool IsConsumable = false;
    float ScopeSpeedCoef = SCOPE_SPEED_COEF_DEFAULT; ///< Of the walking speed.
    Ref<PlayerManager_2> Player;
    Ref<WeaponController> Controller;
    Ref<ClipPlayer> GunAnim;
    int CountShoots = 1; ///< Variants of the clip "shoot".
    int CurrentGun = 0; ///< The barrel in use; -1 for all at once.
    std::string bloodPrefabName = "bloody_color";

protected:
    static bool IsTriggerPulled();
    /// 0 for a clip that the gun lacks.
    float ClipLength(std::string_view clip) const;
    bool CanReload() const;
    bool IsThirdPerson() const;
    /// For what the holder fires.
    std::optional<RayHit> Cast(Ray ray, float length) const;
    static void PlaceSight(bool centered);
    void CancelGunIdle() { _idleCoroutine.Stop(); }
    /// "Shoot_", the weapon's animation number and the suffix.
    void PlayCharacterShot(std::string_view suffix = {});
    void PlaySound(SoundClip sound);
    void LoopSound(SoundClip sound);
    void StopSound();
    /// After `Disarmed`, for the kinds that players hold.
    void LowerArms(bool isMine);

    bool IsDesktop = false;

private:
    Ref<WeaponParamsHelper> Points() const;
    int GetCurrentGun() const;
    void UpdatePoints(int gunNumber);
    void PrepareClips();
    void SetUpOwner();
    /// Another player's battle-royale gun wears the gun set that its owner has on it.
    void ShowOwnersGunSet();
    bool SpeedsUpHolder() const;
    Routine Idle(float delay);
    Routine RandomIdle();
    Routine ZoomIn();
    Routine ZoomOut();
    /// `share` is 0 for the normal view and 1 for the scoped one.
    void ShowZoom(float share, bool separateWeaponCamera);

    Ref<Animator> charAnim;
    std::vector<std::string> _idleActions;
    RoutineHandle _idleCoroutine, _zoom;
    Ref<SceneObject> _fakeFlare;
    mutable Ref<WeaponParamsHelper> _weaponParamsHelper;
    std::shared_ptr<ItemPerks::GunPerk> _myPerk;
};
