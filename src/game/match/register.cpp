#include "platform/scene/component.h"

void RegisterMatchComponents(ComponentRegistry& registry)
{
    // TODO(match): list the components.
}
