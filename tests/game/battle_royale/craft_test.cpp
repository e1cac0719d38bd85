/*
 * Covers making items in a match, upgrading them in the garage and receiving them from print packs
 * and prizes. The match tests put resources into the shared store, then make an item directly,
 * through the craft panel or through a quick button; the garage tests spend prints through the
 * same panel. Making follows an order: the rank below has to be made first, and the print and the
 * costs must be held. The pack tests fill items by hand to steer where prints can go, then compare
 * the royale tags paid for the rest.
 */
#include "../match/match_test.h"
#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/battle_royale/craft/craft_panel.h"
#include "game/battle_royale/craft/fast_upgrade_button.h"
#include "game/battle_royale/equip/battle_royale_equip_data.h"
#include "game/battle_royale/gun_sets/gun_set_manager.h"
#include "game/battle_royale/hud/battle_royale_panel.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/print_packs/battle_royale_bank_item.h"
#include "game/battle_royale/resources/battle_royale_resources.h"
#include "game/character/bots/bot_panel.h"
#include "game/combat/hud/inventory.h"
#include "game/combat/weapons/ammo.h"
#include "game/core/mode_controller.h"
#include "game/player_data/items/user_weapons.h"
#include "game/player_data/items/weapon_data.h"
#include "game/rewards/prize_manager.h"
#include "game/shop/balances_data.h"
#include "game/shop/currency.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/menus/menu_events.h"
#include "game/ui/widgets/blinking.h"
#include "platform/animation/animator.h"
#include "platform/base/numbers.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

namespace {

using namespace BattleRoyale;

BlueprintController& Blueprints() { return BlueprintController::Instance(); }
ItemPtr Gun(int slot, int rank) { return Blueprints().GetItem(PrizeType::GUN, slot, rank); }

/// Gives exactly what making the item takes.
void HoldCostOf(const Item& item)
{
    // Amounts are added to what is already held, so calls for two items pay for both even when
    // they share a kind. A cost's kind is the number of the matching ResType.
    for (const Item::Cost& cost : Item::CreationCost(item.name)) {
        BattleRoyaleController::Resource().AddResByResType(
            static_cast<BattleRoyaleResources::ResType>(cost.kind), cost.amount);
    }
}

// Takes the plain number so that a test can pass a cost's kind or loop over all kinds without a
// cast of its own.
int Held(int kind)
{
    return BattleRoyaleController::Resource().GetResByResType(static_cast<BattleRoyaleResources::ResType>(kind));
}

/// A match of its own, so that made items count; the bots stay off the map.
class CraftInMatch : public MatchTest {
protected:
    CraftInMatch()
    {
        // Marks the craft tutorial as done. While it runs, the first item made ends it and closes
        // the craft panel, which would disturb the panel tests.
        Preferences::SetInt(BattleRoyaleController::PREFS_BR_TUTOR_CRAFT, 1);
        // The mode and the battle flag are set ahead of the scene, so whatever starts with the
        // scene already finds a match running.
        ModeController::SetModeGame(GameMode::BotDeathMatch);
        ModeController::IsInBattle = true;
        LoadScene("Fort");
        RunFor(0.3f);
        BotPanel::ClearBots();
        // Emptying the store and reloading the blueprints comes last, so each test begins with
        // nothing held and the items in their starting state, whatever loading the scene did.
        BattleRoyaleController::Resource().InitResources();
        Blueprints().ReloadData();
    }

    // The reference is taken as soon as the menu event returns. Callers step one frame and assert
    // it before they touch the panel or its details.
    static Ref<CraftPanel> OpenPanel()
    {
        MenuEvents::OpenMenuEvent(MenuType::BattleRoyaleCraft);
        return CraftPanel::instance;
    }

    // Block 0 tells whether the rank below is made, and the blocks from 1 on show the costs. An
    // index past the last block throws from at() instead of reading a wrong label.
    static std::string BlockText(int block)
    {
        return CraftPanelDetails::instance->resources.at(static_cast<size_t>(block))
            ->FindChild("Label")
            ->Get<Label>()
            ->Text();
    }
};

TEST_F(CraftInMatch, RanksAreMadeInOrderFromWhatIsHeldAndAHigherOneRetiresTheLower)
{
    const ItemPtr first = Gun(2, 0), second = Gun(2, 1), third = Gun(2, 2);
    // Only rank 0 starts with a print. Without these two, the higher ranks would be refused for
    // lack of a print and the checks on order and costs would prove nothing.
    second->GetOnePrint();
    third->GetOnePrint();
    EXPECT_FALSE(first->ReadyForCreate()) << "nothing is held";
    HoldCostOf(*first);
    // With the costs of both held, the rank order is the one thing left that can refuse the second
    // item.
    HoldCostOf(*second);
    EXPECT_TRUE(first->ReadyForCreate());
    EXPECT_FALSE(second->ReadyForCreate()) << "the rank below comes first";

    // One cost entry is enough to show that making an item takes exactly its price from the store.
    const auto cost = Item::CreationCost(first->name).front();
    const int before = Held(cost.kind);
    first->GiveToPlayer(true);
    EXPECT_EQ(Held(cost.kind), before - cost.amount);
    // The loadout is indexed by slot, so a gun of slot 2 lands at index 2.
    EXPECT_EQ(WeaponData::Instance().currentWeapons[2], first->name);
    EXPECT_FALSE(first->ReadyForCreate()) << "made already";
    EXPECT_TRUE(second->ReadyForCreate());

    second->GiveToPlayer(true);
    EXPECT_TRUE(first->isDeprecated());
    // The third gun has its print and the rank below it is made, so only the resources can hold it
    // back.
    EXPECT_FALSE(third->ReadyForCreate()) << "its costs are not held";
    EXPECT_FALSE(Blueprints().FindItem("BR_Weapon_82")->ReadyForCreate()) << "an item without costs";
    // Two items have been paid for by now; no kind may have been overdrawn on the way.
    for (int kind = 0; kind < BattleRoyaleResources::NUM_RESOURCES; ++kind)
        EXPECT_GE(Held(kind), 0) << "kind " << kind;
}

TEST_F(CraftInMatch, ThePanelWantsTheRankBelowAndMakesOnlyWhatIsReady)
{
    const ItemPtr first = Gun(0, 0), second = Gun(0, 1);
    second->GetOnePrint();
    // Only the second item's costs are held at first. Its print is there too, so the panel has
    // just the rank below to complain about.
    HoldCostOf(*second);
    const Ref<CraftPanel> panel = OpenPanel();
    Step();
    ASSERT_TRUE(panel);
    CraftPanelDetails::instance->SetupDetails(second);
    EXPECT_EQ(BlockText(0), "0/1");
    EXPECT_FALSE(CraftPanelDetails::instance->padStats->IsActiveSelf()) << "the figures of what is not made yet";
    EXPECT_FALSE(CraftPanelDetails::instance->createButton->IsInteractable());
    // Calls the click handler directly, past the disabled button, because the handler has to
    // refuse an item that is not ready by itself.
    panel->OnCreateItemClick();
    EXPECT_FALSE(second->created);

    HoldCostOf(*first);
    CraftPanelDetails::instance->SetupDetails(first);
    // A rank 0 item has no rank below it, so its first block shows dashes instead of a count.
    EXPECT_EQ(BlockText(0), "-/-");
    EXPECT_TRUE(CraftPanelDetails::instance->createButton->IsInteractable());
    panel->OnCreateItemClick();
    EXPECT_TRUE(first->created);
    // The details are set up again after the item is made, and only then are the pads and blocks
    // read.
    CraftPanelDetails::instance->SetupDetails(first);
    EXPECT_TRUE(CraftPanelDetails::instance->padStats->IsActiveSelf());
    EXPECT_FALSE(CraftPanelDetails::instance->padInBattle->IsActiveSelf());
    // Making the first gun spent only its own costs. What was added for the second is still there,
    // so the block moves from 0/1 to 1/1 and the button opens.
    CraftPanelDetails::instance->SetupDetails(second);
    EXPECT_EQ(BlockText(0), "1/1");
    EXPECT_TRUE(CraftPanelDetails::instance->createButton->IsInteractable());
}

TEST_F(CraftInMatch, EveryCostOfEveryItemHasABlockThatCountsWhatIsHeld)
{
    const Ref<CraftPanel> panel = OpenPanel();
    Step();
    ASSERT_TRUE(panel);
    // With 3 wood in the store, a cost in wood has to read 3 and not 0, so a label that ignores
    // the store is noticed.
    BattleRoyaleController::Resource().AddResByResType(BattleRoyaleResources::ResType::WOOD, 3);
    for (const ItemPtr& item : Blueprints().MyItemsData()) {
        CraftPanelDetails::instance->SetupDetails(item);
        const std::vector<Item::Cost> costs = Item::CreationCost(item->name);
        // Counting starts at 1 because block 0 belongs to the rank below, so block n shows cost n
        // - 1. An item with two costs fills blocks 1 and 2, and the later ones must be empty, or
        // the text of the item shown before would remain.
        for (size_t block = 1; block < CraftPanelDetails::instance->resources.size(); ++block) {
            const std::string expected =
                block <= costs.size() ? fmt::format("{}/{}", Held(costs[block - 1].kind), costs[block - 1].amount) : "";
            EXPECT_EQ(BlockText(static_cast<int>(block)), expected) << item->name << " block " << block;
        }
    }
}

TEST_F(CraftInMatch, AQuickButtonOffersTheLowestItemAndTellsOfAMissingPrintOnce)
{
    const Ref<SceneObject> host = SceneObject::Create("Quick");
    const Ref<SceneObject> picture = SceneObject::Create("Picture", host);
    const Ref<SceneObject> hint = SceneObject::Create("NoPrints", host);
    const Ref<FastUpgradeButton> quick = host->Add<FastUpgradeButton>();
    quick->slot = 3;
    // The host carries the component and is also its button object, so a disabled button hides the
    // host itself. Refresh is called by hand from here on and does not depend on the host being
    // active.
    quick->objectButton = host;
    quick->objectNoPrints = hint;
    quick->textureItem = picture->Add<TextureWidget>();

    quick->Refresh();
    EXPECT_EQ(quick->GetState(), FastUpgradeButton::State::DISABLED);
    EXPECT_FALSE(host->IsActiveSelf());

    // Rank 0 starts with its print, so holding the costs is all that is needed to get from
    // DISABLED to READY.
    HoldCostOf(*Gun(3, 0));
    quick->Refresh();
    EXPECT_EQ(quick->GetState(), FastUpgradeButton::State::READY);
    quick->OnClick();
    EXPECT_TRUE(Gun(3, 0)->created);

    // Rank 0 is made, so the offer moves up to rank 1. Its costs are held but it has no print,
    // which shows the hint in place of the picture.
    HoldCostOf(*Gun(3, 1));
    quick->Refresh();
    EXPECT_EQ(quick->GetState(), FastUpgradeButton::State::NO_PRINTS);
    EXPECT_TRUE(hint->IsActiveSelf());
    EXPECT_FALSE(picture->IsActiveSelf());

    Gun(3, 1)->GetOnePrint();
    quick->Refresh();
    EXPECT_EQ(quick->GetState(), FastUpgradeButton::State::READY);
    EXPECT_TRUE(picture->IsActiveSelf()) << "the picture comes back";
    EXPECT_FALSE(hint->IsActiveSelf());
}

TEST_F(CraftInMatch, TheHudRefreshesItsQuickButtonsInOrderUpToOneWithoutAButton)
{
    // A and C name their own object as the button with ".", while B names none. The order of the
    // three matters, because B has to stand between them.
    const Ref<SceneObject> hud = BuildFromXml(R"(<Object name="Hud">
        <BattleRoyale.BattleRoyalePanel _fastUpgradesParent="Quick"/>
        <Object name="Quick"><Object name="A"><FastUpgradeButton slot="3" objectButton="."/></Object>
          <Object name="B"><FastUpgradeButton slot="3"/></Object>
          <Object name="C"><FastUpgradeButton slot="3" objectButton="."/></Object></Object></Object>)");
    Step();
    const Ref<BattleRoyalePanel> panel = hud->Get<BattleRoyalePanel>();
    ASSERT_EQ(panel->FastUpgrades().size(), 3u);
    const Ref<SceneObject> first = hud->FindDescendant("A"), last = hud->FindDescendant("C");
    EXPECT_FALSE(first->IsActiveSelf() || last->IsActiveSelf()) << "hidden from the start";
    // Both are switched on by hand so that a refresh leaves a visible mark: a button that was
    // reached hides itself again, and one that was not stays on.
    first->SetActive(true);
    last->SetActive(true);
    panel->CheckFastUpgrades();
    EXPECT_FALSE(first->IsActiveSelf()) << "nothing to make: refreshed and hidden";
    EXPECT_TRUE(last->IsActiveSelf()) << "the button without a button stops the refresh";
}

TEST_F(CraftInMatch, TheFirstItemMadeEndsTheCraftTutorialAndAStrongerGunKeepsTheAmmunitionItReplaces)
{
    // Reopens the tutorial that the fixture marked as done; the assertion below guards that
    // premise.
    Preferences::SetInt(BattleRoyaleController::PREFS_BR_TUTOR_CRAFT, 0);
    ASSERT_TRUE(BattleRoyaleController::CraftTutorialActive());
    const Ref<CraftPanel> panel = OpenPanel();
    Step();
    ASSERT_TRUE(panel);
    const ItemPtr first = Gun(2, 0), second = Gun(2, 1);
    HoldCostOf(*first);
    first->GiveToPlayer(false);
    EXPECT_EQ(Preferences::GetInt(BattleRoyaleController::PREFS_BR_TUTOR_CRAFT), 0) << "handed out, not made";
    // The same gun is given twice: first handed out, then made. Clearing the mark lets the second
    // call treat it as not made yet.
    first->created = false;
    first->GiveToPlayer(true);
    Step();
    EXPECT_EQ(Preferences::GetInt(BattleRoyaleController::PREFS_BR_TUTOR_CRAFT), 1);
    EXPECT_FALSE(MenuController::IsMenuOpeneded(MenuType::BattleRoyaleCraft)) << "the tutorial's end closes the panel";

    // Outside the royale a gun in the hand takes a start pack of its own.
    ModeController::isBattleRoyale = true;
    // The old gun gets 10 in the clip and start + 40 in the pocket, together start + 50. That is
    // more than the new gun's own start amount whatever its value, so the result tells which of
    // the two was used.
    const int start = Ammo::AmmoAtStart(second->name);
    Ammo::Clips()[first->name] = 10;
    Ammo::Pockets()[first->name] = start + 40;
    second->GetOnePrint();
    HoldCostOf(*second);
    second->GiveToPlayer(true);
    EXPECT_EQ(Ammo::CurrentInClip(second->name) + Ammo::CurrentInPocket(second->name), start + 50)
        << "the old gun's clip and pocket, which are more than a new gun's";
    // The flag is static and would outlast this test, so it is put back.
    ModeController::isBattleRoyale = false;
}

TEST_F(CraftInMatch, GainsBlinkTheCraftAndBuildButtonsOnlyWhileTheirTutorialsRun)
{
    BuildFromXml(R"(<Use template="Skin/Root"><Object name="Hud">
        <BattleRoyale.BattleRoyalePanel _buttonCraft="Craft"/>
        <Object name="Craft"><Widget size="80 80"/></Object>
        <Object name="Gained"><Widget size="300 150"/>
          <BattleRoyale.GainedResources mainWidget="." resBlock="Entry" grid="Grid"/>
          <Object name="Grid"><Grid cell="96 64" columns="3"/></Object>
          <Object name="Entry" active="false"><TextureWidget size="44"/><Object name="Amount"><Label/></Object></Object>
        </Object></Object></Use>)");
    Step();
    ASSERT_TRUE(Inventory::Instance && Inventory::Instance->buildElementsButton);
    const Ref<SceneObject> craft = SceneObject::Find("Hud")->FindDescendant("Craft");
    // Counts the blink components on a button, so a second blink added to the same button would
    // show as 2.
    const auto blinks = [](const Ref<SceneObject>& button) { return button->GetAll<BlinkWhileAction>().size(); };
    // Costs are summed by kind, so the gain pays for the rank 0 gun of slot 2 even if a kind is
    // listed twice. Wood is then set to 100, not increased by it.
    BattleRoyaleResources::Counts gain{};
    for (const Item::Cost& cost : Item::CreationCost(Gun(2, 0)->name))
        gain[static_cast<size_t>(cost.kind)] += cost.amount;
    gain[static_cast<size_t>(BattleRoyaleResources::ResType::WOOD)] = 100;

    BattleRoyaleController::Resource().AddResPickup(gain);
    EXPECT_EQ(blinks(craft), 0u) << "the fixture has done the craft tutorial";
    EXPECT_EQ(blinks(Inventory::Instance->buildElementsButton), 1u) << "the build tutorial has not been done";

    // Swaps the two tutorials and empties the store. The same gain then makes the gun affordable
    // anew, this time with the craft tutorial running.
    Preferences::SetInt(BattleRoyaleController::PREFS_BR_TUTOR_CRAFT, 0);
    Preferences::SetInt(BattleRoyaleController::PREFS_BR_TUTOR_BUILD, 1);
    BattleRoyaleController::Resource().InitResources();
    BattleRoyaleController::Resource().AddResPickup(gain);
    EXPECT_EQ(blinks(craft), 1u) << "a rank-0 gun can be made now";
}

/// The craft panel in the garage.
class Workshop : public GameTest {
protected:
    // No battle is set up here, so the panel works in its garage states, where prints are spent on
    // levels instead of resources on making. The step gives the panel a frame before a test reads
    // it.
    Workshop()
    {
        LoadScene("GaragePlayer");
        MenuEvents::OpenMenuEvent(MenuType::BattleRoyaleCraft);
        Step();
    }
};

TEST_F(Workshop, AnUpgradeShortOfPrintsSaysHowManyAreMissingAndATopLevelShowsOnlyItsFigures)
{
    ASSERT_TRUE(CraftPanel::instance);
    const ItemPtr gun = Gun(0, 0);
    gun->level = 2;
    gun->prints = 3; // level 2 to 3 takes 4
    CraftPanelDetails& details = *CraftPanelDetails::instance;
    details.SetupDetails(gun);
    EXPECT_EQ(details.State(), CraftPanelDetails::DetailsState::GARAGE_HAVE_PRINTS);
    // The state already reads GARAGE_HAVE_PRINTS with 3 of 4 prints. It is the click that finds
    // the gap, 4 - 3 = 1, and switches to the offer.
    CraftPanel::instance->OnUpgradeItemClick();
    EXPECT_EQ(details.State(), CraftPanelDetails::DetailsState::GARAGE_BUY_ONE);
    EXPECT_EQ(details.labelYouNeedPrints->Text(), "Prints still missing: 1");
    EXPECT_EQ(std::pair(gun->level, gun->prints), std::pair(2, 3)) << "nothing is spent";

    // Exactly the price is held, so the upgrade leaves level 3 with 0 prints.
    gun->prints = 4;
    CraftPanel::instance->OnUpgradeItemClick();
    EXPECT_EQ(std::pair(gun->level, gun->prints), std::pair(3, 0));
    SceneObject& picture = details.textureItem->Object();
    // The peak of the swell falls on some frame in between, so the largest scale over 30 frames is
    // kept and compared, not the scale of one chosen frame.
    float widest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        widest = std::max(widest, picture.LocalScale().x);
    }
    EXPECT_NEAR(widest, 1.25f, 0.02f) << "the picture swells once";
    EXPECT_NEAR(picture.LocalScale().x, 1, 0.05f) << "and settles";
    // The animator sits on the picture's parent and has to be off again once the swell is over.
    EXPECT_FALSE(picture.Parent()->Get<Animator>()->Enabled());
    // The modification counts from 0, so level 3 reads modification 2 and the step to level 4
    // reads 3. With 100 and 120, say, the label would be the 100 followed by a green +20.
    const auto perSecond = [&](int modification) {
        return ToText(UserWeapon::GetDamagePerSecondForShop(gun->name, modification, 1));
    };
    const int gain =
        UserWeapon::GetDamagePerSecondForShop(gun->name, 3, 1) - UserWeapon::GetDamagePerSecondForShop(gun->name, 2, 1);
    EXPECT_EQ(details.labelPower->Text(), perSecond(2) + "[00F000]+" + ToText(gain)) << "level 3 and the step to 4";
    // There is no level above this one, so the label loses its gain and the pad for prints is
    // hidden.
    gun->level = gun->UpgradeLevelCount();
    details.SetupDetails(gun);
    EXPECT_EQ(details.State(), CraftPanelDetails::DetailsState::FULLY_UPGRADED);
    EXPECT_TRUE(details.padStats->IsActiveSelf());
    EXPECT_EQ(details.labelPower->Text().find("[00F000]"), std::string::npos) << "no gain to show";
    EXPECT_FALSE(details.padGarageHavePrints->IsActiveSelf());

    CraftPanel& panel = *CraftPanel::instance;
    // Asking for the lock twice must return the same padlock, or a second one would be stacked on
    // the picture. Passing false takes it away again.
    panel.SetupLock(true);
    const Ref<SceneObject> padlock = panel.DetailsLock();
    ASSERT_TRUE(padlock);
    panel.SetupLock(true);
    EXPECT_EQ(panel.DetailsLock(), padlock) << "made once";
    EXPECT_EQ(padlock->Parent(), &details.textureItem->Object());
    EXPECT_TRUE(IsNear(padlock->LocalScale(), Vec3(2)));
    panel.SetupLock(false);
    EXPECT_FALSE(panel.DetailsLock());
}

TEST_F(Workshop, TheSelectedCellIsDrawnOverItsNeighbours)
{
    ASSERT_TRUE(CraftPanel::instance);
    const Ref<VisualItem> cell = SceneObject::Find("Cell0_1")->Get<VisualItem>();
    ASSERT_TRUE(cell);
    // A child's depth is stored relative to the cell's back, so the back's own depth is added to
    // get the real order. The array lists back, selector, picture and level label.
    const auto depths = [&] {
        const auto depthOf = [&](const Widget& widget) { return widget.Depth() + cell->back->Depth(); };
        return std::array{cell->back->Depth(), depthOf(*cell->selector->Get<Widget>()), depthOf(*cell->texture),
            depthOf(*cell->labelLevel)};
    };
    cell->OnClick();
    // Selection raises the whole cell by 5 and keeps its inner order of selector, back, picture,
    // label. The lowest depth of a selected cell is 7 and the highest of an unselected one is 5,
    // so neighbours cannot cover it.
    EXPECT_EQ(depths(), (std::array{8, 7, 9, 10}));
    EXPECT_TRUE(cell->selector->IsActiveSelf());
    // Choosing the next cell through the panel has to bring this one back down and hide its
    // selector.
    CraftPanel::instance->OnItemClick(cell->id + 1);
    EXPECT_EQ(depths(), (std::array{3, 2, 4, 5}));
    EXPECT_FALSE(cell->selector->IsActiveSelf());
}

TEST_F(Workshop, ACellBlinksWhileItsUpgradeIsPaidForAndAgainOnceItIsPaidForAgain)
{
    ASSERT_TRUE(CraftPanel::instance);
    const Ref<VisualItem> cell = SceneObject::Find("Cell0_0")->Get<VisualItem>();
    const ItemPtr gun = Gun(0, 0);
    ASSERT_EQ(cell->DataItem(), gun);
    // Sampled before any upgrade is paid for, so later colours are measured against the cell at
    // rest. Red has to rise by more than 0.1 to count as lit.
    const Color normal = cell->back->GetColor();
    const auto lit = [&] {
        const Color now = cell->back->GetColor();
        return now.r > normal.r + 0.1f;
    };
    // Paid, unpaid, paid again: the last value shows that a blink that was stopped can start a
    // second time.
    for (const int prints : {2, 0, 2}) {
        gun->prints = prints; // level 1 to 2 takes 2
        CraftPanel::instance->UpdatePanel(false);
        Step();
        EXPECT_EQ(lit(), prints == 2) << prints << " prints";
    }
    RunFor(0.35f);
    EXPECT_FALSE(lit()) << "the blink goes back to the cell's own colour between flashes";
}

using PrintPacks = OnlineGameTest;

TEST_F(PrintPacks, PrintsWithoutATargetArePaidInRoyaleTags)
{
    // Only one rank-2 item can still use prints, and only two of them.
    for (const ItemPtr& item : Blueprints().MyItemsData()) {
        if (item->rank == 2)
            item->prints = item->MaxPrints();
    }
    // Leaves room for exactly two prints in the one rank 2 item that can still take any.
    const ItemPtr last = Gun(4, 2);
    last->prints = last->MaxPrints() - 2;
    BattleRoyaleBankItem::Setup pack("BR_PrintPack_3"); // 3 of rank 2, 2 of rank 3, 1 of rank 4
    const int tags = RoyaleTagsData::Amount();
    // The pack holds 3 + 2 + 1 = 6 prints. Two of rank 2 fit the last item and the third has no
    // target, so 5 items remain and that one print is worth 40 tags. All this is settled before
    // the reward is applied.
    EXPECT_EQ(std::ranges::count(pack.Items(), last), 2);
    EXPECT_EQ(pack.Items().size(), 5u);
    EXPECT_EQ(pack.Compensation(), 40);
    pack.ApplyReward();
    EXPECT_EQ(RoyaleTagsData::Amount(), tags + 40);
    EXPECT_TRUE(last->HaveMaxPrints());
    EXPECT_NE(Preferences::GetString(BlueprintController::PREFS).find(fmt::format(R"("prints":{})", last->prints)),
        std::string::npos)
        << "the grant saves";
}

TEST_F(PrintPacks, AShortBalanceLeavesEveryItemAsItWasAndAPackHasRoomWhileAnyRankHas)
{
    // Levels and prints are copied out because the items are shared and would change along with
    // any later look at them.
    std::vector<std::pair<int, int>> before;
    for (const ItemPtr& item : Blueprints().MyItemsData())
        before.emplace_back(item->level, item->prints);
    // A balance of 10 does not cover the pack, so the purchase has to fail before it touches an
    // item or the balance.
    Currency::Energy.SetUserBalance(10);
    auto pack = std::make_shared<BattleRoyaleBankItem::Setup>("BR_PrintPack_2");
    EXPECT_FALSE(BattleRoyaleBankItem::Buy(pack));
    std::vector<std::pair<int, int>> after;
    for (const ItemPtr& item : Blueprints().MyItemsData())
        after.emplace_back(item->level, item->prints);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Currency::Energy.GetUserBalance(), 10);

    for (const ItemPtr& item : Blueprints().MyItemsData()) {
        if (item->rank == 2)
            item->prints = item->MaxPrints();
    }
    // The same pack object is asked both times, so its answer follows the items as they are now
    // and not as they were when it was built.
    EXPECT_TRUE(pack->HasRoom()) << "rank 1 still can";
    for (const ItemPtr& item : Blueprints().MyItemsData()) {
        if (item->rank == 1)
            item->prints = item->MaxPrints();
    }
    EXPECT_FALSE(pack->HasRoom());

    // Nothing can take a print any more: the whole pack is paid in royale tags.
    for (const ItemPtr& item : Blueprints().MyItemsData())
        item->prints = item->MaxPrints();
    const int tags = RoyaleTagsData::Amount();
    EXPECT_TRUE(PrizeManager::GetReward(PrizeType::BR_PRINT_PACK, "BR_PrintPack_2", 1, CurrencyLogCategory::CHEST));
    // Built after everything is full, so it has no item left to give and its list of prints serves
    // to work out the debt. Each entry adds its count times the compensation of its rank; three
    // prints of rank 2 at 40 would add 120.
    BattleRoyaleBankItem::Setup fresh("BR_PrintPack_2");
    int owed = 0;
    for (const Blueprint& entry : fresh.prints)
        owed += entry.count * Blueprints().GetCompensation(entry.rank);
    EXPECT_GT(owed, 0);
    EXPECT_EQ(RoyaleTagsData::Amount(), tags + owed);
    EXPECT_TRUE(fresh.Items().empty());

    // The second value is the rank, which ends the picture path and appears in the title. The 2
    // shows in neither.
    const Blueprint print{2, 3};
    EXPECT_EQ(print.PicturePath(), "BattleRoyalRes/PrintPackIcons/weapon_box_3");
    EXPECT_EQ(print.Title(), "Rank 3 print");
}

TEST_F(PrintPacks, TheRoyalePrizesReachTheirStores)
{
    using Case = std::tuple<PrizeType, std::string, std::function<bool()>>;
    const Case cases[] = {
        {PrizeType::FLY_PARASHUTE, "Flier_Dragon", [] { return BattleRoyaleEquipData::Instance().IsUserHaveItem(2); }},
        {PrizeType::FLY_TRAIL, "Line_Rainbow", [] { return BattleRoyaleEquipData::Instance().CurTrailID() == 15; }},
        {PrizeType::BR_GUN_SET, "BR_GunSet_Frost", [] { return GunSetManager::Instance().EquippedIn(1) == 2; }},
        {PrizeType::BR_PRINT, "BR_Weapon_98", [] { return Blueprints().FindItem("BR_Weapon_98")->prints == 2; }},
        {PrizeType::BR_PRINT_PACK, "BR_PrintPack_1",
            [] {
                // Which items the pack gives is drawn, so the saved text is searched for any rank
                // 1 item at level 1. A new player has none above rank 0 unlocked, so this cannot
                // match before the grant.
                return Preferences::GetString(BlueprintController::PREFS).find(R"("rank":1,"level":1)")
                    != std::string::npos;
            }},
    };
    for (const auto& [type, key, granted] : cases) {
        // Each prize has to be absent first, or a state left from before would pass for the grant.
        EXPECT_FALSE(granted()) << key;
        // Only the single print is granted with an amount of 2, which is the count its check
        // expects.
        EXPECT_TRUE(PrizeManager::GetReward(type, key, type == PrizeType::BR_PRINT ? 2 : 1, CurrencyLogCategory::CHEST))
            << key;
        EXPECT_TRUE(granted()) << key;
        EXPECT_TRUE(PrizeManager::GetTexture(type, key)) << key;
    }
    EXPECT_TRUE(PrizeManager::CheckWeHaveThis(PrizeType::FLY_PARASHUTE, "Flier_Dragon"));
    EXPECT_TRUE(PrizeManager::CheckWeHaveThis(PrizeType::BR_GUN_SET, "BR_GunSet_Frost"));
    // A pack is spent when it is granted and is not kept, so unlike a flier or a gun set it does
    // not count as owned.
    EXPECT_FALSE(PrizeManager::CheckWeHaveThis(PrizeType::BR_PRINT_PACK, "BR_PrintPack_1"));
}

} // namespace
