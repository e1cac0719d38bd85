#pragma once

#include "game/combat/hud/consumable_controllers.h"
#include "game/player_data/items/user_consumables.h"
#include "platform/scene/component.h"

class Label;
class Sprite;
class TextureWidget;

/// The HUD's button for the equipped grenade or health pack. It hides while the player has none.
class ConsumableButtonController final : public Component {
public:
    static inline int repairDuringTheMatch = 0; ///< Armour points that packs have restored.

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Looks for the equipped item anew. The count of uses stays.
    void Init();
    void OnButtonDown();
    void OnButtonUp();

    Ref<SceneObject> container; ///< With the `Button` and the `KeyBinding`.
    CONSUMABLE_TYPE consType = CONSUMABLE_TYPE::Grenades;

private:
    void OnBroadcastString(const std::string& command);
    void OnCheckVisible(bool visible);
    void OnSetVisible(bool visible);
    void OnAddItem(int id);
    void ActivateApply();
    void DeactivateApply();
    void IndicatorUpdate(float value);
    void UpdateView();

    Ref<Sprite> waitIndicator;
    Ref<Label> countLabel;
    Ref<TextureWidget> ItemTexture;
    /// Shared with a call in progress, which may replace it.
    std::shared_ptr<Assets::Consumables::AbstractConsumableController> consumableController;
};
