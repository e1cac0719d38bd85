#include "game/services/social/connection_panels.h"

void RegisterServicesComponents(ComponentRegistry& registry)
{
    registry.Add<ConnectionDependedObject, ConnectionCheckForPanelsActivity, SorvaniSpriteColor>();
}
