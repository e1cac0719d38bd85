/*
 * Projects a point above a world object through the camera and keeps an interface object there.
 * Both kinds of tag call Place at each late update, which moves the tag and answers whether it
 * should be seen. One kind switches its children by that answer; the other combines it with its
 * public flags and draws a background and a text itself.
 */
#include "game/ui/hud/name_tags.h"

#include "game/ui/menus/menu_controller.h"
#include "platform/render/camera.h"
#include "platform/widgets/overlay.h"
#include "platform/widgets/root.h"

void NameTag::Describe(Fields& fields)
{
    fields.Add("target", target);
    fields.Add("gameCamera", gameCamera);
    fields.Add("disableIfInvisible", disableIfInvisible);
}

void NameTag::OnStart()
{
    if (target)
        return;
    Log::Error("Expected to have 'target' set to a valid transform");
    SetEnabled(false);
}

bool NameTag::Place(float height)
{
    const Ref<InterfaceRoot> root = Object().GetInParents<InterfaceRoot>();
    if (!gameCamera || !gameCamera->IsLive())
        gameCamera = Camera::Main();
    if (!target || !gameCamera || !root || MenuController::OpenedMenuCount() > 0)
        return false;
    const Vec3 point = gameCamera->WorldToViewport(target->Position() + Axis::up * height);
    const bool onScreen = point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
    // A point behind a perspective camera can still project into 0..1, so depth is tested apart
    // from onScreen.
    if ((point.z <= 0 && !gameCamera->orthographic) || (disableIfInvisible && !onScreen))
        return false;
    Object().SetPosition(root->ViewportToWorld(Vec2(point)));
    Object().SetLocalPosition({Vec2(Object().LocalPosition()), 0});
    return true;
}

void UIFollowTargetName::Describe(Fields& fields)
{
    NameTag::Describe(fields);
    fields.Add("offsetY", offsetY);
}

void UIFollowTargetName::OnDestroy() { std::erase(allInScene, Ref<UIFollowTargetName>(this)); }

void UIFollowTargetName::OnLateUpdate()
{
    const bool visible = Place(offsetY);
    // The optional starts empty and so equals neither true nor false: the first update always
    // reaches the children, later ones only on a change.
    if (std::exchange(mIsVisible, visible) == visible)
        return;
    for (const Ref<SceneObject>& child : Object().Children())
        child->SetActive(visible);
}

void UIFollowTargetNameOnGUI::Init(std::string text, bool myTeam)
{
    _text = std::move(text);
    _myTeam = myTeam;
}

void UIFollowTargetNameOnGUI::Describe(Fields& fields)
{
    NameTag::Describe(fields);
    fields.Add("_myTeamBack", _myTeamBack);
    fields.Add("_enemyTeamBack", _enemyTeamBack);
    fields.Add("_deadBack", _deadBack);
}

void UIFollowTargetNameOnGUI::OnLateUpdate()
{
    mIsVisible = Place(OFFSET_Y);
    if (!IsDrawn())
        return;
    // Needs no null test: IsDrawn requires mIsVisible, which Place grants only after finding this
    // root.
    const Ref<InterfaceRoot> root = Object().GetInParents<InterfaceRoot>();
    const Vec2 at = root->WorldToScreen(Object().Position());
    const float unit = root->PixelsPerUnit();
    const Color back = isDead ? _deadBack : _myTeam ? _myTeamBack : _enemyTeamBack;
    // Both boxes are centred on at.x. With a unit of 2 and `at` = (400, 300), the background spans
    // x 260 to 540 and the text box 300 to 500.
    Overlay::DrawSprite({at.x - 70 * unit, at.y + unit, 140 * unit, 16 * unit}, "fade_sides", back);
    Overlay::DrawText({at.x - 50 * unit, at.y, 100 * unit, 20 * unit}, _text, 17 * unit);
}
