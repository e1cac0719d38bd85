/*
 * Keeps a registry of scene objects by id and mirrors it between clients through remote calls.
 * Incoming requests pass BaseCreateOnOthers into a queue that AddictionObject drains into
 * placeholders; a later CreateObject call loads the real template and puts it under its
 * placeholder. The pack is a list of records that one client uploads and the others download by
 * map id, and both ways end in CreateObjects. NextId draws against the registry and usedIds, so
 * code that registers or destroys an object must also note its id.
 */
#include "game/builder/objects/scene_object_instantiater.h"

#include "game/battle_royale/loot/loot_places.h"
#include "game/battle_royale/loot/pickup_holder.h"
#include "game/builder/in_match/build_in_game_element.h"
#include "game/builder/sectors/sector_controller.h"
#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/debug_gv.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/scene_helpers.h"
#include "game/data_layer/api/match_api.h"
#include "game/player_data/dal_proxy.h"
#include "platform/base/codecs.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/record.h"
#include "platform/base/text.h"
#include "platform/realtime/room_client.h"

#include <algorithm>

using Tessarin::Gorvash::MapCache::MapCacheLoadResponse;
using Tessarin::Gorvash::MapCache::MapCacheSaveResponse;

namespace {

Ref<SceneObjectInstantiater> current;

constexpr char buildPath[] = "BuildInGameElements/BuildInGameElement_";
/// Three items a frame keep a large pack from stalling the match.
constexpr int createdPerFrame = 3;

bool IsKnownKind(int kind)
{
    // Relies on the kinds running without a gap from -2 to 3; a new kind past either end must move
    // these bounds.
    return kind >= static_cast<int>(SceneObjectInstantiater::TYPEOBJECT::BUILD)
        && kind <= static_cast<int>(SceneObjectInstantiater::TYPEOBJECT::RESOURCE_PICKUPS);
}

std::string PathOf(int elementId, SceneObjectInstantiater::TYPEOBJECT kind)
{
    if (kind == SceneObjectInstantiater::TYPEOBJECT::BUILD)
        return buildPath + ToText(elementId);
    return BattleRoyale::BattleRoyaleObject::GetPathByID(elementId, static_cast<int>(kind));
}

// Gives null for an empty path or a missing template, and MakeRealObject then logs the failure.
// Entries made from an object that already stands in the scene have such an empty path.
Ref<SceneObject> LoadObjectTemplate(SceneObjectInstantiater::TYPEOBJECT kind, const std::string& path)
{
    using namespace AssetBundles::AssetBundlesLoader;
    using Kind = SceneObjectInstantiater::TYPEOBJECT;
    if (path.empty())
        return {};
    if (kind == Kind::GUNS)
        return LoadPrefabFromBundle(WeaponAsset, path);
    if (kind == Kind::ARMOR) {
        const Ref<SceneObject> found = LoadPrefabFromBundle(ArmorAsset, path);
        // A path without a template is tried once more with "2" at its end, so "a/b" falls back to
        // "a/b2". Guns have no such second try.
        return found ? found : LoadPrefabFromBundle(ArmorAsset, path + "2");
    }
    const Ref<SceneObject> found = LoadTemplate(path);
    return found ? found : LoadTemplate(path + "2");
}

/// A pack record as its JSON members, in field order.
struct PackEntry {
    NetworkTypes::DataForRPC data;

    void Describe(RecordFields& fields)
    {
        // Writing and reading share this description, so a renamed key changes both at once and
        // packs stored under the old key no longer match.
        fields.Add("IndxOfPlace", data.IndxOfPlace).Add("objID", data.objID).Add("ID", data.ID).Add("type", data.type);
    }
};

} // namespace

namespace PackRecords {

std::string Write(const std::vector<NetworkTypes::DataForRPC>& pack)
{
    std::vector<PackEntry> entries;
    for (const NetworkTypes::DataForRPC& data : pack)
        entries.push_back({data});
    return ToJson(entries);
}

std::optional<std::vector<NetworkTypes::DataForRPC>> Read(std::string_view json)
{
    std::vector<PackEntry> entries;
    try {
        const Json tree = Json::Parse(json);
        // Well-formed JSON that is not a list is turned down here, while a FormatError ends in the
        // catch below; the caller sees the same empty result for both.
        if (!tree.IsArray())
            return std::nullopt;
        ReadJson(tree, entries);
    } catch (const FormatError&) {
        return std::nullopt;
    }
    std::vector<NetworkTypes::DataForRPC> pack;
    for (const PackEntry& entry : entries)
        pack.push_back(entry.data);
    return pack;
}

} // namespace PackRecords

SceneObjectInstantiater::SceneObject::SceneObject(SceneObjectInstantiater& owner, Vec3 position, Quat rotation,
    int elementId, int id, TYPEOBJECT kind, Resources resources)
    : _pathElement(PathOf(elementId, kind)),
      _typeObject(kind),
      _res(std::move(resources)),
      _position(position),
      _rotation(rotation)
{
    if (!owner.sectorPrefab)
        throw std::logic_error("the scene-object instantiater has no placeholder template");
    _SOGO = Instantiate(owner.sectorPrefab, position, rotation, owner.BonusPlaces);
    if (const Ref<SectorObject> sector = _SOGO->Get<SectorObject>()) {
        if (kind == TYPEOBJECT::BUILD)
            sector->distanceVision = 3;
        // The id and the flag are set before the sector is handed over, so AddItInSectorCtrl works
        // on a sector that is already filled in.
        sector->numInList = id;
        sector->needCreate = true;
        sector->AddItInSectorCtrl();
    }
    SetObjectsIDs(_SOGO, id);
    // Comes last, so that components are switched on with their id already written.
    _SOGO->SetActive(ModeController::IsCustomCraftedMapMode() || ModeController::isOnline);
}

// Leaves the path empty and the kind at BUILD, since the real object is already there and needs no
// template. A null object is accepted and gives an entry with no object.
SceneObjectInstantiater::SceneObject::SceneObject(int id, Ref<::SceneObject> object) : _SOGO(std::move(object))
{
    if (_SOGO) {
        _position = _SOGO->Position();
        _rotation = _SOGO->Rotation();
    }
    SetObjectsIDs(_SOGO, id);
}

Ref<SceneObjectInstantiater> SceneObjectInstantiater::Instance() { return current; }

void SceneObjectInstantiater::CreateResource()
{
    if (!createResource.HasHandlers() || isJsonsReceived)
        return;
    // A failed upload leaves its records behind; a second turn of this client draws afresh.
    if (current)
        current->_listData.clear();
    createResource.Raise();
}

void SceneObjectInstantiater::SetObjectsIDs(const Ref<::SceneObject>& root, int id)
{
    if (!root)
        return;
    for (const Ref<Component>& component : root->GetAllInChildren<Component>(Inactive::Include)) {
        // ISceneObject does not derive from Component, so the search gathers components and
        // cross-casts each one to the interface.
        if (auto* holder = dynamic_cast<ISceneObject*>(component.Pointer()))
            holder->SetSceneObjectId(id);
    }
}

void SceneObjectInstantiater::Describe(Fields& fields)
{
    fields.Add("BonusPlaces", BonusPlaces);
    fields.Add("sectorPrefab", sectorPrefab);
    fields.Add("pickupHolder", pickupHolder);
}

void SceneObjectInstantiater::DescribeCalls(RemoteCalls& calls)
{
    // Call finds its handler by these strings, so they must match the names passed to it. The last
    // two handlers are virtual, and a pointer to a virtual method still reaches a subclass's
    // override.
    calls.Add("DataPreparedToLoad", &SceneObjectInstantiater::DataPreparedToLoad);
    calls.Add("CreateOnOthers", &SceneObjectInstantiater::CreateOnOthers);
    calls.Add("DestroyOnOthers", &SceneObjectInstantiater::DestroyOnOthers);
}

void SceneObjectInstantiater::OnCreate()
{
    current = this;
    // The flag is static and outlives the scene, so a new instantiater has to clear what the last
    // match left.
    isJsonsReceived = false;
}

void SceneObjectInstantiater::OnDestroy()
{
    // Another instantiater may have taken over before this one goes; its entry must then stay.
    if (current.Pointer() == this)
        current = {};
}

std::optional<int> SceneObjectInstantiater::GeneratedId(int playerNumber, int count)
{
    // Past 999 two players can meet: player 2 with count 1000 and player 21 with count 0 both give
    // 21000. NextId therefore checks each candidate before it hands one out.
    return TryParseInt(ToText(playerNumber) + PadLeft(ToText(count), 3, '0'));
}

int SceneObjectInstantiater::NextId()
{
    for (;; ++count) {
        const std::optional<int> id = GeneratedId(RoomClient::LocalPlayer()->number, count);
        // The digits grow with the count until they no longer fit an int, which ends the search
        // instead of letting it run on.
        if (!id)
            throw std::overflow_error("no scene-object id is left for this player");
        if (!IsRegistered(*id) && !std::ranges::binary_search(usedIds, *id)) {
            // Steps past the id just given. AddInPack registers nothing yet, so without this step
            // its next record would get the same id.
            ++count;
            return *id;
        }
    }
}

void SceneObjectInstantiater::NoteUsedId(int id)
{
    // Keeps the list sorted and free of duplicates, as the binary search in NextId needs: noting 5
    // in {3, 7} gives {3, 5, 7}.
    const auto at = std::ranges::lower_bound(usedIds, id);
    if (at == usedIds.end() || *at != id)
        usedIds.insert(at, id);
}

// The pack.

void SceneObjectInstantiater::AddInPack(int elementId, int placeIndex, TYPEOBJECT kind)
{
    // Place, element and kind are narrowed to 16 bits, so each must lie between -32768 and 32767;
    // the id is not narrowed.
    _listData.push_back({.IndxOfPlace = static_cast<std::int16_t>(placeIndex),
        .objID = static_cast<std::int16_t>(elementId),
        .ID = NextId(),
        .type = static_cast<std::int16_t>(kind)});
}

void SceneObjectInstantiater::UploadDataToServer()
{
    Data::DataProxy::DALProxy::Request(DAL::Gorvash::MapCacheAPI::Save(PackText(PackRecords::Write(_listData))),
        {this, &SceneObjectInstantiater::DataUploadSuccess}, {this, &SceneObjectInstantiater::DataUploadFail});
}

void SceneObjectInstantiater::DataUploadSuccess(const MapCacheSaveResponse& answer)
{
    // The others get just the id and the creator's game and fetch the records themselves. This
    // client still holds them in _listData, so it creates its objects without a download.
    Call("DataPreparedToLoad", To::Others, answer.MapId, GlobalVariables::GAME);
    announcedPack = answer.MapId;
    announcedGame = GlobalVariables::GAME;
    isJsonsReceived = true;
    CreateObjects();
}

// isJsonsReceived stays false here, so a running WaitForPACK goes on and can pass the turn to the
// next player.
void SceneObjectInstantiater::DataUploadFail(const MapCacheSaveResponse* answer)
{
    const std::string code = answer ? EnumName(answer->error) : "no answer";
    Log::Error("SceneObjectInstantiater error loading data to server: {}", code);
}

void SceneObjectInstantiater::DataPreparedToLoad(std::int64_t mapId, storage::Game creatorGame)
{
    // Remembered before the download starts, so that WaitForPACK can try the same id again if it
    // fails.
    announcedPack = mapId;
    announcedGame = creatorGame;
    LoadPack(mapId, creatorGame);
}

void SceneObjectInstantiater::LoadPack(std::int64_t mapId, storage::Game creatorGame)
{
    using namespace DAL::Gorvash;
    // WaitForPACK waits until this flag drops, so success and failure must both clear it.
    packLoading = true;
    auto handler = creatorGame == GlobalVariables::GAME
        ? MapCacheAPI::Load(mapId)
        : MapCacheAPI::Load(mapId, static_cast<std::uint8_t>(creatorGame));
    Data::DataProxy::DALProxy::Request(handler,
        {this, [this, mapId](const MapCacheLoadResponse& answer) { DataDownloaded(mapId, answer); }},
        {this, [this](const MapCacheLoadResponse*) { packLoading = false; }});
}

void SceneObjectInstantiater::DataDownloaded(std::int64_t mapId, const MapCacheLoadResponse& answer)
{
    // Cleared before anything can return early; an unreadable pack would otherwise leave the
    // waiting routine stuck.
    packLoading = false;
    std::optional<std::vector<DataForRPC>> pack;
    try {
        // Text that cannot be unpacked leaves the pack empty and so shares the warning below with
        // text that is not a list.
        pack = PackRecords::Read(UnpackText(answer.Map));
    } catch (const FormatError&) {
    }
    if (!pack) {
        Log::Warning("The loot pack {} could not be read", mapId);
        return;
    }
    _listData = std::move(*pack);
    isJsonsReceived = true;
    CreateObjects();
}

void SceneObjectInstantiater::CreateObjects()
{
    for (const DataForRPC& record : _listData) {
        // A record whose place is missing is skipped alone; the rest of the pack is still created.
        const Ref<::SceneObject> place = BattleRoyale::ShowBox::GetGameObjectByIndex(record.IndxOfPlace);
        if (!place) {
            DebugGV::Log(DebugGV::Type::SCENE_OBJECT_INSTANT, "No loot place " + ToText(record.IndxOfPlace));
            continue;
        }
        // Kinds from 0 up are pickups and are raised by half a unit. The place itself moves, from
        // a local height of 1 to 1.5, and the object then takes its position from there.
        if (record.type >= 0)
            place->SetLocalPosition(place->LocalPosition() + Vec3(0, 0.5f, 0));
        // A direct local call, since the other clients work from the same pack. Records carry no
        // counts, so one of kind RESOURCE_PICKUPS would be dropped.
        CreateOnOthers(place->Position(), place->Rotation(), record.objID, record.ID, record.type, std::nullopt);
    }
}

Routine SceneObjectInstantiater::WaitForPACK()
{
    std::vector<RoomPlayerPtr> players = RoomClient::Players();
    // Sorting by number lets clients with the same player list agree on the order without a
    // message.
    std::ranges::sort(players, {}, [](const RoomPlayerPtr& player) { return player->number; });
    std::size_t index = 0;
    while (!isJsonsReceived) {
        co_await Seconds(PACK_STEP_SECONDS);
        if (isJsonsReceived)
            break;
        // Zero means that no pack has been announced yet.
        if (announcedPack != 0) {
            LoadPack(announcedPack, announcedGame);
            co_await While([this] { return packLoading; });
            if (isJsonsReceived)
                break;
        }
        // Raised before use, so the first player gets no turn here. With players 1, 4 and 6,
        // player 4 is asked after the first step and player 6 after the second; later steps only
        // retry the announced id.
        ++index;
        if (index < players.size() && players[index]->isLocal)
            CreateResource();
    }
}

// Objects during the match.

void SceneObjectInstantiater::AddInSceneObjList(
    int elementId, Vec3 position, Quat rotation, TYPEOBJECT kind, Resources resources)
{
    // The creator registers its object at once, without the queue and the checks that received
    // requests go through.
    const int id = NextId();
    listSceneObjects.try_emplace(id, *this, position, rotation, elementId, id, kind, resources);
    NoteUsedId(id);
    Call("CreateOnOthers", To::Others, position, rotation, elementId, id, static_cast<int>(kind), resources);
}

void SceneObjectInstantiater::AddInSceneObjList(int elementId, Ref<::SceneObject> object)
{
    RegisterBuilt(elementId, object);
}

int SceneObjectInstantiater::RegisterBuilt(int elementId, const Ref<::SceneObject>& object)
{
    object->SetParent(BonusPlaces);
    const int id = NextId();
    if (const Ref<SectorObject> sector = object->Get<SectorObject>()) {
        sector->numInList = id;
        sector->AddItInSectorCtrl();
    }
    // The first id is the map key, the second goes to the constructor of the entry.
    listSceneObjects.try_emplace(id, id, object);
    NoteUsedId(id);
    Call("CreateOnOthers", To::Others, object->Position(), object->Rotation(), elementId, id,
        static_cast<int>(TYPEOBJECT::BUILD), Resources{});
    return id;
}

void SceneObjectInstantiater::CreateOnOthers(
    Vec3 position, Quat rotation, int elementId, int id, int kind, std::optional<std::vector<int>> resources)
{
    BaseCreateOnOthers(position, rotation, elementId, id, kind, std::move(resources));
}

bool SceneObjectInstantiater::BaseCreateOnOthers(
    Vec3 position, Quat rotation, int elementId, int id, int kind, Resources resources)
{
    // Peers send these: a kind without a template, or ground resources without their nine counts, is dropped.
    if (!IsKnownKind(kind)
        || (kind == static_cast<int>(TYPEOBJECT::RESOURCE_PICKUPS)
            && (!resources || resources->size() < RESOURCE_COUNTS))) {
        Log::Warning("A scene object of kind {} with {} counts was dropped", kind, resources ? resources->size() : 0);
        return false;
    }
    // Noted before the object is registered, because the request may still wait in the queue while
    // NextId is asked for a new id.
    NoteUsedId(id);
    const CreationRequest request{position, rotation, elementId, id, kind, std::move(resources)};
    // A running AddictionObject reads the size of myDatas on each turn and so picks up the
    // addition; otherwise the finished requests are cleared and a new run starts.
    if (addictionIsRun) {
        myDatas.push_back(request);
        return true;
    }
    myDatas.clear();
    myDatas.push_back(request);
    Run(AddictionObject());
    return true;
}

Routine SceneObjectInstantiater::AddictionObject()
{
    addictionIsRun = true;
    for (std::size_t i = 0; i < myDatas.size(); ++i) {
        // Copied, because a request that arrives during the creation grows myDatas and can move
        // its storage.
        const CreationRequest request = myDatas[i];
        // A repeated id keeps its first entry, so a pack or call that arrives twice does not
        // double an object.
        if (IsRegistered(request.id))
            continue;
        listSceneObjects.try_emplace(request.id, *this, request.position, request.rotation, request.elementId,
            request.id, static_cast<TYPEOBJECT>(request.kind), request.resources);
    }
    // Must drop before the wait: the loop is over, and a request queued during that frame would
    // find nobody to take it.
    addictionIsRun = false;
    co_await NextFrame();
}

void SceneObjectInstantiater::RegisterObj(int elementId, Ref<::SceneObject> object)
{
    // Written as eight digits and read back: the number itself.
    listSceneObjects.try_emplace(elementId, elementId, std::move(object));
    // A map element with index 2007 has the same number as player 2's id for count 7; the note
    // makes NextId step over it.
    NoteUsedId(elementId);
}

void SceneObjectInstantiater::CreateObject(int id, Ref<::SceneObject> parent)
{
    if (creationIsRun) {
        // The two lists are read by the same index, so they must grow and be replaced together.
        IDsToCreate.push_back(id);
        parentToCreate.push_back(std::move(parent));
        return;
    }
    IDsToCreate = {id};
    parentToCreate = {std::move(parent)};
    Run(CreationObject());
}

Routine SceneObjectInstantiater::CreationObject()
{
    creationIsRun = true;
    // The flag is already up during this frame, so further calls join the list instead of starting
    // a second routine.
    co_await NextFrame();
    for (std::size_t i = 0; i < IDsToCreate.size(); ++i) {
        // Pauses before entries 3, 6, 9 and so on: seven ids are made as three, three and one.
        if (i > 0 && i % createdPerFrame == 0)
            co_await NextFrame();
        MakeRealObject(IDsToCreate[i], parentToCreate[i]);
    }
    creationIsRun = false;
}

void SceneObjectInstantiater::MakeRealObject(int id, const Ref<::SceneObject>& parent)
{
    const auto found = listSceneObjects.find(id);
    // The object may have been destroyed while its id waited in the list.
    if (found == listSceneObjects.end())
        return;
    const SceneObject& entry = found->second;
    const Ref<::SceneObject> original = LoadObjectTemplate(entry._typeObject, entry._pathElement);
    if (!original) {
        Log::Error("SceneObjectInstantiator Error!! obj of type [{}] and path [{}] is not exist",
            EnumName(entry._typeObject), entry._pathElement);
        return;
    }
    // Both negative kinds, BUILD and RESOURCE_CONTAINER, hang directly under the parent. The
    // others start without one and are moved into a pickup holder, which sits under the parent.
    const bool isBuilt = static_cast<int>(entry._typeObject) < 0;
    const Ref<::SceneObject> object =
        Instantiate(original, entry._position, entry._rotation, isBuilt ? parent : Ref<::SceneObject>{});
    if (const Ref<BuildInGameElement> element = object->Get<BuildInGameElement>()) {
        if (const Ref<SectorObject> sector = object->Get<SectorObject>()) {
            sector->numInList = id;
            sector->isUpdateable = false;
        }
        element->isMine = false;
    } else if (parent) {
        if (const Ref<SectorObject> sector = parent->Get<SectorObject>())
            sector->numInList = id;
    }
    object->SetActive(true);
    SetObjectsIDs(object, id);
    if (!isBuilt)
        WrapAsPickup(entry, object, parent, id);
}

void SceneObjectInstantiater::WrapAsPickup(
    const SceneObject& entry, const Ref<::SceneObject>& object, const Ref<::SceneObject>& parent, int id)
{
    if (!pickupHolder)
        throw std::logic_error("the scene-object instantiater has no pickup holder");
    const Ref<::SceneObject> holder = Instantiate(pickupHolder, parent);
    holder->SetName(entry._pathElement);
    object->SetName(entry._pathElement);
    const Ref<BattleRoyale::PickupHolder> pickup = holder->Get<BattleRoyale::PickupHolder>();
    if (!pickup)
        throw std::logic_error("the scene-object instantiater's pickup holder has no PickupHolder");
    // Armor, guns and consumables are cast by number, so their values must agree with GroupBonus;
    // ground resources are mapped by name.
    pickup->type = entry._typeObject == TYPEOBJECT::RESOURCE_PICKUPS
        ? BattleRoyale::PickupHolder::GroupBonus::RESOURCES
        : static_cast<BattleRoyale::PickupHolder::GroupBonus>(entry._typeObject);
    object->SetParent(holder);
    PropManager::SetLayerRecursively(object, 1);
    if (entry._typeObject == TYPEOBJECT::RESOURCE_PICKUPS && entry._res) {
        BattleRoyaleResources::Counts counts{};
        // A list longer than the counts is cut, and a shorter one leaves the remaining counts at
        // zero.
        std::copy_n(entry._res->begin(), std::min(entry._res->size(), counts.size()), counts.begin());
        pickup->SetResource(counts);
    }
    holder->SetActive(true);
    // The object got its id before it was wrapped; this pass adds the holder's own components.
    SetObjectsIDs(holder, id);
}

void SceneObjectInstantiater::DestroyInScene(int id) { Call("DestroyOnOthers", To::All, id); }

void SceneObjectInstantiater::DestroyOnOthers(int id) { BaseDestroyOnOthers(id); }

void SceneObjectInstantiater::BaseDestroyOnOthers(int id)
{
    // Noted even when the id is not registered here, so that this client does not give out an id
    // that was destroyed elsewhere.
    NoteUsedId(id);
    const auto found = listSceneObjects.find(id);
    if (found == listSceneObjects.end())
        return;
    if (found->second._SOGO)
        found->second._SOGO->Destroy();
    listSceneObjects.erase(found);
}

void SceneObjectInstantiater::ResetMode()
{
    // count and usedIds are left as they are, so ids stay unique beside the objects that remain in
    // the scene.
    isJsonsReceived = false;
    listSceneObjects.clear();
    _listData.clear();
    announcedPack = 0;
}

const SceneObjectInstantiater::SceneObject* SceneObjectInstantiater::Find(int id) const
{
    const auto found = listSceneObjects.find(id);
    // The pointer leads into the map and holds until that entry is erased or the registry is
    // cleared.
    return found == listSceneObjects.end() ? nullptr : &found->second;
}
