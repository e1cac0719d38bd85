#pragma once

#include "platform/scene/component.h"

class Animator;

/// Shows a death, of a player or a bot.
class DeadController final : public Component {
public:
    static constexpr char DEAD_NORMAL[] = "Dead"; ///< Stands for any of "Dead0" to "Dead6".
    static constexpr char DEAD_EXPLOSION[] = "ExplosionDead"; ///< The body flies into pieces.
    static constexpr char DEAD_FIRE[] = "Dead3";

    /// `animation` is the weapon's "AnimationDeath".
    void StartDeadEffect(Ref<Animator> anim, std::string animation);
    void CreateAngel();
};

/// Puts the local player's physical object back on a spawn point when it leaves the map, downwards or upwards.
class CompareUnderground final : public Component {
public:
    void OnStart() override;
    void OnUpdate() override;

private:
    Routine Reset();
};
