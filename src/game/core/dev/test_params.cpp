#include "game/core/dev/test_params.h"

#include "game/core/global_variables.h"

std::vector<DebugGV::Type> TestParams::LogTypes;
std::string TestParams::ForceChests;
std::vector<int> TestParams::ForceOffers;

void TestParams::OnStart() { GlobalVariables::debug = false; }
