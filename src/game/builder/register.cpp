/*
 * Enters the builder's component types in the registry and then passes the same registry to the
 * two editor functions, so one call to RegisterBuilderComponents covers all three groups.
 */
#include "game/builder/in_match/build_in_game_controller.h"
#include "game/builder/in_match/build_in_game_damage.h"
#include "game/builder/in_match/build_in_game_element.h"
#include "game/builder/modules/craft_panel.h"
#include "game/builder/modules/dont_build_here.h"
#include "game/builder/objects/scene_object_instantiater.h"
#include "game/builder/rooms/custom_map_object_instantiator.h"
#include "game/builder/rooms/network_builder_controller.h"
#include "game/builder/sectors/sector_controller.h"
#include "platform/scene/component.h"

// Both functions are declared here and not through a header, so a changed parameter list in a
// definition shows up when linking, not when this code is compiled.
void RegisterBuilderEditorComponents(ComponentRegistry& registry);
void RegisterSkinEditorComponents(ComponentRegistry& registry);

void RegisterBuilderComponents(ComponentRegistry& registry)
{
    registry.Add<SceneObjectInstantiater, SceneObjectEditor, SectorController, SectorObject, SectorControllerEditor,
        BuildInGameController, BuildModeButton, BuildInGameDamage, BuildInGameElement, CustomMapObjectInstantiator,
        NetworkBuilderController, MapCraft::ElementPreviewSlot, MapCraft::BuildInGamePreviewSlot, MapCraft::CraftPanel,
        MapCraft::BuyBuildInGameModules, MapCraft::CraftShopPanel, MapCraft::CraftInfoPopupHandler,
        MapCraft::ResourcePool, MapCraft::ResourceSlot, MapCraft::DontBuildHere, CraftMainPanel>();
    RegisterBuilderEditorComponents(registry);
    RegisterSkinEditorComponents(registry);
}
