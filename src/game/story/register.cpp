#include "platform/scene/component.h"

void RegisterStoryComponents(ComponentRegistry& registry)
{
    // TODO(story): list the components.
}
