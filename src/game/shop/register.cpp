#include "platform/scene/component.h"

void RegisterShopComponents(ComponentRegistry& registry)
{
    // TODO(shop): list the components.
}
