#pragma once

#include "game/builder/in_match/build_in_game_damage.h"

/// A breakable resource container. Only the weapon of loadout slot 2 breaks it; the client whose hit broke it gets
/// the resources of its record.
class BattleRoyaleBoxes final : public BuildInGameDamage {
public:
    static constexpr char METEORITE[] = "Meteorite_R";
    static constexpr float DEFAULT_HP = 270;

    void Describe(Fields& fields) override;
    void OnStart() override;
    void TakeDamage(
        float damage, const VirtualPlayerPtr& killer, const RayHit& hit, const std::string& weaponName) override;
    bool IsEnemy() const override;
    void Death() override;
    void OnDestroy() override;

    Ref<SceneObject> child; ///< Named as the container's game-data record.
};
