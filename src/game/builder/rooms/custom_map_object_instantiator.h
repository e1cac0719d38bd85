#pragma once

#include "game/builder/objects/scene_object_instantiater.h"

#include <string_view>

class RecordFields;
#include <vector>

/// The scene-object instantiater of a player-built map. It also keeps what was built and what was destroyed during
/// play in the room strings "MapAdd" and "MapDel", so that a player who joins later sees the same map, and caps the
/// number of built objects.
class CustomMapObjectInstantiator final : public SceneObjectInstantiater {
public:
    /// One object built during play.
    struct DataForUpdate {
        float posX = 0, posY = 0, posZ = 0; ///< World position, to two decimals.
        int rot = 0; ///< Yaw in whole degrees, 0 to 359.
        int elementId = 0;
        int id = 0;
        int typeObject = static_cast<int>(TYPEOBJECT::BUILD);

        void Describe(RecordFields& fields);
    };

    static constexpr char PHOTON_OBJ_CREATED[] = "MapAdd";
    static constexpr char PHOTON_OBJ_DELETED[] = "MapDel";
    static constexpr int MAX_CREATED_COUNT = 480;

    /// Whether another object may be built: always, unless this scene plays a player-built map with 480 built.
    static bool CheckElementsLimit();
    /// Whether the id was destroyed during play on a player-built map.
    static bool IsObjectDestroyed(int id);

    /// A peer writes these: an unreadable text is an empty list.
    static std::vector<DataForUpdate> ReadCreated(std::string_view json);
    static std::vector<int> ReadDestroyed(std::string_view json);
    static DataForUpdate Record(Vec3 position, float yaw, int elementId, int id, int kind);

    void OnCreate() override;

    using SceneObjectInstantiater::AddInSceneObjList;
    void AddInSceneObjList(int elementId, Ref<::SceneObject> object) override;
    void CreateOnOthers(Vec3 position, Quat rotation, int elementId, int id, int kind,
        std::optional<std::vector<int>> resources) override;
    void DestroyOnOthers(int id) override;

    const std::vector<DataForUpdate>& Created() const { return _listCreatedObjects; }
    const std::vector<int>& Destroyed() const { return _listDestroyedMapObjects; }

private:
    void Rebuild();

    std::vector<DataForUpdate> _listCreatedObjects;
    std::vector<int> _listDestroyedMapObjects;
};
