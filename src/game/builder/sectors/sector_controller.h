#pragma once

#include "game/builder/objects/scene_object_instantiater.h"
#include "platform/scene/component.h"

#include <vector>

class SectorObject;

/// Lays a square grid over a battle-royale map and switches registered objects on and off by how many sectors lie
/// between them and the local player. Switching a placeholder on for the first time makes its real object, so the
/// grid decides both what is seen and what is made. One per battle-royale scene.
class SectorController final : public Component {
public:
    struct Sector {
        Vec2 _coordinate; ///< Column, row.
        Vec2 _position; ///< World x and z of the lower corner.
        std::vector<Ref<SectorObject>> _sectorObjects;
    };

    static constexpr float SECTOR_LENGTH = 30;
    static constexpr float PLAYER_CHECK_SECONDS = 0.25f;
    /// Metres the player climbs or falls, within one sector, before the objects are judged again.
    static constexpr float CLIMB_FOR_PASS = 30;
    /// A full pass takes about this many frames.
    static constexpr int PASS_FRAMES = 40;

    static Ref<SectorController> instance;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;

    /// Builds a grid over a map of that size (x wide, y deep), centred on the origin. The depth does not enter: the
    /// grid is square. A map narrower than one sector still gets one.
    void BuildGrid(Vec2 mapSize);
    /// Recomputes the count per side and the length from the map's width: at least one sector, which spans it.
    void SectorCount(float sectorLength);

    /// Files the object in the sector of its position, and switches it by distance once the player's sector is known.
    int AddObjectSector(const Ref<SectorObject>& object);
    void AddToUpdatableObjects(const Ref<SectorObject>& object);
    /// By world x and z. Beyond the far edges it gives the previous answer.
    int GetNumSector(Vec3 position);
    /// Chebyshev distance: diagonal neighbours are 1 apart.
    int GetDistance(int first, int second) const;

    /// Looks the player up, and starts a full pass when the player's sector, or height by more than a sector, changed.
    void CheckPlayer(Vec3 playerPosition);
    bool IsPassRunning() const { return passRunning; }

    int PlayerSector() const { return _playerSectorNum; }
    int SectorsPerSide() const { return _sectorCount; }
    int AllSectorCount() const { return _allSectorCount; }
    int SectorsPerFrame() const { return _oneTimeSectorsCheck; }
    float SectorLength() const { return _sectorLength; }
    const Sector& GetSector(int index) const { return _listSector.at(index); }

private:
    Routine TrackPlayer();
    Routine FullPass();
    void CheckSectorObject(SectorObject& object, int distance);
    void DinamicSectorsUpdate();
    void DrawGrid();

    float _sectorLength = SECTOR_LENGTH;
    Vec2 _mapSize;
    Vec2 origin;
    int _sectorCount = 0;
    int _allSectorCount = 0;
    std::vector<Sector> _listSector;
    std::vector<Ref<SectorObject>> _listUpdatableObjects;
    int _playerSectorNum = -1;
    Vec3 playerPos;
    float trackedHeight = 0;
    int _oneTimeSectorsCheck = 20;
    bool passRunning = false;
    int lastnum = 0;
};

/// Puts its object under the sector grid. It registers only in battle royale. A placeholder of a networked scene
/// object makes its real object when it is first switched on.
class SectorObject final : public Component, public ISceneObject {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Registers at once; the grid must exist.
    void AddItInSectorCtrl();

    int SceneObjectId() const override { return sceneObjectId; }
    void SetSceneObjectId(int id) override { sceneObjectId = id; }

    int distanceVision = 2; ///< In sectors.
    float high = 0; ///< World height when registered.
    bool isUpdateable = false;
    Ref<SceneObject> lodeObj; ///< Shown while the object is off.
    bool state = true;
    int currentSector = -1;
    Ref<SceneObject> ThisObject;
    bool isBuild = false; ///< Being placed by the local player; never registers.
    int numInList = -1; ///< The scene object whose real object is made on the first switch-on.
    bool needCreate = false;

    bool IsRegistered() const { return _addInCtrl; }
    /// Switches `ThisObject` and records it.
    void Switch(bool on);

private:
    void Register();

    bool _addInCtrl = false;
    int sceneObjectId = 0;
};

/// Kept with the scene for authoring; it does nothing in a match.
class SectorControllerEditor final : public Component {};
