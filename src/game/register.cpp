/*
 * Registers the platform's components, then passes one shared registry to the function of each
 * game folder. Those functions are declared here by hand, so a new folder needs both a declaration
 * and a call. With the declaration alone the program still builds, but the folder's components
 * stay unknown to templates.
 */
#include "game/register.h"

#include "platform/register.h"
#include "platform/scene/component.h"

// Each is in the register.cpp of its folder.
void RegisterBattleRoyaleComponents(ComponentRegistry& registry);
void RegisterBuilderComponents(ComponentRegistry& registry);
void RegisterCharacterComponents(ComponentRegistry& registry);
void RegisterCombatComponents(ComponentRegistry& registry);
void RegisterCoreComponents(ComponentRegistry& registry);
void RegisterMatchComponents(ComponentRegistry& registry);
void RegisterPlayerDataComponents(ComponentRegistry& registry);
void RegisterProgressionComponents(ComponentRegistry& registry);
void RegisterRewardsComponents(ComponentRegistry& registry);
void RegisterServicesComponents(ComponentRegistry& registry);
void RegisterShopComponents(ComponentRegistry& registry);
void RegisterSocialComponents(ComponentRegistry& registry);
void RegisterStoryComponents(ComponentRegistry& registry);
void RegisterUiComponents(ComponentRegistry& registry);

void RegisterGameComponents()
{
    RegisterPlatformComponents();
    // This must stay a reference: additions to a copy would never reach the shared registry.
    ComponentRegistry& registry = ComponentRegistry::Instance();
    RegisterBattleRoyaleComponents(registry);
    RegisterBuilderComponents(registry);
    RegisterCharacterComponents(registry);
    RegisterCombatComponents(registry);
    RegisterCoreComponents(registry);
    RegisterMatchComponents(registry);
    RegisterPlayerDataComponents(registry);
    RegisterProgressionComponents(registry);
    RegisterRewardsComponents(registry);
    RegisterServicesComponents(registry);
    RegisterShopComponents(registry);
    RegisterSocialComponents(registry);
    RegisterStoryComponents(registry);
    RegisterUiComponents(registry);
}
