#pragma once

#include "game/battle_royale/loot/loot_places.h"
#include "game/battle_royale/resources/battle_royale_resources.h"
#include "game/builder/objects/scene_object_instantiater.h"
#include "platform/audio/sound_clip.h"
#include "platform/physics/contacts.h"

namespace BattleRoyale {

/// A pickup on the ground, named after the item whose model it carries. The local player uses it by touching it; its
/// removal reaches every client through the scene objects.
class PickupHolder final : public Component, public TriggerListener, public ISceneObject {
public:
    using GroupBonus = BattleRoyaleObject::GroupBonus;

    /// The name that a holder takes at set-up: "Arms_Scout" for armour "Scout_hand_l", the key for "Consumbles/KEY".
    static std::string HolderName(const std::string& name, GroupBonus type);
    /// A gun pickup of `pickupRank` against the gun of its slot: false when it must be refused.
    static bool GunAllowed(const std::string& current, int currentRank, int pickupRank);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

    void UseItem();
    void SetResource(const BattleRoyaleResources::Counts& res) { resource = res; }
    void EndPickup();
    void PickupAmmo();

    int SceneObjectId() const override { return sceneObjectId; }
    void SetSceneObjectId(int id) override { sceneObjectId = id; }

    SoundClip armorSound; ///< When a consumable is taken.
    SoundClip ammoSound; ///< When resources are taken, and at the common end.
    bool needDestroy = true;
    GroupBonus type = GroupBonus::CONSUMBLES;
    BattleRoyaleResources::Counts resource{};

private:
    void UseArmor();
    void UseGun();
    void UseConsumable();
    void UseResources();
    void Remove();
    void PlayAtHolder(const SoundClip& clip) const;

    int sceneObjectId = 0;
};

} // namespace BattleRoyale
