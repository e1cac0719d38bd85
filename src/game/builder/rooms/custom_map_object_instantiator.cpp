/*
 * Mirrors the objects of a custom map in two room strings, one of created records and one of
 * destroyed ids, so that a client starting later can rebuild them. OnCreate reads both strings;
 * after that, builds and destroys update the local lists. The building client writes the created
 * list itself, while after a destroy the master writes both.
 */
#include "game/builder/rooms/custom_map_object_instantiator.h"

#include "game/core/util/net_properties.h"
#include "platform/base/math.h"
#include "platform/base/record.h"
#include "platform/realtime/room_client.h"

#include <algorithm>
#include <cmath>

namespace {

CustomMapObjectInstantiator* Current()
{
    // Null when there is no instantiater or it is of another class; the limit then does not apply
    // and no id counts as destroyed.
    return dynamic_cast<CustomMapObjectInstantiator*>(SceneObjectInstantiater::Instance().Pointer());
}

/// Whole degrees from 0 to 359; the fraction is cut off.
int WholeDegrees(float yaw)
{
    const double turned = std::fmod(static_cast<double>(yaw), 360.0);
    // -90 gives 270 and 725.9 gives 5. The last remainder catches a tiny negative angle, which
    // rounds to 360 when 360 is added.
    return TruncateToInt(turned < 0 ? turned + 360 : turned) % 360;
}

} // namespace

void CustomMapObjectInstantiator::DataForUpdate::Describe(RecordFields& fields)
{
    fields.Add("posX", posX).Add("posY", posY).Add("posZ", posZ).Add("rot", rot);
    fields.Add("elementId", elementId).Add("id", id).Add("typeObject", typeObject);
}

bool CustomMapObjectInstantiator::CheckElementsLimit()
{
    const CustomMapObjectInstantiator* objects = Current();
    return !objects || objects->_listCreatedObjects.size() < static_cast<std::size_t>(MAX_CREATED_COUNT);
}

bool CustomMapObjectInstantiator::IsObjectDestroyed(int id)
{
    const CustomMapObjectInstantiator* objects = Current();
    return objects && std::ranges::count(objects->_listDestroyedMapObjects, id) > 0;
}

std::vector<CustomMapObjectInstantiator::DataForUpdate> CustomMapObjectInstantiator::ReadCreated(std::string_view json)
{
    return TryFromJson<std::vector<DataForUpdate>>(json).value_or(std::vector<DataForUpdate>{});
}

std::vector<int> CustomMapObjectInstantiator::ReadDestroyed(std::string_view json)
{
    std::vector<int> ids = TryFromJson<std::vector<int>>(json).value_or(std::vector<int>{});
    std::vector<int> unique;
    for (const int id : ids) {
        // Keeps the first of each id in order: 4, 4, 9 becomes 4, 9.
        if (std::ranges::count(unique, id) == 0)
            unique.push_back(id);
    }
    return unique;
}

CustomMapObjectInstantiator::DataForUpdate CustomMapObjectInstantiator::Record(
    Vec3 position, float yaw, int elementId, int id, int kind)
{
    const auto twoDecimals = [](float value) { return static_cast<float>(Round(value, 2)); };
    return {twoDecimals(position.x), twoDecimals(position.y), twoDecimals(position.z), WholeDegrees(yaw), elementId, id,
        kind};
}

void CustomMapObjectInstantiator::OnCreate()
{
    // Must come first: it sets the current instance, through which IsObjectDestroyed finds the
    // list that Rebuild fills.
    SceneObjectInstantiater::OnCreate();
    Rebuild();
}

void CustomMapObjectInstantiator::Rebuild()
{
    // Read before the created records, which are checked against it.
    _listDestroyedMapObjects = ReadDestroyed(PropManager::GetRoomString(PHOTON_OBJ_DELETED));
    for (const int id : _listDestroyedMapObjects)
        NoteUsedId(id);
    for (const DataForUpdate& record : ReadCreated(PropManager::GetRoomString(PHOTON_OBJ_CREATED))) {
        if (IsObjectDestroyed(record.id))
            continue;
        CreateOnOthers({record.posX, record.posY, record.posZ}, Quat::Euler({0, static_cast<float>(record.rot), 0}),
            record.elementId, record.id, record.typeObject, std::nullopt);
    }
}

void CustomMapObjectInstantiator::AddInSceneObjList(int elementId, Ref<::SceneObject> object)
{
    const int id = RegisterBuilt(elementId, object);
    _listCreatedObjects.push_back(
        Record(object->Position(), object->LocalEuler().y, elementId, id, static_cast<int>(TYPEOBJECT::BUILD)));
    PropManager::SetRoomString(PHOTON_OBJ_CREATED, ToJson(_listCreatedObjects));
}

void CustomMapObjectInstantiator::CreateOnOthers(
    Vec3 position, Quat rotation, int elementId, int id, int kind, std::optional<std::vector<int>> resources)
{
    // A dropped request must not enter the list, or it would be written to the room.
    if (!BaseCreateOnOthers(position, rotation, elementId, id, kind, std::move(resources)))
        return;
    // Replaces an older record of the same id, so a repeated call leaves one.
    std::erase_if(_listCreatedObjects, [id](const DataForUpdate& record) { return record.id == id; });
    _listCreatedObjects.push_back(Record(position, rotation.ToEuler().y, elementId, id, kind));
}

void CustomMapObjectInstantiator::DestroyOnOthers(int id)
{
    std::erase_if(_listCreatedObjects, [id](const DataForUpdate& record) { return record.id == id; });
    if (std::ranges::count(_listDestroyedMapObjects, id) == 0)
        _listDestroyedMapObjects.push_back(id);
    // Each client that handles the call updates its lists, but one writer is enough for the room.
    if (RoomClient::IsMaster()) {
        PropManager::SetRoomStrings(
            {PHOTON_OBJ_CREATED, PHOTON_OBJ_DELETED}, {ToJson(_listCreatedObjects), ToJson(_listDestroyedMapObjects)});
    }
    BaseDestroyOnOthers(id);
}
