#pragma once

#include "game/builder/objects/scene_object_instantiater.h"
#include "game/character/damage/damage_getter.h"

class SoundClip;

/// The hit points of a built object (and the base of the battle-royale boxes). Each client keeps its own; the first
/// copy to reach 0 removes the object on every client.
class BuildInGameDamage : public DamageGetter, public ISceneObject {
public:
    static constexpr char HP[] = "HP";
    static constexpr char HIT_OBJECT[] = "Hit";
    static constexpr char HIT_PATH[] = "Particles/Hit";
    static constexpr char HP_BOOST[] = "BuildElementHpBoost_";
    static constexpr char HIT_SOUND_CLIP[] = "resources_hit";
    static constexpr float HP_IN_BATTLE_ROYALE = 270;

    /// The factor of "BuildElementHpBoost_" for a tier from 1: the last entry for a tier beyond the list, and 1
    /// when the list is missing or the entry unreadable.
    static float HpBoost(std::string_view factors, int tier);

    void Describe(Fields& fields) override;
    void OnStart() override;
    void TakeDamage(
        float damage, const VirtualPlayerPtr& killer, const RayHit& hit, const std::string& weaponName) override;
    bool IsEnemy() const override { return false; }
    int SceneObjectId() const override { return sceneObjectId; }
    void SetSceneObjectId(int id) override { sceneObjectId = id; }
    /// Removes the object on every client.
    virtual void Death();
    void OnDestroy() override;

    float life = 0;
    float MaxLife() const { return _maxLife; }
    Ref<SceneObject> explosionPoint; ///< Its own object when not set.
    Ref<SceneObject> hitScaleTransform; ///< Wobbles on a hit; none: no wobble.
    std::string hitSound;

protected:
    /// The hit points of the game data for the object's name, else its parent's.
    float ReadHitPoints() const;
    Routine Wobble();

    float _maxLife = 0;
    int sceneObjectId = 0;
    bool isDead = false; ///< Hits after the last are ignored, so a container never pays twice.
};
