#pragma once

#include "game/combat/perks/perk.h"

struct Material;
class MeshRenderer;
class Renderer;
class Weapon;

namespace ItemPerks {

/// A gun perk that makes its weapon glow while it acts.
class GunPerkWithFx : public GunPerk {
public:
    using GunPerk::GunPerk;

    void OnArmed() override;
    void OnDisarmed() override;

protected:
    static constexpr char PATH_FX_MATERIAL[] = "PerkMaterials/";
    /// What a weapon shows of its shots keeps its own look.
    static constexpr char FLARE[] = "Flare", EMITTER[] = "Emitter", PARTICLE[] = "Particle System";
    static constexpr char FX_VALUE[] = "_VfxValue";
    static constexpr float TIME_ONCE = 2; ///< Seconds of `FireFxOnce`.

    /// The local player's weapon in hand, if any.
    static Ref<Weapon> MyGun();
    /// 0 to 1.
    void SetFx(float power);
    /// A glow that fades over two seconds.
    void FireFxOnce();
    /// 1 + `Value` per cent.
    float Bonus() const { return 1 + Value() / 100; }
    /// Glows for `TimeInSeconds`, and then calls `end`.
    void GlowUntil(std::function<void()> end);

private:
    /// Its renderers that take the glow: none below a flare, an emitter or a particle system.
    static std::vector<Ref<MeshRenderer>> GlowingParts(const Weapon& gun);
    Routine Pulse();

    RoutineHandle _fireOnceRoutine;
    std::shared_ptr<Material> _fxMaterial;
    std::vector<Ref<Renderer>> _glowing; ///< They had no material of their own.
};

// The victim's client applies these two, with the figures given here.

class Poison final : public GunPerkWithFx {
public:
    /// Of the victim's full health and armour, each tick.
    static float GetDamagePercent();
    static float GetPoisonTime();
    static float GetSpeedCoef();

    Poison() : GunPerkWithFx(Type::Poison) {}
    void OnDealDamage(const RayHit& hit, float damage, Ref<DamageGetter> zone) override;
};

class Burner final : public GunPerkWithFx {
public:
    /// Of the victim's full health and armour, each tick.
    static float GetDamagePercent();
    static float GetDuration();

    Burner() : GunPerkWithFx(Type::Burner) {}
    void OnDealDamage(const RayHit& hit, float damage, Ref<DamageGetter> zone) override;
};

/// One of each, for `PerkList`.
std::vector<std::shared_ptr<Perk>> MakeGunPerks();

} // namespace ItemPerks
