/*
 * Drives prizes, chests, battle chests and VIP levels through the game's own controllers and
 * checks the outcome where it ends up: in a balance or store, in the events heard by listeners and
 * adapters, and in what the test server has recorded. Settings go in through SetConfig before the
 * code that depends on them runs, and days or hours pass by assigning GetServerDateTime::dtm. A
 * change is made locally and sent in the background, so WaitUntilSent has to come before the
 * server's log is read or data is loaded again. The stored chest cases need no server and work on
 * JSON text and preferences alone.
 */
#include "game/builder/modules/blocks_params.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/time/date_manager.h"
#include "game/core/time/server_date_time.h"
#include "game/match/finish/finish_panel_base.h"
#include "game/player_data/content.h"
#include "game/player_data/items/user_consumables.h"
#include "game/player_data/items/user_craft_items.h"
#include "game/rewards/chests/battle_chest.h"
#include "game/rewards/chests/chest_data.h"
#include "game/rewards/chests/chest_prizes_data.h"
#include "game/rewards/chests/super_chest_system.h"
#include "game/rewards/prize_manager.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/shop_item.h"
#include "game/story/training.h"
#include "game/ui/menus/menu_events.h"
#include "platform/audio/sound.h"
#include "platform/base/text.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"
#include "support/online_game_test.h"
#include "support/outside_suites.h"

#include <algorithm>
#include <set>

using namespace VipSystem;

namespace {

using Rewards = OnlineGameTest;

/// The analytics events sent, each with its parameters: "BuyChest(ChestRarity=0)".
struct Recorder final : BaseAnalyticsAdapter {
    // Each parameter gets its own pair of brackets and a space closes the event, so a test can
    // split the text at spaces and count whole events. An event without parameters is its bare
    // name.
    void Event(std::string_view newEvent, const std::vector<Json::Member>& parameters) override
    {
        events += std::string(newEvent);
        for (const Json::Member& parameter : parameters)
            events += "(" + parameter.name + "=" + parameter.value.ToString() + ")";
        events += " ";
    }

    std::string events;
};

// Every grant goes through GetReward, but the result is looked up in the store behind that kind of
// prize: a currency balance, a consumable, a craft item count or the owned guns.
TEST_F(Rewards, EachKindOfPrizeReachesItsStore)
{
    // The 7 granted is also the balance expected, so each currency must start at zero and may
    // stand in one row only.
    const std::pair<PrizeType, Currency*> currencies[] = {{PrizeType::GOLD, &Currency::Coins},
        {PrizeType::GEM, &Currency::Energy}, {PrizeType::KEY, &Currency::Key},
        {PrizeType::VIP_POINT, &Currency::VipPoints}, {PrizeType::BUILD_MODULE, &Currency::Modules},
        {PrizeType::ROYALE_TAG, &Currency::RoyaleTags}};
    for (const auto& [type, currency] : currencies) {
        EXPECT_TRUE(PrizeManager::GetReward(type, "", 7, CurrencyLogCategory::PRIZE_MANAGER));
        EXPECT_EQ(currency->GetUserBalance(), 7) << currency->KeyCode;
        EXPECT_TRUE(PrizeManager::GetTexture(type));
        // A currency does not count as something owned, so the answer stays false even with 7 in
        // the balance.
        EXPECT_FALSE(PrizeManager::CheckWeHaveThis(type, ""));
    }
    PrizeManager::GetReward(PrizeType::HEALTH, "", 3, CurrencyLogCategory::PRIZE_MANAGER);
    // Health has no currency of its own: the amount is kept as consumable number 2.
    EXPECT_EQ(UserConsumables::Instance().GetAmount(2), 3);

    // The number after the underscore is the id in the craft store, so BuildElement_12 is counted
    // under 12.
    EXPECT_TRUE(PrizeManager::GetReward(PrizeType::BUILD_ELEMENT, "BuildElement_12", 3, CurrencyLogCategory::CHEST));
    EXPECT_EQ(DataTransfer::AuthoriData::UserCraftItems::GetCount(12), 3);

    // Asked before the grant too, which proves that the true below comes from the grant and not
    // from a gun owned at the start.
    EXPECT_FALSE(PrizeManager::CheckWeHaveThis(PrizeType::GUN, "Weapon_2"));
    PrizeManager::GetReward(PrizeType::GUN, "Weapon_2", 1, CurrencyLogCategory::PRIZE_MANAGER);
    EXPECT_TRUE(PrizeManager::CheckWeHaveThis(PrizeType::GUN, "Weapon_2"));
    EXPECT_FALSE(PrizeManager::GetReward(PrizeType::GUN, "NoSuchGun", 1, CurrencyLogCategory::PRIZE_MANAGER));

    // Without the wait an entry still on its way would be missed, and the check for its absence
    // would pass for the wrong reason.
    WaitUntilSent();
    EXPECT_EQ(Server("log last Currency").find("amount"), std::string::npos) << "this category stays out of the log";
}

TEST_F(Rewards, APrizeIsNamedAndKindedByItsGameData)
{
    // The count stands before the name for coins and after it for grenades, and a count of 0 is
    // left out in both: 250 gives "250 Coins", 0 gives "Coins".
    const struct {
        PrizeType type;
        int count;
        const char* key;
        const char* title; ///< After the item's own name.
    } titles[] = {
        {PrizeType::GOLD, 250, "", "250 Coins"},
        {PrizeType::GOLD, 0, "", "Coins"},
        {PrizeType::GUN, 1, "Weapon_2", ""},
        {PrizeType::ARMOR, 1, "Body_Simple", ""},
        {PrizeType::GRENADE, 3, "Consumable_1", " x3"},
        {PrizeType::GRENADE, 0, "Consumable_1", ""},
    };
    for (const auto& [type, count, key, title] : titles) {
        // An empty key has no item to look up, so the table holds the whole title. With a key, the
        // item's own name goes in front: three grenades expect the title of Consumable_1 followed
        // by " x3".
        const std::string name = *key ? ShopItem::TitleOf(key) : "";
        EXPECT_EQ(PrizeManager::GetLocalizedTitle(type, count, key), name + title) << key << " " << count;
    }

    // A block of the map editor is named and pictured as the workshop shows it, whatever its game data holds.
    const std::pair<int, const char*> blocks[] = {
        {0, "Grass block"}, {1, "Grass block"}, {2, "Grass block x2"}, {20, "Grass block x20"}};
    // The suffix starts at 2, so counts of 0 and 1 both give the bare name.
    for (const auto& [count, title] : blocks)
        EXPECT_EQ(PrizeManager::GetLocalizedTitle(PrizeType::BUILD_ELEMENT, count, "BuildElement_1"), title);
    EXPECT_EQ(PrizeManager::GetLocalizedTitle(PrizeType::BUILD_ELEMENT, 3, "BuildElement_901"), "Plank wall x3");
    for (const char* key : {"BuildElement_1", "BuildElement_901"}) {
        const std::shared_ptr<Texture> picture = PrizeManager::GetTexture(PrizeType::BUILD_ELEMENT, key);
        ASSERT_TRUE(picture) << key;
        // The block id is the part after the underscore, 901 for BuildElement_901. Pointers are
        // compared, so both sides must hand out the same texture object and not two equal ones.
        // The parse result is dereferenced unchecked, so each key in this loop has to end in a
        // number.
        EXPECT_EQ(picture, MapCraft::BlocksParamsData::GetItem(*TryParseInt(Split(key, '_')[1]))->GetTexture());
    }

    // A block key gives NONE although PrizeType has a BUILD_ELEMENT, so code that holds just the
    // key of a block cannot get its type back from GetItemType. Empty and unknown keys give NONE
    // as well.
    const std::pair<const char*, PrizeType> kinds[] = {{"Weapon_2", PrizeType::GUN},
        {"Consumable_1", PrizeType::GRENADE}, {"Body_Simple", PrizeType::ARMOR}, {"skin1", PrizeType::SKIN},
        {"Emotion1", PrizeType::EMOTION}, {"Suits0", PrizeType::SUIT}, {"BR_GunSet_Blaze", PrizeType::BR_GUN_SET},
        {"Flier_Glider", PrizeType::FLY_PARASHUTE}, {"Line_Wind", PrizeType::FLY_TRAIL},
        {"BuildElement_1", PrizeType::NONE}, {"", PrizeType::NONE}, {"NoSuchItem", PrizeType::NONE}};
    for (const auto& [key, kind] : kinds)
        EXPECT_EQ(PrizeManager::GetItemType(key), kind) << key;
}

TEST_F(Rewards, WithoutANetworkNothingIsGrantedAndNoKeyTaken)
{
    // A balance other than zero is needed here, or the last check could not tell keys left alone
    // from keys that were taken.
    Currency::Key.SetUserBalance(5);
    Device::SetNetworkReachable(false);
    EXPECT_FALSE(PrizeManager::GetReward(PrizeType::GEM, "", 5, CurrencyLogCategory::AD_GARAGE));
    EXPECT_FALSE(SuperChestSystem::Open(0));
    EXPECT_EQ(Currency::Energy.GetUserBalance(), 0);
    EXPECT_EQ(Currency::Key.GetUserBalance(), 5);
}

// A round ends when each open line has been given once, and then the lines start over. The 9 of
// the fourth line must not turn up in either round.
TEST_F(Rewards, AChestGivesEveryOpenLineOnceARound)
{
    SetConfig("ChestKeys", "2");
    SetConfig("ChestPrizes",
        R"({"chest":[[{"t":7,"c":1,"p":1000}, {"t":13,"c":2,"p":1}, {"t":14,"c":3,"p":1}, {"t":8,"c":9,"m":30,"p":1000}]]})");
    // At 2 keys a chest, 13 keys pay for six openings and leave 1, which is too little for the
    // seventh.
    Currency::Key.SetUserBalance(13);
    const auto recorder = std::make_shared<Recorder>();
    AnalyticsManager::AddAdapter(recorder);
    for (int round = 0; round < 2; ++round) {
        // A set drops repeats, so three openings fill it with 1, 2 and 3 only if no line came
        // twice. It is made anew for each round because the second one must give the same three
        // again.
        std::set<int> counts;
        for (int i = 0; i < 3; ++i) {
            counts.insert(SuperChestSystem::Open(0).value().count);
            // The opening has to reach the server before the data is loaded again, or the next
            // draw could start from a history that lacks it.
            WaitUntilSent();
            Finish(Chests::Data::Load());
        }
        EXPECT_EQ(counts, (std::set{1, 2, 3}));
    }
    EXPECT_FALSE(SuperChestSystem::Open(0));
    EXPECT_EQ(std::ranges::count(Split(recorder->events, ' '), "BuyChest(ChestRarity=0)"), 6) << recorder->events;
    EXPECT_EQ(Currency::Key.GetUserBalance(), 1);
    // All three open lines pay coins: 1 + 2 + 3 in each of two rounds makes 12.
    EXPECT_EQ(Currency::Coins.GetUserBalance(), 12);
    // Seven openings were tried, but the refused one does not count as a roll.
    EXPECT_EQ(ChestData::FromPrefs().rolls, 6);
}

TEST_F(Rewards, ABattleRewardRingsAndIsLoggedEvenWhenItIsNoGold)
{
    // Counts the coin clips among the recent sounds. The ring of the first pass can still be among
    // them in the second, so the test compares with the count taken just before the reward.
    const auto coinsHeard = [] {
        return std::ranges::count_if(Sound::Recent(60), [](const Sound::Heard& heard) { return heard.clip == "coin"; });
    };
    // With 0 coins the balance stays as it was, yet the sound must still ring once and an entry
    // with amount 0 must still be logged.
    for (const int coins : {25, 0}) {
        const auto rung = coinsHeard();
        const int balance = Currency::Coins.GetUserBalance();
        FinishPanelBase::SaveReward(0, coins);
        EXPECT_EQ(coinsHeard(), rung + 1) << coins;
        EXPECT_EQ(Currency::Coins.GetUserBalance(), balance + coins);
        WaitUntilSent();
        const std::string log = Server("log last Currency");
        EXPECT_NE(log.find(fmt::format(R"("amount":{},"category":5)", coins)), std::string::npos) << log;
    }
}

// With wins set to "1,3", the first and the third online win of a day each earn a chest. The
// chests wait until the garage scene is loaded, and their prizes are paid there.
TEST_F(Rewards, OnlineWinsEarnChestsThatArePaidInTheGarage)
{
    SetConfig("BattleChestWins", "1,3");
    SetConfig("BattleChestPrizes", R"([{"type":3,"count":100}])");
    Training::SetBasicsState(TrainingState::BASICS_DONE);
    auto& chests = BattleChest::BattleChestController::Instance();
    Finish(chests.Load());
    int windows = 0;
    Tracked ear;
    MenuEvents::OnOpenMenu.Subscribe(&ear, [&] { ++windows; });

    // A win outside an online match must neither count towards the day nor earn a chest.
    ModeController::isOnline = false;
    chests.WinNow();
    EXPECT_EQ(chests.WinsToday(), 0);
    ModeController::isOnline = true;
    // Win 1 earns a chest and win 2 does not, so one is waiting.
    chests.WinNow();
    chests.WinNow();
    EXPECT_EQ(chests.WaitingChests(), 1);
    // On the new day this is win 1 again and earns the second chest. It would also earn one as win
    // 3 of an unbroken count, so the check of WinsToday at the end is what proves the reset.
    GetServerDateTime::dtm = GetServerDateTime::dtm.AddDays(1);
    chests.WinNow();
    RunFor(3);
    EXPECT_EQ(chests.WaitingChests(), 2);

    const auto recorder = std::make_shared<Recorder>();
    AnalyticsManager::AddAdapter(recorder);
    // Entering the garage opens both waiting chests without any further call: two windows, two
    // events and 2 x 100 coins.
    LoadEmptyScene("GaragePlayer");
    RunFor(5);
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(std::ranges::count(Split(recorder->events, ' '), "ChestBattleOpen3"), 2) << recorder->events;
    EXPECT_EQ(Currency::Coins.GetUserBalance(), 200);
    WaitUntilSent();
    // Loading again shows that the server also knows the chests as opened, so they are not paid a
    // second time, while the day's win count is kept.
    Finish(chests.Load());
    EXPECT_EQ(chests.WaitingChests(), 0);
    EXPECT_EQ(chests.WinsToday(), 1);
}

// Only the gun offer among these three gets the event ending in 2. An armour offer is reported
// like plain gold.
TEST(BattleChestTest, AnOpenedChestReportsWhetherItsPrizeStartsAGunOffer)
{
    for (const auto& [type, event] : {std::pair{PrizeType::OFFER_GUN, "ChestBattleOpen2"},
             {PrizeType::GOLD, "ChestBattleOpen3"}, {PrizeType::OFFER_ARMOR, "ChestBattleOpen3"}})
        EXPECT_EQ(BattleChest::BattleChestController::OpenEvent({type, "Weapon_64", "", 1}), event);
}

TEST_F(Rewards, VipPointsAreStoredBeforeTheDisplaysHearOfThem)
{
    VipController& vip = VipController::Instance();
    std::string heard;
    Tracked listener;
    Events::onVipStatusUpdated.Subscribe(&listener, [&] { heard += "status "; });
    // The stored value is read inside the handler, so the "of 40" proves that the points were in
    // the preferences before the event was raised.
    Events::onCurrencyChange.Subscribe(&listener, [&](const Price& change) {
        heard += fmt::format("{} {} of {} ", change.Value, change.Currency->KeyCode, Preferences::GetInt("VipPoints"));
    });

    // Of the three calls only the first is heard. The loss of 15 is silent although it passes
    // true, and the gain of 5 is silent because it passes false. All three still count: 40 - 15 +
    // 5 = 30.
    vip.AddPoints(40, true, CurrencyLogCategory::VIP_POINT);
    vip.AddPoints(-15, true, CurrencyLogCategory::VIP_POINT);
    vip.AddPoints(5, false, CurrencyLogCategory::VIP_POINT);
    EXPECT_EQ(heard, "status 40 VipPoints of 40 ");
    EXPECT_EQ(vip.myData.points, 30);
    WaitUntilSent();
    // The silent gain is still logged on the server.
    EXPECT_NE(Server("log last Currency").find(R"("amount":5)"), std::string::npos);
}

TEST_F(Rewards, AVipLevelIsPaidExtendedAndEndsOnTheServersClock)
{
    VipController& vip = VipController::Instance();
    const Level level = vip.levels.at(3);
    const DateTime start = GetServerDateTime::dtm;
    DateManager::Instance()->Init();
    // Refused because there are no points yet to pay the price.
    EXPECT_FALSE(vip.BuyLevel(3));
    // Pays for the level twice and leaves 50 over, so the later balance shows that two prices were
    // taken and that the refused level 1 cost nothing.
    vip.AddPoints(level.price * 2 + 50, true, CurrencyLogCategory::VIP_POINT);

    EXPECT_TRUE(vip.BuyLevel(3) && vip.BuyLevel(3));
    EXPECT_FALSE(vip.BuyLevel(1)) << "it would end the higher level";
    EXPECT_EQ(vip.myData.points, 50);
    // The second purchase adds its hours to the end of the first, not to the present moment, which
    // makes two full durations from the start.
    EXPECT_EQ(vip.myData.dateEnd, start.AddHours(level.duration * 2));
    EXPECT_TRUE(vip.HaveBonus(Bonus::Type::RoomCreator) && vip.HaveBonus(Bonus::Type::FastRespawn));
    // A level bought with points opens its own bonuses but does not count as real VIP, and the
    // GemsWin bonus stays closed.
    EXPECT_FALSE(vip.IsRealVip() || vip.HaveBonus(Bonus::Type::GemsWin));

    // The clock moves one second past the end, and the game then needs some running time to notice
    // it and send level 0.
    GetServerDateTime::dtm = vip.myData.dateEnd.AddSeconds(1);
    RunFor(2);
    EXPECT_FALSE(vip.IsVip() || vip.HaveBonus(Bonus::Type::RoomCreator));
    WaitUntilSent();
    EXPECT_EQ(Server("get last VipLevel").front(), '0');
}

using StoredChests = GameTest;

TEST_F(StoredChests, AreWrittenWithEveryMemberAndReadBack)
{
    // Builds one history row of 22 zeros, for the kinds 0 to 21. An empty ChestData writes three
    // such rows.
    std::string zeros = "[0";
    for (int kind = 1; kind < 22; ++kind)
        zeros += ",0";
    zeros += "]";
    EXPECT_EQ(ChestData().GetJson().ToCompactString(),
        R"({"myKeys":0,"rolls":0,"dateLastKey":"2000-01-01 01:01:01","lastPrize":0,"history":[)" + zeros + "," + zeros
            + "," + zeros + "]}");

    ChestData chests;
    chests.myKeys = 4;
    chests.rolls = 9;
    chests.dateLastKey = {2026, 5, 6, 7, 8, 9};
    chests.lastPrize = 13;
    // This is the last cell of the last row, so a reader or writer that stops one short would lose
    // it.
    chests.history[2][21] = 3;
    ChestData read;
    read.SetFromJson(Json::Parse(chests.GetJson().ToString()));
    EXPECT_EQ(read.GetJson().ToCompactString(), chests.GetJson().ToCompactString());
    // Checked directly as well, because a member left out on writing would be missing from both
    // texts and they would still be equal.
    EXPECT_EQ(read.history[2][21], 3);
}

TEST_F(StoredChests, AreReadOnlyWhenTheWholeTextIsJson)
{
    Preferences::SetString(content::Chests, R"({"myKeys":5})");
    EXPECT_EQ(ChestData::FromPrefs().myKeys, 5);
    // The text goes on after a null character, which is added separately because a plain literal
    // would end there. The valid start must not be accepted: the result is the default 0 and not
    // 5.
    Preferences::SetString(content::Chests, std::string(R"({"myKeys":5})") + '\0' + "junk");
    EXPECT_EQ(ChestData::FromPrefs().myKeys, 0);

    const auto suite = ReadOutsideSuite("json-test-suite/test_parsing", ".json");
    if (!suite)
        GTEST_SKIP() << "the JSON suite is not beside this project";
    for (const auto& [name, text] : *suite) {
        Preferences::SetString(content::Chests, text);
        // Only the absence of an exception is required, since the suite also holds texts that are
        // not valid JSON.
        EXPECT_NO_THROW(ChestData::FromPrefs()) << name;
    }
}

// The bonus follows the highest VIP level among the other members of the team, so a player's own
// level does not help him.
TEST_F(Rewards, TheBestTeamMateGivesTheTeamBonus)
{
    const auto player = [](const char* id, int team, int vip) {
        return std::make_shared<VirtualPlayer>(VirtualPlayer{.Id = id, .Team = team, .Vip = vip});
    };
    const std::vector players{player("1", 1, 5), player("2", 1, 4), player("3", 1, 0), player("4", 2, 5)};
    const VipController& vip = VipController::Instance();
    const auto bonusOf = [&](int index) { return vip.GetMatesBonus(players, players[index], Bonus::Type::MatesCoins); };

    ModeController::SetModeGame(GameMode::TeamBattle);
    // Player 1 has level 5 himself but gets the bonus for level 4, from player 2. Player 3 has
    // none and gets the bonus for level 5, from player 1.
    EXPECT_EQ(bonusOf(0), vip.GetBonusIntValue(Bonus::Type::MatesCoins, 4));
    EXPECT_EQ(bonusOf(2), vip.GetBonusIntValue(Bonus::Type::MatesCoins, 5));
    EXPECT_GT(bonusOf(2), bonusOf(0));
    // Alone in team 2, so there is no mate to give a bonus.
    EXPECT_EQ(bonusOf(3), 0);
    EXPECT_EQ(vip.GetMatesBonus({players[1]}, players[0], Bonus::Type::MatesCoins), 0) << "a list of one has no mate";
    ModeController::SetModeGame(GameMode::DeathMatch);
    EXPECT_EQ(bonusOf(2), 0);
}

} // namespace
