/*
 * Draws the crafting menu: a grid of item cells, a details pane for the picked item and a page of
 * resources. A tab click fills the grid, each cell fetches its item by row and column, and a cell
 * click passes that item to the details pane, whose current item the create and upgrade buttons
 * then act on. The same cells and pane serve a battle, where items are made from resources, and
 * the menu outside it, where prints buy levels. After either action the panel sets the cells and
 * details again from the changed item.
 */
#include "game/battle_royale/craft/craft_panel.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/battle_royale/hud/battle_royale_panel.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/resources/battle_royale_resources.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/match/battle_controller.h"
#include "game/player_data/items/user_weapons.h"
#include "game/rewards/prize_manager.h"
#include "game/shop/bank/bank_panel.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "game/ui/widgets/blinking.h"
#include "platform/animation/animator.h"
#include "platform/base/math.h"
#include "platform/base/numbers.h"
#include "platform/render/content/picture.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

namespace BattleRoyale {
namespace {

constexpr float blinkSeconds = 0.3f;
// Added to the back's colour channel by channel while a cell blinks.
constexpr Color blinkLighter{0.2f, 0.2f, 0.2f, 0};
constexpr int meleeSlot = 4; ///< A heavy gun's rate counts double in the shop's figure.
constexpr size_t maxCostEntries = 6;

bool InBattle() { return BattleController::IsBattleActive(); }

int ResourceCount(int kind)
{
    return BattleRoyaleController::Resource().GetResByResType(static_cast<BattleRoyaleResources::ResType>(kind));
}

std::shared_ptr<Texture> PictureOf(const Item& item) { return PrizeManager::GetTexture(item.type, item.name); }

void ShowBlock(const Ref<SceneObject>& block, std::shared_ptr<Texture> icon, const std::string& text)
{
    const Ref<TextureWidget> picture = block->FindChild("Icon")->Get<TextureWidget>();
    picture->SetTexture(icon);
    // A block without an icon hides its picture, but its text is still set.
    picture->Object().SetActive(icon != nullptr);
    block->FindChild("Label")->Get<Label>()->SetText(text);
}

} // namespace

// The cells.

void VisualItem::Describe(Fields& fields)
{
    fields.Add("texture", texture);
    fields.Add("labelLevel", labelLevel);
    fields.Add("selector", selector);
    fields.Add("lock", lock);
    fields.Add("back", back);
    fields.Add("colorNormal", colorNormal);
    fields.Add("colorLocked", colorLocked);
    fields.Add("colorUnlockedNotCreated", colorUnlockedNotCreated);
    fields.Add("indexRow", indexRow);
    fields.Add("indexColumn", indexColumn);
}

void VisualItem::OnCreate()
{
    // Shared by all cells, so that the details pane can tint a locked item's picture in the same
    // colour.
    ColorLocked = colorLocked;
    // Taken before the first Setup, which may tint the back as locked; afterwards the normal
    // colour could not be read from it.
    _colorBackNormal = back->GetColor();
}

void VisualItem::OnDisable()
{
    // A routine stopped here never reaches its own last line, so the handle is cleared by hand.
    // Otherwise SetupBlink would take the blink for running and not start it again.
    StopAllRoutines();
    blinkin = {};
}

void VisualItem::Setup(PrizeType itemType)
{
    // A hidden cell stays as it is. FillItems therefore switches a cell on before it calls this,
    // while UpdatePanel leaves cells without an item hidden.
    if (!Object().IsActive())
        return;
    // The row is the item's slot and the column its rank.
    _dataItem = BlueprintController::Instance().GetItem(itemType, indexRow, indexColumn);
    if (!_dataItem)
        return Object().SetActive(false);
    const Item& item = *_dataItem;
    texture->SetTexture(PictureOf(item));
    texture->SetColor(colorNormal);

    const bool deprecated = item.isDeprecated();
    // A locked item with a higher rank already made skips this branch: it is greyed out below,
    // without the padlock.
    if (!item.isUnlocked() && !deprecated) {
        texture->SetColor(colorLocked);
        back->SetColor(colorLocked);
        labelLevel->Object().SetActive(false);
        lock->SetActive(true);
        return SetupBlink();
    }
    lock->SetActive(false);
    labelLevel->SetText(fmt::format("{} {}", Texts::Get("0103"), item.level));
    labelLevel->Object().SetActive(true);
    back->SetColor(_colorBackNormal);
    // A battle has three looks: greyed when a higher rank is made, the normal colour with the
    // level when made, and a colour of its own when owned but not made yet.
    if (InBattle()) {
        if (deprecated) {
            labelLevel->Object().SetActive(false);
            texture->SetColor(colorLocked);
        } else {
            labelLevel->Object().SetActive(item.created);
            texture->SetColor(item.created ? colorNormal : colorUnlockedNotCreated);
        }
    }
    // Called after the back has its colour, because a new blink takes the current one as the
    // colour to return to.
    SetupBlink();
}

bool VisualItem::BlinkStart() const
{
    if (!_dataItem)
        return false;
    if (InBattle())
        return _dataItem->ReadyForCreate();
    // Outside a battle a blink starts only when the next upgrade can be paid in full.
    return _dataItem->prints >= _dataItem->NextUpgradePrintsCount() && !_dataItem->isFullyUpgraded();
}

bool VisualItem::BlinkGoal() const
{
    if (!_dataItem)
        return false;
    if (InBattle())
        return _dataItem->ReadyForCreate();
    // Looser than BlinkStart: with 3 prints towards a price of 10 a blink would not start, but one
    // already running would go on until SetupBlink stops it.
    return _dataItem->prints > 0 && !_dataItem->isFullyUpgraded();
}

// Can be called any number of times: a running blink is neither doubled nor restarted, and it is
// stopped once its reason is gone.
void VisualItem::SetupBlink()
{
    const bool wanted = BlinkStart();
    if (wanted && !blinkin)
        blinkin = Run(Blinking());
    else if (!wanted && blinkin) {
        blinkin.Stop();
        blinkin = {};
        // The blink may have been stopped while the back was lit, so the colour is put back here.
        back->SetColor(_dataItem && _dataItem->isUnlocked() ? _colorBackNormal : colorLocked);
    }
}

Routine VisualItem::Blinking()
{
    const Color normal = back->GetColor();
    // Each channel is capped at 1: a red of 0.9 becomes 1, not 1.1.
    const Color lit{std::min(normal.r + blinkLighter.r, 1.f), std::min(normal.g + blinkLighter.g, 1.f),
        std::min(normal.b + blinkLighter.b, 1.f), 1};
    for (bool goal = true; goal;) {
        // Asked before the flash, and the loop still finishes its round of 0.6 seconds, so the
        // back ends in its normal colour.
        goal = BlinkGoal();
        back->SetColor(lit);
        co_await Seconds(blinkSeconds);
        back->SetColor(normal);
        co_await Seconds(blinkSeconds);
    }
    // Lets SetupBlink start a new blink after this one has ended by itself.
    blinkin = {};
}

void VisualItem::SetSelected(bool state)
{
    // A selected cell is drawn over its neighbours, so that its frame shows whole. The back is the cell itself, and
    // the depths of its children add to its own: 8, 7, 9 and 10 when selected, else 3, 2, 4 and 5; the lock stays on
    // top.
    back->SetDepth(state ? 8 : 3);
    if (const Ref<Widget> frame = selector->Get<Widget>())
        frame->SetDepth(-1);
    texture->SetDepth(1);
    labelLevel->SetDepth(2);
    if (const Ref<Widget> padlock = lock->Get<Widget>())
        padlock->SetDepth(3);
    selector->SetActive(state);
}

void VisualItem::OnClick()
{
    // In a battle, locked and outranked items do not react. Outside one, every item opens its
    // details, a locked one included.
    if (!_dataItem || (InBattle() && (!_dataItem->isUnlocked() || _dataItem->isDeprecated())))
        return;
    if (CraftPanelDetails::instance)
        CraftPanelDetails::instance->SetupDetails(_dataItem);
    // The id is the cell's index, given by the panel in OnCreate.
    if (CraftPanel::instance)
        CraftPanel::instance->OnItemClick(id);
}

// The details.

void CraftPanelDetails::Describe(Fields& fields)
{
    fields.Add("textureItem", textureItem);
    fields.Add("labelTitle", labelTitle);
    fields.Add("labelPrintsCount", labelPrintsCount);
    fields.Add("labelPower", labelPower);
    fields.Add("labelRange", labelRange);
    fields.Add("labelYouNeedPrints", labelYouNeedPrints);
    fields.Add("labelPowerTTX", labelPowerTTX);
    fields.Add("labelDistanceTTX", labelDistanceTTX);
    fields.Add("padGarageHavePrints", padGarageHavePrints);
    fields.Add("padInBattle", padInBattle);
    fields.Add("padBlocked", padBlocked);
    fields.Add("padBuyOne", padBuyOne);
    fields.Add("padStats", padStats);
    fields.Add("padChoose", padChoose);
    fields.Add("createButton", createButton);
    fields.Add("resources", resources);
}

void CraftPanelDetails::OnCreate() { instance = this; }

void CraftPanelDetails::HideAllPads()
{
    for (const Ref<SceneObject>& pad : {padGarageHavePrints, padInBattle, padBlocked, padBuyOne, padStats, padChoose})
        pad->SetActive(false);
}

void CraftPanelDetails::ResetDetails()
{
    // Without a current item the create and upgrade buttons do nothing.
    CurrentItem = nullptr;
    HideAllPads();
    padChoose->SetActive(true);
    labelTitle->SetText("");
    textureItem->Object().SetActive(false);
}

void CraftPanelDetails::SetupDetails(ItemPtr item)
{
    // The parameter is a copy, which lets callers pass CurrentItem itself to redraw the pane.
    CurrentItem = std::move(item);
    if (!CurrentItem)
        return ResetDetails();
    const Item& shown = *CurrentItem;
    // A battle comes first: there the pane is about making the item, whatever its level or prints.
    if (InBattle())
        _state = DetailsState::IN_BATTLE;
    else if (shown.isUnlocked())
        _state = shown.isFullyUpgraded() ? DetailsState::FULLY_UPGRADED : DetailsState::GARAGE_HAVE_PRINTS;
    else
        _state = DetailsState::GARAGE_NO_PRINTS;

    textureItem->Object().SetActive(true);
    textureItem->SetTexture(PictureOf(shown));
    // Clears the locked tint that an item shown earlier may have left.
    textureItem->SetColor({1, 1, 1, 1});
    labelTitle->SetText(PrizeManager::GetLocalizedTitle(shown.type, 0, shown.name));
    // Has to come before the switch, whose branches switch on the pads they need, EnableStats the
    // one with the figures.
    HideAllPads();

    // The starting weapon is never offered for making; in a battle it shows its figures even when
    // it is not marked made.
    const bool isStartGun = shown.name == BattleRoyaleController::START_WEAPON;
    switch (_state) {
    case DetailsState::GARAGE_NO_PRINTS:
        padBlocked->SetActive(true);
        EnableStats(shown, false);
        textureItem->SetColor(VisualItem::ColorLocked);
        break;
    case DetailsState::GARAGE_HAVE_PRINTS:
        padGarageHavePrints->SetActive(true);
        labelPrintsCount->SetText(Texts::Format("1206", shown.prints, shown.NextUpgradePrintsCount()));
        EnableStats(shown, true);
        break;
    case DetailsState::IN_BATTLE:
        padInBattle->SetActive(!shown.created && !isStartGun);
        if (shown.created || isStartGun)
            EnableStats(shown, false);
        // Runs for a made item too, although its pad is hidden, because this also switches the
        // create button off and ends its blink.
        SetupResources(shown);
        break;
    // Reached by a fully upgraded item, which shows its figures without an upgrade to buy.
    default: EnableStats(shown, false); break;
    }
}

void CraftPanelDetails::EnableStats(const Item& item, bool showNext)
{
    // Levels count from 1 and modifications from 0: at level 3 the current figures are those of
    // modification 2 and the next ones those of 3. A locked item uses 0 for both.
    const int current = std::max(item.level - 1, 0), next = item.level;
    const bool armor = item.type == PrizeType::ARMOR;
    const auto value = [&](int modification) {
        if (armor)
            return TruncateToInt(PropManager::GDEGetProperty(item.name, "AP", modification));
        return UserWeapon::GetDamagePerSecondForShop(item.name, modification, item.slot == meleeSlot ? 2.f : 1.f);
    };
    labelPowerTTX->SetText(Texts::Get(armor ? "Health" : "Power"));
    labelDistanceTTX->Object().SetActive(!armor);
    labelRange->Object().SetActive(!armor);
    labelRange->SetText(ToText(TruncateToInt(PropManager::GDEGetProperty(item.name, "Distance", next))));
    std::string power = ToText(value(current));
    // With 120 now and 135 next the text is "120[00F000]+15". A next value of 0 or less adds
    // nothing.
    if (const int gained = value(next); showNext && gained > 0)
        power += fmt::format("[00F000]+{}", gained - value(current));
    labelPower->SetText(power);
    padStats->SetActive(true);
}

void CraftPanelDetails::SetupResources(const Item& item)
{
    BlueprintController& blueprints = BlueprintController::Instance();
    // Block 0 stands for the item one rank below; the blocks after it are for the resource costs.
    const Ref<SceneObject>& below = resources.at(0);
    // The lowest rank has nothing below it to make first.
    if (item.rank == 0) {
        ShowBlock(below, nullptr, "-/-");
    } else {
        const ItemPtr lower = blueprints.GetItem(item.type, item.slot, item.rank - 1);
        ShowBlock(below, lower ? PictureOf(*lower) : nullptr, lower && lower->created ? "1/1" : "0/1");
    }

    // A cost field is shown while its number is below the number of blocks, six of them at most.
    std::vector<Item::Cost> shown;
    for (const Item::Cost& cost : Item::CreationCost(item.name)) {
        if (cost.field < static_cast<int>(resources.size()) && shown.size() < maxCostEntries)
            shown.push_back(cost);
    }
    for (size_t block = 1; block < resources.size(); ++block) {
        // An empty block also leaves the row, so that the others stand together.
        resources[block]->SetActive(block <= shown.size());
        // Block 1 shows the first cost in the list, so the index is one lower here.
        if (block > shown.size()) {
            ShowBlock(resources[block], nullptr, "");
            continue;
        }
        const Item::Cost& cost = shown[block - 1];
        // What the player has, then what is needed: 30 of 50 reads "30/50".
        ShowBlock(resources[block], FindPicture(BattleRoyaleResources::IconName(cost.kind)),
            fmt::format("{}/{}", ResourceCount(cost.kind), cost.amount));
    }
    // The blocks hold every cost; what is made already is not made again.
    SetCreateButton(item.ReadyForCreate());
}

void CraftPanelDetails::SetCreateButton(bool state)
{
    createButton->SetInteractable(state);
    const std::vector<Ref<SceneObject>> blinking{&createButton->Object()};
    if (state && BattleRoyaleController::CraftTutorialActive()) {
        BlinkWhileAction::Blink(
            blinking, [] { return !CraftPanel::instance; }, 0.2f, BlinkWhileAction::ArrowType::TopRight);
    } else {
        // Any call that does not ask for the blink ends it, so it does not outlast the tutorial or
        // stay on for an item that cannot be made.
        BlinkWhileAction::Stop(blinking);
    }
}

void CraftPanelDetails::OpenBuyPrintPad(const ItemPtr& item)
{
    // When the prints already cover the upgrade there is nothing to buy, and the normal details
    // are drawn again.
    if (!item || item->NeedPrintsForNextUpgrade() == 0)
        return SetupDetails(CurrentItem);
    // The other pads are hidden on the first opening; a later call while this pad is open just
    // renews the number.
    if (!padBuyOne->IsActiveSelf()) {
        HideAllPads();
        _state = DetailsState::GARAGE_BUY_ONE;
    }
    padBuyOne->SetActive(true);
    padStats->SetActive(false);
    // At least 1 here: with 3 prints towards a price of 10 it is 7.
    const int needed = item->NeedPrintsForNextUpgrade();
    labelYouNeedPrints->SetText(Texts::Format("1207", needed));
}

// The panel.

void CraftPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("_allItemsParent", _allItemsParent);
    fields.Add("_fifthBlock", _fifthBlock);
    fields.Add("_tutorialBlinkerArmor", _tutorialBlinkerArmor);
    fields.Add("_printShopTab", _printShopTab);
    fields.Add("_grid", _grid);
    fields.Add("_resourcesPage", _resourcesPage);
    fields.Add("_tabGuns", _tabGuns);
    fields.Add("_tabArmor", _tabArmor);
    fields.Add("_tabResources", _tabResources);
    fields.Add("_resources", _resources);
    fields.Add("_details", _details);
    fields.Add("_bounceAnim", _bounceAnim);
    fields.Add("_upgradeSound", _upgradeSound);
    fields.Action("OnTabClick", &CraftPanel::OnTabClick);
    fields.Action("OnCreateItemClick", &CraftPanel::OnCreateItemClick);
    fields.Action("OnUpgradeItemClick", &CraftPanel::OnUpgradeItemClick);
    fields.Action("ToShop", &CraftPanel::ToShop);
}

void CraftPanel::OnCreate()
{
    instance = this;
    // Hidden cells are taken in too, since the tabs hide and show them later.
    _allItems = _allItemsParent->GetAllInChildren<VisualItem>(Inactive::Include);
    for (size_t index = 0; index < _allItems.size(); ++index)
        _allItems[index]->id = static_cast<int>(index);
    // The callback holds this panel, so OnDestroy must end the subscription; otherwise a later
    // death would call into a destroyed object.
    Events::onMyPlayerDeath.Subscribe(this, [this] { Close(); });
}

void CraftPanel::OnDestroy() { Events::onMyPlayerDeath.Unsubscribe(this); }

void CraftPanel::OnShow()
{
    _printShopTab->SetActive(Scenes::ActiveName() == "GaragePlayer");
    const auto ready = [](PrizeType type) {
        return std::ranges::any_of(BlueprintController::Instance().MyItemsData(),
            [&](const ItemPtr& item) { return item->type == type && item->ReadyForCreate(); });
    };
    // Armour opens first only in a battle where some armour can be made and no gun can.
    const bool armorFirst = InBattle() && !ready(PrizeType::GUN) && ready(PrizeType::ARMOR);
    // During the craft tutorial the guns open even then, and the armour tab blinks for the player
    // to press it.
    OnTabClick(
        static_cast<int>(armorFirst && !BattleRoyaleController::CraftTutorialActive() ? State::ARMORS : State::GUNS));
    if (BattleRoyaleController::CraftTutorialActive() && armorFirst) {
        BlinkWhileAction::Blink(
            _tutorialBlinkerArmor, [] { return !instance || instance->state == State::ARMORS; }, 0.2f,
            BlinkWhileAction::ArrowType::TopRight);
    }
}

void CraftPanel::Close()
{
    // The panel can be closed by the player's death or by the end of the tutorial, so the quick
    // upgrades are renewed here for every way out.
    BattleRoyalePanel::RefreshFastUpgrades();
    MenuBase::Close();
}

void CraftPanel::OnTabClick(int tabIndex)
{
    // Keeps the cast within the three tabs: -1 becomes 0 and 7 becomes 2.
    state = static_cast<State>(Clamp(tabIndex, 0, 2));
    const std::pair<Ref<SceneObject>, State> tabs[] = {
        {_tabGuns, State::GUNS}, {_tabArmor, State::ARMORS}, {_tabResources, State::RESOURCES}};
    for (const auto& [tab, tabState] : tabs)
        tab->Get<Toggle>()->SetValue(tabState == state);
    _grid->SetActive(state != State::RESOURCES);
    _resourcesPage->SetActive(state == State::RESOURCES);
    if (state == State::RESOURCES) {
        FillResources();
        // No item can be picked on this page, so one left from another tab must not stay current.
        _details->ResetDetails();
    } else {
        FillItems(state == State::GUNS ? PrizeType::GUN : PrizeType::ARMOR);
    }
}

void CraftPanel::FillItems(PrizeType itemsType)
{
    // Details and selection are cleared together, so the pane never shows an item of the tab just
    // left.
    _details->ResetDetails();
    for (const Ref<VisualItem>& cell : _allItems)
        cell->SetSelected(false);
    _fifthBlock->SetActive(itemsType == PrizeType::GUN);
    for (const Ref<VisualItem>& cell : _allItems) {
        // Armour fills rows 0 to 3 and guns also row 4. Switching the cells on first brings back
        // those that Setup hid for lack of an item on the other tab.
        cell->Object().SetActive(cell->indexRow < 4 || itemsType == PrizeType::GUN);
        cell->Setup(itemsType);
    }
}

void CraftPanel::FillResources()
{
    // The index of a block here is the resource kind itself, unlike in the details pane, where
    // blocks follow the item's costs.
    for (size_t kind = 0; kind < _resources.size(); ++kind) {
        // Match resources are not asked for outside a battle; the count stays blank.
        const std::string count = InBattle() ? ToText(ResourceCount(static_cast<int>(kind))) : "";
        ShowBlock(_resources[kind], FindPicture(BattleRoyaleResources::IconName(static_cast<int>(kind))), count);
    }
}

void CraftPanel::SetupLock(bool state)
{
    // Repeated calls with the same state change nothing: one lock at most exists, and removing a
    // missing one is harmless.
    if (!state) {
        if (_lock)
            _lock->Destroy();
        _lock = nullptr;
        return;
    }
    if (_lock)
        return;
    // The lock is a child of the item's picture, so it is hidden along with it.
    const Ref<SceneObject> picture = &_details->textureItem->Object();
    _lock = Instantiate(LoadTemplate("BattleRoyale/Locked"), picture);
    _lock->SetLocalPosition({});
    _lock->SetLocalScale(Vec3(2));
}

void CraftPanel::OnItemClick(int itemId)
{
    // Setting every cell keeps one selected at a time; an id that no cell has clears the
    // selection.
    for (const Ref<VisualItem>& cell : _allItems)
        cell->SetSelected(cell->id == itemId);
}

void CraftPanel::OnCreateItemClick()
{
    // This copy keeps the item alive and in reach even if the pane's current item changes below.
    const ItemPtr item = _details->CurrentItem;
    // Checked again at the click, as the resources may have changed since the button was last set.
    if (!item || !item->ReadyForCreate())
        return;
    item->GiveToPlayer(true);
    Run(UpgradeAnimation());
    // Making the item can end the craft tutorial, which closes this panel; the refresh is then
    // left out.
    if (instance)
        UpdatePanel(true);
}

void CraftPanel::OnUpgradeItemClick()
{
    const ItemPtr item = _details->CurrentItem;
    if (!item)
        return;
    // Too few prints lead to the pad that tells how many are missing; exactly enough go on to the
    // upgrade.
    if (item->prints < item->NextUpgradePrintsCount())
        return _details->OpenBuyPrintPad(item);
    // False for a fully upgraded item, which leaves the panel as it is.
    if (item->Upgrade()) {
        UpdatePanel(true);
        Run(UpgradeAnimation());
    }
}

void CraftPanel::ToShop() { MenuEvents::OpenMenuEvent(MenuType::Bank, MenuParams::Of(BankPanel::Goods::Blueprints)); }

void CraftPanel::UpdatePanel(bool refreshDetails)
{
    // The pane's state is chosen anew, so an upgrade to the last level moves it on to the fully
    // upgraded look.
    if (refreshDetails && _details->CurrentItem)
        _details->SetupDetails(_details->CurrentItem);
    // The cells are set directly and not through FillItems, which would clear the selection and
    // the details.
    if (state == State::GUNS || state == State::ARMORS) {
        for (const Ref<VisualItem>& cell : _allItems)
            cell->Setup(state == State::GUNS ? PrizeType::GUN : PrizeType::ARMOR);
    } else {
        FillResources();
    }
}

Routine CraftPanel::UpgradeAnimation()
{
    InterfaceSoundController::PlaySound(_upgradeSound);
    // The sound plays even when the panel has no animation.
    if (!_bounceAnim)
        co_return;
    // Enabled for the length of one clip and then switched off, ready for the next upgrade.
    _bounceAnim->SetEnabled(true);
    co_await Seconds(_bounceAnim->CurrentClip().Length());
    _bounceAnim->SetEnabled(false);
}

} // namespace BattleRoyale
