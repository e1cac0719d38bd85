#pragma once

#include "game/character/armor/armor_set.h"
#include "platform/scene/component.h"

/// Shows armour on the ten `ARMOR_` bones of the model below it. The part for a bone is the template named after the
/// set and the bone, such as "Guardian_hand_l2".
class ArmorWearer : public Component {
public:
    /// The string broadcasts that a player's armour follows.
    static constexpr char EVENT_WEAR_ARMOR[] = "WearArmor", EVENT_WEAR_ARMOR_NOW[] = "WearArmorNow",
                          EVENT_WEAR_SHOP_ARMOR[] = "WearShopArmor", EVENT_WEAR_TEMP_ARMOR[] = "WearTempArmor",
                          EVENT_CLEAR_ARMOR[] = "ClearArmor", EVENT_CLEAR_SHOP_ARMOR[] = "ClearShopArmor",
                          EVENT_HIDE_BODY[] = "HideBody", EVENT_SHOW_BODY[] = "ShowBody",
                          EVENT_HIDE_HELMET[] = "HideHelmet", EVENT_SHOW_HELMET[] = "ShowHelmet";

    void OnCreate() override { PrepareArmorTransforms(); }

    virtual void PrepareArmorTransforms();
    /// Adds to what is worn already. A set that the game data does not know shows nothing.
    virtual void WearArmor(const ArmorSet& set);
    virtual void ClearArmor();

protected:
    /// A copy of the part on the bone, unless the bone or the part is missing.
    static void LoadPart(const std::string& partName, Ref<SceneObject> bone);

    Ref<SceneObject> armor_head() const { return bones[0]; }
    Ref<SceneObject> armor_body() const { return bones[1]; }

    std::array<Ref<SceneObject>, 10> bones; ///< Absent where the model has none.
};

/// For a model that is dressed by code alone.
class ArmorOnCabine final : public ArmorWearer {};
