#include "platform/scene/component.h"

void RegisterCharacterComponents(ComponentRegistry& registry)
{
    // TODO(character): list the components.
}
