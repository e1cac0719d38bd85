/*
 * Opens the pause menu by key, stops time in offline modes, and shows the overview camera when a
 * match completes. A key counts only if it was pressed while no menu or text entry was open, and
 * the menu opens on its release. For this OnLateUpdate leaves a note for the next frame's
 * OnUpdate.
 */
#include "game/match/panels/pause_controller.h"

#include "game/character/input/key_input_keeper.h"
#include "game/character/view/name_tags.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/match/battle_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/menus/menu_events.h"
#include "platform/input/input.h"
#include "platform/scene/time.h"

void PauseController::OnCreate()
{
    Instance = this;
    IsPaused = false;
}

void PauseController::OnUpdate()
{
    if (MenuController::OpenedMenuCount() > 0 || ModeController::isBuilderMode || Input::IsTextEntryOn()) {
        // A press made before a menu opened is forgotten, so its release does nothing later.
        keyIsOurs = false;
        return;
    }
    const KeyCode menuKey = KeyInputKeeper::GetKeyCode("Menu");
    // wasFree describes the end of the last frame. If Escape has just closed a menu, none is open
    // now, yet that press must not open the pause menu.
    if (wasFree && (Input::KeyDown(menuKey) || Input::KeyDown(KeyCode::Escape)))
        keyIsOurs = true;
    if (keyIsOurs && (Input::KeyUp(menuKey) || Input::KeyUp(KeyCode::Escape)) && BattleController::IsBattleActive())
        Run(OpenPauseMenu());
}

void PauseController::OnLateUpdate() { wasFree = MenuController::OpenedMenuCount() == 0 && !Input::IsTextEntryOn(); }

Routine PauseController::OpenPauseMenu()
{
    co_await EndOfFrame();
    MenuEvents::OpenMenuEvent(MenuType::Pause);
}

void PauseController::Pause()
{
    // An online match goes on for the others, so there only the name tags are hidden.
    if (!ModeController::isOnline) {
        Time::SetScale(0);
        IsPaused = true;
    }
    if (ChangeCameraNames::instance)
        ChangeCameraNames::instance->ActiveOnGUINames(false);
}

void PauseController::UnPause()
{
    if (!ModeController::isOnline) {
        Time::SetScale(1);
        IsPaused = false;
    }
    if (ChangeCameraNames::instance)
        ChangeCameraNames::instance->ActiveOnGUINames(true);
}

void OverviewCamera::OnStart()
{
    // Subscribed before the object switches itself off, because this handler is what switches it
    // on again.
    Events::OnMatchCompleted.Subscribe(this, [this] { Object().SetActive(true); });
    Object().SetActive(false);
}
