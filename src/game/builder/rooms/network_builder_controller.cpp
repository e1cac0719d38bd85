#include "game/builder/rooms/network_builder_controller.h"

#include "game/core/util/net_properties.h"
#include "game/data_layer/api/match_api.h"
#include "game/match/photon_keys.h"
#include "game/player_data/dal_proxy.h"
#include "platform/base/codecs.h"
#include "platform/base/log.h"

void NetworkBuilderController::GetJSonMap(Callback<const std::string&> action, Callback<> onFail)
{
    using Tessarin::Gorvash::MapCache::MapCacheLoadResponse;
    const std::int64_t mapId = PropManager::GetRoomLong(PhotonKeys::ROOM_USER_MAP_ID);
    if (mapId == 0)
        return action("");

    const auto loaded = [action, onFail](const MapCacheLoadResponse& answer) {
        Log::Info("CustomMap {}", answer.Map);
        std::string json;
        try {
            json = UnpackText(answer.Map);
        } catch (const FormatError&) {
            return onFail();
        }
        action(json);
    };
    Data::DataProxy::DALProxy::Request(DAL::Gorvash::MapCacheAPI::Load(mapId), {Tracked::Process(), loaded},
        {Tracked::Process(), [onFail](const MapCacheLoadResponse*) { onFail(); }});
}
