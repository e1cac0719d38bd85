/*
 * Sells print packs whose contents are drawn before payment. An offer holds one shared Setup, and
 * the draw inside it is made on first need, changes the player's items directly and is either
 * confirmed by ApplyReward or rolled back by Discard. Buy ties these together, and the static
 * events then let the offers renew or cover themselves.
 */
#include "game/battle_royale/print_packs/battle_royale_bank_item.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/battle_royale/craft/craft_panel.h"
#include "game/core/config/game_data_readers.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/currency.h"
#include "game/shop/offers/offer_pack_panel.h"
#include "game/shop/shop_purchase_manager.h"
#include "platform/base/enum_names.h"
#include "platform/base/numbers.h"
#include "platform/render/content/picture.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

namespace BattleRoyale {

// The game data is looked up through key, not packKey, which has been moved from by then. This
// relies on key being declared before the other members, since members are initialised in order of
// declaration.
BattleRoyaleBankItem::Setup::Setup(std::string packKey)
    : key(std::move(packKey)),
      price(PropManager::GDEGetInt(key, "Price")),
      titleLocKey(PropManager::GDEGetString(key, "LocKey")),
      brPrintPackType(EnumFromName<BrPrintPackTypes>(PropManager::GDEGetString(key, "CurrencyLogKey"))
              .value_or(BrPrintPackTypes::BR_PRINT_PACK_1))
{
    // Ranks with no prints are left out, so prints can be empty, and its last entry is the highest
    // rank in the pack; Initialize takes the offer's picture from that one.
    for (int rank = 0; rank <= 4; ++rank) {
        if (const int count = PropManager::GDEGetInt(key, fmt::format("Rank{}", rank)); count > 0)
            prints.push_back({rank, count});
    }
}

std::string BattleRoyaleBankItem::Setup::Title() const { return Texts::Get(titleLocKey); }

const std::vector<ItemPtr>& BattleRoyaleBankItem::Setup::Items()
{
    Draw();
    return *_items;
}

int BattleRoyaleBankItem::Setup::Compensation()
{
    Draw();
    return _compensation;
}

// An engaged but empty list counts as drawn, so a pack that yielded only compensation is not drawn
// again.
void BattleRoyaleBankItem::Setup::Draw()
{
    if (_items)
        return;
    BlueprintController& blueprints = BlueprintController::Instance();
    _items.emplace();
    // Levels and prints must be noted before the first draw, because drawing already changes the
    // items and Discard has nothing else to restore them from.
    _before.clear();
    for (const ItemPtr& item : blueprints.MyItemsData())
        _before.push_back({item, item->level, item->prints});
    // Each print is drawn singly, as one draw can fill the last item of a rank. If a rank has 3
    // prints and only 2 find an item, the third adds that rank's compensation.
    for (const Blueprint& entry : prints) {
        for (int print = 0; print < entry.count; ++print) {
            if (const ItemPtr drawn = blueprints.GetRewardBlueprint(false, entry.rank))
                _items->push_back(drawn);
            else
                _compensation += blueprints.GetCompensation(entry.rank);
        }
    }
}

// Clearing the list as well as restoring the items makes the next call of Items draw afresh.
void BattleRoyaleBankItem::Setup::Discard()
{
    for (const Before& before : _before) {
        before.item->level = before.level;
        before.item->prints = before.prints;
    }
    _before.clear();
    _items.reset();
    _compensation = 0;
}

void BattleRoyaleBankItem::Setup::ApplyReward()
{
    Draw();
    // From here the draw is final: with the notes gone, a later Discard can no longer take the
    // prints back.
    _before.clear();
    using SoftTasks::SoftTask;
    // Guns and armour are told apart, so that both can be completed.
    BlueprintController& blueprints = BlueprintController::Instance();
    if (blueprints.HaveAllWeapon())
        SoftTasks::Report(SoftTask::Type::BattleRoyale_GetAllGuns);
    if (blueprints.HaveAllArmor())
        SoftTasks::Report(SoftTask::Type::BattleRoyale_GetAllArmor);
    if (const Ref<CraftPanel> panel = CraftPanel::instance)
        panel->UpdatePanel(true);
    blueprints.SaveData();
    if (_compensation >= 1) {
        Currency::RoyaleTags.Adjust(_compensation);
        AnalyticsManager::EventAddCurrency(CurrencyLogCategory::BR_PRINT_PACK, _compensation, Currency::RoyaleTags);
    }
}

// One item below its maximum in one of the ranks is enough, even if the pack holds more prints
// than it can take; the rest turns into compensation.
bool BattleRoyaleBankItem::Setup::HasRoom() const
{
    return std::ranges::any_of(prints, [](const Blueprint& entry) {
        const auto& items = BlueprintController::Instance().MyItemsData();
        return std::ranges::any_of(
            items, [&](const ItemPtr& item) { return item->rank == entry.rank && !item->HaveMaxPrints(); });
    });
}

// The draw comes first because the purchase is given the number of prints drawn. The product is
// taken by value on purpose: OnBuyClick passes _currentSetup, which Renew replaces during
// onBought, and this copy keeps the bought setup alive until the event is over.
bool BattleRoyaleBankItem::Buy(std::shared_ptr<Setup> product)
{
    const Price price = Price::GetPrice(product->price, Currency::Energy);
    const int drawn = static_cast<int>(product->Items().size());
    if (!ShopPurchaseManager::Buy(price, CurrencyLogCategory::BR_PRINT_PACK, EnumName(product->brPrintPackType),
            ItemType::BR_BLUE_PRINT, drawn)) {
        product->Discard();
        return false;
    }
    // The prints are given before onBought is raised, so that the renewed offer judges HasRoom by
    // the items as they are after the purchase.
    BuySuccess(product);
    onBought.Raise(product.get());
    return true;
}

void BattleRoyaleBankItem::BuySuccess(const std::shared_ptr<Setup>& product)
{
    MenuEvents::OpenMenuEvent(MenuType::OfferPackDetails,
        MenuParams::Of(OfferPackPanel::PackType::BR_PRINT_PACK_SHOW, Texts::Get("0341"), product->Items(),
            product->Compensation()));
    product->ApplyReward();
}

void BattleRoyaleBankItem::Describe(Fields& fields)
{
    fields.Add("packKey", _packKey);
    fields.Add("block", _block);
    fields.Add("labelTitle", labelTitle);
    fields.Add("labelPrice", labelPrice);
    fields.Add("picture", picture);
    fields.Action("ShowPack", &BattleRoyaleBankItem::ShowPack);
    fields.Action("OnBuyClick", &BattleRoyaleBankItem::OnBuyClick);
}

void BattleRoyaleBankItem::OnCreate()
{
    onAllPurchased.Subscribe(this, &BattleRoyaleBankItem::BlockAll);
    onBought.Subscribe(this, &BattleRoyaleBankItem::Renew);
    Initialize();
}

void BattleRoyaleBankItem::OnDestroy()
{
    onAllPurchased.Unsubscribe(this);
    onBought.Unsubscribe(this);
}

// Compares the setup itself, not the pack key, so only an offer holding the very setup that was
// bought starts over.
void BattleRoyaleBankItem::Renew(const Setup* bought)
{
    if (bought == _currentSetup.get())
        Initialize();
}

void BattleRoyaleBankItem::Initialize()
{
    _currentSetup = std::make_shared<Setup>(_packKey);
    labelPrice->SetText(ToText(_currentSetup->price));
    labelTitle->SetText(_currentSetup->Title());
    if (picture && !_currentSetup->prints.empty())
        picture->SetTexture(FindPicture(_currentSetup->prints.back().PicturePath()));
    const bool room = _currentSetup->HasRoom();
    _block->SetActive(!room);
    if (!room)
        onAllPurchased.Raise();
}

void BattleRoyaleBankItem::ShowPack()
{
    MenuEvents::OpenMenuEvent(MenuType::OfferPackDetails,
        MenuParams::Of(OfferPackPanel::PackType::BR_PRINT_PACK, _currentSetup->Title(), _currentSetup));
}

void BattleRoyaleBankItem::OnBuyClick() { Buy(_currentSetup); }

void BattleRoyaleBankItem::BlockAll() { _block->SetActive(true); }

} // namespace BattleRoyale
