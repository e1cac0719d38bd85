/*
 * Splits the map into a square grid and switches registered objects on and off by their distance
 * in sectors from the local player. A SectorObject waits for the grid, then files itself in the
 * sector of its position. TrackPlayer polls the player: a new sector or a large change of height
 * starts FullPass, which judges the whole grid over many frames, while DinamicSectorsUpdate
 * refiles moving objects at each check. Both end in CheckSectorObject. BuildGrid must come before
 * lookups and registrations.
 */
#include "game/builder/sectors/sector_controller.h"

#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/core/dev/test_params.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/match/battle_controller.h"
#include "game/ui/minimap/minimap_controller.h"
#include "platform/render/lines.h"

#include <algorithm>
#include <cmath>

Ref<SectorController> SectorController::instance;

namespace {

/// Added to each side of the map, so that loot at its edge has a sector.
constexpr float mapMargin = 50;
constexpr float gridDrawHeight = 50;

bool IsPlayerFlying()
{
    using BattleRoyale::BattleRoyaleController;
    return BattleRoyaleController::IsPlayerFly() || BattleRoyaleController::IsPlayerInUfo();
}

} // namespace

void SectorController::Describe(Fields& fields) { fields.Add("sectorLength", _sectorLength); }

void SectorController::OnCreate()
{
    instance = this;
    BuildGrid(MinimapController::GetMapSize());
    Run(TrackPlayer(), "Tracking");
}

void SectorController::OnDestroy()
{
    // Another controller may have put itself here since, and its entry must stay.
    if (instance.Pointer() == this)
        instance = {};
}

// Sectors are stored column by column, so column i, row j has index i * _sectorCount + j, and
// GetNumSector relies on that order. A 100 wide map becomes a 150 wide grid from -75 to 75: five
// sectors of 30 a side, 25 in all. Rebuilding empties the sectors and does not file earlier
// objects again.
void SectorController::BuildGrid(Vec2 mapSize)
{
    _mapSize = mapSize + Vec2(mapMargin, mapMargin);
    origin = -_mapSize / 2.f;
    SectorCount(SECTOR_LENGTH);
    _listSector.clear();
    for (int i = 0; i < _sectorCount; ++i) {
        for (int j = 0; j < _sectorCount; ++j) {
            const Vec2 coordinate(static_cast<float>(i), static_cast<float>(j));
            _listSector.push_back({coordinate, origin + coordinate * _sectorLength, {}});
        }
    }
    if (TestParams::SectorDraw)
        DrawGrid();
    _allSectorCount = static_cast<int>(_listSector.size());
    // At least one a frame, or a small map's pass would never end.
    _oneTimeSectorsCheck = std::max(1, _allSectorCount / PASS_FRAMES);
    // No lookup gives -1, so the next CheckPlayer sees a change of sector and starts a pass.
    // lastnum returns to 0 because an index from a larger grid could lie outside this one.
    _playerSectorNum = -1;
    lastnum = 0;
}

// What the division leaves over is spread over the sectors: a width of 170 gives 5 sectors,
// stretched from 30 to 34. A width of 20 gives one sector of 20.
void SectorController::SectorCount(float sectorLength)
{
    const float width = _mapSize.x;
    _sectorLength = sectorLength;
    // A map narrower than a sector is one sector wide.
    _sectorCount = std::max(1, static_cast<int>(std::floor(width / sectorLength)));
    if (width > 0 && width != static_cast<float>(_sectorCount) * sectorLength)
        _sectorLength = width / static_cast<float>(_sectorCount);
}

// Three points a sector are enough for one running line: the step from the last point to the next
// row's corner draws the edge that both rows share.
void SectorController::DrawGrid()
{
    std::vector<Vec3> points;
    for (const Sector& sector : _listSector) {
        const Vec3 corner(sector._position.x, gridDrawHeight, sector._position.y);
        points.push_back(corner);
        points.push_back(corner + Vec3(_sectorLength, 0, 0));
        points.push_back(corner + Vec3(_sectorLength, 0, _sectorLength));
    }
    Object().GetOrAdd<LineRenderer>()->points = std::move(points);
}

// Tests upper edges alone, so a position below the grid's lower edge falls in the first column or
// row. In a 150 wide grid, x = 0 and z = 20 skip columns 0 and 1 (edges -45 and -15), stop at
// column 2 (edge 15) and step up to row 3 (edge 45): index 13.
int SectorController::GetNumSector(Vec3 position)
{
    for (int index = 0; index < _allSectorCount;) {
        const Sector& sector = _listSector[index];
        if (position.x < sector._position.x + _sectorLength) {
            if (position.z < sector._position.y + _sectorLength)
                return lastnum = index;
            ++index;
            if (index % _sectorCount == 0)
                break; // Beyond the far row of this column.
        } else {
            index = (index / _sectorCount + 1) * _sectorCount;
        }
    }
    return lastnum;
}

int SectorController::GetDistance(int first, int second) const
{
    const Vec2 a = _listSector.at(first)._coordinate, b = _listSector.at(second)._coordinate;
    return static_cast<int>(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)));
}

int SectorController::AddObjectSector(const Ref<SectorObject>& object)
{
    const int index = GetNumSector(object->ThisObject->Position());
    _listSector[index]._sectorObjects.push_back(object);
    // Before the first check the player's sector is -1; the object then keeps its state until a
    // pass judges it. This first switch goes by grid distance and leaves height to later passes.
    if (_playerSectorNum >= 0) {
        object->state = GetDistance(_playerSectorNum, index) <= object->distanceVision;
        object->ThisObject->SetActive(object->state);
    }
    return index;
}

void SectorController::AddToUpdatableObjects(const Ref<SectorObject>& object)
{
    _listUpdatableObjects.push_back(object);
}

Routine SectorController::TrackPlayer()
{
    for (;;) {
        co_await Seconds(PLAYER_CHECK_SECONDS);
        // A pass reads the player's sector and position across frames. Checks pause until it ends,
        // or parts of the grid would be judged against different places.
        if (GlobalVariables::myPlayer && !passRunning)
            CheckPlayer(GlobalVariables::myPlayer->Position());
    }
}

void SectorController::CheckPlayer(Vec3 playerPosition)
{
    // The tracked height is renewed when the limit is passed, not at each check, so a slow climb
    // adds up: from 0, checks at 12 and 24 start nothing and one at 36 does.
    const bool climbed = std::abs(playerPosition.y - trackedHeight) > CLIMB_FOR_PASS;
    if (climbed)
        trackedHeight = playerPosition.y;
    playerPos = playerPosition;
    const int sector = GetNumSector(playerPosition);
    if (sector != _playerSectorNum || climbed) {
        _playerSectorNum = sector;
        passRunning = true;
        Run(FullPass(), "Pass");
    }
    DinamicSectorsUpdate();
}

Routine SectorController::FullPass()
{
    // One slice of sectors a frame: 1225 sectors at 30 a frame take 41 frames.
    for (int first = 0; first < _allSectorCount; first += _oneTimeSectorsCheck) {
        if (first > 0)
            co_await EndOfFrame();
        const int end = std::min(_allSectorCount, first + _oneTimeSectorsCheck);
        for (int index = first; index < end; ++index) {
            const int distance = GetDistance(_playerSectorNum, index);
            std::erase_if(_listSector[index]._sectorObjects, [](const Ref<SectorObject>& object) { return !object; });
            // Loops over a copy, because switching an object on can create others, and a
            // registration in this sector would change the list under the loop.
            for (const Ref<SectorObject>& object : std::vector(_listSector[index]._sectorObjects))
                CheckSectorObject(*object, distance);
        }
    }
    passRunning = false;
}

// With distanceVision 2 and sectors of 30, an object is on up to 2 sectors away and less than 120
// above or below the player. For a flying player an isUpdateable object is on up to 4 sectors
// away, whatever its height.
void SectorController::CheckSectorObject(SectorObject& object, int distance)
{
    bool on = distance <= object.distanceVision
        && std::abs(playerPos.y - object.high) < _sectorLength * static_cast<float>(object.distanceVision) * 2;
    if (object.isUpdateable && distance <= 2 * object.distanceVision && IsPlayerFlying())
        on = true;
    if (on != object.state && object.ThisObject)
        object.Switch(on);
}

void SectorController::DinamicSectorsUpdate()
{
    std::erase_if(_listUpdatableObjects, [](const Ref<SectorObject>& object) { return !object; });
    for (const Ref<SectorObject>& object : _listUpdatableObjects) {
        const int index = GetNumSector(object->ThisObject->Position());
        if (index < 0 || index == object->currentSector)
            continue;
        // The object moves from the old list to the new one, so that a later pass meets it once,
        // at its present distance.
        _listSector[index]._sectorObjects.push_back(object);
        if (object->currentSector >= 0)
            std::erase(_listSector[object->currentSector]._sectorObjects, object);
        object->currentSector = index;
        CheckSectorObject(*object, GetDistance(_playerSectorNum, index));
    }
}

// SectorObject

void SectorObject::Describe(Fields& fields)
{
    fields.Add("distanceVision", distanceVision);
    fields.Add("isUpdateable", isUpdateable);
    fields.Add("lodeObj", lodeObj);
}

void SectorObject::OnStart()
{
    if (!ModeController::isBattleRoyale || _addInCtrl || isBuild)
        return;
    ThisObject = &Object();
    high = Object().Position().y;
    // The object is passed as a parameter because parameters are copied into the coroutine, while
    // captures would die with this temporary lambda.
    Run([](Ref<SectorObject> self) -> Routine {
        co_await Until([] { return static_cast<bool>(SectorController::instance); });
        // During the wait AddItInSectorCtrl may have registered the object, and a second
        // registration would file it twice.
        if (!self->_addInCtrl && !self->isBuild)
            self->Register();
    }(this));
}

void SectorObject::AddItInSectorCtrl()
{
    if (!ModeController::isBattleRoyale || _addInCtrl || !SectorController::instance)
        return;
    ThisObject = &Object();
    high = Object().Position().y;
    Register();
}

void SectorObject::Register()
{
    // Set first, as AddObjectSector may switch the object at once, and whatever that sets off must
    // find it registered.
    _addInCtrl = true;
    currentSector = SectorController::instance->AddObjectSector(this);
    if (isUpdateable)
        SectorController::instance->AddToUpdatableObjects(this);
}

void SectorObject::Switch(bool on)
{
    state = on;
    ThisObject->SetActive(on);
}

void SectorObject::OnEnable()
{
    if (needCreate) {
        // Cleared before the call, so that being enabled again during the creation does not make a
        // second object.
        needCreate = false;
        if (const Ref<SceneObjectInstantiater> instantiater = SceneObjectInstantiater::Instance())
            instantiater->CreateObject(numInList, &Object());
    }
    if (lodeObj)
        lodeObj->SetActive(false);
    // Keeps the flag right when something other than Switch turns the object on; CheckSectorObject
    // skips objects whose flag already matches.
    state = true;
}

void SectorObject::OnDisable()
{
    if (lodeObj && (BattleController::IsBattleActive() || BattleRoyale::BattleRoyaleController::isObserve))
        lodeObj->SetActive(true);
    state = false;
}
