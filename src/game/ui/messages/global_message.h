#pragma once

#include "platform/scene/component.h"

class Label;

/// The banner that slides in with a short message. Reach it through PropManager::SendGlobalMessage.
class GlobalMessage final : public Component {
public:
    static inline Ref<GlobalMessage> instance;

    /// Replaces a message that is still showing. `time` is in real seconds.
    void ShowMessage(std::string text, float time);

    /// A panel that fills the screen with its title, headers and cards (a battle's or a mission's result) asks the
    /// banner to rest, slimmer, along the top edge of the screen while it is open: those panels leave that strip
    /// free at every shape. Calls nest.
    static void KeepOffPanel(bool keep);

    void Describe(Fields& fields) override;
    void OnEnable() override { instance = this; }
    /// Another banner of the scene takes over, as when a battle's overlay goes and the scene's own stays.
    void OnDisable() override;
    void OnStart() override;

private:
    static constexpr float timeMove = 0.3f;

    /// The banner's rest, as `finishPos`, while a panel is kept clear: its middle 34 units below the top of the
    /// screen, so that at `slimScale` it takes the top 66 units.
    static constexpr float aboveTitleY = 174.f;
    static constexpr float slimScale = 0.75f;
    static inline int panelsShown = 0;

    Vec3 ShownPos() const;
    Vec3 ShownScale() const;
    Routine SlideOutAfter(float time);
    void Hide();

    Vec3 startPos{0.f, 260.f, 0.f}, finishPos{0.f, 153.f, 0.f};
    Ref<SceneObject> canvas, frame;
    Ref<Label> texLabel;
    RoutineHandle started;
};

/// Keeps the message banner off its panel while the panel is open (see `GlobalMessage::KeepOffPanel`), for result
/// panels that have no code of their own for it.
class KeepMessageOff final : public Component {
public:
    void OnEnable() override { GlobalMessage::KeepOffPanel(true); }
    void OnDisable() override { GlobalMessage::KeepOffPanel(false); }
};
