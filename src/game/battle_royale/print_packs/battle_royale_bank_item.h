#pragma once

#include "game/battle_royale/blueprints/item.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

#include <optional>

class Label;
class TextureWidget;

namespace BattleRoyale {

/// A print pack offered in the bank: prints of set ranks for the premium currency, each drawn onto an item of its rank
/// that can still use one. Prints that no item can use are paid in royale tags.
class BattleRoyaleBankItem final : public Component {
public:
    enum class BrPrintPackTypes { BR_PRINT_PACK_1 = 0, BR_PRINT_PACK_2 = 1, BR_PRINT_PACK_3 = 2 };

    /// What a pack holds, and the draw of its prints, made at most once.
    class Setup {
    public:
        /// From the pack's game data.
        explicit Setup(std::string packKey);

        const std::vector<ItemPtr>& Items();
        int Compensation();
        /// Draws, when that has not been done, and gives the prints and the compensation to the player.
        void ApplyReward();
        /// Undoes a draw that was not paid for: every drawn item is as it was.
        void Discard();
        /// Some item of one of the pack's ranks can still use a print.
        bool HasRoom() const;
        std::string Title() const;

        std::string key;
        int price = 0;
        std::string titleLocKey;
        std::vector<Blueprint> prints; ///< One entry a rank with prints, rank 0 first.
        BrPrintPackTypes brPrintPackType = BrPrintPackTypes::BR_PRINT_PACK_1;

    private:
        struct Before {
            ItemPtr item;
            int level = 0, prints = 0;
        };

        void Draw();

        std::optional<std::vector<ItemPtr>> _items;
        int _compensation = 0;
        std::vector<Before> _before;
    };

    /// Raised when an offer finds that nothing can use its prints any more: every offer is covered then.
    static inline Event<> onAllPurchased;
    /// A pack was paid for; its offer then shows a fresh one.
    static inline Event<const Setup*> onBought;

    /// Opens the menu that shows the drawn prints, then gives them.
    static void BuySuccess(const std::shared_ptr<Setup>& product);
    /// Pays for the pack in gems and gives it. False, with nothing changed, when it cannot be paid.
    static bool Buy(std::shared_ptr<Setup> product);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;

    /// Builds the offer anew, with a setup that has not drawn yet.
    void Initialize();
    void ShowPack();
    void OnBuyClick();
    void BlockAll();

private:
    void Renew(const Setup* bought);

    std::string _packKey;
    Ref<SceneObject> _block;
    Ref<Label> labelTitle, labelPrice;
    Ref<TextureWidget> picture;
    std::shared_ptr<Setup> _currentSetup;
};

} // namespace BattleRoyale
