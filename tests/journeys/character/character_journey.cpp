#include "support/journey.h"

namespace {

class CharacterJourney : public Journey {
protected:
    CharacterJourney()
    {
        server.Command("set default Level 5");
        server.Command("set default Emotions [1,2]");
        server.Command("config waitRoomsTimesAndroid 0");
        server.Command("config BattlesToAdvProposalAndroid 1000");
        server.Command("data DerarEvezo Modes 5");
        server.Command("data Laboratory Modes 5");
    }

    Player JoinTeamBattle(const std::string& profile)
    {
        Player player = LaunchIntoGarage(profile);
        player.Do("click Online\n run 0.5\n click Panel_Mode_Select/Battle\n run 0.1");
        if (player.Sees("AdvPropositionPanel"))
            player.Do("run 0.5\n click AdvPropositionPanel/Skip");
        player.Do("wait shown PlayerPanel");
        return player;
    }
};

TEST_F(CharacterJourney, TwoPlayersSeeEachOtherAndOneFallsAndIsReborn)
{
    Player ann = JoinTeamBattle("ann");
    ann.Do("run 0.5\n tap Alpha3");
    Player ben = JoinTeamBattle("ben");
    ben.Do("wait shown Player1/Weapon_Point_Right/Weapon_1");

    ben.Do("tap J\n run 0.3\n click Emotion2");
    ann.Do(
        "wait shown Player2/Emotion2\n wait hidden Player2/Emotion2\n wait shown Player2/Weapon_Point_Right/Weapon_23");

    // They meet in the open with knives in hand, so that nobody's auto-fire begins the fight.
    ben.Do("wait shown PlayerPanel\n tap Alpha2");
    ann.Do("tap Alpha2\n walk Respawn");
    ben.Do("walk Player1 3.5");
    ann.Do("tap Alpha3\n aim Player2 1\n press Mouse0");
    ben.Do("wait shown Camera_Killer");
    ann.Do("release Mouse0");
    ben.Do("wait hidden Camera_Killer\n wait shown PlayerPanel");
    ann.Do("wait shown Player2/PlayerShield");
}

} // namespace
