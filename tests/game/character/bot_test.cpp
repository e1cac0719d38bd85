/*
 * Sets bots against the local character on a bare floor and checks how they are chosen, spawn,
 * move, see, fight and die. The fixture defines its own bot kinds, most of them built to isolate
 * one behaviour. A test enters the scene, which also creates the bot panel, then adds bots and
 * lets time pass until a state, a distance or the player's vitals can be compared. The panel's
 * list of bots is reached through static calls, so tests that spawn in a loop clear it between
 * rounds. Random draws are seeded to keep runs repeatable.
 */
#include "character_test.h"

#include "game/character/bots/bot_controller.h"
#include "game/character/bots/bot_panel.h"
#include "game/character/bots/bot_weapon.h"
#include "game/character/damage/damage_getter.h"
#include "game/core/dev/test_params.h"
#include "game/core/events.h"
#include "platform/animation/animator.h"
#include "platform/base/random.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"

#include <gmock/gmock.h>

namespace {

using enum BotController::BotState;
using testing::Contains;
using testing::Not;

/// The player stands at `spawn`. Bots appear 10 m behind him, facing him, and their one node is near him.
class Bots : public CharacterTest {
protected:
    static constexpr Vec3 botSpawn{2.f, 0.f, -7.f};

    Bots()
    {
        Random::Seed(1);
        // A kind takes whatever it does not set from the Bots element, so each has 50 health here.
        // Spread 1 makes every shot hit and -1 makes every shot miss. Power multiplies the
        // weapon's damage, so at 0.01 a whole clip costs the player only a hundredth of its
        // damage. Waves -1 and DM 0 keep a kind out of the lists, as with Fencer.
        GameData::Define(R"(<GameData>
            <Bots Type="gunner" Health="50" Spread="1" Power="0.01" StrafeSpeed="0" ShootDistance="15" Weapon="Weapon_23"
                  Skin="skin2" Head="None" Body="None" Arms="None" Legs="None" Waves="-1" DM="0">
              <Gunner Head="Military" Waves="10" DM="1"/>
              <Strafer StrafeSpeed="10" DM="2"/>
              <Blind Spread="-1" DM="3"/>
              <Killer Power="1" DM="4"/>
              <Fencer Type="melee" Weapon="Weapon_14" ShootDistance="8"/>
            </Bots></GameData>)");
    }

    // The wait outlasts the spawn protection, so bots can hurt the player from the start. The
    // scenery must exist before the panel is added, because a panel in a scene without nodes
    // offers no bots.
    void EnterWith(std::string_view scenery = "", GameMode mode = GameMode::BotDeathMatch)
    {
        Enter(mode);
        RunFor(2.5f);
        BuildFromXml(fmt::format(R"(<Object name="Scenery">
            <Object name="BOT_NODES"><Object name="Node" position="2 0 0"/></Object>
            <Object name="Respawn_Deathmatch"><Object name="First" position="2 0 -7"/></Object>{}</Object>)",
            scenery));
        SceneObject::Create("Bots")->Add<BotPanel>();
    }

    // The new bot is the last in the panel's list, which is why it is fetched with back(). It is
    // then moved from the spawn point the panel gave it to the place the test needs, and targets
    // are refreshed only after it stands there.
    Ref<BotController> Spawn(const std::string& kind, Vec3 at = botSpawn, float yaw = 0)
    {
        BotPanel::SpawnBot(std::make_shared<VirtualPlayer>(VirtualPlayer{.Id = kind + "#7", .Nickname = kind}));
        const Ref<BotController> bot = BotPanel::Bots().back();
        bot->Object().SetPosition(at);
        bot->Object().SetEuler({0, yaw, 0});
        Step(2);
        Events::BotsRefreshTargets();
        return bot;
    }

    // Armour is added to health so that damage counts whichever of the two absorbs it.
    static float Vitals() { return GlobalVariables::playerHealth() + GlobalVariables::playerArmor(); }
    static Ref<BotWeapon> WeaponOf(Ref<BotController> bot) { return bot->Object().GetInChildren<BotWeapon>(); }
    float Gap(Ref<BotController> bot) const { return Distance(bot->Object().Position(), Position()); }
};

TEST_F(Bots, KindsAreListedByLevelBandAndByWaveDigits)
{
    SceneObject::Create("Bots")->Add<BotPanel>();
    EXPECT_TRUE(BotPanel::GetBotsByLevel(1).empty()) << "a scene without nodes has no bots";

    EnterWith();
    // The pairs sit on the edges of the bands: DM 1 reaches up to level 2, DM 2 covers 3 to 5, DM
    // 3 covers 6 to 11, and DM 4 starts at 12.
    const std::pair<int, std::string> bands[] = {
        {2, "Gunner"}, {3, "Strafer"}, {5, "Strafer"}, {6, "Blind"}, {11, "Blind"}, {12, "Killer"}};
    for (const auto& [level, listed] : bands) {
        // The comparison gives 1 or 0, so the listed kind must occur exactly once and the others
        // not at all. Fencer has DM 0 and must be missing from each band.
        for (const std::string kind : {"Gunner", "Strafer", "Blind", "Killer", "Fencer"})
            EXPECT_EQ(std::ranges::count(BotPanel::GetBotsByLevel(level), kind), kind == listed) << level << kind;
    }
    // Waves="10" is read digit by digit: it holds a 1, so Gunner comes in wave 1, but no 2, so it
    // stays out of wave 2.
    EXPECT_THAT(BotPanel::GetBotsByWave(1), testing::AllOf(Contains("Gunner"), Not(Contains("Strafer"))));
    EXPECT_THAT(BotPanel::GetBotsByWave(2), Not(Contains("Gunner")));
}

TEST_F(Bots, EveryBandAndWaveHasGunnersAndMeleeBotsAndEveryKindCanFight)
{
    EnterWith();
    // Counts the different bot types among the kinds whose names begin with "Bot_", which leaves
    // out the fixture's own kinds. Each one is really spawned, so its weapon's damage is checked
    // too, and a result of 2 means both gunners and melee bots are there.
    const auto shippedTypes = [&](const std::vector<std::string>& kinds) {
        std::set<BotController::BotType> types;
        for (const std::string& kind : kinds) {
            if (!kind.starts_with("Bot_"))
                continue;
            const Ref<BotController> bot = Spawn(kind);
            EXPECT_GT(WeaponOf(bot)->ModifiedDamage(), 0) << kind;
            types.insert(bot->botType);
            BotPanel::ClearBots();
        }
        return types.size();
    };
    // One level from each band is enough, since a band lists the same kinds throughout.
    for (int level : {1, 3, 6, 12})
        EXPECT_EQ(shippedTypes(BotPanel::GetBotsByLevel(level)), 2u) << "level " << level;
    for (int wave = 1; wave <= 9; ++wave)
        EXPECT_EQ(shippedTypes(BotPanel::GetBotsByWave(wave)), 2u) << "wave " << wave;
}

TEST_F(Bots, ASpawnPointIsKeptClearAndWithAllTakenTheFirstOneServes)
{
    // The first point is 1.4 m from the player at (2, 0, 3) and so counts as taken, and the second
    // is inactive. Only (-9, 0, 0) is left, and ten draws show that the choice does not depend on
    // chance.
    EnterWith(R"(<Object name="Respawn_Bots"><Object name="ByThePlayer" position="3.4 0 3"/>
        <Object name="Off" position="9 0 9" active="false"/><Object name="Free" position="-9 0 0"/></Object>)");
    for (int draw = 0; draw < 10; ++draw)
        EXPECT_TRUE(IsNear(BotPanel::Instance->GetSpawn(GameMode::Arena), {-9, 0, 0}));
    // A bot 1 m from the free point takes that one as well. The first point then serves after all,
    // moved 1 m forward from z 3 to z 4.
    Spawn("Blind", {-9, 0, 1});
    EXPECT_TRUE(IsNear(BotPanel::Instance->GetSpawn(GameMode::Arena), {3.4f, 0, 4}));
}

TEST_F(Bots, APointAtTheOriginOrAModeWithoutBotPointsFallsBackToTheFirstArenaPoint)
{
    // The second point has no position and so lies at the origin, where it must never be drawn.
    // Twenty draws make a chance pass unlikely.
    EnterWith(
        R"(<Object name="Respawn_Bots"><Object name="First" position="-9 0 0"/><Object name="Origin"/></Object>)");
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_FALSE(IsNear(BotPanel::Instance->GetSpawn(GameMode::Arena), {})) << draw;
    // The map has no points for this mode, so the first arena point is used with the same 1 m
    // forward shift.
    EXPECT_TRUE(IsNear(BotPanel::Instance->GetSpawn(GameMode::TeamBattle), {-9, 0, 1}));
}

TEST_F(Bots, AMapWithoutArenaPointsFallsBackToItsOwnFirstPoint)
{
    EnterWith();
    // This bot stands on the map's only deathmatch point, which forces the fallback.
    Spawn("Blind");
    EXPECT_TRUE(IsNear(BotPanel::Instance->GetSpawn(GameMode::DeathMatch), botSpawn + Axis::forward));
}

TEST_F(Bots, ABotPatrolsRoundAWallWhichAlsoHidesThePlayer)
{
    // The wall spans x from -4 to 8 between the bot and both its node and the player, who all
    // stand at x 2. The bot has to walk round one end before it can see him.
    EnterWith(R"(<Object name="Wall" position="2 2 -4"><BoxCollider size="12 4 1"/></Object>)");
    const Ref<BotController> bot = Spawn("Blind");
    RunFor(0.5f);
    EXPECT_EQ(bot->state, GO_TO_NODE);
    ASSERT_TRUE(RunUntil([&] { return bot->state == POINT_ON_TARGET; }, 10));
    // The wall's ends are 6 m from its middle, so more than 5 m aside means the bot saw the player
    // past an end and not through the wall.
    EXPECT_GT(std::abs(bot->Object().Position().x - 2), 5);
}

TEST_F(Bots, ABotWalksAndLooksAroundAtSpeedsScaledByTheCharacterSpeed)
{
    // The flag keeps the bot from engaging the player in front of it, so it goes on patrolling and
    // its plain walking speed can be measured.
    TestParams::FriendlyBots = true;
    SetExactConfig("CharacterSpeedCoeff", "1.2");
    EnterWith();
    const Ref<BotController> bot = Spawn("Blind");
    // The product is about 5.29 m/s, so the half second measured below covers about 2.65 m. The
    // 1.2 is the configured coefficient set above.
    const float agentSpeed = 9 * 1.2f * 0.7f * 0.7f;
    EXPECT_FLOAT_EQ(bot->Get<NavigationAgent>()->speed, agentSpeed);
    RunFor(0.3f);
    const Vec3 from = bot->Object().Position();
    RunFor(0.5f);
    EXPECT_NEAR(Distance(bot->Object().Position(), from), agentSpeed * 0.5f, 0.1f);

    // A single point of damage is enough to make the bot stop patrolling and look around.
    bot->GetDamage(1, "");
    Step();
    const float yaw = bot->Object().Euler().y;
    RunFor(1);
    EXPECT_EQ(bot->state, LOOK_AROUND);
    EXPECT_NEAR(bot->Object().Euler().y - yaw, 0.3f * 2, 0.02f);
}

TEST_F(Bots, AGunnerEmptiesItsClipIntoThePlayerAndReloadsForTwoSeconds)
{
    EnterWith();
    // Read before the spawn, because Spawn already runs steps in which the bot could act.
    const float before = Vitals();
    const Ref<BotController> bot = Spawn("Gunner");
    const Ref<BotWeapon> gun = WeaponOf(bot);
    EXPECT_EQ(bot->Object().FindDescendant("ARMOR_HEAD")->ChildCount(), 1);
    EXPECT_EQ(bot->Object().GetInChildren<Animator>()->CurrentState(1), "Reload_2")
        << "it readies the gun it was given";

    ASSERT_TRUE(RunUntil([&] { return gun->IsReload; }));
    const double start = Time::Now();
    // The reload starts when the clip is empty, so the loss is the clip size times the damage
    // times the kind's Power of 0.01. It only adds up if every shot has hit.
    EXPECT_NEAR(before - Vitals(), gun->Controller->ClipSize * gun->Controller->Damage * 0.01f, 0.01f);
    // The bot started 10 m away with a ShootDistance of 15, so it had no need to approach.
    EXPECT_GT(Gap(bot), 8) << "within its range it does not come nearer";
    ASSERT_TRUE(RunUntil([&] { return !gun->IsReload; }));
    EXPECT_NEAR(Time::Now() - start, 2, 0.05);
}

TEST_F(Bots, AFailedHitChanceHurtsNobody)
{
    EnterWith();
    const float before = Vitals();
    const Ref<BotWeapon> gun = WeaponOf(Spawn("Blind"));
    // A reload proves that a whole clip was fired, so the unchanged vitals below come from misses
    // and not from a bot that held its fire.
    ASSERT_TRUE(RunUntil([&] { return gun->IsReload; }));
    EXPECT_EQ(Vitals(), before);
}

TEST_F(Bots, AMeleeBotClosesInBeforeItStrikesWhateverItsRecordSays)
{
    EnterWith();
    const float before = Vitals();
    const Ref<BotController> bot = Spawn("Fencer");
    // The record gives Fencer a ShootDistance of 8, yet the first loss of vitals must come only
    // when it is within about 1.5 m.
    ASSERT_TRUE(RunUntil([&] { return Vitals() < before; }, 10));
    EXPECT_LE(Gap(bot), 1.55f);
}

TEST_F(Bots, AMeleeBotWithAnEmptyClipReloadsInsteadOfStriking)
{
    // Replaces the blade's record with one whose clip holds nothing. This has to happen before the
    // bot gets its weapon.
    GameData::Define(R"(<GameData><PlayerGuns Rank="0" Perk="0" AnimationDeath="Dead">
        <Weapon_14 ItemID="14" Slot="2" Damage="26" Rapid="0.55" Distance="2" Spread="6" SpreadInScope="6"
          AmmoClip="0" AmmoAtStart="0" AmmoMax="-1"/>
      </PlayerGuns></GameData>)");
    EnterWith();
    const float before = Vitals();
    const Ref<BotController> bot = Spawn("Fencer");
    const Ref<BotWeapon> blade = WeaponOf(bot);
    ASSERT_TRUE(RunUntil([&] { return blade->IsReload; }, 10));
    RunFor(5);
    EXPECT_LE(Gap(bot), 1.55f) << "it stands close enough to strike";
    EXPECT_EQ(Vitals(), before);
}

TEST_F(Bots, AStrafingGunnerTurnsAtAWallAndAtADropWhicheverWayItFaces)
{
    // Each ledge has its top at y 3 and runs from x -2 to 6, with a wall from x 6 to 7 at one end
    // and a drop at the other. The ledges lie 10 m to either side of the player. A bot facing him
    // has the wall on its right on one ledge and on its left on the other.
    EnterWith(
        R"(<Repeat each="-7, 13" as="z"><Object name="Ledge" position="2 1.5 $z"><BoxCollider size="8 3 4"/></Object>
        <Object name="Wall" position="6.5 3 $z"><BoxCollider size="1 6 4"/></Object></Repeat>)");
    for (const auto& [z, yaw] : {std::pair{-7.f, 0.f}, {13.f, 180.f}}) {
        const Ref<BotController> bot = Spawn("Strafer", {2, 3, z}, yaw);
        Bounds swept{bot->Object().Position(), bot->Object().Position()};
        for (int frame = 0; frame < 60 * 12; ++frame) {
            Step();
            swept.Include(bot->Object().Position());
        }
        // The sweep must be wider than 3 m to prove that it strafes. Staying below x 5 keeps it a
        // metre off the wall's face, and staying above y 2.8 means it never dropped from the
        // ledge.
        EXPECT_GT(swept.Size().x, 3) << yaw;
        EXPECT_LT(swept.max.x, 5) << yaw;
        EXPECT_GT(swept.min.y, 2.8f) << yaw;
        BotPanel::ClearBots();
    }
}

TEST_F(Bots, AGunnerThatStrafesOutOfSightComesBackInsteadOfTremblingAtTheCorner)
{
    // The wall begins at x 3, with bot and player both at x 2. The bot sees him at first and loses
    // him after strafing roughly 1.3 m to the right.
    EnterWith(R"(<Object name="Wall" position="9 2 -4"><BoxCollider size="12 4 1"/></Object>)");
    const Ref<BotController> bot = Spawn("Strafer");
    ASSERT_TRUE(RunUntil([&] { return bot->state == FIND_LAST_TARGET; }, 10));
    RunFor(1);
    int framesShooting = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Counts the steps in which the bot shoots. Switching back and forth at the corner would
        // leave gaps, so over 110 of 120 steps are required.
        Step();
        framesShooting += bot->IsShooting();
    }
    EXPECT_GT(framesShooting, 110);
}

TEST_F(Bots, AHurtBotLooksAroundHealsUpToItsMaximumAndDiesOnce)
{
    TestParams::FriendlyBots = true;
    EnterWith();
    const Ref<BotController> bot = Spawn("Blind");
    int deaths = 0;
    Events::OnBotDie.Subscribe(me, [&] { ++deaths; });

    bot->GetDamage(10, "");
    // Looking around must still go on after 1.9 s and be over by 3.1 s.
    RunFor(1.9f);
    EXPECT_EQ(bot->state, LOOK_AROUND);
    RunFor(1.2f);
    EXPECT_EQ(bot->state, GO_TO_NODE);
    // Negative damage heals. From 40 this would give 140, but the maximum of 50 holds.
    bot->GetDamage(-100, "");
    EXPECT_EQ(bot->hp, 50);

    // The first hit takes all 50 health and the second strikes a dead bot, which must not raise
    // the event again.
    bot->GetDamage(50, "");
    bot->GetDamage(50, "");
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(BotPanel::Bots().empty());
    // The bot leaves the panel's list at once, but its object stays for about 5 s: still there at
    // 4.8 s and gone by 5.2 s, when the reference turns false.
    RunFor(4.8f);
    EXPECT_EQ(bot->state, DEAD);
    RunFor(0.4f);
    EXPECT_FALSE(bot);
}

TEST_F(Bots, InADeathMatchBotsKillEachOtherWithDoubleDamage)
{
    TestParams::FriendlyBots = true;
    EnterWith();
    // The two face each other 15 m apart, which is exactly their ShootDistance. Blind cannot hit,
    // so the outcome is fixed.
    const Ref<BotController> killer = Spawn("Killer", {-6, 0, 0}, 90), victim = Spawn("Blind", {9, 0, 0}, -90);
    std::string kills;
    Events::OnPlayerKill.Subscribe(me, [&](const VirtualPlayerPtr& by, const VirtualPlayerPtr& of, const std::string&) {
        kills += by->Nickname + ">" + of->Nickname;
    });

    ASSERT_TRUE(RunUntil([&] { return victim->hp < 50; }, 10));
    // RunUntil stops at the first loss, so this is the damage of one shot. Killer has Power 1,
    // which leaves the factor 2 as the bonus between bots.
    EXPECT_FLOAT_EQ(50 - victim->hp, 2 * WeaponOf(killer)->Controller->Damage);
    ASSERT_TRUE(RunUntil([&] { return victim->state == DEAD; }, 10));
    // The extra second would let a repeated kill event lengthen the text, and gives the killer
    // time to drop its dead target.
    RunFor(1);
    EXPECT_EQ(kills, "Killer>Blind");
    EXPECT_NE(killer->state, POINT_ON_TARGET);
}

TEST_F(Bots, InTheArenaBotsSpareEachOtherAndAHunterFindsThePlayerFromAfar)
{
    EnterWith(R"(<Object name="Respawn_Bots"><Object name="Point" position="-30 0 -30"/></Object>)", GameMode::Arena);
    // These nodes replace the one beside the player, so both bots patrol about 46 m away from him.
    BotPanel::Instance->Nodes = {
        BuildFromXml(R"(<Object position="-35 0 -35"/>)"), BuildFromXml(R"(<Object position="-28 0 -35"/>)")};
    const Ref<BotController> hunter = Spawn("Fencer", {-30, 0, -30}, 180), other = Spawn("Killer", {-30, 0, -38});
    // The bots face each other 8 m apart for 4 s, and the hunter must not lose any health.
    RunFor(4);
    EXPECT_EQ(hunter->hp, 50);
    EXPECT_GT(Gap(hunter), 40);

    hunter->alwaysSeePlayer = true;
    ASSERT_TRUE(RunUntil([&] { return Gap(hunter) < 1.6f; }));
    EXPECT_EQ(other->state, GO_TO_NODE);

    // With the player dead the hunter must give him up within two steps and go back to its patrol.
    GlobalVariables::isDead = true;
    SetVitals(0, 0);
    Step(2);
    EXPECT_EQ(hunter->state, GO_TO_NODE);
}

TEST_F(Bots, PoisonAndALeechTickOnABotOnceASecond)
{
    GameData::Define(R"(<GameData><Perks><ItemPerk_2 Value="50" ExtraValue="10" Time="2"/></Perks></GameData>)");
    EnterWith();
    const Ref<BotController> bot = Spawn("Blind");
    const float health = bot->hp, speed = bot->walkSpeed;
    // A second dose must not stack: the speed is halved once by the perk's Value of 50, not
    // quartered.
    bot->GetDamage(1, "TestVenom");
    bot->GetDamage(1, "TestVenom");
    EXPECT_FLOAT_EQ(bot->walkSpeed, speed / 2);
    RunFor(2.5f);
    // The two hits take 1 each and two ticks take a tenth of the maximum, 5 each, so 50 falls to
    // 38. The perk's Time of 2 is over by then, and the speed is back.
    EXPECT_FLOAT_EQ(bot->hp, health - 2 - 2 * bot->maxHP / 10);
    EXPECT_FLOAT_EQ(bot->walkSpeed, speed);

    const float before = bot->hp;
    // The timer hangs on a child of the bot and finds its victim from there. In 3.5 s it ticks
    // three times for 2 health each.
    SceneObject::Create("Arrow", &bot->Object())->Add<DamageTimer>()->StartDamageOverTime(40, "TestGun");
    RunFor(3.5f);
    EXPECT_FLOAT_EQ(bot->hp, before - 6);
}

TEST_F(Bots, TheKillerCameraGoesFromBotToBotOnRequest)
{
    EnterWith();
    const Ref<SceneObject> first = &Spawn("Blind")->Object(), second = &Spawn("Blind", {8, 0, -7})->Object();
    // The killer's id belongs to neither bot, so the camera has to be sent to them by request.
    me->GetDamage(1000, 12345, "TestGun");
    RunFor(3.2f);
    // With two bots the requests must wrap round, from the second to the first and on to the
    // second again.
    for (const Ref<SceneObject>& followed : {second, first, second}) {
        Events::BroadcastString("NextPlayerKillerCam");
        Step();
        EXPECT_EQ(GlobalVariables::currentPlayer, followed);
    }
}

TEST_F(Bots, ANodeHidesItsMarkerAndSendsABotThatStandsOnItElsewhere)
{
    EnterWith();
    // Built after the panel, so these nodes are not among those it hands out as targets.
    const auto markers = BuildFromXml(R"(<Object><Object name="Hidden"><MeshRenderer mesh="cube"/><BotNode/></Object>
        <Object name="Shown"><MeshRenderer mesh="cube"/><BotNode hideInGame="false"/></Object></Object>)");
    Step();
    EXPECT_FALSE(markers->Child(0)->Get<Renderer>()->Enabled());
    EXPECT_TRUE(markers->Child(1)->Get<Renderer>()->Enabled());

    const Ref<BotController> bot = Spawn("Blind");
    ASSERT_EQ(bot->state, GO_TO_NODE);
    Collider& body = *bot->Get<Collider>();
    const Ref<BotNode> node = markers->Child(0)->Get<BotNode>();
    const Ref<SceneObject> nodeOfTheMap = bot->target;
    // The target is set and the trigger called by hand, so no step runs in between that could
    // change the bot's mind.
    bot->target = &node->Object();
    node->OnTriggerStay(body);
    EXPECT_EQ(bot->target, nodeOfTheMap) << "the map's only node";
    node->OnTriggerStay(body);
    EXPECT_EQ(bot->target, nodeOfTheMap) << "not its target any more";
}

} // namespace
