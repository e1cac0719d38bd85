/*
 * Drives the quest service from opening quests to paying their rewards, and checks what it keeps
 * across restarts. BeginAtLevel writes the preferences and runs SoftTaskController::Init, Report
 * feeds progress in, and the reward calls claim what is finished. The service is one shared
 * instance, whose data the tests read and also overwrite directly. Tests of a single quest kind
 * build a Quest from JSON without the service, while the online tests also check what the server
 * stored.
 */
#include "game/core/mode_controller.h"
#include "game/core/time/server_date_time.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/progression/quests/soft_task_list.h"
#include "game/progression/quests/task_kinds.h"
#include "game/progression/quests/task_panel.h"
#include "game/shop/currency.h"
#include "game/story/training.h"
#include "platform/base/record.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "support/online_game_test.h"

namespace {

using namespace SoftTasks;
using Type = SoftTask::Type;

SoftTaskController& Service() { return SoftTaskController::Instance(); }

// Keeps the service's order, so a comparison checks the order of the open quests too.
std::vector<int> OpenIds()
{
    std::vector<int> ids;
    for (const Quest& quest : Service().data.mainTasks)
        ids.push_back(quest->id);
    return ids;
}

// The preferences go in before Init because the level decides which main quests open. The training
// is marked done, since reports made during it are ignored.
void BeginAtLevel(int level)
{
    Preferences::SetInt(Training::fieldNameBasics, static_cast<int>(TrainingState::BASICS_DONE));
    Preferences::SetInt("Level", level);
    SoftTaskController::Init();
}

// With 0 days this is a second start on the same date, which shows what was stored. The clock is
// static, so the steps of several calls add up.
void RestartAfterDays(int days)
{
    GetServerDateTime::dtm = GetServerDateTime::dtm.AddDays(days);
    SoftTaskController::Init();
}

using QuestTest = GameTest;
using OnlineQuestTest = OnlineGameTest;

TEST_F(QuestTest, MainQuestsBelowTheFirstLevelNeverOpen)
{
    // A start at level 1 opens quests 1, 2 and 4, but a start at level 2 does not bring them in:
    // the list stays empty until level 3.
    BeginAtLevel(2);
    Service().AddMainTask();
    EXPECT_TRUE(OpenIds().empty());
    Preferences::SetInt("Level", 3);
    Service().AddMainTask();
    EXPECT_EQ(OpenIds(), (std::vector{12, 11, 6, 10, 8}));
}

TEST_F(QuestTest, ReportsAreIgnoredInTheTrainingAndStopAtAPlainQuestInBattleRoyale)
{
    BeginAtLevel(1);
    Preferences::SetInt(Training::fieldNameBasics, 1);
    Report(Type::OpenChest);
    BeginAtLevel(1);
    ModeController::SetModeGame(GameMode::BattleRoyale);
    Report(Type::OpenChest);
    // One OpenChest report is enough to finish a quest of level 1, so a ready reward here would
    // mean that the report from the training or from battle royale had counted.
    EXPECT_FALSE(Service().CheckRewardReady());

    ModeController::Reset();
    Report(Type::OpenChest);
    RestartAfterDays(0);
    EXPECT_EQ(Service().GetPanelStateForReward(), TaskState::Tasks);
}

TEST_F(QuestTest, EachKindCountsByItsOwnRule)
{
    struct Case {
        std::string members;
        std::vector<std::pair<int, Extras>> reports;
        int progress;
    };
    const auto item = [](bool fromChest) {
        return GetSpecificItem::Report("Weapon_2", GetSpecificItem::ItemType::GUN, fromChest);
    };
    const auto kind = [](std::string name, std::string own = {}) {
        return R"("$type":"SoftTasks.)" + name + R"(, Any",)" + own;
    };
    // A plain quest adds up its reports and stops at progressWin, so 6 + 5 gives 8. With
    // compareResult the latest value replaces the old one: 3 and then 2 leaves 2. BuyGun,
    // GetPlaceInMode, WinArenaWaves and WinInMode add 1 per match whatever the value, so wave 5
    // against desiredWave 3 adds 1. WinOnMap adds the value itself, here 2 for Fort.
    for (const Case& test : std::vector<Case>{
             {"", {{6, {}}, {5, {}}}, 8},
             {R"("compareResult":true,)", {{3, {}}, {2, {}}}, 2},
             {kind("BuyGun", R"("desiredLvl":4,)"), {{3, {}}, {4, {}}}, 1},
             {kind("CompleteEveryMode"), {{-2, {}}, {-2, {}}, {5, {}}, {4, {}}}, 2},
             {kind("GetPlaceInMode", R"("PlaceForWin":3,)"), {{7, {4}}, {7, {3}}, {7, {}}}, 1},
             {kind("GetSpecificItem", R"("fromChest":true,)"), {{1, item(false)}, {1, item(true)}}, 1},
             {kind("GoToWeb", R"("url":"https://a.example",)"), {{1, {"https://b.example"}}}, 0},
             {kind("WinArenaWaves", R"("desiredWave":3,)"), {{2, {}}, {5, {}}}, 1},
             {kind("WinInMode", R"("desiredMode":6,)"), {{4, {}}, {6, {}}}, 1},
             {kind("WinOnMap", R"("mapName":"Fort",)"), {{2, {"Fort", ""}}, {1, {"Laboratory", ""}}}, 2},
         }) {
        const Quest quest = FromJson<Quest>("{" + test.members + R"("progressWin":8})");
        for (const auto& [value, extras] : test.reports)
            quest->AddProgress(value, extras);
        EXPECT_EQ(quest->progressCurrent, test.progress) << test.members;
    }
}

TEST_F(QuestTest, EachKindAnswersThePlaceWhereItIsDone)
{
    const auto kind = [](std::string name, std::string own = {}) {
        return R"("$type":"SoftTasks.)" + name + R"(, Any",)" + own;
    };
    using enum QuestPlace;
    // Some members outweigh others: itemType 8 leads to the battle royale shop despite fromChest,
    // and onMyMap leads to the map editor whichever map is named here.
    for (const auto& [members, place] : std::vector<std::pair<std::string, QuestPlace>>{
             {R"("type":0,)", Battle},
             {R"("type":1,)", Shop},
             {R"("type":3,)", Setting},
             {R"("type":12,)", OnlineBattle},
             {R"("type":25,)", BattleArena},
             {R"("type":38,)", BattleRoyale},
             {R"("type":40,)", Chest},
             {R"("type":41,)", BattleRoyaleShop},
             {R"("type":49,)", BattleRoyale},
             {R"("type":57,)", Battle},
             {R"("type":58,)", Shop},
             {kind("GetSpecificItem", R"("itemType":8,"fromChest":true,)"), BattleRoyaleShop},
             {kind("GetSpecificItem", R"("fromChest":true,)"), Chest},
             {kind("GetSpecificItem"), Shop},
             {kind("WinOnMap", R"("mapName":"Builder",)"), CustomMapsBattle},
             {kind("WinOnMap", R"("mapName":"Fort",)"), OnlineBattle},
             {kind("WinOnMap", R"("mapName":"Fort","onMyMap":true,)"), MapEditor},
         })
        EXPECT_EQ(FromJson<Quest>("{" + members + R"("progressWin":1})")->GetPadType(), place) << members;

    using enum GetSpecificItem::ItemType;
    // The Armor_ prefix is not needed, and the body goes before the legs: BodyLegs gives
    // ARMOR_BODY.
    for (const auto& [key, part] :
        std::vector<std::pair<std::string, GetSpecificItem::ItemType>>{{"Armor_Head_2", ARMOR_HEAD},
            {"BodyLegs", ARMOR_BODY}, {"Armor_Arms_1", ARMOR_ARMS}, {"Legs", ARMOR_LEGS}, {"Weapon_4", NONE}})
        EXPECT_EQ(GetSpecificItem::GetArmorItemType(key), part) << key;
}

TEST_F(QuestTest, TheDayTestGoesByTheCalendarAndTheWaitingRewardByTheListsInOrder)
{
    GetServerDateTime::dtm = DateTime(2026, 3, 10, 23, 59, 0);
    // Calendar dates decide, not elapsed hours: 00:00:01 today is almost 24 hours back and not
    // due, while 23:59:59 yesterday is less than 24 hours back and due. A later date and
    // unreadable text are due as well.
    for (const auto& [date, due] : std::vector<std::pair<std::string, bool>>{{"2026-03-10 00:00:01", false},
             {"2026-03-09 23:59:59", true}, {"2026-02-10 12:00:00", true}, {"2025-03-10 12:00:00", true},
             {"2026-03-11 00:00:00", true}, {"not a date", true}})
        EXPECT_EQ(SoftTaskController::TimeIsCome(date), due) << date;

    BeginAtLevel(3);
    SoftTaskController::Data& data = Service().data;
    // A quest is a handle, so writing through the const list changes the service's own quest. The
    // list must not be empty.
    const auto ready = [](const Quests& list) {
        list.front()->progressCurrent = list.front()->progressWin;
        list.front()->activated = true;
    };
    EXPECT_EQ(Service().GetPanelStateForReward(), TaskState::None);
    // The lists become ready from the lowest rank up, so each new answer shows that its list goes
    // before the earlier ones.
    ready(data.marathonTasks);
    EXPECT_EQ(Service().GetPanelStateForReward(), TaskState::Marathon);
    ready(data.dailyTasks);
    EXPECT_EQ(Service().GetPanelStateForReward(), TaskState::Daily);
    ready(data.mainTasks);
    EXPECT_EQ(Service().GetPanelStateForReward(), TaskState::Tasks);
    data.mainTasks.front()->activated = false;
    ready(data.dailyBlockTasks);
    EXPECT_EQ(Service().GetPanelStateForReward(), TaskState::Daily) << "the blocks are not looked at";

    // The first argument picks one of the four values, counted from 0; 9 lies past the end and
    // takes the last.
    EXPECT_EQ((std::vector{SoftTaskList::ByTier(0, 1, 2, 3, 4), SoftTaskList::ByTier(2, 1, 2, 3, 4),
                  SoftTaskList::ByTier(3, 1, 2, 3, 4), SoftTaskList::ByTier(9, 1, 2, 3, 4)}),
        (std::vector{1, 3, 4, 4}));
}

TEST_F(QuestTest, EveryQuestHasAFilledTitleAndAPrizePicture)
{
    using namespace SoftTaskList;
    for (const Quests& list : {GetAllMainTasks(), GetAllDailyTasks(), GetAllDailyBlockTasks(), GetAllMarathonTasks()}) {
        EXPECT_FALSE(list.empty());
        for (const Quest& quest : list) {
            // find_first_of looks for either character, not the pair, so a lone $ or { fails the
            // title too.
            EXPECT_EQ(quest->GetLocalizedTitle().find_first_of("${"), std::string::npos) << quest->localization;
            EXPECT_TRUE(quest->GetTexture()) << quest->prizeId;
        }
    }
}

TEST_F(QuestTest, ACountOfOneReadsInTheSingularInEnglishOnly)
{
    struct Case {
        std::string members;
        int count;
        std::string english, chinese;
    };
    const auto kind = [](std::string name, std::string own = {}) {
        return R"("$type":"SoftTasks.)" + name + R"(, Any",)" + own;
    };
    for (const Case& test : std::vector<Case>{
             {kind("WinInMode", R"("localization":"1002",)"), 1, "Win 1 team battle", "赢得1场团队战"},
             {kind("WinInMode", R"("localization":"1002",)"), 3, "Win 3 team battles", "赢得3场团队战"},
             {R"("type":26,"localization":"0992",)", 1, "Defeat 1 enemy (online)", "击败1名敌人 (在线)"},
             {R"("type":35,"localization":"1185",)", 1, "Use 1 first-aid kit", "使用1个急救包"},
             {R"("type":35,"localization":"1185",)", 2, "Use 2 first-aid kits", "使用2个急救包"},
             {kind("WinArenaWaves", R"("localization":"0991","desiredWave":1,)"), 1, "Survive 1 wave in the arena",
                 "在竞技场坚持1波"},
             {R"("type":4,"localization":"0958",)", 1, "Open chests: 1", "打开1个宝箱"},
         }) {
        const Quest quest =
            FromJson<Quest>("{" + test.members + R"("progressWin":)" + std::to_string(test.count) + "}");
        EXPECT_EQ(quest->GetLocalizedTitle(), test.english) << test.members;
        // The same quest is asked again, so its title must follow the current language and not the
        // one it was built under.
        Texts::SetLanguage("Chinese");
        EXPECT_EQ(quest->GetLocalizedTitle(), test.chinese) << test.members;
        Texts::SetLanguage("English");
    }
}

TEST_F(QuestTest, ABadDownloadLeavesTheStoredQuests)
{
    BeginAtLevel(1);
    const std::string stored = Preferences::GetString("SoftTaskData");
    // Both layers are well-formed JSON, the inner one held as a string, so the refusal has to come
    // from the $type, which names no quest class.
    const std::string foreignClass =
        Json::Object({{"data", R"({"mainTasks":[{"$type":"System.Process, X"}]})"}}).ToCompactString();
    for (const std::string& answer : {std::string(R"({"error":5})"), std::string("<html>"), foreignClass}) {
        EXPECT_FALSE(SoftTaskController::SuccessDownload(answer));
        EXPECT_EQ(Preferences::GetString("SoftTaskData"), stored);
    }
}

TEST_F(QuestTest, UnusableConfigurationCostsNoCompletedQuests)
{
    BeginAtLevel(1);
    Service().data.completedMainTasks = {2};
    Service().data.marathonDay = 99;
    Service().SaveData();
    SetConfig("TierList", "1,5");
    SetConfig("NewMarathonPrizes", "[null]");
    // The new day draws quests from the unusable configuration, and the second start then reads
    // back what that left in storage.
    RestartAfterDays(1);
    RestartAfterDays(0);
    EXPECT_TRUE(Service().data.dailyTasks.empty());
    EXPECT_EQ(Service().data.completedMainTasks, std::vector{2});
}

TEST_F(QuestTest, AReplacementKeepsTheRowAndThePrizeKind)
{
    BeginAtLevel(1);
    const Quests before = Service().data.dailyTasks;
    Service().ReplaceDailyTask(before[1]->id);
    const Quest after = Service().data.dailyTasks[1];
    EXPECT_EQ(after->prizeType, PrizeType::KEY);
    // The new type must differ from the replaced quest as well as from its neighbours.
    for (const Quest& old : before)
        EXPECT_NE(after->type, old->type);
}

TEST_F(QuestTest, TheDevelopersButtonProgressesItsKindAsABattleOnItsMapWould)
{
    BeginAtLevel(1);
    struct Case {
        const char* button;
        int onFort, won;
    };
    for (const Case& test : {Case{R"(typeToProgress="WinOnMap" progressNumber="2" mapName="Fort")", 2, 0},
             Case{R"(typeToProgress="WinOnMap" progressNumber="2" mapName="Laboratory")", 0, 0},
             Case{R"(typeToProgress="WinOnMap" progressNumber="2")", 0, 0},
             Case{R"(typeToProgress="Win" progressNumber="3")", 0, 3}}) {
        const auto quest = [](const char* kind, Type type) {
            return FromJson<Quest>(fmt::format(R"({{{}"type":{},"progressWin":8}})", kind, static_cast<int>(type)));
        };
        Service().data.mainTasks = {
            quest(R"("$type":"SoftTasks.WinOnMap, Any","mapName":"Fort",)", Type::WinOnMap), quest("", Type::Win)};
        int updates = 0;
        const Subscription counting = SoftTaskController::onProgress.Subscribe(Tracked::Process(), [&] { ++updates; });
        const Ref<SceneObject> root = BuildFromXml(fmt::format(R"(<Use template="Skin/Root">
            <Use template="UI/Menu/Panel_Task"><Edit path="."><TaskPanel><completeTask {}/></TaskPanel></Edit></Use>
            </Use>)",
            test.button));
        const Ref<SceneObject> panel = root->FindDescendant("Panel_Task");
        panel->Send("CompleteTaskNow");
        // The callback writes to a counter local to this pass, so it has to be removed before the
        // pass ends.
        SoftTaskController::onProgress.Unsubscribe(counting);
        EXPECT_EQ(Service().data.mainTasks[0]->progressCurrent, test.onFort) << test.button;
        EXPECT_EQ(Service().data.mainTasks[1]->progressCurrent, test.won) << test.button;
        EXPECT_EQ(updates, 2) << "the progress and then the pads";
        root->DestroyNow();
    }
}

TEST_F(OnlineQuestTest, ARewardIsTakenOnlyWhenItCanBeGrantedAndSurvivesAReinstall)
{
    BeginAtLevel(1);
    Report(Type::OpenChest);
    const int coins = Currency::Coins.GetUserBalance();
    Device::SetNetworkReachable(false);
    // The claim made offline must leave quest 2 in the list. A payment made here would show below
    // as more than 10 coins.
    Service().GetMainTaskReward(2);
    EXPECT_EQ(OpenIds(), (std::vector{1, 2, 4}));

    Device::SetNetworkReachable(true);
    // A backslash needs escaping in JSON, so it tests the whole way to the server and back. It is
    // set before the claim so that the data sent afterwards contains it.
    Service().data.mainTasks[0]->prizeId = "back\\slash";
    Service().GetMainTaskReward(2);
    EXPECT_EQ(Currency::Coins.GetUserBalance(), coins + 10);
    WaitUntilSent();
    Preferences::DeleteKey("SoftTaskData");
    Finish(SoftTaskController::DownloadDataFromDb());
    ASSERT_EQ(OpenIds(), (std::vector{1, 4}));
    EXPECT_EQ(Service().data.mainTasks[0]->prizeId, "back\\slash");
}

TEST_F(OnlineQuestTest, ADailyQuestDrawnThreeTimesPaysThreeTimesAndCompletesTheBlock)
{
    BeginAtLevel(1);
    for (Quest& quest : Service().data.dailyTasks)
        quest = SoftTaskList::GetAllDailyTasks()[6];
    Report(Type::KillEnemies, 10);
    const int gems = Currency::Energy.GetUserBalance();
    // Five presses meet three finished rows that share id 6: three of them pay 5 gems each, 15 in
    // all, and the other two pay nothing.
    for (int press = 0; press < 5; ++press)
        Service().GetDailyTaskReward(6);
    EXPECT_EQ(Currency::Energy.GetUserBalance(), gems + 15);
    EXPECT_EQ(Service().data.completedDailyBlocks, 1);

    RestartAfterDays(0);
    EXPECT_FALSE(Service().data.dailyTasks[0]->activated);
    RestartAfterDays(1);
    EXPECT_TRUE(Service().data.dailyTasks[0]->activated);
}

TEST_F(OnlineQuestTest, TheMarathonWaitsForEachPrizeAndThenBeginsAgain)
{
    BeginAtLevel(1);
    RestartAfterDays(3);
    // Moving on takes both a claimed prize and a new date. The three days skipped above leave the
    // marathon on day 1, a restart on the same date changes nothing, and day 7 leads back to 1.
    for (const int day : {1, 2, 3, 4, 5, 6, 7, 1}) {
        EXPECT_EQ(Service().data.marathonDay, day);
        Service().GetMarathonTaskReward();
        RestartAfterDays(0);
        EXPECT_EQ(Service().data.marathonDay, day);
        RestartAfterDays(1);
    }
}

TEST(QuestRegionsTest, TheRegionsFollowTheCardsAndTheDailyRegionNeverShowsBesideTheMainQuests)
{
    struct Case {
        int days, mainQuests;
        float view, tasksStart, dailyStart;
        int marathonEnd, tasksEnd;
    };
    // In the content's units: a view 614 wide is 1228 of the screen's.
    for (const Case& c : {
             // Each day or main quest takes 119 units: 7 days end at 60 + 7 * 119 = 893, and 5
             // quests at 893 + 60 + 5 * 119 = 1548, both stored negated. The daily region starts
             // at the larger of tasksStart + view and the end of the quests + 200. Here 1548 + 200
             // = 1748 beats 913 + 614 = 1527, but a view of 850 gives 1763 and wins.
             Case{7, 5, 614, 913, 1748, -893, -1548},
             Case{7, 2, 614, 913, 1527, -893, -1191},
             Case{7, 0, 614, 913, 1527, -893, -953},
             Case{7, 5, 850, 913, 1763, -893, -1548},
             Case{0, 1, 300, 80, 439, -60, -239},
         }) {
        const QuestRegions regions = PlaceQuestRegions(c.days, c.mainQuests, c.view);
        EXPECT_EQ(regions.tasksStart, c.tasksStart) << c.days << " " << c.mainQuests;
        EXPECT_EQ(regions.dailyStart, c.dailyStart) << c.days << " " << c.mainQuests << " " << c.view;
        EXPECT_EQ(regions.offsets, (std::array{c.marathonEnd, c.tasksEnd})) << c.days << " " << c.mainQuests;
    }
}

} // namespace
