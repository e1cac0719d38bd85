#pragma once

#include "game/data_layer/response_handler.h"
#include "platform/base/guid.h"

namespace Tessarin::Gorvash::MapCache {

struct MapCacheSaveRequest : Common::MyRequest {
    std::string MapData;

    void Describe(RecordFields& fields) override { MyRequest::Describe(fields.Add("MapData", MapData)); }
};

struct MapCacheSaveResponse : Common::Response {
    std::int64_t MapId = 0;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("MapId", MapId)); }
};

struct MapCacheLoadRequest : Common::MyRequest {
    std::uint8_t GameType = 0;
    std::int64_t MapId = 0;

    void Describe(RecordFields& fields) override
    {
        MyRequest::Describe(fields.Add("GameType", GameType).Add("MapId", MapId));
    }
};

struct MapCacheLoadResponse : Common::Response {
    std::string Map;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Map", Map)); }
};

} // namespace Tessarin::Gorvash::MapCache

namespace Tessarin::Gorvash::Logger {

struct BattleLogRequest : Common::MyRequest {
    Guid RoomId;
    std::int16_t RoomMap = 0;
    std::int16_t BattleType = 0;
    std::uint8_t ActionType = 0;
    int Value = 0;
    Guid SessionId;

    void Describe(RecordFields& fields) override
    {
        fields.Add("RoomId", RoomId).Add("RoomMap", RoomMap).Add("BattleType", BattleType);
        fields.Add("ActionType", ActionType).Add("Value", Value).Add("SessionId", SessionId);
        MyRequest::Describe(fields);
    }
};

struct LevelUpLogRequest : Common::MyRequest {
    std::uint8_t Level = 0;
    Guid SessionId;

    void Describe(RecordFields& fields) override
    {
        MyRequest::Describe(fields.Add("Level", Level).Add("SessionId", SessionId));
    }
};

} // namespace Tessarin::Gorvash::Logger

/// Texts that the server keeps by id for the length of a match, so that a room only has to carry the id.
namespace DAL::Gorvash::MapCacheAPI {

using namespace Tessarin::Gorvash::MapCache;

IResponseHandler<MapCacheLoadResponse> Load(std::int64_t mapId);
IResponseHandler<MapCacheLoadResponse> Load(std::int64_t mapId, std::uint8_t type);
IResponseHandler<MapCacheSaveResponse> Save(const std::string& mapData);
IResponseHandler<Tessarin::Common::Response> Clear(std::int64_t mapId);

} // namespace DAL::Gorvash::MapCacheAPI

/// The server's game log. Entries carry the id of the play session.
namespace DAL::Gorvash::LoggerAPI {

IResponseHandler<Tessarin::Common::Response> SendBattleAction(
    const Guid& roomId, std::int16_t roomMap, std::int16_t battleType, std::uint8_t actionType, std::uint8_t value);
IResponseHandler<Tessarin::Common::Response> SendLevelUp(std::uint8_t levelValue);

} // namespace DAL::Gorvash::LoggerAPI
