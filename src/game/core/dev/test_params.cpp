/*
 * Defines the switches that are not inline and resets the whole set, so that one test's settings
 * do not reach the next.
 */
#include "game/core/dev/test_params.h"

#include "game/core/global_variables.h"

std::vector<DebugGV::Type> TestParams::LogTypes;
std::string TestParams::ForceChests;
std::vector<int> TestParams::ForceOffers;

void TestParams::OnStart() { GlobalVariables::debug = false; }

// A switch added to the class needs a line here too, or it survives the reset.
void TestParams::Restore()
{
    LogTypes.clear();
    NeededPlayersForStart = CurrentMarathonDay = CompletedDailyBlocks = ForceGunPerk = 0;
    WarmUpTime = 0;
    SectorDraw = TestBattleChestData = FullRoomsInfo = UseCustomTrainingState = IsShowRifleLoading = false;
    FriendlyBots = UnlimitedChatComplaints = TestLevelUpData = NoWarmup = false;
    TrainingState = ::TrainingState::NONE;
    ForceChests.clear();
    ForceOffers.clear();
}
