#pragma once

#include "platform/scene/component.h"

class Label;

/// The banner that slides in with a short message. Reach it through PropManager::SendGlobalMessage.
class GlobalMessage final : public Component {
public:
    static inline Ref<GlobalMessage> instance;

    /// Replaces a message that is still showing. `time` is in real seconds.
    void ShowMessage(std::string text, float time);

    void Describe(Fields& fields) override;
    void OnEnable() override { instance = this; }
    /// Another banner of the scene takes over, as when a battle's overlay goes and the scene's own stays.
    void OnDisable() override;
    void OnStart() override;

private:
    static constexpr float timeMove = 0.3f;

    Routine SlideOutAfter(float time);
    void Hide();

    Vec3 startPos{0.f, 260.f, 0.f}, finishPos{0.f, 153.f, 0.f};
    Ref<SceneObject> canvas, frame;
    Ref<Label> texLabel;
    RoutineHandle started;
};
