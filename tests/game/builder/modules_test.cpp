/*
 * Checks the shop and crafting side of building blocks: pack discounts, preview slots, the order
 * of elements in the panel, the module balance and two pieces of interface. The balance test runs
 * against a server whose replies it scripts, and shows that changes are refused until a load has
 * succeeded. Tests that depend on owned items put them in the player's store first and then ask
 * for the result.
 */
#include "game/builder/modules/craft_panel.h"
#include "game/builder/sync_build_modules.h"
#include "game/player_data/items/user_craft_items.h"
#include "game/shop/add_to_player.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/storage/game_data.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "support/online_game_test.h"

namespace {

using namespace MapCraft;

class Modules : public OnlineGameTest {};

TEST_F(Modules, APackCostsAQuarterLessFiveForEachOwned)
{
    struct Case {
        int oldPrice, owned, percent, pack;
    };
    // Two owned elements cut the discount from 25 to 15 percent, so 600 becomes 510. Fractions are
    // dropped: 999 less a quarter is 749.25 and gives 749.
    const Case cases[] = {{1000, 0, 25, 750}, {600, 2, 15, 510}, {999, 0, 25, 749}, {0, 4, 5, 0}};
    for (const Case& test : cases) {
        EXPECT_EQ(BuyBuildInGameModules::DiscountPercent(test.owned), test.percent);
        EXPECT_EQ(BuyBuildInGameModules::PackPrice(test.oldPrice, test.percent), test.pack) << test.oldPrice;
    }
}

TEST_F(Modules, SlotsShowStrengthAndAreNamedByOwnership)
{
    // The values sit on the edges of the ranges: 1000 starts index 1, 5000 starts index 2, and at
    // 10000000 the index is 0 again.
    const std::pair<int, int> strengths[] = {
        {0, 0}, {999, 0}, {1000, 1}, {4999, 1}, {5000, 2}, {9999999, 2}, {10000000, 0}};
    for (const auto& [hp, index] : strengths)
        EXPECT_EQ(ElementPreviewSlot::StrengthIndex(hp), index) << hp;
    // The leading 1 or 2 makes owned slots come first when names are sorted. The id is padded to
    // four digits, and a longer one is kept whole.
    EXPECT_EQ(ElementPreviewSlot::SlotName(true, 12), "1/BuildElement_0012");
    EXPECT_EQ(ElementPreviewSlot::SlotName(false, 7), "2/BuildElement_0007");
    EXPECT_EQ(ElementPreviewSlot::SlotName(false, 12345), "2/BuildElement_12345");
}

TEST_F(Modules, BattleElementsGoBySetThenSlotAndBlocksOwnedFirst)
{
    std::vector<int> ids;
    for (const BlocksParamsItem* item : CraftPanel::Ordered(0))
        ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<int>{901, 902, 903, 904, 905, 911, 912, 913, 914, 915, 921, 922, 923, 924, 925}));

    // A category of its own, so that the shipped blocks stay out of the order.
    GameData::Define(R"(<GameData><BuildElements Category="99" Currency="BUILD_MODULES" Price="5">
        <BuildElement_911 HP="500" Set="WOOD"/><BuildElement_912 HP="100" Set="CITY"/>
        <BuildElement_913 HP="50" Set="CITY"/><BuildElement_914 HP="900" Set="WOOD"/></BuildElements></GameData>)");
    // Reload comes after Define so that the list of items takes in the new category.
    BlocksParamsData::Reload();
    DataTransfer::AuthoriData::UserCraftItems::ChangeAmount(914, 2);
    ids.clear();
    for (const BlocksParamsItem* item : CraftPanel::Ordered(99))
        ids.push_back(item->id);
    // 914 leads because two of it are owned, despite its 900 hit points. The rest follow with 50,
    // 100 and 500 hit points, not in the order of their definition.
    EXPECT_EQ(ids, (std::vector<int>{914, 913, 912, 911}));
}

TEST_F(Modules, TheBalanceChangesOnlyOnceLoadedAndAFailedLoadIsTriedAgain)
{
    Server(R"(set-record last NeoCraftInfoGet {"Modules":7})");
    Server(R"(answer NeoCraftInfoGet {"error":3})");
    EXPECT_FALSE(AddToPlayer::AddBuildModules(3));
    Finish(SyncBuildModules::LoadData());
    EXPECT_FALSE(SyncBuildModules::IsLoaded());
    // A failed load keeps the balance locked: neither setting nor adding is accepted, and the
    // count stays 0.
    EXPECT_FALSE(Currency::Modules.SetUserBalance(50));
    EXPECT_FALSE(AddToPlayer::AddBuildModules(3));
    EXPECT_EQ(SyncBuildModules::Modules(), 0);

    Server("mend");
    // LoadData is not called a second time here; the retry comes by itself while the frames run.
    ASSERT_TRUE(RunUntil(SyncBuildModules::IsLoaded, 30));
    EXPECT_EQ(SyncBuildModules::Modules(), 7);
    EXPECT_TRUE(AddToPlayer::AddBuildModules(3));
    WaitUntilSent();
    // The loaded 7 plus 3 makes 10, so the additions refused earlier were not kept and applied
    // later.
    EXPECT_EQ(ServerJson("get-record last NeoCraftInfoGet")["Modules"].AsInt(), 10);
}

using CraftSlots = GameTest;

TEST_F(CraftSlots, AResourceSlotShowsWhatARecipeNeedsAgainstTheStore)
{
    const Ref<SceneObject> slot = BuildFromXml(R"(<Object><ResourceSlot Icon="Icon" Amount="Amount"/>
        <Object name="Icon"><TextureWidget/></Object><Object name="Amount"><Label/></Object></Object>)");
    const Ref<ResourceSlot> resource = slot->Get<ResourceSlot>();
    const Ref<Label> amount = slot->FindChild("Amount")->Get<Label>();
    // Icon and amount stay hidden until Init gives the slot a resource.
    EXPECT_FALSE(slot->FindChild("Icon")->IsActiveSelf());
    EXPECT_FALSE(amount->Object().IsActiveSelf());

    DataTransfer::AuthoriData::UserCraftItems::ChangeAmount(7, 3);
    resource->Init(7, 1);
    EXPECT_TRUE(slot->FindChild("Icon")->IsActiveSelf());
    resource->SetNeedAmount(5);
    EXPECT_TRUE(resource->NotEnoughResources);
    // The needed amount comes first and the stock after the slash, with red marking the shortage.
    // A stock of 3 does not cover one craft of 5, hence 0 below.
    EXPECT_EQ(amount->Text(), "[ff0000]5[ffffff]/3");
    EXPECT_EQ(resource->GetMaxCraftAvailable(), 0);

    DataTransfer::AuthoriData::UserCraftItems::ChangeAmount(7, 8);
    // ChangeAmount adds, so the stock is 3 + 8 = 11. Setting the need again brings the slot up to
    // date, and 11 / 5 gives 2 whole crafts.
    resource->SetNeedAmount(5);
    EXPECT_FALSE(resource->NotEnoughResources);
    EXPECT_EQ(amount->Text(), "[ffffff]5[ffffff]/11");
    EXPECT_EQ(resource->GetMaxCraftAvailable(), 2);
}

TEST_F(CraftSlots, TheCraftInfoPopupOpensAndClosesLikeAnyOther)
{
    using namespace Scripts::UI;
    BuildFromXml(R"(<Object><PopupWindowsController _windows="Info"/>
        <Object name="Info"><Panel/><CraftInfoPopupHandler _panel="." _windowName="CraftInfo"/></Object></Object>)");
    Step();
    PopupWindowsController::Instance->ShowWindow(PopupWindow::CraftInfo);
    // The state is read a few frames after the request, both here and after closing.
    Step(3);
    const Ref<CraftInfoPopupHandler> handler = SceneObject::FindComponent<CraftInfoPopupHandler>();
    EXPECT_TRUE(handler->IsShowing());
    handler->CloseWindow();
    Step(3);
    EXPECT_FALSE(handler->IsShowing());
}

} // namespace
