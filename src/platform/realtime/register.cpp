/*
 * Adds `NetworkView` to the registry that the caller hands in.
 */
#include "platform/realtime/network_view.h"

void RegisterRealtimeComponents(ComponentRegistry& registry) { registry.Add<NetworkView>(); }
