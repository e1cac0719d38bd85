/*
 * Checks the shop from the price table to the stored purchase: guns and upgrades paid in game
 * currency, balances, products bought with real money, and rents, offers and boosters that run
 * out. A purchase changes the balance and the spent total at once, while the server hears of it
 * later, so tests call WaitUntilSent before they read its records. Products go from the IAPList_
 * config through LoadPurchases and Initialize before they can be sold. Timed things are measured
 * against GetServerDateTime::dtm, which a test moves by hand.
 */
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/time/date_manager.h"
#include "game/core/time/server_date_time.h"
#include "game/shop/add_to_player.h"
#include "game/shop/balances_data.h"
#include "game/shop/bank/bank_panel.h"
#include "game/shop/offers/booster.h"
#include "game/shop/offers/offer.h"
#include "game/shop/purchases/purchase_controller.h"
#include "game/shop/sales/user_item_sale.h"
#include "game/shop/shop_goods.h"
#include "game/shop/shop_purchase_manager.h"
#include "platform/audio/sound.h"
#include "platform/sdk/device.h"
#include "platform/sdk/placard.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/button.h"
#include "support/online_game_test.h"

#include <algorithm>
#include <climits>

namespace {

class Shopping : public OnlineGameTest {
protected:
    Shopping()
    {
        // The gun tests count from this row: 250 coins from level 2 on, then upgrades for 50, 200
        // and 500 coins that open at levels 2, 5 and 8.
        GameData::Define(R"(<GameData><PlayerGuns>
            <Weapon_2 Slot="1" LevelToOpen="2" Price="250" Currency="COINS" UpgradeLevels="2|5|8" UpgradePrices="50|200|500"/>
          </PlayerGuns></GameData>)");
        GlobalVariables::SetLevel(2);
        // Remembers the bank page a menu was opened with. A test that expects no further opening
        // has to empty it first.
        MenuEvents::OnOpenMenu.Subscribe(&menus, [this](MenuType, const MenuParams& params, const std::string&) {
            bankPage = params.Get<BankPanel::Goods>(0);
        });
    }

    // Dereferences the lookup without a check, so it needs the row defined in the constructor.
    static ShopItem& Gun() { return *ItemLoader::Find("Weapon_2"); }
    static int Coins() { return Currency::Coins.GetUserBalance(); }

    std::optional<BankPanel::Goods> bankPage;
    Tracked menus; ///< Hears the menus for as long as the test runs.
};

TEST_F(Shopping, AGunIsPaidOnceEquippedAndLogged)
{
    Currency::Coins.SetUserBalance(600);
    std::vector<std::pair<int, int>> heard; ///< The change, and the total spent by then.
    Events::onCurrencyChange.Subscribe(&menus, [&](const Price& change) {
        heard.emplace_back(change.Value, ShopPurchaseManager::GetSpended(CurrencyType::COINS));
    });
    EXPECT_TRUE(ShopGoods::Buy(Gun()));
    // The 350 coins left would pay for a second gun, so it is the ownership that refuses it.
    EXPECT_FALSE(ShopGoods::Buy(Gun()));
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{-250, 250}})) << "the spending is counted before it is told";

    EXPECT_EQ(Coins(), 350);
    EXPECT_TRUE(ShopGoods::IsOwned(Gun()) && ShopGoods::IsEquipped(Gun()));
    EXPECT_EQ(ShopPurchaseManager::GetSpended(CurrencyType::COINS), 250);
    // The balance and the log entry are sent in the background; read earlier, the server could
    // still hold the old ones.
    WaitUntilSent();
    EXPECT_EQ(ServerJson("get last Coins").AsInt(), 350);
    EXPECT_NE(Server("log last Currency").find(R"("amount":-250)"), std::string::npos);
}

TEST_F(Shopping, ARefusedPurchaseTakesNothing)
{
    // One coin short of the price.
    Currency::Coins.SetUserBalance(249);
    EXPECT_FALSE(ShopGoods::Buy(Gun()));
    EXPECT_EQ(bankPage, BankPanel::Goods::Coins);
    // The player has no gems at all, so even a price of one is too much, and the bank must open on
    // the page of the missing currency rather than on coins again.
    EXPECT_FALSE(ShopPurchaseManager::Buy(Price::GetPrice(1, Currency::Energy), CurrencyLogCategory::BUY_GOODS));
    // Taking the page out leaves the variable empty for the check at the end, which proves that
    // none of the later refusals opens the bank.
    EXPECT_EQ(std::exchange(bankPage, {}), BankPanel::Goods::Energy);
    // Subtracting a price of -5 would turn 249 coins into 254, so a negative price is refused like
    // one that is too high.
    EXPECT_FALSE(ShopPurchaseManager::Buy(Price::GetPrice(-5, Currency::Coins), CurrencyLogCategory::BUY_GOODS));
    EXPECT_EQ(Coins(), 249);
    EXPECT_TRUE(std::ranges::none_of(Sound::Recent(60), [](const Sound::Heard& heard) {
        return heard.clip == "error";
    })) << "the message and the bank say it; no sound is added";

    // Now there is more than enough money, which leaves first the level and then the network as
    // the only reason to refuse.
    Currency::Coins.SetUserBalance(1000);
    GlobalVariables::SetLevel(1);
    EXPECT_FALSE(ShopGoods::Buy(Gun()));
    GlobalVariables::SetLevel(2);
    Device::SetNetworkReachable(false);
    EXPECT_FALSE(ShopGoods::Buy(Gun()));

    EXPECT_EQ(Coins(), 1000);
    EXPECT_FALSE(ShopGoods::IsOwned(Gun()));
    EXPECT_FALSE(bankPage);
}

TEST_F(Shopping, UpgradesFollowTheirPricesAndThePlayersLevel)
{
    Currency::Coins.SetUserBalance(2000);
    EXPECT_FALSE(ShopGoods::BuyUpgrade(Gun())) << "not owned yet";
    // Grant hands the gun over without payment, so the 1950 coins below are 2000 less the first
    // upgrade's 50.
    ShopGoods::Grant(Gun());
    EXPECT_TRUE(ShopGoods::BuyUpgrade(Gun()));
    EXPECT_FALSE(ShopGoods::BuyUpgrade(Gun())) << "the second opens at level 5";
    EXPECT_EQ(Coins(), 1950);

    // Level 8 opens both remaining upgrades. The loop pays 200 and 500, which takes 1950 to 1250,
    // and ends because BuyUpgrade returns false when no upgrade is left.
    GlobalVariables::SetLevel(8);
    while (ShopGoods::BuyUpgrade(Gun())) {}
    EXPECT_EQ(ShopGoods::UpgradeLevel(Gun()), 3);
    EXPECT_EQ(Coins(), 1250);
    EXPECT_TRUE(Preferences::GetString("Weapon_2Up").starts_with("8_"));
}

TEST_F(Shopping, BalancesNeitherOverflowNorGoBelowZero)
{
    // Only 5 of the 100 coins fit. The sum would overflow an int, so the balance stops at INT_MAX
    // and the call still reports success.
    Currency::Coins.SetUserBalance(INT_MAX - 5);
    EXPECT_TRUE(AddToPlayer::AddCoins(100, false));
    EXPECT_EQ(Coins(), INT_MAX);
    Currency::Coins.SetUserBalance(10);
    // Taking 11 from 10 is refused as a whole; the balance is not cut to zero.
    EXPECT_FALSE(AddToPlayer::AddCoins(-11, false));
    // INT_MIN has no positive counterpart in an int, so a check that negated the amount would
    // overflow here.
    EXPECT_FALSE(AddToPlayer::AddCoins(INT_MIN, false));
    EXPECT_EQ(Coins(), 10);

    Device::SetNetworkReachable(false);
    // The || stops at the first true, so the three calls all run only if each is refused. Energy,
    // in the next line, is still credited without a network.
    EXPECT_FALSE(AddToPlayer::AddCoins(1, false) || AddToPlayer::AddBuildModules(1) || AddToPlayer::AddScore(1));
    EXPECT_TRUE(AddToPlayer::AddEnergy(1, false));
}

TEST(CurrencyTable, EachCurrencyHasItsFieldItsAnalyticsFamilyAndItsPrizeKind)
{
    using enum CurrencyAnalyticsType;
    // The plain names in the third column, Real and None among them, belong to
    // CurrencyAnalyticsType. NONE in the last column marks a currency that no prize kind leads
    // back to.
    const struct {
        Currency& currency;
        const char* key;
        CurrencyAnalyticsType family;
        PrizeType prize;
    } cases[] = {
        {Currency::Coins, "Coins", SoftCurrency, PrizeType::GOLD},
        {Currency::Energy, "Energy", HardCurrency, PrizeType::GEM},
        {Currency::Key, "Chests", SpecialCurrency, PrizeType::KEY},
        {Currency::VipPoints, "VipPoints", SpecialCurrency, PrizeType::VIP_POINT},
        {Currency::Modules, "BuildModules", SpecialCurrency, PrizeType::BUILD_MODULE},
        {Currency::RoyaleTags, "RoyaleTags", SpecialCurrency, PrizeType::NONE},
        {Currency::Experience, "Score", None, PrizeType::NONE},
        {Currency::Real, "Real", Real, PrizeType::NONE},
    };
    for (const auto& [currency, key, family, prize] : cases) {
        EXPECT_EQ(currency.KeyCode, key);
        EXPECT_EQ(currency.GetAnalyticsType(), family) << key;
        if (prize != PrizeType::NONE)
            EXPECT_EQ(Currency::Get(prize), currency) << key;
    }
    // Prizes without a currency of their own give Free. ROYALE_TAG is one of them, although a
    // currency for the tags exists in the table above.
    for (const PrizeType other : {PrizeType::GUN, PrizeType::ROYALE_TAG, PrizeType::NONE, PrizeType::BR_PRINT})
        EXPECT_EQ(Currency::Get(other), Currency::Free);
    // Shards belong to one gun, so this lookup needs the gun's id beside the prize kind.
    EXPECT_EQ(Currency::Get(PrizeType::SHARD, "Weapon_2").Type, CurrencyType::SHARDS);
}

TEST(CurrencyTable, APriceOnSaleIsRoundedDown)
{
    // 99 at half price is 49.5 and becomes 49, and 3 x 0.9 is 2.7 and becomes 2. As a float, 0.7
    // lies slightly below 0.7, so its exact product with 250 is just under 175 and a plain cut
    // would give 174. INT_MAX has no exact float, and the nearest one no longer fits an int, yet a
    // price without a sale must come out unchanged.
    const struct {
        int count;
        float coefficient;
        int value;
    } cases[] = {{100, 1, 100}, {99, 0.5F, 49}, {250, 0.7F, 175}, {3, 0.9F, 2}, {INT_MAX, 1, INT_MAX}, {0, 0.5F, 0}};
    for (const auto& [count, coefficient, value] : cases) {
        const Price price = Price::GetPrice(count, Currency::Energy, coefficient);
        EXPECT_EQ(price.Value, value) << count << " x " << coefficient;
        EXPECT_EQ(price.ValueWithoutSale, count);
        // A price points to the shared currency object, so the addresses are compared.
        EXPECT_EQ(price.Currency, &Currency::Energy);
    }
    EXPECT_EQ(ItemSale::UserItemSale::GetDecorationText(), "00:05");
}

TEST_F(Shopping, TheLastPurchaseDateIsTheStoredTextOrTheYear2000)
{
    // An absent key, an empty text and a text that is no date all lead to the same date in 2000.
    const struct {
        std::optional<std::string> stored;
        DateTime date;
    } cases[] = {
        {std::nullopt, {2000, 1, 1, 1, 1, 1}},
        {"", {2000, 1, 1, 1, 1, 1}},
        {"2026-03-04 05:06:07", {2026, 3, 4, 5, 6, 7}},
        {"yesterday", {2000, 1, 1, 1, 1, 1}},
    };
    for (const auto& [stored, date] : cases) {
        // Clears what the previous case stored; otherwise the absent case would depend on its
        // place in the list.
        Preferences::DeleteKey("LastDonate");
        if (stored)
            Preferences::SetString("LastDonate", *stored);
        EXPECT_EQ(PurchaseController::LastPurchaseDate(), date) << stored.value_or("absent");
        // The fallback date doubles as the sign of a player who has never paid, so HadDonated must
        // be false for it.
        EXPECT_EQ(DateManager::HadDonated(), date != DateTime(2000, 1, 1, 1, 1, 1));
    }
}

TEST_F(Shopping, ABalanceChangedBeforeItsLoadIsAddedToTheServers)
{
    Server(R"(set-record last GetRoyaleTags {"Amount":40})");
    // Credited before the server's 40 has been loaded. If the load simply replaced the local
    // balance, the 2 would be lost; it has to end at 42, and that sum must also go back to the
    // server.
    Currency::RoyaleTags.Credit(2);
    ASSERT_TRUE(RunUntil([] { return RoyaleTagsData::Amount() == 42; }));

    WaitUntilSent();
    EXPECT_EQ(ServerJson("get-record last GetRoyaleTags")["Amount"].AsInt(), 42);
}

TEST_F(Shopping, APaidProductIsGrantedAndRecordedEvenWithoutANetwork)
{
    // Of the five products two are kept. "bad" gives a gun, which is no currency, "no gems" gives
    // a currency but none of it, and "some nothing" has a count without a reward. "set" has
    // neither reward nor count, which marks a product that its buyer hands out.
    SetConfig("IAPList_",
        R"([{"id":"gems", "price":6, "reward":"GEM", "count":30, "free":5}, {"id":"bad", "reward":"GUN"},)"
        R"({"id":"set", "price":6, "reward":"NONE", "count":0}, {"id":"no gems", "reward":"GEM", "count":0},)"
        R"({"id":"some nothing", "reward":"NONE", "count":5}])");
    PurchaseController& store = PurchaseController::Instance();
    // The list must have arrived before Initialize is called.
    Finish(store.LoadPurchases());
    store.Initialize();
    std::vector<std::string> kept;
    for (const auto& [id, product] : store.Products())
        kept.push_back(id);
    EXPECT_EQ(kept, (std::vector<std::string>{"gems", "set"}))
        << "a currency's product, or one that its buyer hands out";
    EXPECT_EQ(PricesCollector::GetPriceLocalized("gems"), "6 元");
    EXPECT_EQ(store.LastPurchaseDate(), DateTime(2000, 1, 1, 1, 1, 1));

    Device::SetNetworkReachable(false);
    store.OnPurchaseSuccess("gems");
    // The 30 gems paid for and the 5 free ones. The money is already spent at this point, so a
    // missing network must not hold the grant back.
    EXPECT_EQ(Currency::Energy.GetUserBalance(), 35);
    EXPECT_EQ(store.LastPurchaseDate(), GetServerDateTime::dtm);
    WaitUntilSent();
    EXPECT_EQ(ServerJson("get-record last GetPurchases")["Items"][0]["Id"].AsText(), "gems");

    Device::SetNetworkReachable(true);
    store.OnPurchaseSuccess("set");
    EXPECT_EQ(Currency::Energy.GetUserBalance(), 35) << "its buyer hands the set out";
    // The set changes no balance, but it is recorded as a purchase like the gems.
    EXPECT_EQ(store.Purchases().size(), 2u);
}

TEST_F(Shopping, ThePurchaseResultIsToldBeforeThePurchaseEndsAndAFailureAfterIt)
{
    SetConfig("IAPList_", R"([{"id":"gems", "price":6, "reward":"GEM", "count":30}])");
    PurchaseController& store = PurchaseController::Instance();
    Finish(store.LoadPurchases());
    store.Initialize();
    // The two events and the caller's two callbacks write to this one string, which is how their
    // order is compared.
    std::string heard;
    store.onPurchaseResult.Subscribe(
        &menus, [&](const std::string& id, bool bought) { heard += id + (bought ? ":true " : ":false "); });
    Events::onPurchaseEnd.Subscribe(&menus, [&](const std::string& id) { heard += "end:" + id + " "; });
    const Callback<const std::string&> bought{&menus, [&](const std::string& id) { heard += "bought:" + id + " "; }};
    const Callback<> failed{&menus, [&] { heard += "failed "; }};
    // Waits for the payment window, presses one of its buttons and then waits for the purchase to
    // report back.
    const auto answer = [&](std::string_view button) {
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(SceneObject::FindComponent<Placard>()); }));
        SceneObject::FindComponent<Placard>()->Object().FindDescendant(button)->Get<Button>()->OnClick();
        ASSERT_TRUE(RunUntil([&] { return heard.ends_with("end:gems ") || heard.ends_with("failed "); }));
        // The old window must be gone before the next purchase, or the next search could find it
        // and press a button that no longer counts.
        ASSERT_TRUE(RunUntil([] { return !SceneObject::FindComponent<Placard>(); }));
    };

    store.Purchase("gems", bought, failed);
    answer("Accept");
    EXPECT_EQ(std::exchange(heard, {}), "gems:true bought:gems end:gems ");
    EXPECT_EQ(Currency::Energy.GetUserBalance(), 30);
    store.Purchase("gems", bought, failed);
    answer("Decline");
    EXPECT_EQ(std::exchange(heard, {}), "end:gems gems:false failed ");
    // Nothing of the first purchase is left over to stop the next.
    store.Purchase("gems", bought, failed);
    answer("Accept");
    EXPECT_EQ(heard, "gems:true bought:gems end:gems ");
}

TEST_F(Shopping, RentsOffersAndBoostersEndOnTheServersClock)
{
    using namespace ItemSale;
    using BoosterOfQuazzle::QuazzleBaffFinishPanel;
    // One end time, an hour ahead, serves the rent, the offer and the booster, so a single move of
    // the clock ends them together.
    const std::string end = GetServerDateTime::dtm.AddHours(1).ToString();
    UserItemSale& store = UserItemSale::Instance();
    store.SetFromJson(
        Json::Array({Json::Object({{"Id", "Weapon_2"}, {"Discount", 20}, {"ItemType", 1}, {"End", end}})}));
    Server("set-record last GetOffers "
        + Json::Object({{"Items", Json::Array({Json::Object({{"End", end}})})}}).ToCompactString());
    Finish(Offer::LoadData());
    // Stored before Init, so that the booster finds its end when it starts.
    Preferences::SetString("QuazzleBaffEnd", end);
    BoosterOfQuazzle::QuazzleBaff::Instance().Init();

    // The rent is already running, but it has not been equipped yet.
    EXPECT_TRUE(GunSale::GetAllEquippedRents().empty());
    store.EquipSale("Weapon_2");
    ASSERT_EQ(GunSale::GetAllEquippedRents().size(), 1u);
    // Equipping is kept in the sale itself, as the field "Used" with 1.
    EXPECT_EQ(store.GetJson().ToCompactString(),
        R"({"Items":[{"Id":"Weapon_2","Discount":20,"ItemType":1,"Used":1,"End":")" + end + R"("}]})");
    EXPECT_EQ(GunSale::GetAllOffers().size(), 1u);
    EXPECT_TRUE(Offer::HaveActiveOffers());
    EXPECT_GT(QuazzleBaffFinishPanel::GetBoosterGold(), 0);

    // The end is now an hour past. No update is called: the queries below have to notice it from
    // the clock.
    GetServerDateTime::dtm = GetServerDateTime::dtm.AddHours(2);
    EXPECT_TRUE(GunSale::GetAllEquippedRents().empty());
    EXPECT_TRUE(store.GetActiveSales().empty());
    // The expired rent is also gone from the stored text, not merely left out of the answers.
    EXPECT_EQ(Json::Parse(Preferences::GetString("GunSales"))["Items"].Count(), 0);
    EXPECT_FALSE(Offer::HaveActiveOffers());
    EXPECT_EQ(QuazzleBaffFinishPanel::GetBoosterGold(), 0);
}

using ShopContent = GameTest;

// ShopContent is the plain GameTest, so the lists are not limited to the one gun that Shopping
// defines.
TEST_F(ShopContent, EveryListedItemHasANameAPictureAndPricedUpgrades)
{
    for (const char* category : {"Guns", "Armor", "Consumable", "Hero", "BattleRoyal"}) {
        for (const ShopItemPtr& item : ItemLoader::GetItemList(category, true)) {
            // An item that costs nothing and is not owned is left out; a free one that the player
            // already has is still checked.
            if (item->price.Value == 0 && !ShopGoods::IsOwned(*item))
                continue;
            // Names the item in the message of a failed check, which would otherwise not say where
            // in the loops it happened.
            SCOPED_TRACE(item->ItemId);
            // A title equal to the id is taken as a missing name.
            EXPECT_NE(ShopItem::TitleOf(item->ItemId), item->ItemId);
            EXPECT_TRUE(item->Icon());
            if (ShopGoods::UpgradeCount(*item) > 0)
                EXPECT_GT(GameData::Find(item->ItemId)->GetString("UpgradePrices").size(), 0u);
        }
    }
}

} // namespace
