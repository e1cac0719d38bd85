#pragma once

#include "game/battle_royale/print_packs/battle_royale_bank_item.h"
#include "game/ui/menus/menu_base.h"

class Label;

/// The menu `OfferPackDetails`: what a print pack holds, with its buy button; or, after a purchase, what it gave.
/// Parameters: the `PackType`, the title, and the pack's `Setup`, or else the drawn items and the compensation.
class OfferPackPanel final : public PlainMenu<MenuType::OfferPackDetails> {
public:
    enum class PackType { BR_PRINT_PACK = 0, BR_PRINT_PACK_SHOW = 1 };

    void Describe(Fields& fields) override;
    void OnShow() override;

    void Buy();

private:
    void ShowContents(const BattleRoyale::BattleRoyaleBankItem::Setup& setup);
    void ShowDrawn(const std::vector<BattleRoyale::ItemPtr>& items, int compensation);

    Ref<Label> title, compensation, price;
    Ref<SceneObject> entry; ///< Prototype of one line of the list.
    Ref<SceneObject> buyButton, collectButton;
    std::shared_ptr<BattleRoyale::BattleRoyaleBankItem::Setup> setup;
};
