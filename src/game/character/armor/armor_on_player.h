#pragma once

#include "game/character/armor/armor_wearer.h"

class PlayerManager_2;

/// The armour of a player's character or of a preview. The local player's follows the armour broadcasts, gives the
/// bonuses, and tells the other clients what is worn. In the training scene it does nothing.
class ArmorOnPlayer : public ArmorWearer {
public:
    static inline bool hidedHelmet = false;

    void Describe(Fields& fields) override { fields.Add("isShopDummy", isShopDummy); }
    void OnStart() override;

    void WearArmor(const ArmorSet& set) override;
    /// On another player's copy.
    void WearArmorClone(const ArmorSet& set);
    /// Lowers the chest piece out of the first-person view.
    virtual void ChangeBodyArmorPosition(bool firstPersonMode);
    virtual void ChangeArmorLayer(int layer);
    /// Dresses without clearing first.
    void UpdateArmor(bool updateCurrentArmorAndHealth);
    void ApplyBonuses(bool updateCurrentArmorAndHealth);

    bool isShopDummy = false; ///< A preview. Set it before the component starts.
    ArmorSet CurSet; ///< What was last put on.

protected:
    /// What a preview, or a character without a room, puts on.
    virtual ArmorSet OfflineSet() const;

private:
    void OnBroadcast(const std::string& command);
    void Redress(const ArmorSet& set);
    void ShowHelmet(bool shown);
    void OnReplay();

    Ref<PlayerManager_2> myPm;
};

/// A preview of the set that is being tried on.
class TempArmorOnPlayer final : public ArmorOnPlayer {
protected:
    ArmorSet OfflineSet() const override;
};

/// For a suit, which hides the armour but keeps its bonuses. It knows no bones, so no part is ever attached.
class SuitOnPlayer final : public ArmorOnPlayer {
public:
    void PrepareArmorTransforms() override {}
    /// Without bones it would take itself for an undressable model and stop listening.
    void ChangeArmorLayer(int) override {}
};
