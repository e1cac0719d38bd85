#pragma once

#include "support/journey.h"

/// Whoever joins meets the others in one team battle on the map Fort.
class TeamBattleJourney : public Journey {
protected:
    TeamBattleJourney()
    {
        server.Command("set default Level 5");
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
