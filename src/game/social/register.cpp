#include "platform/scene/component.h"

void RegisterSocialComponents(ComponentRegistry& registry)
{
    // TODO(social): list the components.
}
