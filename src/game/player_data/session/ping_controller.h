#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

class Label;

namespace DataTransfer {

/// Watches whether the name in the setting "connectivityHost" resolves. While it does not, the session socket is closed
/// and a window says so.
class PingController final : public Component {
public:
    static inline Event<> DisconnectEvent;

    void OnStart() override { checking = Run(Watch()); }
    void OnDestroy() override;

    /// Declares the connection lost.
    void Stop();
    /// Declares it back.
    void Restore();

private:
    Routine Watch();
    Routine Retry();
    void ShowWindow();

    RoutineHandle checking, dots;
    Ref<SceneObject> _windowMessage;
};

} // namespace DataTransfer
