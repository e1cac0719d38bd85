#pragma once

#include "support/eventually.h"
#include "support/journey.h"

/// Whoever joins meets the others in one team battle on the map Fort.
class TeamBattleJourney : public Journey {
protected:
    TeamBattleJourney()
    {
        server.Command("set default Level 5");
        server.Command("config waitRoomsTimesAndroid 0");
        server.Command("config BattlesToAdvProposalAndroid 1000");
        KeepTeamBattlesOnFort();
    }

    Player JoinTeamBattle(const std::string& profile)
    {
        Player player = LaunchIntoGarage(profile);
        Search(player);
        return player;
    }

    /// As `JoinTeamBattle`, with auto-fire and aim assist off, so that nobody shoots or turns but at a press.
    Player JoinWithoutAutoFire(const std::string& profile)
    {
        Player player = LaunchIntoGarage(profile);
        SwitchOffAimingAids(player);
        Search(player);
        return player;
    }

    /// What `MeetInARoomForTwo` needs: anyone may create a room, and its clock starts at once.
    void OpenRoomsForTwo()
    {
        server.Command("config ConnectSecondsAndroid 0");
        server.Command("data Vip0 RoomCreator 1");
    }

    /// From the garage into a battle of the mode whose button is named, or of the one chosen before.
    static void Search(Player& player, const std::string& mode = "")
    {
        player.Do("click Online\n run 0.5");
        if (!mode.empty())
            player.Do("click Panel_Mode_Select/" + mode + "\n run 0.2");
        player.Do("click Panel_Mode_Select/Battle\n run 0.1");
        if (player.Sees("AdvPropositionPanel"))
            player.Do("run 0.5\n click AdvPropositionPanel/Skip");
        player.Do("wait shown PlayerPanel");
    }
};

/// The creator makes a room for two, which starts its clock at once, and the other joins. Needs
/// `TeamBattleJourney::OpenRoomsForTwo` or its two settings. `mode` names a button of the mode menu, whose match may be
/// on any map; without it, the room is a team battle on Fort.
inline void MeetInARoomForTwo(Player& creator, Player& other, const std::string& mode = "")
{
    const std::string chooseMode = mode.empty() ? "" : "click Panel_Mode_Select/" + mode + "\n run 0.2\n";
    const std::string openRooms =
        "click Online\n run 0.5\n" + chooseMode + "click Rooms\n wait shown Panel_SelectRoom/Empty\n run 1";
    const std::string waitForBattle = mode.empty() ? "wait scene Fort\n wait shown Clock" : "wait shown Clock";
    other.Do(openRooms);
    creator.Do(openRooms);
    creator.Do("click Panel_SelectRoom/Create\n run 0.5\n click Panel_CreateRoom/Items/Text\n drag LimitBar -400 0");
    creator.Do("click Panel_CreateRoom/Create\n" + waitForBattle);
    ASSERT_TRUE(Eventually([&] { return other.Do("click Refresh\n run 0.2\n shown RoomRow") == "true"; }));
    other.Do("click RoomRow\n run 0.5\n" + waitForBattle);
}

/// The winner meets the other in a room for two as `MeetInARoomForTwo` does, the other leaves, and the winner waits
/// at the victory's player list.
inline void WinInARoomForTwo(Player& winner, Player& other, const std::string& mode = "")
{
    MeetInARoomForTwo(winner, other, mode);
    winner.Do("wait text Clock/Timer 0\n run 3");
    other.Do("tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave\n run 0.4\n click Quit");
    other.Do("wait scene GaragePlayer");
    winner.Do(
        "wait shown PanelPlayerList\n wait text PanelPlayerList/Result Victory\n wait shown PanelPlayerList/Next");
    winner.Do("run 0.5");
}

/// The first to join kills the second: they meet in the open with knives in hand, so that nobody's auto-fire begins the
/// fight, and the killer strikes with the third weapon until the victim's killer camera shows.
inline void KillInTheOpen(Player& killer, Player& victim)
{
    victim.Do("wait shown PlayerPanel\n tap Alpha2");
    killer.Do("tap Alpha2\n walk Respawn");
    victim.Do("walk Player1 3.5");
    killer.Do("tap Alpha3\n aim Player2 1\n press Mouse0");
    victim.Do("wait shown Camera_Killer");
    killer.Do("release Mouse0");
}
