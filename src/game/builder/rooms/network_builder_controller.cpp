#include "game/builder/rooms/network_builder_controller.h"

#include "game/combat/pickups/pickups.h"
#include "game/core/mode_controller.h"
#include "game/core/util/messages.h"
#include "game/core/util/net_properties.h"
#include "game/data_layer/api/match_api.h"
#include "game/match/photon_controller.h"
#include "game/match/photon_keys.h"
#include "game/player_data/dal_proxy.h"
#include "platform/base/codecs.h"
#include "platform/base/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/scenes.h"
#include "platform/storage/texts.h"

namespace {

constexpr char defaultMatch[] = "Builder/Battle";
/// Seconds that a map may take to stand before the match is given up.
constexpr float mapLoadLimit = 20;

void CombineStill(const Ref<SceneObject>& parent)
{
    if (parent)
        CombineMeshes(*parent, parent->GetAllInChildren<MeshRenderer>());
}

} // namespace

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

void NetworkBuilderController::Describe(Fields& fields)
{
    fields.Add("cameraFollow", cameraFollow);
    fields.Add("_builderInterface", _builderInterface);
    fields.Add("mainCamera", mainCamera);
    fields.Add("background", background);
    fields.Add("elementsParent", elementsParent);
    fields.Add("terrainParent", terrainParent);
}

void NetworkBuilderController::OnCreate()
{
    if (!ModeController::isOnline)
        return;
    for (const Ref<SceneObject>& editorPart : {_builderInterface, mainCamera, background}) {
        if (editorPart)
            editorPart->SetActive(false);
    }
    Run(WaitForMap());
}

Routine NetworkBuilderController::WaitForMap()
{
    float waited = 0;
    while (!mapLoaded) {
        co_await EndOfFrame();
        waited += Time::RealDelta();
        // Without a map record the match could never start: leave, as for a map that failed to download.
        if (!ModeController::CurrentMapData.UserMapData || waited > mapLoadLimit) {
            Log::Warning("The player-built map of this room did not load");
            co_return LeaveForGarage();
        }
    }
    StartMatch();
}

void NetworkBuilderController::LeaveForGarage()
{
    ModeController::Reset();
    ModeController::IsInBattle = false;
    Logic::PhotonController::Instance()->DisconnectFromPhoton();
    PropManager::SendGlobalMessage(Texts::Get("0188"), 3);
    Scenes::Load("GaragePlayer");
}

void NetworkBuilderController::StartMatch()
{
    if (!cameraFollow)
        cameraFollow = LoadTemplate(defaultMatch);
    Instantiate(cameraFollow);
    if (const Ref<SceneObjectPlacer> placer = SceneObjectPlacer::instance)
        placer->Init();
    // Only the ground: merged blocks would still be drawn after they were shot away.
    CombineStill(terrainParent);
}
