#pragma once

#include "game/data_layer/base_server_api.h"
#include "game/data_layer/common/battle_records.h"

// The main server's actions on battles. This game calls none of them.
namespace DAL::Common {

using namespace Tessarin::Common;

namespace BattleAPI {
IResponseHandler<Response> DoAction(
    const std::string& agent, std::int64_t roomId, std::uint8_t team, const std::vector<Battle::BattleAction>& actions);
IResponseHandler<Response> Connect(std::int64_t roomId, std::uint8_t team);
IResponseHandler<Response> SeeAdv(std::int64_t roomId);
IResponseHandler<Response> DoMasterAction(std::int64_t roomId, const std::vector<Battle::BattleAction>& actions);
IResponseHandler<Battle::BattleTokenResponse> GetBattleToken(std::int64_t roomId, std::uint8_t team);
IResponseHandler<Battle::BattleTokenResponse> GetBattleTokenForHero(
    std::int64_t roomId, std::uint8_t team, std::int16_t botId);
IResponseHandler<Battle::BattleStatisticResponse> GetStatistic(std::int64_t roomId);
IResponseHandler<Battle::BattleRoomStartResponse> Start(int roomType, int mapId, bool isProtected);
IResponseHandler<Battle::BattleBonusResponse<Battle::BattleBonus>> GetBonus(std::int64_t roomId);
IResponseHandler<Response> Finish(std::int64_t roomId, const std::string& agent);
} // namespace BattleAPI

/// Keeps one number for each kind of action until the server confirms it, so that a repeat can be recognised.
namespace EmergencyManager {
Guid GetGuid(Tessarin::Common::Base::ActAPI type);
void ConfirmAction(const Tessarin::Common::Base::IConfirmedAction& response);
} // namespace EmergencyManager

} // namespace DAL::Common
