/*
 * Shows the build modules in the garage, sells them and lets the player choose one for each
 * in-match build slot. CraftPanel::Fill makes a preview slot for each module that Ordered returns,
 * and the virtual Setup paints it from the player's counts. A press leads to a question, to the
 * set offer or, for an owned in-match element, to a stored choice. Purchases pay first and then
 * add to UserCraftItems, which also decides what is owned. Slots and menus keep pointers into
 * BlocksParamsData, so its list must not be reloaded while they are in use.
 */
#include "game/builder/modules/craft_panel.h"

#include "game/builder/editor/builder_controller.h"
#include "game/builder/sync_build_modules.h"
#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/time/date_manager.h"
#include "game/core/util/messages.h"
#include "game/player_data/items/user_craft_items.h"
#include "game/rewards/prize.h"
#include "game/shop/bank/bank_panel.h"
#include "game/shop/shop_purchase_manager.h"
#include "game/ui/garage/main_screen_controller.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/menus/menu_events.h"
#include "game/ui/messages/question_panel.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "game/ui/widgets/buttons.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/render/content/picture.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"

#include <algorithm>
#include <utility>

namespace UserCraftItems = DataTransfer::AuthoriData::UserCraftItems;

namespace MapCraft {
namespace {

bool IsOwned(const BlocksParamsItem& item) { return UserCraftItems::GetCount(item.id) >= 1; }

std::string BuyQuestion(const BlocksParamsItem& item)
{
    return Texts::Get("1298") + " " + COLOR_BLUE + Texts::Get(item.key) + "?";
}

/// Every module of the category and set of `item`.
std::vector<const BlocksParamsItem*> SetOf(const BlocksParamsItem& item)
{
    std::vector<const BlocksParamsItem*> set;
    for (const BlocksParamsItem& other : BlocksParamsData::Items()) {
        // The item itself matches too, so the result holds the whole set, owned elements included.
        if (other.category == item.category && other.set == item.set)
            set.push_back(&other);
    }
    return set;
}

void SetAlpha(const Ref<SceneObject>& root, float alpha)
{
    if (!root)
        return;
    // Inactive widgets are included because ShowStrength may switch on another icon afterwards,
    // and that icon must already have the right alpha.
    for (const Ref<WidgetRect>& widget : root->GetAllInChildren<WidgetRect>(Inactive::Include))
        widget->SetAlpha(alpha);
}

// Call this only after the payment has succeeded, as it checks nothing itself. The new count is
// changed first and then saved, for this one id.
void Grant(const BlocksParamsItem& item, int count)
{
    MenuEvents::OpenMenuEvent(MenuType::GetPrize, MenuParams::Of(PrizeType::BUILD_ELEMENT, count, item.key));
    UserCraftItems::ChangeAmount(item.id, count);
    UserCraftItems::SaveItemsToDB({item.id});
}

} // namespace

// ElementPreviewSlot

int ElementPreviewSlot::StrengthIndex(int hp)
{
    // 999 gives 0, 1000 to 4999 give 1, and 5000 to 9999999 give 2. From 10000000 on, both tests
    // fail and the index is 0 again.
    if (hp >= 5000 && hp < 10000000)
        return 2;
    return hp >= 1000 && hp < 5000 ? 1 : 0;
}

// Id 12 gives "1/BuildElement_0012" when owned and "2/BuildElement_0012" when not. Compared as
// text, owned names come first, and the padding keeps ids up to 9999 in numeric order.
std::string ElementPreviewSlot::SlotName(bool owned, int id)
{
    return std::string(owned ? "1" : "2") + "/BuildElement_" + PadLeft(ToText(id), 4, '0');
}

void ElementPreviewSlot::Describe(Fields& fields)
{
    fields.Add("_active", _active);
    fields.Add("_inactive", _inactive);
    fields.Add("_labelCount", _labelCount);
    fields.Add("_labelPrice", _labelPrice);
    fields.Add("_labelName", _labelName);
    fields.Add("_priceButton", _priceButton);
    fields.Add("_strengthIcons", _strengthIcons);
    fields.Add("_spriteBack", _spriteBack);
    fields.Add("_textureItem", _textureItem);
    fields.Action("OnPressBuy", &ElementPreviewSlot::OnPressBuy);
}

// Repaints after a purchase or a new choice. Setup is virtual, so an in-match slot repaints
// through its own version; before the first Setup there is no item and the event does nothing.
void ElementPreviewSlot::OnStart()
{
    Events::onUpdateCraftInfo.Subscribe(this, [this] {
        if (_item)
            Setup(*_item);
    });
}

// The handler captures this slot, and CraftPanel destroys its slots at each change of tab, so a
// handler left behind would run on a destroyed object.
void ElementPreviewSlot::OnDestroy() { Events::onUpdateCraftInfo.Unsubscribe(this); }

// An index without a matching child hides all the icons.
void ElementPreviewSlot::ShowStrength(int index) const
{
    if (!_strengthIcons)
        return;
    const std::vector<Ref<SceneObject>> icons = _strengthIcons->Children();
    for (std::size_t i = 0; i < icons.size(); ++i)
        icons[i]->SetActive(static_cast<int>(i) == index);
}

// Keeps the address of the item, not a copy, so the item must come from the shared list and not be
// a local. The name and strength icon depend on the item, while colour, alpha and price button
// depend on ownership.
void ElementPreviewSlot::FillBlock(const BlocksParamsItem& item, bool owned)
{
    _item = &item;
    if (_textureItem)
        _textureItem->SetTexture(item.GetTexture());
    if (_spriteBack)
        _spriteBack->SetColor(owned ? _active : _inactive);
    const float alpha = owned ? 1.f : 0.5f;
    if (_textureItem)
        _textureItem->SetAlpha(alpha);
    if (_labelCount) {
        _labelCount->SetAlpha(alpha);
        _labelCount->SetText(ToText(UserCraftItems::GetCount(item.id)));
    }
    SetAlpha(_strengthIcons, alpha);
    if (_labelPrice)
        _labelPrice->SetText(ToText(item.price.Value));
    if (_priceButton)
        _priceButton->SetActive(!owned);
    if (_labelName)
        _labelName->SetText(Texts::Get(item.key));
    Object().SetName(SlotName(owned, item.id));
    ShowStrength(StrengthIndex(item.hp));
}

void ElementPreviewSlot::Setup(const BlocksParamsItem& item) { FillBlock(item, IsOwned(item)); }

// Only asks: nothing is paid until the panel calls BuyConfirmed with the chosen count.
void ElementPreviewSlot::OnPressBuy()
{
    if (!_item || !ShopPurchaseManager::CanBuy(_item->price))
        return;
    QuestionBuyPanel::Show(BuyQuestion(*_item), _item->price, {this, &ElementPreviewSlot::BuyConfirmed}, {},
        _item->category == Constants::INFINITE_CATEGORY);
}

void ElementPreviewSlot::BuyConfirmed(int count)
{
    if (!_item || count < 1)
        return;
    // The price is for the whole count: 4 modules at 30 cost 120, in the item's own currency,
    // which must be set as it is dereferenced.
    const Price price = Price::GetPrice(_item->price.Value * count, *_item->price.Currency);
    if (!ShopPurchaseManager::Buy(price, CurrencyLogCategory::BUY_GOODS, "", ItemType::WEAPON, 1))
        return;
    Grant(*_item, count);
}

// BuildInGamePreviewSlot

bool BuildInGamePreviewSlot::IsLockedByLevel(const BlocksParamsItem& item)
{
    // Only CITY is ever locked, and a player exactly at the configured level is already let in.
    return item.set == BuildElementSet::CITY && GlobalVariables::Level() < PropManager::GetConfigInt(CONFIG_MIN_LEVEL);
}

bool BuildInGamePreviewSlot::IsItemLastInSet(const BlocksParamsItem& item)
{
    // Both conditions are needed: with four of five owned the count is 1, but only the fifth
    // element gives true, and an owned one gives false.
    const std::vector<const BlocksParamsItem*> set = SetOf(item);
    return std::ranges::count_if(set, [](const BlocksParamsItem* other) { return !IsOwned(*other); }) == 1
        && !IsOwned(item);
}

void BuildInGamePreviewSlot::Describe(Fields& fields)
{
    ElementPreviewSlot::Describe(fields);
    fields.Add("_slotsColors", _slotsColors);
    fields.Add("_selector", _selector);
    fields.Add("_disableByLevel", _disableByLevel);
    fields.Add("_levelLabel", _levelLabel);
}

void BuildInGamePreviewSlot::Setup(const BlocksParamsItem& item)
{
    // FillBlock must run first, since the lines below overwrite parts of its result: the count,
    // the strength icon and the background colour.
    FillBlock(item, IsOwned(item));
    if (_labelCount)
        _labelCount->SetText("∞");
    // The icon shows the set here, not the hit points: WOOD is 0, STONE 1 and CITY 2.
    ShowStrength(static_cast<int>(item.set));
    // A slot without a colour of its own keeps the owned or not-owned colour from FillBlock.
    if (_spriteBack && item.slot >= 0 && item.slot < static_cast<int>(_slotsColors.size()))
        _spriteBack->SetColor(_slotsColors[item.slot]);

    const bool locked = IsLockedByLevel(item);
    if (_disableByLevel)
        _disableByLevel->SetActive(locked);
    // Undoes what FillBlock may have shown, such as the price button. A later repaint at a
    // sufficient level brings the normal look back, because FillBlock sets the alpha and the
    // button anew.
    if (locked) {
        if (_levelLabel)
            _levelLabel->SetText(ToText(PropManager::GetConfigInt(CONFIG_MIN_LEVEL)) + " " + Texts::Get("0400"));
        if (_priceButton)
            _priceButton->SetActive(false);
        if (_textureItem)
            _textureItem->SetAlpha(0.5f);
        if (_selector)
            _selector->SetActive(false);
        return;
    }
    if (_selector) {
        const int chosen = Preferences::GetInt(Constants::PREFIX_PREFS_SELECTED + ToText(item.slot));
        _selector->SetActive(chosen == item.id);
    }
}

// An owned element is chosen, a locked one ignores the press, the last missing one goes straight
// to the purchase question, and any other opens the menu that also offers the set. For the last
// one a set offer would hold nothing else to buy.
void BuildInGamePreviewSlot::OnPressBuy()
{
    if (!_item)
        return;
    if (IsOwned(*_item)) {
        // The choice is stored before the event, because each slot reads it back in Setup; that
        // moves the selector away from the element chosen before.
        Preferences::SetInt(Constants::PREFIX_PREFS_SELECTED + ToText(_item->slot), _item->id);
        return Events::UpdateCraftInfo();
    }
    if (IsLockedByLevel(*_item))
        return;
    if (IsItemLastInSet(*_item))
        return ElementPreviewSlot::OnPressBuy();
    MenuEvents::OpenMenuEvent(MenuType::BuyBuildInGameModules, MenuParams::Of(_item->id));
}

// CraftPanel

std::vector<const BlocksParamsItem*> CraftPanel::Ordered(int category)
{
    std::vector<const BlocksParamsItem*> items;
    for (const BlocksParamsItem& item : BlocksParamsData::Items()) {
        // Modules without a picture are left out, so the grid has no blank slots and a category
        // with no pictures counts as empty.
        if (item.category == category && item.GetTexture())
            items.push_back(&item);
    }
    if (category == Constants::INFINITE_CATEGORY) {
        // All five slots of WOOD come first, then STONE, then CITY; equal pairs keep the order of
        // the data.
        std::ranges::stable_sort(
            items, {}, [](const BlocksParamsItem* item) { return std::pair(item->set, item->slot); });
    } else {
        // False sorts before true, so owned modules lead. The negated set puts CITY before STONE
        // and WOOD, and lower hit points come first within a set. An owned STONE with 2000 gives
        // (false, -1, 2000) and stands before a missing CITY with 1000, (true, -2, 1000).
        std::ranges::stable_sort(items, {}, [](const BlocksParamsItem* item) {
            return std::tuple(!IsOwned(*item), -static_cast<int>(item->set), item->hp);
        });
    }
    return items;
}

void CraftPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("_scrollView", _scrollView);
    fields.Add("_grid", _grid);
    fields.Add("_templateElement", _templateElement);
    fields.Add("_templateInGameElement", _templateInGameElement);
    fields.Add("_labelCurrency", _labelCurrency);
    fields.Add("_tabs", _tabs);
    fields.Action("OnTabClick", &CraftPanel::OnTabClick);
    fields.Action("OpenBank", &CraftPanel::OpenBank);
}

void CraftPanel::OnShow()
{
    // A tab of a category without modules would open an empty page.
    if (_tabs) {
        for (const Ref<SceneObject>& tab : _tabs->Children()) {
            // "Tab3" stands for category 3. A tab whose name holds no such number stays visible.
            const std::optional<int> shown = TryParseInt(Replace(tab->Name(), "Tab", ""));
            tab->SetActive(!shown || !Ordered(*shown).empty());
        }
    }
    Fill(0);
}

// The balance is read anew each frame, so a purchase shows here without any event.
void CraftPanel::OnUpdate()
{
    if (_labelCurrency)
        _labelCurrency->SetText(ToText(SyncBuildModules::Modules()));
}

void CraftPanel::OnTabClick(int chosen) { Fill(chosen); }

void CraftPanel::OpenBank() { BankPanel::Open(CurrencyType::BUILD_MODULES); }

void CraftPanel::Fill(int chosen)
{
    category = chosen;
    // The old slots go at once rather than at the end of the frame, so Relayout does not arrange
    // them among the new ones.
    for (const Ref<SceneObject>& slot : _grid->Children())
        slot->DestroyNow();
    const Ref<SceneObject>& original =
        category == Constants::INFINITE_CATEGORY ? _templateInGameElement : _templateElement;
    for (const BlocksParamsItem* item : Ordered(category)) {
        const Ref<SceneObject> slot = Instantiate(original, _grid);
        slot->SetLocalPosition({});
        slot->SetLocalRotation({});
        slot->SetLocalScale(Vec3(1));
        // The slot is painted before it is activated, so the template's own contents are not seen.
        // The call through the base type reaches the in-match version where the template carries
        // it.
        if (const Ref<ElementPreviewSlot> preview = slot->Get<ElementPreviewSlot>())
            preview->Setup(*item);
        slot->SetActive(true);
    }
    Relayout();
    CallAfter(0.01f, [this] { Relayout(); }, "Relayout");
}

void CraftPanel::Relayout()
{
    if (const Ref<Grid> grid = _grid->Get<Grid>())
        grid->Reposition();
    if (_scrollView)
        _scrollView->ResetPosition();
}

// BuyBuildInGameModules

int BuyBuildInGameModules::PackPrice(int oldPrice, int percent)
{
    // The result is cut, not rounded: 250 at 15 percent is 250 - 37.5 = 212.5 and gives 212.
    return static_cast<int>(static_cast<double>(oldPrice) + static_cast<double>(oldPrice) / -100.0 * percent);
}

void BuyBuildInGameModules::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("_labelPriceOne", _labelPriceOne);
    fields.Add("_labelPricePack", _labelPricePack);
    fields.Add("_labelOldPricePack", _labelOldPricePack);
    fields.Add("_labelMessageBuyOne", _labelMessageBuyOne);
    fields.Add("_labelPercents", _labelPercents);
    fields.Add("_itemTexture", _itemTexture);
    fields.Add("_packTextures", _packTextures);
    fields.Action("OnClickBuyOne", &BuyBuildInGameModules::OnClickBuyOne);
    fields.Action("OnClickBuyPack", &BuyBuildInGameModules::OnClickBuyPack);
}

void BuyBuildInGameModules::OnShow()
{
    // The caller passes the element id as the first parameter; an unknown id closes the menu
    // before any label is filled.
    _item = BlocksParamsData::GetItem(Params.Get<int>(0));
    if (!_item)
        return Close();
    _itemTexture->SetTexture(_item->GetTexture());
    _labelPriceOne->SetText(ToText(_item->price.Value));
    _labelMessageBuyOne->SetText(BuyQuestion(*_item));

    _items = SetOf(*_item);
    // Only missing elements are summed, while owned ones lower the discount. With five elements at
    // 50 and two owned, the old price is 150, the discount 25 - 10 = 15 percent, and the pack
    // costs 127.
    int oldPrice = 0, owned = 0;
    for (const BlocksParamsItem* item : _items) {
        const bool has = IsOwned(*item);
        if (has)
            ++owned;
        else
            oldPrice += item->price.Value;
        // An element whose slot has no picture widget is not drawn but still counts in the price.
        if (item->slot >= 0 && item->slot < static_cast<int>(_packTextures.size())) {
            _packTextures[item->slot]->SetTexture(item->GetTexture());
            _packTextures[item->slot]->SetAlpha(has ? 0.3f : 1.f);
        }
    }
    const int percent = DiscountPercent(owned);
    // Kept for OnClickBuyPack, so the amount charged is the amount shown.
    _packPrice = PackPrice(oldPrice, percent);
    _labelPercents->SetText("-" + ToText(percent) + "%");
    _labelPricePack->SetText(ToText(_packPrice));
    _labelOldPricePack->SetText(ToText(oldPrice));
}

// The menu closes whether or not the payment succeeds, but the element is granted only if it does.
void BuyBuildInGameModules::OnClickBuyOne()
{
    if (_item && ShopPurchaseManager::Buy(_item->price, CurrencyLogCategory::BUY_GOODS, "", ItemType::WEAPON, 1))
        Grant(*_item, 1);
    Close();
}

void BuyBuildInGameModules::OnClickBuyPack()
{
    // The pack is paid in build modules, whatever currency the single elements name.
    const Price price = Price::GetPrice(_packPrice, Currency::Modules);
    if (_item && ShopPurchaseManager::Buy(price, CurrencyLogCategory::BUY_GOODS, "", ItemType::WEAPON, 1)) {
        MenuEvents::OpenMenuEvent(MenuType::Congratulation, {});
        std::vector<int> ids;
        for (const BlocksParamsItem* item : _items) {
            UserCraftItems::ChangeAmount(item->id, 1);
            ids.push_back(item->id);
        }
        // One save covers the whole pack, after all its counts have changed.
        UserCraftItems::SaveItemsToDB(ids);
    }
    Close();
}

// ResourceSlot

void ResourceSlot::Describe(Fields& fields)
{
    fields.Add("Icon", Icon);
    fields.Add("Amount", Amount);
}

// The slot stays hidden until Init gives it a resource.
void ResourceSlot::OnCreate()
{
    if (Icon)
        Icon->Object().SetActive(false);
    if (Amount)
        Amount->Object().SetActive(false);
    NotEnoughResources = false;
    Events::onUpdateCraftInfo.Subscribe(this, [this] { UpdateSlot(); });
}

void ResourceSlot::Init(int id, int category)
{
    if (Icon) {
        Icon->Object().SetActive(true);
        Icon->SetTexture(FindPicture(ICON_PATH_CRAFTED + std::string(NAME_PREFIX_CRAFTED) + ToText(id)));
    }
    if (Amount)
        Amount->Object().SetActive(true);
    curId = id;
    curCategory = category;
    // The count is a snapshot; SetNeedAmount compares with it, so Init must come first.
    _avaialbeAmount = UserCraftItems::GetCount(id);
}

void ResourceSlot::UpdateSlot()
{
    // Id 0 means that Init has not run, and such a slot stays hidden.
    if (curId > 0)
        Init(curId, curCategory);
}

void ResourceSlot::SetNeedAmount(int amount)
{
    _needAmount = amount;
    // Needing 5 with 3 in store gives "[ff0000]5[ffffff]/3", the needed amount in red. An exact
    // match is enough and stays white.
    NotEnoughResources = _avaialbeAmount < amount;
    if (Amount) {
        Amount->SetText(std::string(NotEnoughResources ? "[ff0000]" : "[ffffff]") + ToText(amount) + "[ffffff]/"
            + ToText(_avaialbeAmount));
    }
}

} // namespace MapCraft

// CraftMainPanel

void CraftMainPanel::Describe(Fields& fields)
{
    fields.Add("_modulesCount", _modulesCount);
    fields.Action("OnBuilderClick", &CraftMainPanel::OnBuilderClick);
    fields.Action("OnClose", &CraftMainPanel::OnClose);
}

void CraftMainPanel::OnStart()
{
    const auto show = [this] {
        if (_modulesCount)
            _modulesCount->SetText(ToText(MapCraft::SyncBuildModules::Modules()));
    };
    // Shown once by hand, because the event fires only on a later change.
    show();
    Events::onCurrencyChange.Subscribe(this, show);
}

// The exchange clears the flag while reading it, so one return from the editor opens the screen
// once and later enabling does not.
void CraftMainPanel::OnEnable()
{
    // Back from the editor, the garage opens on its building screen.
    if (std::exchange(BuilderController::loadBuilderMenu, false))
        Run(OpenBuildingScreen());
}

Routine CraftMainPanel::OpenBuildingScreen()
{
    // The garage's screens take their places during the scene's first frame.
    co_await NextFrame();
    MainScreenController::SwitchToCraft();
}

// With a menu or popup still open, the close request is ignored and the craft screen stays.
void CraftMainPanel::OnClose()
{
    if (MenuController::OpenedMenuCount() == 0 && !Scripts::UI::PopupWindowsController::AnyPopupOpened())
        MainScreenController::SwitchToGarage();
}

// Without the map assets the player only gets a message. GetOrAdd reuses the component, so
// repeated clicks do not pile up copies.
void CraftMainPanel::OnBuilderClick()
{
    if (!AssetBundles::AssetBundlesLoader::IsMapsAssetsLoaded)
        return PropManager::SendGlobalMessage(Texts::Get("1369"), 3);
    // It reloads the player's map and blocks first, when their load failed.
    Object().GetOrAdd<OpenCloseBuilder>()->Open();
}
