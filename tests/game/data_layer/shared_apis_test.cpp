/*
 * Checks the data layer against recorded requests and hand-written documents, with no server. The
 * fixture replaces the transport with a delegate that stores each post and its two callbacks, so a
 * test makes a call, then compares the posted text or plays the server through answer and giveUp.
 * The catalogue tests load JSON into the shared GameDataManager and read back rows that are linked
 * and scaled. Settings and managers are reached through static members, so a test that swaps the
 * logger or the debug flag puts it back itself.
 */
#include "game/data_layer/catalog/catalog_tables.h"
#include "game/data_layer/catalog/game_data_manager.h"
#include "game/data_layer/catalog/user_data_manager.h"
#include "game/data_layer/common/battle_apis.h"
#include "game/data_layer/common/outcomes.h"
#include "game/data_layer/common/reward_apis.h"
#include "game/data_layer/common/user_apis.h"
#include "game/data_layer/siblings/ostrevin_api.h"
#include "game/data_layer/siblings/pellmark_apis.h"
#include "game/data_layer/siblings/wexhollow_apis.h"
#include "game/data_layer/transport_settings.h"
#include "game/data_layer/web_controller.h"
#include "platform/base/log.h"
#include "support/scene_test.h"

#include <sstream>

namespace {

using namespace Tessarin::Common;
namespace Api = DAL::Common;

/// Stands in for the transport, and keeps every post for the test to answer.
class SharedApisTest : public SceneTest {
protected:
    struct Post {
        std::string text;
        Transport::TextCallback answer, giveUp;
    };

    SharedApisTest()
    {
        // The host is a single character, so that url.substr(1) below leaves the bare path; part
        // of a longer host would stay in each recorded text.
        Transport::Settings::SetWebHost("/");
        Transport::Settings::MyToken = "T";
        Transport::Settings::UseCustomTransport = true;
        Transport::WebController::ExternalRequestToServer = [this](const WebForm& form, const std::string& url, auto ok,
                                                                auto no) {
            posts.push_back({url.substr(1), ok, no});
            // Fields follow in the order of the form, as in: api/Vip/Buy data={} vipId=3
            // roomId=77. The token is left out of the text.
            for (const auto& [name, value] : form.All())
                posts.back().text += name == "token" ? "" : " " + name + "=" + value;
        };
    }

    std::vector<Post> posts;
};

TEST_F(SharedApisTest, PostsEachShapeOfRequest)
{
    // Id goes out as Slot and UniqueId as CarId, so 2 and 9001 must not trade places. The 3 beside
    // the block becomes its X, and the coordinates left unset go out as 0.
    Tessarin::Wexhollow::UserCar car;
    car.Id = 2;
    car.UniqueId = 9001;
    car.Blocks = {{{.Id = 1, .BlockId = 5}, 3}};
    // Some calls post data={} and put their arguments into form fields, others pack them into
    // data. Purchase ids are cut to a signed 16 bit number: 65537 - 65536 gives 1, and 40000 -
    // 65536 gives -25536. The map of blocks keeps 5 before 12, which an order by text would turn
    // round.
    const std::pair<std::function<void()>, const char*> calls[] = {
        {Api::InventoryAPI::Buy::SkinCustom, "api/Inventory/Buy/SkinCustom data={}"},
        {[] { Api::InventoryAPI::Act::SaveSkinCustom(2, "png"); },
            R"(api/Inventory/Set/Skin/Custom data={"ItemId":2,"Data":"png"})"},
        {[] { Api::VipAPI::BuyForPoints(3, 77); }, "api/Vip/Buy data={} vipId=3 roomId=77"},
        {[] { Api::BattleAPI::Start(2, 15, true); },
            "api/Battle/Room/Start data={} roomType=2 mapId=15 isProtected=True"},
        {[] { Api::BattleAPI::DoMasterAction(7, {{"a", 1, "b", 2, 30}}); },
            R"(api/Battle/Master/Action data={"RoomId":7,"Actions":[{"ActionId":1,"Value":30,"Contragent":"b","Agent":"a","Team":2}]})"},
        {[] { Api::ChestAPI::ShowFuturePrize(255); }, "api/Chest/Get data={} itemId=255"},
        {[] { Api::SoftTaskAPI::Act(-1); }, "api/SoftTask/Act data={} itemId=-1"},
        {[] { Api::UserDataApi::SetTrainigState(200); }, "api/User/Training/Set data={} itemId=200"},
        {Api::UserDataApi::GetTime, "api/Time/Alt data={}"},
        {Api::CatalogAPI::GetJsonCatalogs, "api/Catalogs/Dictonary data={}"},
        {[] { Api::CatalogAPI::GetAloneCatalog<Item>("map"); }, "api/manage/catalog/alone data={} nameCatalog=map"},
        {[] { Api::BattleAPI::GetBattleTokenForHero(-9, 250, -300); },
            "api/Battle/Token/Bot/Hero data={} roomId=-9 team=250 botId=-300"},
        {[] { Api::ChatAPI::Complaint(5, 2, ""); },
            R"(api/Chat/Complaint data={"Abuser":5,"ComplaintType":2,"Message":""})"},
        {[] { Api::PurchaseAPI::InnerBuy(65537, Purchase::PurchaseType::Valuable, -5, 0); },
            R"(api/Purchase/Buy/Custom data={"PurchaseId":1,"Type":1,"Value":-5,"FriendId":0})"},
        {[] { Api::SorvaniAPI::Check("o1"); }, R"(api/SORVANI/Check data={"Field":"o1"})"},
        {[] { Api::PurchaseAPI::InnerBuy(40000, Purchase::PurchaseType::Valuable, 5, 6); },
            R"(api/Purchase/Buy/Custom data={"PurchaseId":-25536,"Type":1,"Value":5,"FriendId":6})"},
        {[&] { DAL::Wexhollow::CarAPI::Save(car, 4); },
            R"(api/Car/Save data={"CarData":[{"X":3,"Y":0,"Z":0,"RX":0,"RY":0,"RZ":0,"Id":1,"BlockId":5,"CarId":0}],"CarId":9001,"Slot":2,"BlocksToModify":4,"OffsetX":0,"OffsetY":0,"OffsetZ":0,"Scale":0})"},
        {[] { DAL::Wexhollow::InventoryAPI::Buy::Blocks({{5, 3}, {12, 1}}); },
            R"(api/Inventory/WXH/Buy/Blocks data={"Field":{"5":3,"12":1}})"},
        {[] { DAL::Wexhollow::MigrationAPI::Friends({"a", "b"}); },
            R"(api/Migartion/Friends data={"Field":["a","b"]})"},
        {[] { DAL::Pellmark::NicksAPI::ChangeNick("Bo"); }, "api/QX/UserData/ChangeNick data={} newNick=Bo"},
        {[] { DAL::OstrevinBR::InventoryAPI::BuyItem<Tessarin::OstrevinBR::UserParachute>(12); },
            "api/Ostrevin/Item/Buy data={} feature=303 itemId=12"},
        {[] { DAL::OstrevinBR::InventoryAPI::ClothesEquip(40, 3); },
            "api/Ostrevin/Clothes/Equip data={} itemId=40 charId=3"},
        {[] { DAL::OstrevinBR::InventoryAPI::GetListItems<Item>(); }, "api/Ostrevin/Item/List data={} feature=302"},
        {[] { DAL::OstrevinBR::InventoryAPI::GetAloneItem<Tessarin::OstrevinBR::UserClothes>(7); },
            "api/Ostrevin/Item/Alone data={} feature=301 itemId=7"},
        {[] { DAL::OstrevinBR::InventoryAPI::ClothesOnChar(-2); }, "api/Ostrevin/Clothes/OnChar data={} charId=-2"},
        {[] { DAL::OstrevinBR::InventoryAPI::FallTrailEquip(6); }, "api/Ostrevin/FallTrail/Equip data={} itemId=6"},
        {[] { DAL::Wexhollow::BattleAPI::GetBattleTokenForAuto(90, 1, 4); },
            "api/Battle/Token/Bot/Auto data={} roomId=90 team=1 botId=4"},
        {[] { DAL::Wexhollow::MigrationAPI::AccountChinaState("d", "a", Platform(2)); },
            R"(api/Migartion/State/China data={"device_uid":"d","account_uid":"a","platform":2})"},
    };
    for (const auto& [call, expected] : calls) {
        // The call posts before it returns, so the last post is its own. Had it posted nothing,
        // the previous row's text would be compared and would not match.
        call();
        EXPECT_EQ(posts.back().text, expected);
    }
}

TEST(SiblingRecords, ReadAsTheirTextForms)
{
    using DAL::Pellmark::RarityLevel;
    // An unset Rarity reads as Common. TicketPrice is filled by position, so this row also fixes
    // the order of its fields: id, level, rarity, currency value, tickets value.
    const std::pair<std::string, const char*> cases[] = {
        {DAL::Pellmark::Chests::ChestItem{.Tier = 3, .Rarity = RarityLevel::Legendary}.ToString(), "3/Legendary"},
        {DAL::Pellmark::Chests::ChestItem{.Tier = 1}.ToString(), "1/Common"},
        {DAL::Tickets::TicketPrice{7, 12, RarityLevel::Special, 300, 4}.ToString(),
            "Ticket Id: 7 Level: 12 Rarity: Special CurrencyValue: 300 TicketsValue: 4"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST_F(SharedApisTest, OffersGetTheirOwnPrizesAndAnActionKeepsItsNumberUntilConfirmed)
{
    const auto call = Api::OfferAPI::InfoAll();
    // The prizes come as one flat list, and each goes to the offer with the same UserOfferId, in
    // list order. Offer 9 gets the one with Amount 2; offer 7 gets 1 and 3, so its second prize
    // has Amount 3.
    posts.back().answer(R"({"error":0,"Offers":[{"UserOfferId":9},{"UserOfferId":7}],
        "Prizes":[{"UserOfferId":7,"Amount":1},{"UserOfferId":9,"Amount":2},{"UserOfferId":7,"Amount":3}]})");
    EXPECT_EQ(call.Data()->Offers.at(0).Prizes.size(), 1u);
    EXPECT_EQ(call.Data()->Offers.at(1).Prizes.at(1).Amount, 3);

    // Only the root answer links its prizes; a nested list keeps what it carried.
    const auto ultimate = DAL::Wexhollow::UserDataAPI::GetUltimateInfo();
    // Linking would show here: the outer list has a prize for offer 7, while offer 7 itself
    // carries one marked 9. The carried one must stay alone. Score is not in the text and reads as
    // 0.
    posts.back().answer(R"({"Offers":{"Offers":[{"UserOfferId":7,"Prizes":[{"UserOfferId":9,"Type":4}]}],
        "Prizes":[{"UserOfferId":7}]}})");
    const Offer::UserOffer& nested = ultimate.Data()->Offers->Offers.at(0);
    ASSERT_EQ(nested.Prizes.size(), 1u);
    EXPECT_EQ(nested.Prizes[0].UserOfferId, 9);
    EXPECT_EQ(nested.Prizes[0].Type, 4);
    EXPECT_EQ(nested.Prizes[0].Score, 0);

    const Catalogs::CatalogJsonResponse given("{}");
    EXPECT_EQ(given.error, ErrorCode::NOT_ERROR);
    EXPECT_EQ(given.descr.value() + given.json, "SomeCatalogs{}");
    EXPECT_EQ(Catalogs::CatalogJsonResponseZIP("{}").descr, std::nullopt);

    // An action keeps its number each time it is asked for, so a repeated attempt carries the same
    // one. Another action gets a number of its own.
    const Guid number = Api::EmergencyManager::GetGuid(Base::ActAPI::DoMasterAction);
    EXPECT_EQ(Api::EmergencyManager::GetGuid(Base::ActAPI::DoMasterAction), number);
    const Guid other = Api::EmergencyManager::GetGuid(Base::ActAPI::DoAction);
    EXPECT_NE(other, number);
    // The type of the response tells which action is confirmed: this one renews the number of
    // DoMasterAction and leaves that of DoAction.
    Api::EmergencyManager::ConfirmAction(Battle::BattleMaterActionResponse{});
    EXPECT_NE(Api::EmergencyManager::GetGuid(Base::ActAPI::DoMasterAction), number);
    EXPECT_EQ(Api::EmergencyManager::GetGuid(Base::ActAPI::DoAction), other);

    const size_t posted = posts.size();
    try {
        Api::UserDataApi::Exec("x");
        // Reached only if the call did not throw; without it a normal return would pass unnoticed.
        ADD_FAILURE();
    } catch (const std::exception& failure) {
        EXPECT_STREQ(failure.what(), "For debug version");
    }
    try {
        Api::UserDataApi::Select("x");
        ADD_FAILURE();
    } catch (const std::exception& failure) {
        EXPECT_STREQ(failure.what(), "Not correct");
    }
    // Their records cannot be posted either, even when their path is set.
    Api::UserDataApi::ExecRequest exec;
    Api::UserDataApi::SelectRequest select;
    exec.ActionPath = select.ActionPath = "api/User/Main";
    for (const MyRequest* request : std::initializer_list<const MyRequest*>{&exec, &select}) {
        try {
            DAL::Common::Base::BaseServerAPI::CallServerAsync<Response>(*request);
            ADD_FAILURE();
        } catch (const std::exception& failure) {
            EXPECT_STREQ(failure.what(), "Not correct");
        }
    }
    EXPECT_EQ(posts.size(), posted);
}

// Lists without rows are still present, because a load with lists missing fails. The tests below
// rely on three oddities: armour 1 comes twice, Fort is tied to room type 4 twice, and also to
// type 7, which has no row.
constexpr char catalogDocument[] = R"({"dictionary":{
    "armor":[{"Id":1,"TypeId":2,"BonusValue":250},{"Id":2,"TypeId":2},{"Id":3,"TypeId":3},{"Id":1,"BonusValue":9}],
    "armor_upgrade":[{"Id":1,"ArmorId":1,"Level":2,"AP":8}], "car":[{"Id":1}],
    "car_block":[{"Id":1,"CarId":1,"BlockId":1},{"Id":2,"CarId":1,"BlockId":2}],
    "block":[{"Id":1,"BlockTypeId":1,"Weight":10,"MaxSpeed":75},{"Id":2,"BlockTypeId":5,"Weight":5}],
    "map":[{"Id":1,"Name":"Fort","MapLevel":3}], "room_type":[{"Id":4}], "map_room_type":[{"Id":1,"MapId":1,"RoomTypeId":4},{"Id":2,"MapId":1,"RoomTypeId":7},{"Id":3,"MapId":1,"RoomTypeId":4}],
    "bot":[{"Id":1,"TypeId":1,"Spread":5}], "bot_type":[{"Id":1,"Name":"Gunner"}], "bot_wave":[{"Id":1,"BotId":1,"WaveId":6}],
    "weapon":[], "skin":[], "advertising":[], "advertising_item":[], "emotion":[], "weapon_upgrade":[{"Id":1,"Rapid":150}],
    "block_upgrade":[], "skin_custom":[], "level":[]}})";

TEST_F(SharedApisTest, EveryGoodCatalogueLoadIsLinkedAndABadOneSaysSo)
{
    CatalogSys::GameDataManager& catalogs = CatalogSys::GameDataManager::Instance();
    int failures = 0;
    catalogs.OnInitFail.Subscribe(SceneObject::Create("Listener"), [&] { ++failures; });
    // Two good loads surround an unreadable text and one with lists missing, hence two failures.
    // The second good load must scale the raw rows afresh: dividing the first result again would
    // turn 0.25 into 0.00025.
    for (const char* document : {catalogDocument, "[", R"({"dictionary":{"armor":[]}})", catalogDocument})
        Api::CatalogAPI::GetJsonCatalogsFill(Catalogs::CatalogJsonResponse(document));
    EXPECT_EQ(failures, 2);
    // Of four rows the second with Id 1 is skipped and the first is kept: its BonusValue 250
    // becomes 0.25, where the twin's 9 would give 0.009.
    EXPECT_EQ(catalogs.Armors.Count(), 3);
    EXPECT_FLOAT_EQ(catalogs.Armors.Get(1)->BonusValue, 0.25f);
    // The argument is the upgrade's Level 2, not its Id 1.
    EXPECT_EQ(catalogs.Armors.Get(1)->GetUpgradeData(2)->AP, 8);
    // The weight is summed over the car's blocks, found through car_block: 10 of block 1 and 5 of
    // block 2.
    EXPECT_EQ(
        catalogs.Cars.Get(1)->GetShopParams(), (CatalogSys::ShopParams{{"Weight", 15}, {"0437", 1}, {"0436", 2}}));
    EXPECT_EQ(catalogs.Bots.Get(1)->botType, CatalogSys::BotData::BotType::Melee);
    EXPECT_EQ(catalogs.Bots.Get(1)->waves, std::vector{6});
    // Two relation rows tie the map to room type 4, yet it is listed once. Passing true narrows
    // the list, and this map drops out.
    EXPECT_EQ(catalogs.Maps.GetMapsAvailable(4).size(), 1u);
    EXPECT_EQ(catalogs.Maps.GetMapsAvailable(4, true).size(), 0u);
    EXPECT_FLOAT_EQ(catalogs.Maps.GetHeight(""), -10);
    // The modes are not merged: relation rows 1 and 3 both give type 4, and row 2 is dropped
    // because no room type has Id 7. So there are two entries, and the second is 4 as well.
    ASSERT_EQ(catalogs.Maps.Get(1)->allModes.size(), 2u);
    EXPECT_EQ(catalogs.Maps.Get(1)->allModes[1]->Id, 4);
    // Each kind of value has its own divisor: Rapid 150 / 100, MaxSpeed 75 / 10 and Spread 5 / 10,
    // against BonusValue 250 / 1000 above.
    EXPECT_FLOAT_EQ(catalogs.WeaponUpgrades.Get(1)->Rapid, 1.5f);
    EXPECT_FLOAT_EQ(catalogs.Blocks.Get(1)->MaxSpeed, 7.5f);
    EXPECT_FLOAT_EQ(catalogs.Bots.Get(1)->Spread, 0.5f);
    EXPECT_EQ(CatalogSys::BlockData::GetPrefabName(-7), "Block_-7");
    EXPECT_THROW(catalogs.Maps.GetMaxPlayers("Moor"), std::out_of_range);
}

/// Keeps what the data layer's logger is given, and puts the usual one back.
struct LoggedLines : DAL::Common::Base::ILogger {
    void Error(const std::string& message) override { lines.push_back("error " + message); }
    void Info(const std::string& message) override { lines.push_back("info " + message); }
    std::vector<std::string> lines;
};

TEST_F(SharedApisTest, TheCatalogueTellsWhatItSkipsRefusesAndLacksInItsOwnWords)
{
    const auto logged = std::make_shared<LoggedLines>();
    Transport::Settings::SetCustomLogger(logged);
    std::vector<std::string> processLog;
    const Log::Listener listener{[&](Log::Level, std::string_view line) { processLog.emplace_back(line); }};
    CatalogSys::GameDataManager& catalogs = CatalogSys::GameDataManager::Instance();
    CatalogSys::ArmorStorage& armors = catalogs.Armors;
    CatalogSys::UserDataManager& user = CatalogSys::UserDataManager::Instance();
    const auto load = [](const char* document) {
        Api::CatalogAPI::GetJsonCatalogsFill(Catalogs::CatalogJsonResponse(document));
    };
    // Even a good load writes at the error level: this line first, then the whole document.
    const std::string gotData = "error CatalogSys.GameDataManager :: Get Data";
    const std::string skipped = "Map ArmorData already contains key 1! Skiping...\n";
    // A second storage for the same list, filled by the same loads, which is why the twin is
    // reported twice. Its rows stay as they were read, and its refused writes are silent unless
    // IsDebug is set.
    DAL::CatalogSys::BaseStorage<CatalogSys::ArmorData> unlinked("armor");

    // What each does puts on standard output, and gives the data layer's logger. Both armour storages skip the twin.
    const std::tuple<const char*, std::function<void()>, std::string, std::vector<std::string>> cases[] = {
        {"a load", [&] { load(catalogDocument); }, skipped + skipped,
            {gotData, "error " + std::string(catalogDocument)}},
        {"a missing row", [&] { armors.Get(9); }, "Can't get data from 'CatalogSys.ArmorData' storage - Id:9\n", {}},
        {"a write", [&] { armors.Set(1, nullptr); },
            "Can't set data to 'CatalogSys.ArmorData' readOnly storage - Id:1\n", {}},
        {"a quiet write", [&] { unlinked.Set(1, nullptr); }, "", {}},
        {"a quiet write while debugging",
            [&] {
                // The flag is a shared setting, so it is on for this one write and off again
                // before the next case.
                Transport::Settings::IsDebug = true;
                unlinked.Set(2, nullptr);
                Transport::Settings::IsDebug = false;
            },
            "Can't set data to 'CatalogSys.ArmorData' readOnly storage - Id:2\n", {}},
        {"a nameless storage",
            [&] {
                const CatalogSys::BaseStorage<CatalogSys::EmotionData> nameless(catalogs, "");
                load(catalogDocument);
            },
            skipped + skipped
                + "CatalogSys.BaseStorage<CatalogSys.EmotionData> : no sourceName in storage had been set: \n",
            {gotData, "error " + std::string(catalogDocument)}},
        {"a missing catalogue", [&] { load(R"({"dictionary":{}})"); }, "",
            {gotData, R"(error {"dictionary":{}})", "error OnGetData error: there is no catalogue armor"}},
        {"an unloaded type",
            [&] {
                user.Init({});
                user.GetAll<Inventory::UserEmotion>();
            },
            "", {"error DataMap does not contain UserEmotion"}},
        {"an unowned block",
            [&] {
                // The user owns block 70, so block 2 is missing by itself and not because nothing
                // of its type is there.
                user.AddBlock(70);
                catalogs.Blocks.Get(2)->GetCurrentUpgrade();
            },
            "User block 2 not found\n", {}},
    };
    // The cases build on one another in the order of the table: row 9 is missing from a storage
    // already loaded, and the last case still finds block 2 after a load that failed.
    for (const auto& [what, act, out, lines] : cases) {
        logged->lines.clear();
        testing::internal::CaptureStdout();
        act();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), out) << what;
        EXPECT_EQ(logged->lines, lines) << what;
    }
    EXPECT_EQ(processLog, std::vector<std::string>{});
    EXPECT_EQ(armors.Count(), 3);

    // The quieter storage fills from the same documents and links nothing.
    load(catalogDocument);
    EXPECT_FLOAT_EQ(unlinked.Get(1)->BonusValue, 250);
    EXPECT_FLOAT_EQ(armors.Get(1)->BonusValue, 0.25f);

    // An enumerator keeps the rows it began with: the storage is given an empty list before the
    // first MoveNext, and all three still pass.
    auto rows = armors.GetEnumerator();
    armors.SetData(std::vector<CatalogSys::ArmorData>{});
    std::vector<int> passed;
    while (rows.MoveNext())
        passed.push_back(rows.Current()->Id);
    EXPECT_EQ(passed, (std::vector{1, 2, 3}));
    EXPECT_FALSE(rows.MoveNext());
    // The logger setting outlives the test, so the console one is put back.
    Transport::Settings::SetCustomLogger(std::make_shared<DAL::Common::Base::ConsoleLogger>());
}

TEST_F(SharedApisTest, AnInventoryLoadEndsDespiteFailuresAndASecondOneReplacesTheFirst)
{
    Api::CatalogAPI::GetJsonCatalogsFill(Catalogs::CatalogJsonResponse(catalogDocument));
    CatalogSys::UserDataManager& user = CatalogSys::UserDataManager::Instance();
    int completed = 0;
    user.Init({SceneObject::Create("Listener"), [&] { ++completed; }});
    testing::internal::CaptureStdout();
    for (int load = 0; load < 2; ++load) {
        user.OnGetMain(FromJson<MainData::UserDataMainResponse>(R"({"Coins":40})"));
        // Takes the posts out of the member first, so that a post made by a callback cannot
        // disturb the loop.
        for (const Post& post : std::exchange(posts, {})) {
            // One request is answered and nine give up. A failed request is counted off like an
            // answered one, or the load would never complete.
            if (post.text.find("Armor/List") != std::string::npos)
                post.answer(R"({"error":0,"Items":[{"Id":1,"Active":true},{"Id":2},{"Id":3,"Active":true}]})");
            else
                post.giveUp("no answer");
        }
    }
    std::istringstream out(testing::internal::GetCapturedStdout());
    std::vector<std::string> counts;
    for (std::string line; std::getline(out, line);)
        if (line.find("Requests: ") != line.npos)
            counts.push_back(line);
    EXPECT_EQ(completed, 2);
    // Each load writes ten lines counting up from 1 to 10 and ten counting down from 9 to 0, so
    // two loads make 40.
    ASSERT_EQ(counts.size(), 40u);
    EXPECT_EQ(counts[0], "Add. Requests: 1");
    EXPECT_EQ(counts[9], "Add. Requests: 10");
    EXPECT_EQ(counts[10], "Complete. Requests: 9");
    EXPECT_EQ(counts[39], "Complete. Requests: 0");
    // A block that is not owned has amount 0 but upgrade 1, so the level cannot tell whether the
    // user has it.
    const CatalogSys::BlockData& unowned = *CatalogSys::GameDataManager::Instance().Blocks.Get(2);
    EXPECT_EQ(unowned.GetBlockAmount(), 0);
    EXPECT_EQ(unowned.GetCurrentUpgrade(), 1);
    user.AddBlock(70);
    // The second one raises the amount in the same record; the level stays at 1.
    user.AddBlock(70);
    EXPECT_EQ(user.Get<Tessarin::Wexhollow::UserBlock>(70)->Amount, 2);
    EXPECT_EQ(user.Get<Tessarin::Wexhollow::UserBlock>(70)->Level, 1);
    std::vector<std::pair<int, int>> changes;
    user.coins.OnValueChange.Subscribe(
        SceneObject::Create("Watcher"), [&](int was, int is) { changes.emplace_back(was, is); });
    // The balance is already 40 from the main answer, and the event fires all the same, with the
    // old value equal to the new.
    user.coins.SetValue(40);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{40, 40}}));
    EXPECT_EQ(user.coins.Value(), 40);
    EXPECT_EQ(user.GetCar(1).Blocks.at(1).BlockId, 45);

    const CatalogSys::ArmorStorage& armors = CatalogSys::GameDataManager::Instance().Armors;
    // Armours 1 and 2 share TypeId 2, so putting on 2 takes off 1. Armour 3 has another type and
    // stays on, which leaves two equipped.
    armors.Equip(2);
    EXPECT_FALSE(armors.Get(1)->IsArmorEquipped());
    EXPECT_EQ(armors.GetEquippedArmor().size(), 2u);
    EXPECT_THROW(armors.Equip(9), std::out_of_range);
}

TEST_F(SharedApisTest, APellmarkCatalogueLinksWithListsAbsentAndSurvivesABadDocument)
{
    using namespace DAL::Pellmark::CatalogAPI;
    // Most lists are absent, which this catalogue accepts. Skin 9 goes to weapon 3 by its
    // WeaponId; skin 3 has WeaponId 4 and goes nowhere, although its own Id equals the weapon's.
    // The character's skin is matched by its Id 9.
    InitCatalogs(R"({"dictionary":{"weapon":[{"Id":3}],"weapon_skin":[{"Id":9,"WeaponId":3},{"Id":3,"WeaponId":4}],
        "character":[{"Id":9}],"character_skin":[{"Id":9,"WeaponId":1}]}})");
    // A bad document throws and leaves the earlier rows in the storage. Linking them once more
    // below must not add the skins a second time.
    for (const char* bad : {"{}", "[1]", R"({"dictionary":3})", "no"})
        EXPECT_THROW(InitCatalogs(bad), FormatError) << bad;
    Storage.SubCatalogsInit();
    ASSERT_EQ(Storage.Weapons.at(0).Skins.size(), 1u);
    EXPECT_EQ(Storage.Weapons[0].Skins[0].Id, 9);
    EXPECT_EQ(Storage.Characters.at(0).Skins.size(), 1u);
}

TEST(PellmarkCatalogue, LinksEffectsByTheWidthOfTheirIdsTheSameAtEveryRun)
{
    using namespace Tessarin::Pellmark::Weapons;
    Tessarin::Pellmark::Catalogs::CatalogsLists lists;
    // 300 and 44 share their low 8 bits, as 300 - 256 is 44. Cut to a byte, effect 300 would take
    // the levels of 44; compared in full it gets none. Its StackGainDoTEndId 5 names no row, so
    // that link stays empty, while 6 finds burn.
    lists.TemporaryEffectItems = {{.Id = 300, .StackGainDoTEndId = 5}, {.Id = 44, .StackGainDoTEndId = 6}};
    lists.TemporaryEffectLevels = {{.Id = 1, .TemporaryEffectId = 44}, {.Id = 2, .TemporaryEffectId = 44}};
    lists.DamageOverTimeItems = {{.Id = 6, .Name = "burn"}};
    lists.Characters = {{.Id = 300}, {.Id = 44}};
    lists.CharacterWeaponRelations = {{.CharacterId = 44, .WeaponId = 1}};
    // The second run must give the same counts, so linking may not append to what the first run
    // left.
    for (int run = 0; run < 2; ++run) {
        lists.SubCatalogsInit();
        EXPECT_TRUE(lists.TemporaryEffectItems[0].Levels.empty());
        EXPECT_FALSE(lists.TemporaryEffectItems[0].StackGainDoTEnd);
        EXPECT_EQ(lists.TemporaryEffectItems[1].Levels.size(), 2u);
        EXPECT_EQ(lists.TemporaryEffectItems[1].StackGainDoTEnd->Name, "burn");
        EXPECT_TRUE(lists.Characters[0].AvailableWeapons.empty());
        EXPECT_EQ(lists.Characters[1].AvailableWeapons.size(), 1u);
    }
    // A missing date is no date, but the first moment of 1970 is one: zero time must not read as
    // unset.
    EXPECT_FALSE(FromJson<Tessarin::Pellmark::Profile>("{}").SpecialChestReplenishedDate);
    EXPECT_TRUE(FromJson<Tessarin::Pellmark::Profile>(R"({"SpecialChestReplenishedDate":"1970-01-01T00:00:00"})")
            .SpecialChestReplenishedDate);
}

} // namespace
