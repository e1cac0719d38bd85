#pragma once

#include "game/core/game_mode.h"
#include "game/core/start/network_types.h"
#include "platform/realtime/network_view.h"
#include "platform/scene/event.h"

#include <map>
#include <optional>
#include <vector>

namespace Tessarin::Gorvash::MapCache {
struct MapCacheLoadResponse;
struct MapCacheSaveResponse;
} // namespace Tessarin::Gorvash::MapCache

/// Carries the id of the networked scene object that it belongs to, so that a hit, a pickup or a placeholder knows
/// what to destroy. A component that has one inherits this beside `Component`.
class ISceneObject {
public:
    virtual int SceneObjectId() const = 0;
    virtual void SetSceneObjectId(int id) = 0;

protected:
    ~ISceneObject() = default;
};

/// Creates the objects that every client of a room sees at the same place under the same id (loot, dropped
/// equipment, built objects), and removes them everywhere. One per battle scene, beside a fixed `NetworkView`.
///
/// Objects are not networked objects of the room service: the creator registers one under a generated id and tells
/// the others by remote call. Where the sector grid runs, a cheap placeholder stands in until it is first switched on.
/// The loot of a match (the pack) travels as one map-cache id.
class SceneObjectInstantiater : public NetworkComponent {
public:
    enum class TYPEOBJECT : int {
        BUILD = -2, ///< Built during the match.
        RESOURCE_CONTAINER = -1, ///< Breaks into crafting resources.
        ARMOR = 0,
        GUNS = 1,
        CONSUMBLES = 2,
        RESOURCE_PICKUPS = 3, ///< Resources on the ground; carries 9 counts.
    };
    static constexpr int RESOURCE_COUNTS = 9;
    static constexpr float PACK_STEP_SECONDS = 15;

    using DataForRPC = NetworkTypes::DataForRPC;
    using Resources = std::optional<std::vector<int>>;

    /// One registered object.
    class SceneObject {
    public:
        /// A placeholder of `sectorPrefab` under `BonusPlaces`; its real object is made when it is first switched on.
        SceneObject(SceneObjectInstantiater& owner, Vec3 position, Quat rotation, int elementId, int id,
            TYPEOBJECT kind, Resources resources);
        /// An object that already stands in the scene.
        SceneObject(int id, Ref<::SceneObject> object);

        Ref<::SceneObject> _SOGO; ///< Goes with the entry, with everything under it.
        std::string _pathElement;
        TYPEOBJECT _typeObject = TYPEOBJECT::BUILD;
        Resources _res;
        Vec3 _position;
        Quat _rotation;
    };

    /// The instantiater of the current scene.
    static Ref<SceneObjectInstantiater> Instance();
    /// This client has the match's pack, made or received.
    static inline bool isJsonsReceived = false;
    /// Raised when this client must make the pack: handlers `AddInPack` every loot place and then `UploadDataToServer`.
    static inline Event<> createResource;

    /// Raises `createResource` when it has handlers and this client has no pack.
    static void CreateResource();
    /// Writes the id into every `ISceneObject` of the tree, inactive ones included.
    static void SetObjectsIDs(const Ref<::SceneObject>& root, int id);

    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnCreate() override;
    void OnDestroy() override;

    // The pack.

    /// Appends a loot record under a generated id.
    void AddInPack(int elementId, int placeIndex, TYPEOBJECT kind);
    /// Stores the pack in the map cache and announces its id.
    void UploadDataToServer();
    /// Handler of "DataPreparedToLoad". Also handled by a client that already has a pack.
    void DataPreparedToLoad(std::int64_t mapId, storage::Game creatorGame);
    /// Waits for the pack in steps of 15 s; at each step retries the last announced id, and only when that fails
    /// too hands the making over to the next player by number.
    Routine WaitForPACK();
    const std::vector<DataForRPC>& Pack() const { return _listData; }

    // Objects during the match.

    /// Creates a new object on every client.
    void AddInSceneObjList(int elementId, Vec3 position, Quat rotation, TYPEOBJECT kind, Resources resources);
    /// Registers an object that this client has just built and creates it on the others.
    virtual void AddInSceneObjList(int elementId, Ref<::SceneObject> object);
    /// Handler of "CreateOnOthers", also called locally for pack records. Queues the creation.
    virtual void CreateOnOthers(
        Vec3 position, Quat rotation, int elementId, int id, int kind, std::optional<std::vector<int>> resources);
    /// Registers a map's own element under its index.
    void RegisterObj(int elementId, Ref<::SceneObject> object);
    /// Makes the real object of a registered scene object under `parent` (its placeholder).
    void CreateObject(int id, Ref<::SceneObject> parent);
    /// Removes a scene object on every client, this one included.
    void DestroyInScene(int id);
    /// Handler of "DestroyOnOthers". An id that is not registered is ignored.
    virtual void DestroyOnOthers(int id);

    /// Forgets the pack and the registry; objects in the scene stay.
    void ResetMode();

    /// Absent when not registered.
    const SceneObject* Find(int id) const;
    bool IsRegistered(int id) const { return listSceneObjects.contains(id); }
    /// The next generated id: the local player's number, then `count` with at least three digits. Ids already
    /// registered or destroyed in this room are skipped, so two players' schemes never give one object two owners.
    int NextId();
    /// The player's number followed by the count with at least three digits: 2 and 7 give 2007. Nothing when that
    /// does not fit.
    static std::optional<int> GeneratedId(int playerNumber, int count);

    Ref<::SceneObject> BonusPlaces;
    Ref<::SceneObject> sectorPrefab; ///< Inactive, with a `SectorObject`.
    Ref<::SceneObject> pickupHolder; ///< With a `BattleRoyale::PickupHolder`.

protected:
    /// Queues the creation; false when the request was dropped.
    bool BaseCreateOnOthers(Vec3 position, Quat rotation, int elementId, int id, int kind, Resources resources);
    /// Registers a built object, tells the others and gives its id.
    int RegisterBuilt(int elementId, const Ref<::SceneObject>& object);
    void BaseDestroyOnOthers(int id);
    /// Marks an id as used in this room, so that `NextId` steps over it.
    void NoteUsedId(int id);

private:
    struct CreationRequest {
        Vec3 position;
        Quat rotation;
        int elementId, id, kind;
        Resources resources;
    };

    void DataUploadSuccess(const Tessarin::Gorvash::MapCache::MapCacheSaveResponse& answer);
    void DataUploadFail(const Tessarin::Gorvash::MapCache::MapCacheSaveResponse* answer);
    void LoadPack(std::int64_t mapId, storage::Game creatorGame);
    void DataDownloaded(std::int64_t mapId, const Tessarin::Gorvash::MapCache::MapCacheLoadResponse& answer);
    void CreateObjects();
    Routine AddictionObject();
    Routine CreationObject();
    void MakeRealObject(int id, const Ref<::SceneObject>& parent);
    void WrapAsPickup(
        const SceneObject& entry, const Ref<::SceneObject>& object, const Ref<::SceneObject>& parent, int id);

    std::map<int, SceneObject> listSceneObjects;
    int count = 0;
    std::vector<DataForRPC> _listData;
    std::vector<CreationRequest> myDatas;
    bool addictionIsRun = false;
    std::vector<int> IDsToCreate;
    std::vector<Ref<::SceneObject>> parentToCreate;
    bool creationIsRun = false;
    std::vector<int> usedIds; ///< Sorted.
    std::int64_t announcedPack = 0;
    storage::Game announcedGame = storage::Game::GORVASH;
    bool packLoading = false;
};

/// Kept with the scene for authoring; it does nothing in a match.
class SceneObjectEditor final : public Component {};

/// The pack as JSON and back.
namespace PackRecords {
std::string Write(const std::vector<NetworkTypes::DataForRPC>& pack);
/// Nothing for a text that is not such a list.
std::optional<std::vector<NetworkTypes::DataForRPC>> Read(std::string_view json);
} // namespace PackRecords
