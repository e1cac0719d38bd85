#include "platform/scene/component.h"

void RegisterServicesComponents(ComponentRegistry& registry)
{
    // TODO(services): list the components.
}
