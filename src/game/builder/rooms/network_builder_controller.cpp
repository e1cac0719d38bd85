#include "game/builder/rooms/network_builder_controller.h"

#include "game/builder/editor/builder_controller.h"
#include "game/builder/editor/terrain_controller.h"
#include "game/builder/modules/blocks_params.h"
#include "game/combat/pickups/pickups.h"
#include "game/core/mode_controller.h"
#include "game/core/util/messages.h"
#include "game/core/util/net_properties.h"
#include "game/data_layer/api/match_api.h"
#include "game/data_layer/legacy/builded_map_data.h"
#include "game/match/photon_controller.h"
#include "game/match/photon_keys.h"
#include "game/player_data/dal_proxy.h"
#include "platform/base/codecs.h"
#include "platform/base/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/scenes.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace {

constexpr char defaultMatch[] = "Builder/Battle";
/// Seconds that a map may take to stand before the match is given up.
constexpr float mapLoadLimit = 20;

/// The longest that the game writes one placed element: its id, six numbers of at most 18 characters
/// ("-123456790000000.0"), their names and the comma.
constexpr std::size_t elementTextBytes = 163;
/// The rest of a map's text: the lists' brackets, five numbers, the flag, and a name of 24 letters that are each
/// written as an escape.
constexpr std::size_t otherTextBytes = 512;

void CombineStill(const Ref<SceneObject>& parent)
{
    if (parent)
        CombineMeshes(*parent, parent->GetAllInChildren<MeshRenderer>());
}

/// The fewest triangles of any block in the catalogue that has a model; 1 when none has.
int LightestBlock()
{
    int lightest = 0;
    for (const MapCraft::BlocksParamsItem& item : MapCraft::BlocksParamsData::Items()) {
        const Ref<SceneObject> block = LoadTemplate("BuildElements/" + item.key);
        const int triangles = block ? FillabilityIndicator::CountTriangles(*block) : 0;
        if (triangles > 0 && (lightest == 0 || triangles < lightest))
            lightest = triangles;
    }
    return lightest > 0 ? lightest : 1;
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
            json = UnpackText(answer.Map, MaxMapText());
        } catch (const FormatError& fault) {
            Log::Warning("The room's map cannot be read: {}", fault.what());
            return onFail();
        }
        // One that does not read at all is the caller's to refuse.
        const auto map = Tessarin::Gorvash::Legacy::BuildedMapData::TryParse(json);
        if (map && !IsWithinEditorLimits(*map)) {
            Log::Warning("The room's map holds {} blocks and {} special points, more than the editor lets stand",
                map->products.size(), map->spec.size());
            return onFail();
        }
        if (map && !HasSpawnsOfBothSides(*map)) {
            Log::Warning("The room's map lacks the spawns of a side, which every finished map has");
            return onFail();
        }
        action(json);
    };
    Data::DataProxy::DALProxy::Request(DAL::Gorvash::MapCacheAPI::Load(mapId), {Tracked::Process(), loaded},
        {Tracked::Process(), [onFail](const MapCacheLoadResponse*) { onFail(); }});
}

std::size_t NetworkBuilderController::MaxBlocks()
{
    // A block is refused once it would bring the blocks and the ground to the budget.
    const int budget = FillabilityIndicator::ConfiguredBudget();
    return static_cast<std::size_t>(std::max(budget - 1, 0) / LightestBlock());
}

std::size_t NetworkBuilderController::MaxSpecialPoints()
{
    std::size_t points = 0;
    for (const auto& [name, maximum] : BuilderController::SPECIAL_MAXIMA)
        points += static_cast<std::size_t>(maximum);
    return points;
}

std::size_t NetworkBuilderController::MaxMapText()
{
    return (MaxBlocks() + MaxSpecialPoints()) * elementTextBytes + otherTextBytes;
}

bool NetworkBuilderController::IsWithinEditorLimits(const Tessarin::Gorvash::Legacy::BuildedMapData& map)
{
    return map.products.size() <= MaxBlocks() && map.spec.size() <= MaxSpecialPoints();
}

bool NetworkBuilderController::HasSpawnsOfBothSides(const Tessarin::Gorvash::Legacy::BuildedMapData& map)
{
    using Tessarin::Gorvash::Legacy::SpecialPoint;
    const auto has = [&](SpecialPoint point) {
        return std::ranges::any_of(map.spec, [&](const auto& placed) { return placed.Point() == point; });
    };
    return has(SpecialPoint::Respawn_Blue) && has(SpecialPoint::Respawn_Red);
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
