#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace UI {

/// The overlay that any feature shows while it waits. Of its three faces, each call sets its own and hides the others.
/// Without an overlay in the scene, or once its between-scenes face is gone with the scene, the calls only log.
class LoadingMenuController final : public Component {
public:
    static inline Ref<LoadingMenuController> Instance;

    /// A busy sign over the current screen. While it shows, the exit key closes no menu.
    static void SetLoadingInOneScene(bool state, bool buttonCancel = false, Callback<> onCancel = {});
    /// The full loading screen before another scene.
    static void SetLoadingBetweenScenes(bool state, bool tips = false, bool showMode = false);
    static void SetLoadingReconnect(bool state, bool buttonCancel = false);

    void OnCancel() { _onCancelAction(); }

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;

private:
    static bool IsUsable();
    void ShowOnly(Ref<SceneObject> face, bool state) const;

    Ref<SceneObject> LoadingInOneScene, LoadingBetweenScenes, LoadingReconnect;
    Ref<SceneObject> CancelLoading, CancelLoadingReconnect, LoadingTips, modeLabel;
    Callback<> _onCancelAction;
};

} // namespace UI
