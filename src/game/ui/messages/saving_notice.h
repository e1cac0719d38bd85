#pragma once

#include "platform/scene/world.h"

/// Tells the player that nothing more is saved on this device, once each time saving there begins to fail, as on a
/// full disk: in the scene's message banner, as soon as a scene with one has loaded.
class SavingNotice final : public System {
public:
    /// From now on, in the current world.
    static void Watch();

    void OnPhase(Phase phase) override;

    static constexpr float shownSeconds = 8; ///< Real time.

private:
    int told = 0; ///< Of the preferences' times of trouble.
};
