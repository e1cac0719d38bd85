/*
 * Plays the battle HUD through key presses and kills, then compares weapons, labels, banners and
 * stored amounts with what the player should see. The fixtures share singletons such as the
 * inventory, the killing info and the owned consumables, so a test that depends on a value sets it
 * itself. Much of the behaviour is timed, and the lengths passed to RunFor are chosen to fall
 * before or after a cooldown, a banner or a respawn. Consumables are usually given before Enter,
 * and pickups are carried to the player instead of the player walking to them.
 */
#include "combat_test.h"

#include "game/combat/hud/consumable_button_controller.h"
#include "game/combat/hud/inventory.h"
#include "game/combat/hud/killing_info.h"
#include "game/combat/pickups/pickups.h"
#include "game/combat/projectiles/whizzbang.h"
#include "game/combat/weapons/ammo.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/time/date_manager.h"
#include "game/player_data/items/weapon_data.h"
#include "platform/storage/texts.h"

namespace {

using SlotBar = CombatTest;

TEST_F(SlotBar, KeysPickWeaponsAndABadLastSlotMeansTheFirst)
{
    Enter();
    Tap(KeyCode::Alpha3);
    EXPECT_EQ(Gun().Name(), "Weapon_1");
    EXPECT_TRUE(InHud("Slot3")->FindChild("Selector")->IsActive());
    // The fifth key keeps the gun in hand but leaves no selector lit. Count looks at active
    // objects alone, so 0 means that the marks are hidden, not that they are missing.
    Tap(KeyCode::Alpha5);
    EXPECT_EQ(Gun().Name(), "Weapon_1");
    EXPECT_EQ(Count("Selector", InHud("Inventory")), 0);
    // 9 is outside the five slots, and the refresh must fall back to the first one, which holds
    // Weapon_23.
    WeaponData::Instance().lastSlot = 9;
    Inventory::UpdateData();
    EXPECT_EQ(Gun().Name(), "Weapon_23");
}

TEST_F(SlotBar, DeathLeavesBuildModeAndEquipsTheLastChoiceForEachSlot)
{
    Enter();
    Inventory::Instance->SwichBuildMode();
    EXPECT_EQ(Gun().Name(), "Weapon_100");
    for (const char* gun : {"Weapon_2", "Weapon_8", "Weapon_3"})
        Inventory::AddToEquipInBattle(gun);
    // Weapon_2 and Weapon_3 compete for slot 0, so the later choice has already displaced the
    // earlier one. Weapon_8 waits for slot 2, which is what the overload with a number asks about.
    EXPECT_FALSE(Inventory::IsEquippedForNextRound("Weapon_2"));
    EXPECT_TRUE(Inventory::IsEquippedForNextRound(2));
    // Choices made during the battle are applied at death, so currentWeapons is read after this
    // call.
    Events::OnMyPlayerDeath();
    EXPECT_EQ(Inventory::Instance->currentMode, Inventory::Type::Weapon);
    EXPECT_EQ(WeaponData::Instance().currentWeapons[0], "Weapon_3");
    EXPECT_EQ(WeaponData::Instance().currentWeapons[2], "Weapon_8");
}

TEST_F(SlotBar, TheGunInHandIsTimedOnlyInTeamModesAndForARealSlot)
{
    Enter();
    RunFor(1);
    // A reference, not a copy, so the checks below read the live counters.
    const std::array<float, 5>& counters = Inventory::Instance->GunUsageCounters;
    EXPECT_EQ(counters, (std::array<float, 5>{}));
    ModeController::isTeamMode = true;
    WeaponData::Instance().lastSlot = 2;
    RunFor(1);
    EXPECT_NEAR(counters[2], 1, 0.05f);
    WeaponData::Instance().lastSlot = 9;
    RunFor(1);
    // The sum must still be the one second from slot 2. With the slot at 9 a further second passes
    // without being added to any counter.
    EXPECT_NEAR(counters[0] + counters[1] + counters[2] + counters[3] + counters[4], 1, 0.05f);
    ModeController::isTeamMode = false;
}

class Kills : public CombatTest {
protected:
    /// Each banner with its experience, until none is left.
    std::string Banners()
    {
        std::string seen;
        // One turn of the loop records what is on screen, and 2.03 seconds later the next waiting
        // banner has taken its place. A banner without experience leaves a bare ";", so the result
        // shows order, number and pay in one string.
        for (Step(); Count("Text", InHud("Banners")) > 0; RunFor(2.03f)) {
            for (const Ref<SceneObject>& banner : InHud("Banners")->Children())
                seen += banner->IsActive() ? banner->Name() : "";
            seen += InHud("Experience")->IsActive() ? TextOf(InHud("Experience")) + ";" : ";";
        }
        return seen;
    }

    static int Kill(const std::string& weapon, bool headShot = false)
    {
        // OnKill receives just the basic experience, so the weapon and the head shot have to be
        // set before it.
        KillingInfo::Instance->SetLastShootData(weapon, headShot);
        return KillingInfo::Instance->OnKill(10);
    }
};

TEST_F(Kills, AStreakShowsWhatItPays)
{
    Enter();
    ModeController::isOnline = true;
    KillingInfo::ExpForRanges = {{2, 5}, {3, 10}, {4, 15}, {5, 20}};
    // What is paid is the kill plus the streak bonus. The second kill is a head shot, 11 instead
    // of 10, and a streak of 2 adds 5, which makes 16 shown on two banners. The fourth pays 10 +
    // 15 = 25 on a single banner.
    const struct {
        const char* weapon;
        bool headShot;
        int paid;
        const char* banners;
    } streak[] = {{"Weapon_1", false, 10, "Common+10 XP;"}, {"Weapon_1", true, 16, "HeadShot+11 XP;DoubleKill+5 XP;"},
        {"Weapon_14", true, 21, "Butcher+11 XP;TripleKill+10 XP;"}, {"Weapon_1", false, 25, "Destroyer+25 XP;"},
        {"Weapon_1", false, 30, "Multikill+30 XP;"}, {"Weapon_1", false, 10, "Multikill+30 XP;"}};
    for (const auto& kill : streak) {
        EXPECT_EQ(Kill(kill.weapon, kill.headShot), kill.paid);
        EXPECT_EQ(Banners(), kill.banners);
    }
    EXPECT_EQ(TextOf(InHud("Multikill")), "Multikill: 6");
}

TEST_F(Kills, TheStreakBonusIsTheLastEntryBeforeTheFirstGreaterKey)
{
    Enter();
    ModeController::isOnline = true;
    using Ranges = std::vector<std::pair<int, int>>;
    // The search walks the entries in the order given and stops at the first key above the streak,
    // so the keys have to ascend. For {2, 5}, {5, 20}, {4, 15} and a streak of 4 it passes 2,
    // stops at 5 and yields 5, although an entry for 4 follows. A first key that is already
    // greater, or an empty list, yields 0.
    const std::tuple<Ranges, int, int> cases[] = {{{{2, 5}, {4, 15}}, 1, 0}, {{{2, 5}, {4, 15}}, 3, 5},
        {{{2, 5}, {4, 15}}, 9, 15}, {{{4, 15}, {2, 5}}, 3, 0}, {{{2, 5}, {5, 20}, {4, 15}}, 4, 5}, {{}, 3, 0}};
    for (const auto& [ranges, streak, bonus] : cases) {
        KillingInfo::ExpForRanges = ranges;
        KillingInfo::KillingRange = streak;
        EXPECT_EQ(KillingInfo::GetExpForCurrentRange(), bonus) << streak;
    }
    ModeController::isOnline = false;
    EXPECT_EQ(KillingInfo::GetExpForCurrentRange(), 0);
}

TEST_F(Kills, TheArenaHasNoStreakAndWaitingExplosionsShareABanner)
{
    Enter(GameMode::Arena);
    // No step is run between the kills. The first gets a banner of its own, and the two that wait
    // behind it are merged into one, hence two entries for three kills.
    for (int kill = 0; kill < 3; ++kill)
        EXPECT_EQ(Kill("Weapon_260"), 10);
    EXPECT_EQ(Banners(), "ExplosionKill;ExplosionKill;");
}

class Consumables : public CombatTest {
protected:
    static constexpr int grenade = 1, healthPack = 2, acid = 5;

    // Sets the amount instead of adding to it, and equips the item. When two grenades are given
    // one after the other, the later one is the one that the key throws.
    static void Own(int id, int amount)
    {
        UserConsumables::Instance().SetItemCount(id, amount);
        UserConsumableData::Instance().Equip(id);
    }

    static int Owned(int id) { return UserConsumables::Instance().GetAmount(id); }
};

TEST_F(Consumables, EachThrowSpendsOneGrenadeAndTheThirdIsRefused)
{
    SetExactConfig("ConsumablesWeaponLimit", "many");
    Own(grenade, 5);
    Enter();
    // Holding the key draws the grenade without spending it: the amount is still 5 until the
    // release throws it.
    InputFeed::Press(KeyCode::G);
    RunFor(0.5f);
    EXPECT_EQ(Gun().Name(), "Weapon_260");
    Gun().SetAmmoInClip(1);
    EXPECT_EQ(Owned(grenade), 5);
    InputFeed::Release(KeyCode::G);
    RunFor(0.3f);
    EXPECT_TRUE(SceneObject::FindComponent<Whizzbang>());
    // After the throw the former gun must come back to the hand by itself.
    RunFor(1);
    EXPECT_EQ(Gun().Name(), "Weapon_23");
    Tap(KeyCode::G);
    RunFor(3);
    EXPECT_EQ(Owned(grenade), 4) << "it was cooling down";
    // One of these two throws succeeds, which brings the amount from 4 to 3, and the other is
    // refused. The button then reads 0 although three are owned, because it counts what may still
    // be thrown in this match.
    for (int more = 0; more < 2; ++more) {
        Tap(KeyCode::G);
        RunFor(4.5f);
    }
    EXPECT_EQ(Owned(grenade), 3);
    EXPECT_EQ(TextOf(InHud("GrenadeButton")->FindDescendant("Count")), "0");
}

TEST_F(Consumables, AGrenadeStrikesWithTheDamageOfTheLevelItIsOwnedAt)
{
    constexpr int sticky = 6, level = 2;
    UserConsumables::Instance().SetItemCount(sticky, 3, level);
    UserConsumableData::Instance().Equip(sticky);
    Enter();
    Tap(KeyCode::G);
    RunFor(0.3f);
    // Looked for soon after the tap, while the projectile still exists and its damage can be read.
    const Ref<Whizzbang> thrown = SceneObject::FindComponent<Whizzbang>();
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->nameWeapon, "Weapon_264");
    EXPECT_FLOAT_EQ(thrown->damage, PropManager::GDEGetProperty("Weapon_264", "Damage", level));
    // Without this the check above would prove little, since both levels could happen to have the
    // same damage.
    EXPECT_NE(thrown->damage,
        PropManager::GDEGetProperty("Weapon_264", "Damage", PropManager::GetBlockModification("Weapon_264")))
        << "not the level of the weapon";
}

TEST_F(Consumables, TheLastGrenadeGivesWayToAnotherKind)
{
    Own(acid, 3);
    // Equipped last and owned once, so a single throw uses it up, and the acid that is still owned
    // must take over the button with its count of 3.
    Own(grenade, 1);
    Enter(GameMode::Arena);
    Tap(KeyCode::G);
    RunFor(1);
    EXPECT_TRUE(UserConsumableData::Instance().IsEquipped(acid));
    EXPECT_EQ(TextOf(InHud("GrenadeButton")->FindDescendant("Count")), "3");
    EXPECT_EQ(Gun().Name(), "Weapon_23");
}

TEST_F(Consumables, CancellingAThrowLeavesOtherRoutinesRunning)
{
    Own(grenade, 5);
    Enter();
    // Lasts far longer than the test, so an empty handle at the end would mean that it was stopped
    // along with the throw.
    const RoutineHandle other = DateManager::Instance()->Run([]() -> Routine { co_await Seconds(60); }());
    Tap(KeyCode::G);
    Assets::Consumables::ConsumableWeaponController::StopAll();
    RunFor(2);
    // The grenade stays in hand because the routine that would have brought the gun back was
    // cancelled.
    EXPECT_EQ(Gun().Name(), "Weapon_260");
    EXPECT_TRUE(other);
}

TEST_F(Consumables, AHealthPackIsRefusedAtFullHealth)
{
    Own(healthPack, 5);
    Enter();
    Tap(KeyCode::B);
    EXPECT_EQ(Owned(healthPack), 5);
    SetVitals(10, 0);
    Tap(KeyCode::B);
    EXPECT_EQ(Owned(healthPack), 4);
    EXPECT_EQ(GlobalVariables::playerHealth(), 10 + GlobalVariables::maxPlayerHealth / 2);
}

TEST_F(Consumables, APackRestoresWhatIsMissingAndCountsTheArmourItRepairs)
{
    constexpr int armorPack = 3, bothPack = 4;
    Enter(GameMode::Arena);
    const float full = GlobalVariables::maxPlayerHealth;
    const struct {
        int pack;
        float health, armor, maxArmor;
        bool used;
        float healthAfter, armorAfter;
        int repaired;
    } cases[] = {
        {armorPack, 10, 0, 0, false, 10, 0, 0},
        {armorPack, 10, 40, 40, false, 10, 40, 0},
        {armorPack, 10, 35, 40, true, 10, 40, 5},
        {bothPack, full, 10, 40, true, full, 26, 16},
        {bothPack, full, 40, 40, false, full, 40, 0},
        {healthPack, 10, 5, 40, true, 10 + full / 2, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        Own(c.pack, 5);
        RunFor(6);
        GlobalVariables::maxPlayerArmor = c.maxArmor;
        SetVitals(c.health, c.armor);
        // The counter adds up over a match, so it is cleared for each row to show the repair of
        // that row alone.
        ConsumableButtonController::repairDuringTheMatch = 0;
        Tap(KeyCode::B);
        EXPECT_EQ(Owned(c.pack), c.used ? 4 : 5);
        EXPECT_FLOAT_EQ(GlobalVariables::playerHealth(), c.healthAfter);
        EXPECT_FLOAT_EQ(GlobalVariables::playerArmor(), c.armorAfter);
        EXPECT_EQ(ConsumableButtonController::repairDuringTheMatch, c.repaired);
        if (c.maxArmor == 0)
            EXPECT_EQ(TextOf(InHud("GlobalMessage")), Texts::Get("1016")) << "no armour to repair";
    }
}

class MapPickups : public CombatTest {
protected:
    void Place(GameMode mode)
    {
        Enter(mode);
        // Four points, three units apart, on which the placer puts one pickup each.
        placer = BuildFromXml(R"(<Object position="20 0 20"><SceneObjectPlacer/>
            <Repeat count="4" as="i"><Object position="${i * 3} 0 0"/></Repeat></Object>)");
        Step(2);
    }

    int CountOf(const std::string& kind) const
    {
        const auto all = placer->GetAllInChildren<Pickups>();
        // Pickups are told apart by their object name, which is the name of their kind.
        return static_cast<int>(
            std::ranges::count(all, kind, [](const Ref<Pickups>& pickup) { return pickup->Name(); }));
    }

    /// Brings one to the player's feet for a moment.
    Ref<Pickups> Touch(const std::string& kind)
    {
        const Ref<SceneObject> pickup = placer->FindDescendant(kind);
        pickup->SetPosition(spawn);
        RunFor(0.1f);
        // Clearing the local position returns it to the point that is its parent, away from the
        // player, so that it cannot be taken a second time when it comes back.
        pickup->SetLocalPosition({});
        RunFor(0.1f);
        return pickup->Get<Pickups>();
    }

    // A taken pickup is not destroyed. Its collider is switched off until it returns, so the
    // reference stays usable.
    static bool IsThere(Ref<Pickups> pickup) { return pickup->Get<Collider>()->Enabled(); }

    Ref<SceneObject> placer;
};

TEST_F(MapPickups, KindsAreBalancedInTheArenaAndOnlyUsefulOnesAreTaken)
{
    Place(GameMode::Arena);
    EXPECT_EQ((std::vector{CountOf("ammo"), CountOf("health"), CountOf("armor")}), (std::vector{2, 1, 1}));
    EXPECT_TRUE(IsThere(Touch("health")));
    // Armour of 60 is refused and 59 is accepted, which then gives 59 + 20 = 79.
    SetVitals(10, 60);
    EXPECT_TRUE(IsThere(Touch("armor")));
    SetVitals(10, 59);
    EXPECT_FALSE(IsThere(Touch("armor")));
    EXPECT_EQ(GlobalVariables::playerArmor(), 79);
    const Ref<Pickups> health = Touch("health");
    EXPECT_FLOAT_EQ(GlobalVariables::playerHealth(), 10 + 0.3f * GlobalVariables::maxPlayerHealth);
    // About 19 seconds after the pick it is still away, and about 31 seconds after it, it is back.
    RunFor(19);
    EXPECT_FALSE(IsThere(health));
    RunFor(11.5f);
    EXPECT_TRUE(IsThere(health));
}

TEST_F(MapPickups, AnUntouchedOneChangesItsKindUntilItIsRemoved)
{
    Place(GameMode::Arena);
    const Ref<Pickups> pickup = placer->FindDescendant("health")->Get<Pickups>();
    // The change falls between 79 and 120 seconds. The same component stays and takes another
    // itemType, so the reference remains valid until PickedForever destroys the object.
    RunFor(79);
    EXPECT_EQ(pickup->itemType, Pickups::ItemType::health);
    RunFor(41);
    EXPECT_NE(pickup->itemType, Pickups::ItemType::health);
    pickup->PickedForever();
    Step();
    EXPECT_FALSE(pickup);
}

TEST_F(MapPickups, ADeathMatchHasOnlyAmmunitionWhichGoesToEveryGun)
{
    Place(GameMode::BotDeathMatch);
    EXPECT_EQ(CountOf("ammo"), 4);
    Hold("Weapon_1");
    const Ref<Pickups> taken = Touch("ammo");
    // One pickup fills the gun that is not in hand as well as Weapon_1, which is. Weapon_14 keeps
    // 0.
    EXPECT_EQ(Ammo::CurrentInPocket("Weapon_23"), 90);
    EXPECT_EQ(Ammo::CurrentInPocket("Weapon_1"), 240);
    EXPECT_EQ(Ammo::CurrentInPocket("Weapon_14"), 0);
    // A kind with an unknown name must leave the pickup as ammunition, and it is there again
    // within 0.2 seconds.
    taken->Picked(0.1f, "treasure");
    RunFor(0.2f);
    EXPECT_TRUE(IsThere(taken));
    EXPECT_EQ(taken->itemType, Pickups::ItemType::ammo);
}

} // namespace

TEST_F(Consumables, AGrenadeThatIsNotOwnedKeepsTheParametersItHas)
{
    Enter();
    // Read from the template before anything is held, so it is the value that equipping could have
    // overwritten.
    const float before = LoadTemplate("Weapon_264")->Get<WeaponController>()->Damage;
    Hold("Weapon_264");
    EXPECT_EQ(Gun().Controller->Damage, before);
    EXPECT_NE(Gun().Controller->Damage,
        PropManager::GDEGetProperty("Weapon_264", "Damage", PropManager::GetBlockModification("Weapon_264")))
        << "not the level of the weapon";
}
