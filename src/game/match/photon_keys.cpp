/*
 * Picks the teams' score keys by the local side; any team but 1 counts as 2.
 */
#include "game/match/photon_keys.h"

#include "game/core/global_variables.h"

const char* PhotonKeys::MyTeamPointsKey() { return GlobalVariables::myTeam == 1 ? ROOM_POINTS_1 : ROOM_POINTS_2; }
const char* PhotonKeys::EnemyTeamPointsKey() { return GlobalVariables::myTeam == 1 ? ROOM_POINTS_2 : ROOM_POINTS_1; }
