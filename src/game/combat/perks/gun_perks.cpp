/*
 * Implements the gun perks and the glow that they share. Arming puts one copied material on the
 * weapon's plain parts, and perks then drive its strength through `SetFx`, either as a fading
 * pulse, for a fixed time or by a condition checked on each update. Bonuses are multipliers stored
 * under a key for each perk, where 1 means no change. A perk that subscribes to events of its own
 * does so after the base arming, which clears the perk's earlier subscriptions.
 */
#include "game/combat/perks/gun_perks.h"

#include "game/character/armor/armor_controller.h"
#include "game/character/damage/damage_getter.h"
#include "game/character/player/player_speed_controller.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/name_tags.h"
#include "game/combat/projectiles/grenade.h"
#include "game/combat/weapons/ammo.h"
#include "game/combat/weapons/player_attack_controller.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/time/date_manager.h"
#include "platform/base/enum_names.h"
#include "platform/base/random.h"
#include "platform/physics/character_motor.h"
#include "platform/realtime/room_client.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

#include <set>

namespace ItemPerks {

Ref<Weapon> GunPerkWithFx::MyGun() { return GlobalVariables::myPlayer ? Weapon::InHand() : nullptr; }

std::vector<Ref<MeshRenderer>> GunPerkWithFx::GlowingParts(const Weapon& gun)
{
    std::vector<Ref<MeshRenderer>> parts;
    for (const Ref<MeshRenderer>& renderer : gun.Object().GetAllInChildren<MeshRenderer>(Inactive::Include)) {
        bool effect = false;
        // Walks from the renderer up to the weapon, whose own name is not tested. A matching
        // prefix is enough, so a part below an object named "Flare2" is left out too.
        for (const SceneObject* object = &renderer->Object(); object && object != &gun.Object() && !effect;
            object = object->Parent().Pointer()) {
            for (const std::string_view name : {FLARE, EMITTER, PARTICLE})
                effect = effect || object->Name().starts_with(name);
        }
        // Parts with a material of their own keep it.
        if (!effect && !renderer->material)
            parts.push_back(renderer);
    }
    return parts;
}

void GunPerkWithFx::OnArmed()
{
    if (const Ref<Weapon> gun = MyGun()) {
        const std::shared_ptr<Material> glow = Material::Find(PATH_FX_MATERIAL + EnumName(type()));
        // The copy belongs to this arming, so changing its glow value does not alter the material
        // that was found. Without such a material the pointer stays null and `SetFx` does nothing.
        _fxMaterial = glow ? glow->Copy() : nullptr;
        for (const Ref<MeshRenderer>& renderer : GlowingParts(*gun)) {
            renderer->material = _fxMaterial;
            _glowing.push_back(renderer);
        }
        SetFx(0);
    }
    // Called last, so that updates and kill events start with the glow already in place.
    GunPerk::OnArmed();
}

void GunPerkWithFx::OnDisarmed()
{
    GunPerk::OnDisarmed();
    // The list is emptied as it is walked, so a second disarming finds nothing to undo. Renderers
    // that are gone are skipped. Null is the right value to restore, because only parts without a
    // material of their own were taken.
    for (const Ref<Renderer>& renderer : std::exchange(_glowing, {})) {
        if (renderer)
            renderer->material = nullptr;
    }
    _fxMaterial = nullptr;
}

void GunPerkWithFx::SetFx(float power)
{
    if (_fxMaterial)
        _fxMaterial->SetFloat(FX_VALUE, power);
}

void GunPerkWithFx::FireFxOnce()
{
    // The running pulse is stopped first, as two of them would write different strengths to the
    // same material.
    _fireOnceRoutine.Stop();
    _fireOnceRoutine = Host(Pulse());
}

Routine GunPerkWithFx::Pulse()
{
    // Falls in a straight line from 1: with 2 seconds in all, 0.5 seconds later the power is 1.5 /
    // 2 = 0.75. The last pass may leave a small rest, which the final `SetFx(0)` clears.
    for (float left = TIME_ONCE; left > 0; left -= Time::RealDelta()) {
        SetFx(left / TIME_ONCE);
        co_await NextFrame();
    }
    SetFx(0);
}

void GunPerkWithFx::GlowUntil(std::function<void()> end)
{
    SetFx(1);
    // A new call replaces the waiting one, so the time starts again and the earlier `end` is never
    // called. `end` must therefore undo the effect completely, however often it was triggered.
    // Disarming does not stop this timer, so a bonus that is still on is taken back when its time
    // is up.
    DoAfterTime([this, end] {
        SetFx(0);
        end();
    });
}

namespace {

// `at` throws when the type is not in the list, so the type must belong to a perk that
// `MakeGunPerks` or `MakeArmorPerks` creates.
const Perk& Listed(Perk::Type type) { return *PerkList::All().at(type); }

bool IsInHand(const std::string& weapon) { return Weapon::InHand() && Weapon::InHand()->Name() == weapon; }
bool IsScoped() { return Weapon::InHand() && Weapon::InHand()->IsScopeEnabled; }

/// Spares each perk its constructor.
template <Perk::Type kind>
struct GunPerkOf : GunPerkWithFx {
    GunPerkOf() : GunPerkWithFx(kind) {}

    /// Sets an attack multiplier and the glow by a condition.
    void BoostWhile(bool condition, AttackMods mod, float percent)
    {
        // The multiplier is set back to 1 rather than removed, so this can run on every update.
        // With `percent` at 25 the condition gives 1.25.
        PlayerAttackController::SetMod(mod, condition ? 1 + percent / 100 : 1);
        SetFx(condition ? 1.f : 0.f);
    }

    void BoostForAWhile(AttackMods mod)
    {
        PlayerAttackController::SetMod(mod, Bonus());
        GlowUntil([mod] { PlayerAttackController::RemoveMod(mod); });
    }
};

using Type = Perk::Type;

struct Collector final : GunPerkOf<Type::Collector> {
    void OnKill() override
    {
        // At full health there is neither healing nor a pulse.
        if (!IsPlayerHurt())
            return;
        HealPlayer(GlobalVariables::maxPlayerHealth * Value() / 100);
        FireFxOnce();
    }
};

struct Sprinter final : GunPerkOf<Type::Sprinter> {
    void OnKill() override
    {
        // A further kill while the bonus is on does not stack: it sets the same multiplier and
        // restarts the time.
        PlayerSpeedController::SetMod(SpeedMods::GUN_PERK_SPRINTER, Bonus());
        GlowUntil([] { PlayerSpeedController::RemoveMod(SpeedMods::GUN_PERK_SPRINTER); });
    }
};

struct SmartReload final : GunPerkOf<Type::SmartReload> {
    void OnKill() override
    {
        const Ref<Weapon> gun = Weapon::InHand();
        if (!gun)
            return;
        gun->FillClip();
        FireFxOnce();
    }
};

struct Survivor final : GunPerkOf<Type::Survivor> {
    void OnUpdate() override
    {
        // `Value` is the threshold and `ExtraValue` the bonus: with 30 and 50, a player below 30
        // of 100 health deals 1.5 times the damage, and exactly 30 is not low enough.
        const bool low = GlobalVariables::playerHealth() < GlobalVariables::maxPlayerHealth * Value() / 100;
        BoostWhile(low, AttackMods::GUN_PERK_SURVIVOR, ExtraValue());
    }
};

struct RiseReload final : GunPerkOf<Type::RiseReload> {
    void AfterReload() override { BoostForAWhile(AttackMods::GUN_PERK_RISE_RELOAD); }
};

struct ExplosionAmmo final : GunPerkOf<Type::ExplosionAmmo> {
    /// The pool knows the effect by the last part of its path.
    static constexpr char BOOM_VISUAL_PATH[] = "Explosions/Explosion_Ball_Small";

    void OnDealDamage(const RayHit& hit, float, Ref<DamageGetter> zone) override
    {
        // Only enemies set off a blast here, while a hit on an obstacle reaches the next method
        // directly.
        if (zone->IsEnemy())
            OnHitObstacle(hit);
    }

    void OnHitObstacle(const RayHit& hit) override
    {
        const Ref<Weapon> gun = Weapon::InHand();
        const Ref<Grenade> blast = gun ? Grenade::SpawnGrenade("Whizzbangs/InstantExplosion", hit.point) : nullptr;
        if (!blast)
            return;
        FireFxOnce();
        blast->blastRadius = 1;
        // The blast takes its share from the weapon's modified damage, so other bonuses count: 40
        // with a value of 50 gives 20.
        blast->damage = gun->ModifiedDamage() * Value() / 100;
        blast->explosionPath = BOOM_VISUAL_PATH;
    }
};

// Hits in a row on one character build up a bonus; hitting an obstacle or another character clears
// it. With `Value` 10 and `ExtraValue` 30, the multiplier goes 1.1, 1.2, 1.3 and then stays.
class Rage final : public GunPerkOf<Type::Rage> {
    void OnArmed() override
    {
        GunPerkWithFx::OnArmed();
        Reset();
    }

    void OnDisarmed() override
    {
        GunPerkWithFx::OnDisarmed();
        Reset();
    }

    void OnHitObstacle(const RayHit&) override { Reset(); }

    void OnDealDamage(const RayHit&, float, Ref<DamageGetter> zone) override
    {
        if (!zone->IsEnemy() || !Weapon::InHand())
            return;
        if (_lastGetter && !_lastGetter->IsSameCharacter(zone)) {
            // The hit that changes the target only clears the bonus; the next one on the same
            // character starts it again.
            Reset();
        } else {
            if (_damagePercent < ExtraValue())
                _damagePercent += Value();
            PlayerAttackController::SetMod(AttackMods::GUN_PERK_RAGE, 1 + _damagePercent / 100);
            SetFx(ExtraValue() > 0 ? _damagePercent / ExtraValue() : 0);
        }
        // Must follow `Reset`, which clears this field. Otherwise the next hit would have no
        // character to compare with.
        _lastGetter = zone;
    }

    void Reset()
    {
        PlayerAttackController::RemoveMod(AttackMods::GUN_PERK_RAGE);
        _lastGetter = nullptr;
        _damagePercent = 0;
        SetFx(0);
    }

    Ref<DamageGetter> _lastGetter;
    float _damagePercent = 0;
};

struct Camper final : GunPerkOf<Type::Camper> {
    void OnUpdate() override
    {
        const Ref<Weapon> gun = Weapon::InHand();
        // The weapon must be of the sniper kind, but the scope need not be in use. Movement input
        // of any size ends the bonus at the next update.
        const bool still = gun && gun->Controller->IsSniperScope && gun->Player->motor->inputMoveDirection == Vec3(0);
        BoostWhile(still, AttackMods::GUN_PERK_CAMPER, Value());
    }
};

struct Marksman final : GunPerkOf<Type::Marksman> {
    void OnUpdate() override { BoostWhile(IsScoped(), AttackMods::GUN_PERK_MARKSMAN, Value()); }
};

/// A bullet leaves the clip before it hits, so the last one flies while the clip is empty.
class LastBullet final : public GunPerkOf<Type::LastBullet> {
    void OnArmed() override
    {
        GunPerkWithFx::OnArmed();
        Events::onWeaponAmmoChanged.Subscribe(this, [this](const std::string& weapon) {
            // The event names the weapon whose ammunition changed, and changes to weapons other
            // than the one in hand are ignored.
            if (IsInHand(weapon))
                OnClipChanged(Ammo::CurrentInClip(weapon));
        });
    }

    void OnDisarmed() override
    {
        GunPerkWithFx::OnDisarmed();
        PlayerAttackController::RemoveMod(AttackMods::GUN_PERK_LAST_BULLET);
    }

private:
    // The glow is set on every change, as a new arming gives the weapon a fresh glow.
    void OnClipChanged(int clip)
    {
        // The glow announces the last bullet, and the bonus comes one change later. From 2 to 1
        // the glow starts; from 1 to 0 it stops and the multiplier is set, in time for the hit; a
        // refill removes the multiplier.
        SetFx(clip == 1 ? 1.f : 0.f);
        if (clip == 0)
            PlayerAttackController::SetMod(AttackMods::GUN_PERK_LAST_BULLET, Bonus());
        else
            PlayerAttackController::RemoveMod(AttackMods::GUN_PERK_LAST_BULLET);
    }
};

class Trickster final : public GunPerkOf<Type::Trickster> {
    void OnArmed() override
    {
        GunPerkWithFx::OnArmed();
        // The weapon is kept because another may be in hand at disarming, and the scope speed must
        // be restored on the one that was changed.
        gun = Weapon::InHand();
        if (gun)
            gun->ScopeSpeedCoef = 1 - Value() / 100;
    }

    void OnDisarmed() override
    {
        GunPerkWithFx::OnDisarmed();
        if (gun)
            gun->ScopeSpeedCoef = Weapon::SCOPE_SPEED_COEF_DEFAULT;
    }

    void OnUpdate() override { SetFx(IsScoped() ? 1.f : 0.f); }

    Ref<Weapon> gun;
};

struct SaveBullet final : GunPerkOf<Type::SaveBullet> {
    void OnArmed() override
    {
        GunPerkWithFx::OnArmed();
        Events::onWeaponAmmoChanged.Subscribe(this, [this](const std::string& weapon) {
            // `IsInHand` comes first, as it also proves that there is a weapon to read `ClipSize`
            // from. A full clip does not count as spent, so the bullet given back cannot lift the
            // clip above its size. With a value of 20, a draw below 0.2 returns the bullet.
            const bool spent = IsInHand(weapon) && Ammo::CurrentInClip(weapon) < Weapon::InHand()->Controller->ClipSize;
            if (!spent || Random::Value() >= Value() / 100)
                return;
            FireFxOnce();
            ++Ammo::Clips()[weapon];
            Ammo::UpdateAmmoDisplay();
        });
    }
};

struct Berserk final : GunPerkOf<Type::Berserk> {
    static constexpr float _fxPower = 0.3f; ///< The glow while the bonus is on.

    void OnUpdate() override
    {
        const Ref<ArmorSystem::ArmorController> armor = ArmorSystem::ArmorController::Instance();
        // Having no armour controller counts as wearing no armour. Wearing any writes 1, which
        // ends both bonuses at the next update.
        const float amount = !armor || armor->IsCurrentSetEmpty() ? Bonus() : 1;
        PlayerSpeedController::SetMod(SpeedMods::GUN_PERK_BERSERK, amount);
        PlayerAttackController::SetMod(AttackMods::GUN_PERK_BERSERK, amount);
        // Every update, as a new arming gives the weapon a fresh glow.
        SetFx(amount > 1 ? _fxPower : 0);
    }
};

struct TasteVictory final : GunPerkOf<Type::TasteVictory> {
    void OnKill() override { BoostForAWhile(AttackMods::GUN_PERK_TASTE_VICTORY); }
};

struct Hunter final : GunPerkOf<Type::Hunter> {
    void OnKill() override
    {
        NameController::AlwaysSeeEnemies = true;
        GlowUntil([] { NameController::AlwaysSeeEnemies = false; });
    }

    void OnDisarmed() override
    {
        GunPerkWithFx::OnDisarmed();
        // The flag is static and shared, so it is cleared at once and does not wait for the timer.
        NameController::AlwaysSeeEnemies = false;
    }
};

class SurpriseAmmo final : public GunPerkOf<Type::SurpriseAmmo> {
    void OnDealDamage(const RayHit& hit, float damage, Ref<DamageGetter> zone) override
    {
        const Ref<Weapon> gun = Weapon::InHand();
        const Ref<DateManager> clock = DateManager::Instance();
        // The insertion stands last, so a hit rejected by an earlier test leaves no mark. A zone
        // already in the set has a strike pending, and further hits on it add none until that one
        // is done.
        if (!zone->IsEnemy() || !gun || !clock || !_getters.insert(zone).second)
            return;
        // Damage and weapon name are fixed at the first hit, as the player may hold another weapon
        // when the strike comes. A hit of 40 with a value of 50 strikes again for 20.
        const auto strike = [this, hit, zone, extra = damage * Value() / 100, weapon = gun->Name()] {
            // Erased before the checks, so that a strike that is dropped does not block the zone
            // for later hits.
            _getters.erase(zone);
            if (!zone || !GlobalVariables::myPlayer)
                return;
            zone->TakeDeflectDamage(extra, RoomClient::LocalPlayer(), hit, weapon);
            FireFxOnce();
        };
        clock->SetTimeCounter(TimeInSeconds(), {this, strike});
    }

    std::set<Ref<DamageGetter>> _getters; ///< With a second hit to come.
};

struct ReserveAmmo final : GunPerkOf<Type::ReserveAmmo> {
    void OnKill() override
    {
        infiniteBullets = true;
        // Kills in quick succession prolong the effect, and `GunPerk::OnDisarmed` ends it early.
        GlowUntil([this] { infiniteBullets = false; });
    }
};

struct Vampire final : GunPerkOf<Type::Vampire> {
    void OnDealDamage(const RayHit&, float damage, Ref<DamageGetter> zone) override
    {
        if (!zone->IsEnemy() || !IsPlayerHurt())
            return;
        // The share is taken from the damage dealt: 50 with a value of 10 restores 5 health.
        HealPlayer(damage * Value() / 100);
        FireFxOnce();
    }
};

} // namespace

float Poison::GetDamagePercent() { return Listed(Type::Poison).ExtraValue(); }
float Poison::GetPoisonTime() { return Listed(Type::Poison).TimeInSeconds(); }
// `Value` is the slowdown here, so 30 gives a speed of 0.7, and the damage percentage has to come
// from `ExtraValue`.
float Poison::GetSpeedCoef() { return 1 - Listed(Type::Poison).Value() / 100; }

void Poison::OnDealDamage(const RayHit&, float, Ref<DamageGetter> zone)
{
    if (zone->IsEnemy())
        FireFxOnce();
}

// This perk has no slowdown, so its damage percentage is in `Value`, unlike that of `Poison`.
float Burner::GetDamagePercent() { return Listed(Type::Burner).Value(); }
float Burner::GetDuration() { return Listed(Type::Burner).TimeInSeconds(); }

void Burner::OnDealDamage(const RayHit&, float, Ref<DamageGetter> zone)
{
    if (zone->IsEnemy())
        FireFxOnce();
}

std::vector<std::shared_ptr<Perk>> MakeGunPerks()
{
    // The list keeps the first perk of each type, so a second one with the same type would be
    // ignored.
    return MakePerks<Collector, Poison, Burner, Sprinter, SmartReload, Survivor, RiseReload, ExplosionAmmo, Rage,
        Camper, Marksman, LastBullet, Trickster, SaveBullet, Berserk, TasteVictory, Hunter, SurpriseAmmo, ReserveAmmo,
        Vampire>();
}

} // namespace ItemPerks
