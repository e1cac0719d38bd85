#include "support/lossy_proxy.h"
#include "support/soak.h"
#include "support/team_battle_journey.h"

#include <chrono>
#include <cstdio>

namespace {

using LossyMatchJourney = TeamBattleJourney;

/// The bullets of the gun in hand, in the clip and in the pocket; 0 when the counter is hidden, as it is for the knife.
int Bullets(Player& player)
{
    int clip = 0, pocket = 0;
    if (player.Sees("AmmoLabel"))
        std::sscanf(player.Do("text AmmoLabel").c_str(), "%d/%d", &clip, &pocket);
    return clip + pocket;
}

/// Someone who never dies never starts a life with full pockets: before the rifle runs low, she walks over a box of
/// bullets, as a player would. One that another took comes back within a minute.
void KeepTheRifleLoaded(Player& player)
{
    constexpr int twoKills = 60;
    player.Do("tap Alpha3\n run 0.5");
    const int before = Bullets(player);
    if (before >= twoKills)
        return;
    for (int attempt = 0; attempt < 20 && Bullets(player) <= before; ++attempt) {
        if (player.Do("find ammo/ammo").empty())
            player.Do("run 5");
        else if (player.Try("walk ammo/ammo 0.3"))
            player.Do("run 0.5");
    }
    ASSERT_GT(Bullets(player), before) << "no box of bullets was found";
}

TEST_F(LossyMatchJourney, ATeamBattleIsPlayedToItsKillsWhenOnePlayerLosesAFifthOfTheRoomsDatagramsAndWaits100Ms)
{
    LossyProxy proxy(
        server.Port(), {.loss = 0.2, .delayMs = 100, .jitterMs = 20, .seed = Soak::Seed(), .streams = true});
    server.Command("new-accounts known");
    server.Command("set default TrainingState 6");
    // Short of two kills' bullets from the start, so that even the shortest run fetches a box.
    server.Command("data Weapon_1 AmmoAtStart 50");
    // Ann's game speaks to the server through the proxy only: its requests pass unharmed, its datagrams do not.
    Player ann =
        LaunchWithArguments({"--data", folder.Path(), "--profile", "ann", "--server",
                                "127.0.0.1:" + std::to_string(proxy.Port()), "--language", "English", "--seed", "11"},
            "ann");
    Recover(ann);
    Search(ann);
    ann.Do("run 0.5\n tap Alpha3");
    Player ben = JoinTeamBattle("ben");
    ben.Do("wait shown Player1/Weapon_Point_Right/Weapon_1");

    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(Soak::Seconds(0));
    int kills = 0;
    do {
        // Ben takes his knife first, so that his auto-fire leaves her alone on her way.
        ben.Do("wait shown PlayerPanel\n tap Alpha2");
        KeepTheRifleLoaded(ann);
        KillInTheOpen(ann, ben);
        ++kills;
        ben.Do("wait hidden Camera_Killer\n wait shown PlayerPanel");
        ann.Do("wait shown Player2/PlayerShield");
    } while (std::chrono::steady_clock::now() < end && !HasFailure());
    EXPECT_GE(kills, 1);
}

} // namespace
