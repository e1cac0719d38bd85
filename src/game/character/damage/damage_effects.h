#pragma once

#include "platform/scene/component.h"

class BotController;
class PlayerManager_2;

namespace DamageEffects {

/// The numbers are those of the gun perks that cause them, and travel in the character's stream.
enum class EffectType : std::uint8_t { None = 0, Poison = 2, Burner = 3 };

/// Something that acts on a victim once a second for a while.
class Effect {
public:
    Effect(int playerId, std::string weapon) : playerId(playerId), weapon(std::move(weapon)) {}
    virtual ~Effect() = default;

    virtual EffectType Type() const { return EffectType::None; }
    virtual bool DoDamage() const { return false; }
    virtual void Start() {}
    virtual void Stop() {}
    /// At every tick, before the damage.
    virtual void DoAction() {}

    int playerId; ///< The attacker; 0 on a bot.
    float damage = 0; ///< Of one tick.
    std::string weapon;
    float duration = 5;
};

/// Runs the effects on a player's character. Only the owner's copy ticks; the others mirror what is seen.
class DamageEffectsController : public Component {
public:
    struct EffectSetup {
        void Describe(Fields& fields);

        EffectType type = EffectType::None;
        Ref<SceneObject> effectGo;
    };

    void Describe(Fields& fields) override;
    void OnCreate() override;

    /// Starts whatever the weapon's perk causes.
    virtual void CheckEffects(float damage, int playerId, const std::string& weapon);
    /// Does nothing while one of the same type by the same attacker runs.
    void StartEffect(std::shared_ptr<Effect> effect);
    virtual void DoDamage(const Effect& effect);
    void StopEffects();

    std::vector<std::uint8_t> GetEffectsForSync() const;
    void SwitchEffectsVisuals(const std::vector<std::uint8_t>& types);

    std::vector<EffectSetup> effectSetups;

private:
    Routine RunEffect(std::shared_ptr<Effect> effect);
    void ShowEffect(EffectType type, bool shown);

    Ref<PlayerManager_2> _playerManager;
    std::vector<std::shared_ptr<Effect>> _workingEffects;
};

/// The same on a bot, beside its `BotController` and its hit zone.
class DamageEffectsOnBot final : public DamageEffectsController {
public:
    void OnCreate() override {}
    void CheckEffects(float damage, int playerId, const std::string& weapon) override;
    void DoDamage(const Effect& effect) override;
};

} // namespace DamageEffects
