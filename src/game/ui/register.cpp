#include "platform/scene/component.h"

void RegisterUiComponents(ComponentRegistry& registry)
{
    // TODO(ui): list the components.
}
