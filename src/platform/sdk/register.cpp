/*
 * Adds the placard to the component types of the registry passed in.
 */
#include "platform/sdk/placard.h"

void RegisterSdkComponents(ComponentRegistry& registry) { registry.Add<Placard>(); }
