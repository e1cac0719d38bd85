#pragma once

#include "platform/scene/component.h"

class Label;

/// The banner that slides in with a short message. Reach it through PropManager::SendGlobalMessage.
class GlobalMessage final : public Component {
public:
    static inline Ref<GlobalMessage> instance;

    /// Replaces a message that is still showing. `time` is in real seconds.
    void ShowMessage(std::string text, float time);

    /// A panel with its own title at the top of the screen (a battle's result) asks the banner to show beneath it
    /// while the panel is open; calls nest.
    static void KeepBelowTitle(bool keep);

    void Describe(Fields& fields) override;
    void OnEnable() override { instance = this; }
    /// Another banner of the scene takes over, as when a battle's overlay goes and the scene's own stays.
    void OnDisable() override;
    void OnStart() override;

private:
    static constexpr float timeMove = 0.3f;

    /// The height of the banner's rest, as `finishPos`, while a title is kept clear: beneath the title, unless the
    /// scene has it rest lower still.
    static constexpr float belowTitleY = 37.f;
    static inline int titlesShown = 0;

    Vec3 ShownPos() const;
    Routine SlideOutAfter(float time);
    void Hide();

    Vec3 startPos{0.f, 260.f, 0.f}, finishPos{0.f, 153.f, 0.f};
    Ref<SceneObject> canvas, frame;
    Ref<Label> texLabel;
    RoutineHandle started;
};
