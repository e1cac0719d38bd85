#pragma once

#include "platform/scene/component.h"
#include "platform/scene/layers.h"

class Texture;

struct RayHit;

/// Scatters grass and the like on the ground, where a clearing image has the colour `placeColor`.
class DetailScatterer : public Component {
public:
    void Describe(Fields& fields) override;

    /// Coordinates outside the image read its edge.
    bool IsClearing(Vec2 uv) const;

protected:
    /// Stands the detail on the ground with a random turn, `lift` above it.
    static void Stand(SceneObject& detail, const RayHit& ground, float lift);

    std::shared_ptr<Texture> texture;
    LayerMask layers = LayerMask::All();
    Color placeColor;
};

/// Covers a whole map once, in a grid that starts below its own object.
class GrassCreator final : public DetailScatterer {
public:
    void StartRaycast();
    void Delete();
    /// A hundred a frame.
    void DeleteAll() { Run(DeleteInBatches()); }

    void Describe(Fields& fields) override;

private:
    Routine DeleteInBatches();

    float cellSize = 100, mapWidth = 1100, mapLengh = 1100;
    std::vector<Ref<SceneObject>> go;
    Ref<SceneObject> parentGO;
};

/// Keeps details alive round the local player: new ones appear ahead, and those left behind are used again.
class RuntimeDetailGenerator final : public DetailScatterer {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    static constexpr float timeStart = 2; ///< Seconds between two tests of whether the player is in the air.
    static constexpr int groundLayer = 9;

    bool IsNearGround() const;
    Routine FillAround();
    void ScatterAhead(Vec3 player);
    void PlaceBelow(Vec3 point);
    Routine RecycleDistant();

    std::vector<Ref<SceneObject>> sourceDetails;
    float radius = 30;
    float density = 10; ///< The chance of a new detail for each metre moved in a frame.
    int startCount = 100;
    float offsetY = -0.1f;
    int typeOjects = 0; ///< 0 for clearings on the ground layer, 1 for anywhere on the named objects.
    std::vector<std::string> objectsName;
    std::vector<Ref<SceneObject>> objects, arrayObjectsActive, arrayObjectsDisactive;
    Ref<SceneObject> parentGO;
    Vec3 lastPos;
    bool playerInAir = true;
    float timer = -1;
    RoutineHandle setupStartObjects;
};

/// Gathers loose trees into clusters, and gives each cluster a low-detail twin.
class PlantLods final : public Component {
public:
    void SortTrees();
    void GreateLODS();
    void Describe(Fields& fields) override;

private:
    void AddTwin(const SceneObject& tree);
    void AddSectorObject();
    Ref<SceneObject> GetParentOrCreate(const SceneObject& cluster);

    std::vector<Ref<SceneObject>> trees; ///< Low-detail templates, named like their trees with "_LOD1" appended.
    std::string pathLods; ///< Heads the log line of each twin.
    Ref<SceneObject> parentTrees, newParentTrees, parentLods;
    float distantionSort = 30; ///< A cluster's radius.
    int lodLevel = 0;
};
