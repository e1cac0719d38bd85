#include "platform/scene/component.h"

void RegisterBuilderComponents(ComponentRegistry& registry)
{
    // TODO(builder): list the components.
}
