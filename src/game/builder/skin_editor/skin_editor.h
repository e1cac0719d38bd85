#pragma once

#include "platform/render/texture.h"
#include "platform/scene/component.h"

class ColorPick;
class MeshRenderer;
class PaintCanvas;
class Texture;
struct Material;

namespace SkinEditor {

/// The painter of a custom skin: the slot's picture on a model whose parts each have a canvas. All parts share one
/// material, so one texture holds the whole skin.
class SkinEditorController final : public Component {
public:
    static inline Ref<SkinEditorController> Instance;

    void Describe(Fields& fields) override;
    void OnCreate() override { Init(); }

    /// Opens the slot that the preference "CustomSkin" names. A missing or unreadable picture opens the blank skin.
    void Init();
    void ApplyTexture(std::shared_ptr<Texture> texture);
    /// Stores the skin under the slot's key and sends the slot list.
    void Save();
    void Undo();
    /// The blank skin, with nothing left to undo.
    void Clear();
    /// Closes without saving.
    void Exit();
    /// 0 brush, 2 flood fill, 3 pipette.
    void SetDrawMode(int mode);
    void SetColor(Color color);
    void SetColorFromPipette();
    void ToggleNoise(bool on);
    void ActivatePainting(bool on);
    bool GetUndoEnabled() const;

    /// A new copy of the built-in blank skin.
    static std::shared_ptr<Texture> BlankSkin();

    Ref<SceneObject> skinEditor;
    std::vector<Ref<MeshRenderer>> body;
    std::vector<Ref<PaintCanvas>> bodyPaints;
    std::vector<Ref<ColorPick>> colorPicks;
    Ref<SceneObject> character;
    Color currentColor = Colors::white;
    std::string skinName;

private:
    std::shared_ptr<Material> skinMaterial; ///< Every part's: the painted picture lives here alone.
};

/// Opens the painter over the garage and puts the garage back when it closes.
class SkinEditorLoader final : public Component {
public:
    static inline Ref<SkinEditorLoader> Instance;
    /// While the painter is open.
    static inline bool loaded = false;

    void Describe(Fields& fields) override;
    void OnCreate() override { Instance = this; }
    void OnDestroy() override;

    /// The scene "SkinEditor" over the present one; the garage's interface, camera and sun go out of sight.
    static void LoadSkinEditor();
    static void CloseSkinEditor();

    Ref<SceneObject> uiRoot, mainCamera, directionLight;
    Color lastLight = Colors::white;

private:
    void Open();
    void Close();

    float lastIntensity = 1;
};

} // namespace SkinEditor
