/*
 * Registers the skin editor's components with the given registry. CameraRotationController is
 * outside the SkinEditor namespace, so it is found without the using directive.
 */
#include "game/builder/skin_editor/camera_rotation.h"
#include "game/builder/skin_editor/skin_editor.h"
#include "game/builder/skin_editor/skin_editor_panels.h"

void RegisterSkinEditorComponents(ComponentRegistry& registry)
{
    using namespace SkinEditor;
    registry.Add<SkinEditorController, SkinEditorLoader, SkinEditorInterfaceController, SkinEditorPartsControl>();
    registry.Add<SkinEditorPipette, SkinEditorScale, SkinEditorSelectColor, SkinEditorDontPaintCollider>();
    registry.Add<CameraRotationController>();
}
