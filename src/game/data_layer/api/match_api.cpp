#include "game/data_layer/api/match_api.h"

#include "game/data_layer/base_server_api.h"
#include "game/data_layer/route_path.h"
#include "game/data_layer/transport_settings.h"

namespace DAL::Gorvash {

using namespace Common::Base::BaseServerAPI;
using namespace Tessarin::Gorvash::Logger;
using namespace Tessarin::Gorvash::MapCache;
using Tessarin::Common::Response;
namespace RoutePath = Tessarin::Common::RoutePath;

IResponseHandler<MapCacheLoadResponse> MapCacheAPI::Load(std::int64_t mapId)
{
    return ItemOperation<MapCacheLoadResponse>(mapId, RoutePath::MapCache::Load);
}

IResponseHandler<MapCacheLoadResponse> MapCacheAPI::Load(std::int64_t mapId, std::uint8_t type)
{
    return CallServerAsync<MapCacheLoadResponse>(
        RoutePath::MapCache::LoadFromType, {{"mapId", ToText(mapId)}, {"typeId", ToText(type)}});
}

IResponseHandler<MapCacheSaveResponse> MapCacheAPI::Save(const std::string& mapData)
{
    MapCacheSaveRequest request;
    request.MapData = mapData;
    return CallServerAsync<MapCacheSaveResponse>(RoutePath::MapCache::Save, std::move(request));
}

IResponseHandler<Response> MapCacheAPI::Clear(std::int64_t mapId)
{
    return ItemOperation<Response>(mapId, RoutePath::MapCache::Clear);
}

IResponseHandler<Response> LoggerAPI::SendBattleAction(
    const Guid& roomId, std::int16_t roomMap, std::int16_t battleType, std::uint8_t actionType, std::uint8_t value)
{
    BattleLogRequest request;
    request.RoomId = roomId;
    request.RoomMap = roomMap;
    request.BattleType = battleType;
    request.ActionType = actionType;
    request.Value = value;
    request.SessionId = Transport::Settings::SessionID;
    return CallServerAsync<Response>(RoutePath::Logger::BattleAction, std::move(request));
}

IResponseHandler<Response> LoggerAPI::SendLevelUp(std::uint8_t levelValue)
{
    LevelUpLogRequest request;
    request.Level = levelValue;
    request.SessionId = Transport::Settings::SessionID;
    return CallServerAsync<Response>(RoutePath::Logger::LevelAUP, std::move(request));
}

} // namespace DAL::Gorvash
