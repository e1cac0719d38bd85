#pragma once

#include "platform/scene/component.h"

#include <array>

class BotController;
class Label;
class PlayerManager_2;
class Texture;
class TextureWidget;

/// Shows the weapon and the armour of whoever killed the player.
class RespawnEquipInfoPanel final : public Component {
public:
    void SetUpBot(Ref<BotController> botController);
    /// Leaves the block as it was for a character without a weapon in hand.
    void SetUpPlayer(Ref<PlayerManager_2> playerManager);

    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    /// The set names of the head, body, arms and legs; "None" for an empty slot.
    using WornSets = std::array<std::string, 4>;

    void SetFields(const std::string& weaponName, const WornSets& sets);
    /// The power and the armour with their words, in the language of the moment.
    void ShowWords();

    Ref<Label> _textGunLabel, _textArmorLabel;
    Ref<TextureWidget> _headTextures, _bodyTextures, _armTextures, _legTextures, _bigGunTextures;
    Ref<SceneObject> ArmorBlock;
    int power = 0;
    float armorPoints = 0;
};

/// Counts down to the player's respawn, which it asks for by broadcasting "Replay".
class RespawnPanel final : public Component {
public:
    void StartRespawn(int delay);
    void CancelRespawn();
    /// The killer may be absent.
    void SetUpKillerEquip(Ref<SceneObject> killer);
    void ShowAdForQuickRespawn();
    void OnNextPlayerClick();

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnDisable() override;

private:
    Routine CountDown(int seconds);
    void RespawnAfterAdvert();
    void HideAndRespown();
    void ResumeAfterAdvert();

    Ref<Label> _timer, _nickName;
    Ref<RespawnEquipInfoPanel> _panelEquip;
    Ref<SceneObject> quickRespawnBlock;
    int _timeLeft = 0; ///< Seconds.
};
