#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

class Animator;
class PlayerManager_2;
class SoundSource;
class Weapon;

enum class GunType { Gun, Shotgun, Melee, Grenade, Flamethrower, Bow, RocketLauncher, Beam, Impulse };
/// Which arms follow the view.
enum class GunHand { LeftAndRight, OnlyRight, OnlyLeft };
/// Which barrel of several fires.
enum class RandomShootMode { Random, Rotation, SameTime };

/// The parameters on a weapon's model (see docs/weapons.md). It also attaches the behaviour of its gun type.
class WeaponController final : public Component {
public:
    static constexpr int unlimitedAmmo = -1;

    void Describe(Fields& fields) override;

    /// The key of the weapon's game data, ammunition and icon.
    std::string WeaponName() const;
    void LoadParamsByUpgrade(int level);
    /// Before each `Weapon::Armed`, on every client. The first time it also gives the local player's start ammunition.
    void InitWeaponLogic(Ref<Animator> characterAnimator, Ref<PlayerManager_2> player);
    void ReloadAllParams();

    // From the game data, by upgrade level.
    float AttackDistance = 0;
    float SpreadFactor = 0, SpreadFactorInScope = 0; ///< Pixels round the screen's centre.
    float FireRate = 0; ///< Seconds between two shots.
    float Damage = 0;
    int AmmoMax = 0; ///< In the pocket.
    int ClipSize = 0;

    Ref<Weapon> MyWeaponLogic;
    Ref<SoundSource> AudioSource; ///< The holder's.

    // From the template.
    int CharacterAnimation = 0; ///< The character animator's "weapon", and the number in its states' names.
    float ShootSpeed = 1, ReloadSpeed = 1; ///< They divide the lengths of the clips.
    int NumberShots = 1; ///< For each pull of the trigger.
    SoundClip ShootSound, ReloadSound;
    Vec3 PreviewPos{0}, PreviewRot{0};
    float PreviewScale = 1;
    GunType CurrentGunType = GunType::Gun;
    GunHand CurrentHand = GunHand::LeftAndRight;
    RandomShootMode CurrnetRandomMode = RandomShootMode::Random;
    std::string HoleName = "Bullet_Hole", ParticesName = "ShootParticlesSandSmall";
    std::string WhizzbangPath = "Whizzbangs/Grenade_1"; ///< The template of the trail or projectile.
    float TimeToDamage = 0; ///< From the start of a swing to its strike.
    bool AreaDamage = false;
    float RadiusDamage = 0.5f;
    float TimeToSpawnWhizzbang = 0;
    bool IsScopeAvailable = false, IsSniperScope = false;
    bool NeedAmmoDisplay = true;
    float ScopeFactor = 1;
    bool separateWeaponCameraFov = false;
    float weaponCameraFov = 85;
    Vec3 WeaponPosInScope{0}, WeaponRotInScope{0};

private:
    Ref<Weapon> AddLogic();
    void CatchString(const std::string& command);
};

/// The muzzle flares and fire points of a weapon's model, by barrel.
class WeaponParamsHelper final : public Component {
public:
    void Describe(Fields& fields) override;

    // Authoring tools.
    /// Lists and hides "Flare", "Flare0"... and lists "FirePoint", "FirePoint0"...
    void FindFlares();
    /// Remembers the model's pose...
    void CopyParams();
    /// ...and makes it the pose while scoped.
    void PasteParams();

    Vec3 PreviewPos{0}, PreviewRot{0};
    float PreviewScale = 1;
    std::vector<Ref<SceneObject>> flares, firePoints;
};

/// Keeps a part of a weapon's model in the character's left hand.
class LeftHandWeapon final : public Component {
public:
    void OnStart() override;
    void OnLateUpdate() override;

    Ref<SceneObject> LeftWeaponPoint; ///< The character's "Weapon_Point_Left" unless given.
};
