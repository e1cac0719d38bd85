#include "support/lossy_proxy.h"
#include "support/soak.h"
#include "support/team_battle_journey.h"

#include <chrono>

namespace {

using LossyMatchJourney = TeamBattleJourney;

TEST_F(LossyMatchJourney, ATeamBattleIsPlayedToItsKillsWhenOnePlayerLosesAFifthOfTheRoomsDatagramsAndWaits100Ms)
{
    LossyProxy proxy(
        server.Port(), {.loss = 0.2, .delayMs = 100, .jitterMs = 20, .seed = Soak::Seed(), .streams = true});
    server.Command("new-accounts known");
    server.Command("set default TrainingState 6");
    // Ann's game speaks to the server through the proxy only: its requests pass unharmed, its datagrams do not.
    Player ann({"--data", folder.Path(), "--profile", "ann", "--server", "127.0.0.1:" + std::to_string(proxy.Port()),
        "--language", "English", "--seed", "11"});
    Recover(ann);
    Search(ann);
    ann.Do("run 0.5\n tap Alpha3");
    Player ben = JoinTeamBattle("ben");
    ben.Do("wait shown Player1/Weapon_Point_Right/Weapon_1");

    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(Soak::Seconds(0));
    int kills = 0;
    do {
        KillInTheOpen(ann, ben);
        ++kills;
        ben.Do("wait hidden Camera_Killer\n wait shown PlayerPanel");
        ann.Do("wait shown Player2/PlayerShield");
    } while (std::chrono::steady_clock::now() < end && !HasFailure());
    EXPECT_GE(kills, 1);
}

} // namespace
