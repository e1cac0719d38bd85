#pragma once

#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

#include <optional>

class Camera;
class MeshRenderer;

/// Paints the texture of its object's renderer where the pointer touches the object's mesh collider (which needs
/// texture coordinates). Several canvases may share one texture: each paints only where its own collider is hit, and
/// keeps its own undo steps. A press that lands on the interface paints nothing.
class PaintCanvas final : public Component {
public:
    enum class DrawMode {
        Brush = 0,
        Fill = 2, ///< Floods the touching texels of about the same colour.
        Pipette = 3, ///< Only reads the colour under the pointer.
    };

    void Describe(Fields& fields) override;
    void OnUpdate() override;
    void OnDisable() override;

    DrawMode Mode() const { return mode; }
    void SetMode(DrawMode value);

    /// The texture that is painted: the main texture of the renderer's material, or null.
    std::shared_ptr<Texture> Target() const;
    /// The texel under a texture coordinate; absent without a target.
    std::optional<PixelRect> TexelAt(Vec2 uv) const;
    /// Where the pointer at that screen pixel meets this canvas's collider.
    std::optional<Vec2> UvUnder(Vec2 screenPosition) const;

    /// What a press, or a stroke passing by, does at that texture coordinate in the present mode.
    void PaintAt(Vec2 uv);
    /// Ends the stroke that `PaintAt` calls belong to: the next call starts an undo step of its own.
    void EndStroke();

    bool UndoAvailable() const { return !history.empty() || !stroke.empty(); }
    /// Restores the texels of the last stroke.
    void Undo();
    /// Forgets the undo steps, for a target that was replaced or rewritten from outside.
    void Reinitialise();
    /// What the pipette read last; white before that.
    Color PickedColor() const { return picked; }
    /// Rises with every pipette read of any canvas, so that of canvases sharing a picture the latest can be told;
    /// 0 before this one's first.
    std::uint64_t PickedSerial() const { return pickedSerial; }

    Pixel paintColor{0, 0, 0, 255};
    bool noise = false; ///< Varies the brightness of each painted texel a little.
    bool mouseInput = true, touchInput = true;
    int brushSize = 1; ///< Texels across the square brush.
    float fillTolerance = 0.13f; ///< The largest difference of a channel, 0 to 1, that a fill still covers.
    float noiseAmount = 0.07f; ///< The largest change of brightness, 0 to 1.
    int undoSteps = 30;
    LayerMask layers = LayerMask::All(); ///< What rays from the pointer can hit; the nearest hit must be this object.
    Ref<Camera> camera; ///< Camera::Main() when absent.

private:
    struct Change {
        int index; ///< Texel, bottom row first.
        Pixel before;
    };

    void Follow();
    void PaintLine(Vec2 from, Vec2 to);
    void Brush(Texture& texture, int x, int y);
    void Fill(Texture& texture, int x, int y);
    void Put(Texture& texture, int x, int y);
    Pixel Painted(int index) const;

    DrawMode mode = DrawMode::Brush;
    Color picked = Colors::white;
    std::uint64_t pickedSerial = 0;
    std::vector<Change> stroke; ///< Of the stroke in progress; a texel appears once.
    std::vector<bool> touched; ///< By the stroke in progress, a flag a texel.
    std::vector<std::vector<Change>> history;
    std::weak_ptr<Texture> strokeTarget;
    std::optional<int> finger; ///< The touch that paints.
    Vec2 lastPosition;
    std::uint32_t noiseSeed = 0x9e3779b9u;
};

/// Hands its colour to its canvas each frame, as the canvas's paint colour.
class ColorPick final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

    Color color = Colors::white;
    Ref<PaintCanvas> canvas; ///< The one on the same object when absent.
};
