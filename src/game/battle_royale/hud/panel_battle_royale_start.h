#pragma once

#include "game/ui/menus/menu_base.h"

class Grid;
class ScrollView;

/// The garage menu that introduces the battle royale with a showcase of fliers and trails, and starts a match.
class PanelBattleRoyaleStart final : public MenuBase {
public:
    static constexpr int MIN_MEMORY_MB = 600; ///< Below this (but not 0) the device is refused.

    MenuType Type() const override { return MenuType::BattleRoyaleStart; }
    void Describe(Fields& fields) override;
    void OnShow() override;

    void ToShop();
    void StartBattleRoyale();

    Ref<SceneObject> _itemTemplateFlier, _itemTemplateLine;
    Ref<Grid> _itemGrid;
    Ref<ScrollView> _itemScrollView;

private:
    void FillShowcase();
    Routine LayOut();
};
