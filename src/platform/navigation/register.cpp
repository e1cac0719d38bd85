/*
 * Makes the navigation agent known to the component registry.
 */
#include "platform/navigation/navigation_agent.h"

void RegisterNavigationComponents(ComponentRegistry& registry) { registry.Add<NavigationAgent>(); }
