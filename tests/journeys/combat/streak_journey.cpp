#include "support/team_battle_journey.h"

#include <chrono>

namespace {

/// Ann hunts Ben in a team battle with a pistol that kills at one shot.
class StreakJourney : public TeamBattleJourney {
protected:
    StreakJourney()
    {
        OpenRoomsForTwo();
        // Time enough for six kills.
        for (const char* mode : {"4", "5"})
            server.Command(std::string("config TimeMatch") + mode + "Android 900");
        server.Command("config RespawnTimeDefault_Android 2");
        server.Command("data Weapon_23 Damage 500");
        server.Command("data Weapon_23 AmmoAtStart 500");
    }

    /// The prey comes close with a knife in hand, and the hunter shoots until it is down.
    static void Kill(Player& hunter, const std::string& hunterName, Player& prey, const std::string& preyName,
        const std::string& where = "0.9")
    {
        prey.Do("tap Alpha2");
        // Just after a respawn the way may not be found yet; from afar the hunter may still have a clear shot.
        for (int attempt = 0; attempt < 3 && !prey.Try("walk " + hunterName + " 5"); ++attempt)
            prey.Do("run 1");
        // The prey's body goes from the hunter's screen before its health reads 0 on its own.
        for (int shot = 0; shot < 60 && !Dead(prey); ++shot)
            hunter.Do(hunter.Try("aim " + preyName + " " + where) ? "tap Mouse0 0.1\n run 0.3" : "run 0.3");
        ASSERT_TRUE(Dead(prey)) << preyName << " is still standing";
    }

    static bool Dead(Player& player) { return player.Do("text HPBarBack/Amount") == "0"; }

    static void WaitForRespawn(Player& player) { player.Do("wait text HPBarBack/Amount 100\n run 0.5"); }

    /// Ann and Ben meet in a room for two, whose warm-up ends as soon as both are in, and every shot is the player's
    /// own. Ann waits at a respawn point.
    static void Meet(Player& ann, Player& ben)
    {
        for (Player* player : {&ann, &ben})
            player->Do(
                "run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
        MeetInARoomForTwo(ann, ben);
        ann.Do("wait text Clock/Timer 0\n run 1");
        ann.Do("wait shown Player2\n run 1\n walk Respawn");
    }

    /// The seconds that a banner stays from when it was seen to come.
    static double BannerStays(Player& player, const std::string& name, std::chrono::steady_clock::time_point shown)
    {
        player.Do("wait hidden Banners/" + name);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
    }
};

TEST_F(StreakJourney, FiveKillsInARowShowTheStreakBannersWithTheirExperienceAndAHeadShotAddsItsOwn)
{
    Player ann = LaunchIntoGarage("ann"), ben = LaunchIntoGarage("ben");
    Meet(ann, ben);

    Kill(ann, "Player1", ben, "Player2");
    ann.Do("wait shown Banners/Common");
    WaitForRespawn(ben);

    const std::pair<const char*, const char*> streak[] = {
        {"DoubleKill", "Double kill!"}, {"TripleKill", "Triple kill!"}, {"Destroyer", "Destroyer!"}, {"Multikill", ""}};
    for (const auto& [banner, title] : streak) {
        Kill(ann, "Player1", ben, "Player2");
        ann.Do(std::string("wait shown Banners/") + banner);
        // Its stay counts from here: the reads below take wall time on a loaded machine.
        const auto shown = std::chrono::steady_clock::now();
        EXPECT_TRUE(ann.Sees("KillingInfo/Experience"));
        const std::string experience = ann.Do("text KillingInfo/Experience");
        EXPECT_TRUE(experience.starts_with("+") && experience.ends_with(" XP")) << experience;
        if (*title != 0)
            EXPECT_EQ(ann.Do(std::string("text Banners/") + banner + "/Text"), title);
        else
            EXPECT_EQ(ann.Do("text Banners/Multikill/Text"), "Multikill: 5");
        const double seconds = BannerStays(ann, banner, shown);
        EXPECT_GT(seconds, 1.0) << banner;
        EXPECT_LT(seconds, 3.5) << banner;
        WaitForRespawn(ben);
    }

    // A head shot adds its own banner before the streak's.
    Kill(ann, "Player1", ben, "Player2/Head_Rotate", "0.2");
    ann.Do("wait shown Banners/HeadShot");
    EXPECT_EQ(ann.Do("text Banners/HeadShot/Text"), "Head shot!");
    ann.Do("wait shown Banners/Multikill");
    EXPECT_EQ(ann.Do("text Banners/Multikill/Text"), "Multikill: 6");
}

TEST_F(StreakJourney, ADeathEndsTheStreak)
{
    Player ann = LaunchIntoGarage("ann"), ben = LaunchIntoGarage("ben");
    Meet(ann, ben);

    // A first kill shows the common banner, or the head shot's in its place, and no streak.
    const auto firstKill = [&] {
        bool sawFirst = false, sawStreak = false;
        for (int tenth = 0; tenth < 40; ++tenth) {
            sawFirst = sawFirst || ann.Sees("Banners/Common") || ann.Sees("Banners/HeadShot");
            sawStreak = sawStreak || ann.Sees("Banners/DoubleKill") || ann.Sees("Banners/TripleKill");
            ann.Do("run 0.1");
        }
        EXPECT_TRUE(sawFirst);
        EXPECT_FALSE(sawStreak);
    };
    Kill(ann, "Player1", ben, "Player2");
    firstKill();
    WaitForRespawn(ben);
    Kill(ann, "Player1", ben, "Player2");
    ann.Do("wait shown Banners/DoubleKill\n wait hidden Banners/DoubleKill");
    WaitForRespawn(ben);

    // Ben strikes back; Ann's next kill is a first one again.
    ann.Do("tap Alpha2");
    ben.Do("walk Respawn");
    Kill(ben, "Player2", ann, "Player1");
    WaitForRespawn(ann);
    ann.Do("tap Alpha1\n walk Respawn");
    Kill(ann, "Player1", ben, "Player2");
    firstKill();
}

} // namespace
