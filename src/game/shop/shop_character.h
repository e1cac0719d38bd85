#pragma once

#include "platform/scene/component.h"

#include <memory>

class Animator;
struct Material;
class PlayerSuit;
class ShopItem;

/// A character to look at: it wears what the player wears, and tries things on.
class ShopCharacter : public Component {
public:
    /// Does nothing when that suit is on already.
    virtual void SetUpSuit(int suitID);
    /// Skins show on the default suit only.
    void SetSkin(const std::string& skinName);
    void SetSkin(std::shared_ptr<Material> skinMaterial);
    /// Empty for bare hands.
    void SetWeapon(const std::string& key);
    /// The player's own look, with the item in place of whatever it would replace.
    void Preview(const ShopItem& item);
    void ShowPlayer();

    void Describe(Fields& fields) override { fields.Add("showsPlayer", showsPlayer); }
    void OnStart() override;

protected:
    Ref<Animator> animator;

private:
    void ShowArmor(const ShopItem& item);
    void ShowEmotion(const std::string& key);
    /// The first battle-royale gun of the set's slot, wearing the set.
    void ShowGunSet(int setId);
    /// A flier over the character, or a trail beside it.
    void ShowCosmetic(const ShopItem& item);

    bool showsPlayer = false; ///< Follows the player's look and last gun by itself.
    Ref<PlayerSuit> suit;
    Ref<SceneObject> weapon, cosmetic;
    std::string weaponKey;
    int wornSuit = -1;
};
