/*
 * Components that react to touches or prepare objects of a scene, from clickable world objects and
 * shop items that shrink at the screen's edges to small helpers for templates, text lines and
 * camera blocking. ClickableObject finds its touches itself by casting rays every frame, while the
 * widget ones are told of presses. Some state is shared beyond one object: the shop items use one
 * static camera, and the destroy list is global.
 */
#include "game/ui/widgets/clickables.h"

#include "game/builder/editor/touch_camera.h"
#include "game/character/view/camera_controller.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/interface_helpers.h"
#include "game/core/util/scene_helpers.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/animation/animator.h"
#include "platform/base/text.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

void ClickableObject::Describe(Fields& fields)
{
    fields.Add("onlyIfAllWindowsClosed", onlyIfAllWindowsClosed);
    fields.Add("onClickPeriod", onClickPeriod);
    fields.Add("onPressDown", onPressDown);
    fields.Add("onPressUp", onPressUp);
    fields.Add("onClick", onClick);
}

void ClickableObject::OnUpdate()
{
    // Counted down even while a window covers the object. With a period of 0.3, a release after
    // 0.25 seconds leaves 0.05 and is a click; after 0.35 it is not.
    clickTimeLeft -= Time::Delta();
    const bool covered = MenuController::OpenedMenuCount() > 0 || Scripts::UI::PopupWindowsController::AnyPopupOpened();
    if (onlyIfAllWindowsClosed && covered)
        return;
    if (IsTouched(TouchPhase::Began)) {
        Log::Info("Button down");
        clickTimeLeft = onClickPeriod;
        onPressDown.Invoke();
    }
    if (!IsTouched(TouchPhase::Ended))
        return;
    Log::Info("Button up");
    onPressUp.Invoke();
    // Zeroing the time lets one press give one click at most. A finger that went down elsewhere
    // and lifts here raises onPressUp alone.
    if (std::exchange(clickTimeLeft, 0) > 0) {
        Log::Info("Clicked");
        onClick.Invoke();
    }
}

bool ClickableObject::IsTouched(TouchPhase phase) const
{
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase != phase || !Camera::Main())
            continue;
        const auto hit = Physics::CastRay(Camera::Main()->ScreenRay(touch.position), 1000, LayerMask::Of(0));
        // The object hit must be this very one, so another on the same layer that stops the ray
        // first shields it.
        return hit && hit->object.Pointer() == &Object();
    }
    return false;
}

void ClickableByNGUI::Describe(Fields& fields)
{
    fields.Add("animTrigger", animTrigger);
    fields.Add("animOpened", animOpened);
    fields.Add("eventToCall", eventToCall);
}

void ClickableByNGUI::OnPress(bool pressed)
{
    if (!pressed)
        return;
    if (animOpened)
        Get<Animator>()->SetBool("opened", true);
    // "None" is the mark for no trigger. With `animOpened` off as well, no animator is needed.
    if (animTrigger != "None")
        Get<Animator>()->SetTrigger(animTrigger);
    eventToCall.Invoke();
}

void HideObjectShop::Describe(Fields& fields)
{
    fields.Add("defaultCamera", defaultCamera);
    fields.Add("leftEdge", leftEdge);
    fields.Add("rightEdge", rightEdge);
}

void HideObjectShop::OnLateUpdate()
{
    constexpr float fadeWidth = 0.04f;
    if (!cameraConvert)
        cameraConvert = defaultCamera ? defaultCamera : Camera::Main();
    if (!cameraConvert)
        return;
    const float x = cameraConvert->WorldToViewport(Object().Position()).x;
    // The distance to the nearer line, negative outside. With `leftEdge` 0.2 and an aspect of 2
    // the left line lies at 0.1; at x 0.08 the distance is -0.02 and the object has half its size,
    // and at 0.06 none.
    const float inside = std::min(x - leftEdge / Screen::Aspect(), 1 - (1 - rightEdge) / Screen::Aspect() - x);
    Object().SetLocalScale(Vec3(myScale * Clamp01(1 + inside / fadeWidth)));
}

void PrefabInstantiator::Describe(Fields& fields) { fields.Add("PrefabPath", PrefabPath); }

void PrefabInstantiator::OnCreate() { PropManager::InstantiateGO(PrefabPath, &Object()); }

void AddToListDestroy::OnStart() { GlobalVariables::listDestroy.push_back(&Object()); }

void ClearToListDestroy::OnStart() { GlobalVariables::listDestroy.clear(); }

const std::string& GetLineFromString::DoGetLineFromString(const std::optional<std::string>& theString, int index)
{
    if (!theString) {
        Log::Warning("String not defined");
        return storeString;
    }
    const std::vector<std::string> lines = Split(*theString, '\n');
    if (const std::size_t line = index == -1 ? lines.size() - 1 : static_cast<std::size_t>(index); line < lines.size())
        storeString = lines[line];
    return storeString;
}

void GetLineFromString::Describe(Fields& fields) { fields.Add("storeString", storeString); }

void PanBlock::OnCreate()
{
    if (ModeController::isOnline)
        DestroyComponent();
}

void PanBlock::OnPress(bool pressed)
{
    const int finger = PropManager::IsMobilePlatform() ? Pointers::Current().id : 0;
    if (!pressed)
        return;
    // The block is for this one finger, in whichever camera is in charge: the character's while
    // walking, otherwise the editor's if there is one.
    if (GlobalVariables::isWalking)
        CameraController::instance->BlockRotate(finger);
    else if (TouchCamera::instance)
        TouchCamera::instance->BlockPan(finger);
}

void myId::Describe(Fields& fields)
{
    fields.Add("id", id);
    fields.Add("url", url);
}
