/*
 * Checks how the player's data travels between Preferences, the retry store and the server, and
 * what happens when a side is empty, slow, failing or damaged. Named fields are read from
 * Preferences when they are sent, while direct lines are finished messages; both wait in
 * Preferences when a send fails and go out with a later send or at the next start. A load sends
 * what waits before it downloads, so that the server's older values do not overwrite newer local
 * ones. Several tests call PostponeController::Forget to make the retry store read Preferences
 * again, as a restart would. The last tests pin the exact text of requests and the rules for
 * stored records.
 */
#include "game/character/armor/armor_data.h"
#include "game/core/events.h"
#include "game/core/time/date_manager.h"
#include "game/data_layer/api/friends_api.h"
#include "game/data_layer/crypt_rc4.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/player_data/dal_proxy.h"
#include "game/player_data/db_event_system.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/user_armors.h"
#include "game/player_data/items/user_consumables.h"
#include "game/player_data/items/user_craft_items.h"
#include "game/player_data/items/user_looks.h"
#include "game/player_data/items/user_suits.h"
#include "game/player_data/items/user_weapons.h"
#include "game/player_data/items/weapon_data.h"
#include "game/player_data/maps.h"
#include "game/player_data/postpone_controller.h"
#include "game/player_data/stored_form.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/user.h"
#include "game/player_data/user_data.h"
#include "game/rewards/chests/chest_data.h"
#include "game/shop/sales/user_item_sale.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"
#include "support/eventually.h"
#include "support/online_game_test.h"
#include "support/raw_socket.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <set>

namespace {

using namespace DataTransfer;
using namespace DataTransfer::ExchangeWDb;
using Postpone::PostponeController;
using testing::ElementsAre;
using testing::HasSubstr;
namespace Craft = AuthoriData::UserCraftItems;

// Gives the tests a small game of its own: two weapons with upgrade thresholds and slots, and two
// start elements. The expected numbers further down follow from these definitions.
class SynchronisationTest : public OnlineGameTest {
protected:
    SynchronisationTest()
    {
        // The thresholds are the player levels that open each upgrade step. Slots count from 1:
        // Weapon_5 in slot 4 is the fourth of the five entries in the stored list of equipped
        // weapons.
        GameData::Initialize(R"(<GameData>
            <PlayerGuns UpgradeLevels="3|6|10|15"><Weapon_5 Slot="4"/><Weapon_23 Slot="1"/></PlayerGuns>
        </GameData>)");
        SetConfig("StartBuildElements_", "[1, 2]");
    }

    /// "done" or "failed".
    std::string Load()
    {
        // The words are appended rather than assigned, so a load that reported twice would give
        // "donedone" or "donefailed", and one that reported nothing an empty text.
        std::string outcome;
        Finish(InitData(
            {Tracked::Process(), [&] { outcome += "done"; }}, {Tracked::Process(), [&] { outcome += "failed"; }}));
        return outcome;
    }

    // The amount must be stored before the send, because a send is given the field's name and
    // takes the value from Preferences.
    static void Earn(int coins)
    {
        Preferences::SetInt("Coins", coins);
        SendPrefsUserToDB({"Coins"});
    }

    // Queues a finished message instead of a field name, so it takes the direct line path. The
    // doubled braces are escapes: suit 4 gives {"entity":"SetSuites","sender":N,"Current":4}.
    static void SendSuit(int suit)
    {
        TransferController::Instance().EnqueueTask(
            FormatText(R"({{"entity":"SetSuites","sender":{0},"Current":{1}}})", User::GetCurrentUserId(), suit));
    }

    int SuitOnServer() { return ServerJson("get-record last SetSuites")["Current"].AsInt(); }
};

// Changes something in each kind of store, sends it, wipes the device and loads again. What comes
// back can then have come from the server alone.
TEST_F(SynchronisationTest, AnAccountSurvivesAReinstallation)
{
    ASSERT_EQ(Load(), "done");
    Preferences::SetInt("Level", 12);
    // Characters outside ASCII and quotation marks show that neither the encoding nor the escaping
    // loses anything on the way there and back.
    Preferences::SetString("myName", "方块 \"Bob\"");
    UserWeapons::AddWeaponToPrefs("Weapon_5");
    UserWeapons::SetWeapon("Weapon_5", 3, 7, 2);
    WeaponData::Equip("Weapon_5");
    UserArmors::Instance().AddArmor(57, 0, 0, 0);
    UserConsumables::Instance().AddItem(3, 4);
    UserSkins::AddSkin("skin4");
    UserSkins::Equip("skin4");
    UserSkinsCustom::AddSlotSkin("CustomSkin1");
    UserEmotions().AddEmotion(7);
    UserSuits::Instance().AddSuit("Suits2");
    // More than an element's amount can hold; it comes back as 32767.
    Craft::ChangeAmount(9, 40'000);
    Craft::SaveItemsToDB({9});
    Tessarin::Gorvash::Legacy::BuildedMapData map;
    map.spec.emplace_back().SetName("CapturePoint");
    // The map goes through an API of its own, so its request is awaited separately.
    const auto save = DAL::Gorvash::Legacy::MapCraftAPI::SaveMap(1, "Mine", true, map);
    ASSERT_TRUE(RunUntil([&] { return save.IsDone(); }));
    // Without names, the send covers the whole profile.
    SendPrefsUserToDB();
    WaitUntilSent();

    Preferences::DeleteAll();
    // The worn suit also lives in memory, where DeleteAll does not reach it; without this reset
    // the check below would pass on the old value.
    UserSuits::Instance().CurrentSuit = 0;
    ASSERT_EQ(Load(), "done");
    EXPECT_EQ(Preferences::GetString("myName"), "方块 \"Bob\"");
    // The stored form is not the plain level: level 3 with chance 7 is kept as "6_7", and the
    // weapon's level still reads back as 3.
    EXPECT_EQ(Preferences::GetString("Weapon_5Up"), "6_7");
    EXPECT_EQ(UserWeapons::Instance().GetWeaponByName("Weapon_5")->level, 3);
    EXPECT_THAT(Preferences::GetString("WeaponData"), HasSubstr(R"("Weapon_5", "None" ])"));
    EXPECT_THAT(UserArmors::Instance().ArmorsArray(), ElementsAre("Head_Panda"));
    EXPECT_EQ(UserConsumables::Instance().GetAmount(3), 4);
    EXPECT_TRUE(UserSkins::IsEquiped("skin4") && UserSkins::HasSkin("skin4"));
    EXPECT_TRUE(Preferences::HasKey("CustomSkin1"));
    // The space at the end belongs to the stored form of the list.
    EXPECT_EQ(Preferences::GetString("myEmotions"), "Emotion7 ");
    EXPECT_EQ(UserSuits::Instance().CurrentSuit, 2);
    // Elements 1 and 2 are the start elements from the fixture's configuration, one of each.
    EXPECT_EQ(Craft::UserBlocks(), (std::map<int, int>{{1, 1}, {2, 1}, {9, 32767}}));
    EXPECT_TRUE(Maps::UserMapHaveCapturePoint());
}

TEST_F(SynchronisationTest, FailedSendsWaitAndGoWithTheNext)
{
    PostponeController::CreateInstance();
    // A set, so that a line logged several times counts once and the check does not depend on how
    // often each store was saved.
    std::set<std::string> savers;
    const Log::Listener listener{[&](Log::Level, std::string_view line) {
        if (line.ends_with("yeld</color>"))
            savers.emplace(line);
    }};
    Server("fail *");
    // The unknown name must not reach the retry store; a name that cannot be sent would otherwise
    // wait there for good.
    SendPrefsUserToDB({"Level", "Coins", "NoSuchField"});
    SendSuit(1);
    SendSuit(2);
    WaitUntilSent();
    EXPECT_THAT(savers,
        ElementsAre(
            "<color=blue>PostponeVisor Direct Line yeld</color>", "<color=blue>PostponeVisorField yeld</color>"));
    EXPECT_EQ(Preferences::GetString("PostponeFields"), R"({"Fields":[ "Level", "Coins" ]})");
    // Both suits are kept as separate messages, although the second replaces the first in effect.
    EXPECT_EQ(Json::Parse(Preferences::GetString("PostponeDirectLine"))["DirectLine"].Count(), 2);

    Server("mend");
    // Changed after the failed send. The server ends up with 70 because the store holds the
    // field's name and not the value it had at the time.
    Preferences::SetInt("Coins", 70);
    // Sending a different field is enough to take the waiting ones along, and a new direct line
    // does the same for the waiting lines.
    SendPrefsUserToDB({"Wins"});
    SendSuit(3);
    WaitUntilSent();
    EXPECT_EQ(Server("get last Coins"), "70");
    EXPECT_EQ(Preferences::GetString("PostponeFields"), R"({"Fields":[]})");
    EXPECT_EQ(Preferences::GetString("PostponeDirectLine"), R"({"DirectLine":[]})");
    // With the store empty, a resend must put nothing on the wire; an old suit 1 or 2 sent now
    // would replace suit 3.
    TransferController::Instance().ResendDirectLines();
    WaitUntilSent();
    EXPECT_EQ(SuitOnServer(), 3);
}

TEST_F(SynchronisationTest, QuittingKeepsWhatHangsAndWhatIsQueued)
{
    // The server accepts requests and does not answer them, so this test does not wait for its
    // sends to finish.
    Server("hang *");
    Earn(5);
    SendSuit(1);
    TransferController::StopTransfer();
    // Queued after the stop, so it joins the line that was still hanging: two in the store.
    SendSuit(2);
    EXPECT_THAT(Preferences::GetString("PostponeFields"), HasSubstr("Coins"));
    EXPECT_EQ(Json::Parse(Preferences::GetString("PostponeDirectLine"))["DirectLine"].Count(), 2);
}

TEST_F(SynchronisationTest, AStartSendsWhatTheLastRunLeftBeforeItDownloads)
{
    // The store keeps the newest line first. The lines have to go out from the oldest, suit 1 and
    // then suit 4, or the player would end up in the older suit.
    Json newestFirst;
    for (const int suit : {4, 1})
        newestFirst.Add(Json::Object({{"entity", "SetSuites"}, {"sender", User::GetCurrentUserId()}, {"Current", suit}})
                .ToString());
    Preferences::SetString("PostponeDirectLine", Json::Object({{"DirectLine", newestFirst}}).ToString());
    Preferences::SetString("PostponeFields", R"({"Fields":[ "Coins" ]})");
    Preferences::SetInt("Coins", 90);
    Server("set last Coins 10");
    // A slow write makes the order visible: a download that did not wait for it would fetch the 10
    // and lose the 90.
    Server("slow User.set 100");

    ASSERT_EQ(Load(), "done");
    EXPECT_EQ(Preferences::GetInt("Coins"), 90);
    EXPECT_EQ(Server("get last Coins"), "90");
    EXPECT_EQ(UserSuits::Instance().CurrentSuit, 4);
}

// Pairs damaged texts with the names that can still be rescued. In each case the original text is
// set aside under a ".damaged" key and one warning says what was kept and what was dropped.
TEST_F(SynchronisationTest, ADamagedRetryStoreKeepsWhatCanBeReadAndSetsTheTextAside)
{
    std::vector<std::string> warnings;
    const Log::Listener listener{[&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning && line.find("were damaged") != std::string_view::npos)
            warnings.emplace_back(line);
    }};
    struct Case {
        std::string stored;
        std::vector<std::string> kept;
        std::string dropped;
    };
    // Examples: in the first text "Coins" is whole and survives, while the cut-off "Lev is
    // dropped; in the fourth the number 5 is dropped and both names stay; in the last "Fields" is
    // not a list, so nothing can be kept. The dropped part is logged as an escaped JSON text.
    for (const Case& c : std::vector<Case>{
             {R"({"Fields":[ "Coins", "Lev)", {"Coins"}, R"(dropped: "\"Lev")"},
             {"\x01#!garbage", {}, R"(dropped: "\u0001#!garbage")"},
             {"", {}, "dropped: nothing, the text was empty"},
             {R"({"Fields":[ 5, "Coins", "Level" ]})", {"Coins", "Level"}, R"(dropped: "[5]")"},
             {R"({"Fields":"Coins"})", {}, R"(dropped: "{\"Fields\":\"Coins\"}")"},
         }) {
        warnings.clear();
        // Also removes the copy set aside by the case before, so that the ".damaged" key is free
        // again.
        Preferences::DeleteAll();
        Preferences::SetString("PostponeFields", c.stored);
        PostponeController::Forget();
        // This question makes the forgotten store read its text again, so it has to precede the
        // checks of the copy and of the warning.
        EXPECT_EQ(PostponeController::HoldsField("Coins"), !c.kept.empty()) << c.stored;
        EXPECT_EQ(Preferences::GetString("PostponeFields.damaged"), c.stored);
        // Stops here on a wrong count, because the lines below read warnings[0].
        ASSERT_EQ(warnings.size(), 1) << c.stored;
        EXPECT_THAT(warnings[0], HasSubstr(c.dropped));
        EXPECT_THAT(warnings[0], HasSubstr(FormatText("{0} kept", c.kept.size())));
        EXPECT_EQ(PostponeController::GetFieldsToSync(), c.kept) << c.stored;
    }

    // Lines that were cut off, read at a start: the whole one still goes, and a second damage keeps the first aside.
    Json lines;
    for (const int suit : {4, 1})
        lines.Add(Json::Object({{"entity", "SetSuites"}, {"sender", User::GetCurrentUserId()}, {"Current", suit}})
                .ToString());
    const std::string whole = Json::Object({{"DirectLine", lines}}).ToString();
    // Cutting twelve characters damages the last entry, suit 1, and leaves the newest, suit 4,
    // whole. So the rescued line is the one that decides which suit is worn.
    Preferences::SetString("PostponeDirectLine", whole.substr(0, whole.size() - 12));
    // The first place is taken already, so the new copy must go to ".damaged2" and leave "older"
    // as it is.
    Preferences::SetString("PostponeDirectLine.damaged", "older");
    Preferences::SetString("PostponeFields", R"({"Fields":[ "Coins", "Lev)");
    PostponeController::Forget();
    Preferences::SetInt("Coins", 90);
    Server("set last Coins 10");
    ASSERT_EQ(Load(), "done");
    EXPECT_EQ(Server("get last Coins"), "90");
    EXPECT_EQ(UserSuits::Instance().CurrentSuit, 4);
    EXPECT_EQ(Preferences::GetString("PostponeDirectLine.damaged"), "older");
    EXPECT_EQ(Preferences::GetString("PostponeDirectLine.damaged2"), whole.substr(0, whole.size() - 12));
}

// A download may overwrite a field when the server gave a value and nothing local is waiting to be
// sent. Wins passes both conditions and becomes 3; Coins has an unsent 90, and Score got null.
TEST_F(SynchronisationTest, ADownloadLeavesUnsentAndUnansweredFieldsAlone)
{
    Server("set last Coins 10");
    Server("set last Wins 3");
    Server("set last Score null");
    // A skin number of 0 comes out as "skin1", not as a skin numbered 0.
    Server("set last Skin 0");
    Preferences::SetInt("Score", 500);
    // Writes alone fail, so the load can still download while the local changes wait.
    Server("fail User.set");
    Earn(90);
    UserConsumables::Instance().AddItem(3, 4);

    ASSERT_EQ(Load(), "done");
    EXPECT_EQ(Preferences::GetInt("Wins"), 3);
    EXPECT_EQ(Preferences::GetInt("Coins"), 90);
    EXPECT_EQ(Preferences::GetInt("Score"), 500);
    EXPECT_EQ(Preferences::GetString("Skin"), "skin1");
    EXPECT_EQ(UserConsumables::Instance().GetAmount(3), 4);
}

TEST_F(SynchronisationTest, ALateAnswerDoesNotUndoAChange)
{
    Server("set last Coins 10");
    Server("slow User.get 300");
    // Runs the download in the background, so that the test can change the coins before the answer
    // is in.
    const RoutineHandle download = DateManager::Instance()->Run(GetPrefsFromDbWait({}, {"Coins"}));
    // The request must have reached the server before the coins change. Otherwise the change would
    // come before the question and the late answer would not be tested.
    ASSERT_TRUE(Eventually([&] { return Server("requests User.get") == "1"; }));
    Earn(90);
    ASSERT_TRUE(RunUntil([&] { return download.IsDone(); }));
    EXPECT_EQ(Preferences::GetInt("Coins"), 90);
}

// Player level 12 passes the thresholds 3, 6 and 10 but not 15, so the server's weapon level 5 is
// cut to 3. The local level 1 would allow none. The weapons are named before the level, and the
// downloaded level must be the one used all the same.
TEST_F(SynchronisationTest, UpgradesAreCappedByTheDownloadedLevel)
{
    Preferences::SetInt("Level", 1);
    Server("set last Level 12");
    Server(R"(set last Weapons [{"Id":5,"Level":5,"Chance":0}])");
    Finish(GetPrefsFromDbWait({}, {"Weapons", "Level"}));
    EXPECT_EQ(UserWeapons::Instance().GetWeaponByName("Weapon_5")->level, 3);
}

TEST_F(SynchronisationTest, WithoutAnAccountHereOrThereTheLoadFails)
{
    Server(R"(answer User.get {"users":[]})");
    EXPECT_EQ(Load(), "failed");
    // A failed load must not create or overwrite an account on the server.
    EXPECT_EQ(Server("requests User.set"), "0");
    // A stored level is enough to count as an account here, so the same empty answer now lets the
    // load succeed.
    Preferences::SetInt("Level", 3);
    EXPECT_EQ(Load(), "done");
}

TEST_F(SynchronisationTest, AStartFromClearedPreferencesAsksForTheItemsOnceMore)
{
    // Gives how many User.get requests one load makes in the given mode. The mode is shared static
    // state, so it is put back afterwards for the next load.
    const auto gets = [&](StartMode mode) {
        UserData::CurrentStartMode = mode;
        const int before = std::stoi(Server("requests User.get"));
        Load();
        UserData::CurrentStartMode = StartMode::NotInit;
        return std::stoi(Server("requests User.get")) - before;
    };
    for (const bool withAccount : {true, false}) {
        SCOPED_TRACE(withAccount);
        if (!withAccount)
            Server(R"(answer User.get {"users":[]})");
        // The language leaves open which operand runs first; each call takes its own difference,
        // so the counts do not mix.
        EXPECT_EQ(gets(StartMode::FromClearPrefs) - gets(StartMode::Normal), 1);
    }
}

// The load succeeds although suits and blocks could not be read. The first change afterwards must
// fetch the server's state and build on it: 10 blocks plus 3 make 13, and suit 2 is added behind 0
// and 5. Building on the empty local state would erase what the player owns.
TEST_F(SynchronisationTest, ChangesAfterAFailedLoadAreAppliedToTheServersState)
{
    Server(R"(set-record last SetSuites {"Suits":[0,5],"Current":5})");
    Server(R"(entity last NeoCraftSet {"items":[{"Id":9,"Amount":10}]})");
    Server("answer GetSuites nonsense");
    Server("answer DemandBlocks nonsense");
    ASSERT_EQ(Load(), "done");
    // Nothing was read, so nothing may be written: sending the defaults here would replace the
    // suits on the server.
    EXPECT_EQ(Server("requests SetSuites"), "0");

    Server("mend");
    UserSuits::Instance().AddSuit("Suits2");
    Craft::ChangeAmount(9, 3);
    Craft::SaveItemsToDB({9});
    // Suit 5 was unknown to the game until now, so seeing it proves that the server's list was
    // fetched again.
    ASSERT_TRUE(RunUntil([] { return UserSuits::Instance().IsHasSuit(5) && Craft::GetCount(9) == 13; }));
    WaitUntilSent();
    EXPECT_EQ(ServerJson("get-record last SetSuites")["Suits"], Json::Array({0, 5, 2}));
    EXPECT_EQ(SuitOnServer(), 2);
    EXPECT_THAT(Server("entity last DemandBlocks"), HasSubstr("13"));
}

TEST_F(SynchronisationTest, ANewAccountWearsTheDefaultSuitAndKeepsAnUnwornOneUnsent)
{
    ASSERT_EQ(Load(), "done");
    WaitUntilSent();
    EXPECT_EQ(Server("requests SetSuites"), "2");
    EXPECT_EQ(Server("get-record last SetSuites"), R"({"Current":0,"Suits":[0]})");
    EXPECT_THAT(UserSuits::Instance().userSuitIDs, ElementsAre(0));

    // Owned but not put on: the count of requests stays at 2. The suit reaches the server with the
    // next change that is sent, here when it is worn.
    UserSuits::Instance().AddSuit(3, false);
    WaitUntilSent();
    EXPECT_EQ(Server("requests SetSuites"), "2");
    UserSuits::Instance().EquipSuit("Suits3");
    WaitUntilSent();
    EXPECT_EQ(Server("get-record last SetSuites"), R"({"Current":3,"Suits":[0,3]})");
}

// Start elements are set to one piece each even where the server reports more, so the 7 of element
// 1 becomes 1. Element 5 is no start element and keeps its 3.
TEST_F(SynchronisationTest, StartElementsAreOwnedOnceAndFillAnEmptyBarOnly)
{
    Server(R"(entity last NeoCraftSet {"items":[{"Id":5,"Amount":3},{"Id":1,"Amount":7}]})");
    ASSERT_EQ(Load(), "done");
    EXPECT_EQ(Craft::UserBlocks(), (std::map<int, int>{{1, 1}, {2, 1}, {5, 3}}));
    // Joins the two places of the bar into one number, first place as the tens: elements 1 and 2
    // give 12.
    EXPECT_EQ(Preferences::GetInt("SelectedElement_0") * 10 + Preferences::GetInt("SelectedElement_1"), 12);

    // A bar that already holds something must not be refilled by the next load, hence 52 at the
    // end and not 12.
    Preferences::SetInt("SelectedElement_0", 5);
    int updates = 0;
    // Owns the subscription, which ends with it.
    Tracked counter;
    Events::onUpdateCraftInfo.Subscribe(&counter, [&] { ++updates; });
    Craft::ChangeAmount(9, 2);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Craft::GetCount(9), 2);
    ASSERT_EQ(Load(), "done");
    EXPECT_EQ(Preferences::GetInt("SelectedElement_0") * 10 + Preferences::GetInt("SelectedElement_1"), 52);
}

TEST_F(SynchronisationTest, AStoredValueThatCannotBeReadIsNotSentAndTheServersComesBack)
{
    ASSERT_EQ(Load(), "done");
    UserArmors::Instance().AddArmor(57, 0, 0, 0);
    UserWeapons::AddWeaponToPrefs("Weapon_5");
    UserEmotions().AddEmotion(7);
    SendPrefsUserToDB({"Armors", "Weapons", "Emotions"});
    WaitUntilSent();
    const std::vector<std::string> stores{"Armors", "Weapons", "Emotions"};
    // Remembers what the server holds for the three stores before the local copies are damaged.
    std::vector<std::string> onServer;
    for (const std::string& store : stores)
        onServer.push_back(Server("get last " + store));
    Server("set last Coins 777");
    Server(R"(set last myName "Ann")");
    Server("set last Skin 3");
    // Each stored value is damaged in its own way: text where a number belongs, a number where
    // text belongs, a skin name without a number, and JSON that breaks off.
    Preferences::SetString("Coins", "lots");
    Preferences::SetInt("myName", 5);
    Preferences::SetString("Skin", "skinny");
    Preferences::SetString("Armors", R"({"have":[ {"id":5)");
    Preferences::SetInt("myGuns", 5);
    Preferences::SetFloat("myEmotions", 1);
    Preferences::SetInt("Level", 9);
    // All the damaged fields are listed as waiting, so the start will try to send them ahead of
    // its download. Level is listed with them to show that a sound value is not held back by its
    // neighbours.
    Preferences::SetString(
        "PostponeFields", R"({"Fields":[ "Coins", "myName", "Skin", "Armors", "Weapons", "Emotions", "Level" ]})");
    PostponeController::Forget();

    ASSERT_EQ(Load(), "done");
    EXPECT_EQ(Server("get last Coins"), "777");
    EXPECT_EQ(Server("get last myName"), R"("Ann")");
    EXPECT_EQ(Server("get last Skin"), "3");
    EXPECT_EQ(Server("get last Level"), "9") << "what can be read still goes";
    // A waiting field normally shields its local value from the download. One that could not be
    // read must give way, or the damage would stay.
    EXPECT_EQ(Preferences::GetInt("Coins"), 777);
    EXPECT_EQ(Preferences::GetString("myName"), "Ann");
    EXPECT_EQ(Preferences::GetString("Skin"), "skin3");
    for (std::size_t i = 0; i < stores.size(); ++i)
        EXPECT_EQ(Server("get last " + stores[i]), onServer[i]) << stores[i];
    EXPECT_THAT(UserArmors::Instance().ArmorsArray(), ElementsAre("Head_Panda"));

    // The same rule outside a load: neither a send of the whole profile nor one that names the
    // field may carry the text "lots" to the server.
    Preferences::SetString("Coins", "lots");
    SendPrefsUserToDB();
    SendPrefsUserToDB({"Coins"});
    WaitUntilSent();
    EXPECT_EQ(Server("get last Coins"), "777");
    EXPECT_EQ(Server("get last Level"), "9");
}

/// Every stored value that a send reads, damaged in the ways that profiles are found damaged: whatever the game sends
/// must be what it read, so the server keeps its value when the stored one cannot be read, and the next load brings
/// that value back. What can be read still goes in the same send, and so does every value as the game wrote it.
TEST_F(SynchronisationTest, NoDamagedStoredValueIsSentOverTheServers)
{
    // Adds the definition of item 57, so that the armour can be put on as well as owned.
    GameData::Define(R"(<GameData><Armor><Head_Panda ItemID="57" Type="Head" SetName="Panda"/></Armor></GameData>)");
    ASSERT_EQ(Load(), "done");
    Preferences::SetInt("Coins", 777);
    Preferences::SetString("myName", "Ann");
    Preferences::SetInt("Level", 9);
    UserSkins::AddSkin("skin4");
    UserSkins::Equip("skin4");
    UserSkinsCustom::AddSlotSkin("CustomSkin1");
    UserArmors::Instance().AddArmor(57, 0, 0, 0);
    UserWeapons::AddWeaponToPrefs("Weapon_5");
    UserWeapons::SetWeapon("Weapon_5", 3, 7, 2);
    WeaponData::Equip("Weapon_5");
    UserConsumables::Instance().AddItem(3, 4);
    UserEmotions().AddEmotion(7);
    UserConsumableData::Instance().Equip(3);
    ArmorData::Instance().Use("Panda", ArmorSlot::Head);
    ArmorData::Instance().SaveToPrefs();
    // The end date lies far ahead so that the sale is still running when the test reads it back.
    ItemSale::UserItemSale::Instance().SetFromJson(Json::Array(
        {Json::Object({{"Id", "Weapon_2"}, {"Discount", 20}, {"ItemType", 1}, {"End", "2099-01-01 00:00:00"}})}));
    ItemSale::UserItemSale::Instance().SaveToPrefs();
    ChestData chests;
    chests.myKeys = 3;
    chests.history[1][4] = 2;
    chests.Save();
    // The whole profile is sent once undamaged; what the server holds after this is the yardstick
    // for the rest of the test.
    SendPrefsUserToDB();
    WaitUntilSent();
    const std::vector<std::string> names = User::Field::GetAllFieldsNamesForWrite();
    // The order of a list is the game's to choose.
    const auto sorted = [](const Json& value) {
        const auto byName = [](const Json& element) {
            std::vector<Json::Member> members = element.Members();
            std::ranges::sort(members, {}, &Json::Member::name);
            Json ordered;
            for (Json::Member& member : members)
                ordered.Set(member.name, std::move(member.value));
            return element.IsObject() ? ordered.ToCompactString() : element.ToCompactString();
        };
        std::vector<std::string> elements;
        for (const Json& element : value.Elements())
            elements.push_back(byName(element));
        std::ranges::sort(elements);
        return value.IsArray() ? Join(elements, ",") : byName(value);
    };
    const auto serverHas = [&](const std::string& name) { return sorted(ServerJson("get last " + name)); };
    // Two copies of each value: the sorted one is for comparing, the raw one is for putting the
    // server back as it was before each round.
    std::map<std::string, std::string> onServer, raw;
    for (const std::string& name : names) {
        onServer[name] = serverHas(name);
        raw[name] = ServerJson("get last " + name).ToCompactString();
    }
    // Proves before any damage that the game's own reading of each field equals what the server
    // received. Without this a mismatch later could have nothing to do with the damage.
    const User asSetUp = User::GetUserFromPrefs(User::GetCurrentUserId(), names);
    for (const std::string& name : names)
        ASSERT_EQ(sorted(asSetUp.GetField(name)->GetValue()), onServer[name]) << name << " went out whole";

    // Where each field keeps itself, and what it keeps there: a whole number, any text, or a text of its own form. The
    // owned skins are left out: a skin is owned while its flag is there, whatever the flag holds.
    enum class Kind { Whole, AnyText, Formed };
    // One place in Preferences that a field is kept in. A field such as Weapons has several, and
    // each is damaged in turn.
    struct Stored {
        std::string field, key;
        Kind kind;
        std::string unknown = {}; ///< Of its own form, but naming what the game does not have.
        std::vector<std::string> misshapen = {}; ///< JSON, but not of the record's form.
    };
    // Lists the places that need more than a field name and a kind: a key of a different name,
    // several keys, unknown names or misshapen records. The remaining fields are added by the loop
    // below.
    std::vector<Stored> stored{{"Weapons", UserWeapons::PREFS_KEY, Kind::Formed, "Weapon_23 Weapon_999"},
        {"Weapons", "Weapon_5Up", Kind::Formed}, {"Weapons", "Weapon_5EquipBattleCnt", Kind::Whole},
        {"Emotions", UserEmotions::PREFS_KEY, Kind::Formed}, {"CustomSkins", "CustomSkin1", Kind::Formed},
        {"Skin", "Skin", Kind::Formed, "skin999"},
        {"Armors", "Armors", Kind::Formed, {},
            {R"({"have":5})", R"({"have":[5]})", R"({"have":[{"id":57}]})", R"({"have":[{"Id":"Head_Panda"}]})"}},
        {"Consumables", "Consumables", Kind::Formed, {},
            {R"({"Consumables":{"Id":3, "Amount":4}})", R"({"Consumables":[{"Id":3, "Amount":"four"}]})",
                R"({"consumables":[{"Id":3, "Amount":4}]})"}},
        {"ConsumableData", "ConsumableData", Kind::Formed, {}, {R"({"used":3})", R"({"used":[{"Id":3}]})"}},
        {"WeaponData", "WeaponData", Kind::Formed, {},
            {R"({"currentWeapons":"Weapon_5"})",
                R"({"lastSlot":"three", "currentWeapons":["Weapon_23", "None", "None", "Weapon_5", "None"]})",
                R"({"lastSlot":3, "currentWeapons":[23, 5]})"}},
        {"ArmorData", "ArmorData", Kind::Formed, {}, {R"({"used":"57"})", R"({"used":[[57]]})"}},
        {"GunSales", "GunSales", Kind::Formed, {},
            {R"({"Items":{"Id":"Weapon_2", "Discount":20, "ItemType":1}})",
                R"({"Items":[{"Id":"Weapon_2", "Discount":"half", "ItemType":1, "End":"2099-01-01 00:00:00"}]})",
                R"({"Items":[{"Id":"Weapon_2", "Discount":20, "ItemType":1, "End":"soon"}]})"}},
        {"Chests", "Chests", Kind::Formed, {}, {R"({"myKeys":"three"})", R"({"myKeys":3, "history":[5, 5, 5]})"}}};
    for (const std::string& name : names) {
        const Json value = ServerJson("get last " + name);
        // For the remaining fields the key equals the field's name, and the kind follows from the
        // type of the value that the server holds.
        if (std::ranges::none_of(stored, [&](const Stored& place) { return place.field == name; }) && name != "Skins")
            stored.push_back({name, name,
                value.IsNumber()     ? Kind::Whole
                    : value.IsText() ? Kind::AnyText
                                     : Kind::Formed});
    }
    // A damage may come in several variants, each stored in a round of its own.
    struct Damage {
        std::string_view what;
        // These flags mark a damage that is a valid value for some places: a whole number is no
        // damage where a whole number belongs, nor a text where any text will do.
        bool isWhole, isText;
        std::function<void(const Stored&, std::size_t variant)> apply;
        bool isOwn =
            false; ///< Nothing is damaged, and the server's value is cleared, so that what the game sends shows.
    };
    const auto text = [](std::string value) {
        return [value](const Stored& place, std::size_t) { Preferences::SetString(place.key, value); };
    };
    // Also serves as the key by which the code below recognises the damage that comes in variants.
    constexpr std::string_view misshapen = "a record of the wrong shape";
    const std::vector<Damage> damages{
        {"a whole number", true, false, [](const Stored& place, std::size_t) { Preferences::SetInt(place.key, 5); }},
        {"a fraction", false, false, [](const Stored& place, std::size_t) { Preferences::SetFloat(place.key, 1.5f); }},
        {"a number beyond an int", false, false,
            [](const Stored& place, std::size_t) { Preferences::SetLong(place.key, 99'999'999'999); }},
        {"a word", false, true, text("lots")},
        {"garbage", false, true, text("\x01#!\xff garbage")},
        {"cut-off JSON", false, true, text(R"({"have":[ {"id":5)")},
        {"a JSON number", false, true, text("99999999999")},
        {"an empty text", false, true, text("")},
        {"what the game lacks", false, true,
            [](const Stored& place, std::size_t) { Preferences::SetString(place.key, place.unknown); }},
        {misshapen, false, true,
            [](const Stored& place, std::size_t variant) {
                // Needs no check of the range: places without misshapen records are left out by
                // isDamage, and the variants are counted from this same list.
                Preferences::SetString(place.key, place.misshapen[variant]);
            }},
        {"what the game wrote", false, false, [](const Stored&, std::size_t) {}, true},
    };
    // Tells whether the damage really damages this place. The word "lots" is a fine name for a
    // player but not a number of coins, so it counts for Coins and not for myName.
    const auto isDamage = [&](const Stored& place, const Damage& damage) {
        if (damage.isOwn)
            return true;
        if (damage.what == misshapen)
            return !place.misshapen.empty();
        // An empty list of emotions is what a player who owns none has stored.
        const bool ownsNone = place.key == UserEmotions::PREFS_KEY && damage.what == "an empty text";
        // Applies just where a text with unknown names is given; elsewhere the empty default would
        // be stored and would repeat the case of the empty text.
        const bool lacks = damage.what == "what the game lacks";
        return !(place.kind == Kind::Whole && damage.isWhole) && !(place.kind == Kind::AnyText && damage.isText)
            && !ownsNone && (!lacks || !place.unknown.empty());
    };
    // Each round damages one stored value of every field at once; a field that keeps several, or a damage of several
    // variants, has them in turn. What the game wrote needs a single round.
    int rounds = 0;
    for (const Damage& damage : damages) {
        // Holds pointers into the stored list, which therefore must not grow from here on.
        std::map<std::string, std::vector<std::pair<const Stored*, std::size_t>>> byField;
        for (const Stored& place : stored) {
            if (!isDamage(place, damage) || (damage.isOwn && byField.contains(place.field)))
                continue;
            const std::size_t variants = damage.what == misshapen ? place.misshapen.size() : 1;
            for (std::size_t variant = 0; variant < variants; ++variant)
                byField[place.field].emplace_back(&place, variant);
        }
        // Round r takes the entry at index r of each field and the loop ends when no field has one
        // left. For misshapen records Armors has four variants and no other field has more than
        // three, so there are four rounds, the last with Armors alone.
        for (std::size_t round = 0;; ++round) {
            std::vector<std::pair<const Stored*, std::size_t>> hit;
            std::vector<std::string> fields, keys;
            for (const auto& [field, places] : byField) {
                if (round < places.size()) {
                    const auto [place, variant] = places[round];
                    hit.push_back(places[round]);
                    fields.push_back(field);
                    keys.push_back(
                        damage.what == misshapen ? place->key + " " + place->misshapen[variant] : place->key);
                }
            }
            if (hit.empty())
                break;
            SCOPED_TRACE(FormatText("{0} stored as {1}", Join(keys, ", "), damage.what));
            // Each round starts from the same server state, whatever the round before sent.
            for (const std::string& name : names)
                Server(FormatText("set last {0} {1}", name, raw[name]));
            // Wiping and loading gives a whole profile first, so that the damage applied next is
            // the one thing wrong with it.
            Preferences::DeleteAll();
            ASSERT_EQ(Load(), "done");
            for (const auto& [place, variant] : hit)
                damage.apply(*place, variant);
            // Marks the damaged fields as waiting too, so both ways out are tried: the direct send
            // now and the retry at the next load.
            Preferences::SetString("PostponeFields", Json::Object({{"Fields", Json::ArrayOf(fields)}}).ToString());
            PostponeController::Forget();
            // Different in each round, so its arrival proves that this round's send really went
            // out. A send that was dropped altogether would leave the server's values intact and
            // pass the other checks.
            const std::string donated = "round " + ToText(++rounds);
            Preferences::SetString("LastDonate", donated);
            std::vector<std::string> sent = fields;
            sent.push_back("LastDonate");
            if (damage.isOwn) {
                // With null on the server, the comparison below can succeed only if the game's own
                // value was sent.
                for (const std::string& field : fields)
                    Server(FormatText("set last {0} null", field));
            }
            SendPrefsUserToDB(sent);
            WaitUntilSent();
            // First check: sending straight after the damage must leave the server's value alone.
            for (const std::string& field : fields)
                EXPECT_EQ(serverHas(field), onServer[field]) << field << " sent at once";
            EXPECT_EQ(ServerJson("get last LastDonate").AsText(), donated);
            ASSERT_EQ(Load(), "done");
            // Second check: the retry at the start of a load must not carry the damage either. All
            // fields are compared, so harm to a neighbour shows as well.
            for (const std::string& name : names)
                EXPECT_EQ(serverHas(name), onServer[name]) << name;
            // Third check: the load has brought the server's value back into the game, so what it
            // would send next is whole again.
            const User mine = User::GetUserFromPrefs(User::GetCurrentUserId(), fields);
            for (const std::string& field : fields)
                EXPECT_EQ(sorted(mine.GetField(field)->GetValue()), onServer[field]) << field << " in the game";
            // Last check: a send of the whole profile after the repair changes nothing on the
            // server.
            SendPrefsUserToDB();
            WaitUntilSent();
            for (const std::string& name : names)
                EXPECT_EQ(serverHas(name), onServer[name]) << name << " after the load";
        }
    }
}

/// The lean and older records that the stores still read are taken; what a store would read only in part is not.
TEST(StoredForm, TakesWhatTheStoresReadWholeAndNothingElse)
{
    struct Case {
        std::string_view form, record;
        bool fits;
    };
    // Among the rules the table fixes: a number may be written as text ("57") or with an empty
    // fraction (3.0), but not as 1.5, true or a word; 2147483647 is the largest that fits and
    // 2147483648 fails. Extra members are let through, and so is a null Level, but a null element
    // or a null list is refused. A date without its time fails.
    for (const Case& c :
        std::initializer_list<Case>{
            {UserArmors::STORED_FORM, R"({"have":[]})", true},
            {UserArmors::STORED_FORM, R"({"have":[ {"Id":57, "Level":0, "Chance":0, "EquipBattleCnt":0} ]})", true},
            {UserArmors::STORED_FORM, R"({"have":[{"Id":"57", "Level":null}], "extra":{}})", true},
            {UserArmors::STORED_FORM, R"({"have":[{"Id":"Head_Panda"}]})", false},
            {UserArmors::STORED_FORM, R"({"have":[{"Id":57}, null]})", false},
            {UserArmors::STORED_FORM, R"({"have":null})", false},
            {UserArmors::STORED_FORM, R"([{"Id":57}])", false},
            {UserArmors::STORED_FORM, "null", false},
            {UserConsumableData::STORED_FORM, R"({"used":[2147483647, -2147483648, "7", 3.0]})", true},
            {UserConsumableData::STORED_FORM, R"({"used":[2147483648]})", false},
            {UserConsumableData::STORED_FORM, R"({"used":[1.5]})", false},
            {UserConsumableData::STORED_FORM, R"({"used":[true]})", false},
            {UserConsumableData::STORED_FORM, R"({"used":["seven"]})", false},
            {WeaponData::STORED_FORM, WeaponData::VALUE_DEFAULT, true},
            {WeaponData::STORED_FORM, R"({"currentWeapons":[ "Weapon_23" ]})", true},
            {WeaponData::STORED_FORM, R"({"lastBuy":["None"], "currentWeapons":[]})", false},
            {ItemSale::UserItemSale::STORED_FORM,
                R"({"Items":[ {"Id":"Weapon_2", "Used":1, "End":"0001-01-01 00:00:00"}, {"Id":"Weapon_3", "Used":true} ]})",
                true},
            {ItemSale::UserItemSale::STORED_FORM, R"({"Items":[ {"Id":"Weapon_2", "Used":"yes"} ]})", false},
            {ItemSale::UserItemSale::STORED_FORM, R"({"Items":[ {"Id":"Weapon_2", "End":"2099-01-01"} ]})", false},
            {ChestData::STORED_FORM, "{}", true},
            {ChestData::STORED_FORM, R"({"myKeys":3, "dateLastKey":"2000-01-01 01:01:01", "history":[ [ 1, 2 ] ]})",
                true},
            {ChestData::STORED_FORM, R"({"history":[ 1, 2 ]})", false},
        }) {
        // A record that is JSON but not an object, such as a bare list or null, must be refused
        // here as well.
        EXPECT_EQ(FitsStoredForm(Json::ParseOrNull(c.record), c.form), c.fits) << c.record;
    }
}

TEST_F(SynchronisationTest, ANumberBeyondItsFieldFailsTheAnswerRatherThanReadingAsNought)
{
    ASSERT_EQ(Load(), "done");
    Preferences::SetInt("Coins", 50);
    Preferences::SetInt("TrainingState", 4);
    // Values outside a 32-bit integer, as numbers and as text. 4294967302 is the treacherous one:
    // cut down to 32 bits it would read as 6, a believable training state.
    for (const char* wrong : {R"("Coins":1e308)", R"("Coins":-2147483649)", R"("TrainingState":4294967302)",
             R"("TrainingState":"1e20")", R"("Coins":2147483648.5)"}) {
        ExpectError("The server's answer about the player cannot be used");
        Server(FormatText(R"(answer User.get {{"users":[{{"Id":1,"Level":3,{0}}]}})", wrong));
        // The bad answer is rejected as a whole, and the load still ends well because there is a
        // stored account to go on with.
        ASSERT_EQ(Load(), "done") << "with the stored account";
        EXPECT_EQ(Preferences::GetInt("Coins"), 50) << wrong;
        EXPECT_EQ(Preferences::GetInt("TrainingState"), 4) << wrong;
    }
    Server("mend");
    // The lower bound itself, -2147483648, is accepted, and a fraction within range loses its
    // decimals: 7.9 reads as 7.
    const std::vector<User> users =
        User::ParseUserFromData(R"({"users":[{"Id":1,"Coins":-2147483648,"Level":7.9}]})", {"Coins", "Level"});
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0].GetField("Coins")->GetValue().AsInt(), -2147483648);
    EXPECT_EQ(users[0].GetField("Level")->GetValue().AsInt(), 7);
}

TEST_F(SynchronisationTest, RequestsTryAgainAndThenGiveUp)
{
    std::string heard;
    // Takes arguments of whatever kind and number, so that one helper fits callbacks with
    // different signatures. The word is copied, while the text it is added to is shared.
    const auto note = [&](const char* word) { return [&heard, word](auto&&...) { heard += word; }; };
    const auto get = [&](const char* path, float repeat, Callback<> notFound) {
        Finish(TransferController::RequestGet(Transport::Settings::WebHost() + path, {Tracked::Process(), note("ok ")},
            {Tracked::Process(), note("failed ")}, repeat, notFound));
    };
    Server("fail timed 2");
    get("timed", 3, {});
    get("timed", 0, {});
    get("missing", 2, {});
    get("missing", 2, {Tracked::Process(), note("404 ")});
    // One word per request, in order. With a repeat of 3 the first gets through, with 0 the same
    // path fails. A missing page counts as a plain failure unless a handler for it is given, and
    // then that handler is called instead of the failure one.
    EXPECT_EQ(heard, "ok failed failed 404 ");

    heard.clear();
    std::vector<std::string> lines;
    const Log::Listener listener([&](Log::Level, std::string_view line) {
        if (line.starts_with("WaitResponse"))
            lines.emplace_back(line);
    });
    Server("fail api/Friend/List");
    Server(R"(answer api/Friend/Clear {"error":214})");
    // A null answer means that no usable response came; otherwise the server responded and said
    // no.
    const auto noteFailure = [&](const Tessarin::Common::Response* answer) { heard += answer ? "refused " : "lost"; };
    Data::DataProxy::DALProxy::Request(DAL::Common::FriendsAPI::GetFriendList(), {}, {Tracked::Process(), noteFailure});
    Data::DataProxy::DALProxy::Request(DAL::Common::FriendsAPI::ClearAll(), {}, {Tracked::Process(), noteFailure});
    // The refusal is heard first although it was asked for second: an answer with an error is
    // final, while a failing request is tried 50 times before it counts as lost.
    EXPECT_TRUE(RunUntil([&] { return heard == "refused lost"; }, 300));
    EXPECT_EQ(Server("requests api/Friend/List"), "50");
    // The error's name follows "onFail"; a lost request has none, so its line ends with a space.
    EXPECT_THAT(lines, ElementsAre("WaitResponse onFail ITEM_NOT_EXIST", "WaitResponse onFail "));
}

/// Plays the legacy server for one post, and gives what it was sent, deciphered.
class UserSetTest : public GameTest {
protected:
    void ExpectPosted(const std::function<void()>& send, const std::string& expected)
    {
        // Listening starts before the send, because the port goes into the address and the
        // connection has to find someone there.
        const RawSocket listener = RawSocket::Listen();
        Transport::Settings::Go::SetWebHost("http://127.0.0.1:" + std::to_string(listener.Port()) + "/");
        Transport::Settings::Go::SetMyUserId(42);
        send();
        const RawSocket peer = listener.Accept();
        // The expected text is encrypted and compared in that form, which relies on the same text
        // giving the same result each time. It also pins the spacing and the order of the members.
        const std::string body = WebForm{{"data", Transport::CryptRC4::Encrypt(expected)}}.Encode();
        EXPECT_THAT(peer.Receive(body), HasSubstr(body));
        // An empty but complete response lets the transfer finish.
        peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        // Waiting for the transfer to end keeps this post from mixing with the next one in the
        // same test.
        EXPECT_TRUE(RunUntil([] { return TransferController::Instance().IsIdle(); }));
    }
};

TEST_F(UserSetTest, SendsTheLightFormWithTheIdLast)
{
    Preferences::SetInt("Coins", 120);
    Preferences::SetInt("Level", 7);
    // Coins is asked for twice and sent once, at its first place, with the Id behind the named
    // fields.
    ExpectPosted([] { User::SetUserToDb(User::GetUserFromPrefs(42, {"Coins", "Level", "Coins"})); },
        R"({"type":"set", "entity":"User", "sender":42, "users":[ {"Coins":120, "Level":7, "Id":42} ]})");
    // An unknown name adds nothing, which leaves the Id as the one member.
    ExpectPosted([] { User::SetUserToDb(User::GetUserFromPrefs(42, {"NoSuchField"})); },
        R"({"type":"set", "entity":"User", "sender":42, "users":[ {"Id":42} ]})");

    EXPECT_EQ(User::GetVisibleId(), 42 + 15681925);
    const std::pair<int, int> battleCounts[] = {{0, 0}, {2, 1}, {3, 3}, {8, 5}, {10, 7}, {13, 9}, {30, 12}};
    // The pairs are a player level and the count expected for it. The level is set through User,
    // so the count has to follow the stored value at once.
    for (const auto& [level, count] : battleCounts) {
        User::SetFieldInt("Level", level);
        EXPECT_EQ(User::GetPreferentialBattleCnt(), count) << level;
    }
    // Setting a field this way changes the stored value and starts no request.
    EXPECT_TRUE(TransferController::Instance().IsIdle());
}

TEST(UserProtocol, AsksInTheCompactForm)
{
    // A request to read is written without spaces, unlike the one to write, which has them after
    // its commas.
    EXPECT_EQ(User::GetFieldsRequestString({42}, {"Coins", "Level"}),
        R"({"type":"get","entity":"User","sender":42,"users":[42],"data":["Coins","Level"]})");
    // Two more fields are read than written. The totals are fixed here so that a field added to
    // one list and forgotten in the other is noticed.
    EXPECT_EQ(User::Field::GetAllFieldsNamesForRead().size(), 39u);
    EXPECT_EQ(User::Field::GetAllFieldsNamesForWrite().size(), 37u);

    namespace Shapes = Assets::Scripts::DataTransfer::AuthoriData;
    // The inner part's members are written flat into the same object, ahead of the item's own id.
    EXPECT_EQ(ToJson(Shapes::DemandItem{{"DemandMap", 42}, 1}), R"({"entity":"DemandMap","sender":42,"id":1})");
    EXPECT_FALSE(FromJson<Shapes::Answer>(R"({"error":8})").IsSuccess());
}

} // namespace
