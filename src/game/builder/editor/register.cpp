/*
 * Makes the map editor's component types known to the component registry in three groups: the
 * build elements with their controls, the controllers with the ground, the budget and the camera,
 * and the interface slots.
 */
#include "game/builder/editor/bindings.h"
#include "game/builder/editor/build_element.h"
#include "game/builder/editor/builder_controller.h"
#include "game/builder/editor/builder_interface.h"
#include "game/builder/editor/builder_slot_in_choose_mode.h"
#include "game/builder/editor/terrain_controller.h"
#include "game/builder/editor/touch_camera.h"

void RegisterBuilderEditorComponents(ComponentRegistry& registry)
{
    registry
        .Add<BuildElement, BuildElementsController, CrossCollider, BindingsOnElement, MagneteButton, ControlElement>();
    registry.Add<BuilderController, BuilderPopups, NameOfMap, TerrainController, FillabilityIndicator,
        FinishBuildController, RenderPreviewMap, TouchCamera>();
    // BuilderSlotInChooseMode appears in the garage's mode selection, but is registered here along
    // with the editor's interface.
    registry.Add<BuilderInterfaceController, SlotBuilder, SlotBuilderElements, SlotBuilderTerrain, ButtonCreateSlots,
        SelectCancelInInterface, BuilderSlotInChooseMode>();
}
