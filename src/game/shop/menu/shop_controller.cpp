/*
 * Drives the shop menu from category to page to item. OpenShop settles the category, BuildPageTabs
 * the page, and BuildSlots makes the cards and selects one; each step reads what the one before it
 * stored. Select leads to Refresh, which redraws the cards, the details, the character preview and
 * the buttons from the current selection. The button actions work on that same selection, and a
 * short pause after a purchase guards them against the second half of a double click.
 */
#include "game/shop/menu/shop_controller.h"

#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/player_data/items/user_looks.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/menu/item_description.h"
#include "game/shop/menu/item_figures.h"
#include "game/shop/menu/shop_slot.h"
#include "game/shop/shop_character.h"
#include "game/shop/shop_goods.h"
#include "game/story/training.h"
#include "platform/audio/sound.h"
#include "platform/scene/scenes.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

using namespace ShopGoods;

namespace {

constexpr double doubleClickSeconds = 0.45;
constexpr float detailsHeight = 172, figureHeight = 29;

Label& CaptionOf(const Ref<Button>& button) { return *button->Object().FindChild("Label")->Get<Label>(); }

std::vector<ShopItemPtr> ListedItems(const std::string& category)
{
    std::vector<ShopItemPtr> items = ItemLoader::GetItemList(category, false);
    // An owned item stays in the list even when it is no longer sold.
    std::erase_if(items, [](const ShopItemPtr& item) { return !IsOwned(*item) && !IsForSale(*item); });
    if (!Scenes::Exists("SkinEditor"))
        std::erase_if(items, [](const ShopItemPtr& item) { return item->Type == ItemType::CUSTOM_SKIN; });
    // The sort is stable, so items that open at the same level keep the order of the item list.
    std::ranges::stable_sort(items, {}, &ShopItem::OpenLevel);
    return items;
}

std::vector<std::string> PagesOf(const std::string& category)
{
    // Sets the order of the tabs, and also which pages can have one: an item whose ShopCategory is
    // not named here gets no tab.
    constexpr std::string_view order[] = {
        "Head", "Body", "Arms", "Legs", "Grenades", "Health", "Fliers", "Lines", "0", "1", "2", "3", "4", "5"};
    const std::vector<ShopItemPtr> items = ListedItems(category);
    std::vector<std::string> pages;
    for (const std::string_view page : order) {
        if (std::ranges::count(items, page, &ShopItem::ShopCategory) > 0)
            pages.emplace_back(page);
    }
    return pages;
}

} // namespace

void ShopController::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("categoryTabs", categoryTabs);
    fields.Add("pageTab", pageTab);
    fields.Add("slot", slot);
    fields.Add("list", list);
    fields.Add("character", character);
    fields.Add("title", title);
    fields.Add("description", description);
    fields.Add("notice", notice);
    fields.Add("figures", figures);
    fields.Add("buyButton", buyButton);
    fields.Add("equipButton", equipButton);
    fields.Add("upgradeButton", upgradeButton);
    fields.Add("paintButton", paintButton);
    fields.Add("pageIcons", pageIcons);
    fields.Action("ChooseCategory", &ShopController::ChooseCategory);
    fields.Action("Buy", &ShopController::Buy);
    fields.Action("ToggleEquipped", &ShopController::ToggleEquipped);
    fields.Action("Upgrade", &ShopController::Upgrade);
    fields.Action("Paint", &ShopController::Paint);
}

void ShopController::OnCreate()
{
    // Both events redraw what is there; neither rebuilds the list of cards.
    Events::onShopCurrentItemUpdate.Subscribe(this, &ShopController::Refresh);
    Events::onResetShopCharacter.Subscribe(this, &ShopController::Refresh);
}

void ShopController::OnShow()
{
    for (const Ref<SceneObject>& tab : categoryTabs->Children())
        tab->SetActive(!ItemLoader::GetItemList(tab->Name(), true).empty());
    OpenShop(Params.Get<std::string>(0), Params.Get<std::string>(1));
}

void ShopController::OpenShop(std::string wantedCategory, std::string wantedPage)
{
    const bool inTraining = Training::BasicTrainingInProgress();
    // The category is stored before its toggle is switched on. If the toggle reports back,
    // ChooseCategory finds the same name and stops instead of opening the shop again.
    category = inTraining || PagesOf(wantedCategory).empty() ? "Guns" : wantedCategory;
    categoryTabs->FindChild(category)->Get<Toggle>()->SetValue(true);
    if (category == "Guns" && AnalyticsManager::GetMatchCount() <= 10)
        AnalyticsManager::Event("ShopOpen");
    // The page has to be settled before BuildSlots, which filters the items by it.
    BuildPageTabs(inTraining ? "1" : wantedPage);
    BuildSlots();
}

void ShopController::ChooseCategory(std::string_view name)
{
    if (name != category)
        OpenShop(std::string(name), "");
}

void ShopController::ChoosePage(const std::string& name)
{
    // Stores the new page and compares the old one in a single step, so choosing the open page
    // again rebuilds nothing.
    if (std::exchange(page, name) != name)
        BuildSlots();
}

void ShopController::BuildPageTabs(const std::string& wantedPage)
{
    constexpr float rowWidth = 624, gap = 6;
    const std::vector<std::string> pages = PagesOf(category);
    // The wanted page is kept if it exists, or if the category has no pages at all, where front()
    // would have nothing to give.
    page = std::ranges::count(pages, wantedPage) > 0 || pages.empty() ? wantedPage : pages.front();
    ClearCopies(pageTab);
    for (const std::string& name : pages) {
        const Ref<SceneObject> tab = AddCopy(pageTab, "Page" + name);
        // Shares the row out with gaps between the tabs: four pages give (624 + 6) / 4 - 6 = 151.5
        // each, and four of those with three gaps fill 624.
        tab->Get<Sprite>()->SetWidth((rowWidth + gap) / static_cast<float>(pages.size()) - gap);
        const Ref<Label> caption = tab->FindChild("Label")->Get<Label>();
        caption->SetText(Texts::Get(fmt::format("shop.page.{}.{}", category, name)));
        caption->SetIcon(PageIcon(name));
        tab->Get<Toggle>()->SetValue(name == page);
        // The name is captured by value, because the list of pages ends with this method.
        tab->Get<Toggle>()->onChosen.Add(this, [this, name] { ChoosePage(name); });
    }
}

std::string ShopController::PageIcon(std::string_view name) const
{
    // The equals sign belongs to the prefix, so page "1" cannot match an entry for a page "10".
    const std::string prefix = fmt::format("{}.{}=", category, name);
    for (const std::string& entry : pageIcons) {
        if (entry.starts_with(prefix))
            return entry.substr(prefix.size());
    }
    return {};
}

void ShopController::BuildSlots()
{
    ClearCopies(slot);
    // The old cards have just been destroyed, so their references must go before Refresh walks the
    // list again.
    slots.clear();
    ShopItemPtr first;
    for (const ShopItemPtr& item : ListedItems(category)) {
        if (item->ShopCategory != page)
            continue;
        const Ref<ShopSlot> card = slots.emplace_back(AddCopy(slot, item->ItemId)->Get<ShopSlot>());
        card->item = item;
        card->Get<Button>()->onClick.Add(this, [this, item] { Select(item); });
        // The first equipped item wins, otherwise the first of the page: if the second and third
        // of three are equipped, the second is selected.
        if (!first || (IsEquipped(*item) && !IsEquipped(*first)))
            first = item;
    }
    list->ResetPosition();
    // On an empty page this selects null, and Refresh stops after the cards.
    Select(first);
}

void ShopController::Select(ShopItemPtr item)
{
    selected = std::move(item);
    Refresh();
}

void ShopController::Refresh()
{
    for (const Ref<ShopSlot>& card : slots)
        card->Refresh(card->item == selected);
    if (!selected)
        return;
    title->SetText(ShopItem::TitleOf(selected->ItemId));
    // The same level twice means no gain is shown here; that is left to the upgrade menu. The rows
    // must be built before the height below is worked out from their number.
    figures->Show(*selected, UpgradeLevel(*selected), UpgradeLevel(*selected));
    // The description takes the room that the figures leave.
    description->SetHeight(detailsHeight - figureHeight * static_cast<float>(figures->Object().ChildCount() - 1));
    description->UpdateAnchors();
    description->SetText(DescribeItem(*selected));
    character->Preview(*selected);
    ShowButtons();
}

void ShopController::ShowButtons() const
{
    const ShopItem& item = *selected;
    const bool owned = IsOwned(item), equipped = owned && IsEquipped(item), locked = !owned && IsLocked(item);
    const bool canBuy = IsForSale(item) && !IsLocked(item);
    // An equipped item can be taken off only if it is armour or a gun set; for other types the
    // button is offered just to equip.
    const bool canToggle = owned && (!equipped || item.Type == ItemType::ARMOR || item.Type == ItemType::BR_GUN_SET);
    const bool canUpgrade = owned && NextUpgrade(item);
    const bool canPaint = owned && item.Type == ItemType::CUSTOM_SKIN && !ModeController::IsInBattle;

    ShowPrice(CaptionOf(buyButton), item.price);
    if (PackSize(item) > 1)
        CaptionOf(buyButton).SetText(fmt::format("{} (x{})", item.price.Value, PackSize(item)));
    CaptionOf(equipButton).SetText(Texts::Get(equipped ? "shop.takeOff" : "shop.equip"));
    CaptionOf(equipButton).SetIcon(equipped ? "close" : "check");
    equipButton->Get<Sprite>()->SetSprite(equipped ? "button_blue" : "button_green");

    const std::pair<Ref<Button>, bool> buttons[] = {
        {buyButton, canBuy}, {equipButton, canToggle}, {upgradeButton, canUpgrade}, {paintButton, canPaint}};
    // The flags add up as 0 or 1, and the number of visible buttons sets their common width: 280
    // for one, 184 for two, 122 for more.
    const int shown = canBuy + canToggle + canUpgrade + canPaint;
    for (const auto& [button, wanted] : buttons) {
        button->Object().SetActive(wanted);
        button->Get<Sprite>()->SetWidth(shown == 1 ? 280 : shown == 2 ? 184 : 122);
    }
    // The notice stands in when no button is left: the item is still locked, or it is owned,
    // equipped and has nothing more to offer.
    notice->Object().SetActive(shown == 0);
    notice->SetText(locked ? Texts::Format("shop.opensAt", item.OpenLevel) : Texts::Get("shop.equipped"));
    notice->SetIcon(locked ? "lock" : "check");
}

void ShopController::Buy()
{
    // A refused purchase leaves busyUntil as it was, so the next click is tried at once.
    if (Time::Real() < busyUntil || !selected || !ShopGoods::Buy(*selected))
        return;
    busyUntil = Time::Real() + doubleClickSeconds;
    Sound::Play(SoundClip::Get("purchase"));
    // Buying a slot for a painted skin brings the next one into the list.
    if (const ShopItemPtr bought = selected; bought->Type == ItemType::CUSTOM_SKIN) {
        BuildSlots();
        Select(bought);
        list->SetProgress(1);
    }
}

void ShopController::ToggleEquipped()
{
    // Obeys the pause that Buy starts, as a purchase can bring up this button between the two
    // halves of a double click. It starts no pause of its own.
    if (Time::Real() < busyUntil || !selected)
        return;
    Sound::Play(SoundClip::Get("equip"));
    if (IsEquipped(*selected))
        TakeOff(*selected);
    else
        Equip(*selected);
}

void ShopController::Upgrade()
{
    if (Time::Real() >= busyUntil && selected)
        MenuEvents::OpenMenuEvent(MenuType::Modification, MenuParams::Of(selected->ItemId));
}

void ShopController::Paint() { SlotSkin::EditCustomSkin(*selected); }
