#pragma once

#include "platform/scene/component.h"

class Label;
class TextureWidget;

/// The player's own map as a choice in the garage's mode selection: locked until it is finished, and in the
/// capture-point mode also without a capture point.
class BuilderSlotInChooseMode final : public Component {
public:
    static constexpr char noNameKey[] = "1050";
    static inline Ref<BuilderSlotInChooseMode> instance;

    void Describe(Fields& fields) override;
    void OnCreate() override;

    /// Again whenever a mode is chosen.
    void Init();
    void NotFinished();

    Ref<TextureWidget> texturePreview;
    Ref<SceneObject> notFinishedLabel, needLevelObject;
    Ref<Label> needLevelLabel, title;
};
