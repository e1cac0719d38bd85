/*
 * Two components that act on start: one invokes a list of actions after a delay, the other spawns
 * an object from a template. SpawnObject is also registered as an action, so it can run again
 * later.
 */
#include "game/core/util/scene_tasks.h"

#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/core/util/waiting.h"
#include "platform/realtime/room_client.h"

namespace Quellbrook {

void DoAfterTime::Describe(Fields& fields)
{
    fields.Add("doAction", doAction);
    fields.Add("afterTime", afterTime);
}

void DoAfterTime::OnStart()
{
    // An afterTime of (2, 0) waits 2 seconds, while (2, 5) waits a random time between 2 and 5.
    const float delay = afterTime.y != 0 ? Random::Range(afterTime.x, afterTime.y) : afterTime.x;
    Run(PropManager::WaitWhile(delay, {this, [this] { doAction.Invoke(); }}));
}

void InstantiateObjectInGame::Describe(Fields& fields)
{
    fields.Add("objectToInstantiate", objectToInstantiate);
    fields.Add("instantiateType", instantiateType);
    fields.Add("conditionType", conditionType);
    fields.Add("parentType", parentType);
    fields.Add("destroyWithThis", destroyWithThis);
    fields.Action("SpawnObject", &InstantiateObjectInGame::SpawnObject);
}

void InstantiateObjectInGame::OnStart()
{
    // Under MASTER_CLIENT only the master spawns, so a room-wide object does not appear once per
    // client.
    if (conditionType == ConditionType::NONE || RoomClient::IsMaster())
        SpawnObject();
}

void InstantiateObjectInGame::Spawn(bool online)
{
    _object = online ? RoomClient::InstantiateForRoom(objectToInstantiate, Object().Position(), Object().Rotation())
                     : Instantiate(LoadTemplate(objectToInstantiate));
    if (!_object)
        return;
    TransformExtender::SetParentAndResetCoords(_object, &Object());
    // Offline the object stays a child whatever parentType says.
    if (parentType == ParentType::NO_PARENT && ModeController::isOnline)
        _object->SetParent({});
}

void InstantiateObjectInGame::OnDestroy()
{
    // _object holds the latest spawn, so earlier ones from repeated SpawnObject calls are not
    // destroyed here.
    if (destroyWithThis && _object)
        _object->Destroy();
}

} // namespace Quellbrook
