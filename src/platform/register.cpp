/*
 * Fills the one component registry by handing it to the register function of each folder in turn.
 * These functions are declared here and not in headers, so a new folder needs both a declaration
 * and a call: with the declaration alone everything still compiles, but that function never runs
 * from here.
 */
#include "platform/register.h"

#include "platform/scene/component.h"

// Each is in the register.cpp of its folder.
void RegisterAnimationComponents(ComponentRegistry& registry);
void RegisterAudioComponents(ComponentRegistry& registry);
void RegisterNavigationComponents(ComponentRegistry& registry);
void RegisterPaintingComponents(ComponentRegistry& registry);
void RegisterPhysicsComponents(ComponentRegistry& registry);
void RegisterRealtimeComponents(ComponentRegistry& registry);
void RegisterRenderComponents(ComponentRegistry& registry);
void RegisterSdkComponents(ComponentRegistry& registry);
void RegisterWidgetsComponents(ComponentRegistry& registry);

void RegisterPlatformComponents()
{
    ComponentRegistry& registry = ComponentRegistry::Instance();
    RegisterAnimationComponents(registry);
    RegisterAudioComponents(registry);
    RegisterNavigationComponents(registry);
    RegisterPaintingComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterRealtimeComponents(registry);
    RegisterRenderComponents(registry);
    RegisterSdkComponents(registry);
    RegisterWidgetsComponents(registry);
}
