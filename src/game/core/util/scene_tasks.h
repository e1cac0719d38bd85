#pragma once

#include "platform/scene/action_list.h"
#include "platform/scene/component.h"

namespace Quellbrook {

/// Runs its actions once, some game seconds after it starts.
class DoAfterTime final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;

    ActionList doAction;
    Vec2 afterTime; ///< The delay is x; when y is not 0, a random one from x to y.
};

/// Creates an object from a template when it starts, locally or for the whole room.
class InstantiateObjectInGame final : public Component {
public:
    enum class InstantiateType { NETWORK, OFFLINE };
    enum class ConditionType { MASTER_CLIENT, NONE };
    enum class ParentType { PARENT_TO_THIS, NO_PARENT }; ///< NO_PARENT matters online only.

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnDestroy() override;

    void SpawnObject() { Spawn(instantiateType == InstantiateType::NETWORK); }
    void Spawn(bool online);

private:
    std::string objectToInstantiate; ///< The template's name.
    InstantiateType instantiateType = InstantiateType::NETWORK;
    ConditionType conditionType = ConditionType::MASTER_CLIENT;
    ParentType parentType = ParentType::PARENT_TO_THIS;
    bool destroyWithThis = false;
    Ref<SceneObject> _object;
};

} // namespace Quellbrook
