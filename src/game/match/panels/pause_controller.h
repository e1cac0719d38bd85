#pragma once

#include "platform/scene/component.h"

/// Opens the pause menu, and freezes an offline battle while any menu is open.
class PauseController final : public Component {
public:
    static inline Ref<PauseController> Instance;
    static inline bool IsPaused = false; ///< Never so online.

    static void Pause();
    static void UnPause();

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    Routine OpenPauseMenu();

    // The press that closes a menu or the chat must not open the pause menu when it is released.
    bool wasFree = false, keyIsOurs = false;
};

/// A view of the whole map, which takes over when the match ends.
class OverviewCamera final : public Component {
public:
    void OnStart() override;
};
