#include "platform/scene/component.h"

void RegisterCombatComponents(ComponentRegistry& registry)
{
    // TODO(combat): list the components.
}
