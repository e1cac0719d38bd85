#pragma once

#include "platform/scene/component.h"

/// Decides whether the mouse cursor is captured for looking around. Every battle scene has one, in its HUD; without
/// one, and on a touch screen, the cursor is free.
class CursorController final : public Component {
public:
    static void PlayerDead();
    static void PlayerRespawned();
    /// Menus and popups count themselves; any other panel takes a `NeedsCursor`.
    static void ShowMenu();
    static void CloseMenu();
    static void MatchEnd();
    static void UnlockCursor();
    static void LockCursor();
    /// Forgets everything that the last scene asked for.
    static void CheckScene(std::string_view scene);

    static bool isMenu();
    /// The cursor should be free.
    static bool IsNone();
    static void ChangeState();

    void OnCreate() override;
    /// A battle starts and ends without telling the cursor.
    void OnLateUpdate() override { ChangeState(); }
    void OnDestroy() override;
};

/// Keeps the cursor free while it is enabled.
class NeedsCursor final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

/// Marks the cursor's object in the browser editions.
class CursorForWeb final : public Component {};
