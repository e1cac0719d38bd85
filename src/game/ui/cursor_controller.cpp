/*
 * Gathers the reasons for a free cursor and locks it when none is left. Events, menus and panels
 * change the shared state through `Change`, which reapplies the result at once. The controller
 * also reapplies it every frame, as some conditions change without a call.
 */
#include "game/ui/cursor_controller.h"

#include "game/character/emotions/emotions.h"
#include "game/core/events.h"
#include "game/core/util/extenders.h"
#include "game/core/util/interface_helpers.h"
#include "game/match/battle_controller.h"
#include "platform/input/input.h"
#include "platform/scene/scenes.h"

#include <array>

namespace {

struct Flags {
    bool isSpecialMap = false, isNeedCursor = false, isDead = false, isMatchEnd = false;
    int menuCount = 0;
} flags;

// Kept outside `flags` so that `CheckScene` does not clear it. Otherwise a panel that was already
// enabled would be forgotten, and disabling it would take the count to -1.
int panelsNeedingCursor = 0;
Ref<CursorController> controller;

template <class T>
void Change(T& flag, T value)
{
    flag = value;
    CursorController::ChangeState();
}

} // namespace

void CursorController::PlayerDead() { Change(flags.isDead, true); }
void CursorController::PlayerRespawned() { Change(flags.isDead, false); }
void CursorController::ShowMenu() { Change(flags.menuCount, flags.menuCount + 1); }
// Stops at 0, because `CheckScene` may have cleared the count while a menu was still open.
void CursorController::CloseMenu() { Change(flags.menuCount, std::max(flags.menuCount - 1, 0)); }
void CursorController::MatchEnd() { Change(flags.isMatchEnd, true); }
// One flag, not a count: a single `LockCursor` undoes any number of these calls.
void CursorController::UnlockCursor() { Change(flags.isNeedCursor, true); }
void CursorController::LockCursor() { Change(flags.isNeedCursor, false); }

void CursorController::CheckScene(std::string_view scene)
{
    constexpr std::array withFreeCursor{
        "GaragePlayer", "FirstStart", "DevConsole", "KickScene", "App", "PrivacyPolicy"};
    // Assigns a whole new `Flags`, so the members not named here return to their defaults.
    Change(flags, {.isSpecialMap = ListExtender::Contains(withFreeCursor, scene)});
}

bool CursorController::isMenu()
{
    return (flags.menuCount > 0 || !BattleController::IsBattleActive()) && Scenes::ActiveName() != "Training";
}

bool CursorController::IsNone()
{
    // `isMenu` is false throughout the "Training" scene, so open menus are counted here again to
    // free the cursor there too.
    const bool overPanel = flags.menuCount > 0 || panelsNeedingCursor > 0;
    return flags.isSpecialMap || isMenu() || flags.isMatchEnd || flags.isDead || flags.isNeedCursor || overPanel;
}

void CursorController::ChangeState()
{
    if (controller && !PropManager::IsMobilePlatform())
        Cursor::SetLocked(!IsNone());
}

void CursorController::OnCreate()
{
    // Must be set before `CheckScene`, since `ChangeState` does nothing without a controller.
    controller = this;
    CheckScene(Scenes::ActiveName());
    PlayerEmotionController::onEmotionStart.Subscribe(this, UnlockCursor);
    PlayerEmotionController::onEmotionEnd.Subscribe(this, LockCursor);
    // A death cuts an emotion short without an end.
    Events::onMyPlayerDeath.Subscribe(this, LockCursor);
}

void CursorController::OnDestroy()
{
    controller = nullptr;
    // Released directly, because `ChangeState` no longer acts once the controller is gone.
    Cursor::SetLocked(false);
}

void NeedsCursor::OnEnable() { Change(panelsNeedingCursor, panelsNeedingCursor + 1); }
void NeedsCursor::OnDisable() { Change(panelsNeedingCursor, panelsNeedingCursor - 1); }
