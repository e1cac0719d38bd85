#pragma once

#include "game/combat/weapons/weapon.h"

class DamageGetter;
class ParticleEmitter;

/// A gun that hits at once along a ray, and the firing cycle that melee, beam and flame weapons share with it.
class WeaponCommon : public Weapon {
public:
    void OnUpdate() override;

    void Init(Ref<Animator> characterAnimator, Ref<WeaponController> controller, Ref<PlayerManager_2> player) override;
    void Armed(Ref<SceneObject> hand) override;
    void Disarmed(Ref<SceneObject> container, bool isMine) override;
    void Reload() override;

protected:
    /// The trigger is pulled and the weapon is ready.
    virtual void HandleShoot();
    virtual void HandleNotMine();
    /// One pull of the trigger.
    virtual void Shoot();
    /// One ray or swing.
    virtual Routine SingleShootCoroutine(bool startAnimation);
    /// Through the screen's centre, give or take the spread.
    Ray GetRay() const;
    virtual void DoDamage();
    /// With the perk's hook, which may change this very hit's damage.
    void Hurt(Ref<DamageGetter> zone, const RayHit& hit);

    float rapid = -1; ///< Seconds until the next shot may start.

private:
    void HandleMine();
    Routine Burst();
    void SendDamage(const RayHit& hit);
    std::optional<RayHit> MuzzleObstacle() const;

    float _distanceToFlare = 0;
    float hitChanceAtBigDistance = 0; ///< For a hit beyond the weapon's reach, and within twice that.
    float currentSpread = 1; ///< The sight's, as of the last single shot.
};

/// Strikes what is in front a moment after the swing starts, or else what is round its tip.
class WeaponMelee final : public WeaponCommon {
public:
    float ModifiedDamage() const override;
    void UpdateAim() override { PlaceSight(!IsThirdPerson()); }

private:
    void Shoot() override;
    Routine SingleShootCoroutine(bool startAnimation) override;
    void StrikeAround();
    void Strike(Ref<DamageGetter> zone, const RayHit& hit);
};

/// A beam that winds up, then hits once each interval. Its flare carries the line.
class WeaponRay final : public WeaponCommon {
public:
    void OnUpdate() override;

    void Disarmed(Ref<SceneObject> container, bool isMine) override;
    void Reload() override;
    void SingleShootAnimation() override;
    void StopShootAnimation() override;
    void SpawnTrail(Vec3 final, Quat desiredRot) override;

private:
    void HandleShoot() override;
    void HandleNotMine() override;
    void Shoot() override;
    void StartShoot();
    void PlayShootAnimation(const std::string& suffix, bool addIdle);
    void SpawnBeam(Ray ray);
    void DrawBeam(Vec3 end);

    bool running = false; ///< From the wind-up to the wind-down.
};

/// Burns everything in a sphere ahead of its child "Emitter", once each interval.
class WeaponFlameThrower final : public WeaponCommon {
public:
    void OnCreate() override;

    void UpdateAim() override { PlaceSight(!IsThirdPerson()); }
    void UpdateFlares(bool enable, int flare) override;
    void Reload() override;
    void MultipleShootAnimation() override;
    void SingleShootAnimation() override;
    void StopShootAnimation() override;
    void SpawnTrail(Vec3, Quat) override {}

private:
    void DoDamage() override;

    bool _isFlameThrowerActive = false;
    Ref<ParticleEmitter> myEmitter;
    Ref<SceneObject> myEmitterParent;
    Vec3 myEmitterPos{0}, myEmitterRot{0};
};

/// Hangs a flame effect on the main camera while it is enabled.
class FlameParticleHelper final : public Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetCamParent();
    void SetRealParent();

    Ref<SceneObject> myParent;
    Vec3 myPos{0}, myRot{0};
};
