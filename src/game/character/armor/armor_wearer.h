#pragma once

#include "game/character/armor/armor_set.h"
#include "platform/scene/component.h"

/// Shows armour on the ten `ARMOR_` bones of the model below it. The part for a bone is the template named after the
/// set and the bone, such as "Guardian_hand_l2".
class ArmorWearer : public Component {
public:
    void OnCreate() override { PrepareArmorTransforms(); }

    virtual void PrepareArmorTransforms();
    /// Adds to what is worn already. A set that the game data does not know shows nothing.
    virtual void WearArmor(const ArmorSet& set);
    virtual void ClearArmor();

protected:
    Ref<SceneObject> armor_head() const { return bones[0]; }
    Ref<SceneObject> armor_body() const { return bones[1]; }

    std::array<Ref<SceneObject>, 10> bones; ///< Absent where the model has none.
};

/// For a model that is dressed by code alone.
class ArmorOnCabine final : public ArmorWearer {};
