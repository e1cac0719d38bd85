/*
 * Checks the rules of the story mission, first on tables, panels and previews alone, then by
 * playing the loaded town. A played test calls Begin, wins areas by shooting down their drones,
 * summons the boss and waits for the result panel. The mission's counters are static: areas fill
 * them with cards, saved hostages and kills, and the finish panel turns them into stars and coins.
 * Cards also raise the turrets of the boss fight, so areas must be won before the boss is
 * summoned.
 */
#include "game/character/player/player_suit.h"
#include "game/character/player_manager_2.h"
#include "game/combat/weapons/shots.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/shop/currency.h"
#include "game/shop/shop_character.h"
#include "game/story/mission/allies.h"
#include "game/story/mission/boss.h"
#include "game/story/mission/drone.h"
#include "game/story/mission/mission_panels.h"
#include "game/story/mission/story_mode_finish.h"
#include "game/story/mission/zuridivs.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/realtime/room_client.h"
#include "platform/sdk/device.h"
#include "platform/widgets/label.h"
#include "support/online_game_test.h"

#include <algorithm>

namespace {

using namespace StoryMode;
using Mission = ZuridivInvasionController;
using AreaState = Mission::SavePeople::State;

using StoryData = GameTest;

TEST_F(StoryData, TheLevelPicksTheRowAndPowerScalesOnlyHealthAndDamage)
{
    // The levels sit at the edges of the rows: 3 still reads 2200 and 4 already 2400, which power
    // 1.5 makes 3600.
    const std::pair<int, float> bossHealth[] = {{0, 2200}, {3, 2200}, {4, 2400}, {10, 2600}, {11, 2800}, {30, 3000}};
    for (const auto& [level, health] : bossHealth)
        EXPECT_EQ(Mission::ZuridivAttackData::Read(level, 1.5f).bossHp, health * 1.5f) << level;
    // The speed must be the same at both powers.
    EXPECT_EQ(Mission::ZuridivAttackData::Read(1, 1.5f).droneSpeed, Mission::ZuridivAttackData::Read(1, 1).droneSpeed);
}

TEST_F(StoryData, ThePlayingTimeShowsMinutesAndSecondsOnly)
{
    // Fractions are cut off, so 59.99 stays "00:59". Hours are dropped: 65 minutes and 3 seconds
    // show as "05:03".
    const std::pair<float, std::string_view> cases[] = {
        {0, "00:00"}, {59.99f, "00:59"}, {125.4f, "02:05"}, {65 * 60 + 3, "05:03"}, {3600, "00:00"}};
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(Mission::TimeText(seconds), shown) << seconds;
}

TEST_F(StoryData, AStarPaysWellOnlyOnce)
{
    const Ref<StoryModeFinish> panel = LoadTemplate("UI/StoryModeFinish")->Get<StoryModeFinish>();
    // The columns are stars, earlier record and coins. A star above the record pays 5 and one
    // within it pays 1, so three stars over a record of two give 2 + 5 = 7.
    const int cases[][3] = {{3, 0, 15}, {3, 2, 7}, {2, 3, 2}, {3, 3, 3}, {2, 1, 6}, {0, 2, 0}};
    for (const auto& [stars, record, coins] : cases)
        EXPECT_EQ(panel->RewardFor(stars, record), coins);
}

TEST_F(StoryData, AStarNeedsExactlyThreeCardsEveryHostageOrARunUnderFiveMinutesAndSixSeconds)
{
    struct Case {
        int cards, saved, present;
        float seconds;
        int stars;
    };
    // One star each is for exactly three cards, for saved equal to present, and for a time under
    // 306 seconds. Four cards lose the first star; no hostages at all still earn the second, as 0
    // equals 0; 306 itself is too late.
    const Case cases[] = {
        {3, 6, 6, 305.9f, 3}, {4, 6, 6, 100, 2}, {3, 5, 6, 306, 1}, {2, 0, 0, 400, 1}, {0, 1, 6, 0, 1}};
    for (const auto& [cards, saved, present, seconds, stars] : cases) {
        const Ref<StoryModeFinish> panel = LoadTemplate("UI/StoryModeFinish")->Get<StoryModeFinish>();
        // The panel reads these static counters, so all four are set for each case and nothing
        // remains from the one before.
        Mission::allCards = cards;
        Mission::allSaved = saved;
        Mission::allHostagesOnStart = present;
        Mission::timeOfMatch = seconds;
        EXPECT_EQ(panel->AwardStars(), stars) << cards << " cards, " << saved << " saved, " << seconds << " s";
    }
}

TEST_F(StoryData, TheMenuSurvivesRecordsThatFitNoMission)
{
    const Ref<SceneObject> menu = Instantiate(LoadTemplate("UI/Menu/SelectMissionPanel"));
    // Turns the three stars into text, a white one as '*' and any other colour as '-', so a record
    // of two reads "**-".
    const auto tints = [&] {
        std::string shown;
        for (const char* star : {"Star0", "Star1", "Star2"})
            shown += menu->FindDescendant(star)->Get<Sprite>()->GetColor() == Colors::white ? '*' : '-';
        return shown;
    };
    EXPECT_EQ(tints(), "---") << "the menu opens with every star black";
    // The records go down as well as up, so stars must be darkened again and not only lit. A
    // record of 9 lights the three there are.
    const std::pair<int, const char*> records[] = {{1, "*--"}, {3, "***"}, {0, "---"}, {9, "***"}, {2, "**-"}};
    for (const auto& [stars, shown] : records) {
        menu->Get<SelectMissionPanel>()->SetRecord(1, stars);
        EXPECT_EQ(tints(), shown) << stars;
    }
    // Missions 0 and 2 have no place in this menu, so the two stars set last for mission 1 must
    // remain.
    for (const int mission : {0, 2})
        menu->Get<SelectMissionPanel>()->SetRecord(mission, 3);
    EXPECT_EQ(tints(), "**-");
}

/// The real town, with a player who cannot be hurt and never shoots.
TEST_F(StoryData, TheInvadersPreviewIsMovedByItsOwnAnimator)
{
    const Ref<SceneObject> invader = BuildFromXml("<Object><Animator/><ZuridivCharacter/></Object>");
    const Ref<SceneObject> dummy = BuildFromXml("<Object><Animator/><ShopCharacter/></Object>");
    Step();
    // Both get the same suit and weapon, so the kind of character is all that can make the
    // animators differ.
    for (const Ref<SceneObject>& character : {invader, dummy}) {
        character->Get<ShopCharacter>()->SetUpSuit(0);
        character->Get<ShopCharacter>()->SetWeapon("Weapon_2");
    }
    const auto holds = [](const Ref<SceneObject>& object) { return object->Get<Animator>()->GetInteger("weapon"); };
    const auto suitHolds = [](const Ref<SceneObject>& character) {
        return character->GetInChildren<PlayerSuit>()->animator->GetInteger("weapon");
    };
    EXPECT_GT(holds(invader), 0) << "the pistol's grip is set on the invader's own animator";
    EXPECT_EQ(suitHolds(invader), 0);
    EXPECT_EQ(holds(dummy), 0) << "a plain dummy moves its suit";
    EXPECT_GT(suitHolds(dummy), 0);
}

// Begin has to come first in each test, as the helpers work through the mission instance of the
// loaded scene. It may be called again in the same test to start a new mission.
class StoryMission : public OnlineGameTest {
protected:
    void Begin()
    {
        // Each soldier logs his rifle as an error whenever he takes it.
        ExpectError("Soldier:: TakeWeapon");
        // Seeding comes before the scene is loaded, so the random choices of the mission repeat
        // from run to run.
        Random::Seed(7);
        RoomClient::SetOfflineMode(true);
        ModeController::SetModeGame(GameMode::ZuridivInvasion);
        LoadScene("Mission1");
        ASSERT_TRUE(RunUntil([] { return Area(0).started; }, 40));
        // With these damages at zero the player outlives the long waits, and a test ends him
        // through KillPlayer. Setup follows the change, so the boss fight is prepared with the new
        // numbers.
        Mission::data.droneDamage = Mission::data.bossDamageParaZuridiv = Mission::data.bossDamageZuridiv = 0;
        Mission::instance->bossFight.Setup();
    }

    static Mission::SavePeople& Area(std::size_t index) { return Mission::instance->saveMissions[index]; }
    static Boss& TheBoss() { return *Mission::instance->bossFight.bossAI; }
    static Turret::State TurretState(std::size_t index) { return Mission::instance->bossFight.turrets[index]->state; }
    static void Shoot(Ref<Drone> drone) { drone->Hitted(5000, drone->spaceShip->Position()); }
    static std::string Shown(std::string_view path)
    {
        return StoryModeFinish::instance->Object().FindChild(path)->Get<Label>()->Text();
    }

    void ShootDownAll()
    {
        // Goes over a copy, because shooting a drone can change the list of those in the scene.
        for (const Ref<Drone>& drone : std::vector(Drone::allInScene))
            Shoot(drone);
    }

    void WinArea(int index)
    {
        Mission::instance->TriggerStartMission(index);
        // The drones come over time, so the shooting is repeated at every check until the area is
        // won.
        ASSERT_TRUE(RunUntil([&] { return ShootDownAll(), Area(index).state == AreaState::WIN; }));
    }

    void SummonBoss()
    {
        Mission::instance->TriggerStartBossFight();
        ASSERT_TRUE(RunUntil([] { return Mission::instance->bossFight.started; }));
    }

    void KillPlayer()
    {
        // The player's protection must be lifted first, or the hit would do nothing.
        GlobalVariables::myPlayerManager()->dontDamage = false;
        GlobalVariables::myPlayerManager()->GetDamage(9999, 500, "");
    }

    void WaitForResult()
    {
        ASSERT_TRUE(RunUntil([] { return StoryModeFinish::instance && StoryModeFinish::instance->IsLive(); }));
        // The extra second lets the panel finish its work before its label and the coin balance
        // are read.
        RunFor(1);
    }

    /// Gives the coins that it paid.
    int WinWithThreeStars()
    {
        // The balance is read before the first area, so the difference holds everything the
        // mission paid. Winning all three areas gives the three cards.
        const int before = Currency::Coins.GetUserBalance();
        for (int area = 0; area < 3; ++area)
            WinArea(area);
        SummonBoss();
        // One hit far above the boss's whole health ends the fight without going through its
        // waves.
        TheBoss().Hitted(1e6f, {});
        WaitForResult();
        return Currency::Coins.GetUserBalance() - before;
    }

    Ref<Drone> WaitForDrone(const std::function<bool(const Drone&)>& wanted)
    {
        Ref<Drone> found;
        // A function that returns a value cannot use ASSERT_TRUE, so a timeout is noted as a
        // failure and an empty reference is returned. If several drones match, the last in the
        // list is given.
        EXPECT_TRUE(RunUntil(
            [&] {
                for (const Ref<Drone>& drone : Drone::allInScene)
                    found = wanted(*drone) ? drone : found;
                return static_cast<bool>(found);
            },
            60));
        return found;
    }
};

TEST_F(StoryMission, AHostageDropsFromADestroyedDroneButAClimbingOneGetsAShield)
{
    Begin();
    // A drone that flies up has caught its hostage, so its target is the one that must fall.
    const Ref<Drone> lifting = WaitForDrone([](const Drone& drone) { return drone.state == Drone::State::FLY_UP; });
    const Ref<Hostage> hostage = lifting->target->Get<Hostage>();
    Shoot(lifting);
    RunFor(1);
    EXPECT_EQ(hostage->state, Hostage::State::PANIC_RUN);
    // The hostage must reach the ground within the second and not hang where the drone was.
    EXPECT_LT(hostage->Object().Position().y, 0.2f);
    EXPECT_EQ(ParaZuridiv::allInScene.size(), 1u);

    const Ref<Drone> shielded = WaitForDrone([](const Drone& drone) { return drone.shield->IsActive(); });
    // The same hit destroyed the first drone, so only the shield can explain why this one survives
    // and the kills stay at 1.
    Shoot(shielded);
    Step(2);
    EXPECT_TRUE(shielded);
    EXPECT_EQ(Mission::allKills, 1);

    // The two that leave with their prey count as gone, and one hostage is still free.
    ASSERT_TRUE(RunUntil([] { return Area(0).state != AreaState::PROCESS; }, 90));
    // Of the three hostages one is saved and two are kidnapped. One left is enough to win the
    // card.
    EXPECT_EQ(std::tuple(Mission::allSaved, Mission::allKidnapped, Mission::allCards), std::tuple(1, 2, 1));
}

// Their bodies keep the player out of them, but they stand in nobody's line of fire, and a blast throws a townsman.
TEST_F(StoryMission, ShotsPassTheTownsPeopleAndABlastStillThrowsATownsman)
{
    Begin();
    std::vector<Ref<SceneObject>> people{&Area(0).soldier->Object()};
    for (const Ref<Hostage>& hostage : Area(0).hostages)
        people.push_back(&hostage->Object());
    for (const Ref<SceneObject>& person : people) {
        // The ray starts 2 to the side at chest height and runs 4 back, so it passes right through
        // the body. A hit on something behind is allowed.
        const Vec3 chest = person->Position() + Axis::up * 1.2f;
        const std::optional<RayHit> hit = CastShot({chest + Axis::right * 2, -Axis::right}, 4, ShotLayers(), {});
        EXPECT_FALSE(hit && hit->object->IsUnder(person)) << person->Name();
    }

    const Ref<Hostage> townsman = Area(0).hostages.front();
    // The blast is set off at his feet, and the short limit means that only being thrown can lift
    // him this high.
    Instantiate(LoadTemplate("Explosions/ExplosionGrenade"), townsman->Object().Position(), {});
    EXPECT_TRUE(RunUntil([&] { return townsman->Object().Position().y > 0.3f; }, 0.5f));
}

TEST_F(StoryMission, AnAreaIsWonLeftOrLostOnlyOnce)
{
    Begin();
    const Ref<Animator> soldier = Area(0).soldier->Get<Animator>();
    EXPECT_EQ(soldier->GetInteger("weapon"), 1) << "the rifle's grip";
    int weaponsTaken = 0;
    // Listening starts after Begin, so the first area's own start is not counted. The four are the
    // end of area 0, the start and end of area 1, and the start of area 2.
    const Log::Listener listener{[&](Log::Level level, std::string_view line) {
        weaponsTaken += level == Log::Level::Error && line == "Soldier:: TakeWeapon";
    }};
    WinArea(0);
    Mission::instance->TriggerStartMission(1);
    RunFor(2);
    // Starting area 2 leaves area 1 unfinished, which fails it and counts its three hostages as
    // kidnapped.
    Mission::instance->TriggerStartMission(2);
    // By now one area is won, one failed and one running, and a repeated trigger must change none
    // of them.
    for (const int again : {0, 1, 2})
        Mission::instance->TriggerStartMission(again);
    Step(2);
    EXPECT_EQ(std::tuple(Area(0).state, Area(1).state, Area(2).state),
        std::tuple(AreaState::WIN, AreaState::FAIL, AreaState::PROCESS));
    EXPECT_EQ(Mission::allKidnapped, 3);
    EXPECT_EQ(weaponsTaken, 4) << "a soldier takes his rifle when his area starts and again when it ends";

    ASSERT_TRUE(RunUntil([] { return Area(2).state == AreaState::FAIL; }, 90));
    Step(2);
    EXPECT_EQ(Drone::allInScene.size(), 3u) << "the two without a hostage explode";
    // Area 0 gives the three saved, the card and the three kills. Areas 1 and 2 lose three
    // hostages each, and drones that explode by themselves add no kill.
    EXPECT_EQ(std::tuple(Mission::allSaved, Mission::allKidnapped, Mission::allCards, Mission::allKills),
        std::tuple(3, 6, 1, 3));
}

TEST_F(StoryMission, TheBossSendsAWaveAtEachFifthOfItsHealth)
{
    Begin();
    SummonBoss();
    const float full = TheBoss().hp, turretHit = TheBoss().damageFromTurrets;
    // The two hits come to 3.5 times turretHit, but the boss loses only 1.5 times that amount.
    TheBoss().Hitted(turretHit, {});
    TheBoss().Hitted(turretHit * 2.5f, {});
    EXPECT_NEAR(TheBoss().hp, full - turretHit * 1.5f, 0.01f);

    // At 15 percent the health is below four of the fifths at once (80, 60, 40 and 20), so four
    // waves are due, and they must come one after another.
    TheBoss().hp = full * 0.15f;
    // In each pass the first hit brings on the wave. While it lasts, a second hit must not hurt
    // the boss, and triggering the fight again must change nothing. The last pass has no wave
    // left, so there the health does fall.
    for (const std::size_t wave : {3, 6, 9, 9, 0}) {
        TheBoss().Hitted(1, {});
        const float health = TheBoss().hp;
        RunFor(1.5f);
        Mission::instance->TriggerStartBossFight();
        TheBoss().Hitted(1, {});
        EXPECT_EQ(TheBoss().hp == health, wave > 0);
        RunFor(1.8f);
        EXPECT_EQ(Drone::allInScene.size(), wave);
        // Clearing the wave lets the next pass bring on its own.
        ShootDownAll();
    }
    EXPECT_TRUE(RunUntil([] {
        return std::ranges::any_of(
            ZuridivController::allInScene, [](const auto& bomb) { return bomb->attackMyPlayer; });
    }));
}

TEST_F(StoryMission, EachCardRaisesATurretWhichDronesKeepDownUntilTheyDie)
{
    using enum Turret::State;
    Begin();
    // Two areas won make two cards, so turrets 0 and 1 rise and the third stays disabled.
    WinArea(0);
    WinArea(1);
    SummonBoss();
    RunFor(2.1f);
    EXPECT_EQ(std::tuple(TurretState(0), TurretState(1), TurretState(2)), std::tuple(ENABLED, ENABLED, DISABLED));

    ASSERT_TRUE(RunUntil([] { return TurretState(0) == ATTACKED_BY_DRONE; }, 90))
        << "the turrets bring on the first wave";
    // The turret must stay down for as long as the drones live, so it is looked at again after a
    // while.
    RunFor(3);
    EXPECT_EQ(TurretState(0), ATTACKED_BY_DRONE);
    ShootDownAll();
    Step(3);
    ASSERT_EQ(TurretState(0), ENABLING);
    // The game is ended while the turret is still rising, and it must finish as disabled and not
    // complete the rise.
    Mission::instance->DeactivateGame(false);
    RunFor(3);
    EXPECT_EQ(TurretState(0), DISABLED);
}

TEST_F(StoryMission, ThreeStarsPayFifteenCoinsThenThreeAndReachTheServer)
{
    // The start request is answered with an error, so the mission runs without a session number.
    // The server is mended before the end, and the result must still be paid and stored.
    Server("answer StatQuestStart {\"error\":1}");
    Begin();
    EXPECT_FALSE(Mission::sessionNumber);
    Server("mend");
    EXPECT_EQ(WinWithThreeStars(), 15);
    // The record may reach the server after the panel is shown, so it is asked for repeatedly.
    EXPECT_TRUE(RunUntil([&] { return ServerJson("entity last StatQuest")["items"][0]["stars"].AsInt() == 3; }));

    Begin();
    // The record is now three stars, so each star pays 1 where it first paid 5.
    EXPECT_EQ(WinWithThreeStars(), 3);
    EXPECT_EQ(Shown("Frame/Content/Reward/Label"), "3");

    Begin();
    // The network goes only after the mission has begun. The win then pays nothing, and the panel
    // must show 0 and not the amount it would have earned.
    Device::SetNetworkReachable(false);
    EXPECT_EQ(WinWithThreeStars(), 0);
    EXPECT_EQ(Shown("Frame/Content/Reward/Label"), "0");
}

TEST_F(StoryMission, DyingWinsNoAreaAndPaysNothing)
{
    Begin();
    const int coins = Currency::Coins.GetUserBalance();
    // Death comes with all three drones in the air, so the end of the game has to remove them. An
    // area emptied this way must not count as won.
    ASSERT_TRUE(RunUntil([] { return Drone::allInScene.size() == 3; }));
    KillPlayer();
    WaitForResult();
    EXPECT_TRUE(Drone::allInScene.empty());
    EXPECT_EQ(Mission::allCards, 0);
    EXPECT_EQ(Mission::currentResult, MatchResult::Lose);
    EXPECT_EQ(Currency::Coins.GetUserBalance(), coins);
}

TEST_F(StoryMission, OfTwoDeathsTheFirstDecides)
{
    for (const MatchResult first : {MatchResult::Lose, MatchResult::Win}) {
        Begin();
        SummonBoss();
        int completions = 0;
        // Subscribing has to follow Begin, since the handler is tied to the instance of the
        // mission just loaded.
        Events::OnMatchCompleted.Subscribe(Mission::instance, [&] { ++completions; });
        if (first == MatchResult::Lose)
            KillPlayer();
        // In the first round the player is already dead when the boss falls; in the second the
        // boss falls first and the player after him.
        TheBoss().Hitted(1e6f, {});
        KillPlayer();
        // The long run gives a second completion time to appear if the later death were to cause
        // one.
        RunFor(12);
        EXPECT_EQ(Mission::currentResult, first);
        EXPECT_EQ(completions, 1);
    }
}

} // namespace
